// Small drawing helpers the older commands share: lines through the host's command line,
// point and number tests, name and entity collections, line intersections, polyline vertices
// and the erase of three layers' entities inside a window.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "host/lisp/resbuf.h"
#include "runtime/name_node.h"

// 1 when x, y and z truncated to integers are equal.
int PointsEqualTruncated(const host::geom::Point3d& a, const host::geom::Point3d& b);
double DegToRad(double degrees);
// 1 when every character is a decimal digit (the empty text counts).
int IsAllDigits(const char* text);
// 1 for digits and at most one ".".
int IsDecimalNumber(const char* text);
// Copies at most 14 characters of `source` and terminates: `destination` needs 15 bytes. A
// shorter source is copied with its terminator and nothing read past it.
void CopyName14(char* destination, const char* source);
// Truncated, plus 1 when the part above exceeds 0.5 (2.5 gives 2).
int RoundHalfUp(double value);
// The last node of a chain (null for null).
NameNode* LastListNode(NameNode* first);
// The distance in whole units with a comma between groups of three digits ("1,234,567").
std::string FormatDistanceWithCommas(const host::geom::Point3d& a, const host::geom::Point3d& b);

// Every layer (text style) name in table order into the layer (style) name table.
void CollectLayerNames();
void CollectTextStyleNames();
// A module selection set of every entity after `entity` in the drawing; RTNORM, or RTERROR
// when none follows.
int CollectEntitiesAfter(host::db::ObjectId entity);
// Redraws every member unhighlighted.
void UnhighlightSelection(const std::string& set);

// Intersection of lines a-b and c-d. With onSegment the point must lie on both segments;
// without it the lines are taken whole, however far from the segments they meet.
// RTNORM and the point, else RTERROR with `out` unchanged.
int IntersectLinesExtended(const host::geom::Point3d& a, const host::geom::Point3d& b,
                           const host::geom::Point3d& c, const host::geom::Point3d& d,
                           int onSegment, host::geom::Point3d& out);
// Replaces p by the foot of the perpendicular from p onto line a-b; RTNORM or RTERROR.
int FootOfPerpendicular(const host::geom::Point3d& a, const host::geom::Point3d& b,
                        host::geom::Point3d& p);
// The vertices of a LWPOLYLINE (its flags returned) or an old-style POLYLINE (1, or 0 when its
// flags are exactly 8) into qv::polylineVertexList(); -1 for any other entity.
int GetPolylineVertexList(host::db::ObjectId entity);
// Erases the window's entities on one of the three layers (any case); RTERROR without erasing
// when more than 500 would be kept.
int EraseLayersInWindow(const host::geom::Point3d& corner1, const host::geom::Point3d& corner2,
                        const char* layer1, const char* layer2, const char* layer3);

namespace qv {
// The layer names CollectLayerNames keeps. The text style table is shared with the DCL list
// helper (dcl_helpers.h).
std::vector<std::string>& layerNameTable();
// The vertices GetPolylineVertexList gives.
host::lisp::ResBufList& polylineVertexList();
// The set CollectEntitiesAfter made ("" when none).
std::string& collectedSelection();
}  // namespace qv
