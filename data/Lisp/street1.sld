QVSLIDE 1
# A street between its two edge lines, and its width.
size 120 80
v 60 0 60 80 1
v 40 0 40 80 1
v 10 40 110 40 2
