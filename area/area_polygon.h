// CAreaPolygon: one closed outline cut into rectangles, triangles and circular segments, each
// measured, numbered in the drawing and written as a formula row of the area list.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace host::db {
class LwPolyline;
class Polyline;
}  // namespace host::db

namespace qv::area {

// An arc segment of the outline: its ends and the polyline bulge between them.
struct AreaArc {
  host::geom::Point3d start, end;
  double bulge = 0;
};

class CAreaPolygon {
 public:
  using Point3d = host::geom::Point3d;

  int m_nSign = 1;          // +1 an area to add, -1 one to subtract
  double m_dScale = 1;      // LTSCALE: every drawn size is a setting times this
  double m_dPerimeter = 0;  // drawing units, the closing edge included
  // World corners (z 0) in polyline order; the last connects to the first.
  std::vector<Point3d> m_vertices;
  std::vector<AreaArc> m_arcs;

  void Clear();
  // Checks the outline and cuts it into piece rows: 1 when decomposed, 0 when refused (or
  // when it could not be cut further) after a message box.
  int Measure(host::db::ObjectId boundary, int sign);

  void ReadPolyline(const host::db::LwPolyline& polyline);
  // Simple vertices only: control and fit vertices of a spline-fit polyline are left out.
  void Read3dPolyline(const host::db::Polyline& polyline);
  void RemoveDuplicates();
  void RemoveCollinear();

  // Pairs of edges that cross inside the second edge of the pair.
  int CountCrossings() const;
  // 1 when the straight chord p-q lies inside the outline (its edges count as inside).
  int IsInnerChord(const Point3d& p, const Point3d& q) const;
  // 1 when p lies inside the outline, counted along the ray from p towards `towards`.
  int IsInside(const Point3d& p, const Point3d& towards) const;

  // The decomposition passes: 1 when they cut something.
  int CutRectangles();
  int CutQuadrilateral();
  int CutEar();

  // The piece makers: a row, its numbered circle and its marks. D is not used.
  void MakeRectanglePiece(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d);
  // False when the base or height rounds to 0: nothing is drawn or listed for it.
  bool MakeTrianglePiece(const Point3d& a, const Point3d& b, const Point3d& c);
  void MakeArcPieces();

 private:
  // The arc segments of the polyline's bulges, between the vertices read.
  void readArcs(const host::db::LwPolyline& polyline);
  Point3d& at(int i);
  const Point3d& vertex(int i) const;
  double cornerAngle(int i) const;
  void removeMarked(const std::vector<bool>& marked);
  void useLineLayer() const;
  void useTextLayer() const;
  host::db::ObjectId drawLine(const Point3d& a, const Point3d& b) const;
  // The closing steps of every piece: number, circle and text at `label`, the row appended.
  void finishPiece(const Point3d& label, std::string formula, double area, bool subtract);
  // Drops a division line drawn for a piece that was not made.
  static void forgetLine(host::db::ObjectId id);
};

// The module's one outline object.
CAreaPolygon& areaPolygon();

}  // namespace qv::area
