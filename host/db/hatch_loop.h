// The boundary loops of a HATCH: polyline loops with bulges and edge loops of lines, circular
// and elliptic arcs and splines, in the hatch's OCS; their filing and their geometry.
#pragma once

#include <functional>
#include <vector>

#include "host/db/filer.h"
#include "host/geom/arc.h"
#include "host/geom/bulge.h"

namespace host::db {

struct HatchEdge {
  enum Type { kLine = 1, kCircularArc = 2, kEllipticArc = 3, kSpline = 4 };
  int type = kLine;
  geom::Point2d start, end;  // line
  geom::Point2d center;      // arcs
  double radius = 0;         // circular arc
  geom::Vector2d majorAxis;  // elliptic arc: the major axis end point relative to the center
  double minorRatio = 1;     // elliptic arc: minor / major
  // Radians as filed: a clockwise arc (counterClockwise false) runs clockwise from -start
  // to -end.
  double startAngle = 0, endAngle = 0;
  bool counterClockwise = true;
  TypedValues splineGroups;  // a spline edge's groups after its 72, as read

  static HatchEdge line(const geom::Point2d& a, const geom::Point2d& b);
  // A counter-clockwise arc, angles in radians.
  static HatchEdge arc(const geom::Point2d& center, double radius, double start, double end);
  bool operator==(const HatchEdge&) const = default;
};

struct HatchLoop {
  // Group 92.
  enum Flag { kExternal = 1, kPolyline = 2, kDerived = 4, kTextbox = 8, kOutermost = 16 };
  int flags = kExternal;
  // Polyline loops (flag 2): vertices with bulges, closed (73) and whether bulges are
  // filed (72).
  geom::Polyline2d polyline;
  bool hasBulge = false;
  // Edge loops.
  std::vector<HatchEdge> edges;
  // The boundary objects the loop was made from (97 count, 330 each).
  std::vector<ObjectId> sourceObjects;

  bool isPolyline() const { return flags & kPolyline; }
  static HatchLoop fromPolyline(const geom::Polyline2d& pl, int flags = kExternal);
  bool operator==(const HatchLoop& o) const;
};

// A loop's geometry as segments and counter-clockwise arcs; elliptic arcs are sampled and
// splines give their control polygon.
struct LoopPiece {
  bool isArc = false;
  geom::Point2d a, b;
  geom::CircArc2d arc;
};
std::vector<LoopPiece> loopPieces(const HatchLoop& loop);

// Writes a loop from its 92 on; reads one whose 92 was just read (false when the groups end
// early).
void writeHatchLoop(const HatchLoop& loop, DxfFiler& filer);
bool readHatchLoop(int flags, const TypedValues& groups, std::size_t& pos, HatchLoop& loop);

// Maps a loop's points by `point` and its vectors by `vector` (a plane affine map);
// `mirrored` when the map turns the plane over, `scale` its (uniform) scale.
void transformHatchLoop(HatchLoop& loop, const std::function<geom::Point2d(geom::Point2d)>& point,
                        const std::function<geom::Vector2d(geom::Vector2d)>& vector, bool mirrored,
                        double scale);
// True when the loop has arcs (bulges, circular or elliptic arcs), which a non-uniform scale
// cannot map.
bool hatchLoopHasCurves(const HatchLoop& loop);

}  // namespace host::db
