/*
 * Draws walls between columns along a chain of picked points, ending them at the column outlines
 * and opening the columns' finish lines where a wall joins. For each pair of points the crossed
 * outlines are collected into two shared tables, sorted by distance from the first point, and the
 * first two wall-line rows decide how to draw: parallel edges, other straight edges, or circles.
 * Each new collection overwrites its table, so rows needed later have to be copied first. Line
 * positions come from the shared engine state, which must be laid out for a span before its points
 * are read.
 */
#include "legacy/walltool/column_walls.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "host/base/status.h"
#include "host/db/entity_data.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/geom/angle.h"
#include "host/geom/intersect.h"
#include "legacy/legacy_module.h"
#include "legacy/walltool/engine_state.h"
#include "legacy/walltool/line_layout.h"
#include "legacy/walltool/segment_lines.h"
#include "legacy/walltool/wall_tool.h"
#include "legacy/walltool/wfd_settings.h"
#include "runtime/command_environment.h"
#include "runtime/drawing_helpers.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/layer_variants.h"
#include "runtime/module_state.h"
#include "runtime/turn_direction.h"

namespace qv::legacy {

namespace {

using host::db::ObjectId;
using host::geom::Point3d;
using Table = std::vector<ColumnCrossing>;

constexpr double kPi = std::numbers::pi;
// Far enough to leave any plan: the ray that tells whether a point lies inside a column.
constexpr double kRayLength = 1e7;

// A null text becomes an empty string, because a std::string must not be built from a null
// pointer.
std::string message(int n) {
  const char* text = MSGTable(n);
  return text ? text : "";
}

double angleOf(const Point3d& a, const Point3d& b) {
  return host::geom::angleFromTo(a, b);
}

// Fills the table with the lines, circles and arcs of one layer that the fence from-to touches,
// nearest first, and returns the row count. The table is emptied before the selection, so a failed
// or empty selection leaves no old rows behind.
int collect(Table& table, const Point3d& from, const Point3d& to, const std::string& layer) {
  table.clear();
  const host::db::TypedValues filter = {{8, layer}};
  std::string set;
  if (host::editor::ssGet("F", std::vector<Point3d>{from, to}, &filter, set) != host::RTNORM)
    return 0;
  for (const ObjectId id : host::editor::selectionMembers(set)) {
    host::db::TypedValues data;
    if (host::db::entget(id, data) != host::ErrorStatus::eOk) continue;
    const host::db::TypedValue* kind = host::db::findGroup(data, 0);
    const host::db::TypedValue* p10 = host::db::findGroup(data, 10);
    if (!kind || !p10) continue;
    ColumnCrossing r;
    r.entityName = id;
    if (kind->str() == "LINE") {
      const host::db::TypedValue* p11 = host::db::findGroup(data, 11);
      if (!p11 || IntersectLinesExtended(from, to, p10->point(), p11->point(), 1, r.crossPoint) !=
                      host::RTNORM)
        continue;
      r.distance = from.distanceTo(r.crossPoint);
    } else if (kind->str() == "CIRCLE" || kind->str() == "ARC") {
      const host::db::TypedValue* radius = host::db::findGroup(data, 40);
      if (!radius) continue;
      // A circle or arc gives one row however often it is crossed, and it is sorted by its centre.
      // `crossPoint` is not computed here, so code that handles circles must work from centre and
      // radius.
      r.circle = true;
      r.centre = p10->point();
      r.radius = radius->real();
      r.distance = from.distanceTo(r.centre);
    } else {
      continue;
    }
    table.push_back(r);
  }
  host::editor::ssFree(set);
  std::stable_sort(
      table.begin(), table.end(),
      [](const ColumnCrossing& a, const ColumnCrossing& b) { return a.distance < b.distance; });
  return static_cast<int>(table.size());
}

Table& wallTable() {
  return columnCrossings().WallLineCrossings;
}
Table& finishTable() {
  return columnCrossings().FinishLineCrossings;
}

// On false, `a` and `b` are left as they were; entities other than lines are refused.
bool lineEnds(ObjectId id, Point3d& a, Point3d& b) {
  host::db::TypedValues data;
  if (host::db::entget(id, data) != host::ErrorStatus::eOk) return false;
  const host::db::TypedValue* kind = host::db::findGroup(data, 0);
  const host::db::TypedValue* p10 = host::db::findGroup(data, 10);
  const host::db::TypedValue* p11 = host::db::findGroup(data, 11);
  if (!kind || kind->str() != "LINE" || !p10 || !p11) return false;
  a = p10->point();
  b = p11->point();
  return true;
}

// True when `p` lies inside a column: a ray from it away from `towards` crosses the
// wall-line layer's outlines an odd number of times.
bool insideColumn(const Point3d& p, const Point3d& towards) {
  const Point3d far = qv::polar(p, angleOf(towards, p), kRayLength);
  // A local table receives the ray's crossings, so the shared wall-line table that the caller has
  // just filled survives this test.
  Table ray;
  collect(ray, p, far, wfdSettings().wallLineLayer);
  // A circle counts once when `p` is inside it and twice when outside, since a ray entering it
  // must also leave. Leaving a rectangular column gives 1, an odd number, so inside; passing
  // through another column further on adds 2 and keeps the result.
  int crossings = 0;
  for (const ColumnCrossing& r : ray)
    crossings += r.circle ? (p.distanceTo(r.centre) < r.radius ? 1 : 2) : 1;
  return crossings % 2 == 1;
}

void line(const Point3d& a, const Point3d& b) {
  qv::command({qv::word("_.line"), qv::at(a), qv::at(b), qv::enter()});
}

void breakAt(ObjectId id, const Point3d& a, const Point3d& b) {
  qv::command({qv::word("_.break"), qv::entity(id), qv::at(a), qv::at(b)});
}

const std::string& layerOf(int k) {
  const WfdSettings& s = wfdSettings();
  return k == 1 || k == 8 ? s.finishLayer : k == 2 || k == 7 ? s.wallLineLayer : s.freeWallLayer;
}

// The angle is set before the points are computed, and the old points and first segment lines are
// dropped so that nothing from the previous span is taken for this one.
void layOutSpan(const Point3d& f, const Point3d& n) {
  WallEngineState& e = wallEngine();
  e.FirstSegLines.reset();
  ClearSegmentPoints();
  SetSegAngle(f, n);
  ComputeWallLinePoints(f, 1);
  ComputeWallLinePoints(n, 2);
}

// The order matters to the side records: 1 comes before 2, but 7 comes before 8.
constexpr int kDrawn[] = {1, 2, 4, 5, 7, 8};

// A finish side found between two columns: the column finish lines met, where, and (kind 3)
// the wall line cutting them.
struct Side {
  bool marked = false;
  ObjectId first, second, edge;
  Point3d start, end;
};

// The finish line broken from p to the first of its ends on the wanted side of a-b.
void breakToSide(ObjectId id, const Point3d& p, const Point3d& a, const Point3d& b, int side) {
  // The end `s` is tested first and at most one break is made; when neither end gives the wanted
  // turn code, the line stays whole.
  Point3d s, e;
  if (!lineEnds(id, s, e)) return;
  if (GetTurnDirection(a, b, s) == side)
    breakAt(id, p, s);
  else if (GetTurnDirection(a, b, e) == side)
    breakAt(id, p, e);
}

// Handles straight column edges that are not parallel. Each wall line collects its own crossings,
// because a slanted edge cuts every offset line at a different distance. The index `i` therefore
// refers to the same span in each line's own table, and the table is refilled for each position.
void linesBetweenCrossings(const Point3d& f, const Point3d& n, int first) {
  const WallEngineState& e = wallEngine();
  layOutSpan(f, n);
  for (int i = first; i + 1 < static_cast<int>(wallTable().size()); i += 2) {
    Side side1, side2;
    for (const int k : kDrawn) {
      if (!e.LineStartA[k] || !e.LineEndA[k]) continue;
      // The counts restart at 0 for each position. Positions 4 and 5 collect no finish crossings,
      // so the rows left by an earlier position are ignored through nB = 0.
      int nA = 0, nB = 0;
      CollectWallLineCrossings(*e.LineStartA[k], *e.LineEndA[k], nA);
      if (i + 1 >= nA) continue;
      MakeLayerCurrent(layerOf(k).c_str());
      const ColumnCrossing a0 = wallTable()[i], a1 = wallTable()[i + 1];
      const bool finishLine = k == 1 || k == 8;
      if (finishLine || k == 2 || k == 7)
        CollectFinishLineCrossings(a0.crossPoint, a1.crossPoint, nB);
      const Table& b = finishTable();
      const bool finished = nB > 1 && !b[0].circle && !b[1].circle;
      Point3d start = a0.crossPoint, end = a1.crossPoint;
      // Only the finish lines stop at the columns' finish; the wall and inner lines run on to the
      // column's wall line.
      if (finishLine && finished) {
        start = b[0].crossPoint;
        end = b[1].crossPoint;
      }
      // The finish line has priority as the edge of a side and the face line stands in for it.
      // Position 2 is taken only if 1 left no mark, while 8 comes after 7 and simply overwrites
      // what 7 recorded.
      Side* side = k == 1 || (k == 2 && !side1.marked)   ? &side1
                   : k == 8 || (k == 7 && !side2.marked) ? &side2
                                                         : nullptr;
      if (side && finished)
        *side = {true, b[0].entityName, b[1].entityName, {}, b[0].crossPoint, b[1].crossPoint};
      line(start, end);
    }
    if (!side1.marked || !side2.marked) continue;
    qv::setSysInt("OSMODE", 0);
    const Point3d p1 = side1.start, q1 = side2.start, p2 = side1.end, q2 = side2.end;
    // When one finish line is crossed by both sides of the wall, the piece between the two points
    // is cut out. Two different lines meet at a column corner or similar, so each loses the part
    // from its crossing to the end that lies on the wanted side.
    if (side1.first == side2.first) {
      breakAt(side1.first, p1, q1);
    } else {
      breakToSide(side1.first, p1, p1, q1, 3);
      breakToSide(side2.first, q1, p1, q1, 3);
    }
    if (side1.second == side2.second) {
      breakAt(side1.second, p2, q2);
    } else {
      breakToSide(side1.second, p2, p2, q2, 2);
      breakToSide(side2.second, q2, p2, q2, 2);
    }
  }
}

// Where line D-E leaves (toward E) or enters a circle: the last crossing on the segment.
std::optional<Point3d> circleCrossing(const Point3d& d, const Point3d& e, const ColumnCrossing& c) {
  // Of two crossings on the segment the second wins, and a tangent line gives none. With centres
  // at 0 and 10 and radius 2, the first circle gives 2 and the second gives 8, so the wall spans 2
  // to 8.
  Point3d o1, o2;
  if (!c.circle || IntersectLineCircle(d, e, c.centre, c.radius, o1, o2) != 2) return std::nullopt;
  std::optional<Point3d> taken;
  if (IsPointOnSegment(d, e, o1)) taken = o1;
  if (IsPointOnSegment(d, e, o2)) taken = o2;
  return taken;
}

void linesBetweenCircles(const Point3d& f, const Point3d& n) {
  const WallEngineState& e = wallEngine();
  layOutSpan(f, n);
  const Table a = wallTable();
  // Each circle is a single row, so neighbouring rows form a span and the index advances by one,
  // not by two as for straight edges.
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    Side side1, side2;
    for (const int k : kDrawn) {
      if (!e.LineStartA[k] || !e.LineEndA[k]) continue;
      MakeLayerCurrent(layerOf(k).c_str());
      // The displacement of line k from the first column's centre is applied to both centres of
      // the span, which keeps d-en parallel to the line joining them.
      const double theta = angleOf(a[0].centre, *e.LineStartA[k]);
      const double dist = a[0].centre.distanceTo(*e.LineStartA[k]);
      const Point3d d = qv::polar(a[i].centre, theta, dist);
      const Point3d en = qv::polar(a[i + 1].centre, theta, dist);
      std::optional<Point3d> start = circleCrossing(d, en, a[i]);
      std::optional<Point3d> end = circleCrossing(d, en, a[i + 1]);
      int nB = 0;
      auto finishEnds = [&](std::optional<Point3d>& s, std::optional<Point3d>& t) {
        const Table& b = finishTable();
        if (nB < 2) return false;
        s = circleCrossing(d, en, b[0]);
        t = circleCrossing(d, en, b[1]);
        return s && t;
      };
      Side* side = k == 1 ? &side1 : k == 8 ? &side2 : nullptr;
      if (side) {
        CollectFinishLineCrossings(d, en, nB);
        std::optional<Point3d> s, t;
        // Both finish circles must be crossed before the ends move to them; otherwise the line
        // keeps the ends found on the column circles.
        if (finishEnds(s, t)) {
          start = s;
          end = t;
          side->marked = true;
        }
      }
      if (!start || !end) continue;
      line(*start, *end);
      if (side && side->marked) {
        // The line has just been drawn, so the last entity is this side's edge; the trim below
        // needs it as a cutting edge.
        side->edge = qv::lastEntity();
        side->start = *start;
        side->end = *end;
      }
      Side* face = k == 2 ? &side1 : k == 7 ? &side2 : nullptr;
      if (face && !face->marked) {
        CollectFinishLineCrossings(d, en, nB);
        std::optional<Point3d> s, t;
        if (finishEnds(s, t)) *face = {true, {}, {}, qv::lastEntity(), *s, *t};
      }
    }
    qv::setSysInt("OSMODE", 0);
    const Table& b = finishTable();
    if (!side1.marked || !side2.marked || b.size() < 2) continue;
    // Trimming removes the piece that is picked. The pick is therefore placed on the circle in the
    // direction of the midpoint between the two wall sides, which selects the arc across the
    // wall's mouth.
    auto trimArc = [&](const ColumnCrossing& c, const Point3d& m) {
      // The pick point goes to the command in the UCS, as every point a command is given.
      const Point3d t = qv::polar(c.centre, angleOf(c.centre, m), c.radius);
      qv::command({qv::word("_.trim"), qv::entity(side1.edge), qv::entity(side2.edge), qv::enter(),
                   host::editor::InputToken::pick(c.entityName, qv::toUcs(t)), qv::enter()});
    };
    const ColumnCrossing b0 = b[0], b1 = b[1];
    trimArc(b0, side1.start + (side2.start - side1.start) / 2);
    trimArc(b1, side1.end + (side2.end - side1.end) / 2);
  }
}

bool askColumnBreak() {
  std::string answer;
  if (host::editor::getString(false, "\n>> Column Break <No> ? [Y]es/[N]o : ", answer) !=
      host::RTNORM)
    return false;
  for (char& c : answer)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  return answer == "Y";
}

// The first point; false to leave.
bool askFirstPoint(Point3d& f) {
  WfdSettings& s = wfdSettings();
  Point3d ucs;
  // In run state 1 the setup and the keywords are skipped and a single point is asked for.
  // Otherwise a word reopens the prompt after its dialog, an unknown word just asks again, and any
  // other failure leaves the command.
  if (s.runState != 1) {
    if (s.setupDone != 1) {
      ShowWallTypeList();
      if (s.dialogStatus == 0) {
        s.setupDone = 0;
        return false;
      }
    }
    qv::print(message(962));
    for (;;) {
      host::editor::initGet(128, "D S");
      const int rc = host::editor::getPoint(nullptr, message(782), ucs);
      if (rc == host::RTNORM) break;
      if (rc != host::RTKWORD) return false;
      std::string word;
      host::editor::getInput(word);
      for (char& c : word)
        c = char(std::toupper(static_cast<unsigned char>(c)));
      if (word == "D") ShowWallSettingsDialog();
      if (word == "S") ShowWallTypeList();
    }
    host::editor::initGet(1);
  } else if (host::editor::getPoint(nullptr, message(782), ucs) != host::RTNORM) {
    return false;
  }
  f = qv::toWorld(ucs);
  return true;
}

}  // namespace

