QVSLIDE 1
# The slab level step of Slab_Level_Draw: the stepped slab edge, hatching and the level mark.
size 100 50
v 10 20 40 20 7
v 40 20 40 35 7
v 40 35 70 35 7
v 12 25 16 30 8
v 18 25 22 30 8
v 24 25 28 30 8
v 30 25 34 30 8
v 36 25 40 30 8
v 42 40 46 45 8
v 48 40 52 45 8
v 54 40 58 45 8
v 60 40 64 45 8
v 66 40 70 45 8
v 64 35 64 20 1
f 63 34 2 2 1
f 63 19 2 2 1
v 70 20 49 20 1
