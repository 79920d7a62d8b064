*BAD, only damage
x, 1, 2
45, 0,0, 0,0
*,
*OK
0,0,0,0,1,1,-1