ColumnCrossingTables& columnCrossings() {
  static qv::ModuleState<ColumnCrossingTables> tables;
  return tables.get();
}

void CollectWallLineCrossings(const Point3d& from, const Point3d& to, int& count) {
  count = collect(wallTable(), from, to, wfdSettings().wallLineLayer);
}

void CollectFinishLineCrossings(const Point3d& from, const Point3d& to, int& count) {
  count = collect(finishTable(), from, to, wfdSettings().finishLayer);
}

// Returns 3 when a circle is met among the first two rows, 1 for parallel edges and 2 for anything
// else, including an edge that cannot be read.
short ClassifyColumnCrossing() {
  const Table& a = wallTable();
  double dir[2] = {0, 0};
  for (int i = 0; i < 2 && i < static_cast<int>(a.size()); ++i) {
    if (a[i].circle) return 3;
    Point3d s, e;
    if (!lineEnds(a[i].entityName, s, e)) return 2;
    // Reducing by half a turn makes the drawing direction irrelevant: 90 and 270 degrees both
    // become 90. Edges just above 0 and just below 180 degrees are parallel too, hence the second
    // comparison with pi below.
    dir[i] = std::fmod(angleOf(s, e), kPi);
  }
  const double diff = std::fabs(dir[0] - dir[1]);
  return diff < 1e-9 || std::fabs(diff - kPi) < 1e-9 ? 1 : 2;
}

