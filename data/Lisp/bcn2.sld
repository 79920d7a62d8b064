QVSLIDE 1
# The balcony in elevation: parapet face, railing opening, handrail and bars.
size 120 60
v 10 55 36 55 2
v 84 55 110 55 2
v 10 55 10 10 2
v 110 55 110 10 2
v 10 10 110 10 2
v 36 55 36 20 2
v 84 55 84 20 2
v 36 20 84 20 2
v 36 52 84 52 2
v 36 50 84 50 2
f 40 20 1.5 30 3
f 48 20 1.5 30 3
f 56 20 1.5 30 3
f 64 20 1.5 30 3
f 72 20 1.5 30 3
f 80 20 1.5 30 3
