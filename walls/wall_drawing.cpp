// Line making, previews, the break question and the cuts of found wall lines.
#include "walls/wall_drawing.h"

#include <string>

#include "host/base/status.h"
#include "host/editor/prompts.h"
#include "runtime/autoscale_mark.h"
#include "rxDatabase.h"
#include "rxEntityMakers.h"
#include "rxLineEdits.h"
#include "rxMessageBoxes.h"
#include "rxSymbolTables.h"
#include "rxTempGraphics.h"

namespace qv::walls {

using host::geom::Point3d;

// The auto-scale mark is attached by id, so it can be added only once the line exists. On failure
// a fresh null id is returned instead of whatever the maker left in its output.
host::db::ObjectId makeWallLine(const Point3d& from, const Point3d& to, const LayerColorPair& slot,
                                short color, bool finish) {
  host::db::ObjectId id;
  if (rxMakeLineId(id, from, to, slot.GetLayer(), color) != host::ErrorStatus::eOk)
    return host::db::ObjectId();
  if (finish) qv::addAutoScaleMark(id, "ASC_FINISH");
  return id;
}

host::db::ObjectId makeWallArc(const Point3d& from, const Point3d& mid, const Point3d& to,
                               const LayerColorPair& slot, short color, bool finish) {
  host::db::ObjectId id;
  if (rxMakeArc3PId(id, from, mid, to, slot.GetLayer(), color) != host::ErrorStatus::eOk)
    return host::db::ObjectId();
  if (finish) qv::addAutoScaleMark(id, "ASC_FINISH");
  return id;
}

void drawWallTempLine(const Point3d& from, const Point3d& to) {
  rxDrawTempLine(from, to, false);
}

void drawWallTempArc(const Point3d& from, const Point3d& mid, const Point3d& to) {
  rxDrawTempArc3P(from, mid, to, false);
}

void showCannotBreakWall() {
  rxAlertWarning("벽체를 자동 절단할 수 없습니다.");
}

// The answer starts as "Y" and an empty reply is turned back into "Y", so Enter confirms whichever
// way the prompt reports it. A cancelled or failed prompt refuses before the text is looked at.
bool confirmWallBreak(const char* question) {
  std::string answer = "Y";
  int rc = host::editor::getString(false, question, answer);
  if (rc == host::RTCAN || rc == host::RTERROR) return false;
  if (answer.empty()) answer = "Y";
  return answer == "Y" || answer == "y";
}

// Each line is opened and closed again without a change, and the first null id or failed open ends
// the check. An empty list gives true.
bool canReshapeLines(std::initializer_list<host::db::ObjectId> ids) {
  for (host::db::ObjectId id : ids) {
    host::db::Line* line = nullptr;
    if (id.isNull() ||
        rxOpenLine(line, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk)
      return false;
    // Closed at once, so that the reshape that follows can open the line itself.
    rxCloseObject(line);
  }
  return true;
}

// Projects p onto the line in plan and takes the height at that fraction of its length. For a line
// from (0, 0, 0) to (100, 0, 50) and p at X 40, t is 0.4 and the height 20. X and Y stay those of
// p, even when p lies beside the line.
Point3d pointOnFoundLine(const WallPickHalf& line, const Point3d& p) {
  const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
  const double len2 = dx * dx + dy * dy;
  // A line with no length in plan has no such fraction and would divide by zero; its start height
  // is used.
  if (len2 == 0) return {p.x, p.y, line.start.z};
  const double t = ((p.x - line.start.x) * dx + (p.y - line.start.y) * dy) / len2;
  return {p.x, p.y, line.start.z + (line.end.z - line.start.z) * t};
}

bool breakFoundLine(const WallPickHalf& line, const Point3d& a, const Point3d& b) {
  host::db::ObjectId p1, p2;
  host::ErrorStatus es =
      rxBreakLine(line.id, pointOnFoundLine(line, a), pointOnFoundLine(line, b), p1, p2);
  if (es != host::ErrorStatus::eOk) rxPrintError(es);
  return es == host::ErrorStatus::eOk;
}

// The four points must be given in order along the line, since the second piece is the one that
// changes layer.
bool splitFoundLine(const WallPickHalf& line, const Point3d& f1, const Point3d& f2,
                    const Point3d& f3, const Point3d& f4, const LayerColorPair& cavity) {
  host::db::ObjectId p1, p2, p3;
  host::ErrorStatus es =
      rxSplitLine3(line.id, pointOnFoundLine(line, f1), pointOnFoundLine(line, f2),
                   pointOnFoundLine(line, f3), pointOnFoundLine(line, f4), p1, p2, p3);
  // The layer is changed only after a successful split. False can therefore also mean that the
  // line was split but its middle piece kept its layer.
  if (es == host::ErrorStatus::eOk) es = rxSetEntityLayer(p2, cavity.GetLayer());
  if (es != host::ErrorStatus::eOk) rxPrintError(es);
  return es == host::ErrorStatus::eOk;
}

}  // namespace qv::walls