// Intersects a-b with a short bar through `p`, one unit to either side and square to a-b, so a
// small rounding error in `p` does not decide the answer.
short IsPointOnSegment(const Point3d& a, const Point3d& b, const Point3d& p) {
  const double across = angleOf(a, b) + kPi / 2;
  Point3d at;
  return IntersectLinesExtended(a, b, qv::polar(p, across, 1), qv::polar(p, across + kPi, 1), 1,
                                at) == host::RTNORM
             ? 1
             : 0;
}

// Returns the number of crossings with the unbounded line: 0, 1 or 2. On 1 only `out1` is set, on
// 0 neither. Of two crossings, `out1` is the one facing the end of a-b that is farther from the
// centre.
short IntersectLineCircle(const Point3d& a, const Point3d& b, const Point3d& c, double r,
                          Point3d& out1, Point3d& out2) {
  const double alpha = angleOf(a, b);
  const double rho = b.distanceTo(c) < a.distanceTo(c) ? angleOf(b, a) : alpha;
  const Point3d across = qv::polar(c, alpha + kPi / 2, 1);
  const host::geom::Intersection2d hit =
      host::geom::intersect(host::geom::Line2d::through(a.to2d(), b.to2d()),
                            host::geom::Line2d::through(c.to2d(), across.to2d()));
  if (hit.count() != 1) return 0;
  const Point3d foot(hit.points[0].x, hit.points[0].y, c.z);
  const double delta = c.distanceTo(foot);
  double beta = angleOf(c, foot);
  // Radius and distance are compared at four decimals, so a line that nearly touches counts as
  // tangent instead of giving two almost equal points.
  if (RoundToDecimals(r, 4) == RoundToDecimals(delta, 4)) {
    out1 = foot;
    return 1;
  }
  if (r < delta) return 0;
  const Point3d towards = qv::polar(c, rho, r);
  double half;
  // A line through the centre has no direction from centre to foot, so the crossings are set a
  // quarter turn either side of the perpendicular. Otherwise, radius 5 and distance 3 give a half
  // chord of 4 and a half angle of atan(4/3), about 53 degrees.
  if (RoundToDecimals(delta, 4) == 0) {
    half = kPi / 2;
    beta = alpha + kPi / 2;
  } else {
    half = std::fabs(std::atan(std::sqrt(std::fabs(r * r - delta * delta)) / delta));
  }
  out1 = qv::polar(c, beta - half, r);
  out2 = qv::polar(c, beta + half, r);
  if (out2.distanceTo(towards) < out1.distanceTo(towards)) std::swap(out1, out2);
  return 2;
}

