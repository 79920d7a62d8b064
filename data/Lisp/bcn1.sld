QVSLIDE 1
# The balcony in plan: parapet, floor, railing and balusters against the wall line.
size 120 60
v 0 10 120 10 7
v 20 10 20 50 2
v 26 10 26 44 2
v 20 50 100 50 2
v 26 44 94 44 2
v 100 10 100 50 2
v 94 10 94 44 2
v 36 44 36 50 2
v 84 44 84 50 2
v 36 46.5 84 46.5 2
v 36 47.5 84 47.5 2
f 40 46 1 2 3
f 48 46 1 2 3
f 56 46 1 2 3
f 64 46 1 2 3
f 72 46 1 2 3
f 80 46 1 2 3
v 26 20 94 20 9
v 26 30 94 30 9
v 26 40 94 40 9
v 40 10 40 44 9
v 60 10 60 44 9
v 80 10 80 44 9
