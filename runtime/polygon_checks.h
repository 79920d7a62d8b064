// A closed polygon's orientation and whether its edges or a diagonal cross the boundary, as the
// site's triangles and the area's outlines test them.
#pragma once

#include "runtime/polygon_vertices.h"

// The turn direction of the polygon's interior: 1 counter-clockwise, 2 clockwise.
int GetPolygonOrientation(const PolygonVertexList& v);
// True when the segment from vertex a to vertex b meets a boundary edge that does not touch
// it, walking the edges from b forward to a (dead vertices included).
bool DiagonalCrossesBoundary(const PolygonVertexList& v, int a, int b);
// True when no edge meets another edge but its two neighbours.
bool IsSimplePolygon(const PolygonVertexList& v);
