QVSLIDE 1
# A street between its two edge lines, and its width.
size 120 80
v 0 30 120 30 1
v 0 50 120 50 1
v 60 10 60 70 2
