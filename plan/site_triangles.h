// The site boundary cut into triangles by ear clipping, each measured by its longest side and
// the height onto it, and labelled in the drawing: the cutting diagonal, the height with a
// right-angle mark, and the triangle's number in a circle.
#pragma once

#include <vector>

#include "host/geom/point.h"

struct SiteSettings;

// A boundary vertex; clipped ones are marked dead, never removed.
struct SiteVertex {
  host::geom::Point3d p;
  bool live = true;
};
using SiteVertexList = std::vector<SiteVertex>;

// Base and height in millimetres, area in square millimetres; record i is triangle i + 1.
struct SiteTriangleRecord {
  double base = 0, height = 0, area = 0;
};
// The records of the last triangulation.
std::vector<SiteTriangleRecord>& SiteTriangles();

// True when c lies on the line through a and b within 0.0001, along the 3-D line when a and b
// differ in elevation.
bool PointsCollinear(const host::geom::Point3d& a, const host::geom::Point3d& b,
                     const host::geom::Point3d& c);
// 0 collinear, 1 a left (counter-clockwise) turn at b, 2 a right turn.
int TurnDirection(const host::geom::Point3d& a, const host::geom::Point3d& b,
                  const host::geom::Point3d& c);
// The turn direction of the polygon's interior: 1 counter-clockwise, 2 clockwise.
int GetPolygonOrientation(const SiteVertexList& v);
// True when the segment from vertex a to vertex b meets a boundary edge that does not touch
// it, walking the edges from b forward to a (dead vertices included).
bool DiagonalCrossesBoundary(const SiteVertexList& v, int a, int b);
// True when no edge meets another edge but its two neighbours.
bool IsSimplePolygon(const SiteVertexList& v);
// The angle at q between the directions to p and r (0 when a side has no length).
double TriangleAngleAt(const host::geom::Point3d& p, const host::geom::Point3d& q,
                       const host::geom::Point3d& r);

// Clips ears into SiteTriangles(), drawing each triangle with the settings' layers when
// `draw` is given. True when the polygon was used up, false when no ear was left to clip
// (what was clipped stays recorded).
bool TriangulateSitePolygon(SiteVertexList& v, const SiteSettings* draw);
