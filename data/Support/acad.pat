;; Hatch patterns of the QUARVENT host, written for this project.
;; Each pattern: "*NAME, description", then one line per line family:
;;   angle, x-origin, y-origin, delta-x, delta-y [, dash-1, dash-2, ...]
;; in drawing units at scale 1 (delta-x along the line, delta-y to the next line;
;; a negative dash is a gap).
;;
*SOLID, Solid fill
45, 0,0, 0,3.175
*ANSI31, ANSI iron, brick and stone masonry
45, 0,0, 0,3.175
*ANSI32, ANSI steel
45, 0,0, 0,9.525
45, 4.490128,0, 0,9.525
*ANSI33, ANSI bronze, brass and copper
45, 0,0, 0,6.35
45, 4.490128,0, 3.175,6.35, 3.175,-1.5875
*ANSI34, ANSI plastic and rubber
45, 0,0, 0,19.05
45, 4.490128,0, 0,19.05
45, 8.980256,0, 0,19.05
45, 13.470384,0, 0,19.05
*ANSI35, ANSI fire brick and refractory material
45, 0,0, 0,6.35
45, 4.490128,0, 0,6.35, 7.9375,-1.5875,0,-1.5875
*ANSI36, ANSI marble, slate and glass
45, 0,0, 5.55625,3.175, 7.9375,-1.5875,0,-1.5875
*ANSI37, ANSI lead, zinc, magnesium and sound insulation
45, 0,0, 0,3.175
135, 0,0, 0,3.175
*ANSI38, ANSI aluminium
45, 0,0, 0,3.175
135, 0,0, 6.35,3.175, 7.9375,-4.7625
*LINE, Parallel horizontal lines
0, 0,0, 0,3.175
*NET, Horizontal and vertical grid
0, 0,0, 0,3.175
90, 0,0, 0,3.175
*NET3, Grid of lines at 0, 60 and 120 degrees
0, 0,0, 0,3.175
60, 0,0, 0,3.175
120, 0,0, 0,3.175
*DASH, Dashed lines
0, 0,0, 3.175,3.175, 3.175,-3.175
*SQUARE, Small aligned squares
0, 0,0, 0,3.175, 3.175,-3.175
90, 0,0, 0,3.175, 3.175,-3.175
*BOX, Squares with gaps between them
0, 0,0, 0,19.05, 12.7,-6.35
0, 0,12.7, 0,19.05, 12.7,-6.35
90, 0,0, 0,19.05, 12.7,-6.35
90, 12.7,0, 0,19.05, 12.7,-6.35
*BRICK, Brick courses, joints staggered by half a brick
0, 0,0, 0,6.35
90, 0,0, 6.35,12.7, 6.35,-6.35
*BRICK1, Brick wall at real size (mm, scale 1): 57 mm courses, 190 mm bricks, 10 mm joints
0, 0,0, 0,67
90, 0,0, 67,100, 67,-67
*STEEL, Steel material
45, 0,0, 0,3.175
45, 0,1.5875, 0,3.175
*ANGLE, Angle steel
0, 0,0, 0,6.985, 5.08,-1.905
90, 0,0, 0,6.985, 5.08,-1.905
*CROSS, Rows of small crosses
0, 0,0, 6.35,6.35, 3.175,-9.525
90, 1.5875,-1.5875, -6.35,6.35, 3.175,-9.525
*INSUL, Insulation material
0, 0,0, 0,9.525
0, 0,3.175, 0,9.525, 3.175,-3.175
0, 0,6.35, 0,9.525, 3.175,-3.175
*EARTH, Earth or ground
0, 0,0, 6.35,6.35, 6.35,-6.35
0, 0,2.38125, 6.35,6.35, 6.35,-6.35
0, 0,4.7625, 6.35,6.35, 6.35,-6.35
90, 0.79375,5.55625, -6.35,6.35, 6.35,-6.35
90, 3.175,5.55625, -6.35,6.35, 6.35,-6.35
90, 5.55625,5.55625, -6.35,6.35, 6.35,-6.35
*RCONC, Reinforced concrete in section
45, 0,0, 0,6.35
45, 0,3.175, 0,6.35, 1.5,-2.5
135, 2,1, 3,4.5, 0.8,-3.6
*GRANI, Granite and natural stone
45, 0,0, 0,6, 2.5,-1.5,0.8,-2.2
135, 1.2,0.4, 2,4.5, 1.6,-3.1
0, 0.6,2.1, 3.3,5.2, 0.9,-4.3
*CONC, Concrete aggregate
50, 0,0, 4.12975,-5.89789, 0.75,-8.25
355, 0,0, -2.03781,7.37655, 0.60,-6.6
100.4514, 0.5977,-0.0523, 5.9327,-4.7366, 0.6403,-7.0438
*HONEY, Honeycomb
0, 0,0, 4.7625,2.74963, 3.175,-6.35
120, 0,0, 4.7625,2.74963, 3.175,-6.35
60, 3.175,0, 4.7625,2.74963, 3.175,-6.35
*ZIGZAG, Staircase effect
0, 0,0, 3.175,3.175, 3.175,-3.175
90, 3.175,0, 3.175,3.175, 3.175,-3.175