// Extends the new wall's finish lines to the two column finish lines, then opens those between the
// wall's two sides. x belongs to positions 1 and 2, y to 7 and 8; suffix 1 means `e1` and suffix 2
// `e2`.
void BreakFinishLinesAtWall(ObjectId e1, ObjectId e2) {
  Point3d a1, b1, a2, b2;
  const bool line1 = lineEnds(e1, a1, b1), line2 = lineEnds(e2, a2, b2);
  std::optional<Point3d> x1, x2, y1, y2;
  auto meet = [](const LineNode& node, bool ok, const Point3d& c, const Point3d& d) {
    Point3d at;
    const host::db::TypedValue* s = host::db::findGroup(node.data, 10);
    const host::db::TypedValue* e = host::db::findGroup(node.data, 11);
    if (!ok || !s || !e ||
        IntersectLinesExtended(s->point(), e->point(), c, d, 1, at) != host::RTNORM)
      return std::optional<Point3d>();
    return std::optional<Point3d>(at);
  };
  WallEngineState& e = wallEngine();
  if (e.FirstSegLines) {
    for (LineNode& node : *e.FirstSegLines) {
      const bool outer = node.position == 1 || node.position == 2;
      const bool inner = node.position == 7 || node.position == 8;
      if (!outer && !inner) continue;
      std::optional<Point3d>& p = outer ? x1 : y1;
      std::optional<Point3d>& q = outer ? x2 : y2;
      if (const auto m = meet(node, line1, a1, b1)) p = m;
      if (const auto m = meet(node, line2, a2, b2)) q = m;
      // Positions 2 and 7 only contribute meeting points; the finish lines at 1 and 8 also have
      // their start moved to `e1` and their end to `e2`.
      if (node.position != 1 && node.position != 8) continue;
      for (host::db::TypedValue& v : node.data) {
        if (v.code == 10 && p) v.value = *p;
        if (v.code == 11 && q) v.value = *q;
      }
      host::db::entmod(node.data);
    }
  }
  qv::setSysInt("OSMODE", 0);
  // A break needs a point from both sides of the wall. An entity that is not a line yields no
  // points and is left whole.
  if (x1 && y1) breakAt(e1, *x1, *y1);
  if (x2 && y2) breakAt(e2, *x2, *y2);
}

void DrawColumnWallSegment(const Point3d& f, const Point3d& n) {
  int nA = 0, nB = 0;
  CollectWallLineCrossings(f, n, nA);
  CollectFinishLineCrossings(f, n, nB);
  if (nA < 2) return;
  const short kind = ClassifyColumnCrossing();
  if (kind == 3) return linesBetweenCircles(f, n);
  // The first span must begin where the path leaves a column. From outside, crossings at 100, 400,
  // 3000 and 3300 give the wall 400 to 3000, so row 1 starts; from inside, the first crossing is
  // already the way out. A lone column crossed from outside gives no wall.
  const int first = insideColumn(f, n) ? 0 : 1;
  if (kind == 2) return linesBetweenCrossings(f, n, first);
  const Table a = wallTable();
  const Table b = finishTable();
  for (int i = first; i + 1 < nA; i += 2) {
    layOutSpan(a[i].crossPoint, a[i + 1].crossPoint);
    DrawSegmentLines(1);
    if (nB > 1 && i + 1 < nB) BreakFinishLinesAtWall(b[i].entityName, b[i + 1].entityName);
  }
}

void ColumnWallDraw() {
  WfdSettings& s = wfdSettings();
  // The drafter's values, read before SaveCommandVars sets the colour by layer.
  const int regenMode = qv::sysInt("REGENMODE");
  // The colour is put back after RestoreCommandVars at the end, so the value read here is the one
  // that remains.
  const std::string colour = qv::sysString("CECOLOR");
  qv::print("\n WCD - Column Wall Draw...");
  if (s.runState != 1) SaveCommandVars();
  s.methodCode = 1006;
  s.workSets.fill("");
  s.standardWall = kUserWallType;
  qv::setSysString("CECOLOR", "256");
  qv::setSysInt("REGENMODE", 0);
  qv::command({qv::word("-layer"), qv::word("s"), qv::word("0"), qv::enter()});
  qv::setSysInt("CMDECHO", 0);
  InitWallLayers();
  qv::setSysInt("OSMODE", 33);
  TurnLayerOff("HAT");
  TurnLayerOff("TIT");
  Point3d f;
  // Giving up at the first point skips only the drawing; the settings and layers below are still
  // restored.
  if (askFirstPoint(f)) {
    bool asked = false;
    for (;;) {
      // Set again for every pick, because drawing the previous segment switched object snap off to
      // keep it from shifting the command points.
      qv::setSysInt("OSMODE", 33);
      Point3d ucs;
      if (host::editor::getPoint(&f, message(533), ucs) != host::RTNORM) break;
      const Point3d n = qv::toWorld(ucs);
      if (!asked) {
        const WallTypeRow& row = wallEngine().WallTypeTable[kUserWallType];
        if (row[2] == -1 && row[3] == -1 && row[4] == -1 && row[5] == -1) askColumnBreak();
        asked = true;
      }
      qv::setSysInt("OSMODE", 0);
      DrawColumnWallSegment(f, n);
      // The next segment starts where this one ended, even if no wall was drawn for it.
      f = n;
    }
  }
  qv::setSysInt("REGENMODE", regenMode);
  RestoreCommandVars();
  qv::setSysString("CECOLOR", colour);
  TurnLayerOn("HAT");
  TurnLayerOn("TIT");
}

}  // namespace qv::legacy
