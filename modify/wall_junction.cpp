// The junction pick the cross, tee and cap trims share, and their line geometry.
#include "modify/wall_junction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/typed_value.h"
#include "host/editor/input_token.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/os/text_columns.h"
#include "modify/wall_modify_settings.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/layer_variants.h"
#include "runtime/ucs_window.h"
#include "rxDatabase.h"
#include "rxLineEdits.h"
#include "rxScaleTolerance.h"

namespace qv::modify {

using host::db::ObjectId;
using host::editor::InputToken;

namespace {

// An empty name matches nothing, not even another empty one, so a layer setting left blank cannot
// claim lines. Letter case is ignored.
bool sameLayerName(const std::string& a, const std::string& b) {
  return !a.empty() && !b.empty() && host::os::compareCp949NoCase(a, b) == 0;
}

double cross2(double ax, double ay, double bx, double by) {
  return ax * by - ay * bx;
}

}  // namespace

JunctionPick pickJunction(Junction& junction) {
  if (!PromptJunctionBox(junction)) return JunctionPick::kEnd;
  // Erasing comes before selecting, so a line removed here cannot end up among the candidates with
  // a dead id.
  EraseJunctionLeftovers(junction);
  return SelectJunctionLines(junction) ? JunctionPick::kSelected : JunctionPick::kNothingSelected;
}

bool PromptJunctionBox(Junction& junction) {
  // The lists are emptied before the first prompt, so a cancelled pick leaves no lines of the
  // previous junction behind. The box itself changes only once both points are given.
  junction.candidates.clear();
  junction.wall1.clear();
  junction.wall2.clear();
  Point3d first, second;
  const int rc = host::editor::getPoint(nullptr, "\n시작점: ", first);
  if (rc < 0 || rc == host::RTNONE) return false;
  if (host::editor::getCorner(first, "\n다음점: ", second) != host::RTNORM) return false;
  // Converted only after both prompts, because getCorner takes the first point just as getPoint
  // returned it. NormalizeJunctionBox then works from the world points.
  junction.box.pick1 = qv::toWorld(first);
  junction.box.pick2 = qv::toWorld(second);
  NormalizeJunctionBox(junction.box);
  return true;
}

void EraseJunctionLeftovers(const Junction& junction) {
  eraseLinesInWindow(junction.box.pick1, junction.box.pick2,
                     {LookupLahLayer("C12"), LookupLahLayer("C05"), LookupLahLayer("C04")});
}

void eraseLinesInWindow(const Point3d& a, const Point3d& b,
                        const std::vector<std::string>& layers) {
  // The layer tests are wrapped in an OR group: layers A and B give "<or", 8 A, 8 B, "or>".
  // Without the group an entity would have to match every layer at once. There is no test of
  // entity type, so arcs or texts on these layers go too.
  host::db::TypedValues filter = {{-4, "<or"}};
  for (const std::string& layer : layers)
    filter.push_back({8, layer});
  filter.push_back({-4, "or>"});
  std::string set;
  if (qv::selectInUcsWindow(qv::Window::kInside, a, b, &filter, set) != host::RTNORM) return;
  std::int64_t length = 0;
  host::editor::ssLength(set, length);
  // The command runs only when the set has members; the set is freed either way.
  if (length > 0)
    qv::command({InputToken::typed("erase"), InputToken::selection(set), InputToken::enter()});
  host::editor::ssFree(set);
}

bool SelectJunctionLines(Junction& junction) {
  std::string centre;
  // Fetches the name of the centre-line layer for the test below. Were it to stay empty,
  // sameLayerName would match nothing and no line would be left out on its account.
  setlayer("C01", &centre);
  std::string set;
  if (qv::selectInUcsWindow(qv::Window::kCrossing, junction.box.pick1, junction.box.pick2, nullptr,
                            set) != host::RTNORM) {
    qv::print("\n<*ERROR*> 선택된 엔티티가 없습니다.");
    return false;
  }
  const WallModifyWork& w = wallWork.get();
  for (ObjectId id : host::editor::selectionMembers(set)) {
    TrimLine line;
    // The centre-line test comes first, so a line on that layer is dropped even if a wall layer
    // setting has the same name. Entities that are not lines fail readTrimLine and are passed
    // over. Lines are appended, so the list must have been cleared beforehand, as
    // PromptJunctionBox does.
    if (!readTrimLine(id, line) || sameLayerName(line.layer, centre)) continue;
    if (sameLayerName(line.layer, w.faceLayer) || sameLayerName(line.layer, w.innerLayer) ||
        sameLayerName(line.layer, w.finishLayer))
      junction.candidates.push_back(line);
  }
  host::editor::ssFree(set);
  return true;
}

FenceList fenceSearch(const Point3d& from, const Point3d& to, const char* code) {
  FenceList out;
  std::string layer;
  if (!setlayer(code, &layer) || layer.empty()) return out;
  const host::db::TypedValues filter = {{8, layer}, {0, "LINE"}};
  std::string set;
  if (host::editor::ssGet("F", std::vector<Point3d>{from, to}, &filter, set) != host::RTNORM)
    return out;
  for (ObjectId id : host::editor::selectionMembers(set)) {
    FenceLine f;
    // A line parallel to the fence has no single crossing point and is left out.
    if (!readTrimLine(id, f.line) || !meetLines(from, to, f.line.start, f.line.end, f.crossing))
      continue;
    f.distance = from.distanceTo(f.crossing);
    out.push_back(f);
  }
  host::editor::ssFree(set);
  // Sorting has to come before the cut to two: crossings at 900, 100 and 250 become 100, 250, 900,
  // and the 900 is dropped. Lines at equal distance keep their selection order.
  std::stable_sort(out.begin(), out.end(),
                   [](const FenceLine& a, const FenceLine& b) { return a.distance < b.distance; });
  // More lines of one layer belong to another wall nearby.
  if (out.size() > 2) out.resize(2);
  return out;
}

void NormalizeJunctionBox(JunctionBox& box) {
  // The corners run round the box, so p1 and p2 are opposite each other, as are lr and ul. The
  // picks stay as given, since the window selections use them.
  const std::array<Point3d, 4> c = qv::ucsRectangle(box.pick1, box.pick2);
  box.p1 = c[0];
  box.lr = c[1];
  box.p2 = c[2];
  box.ul = c[3];
}

void MeasureLinesFromCorner(TrimLineList& lines, const Point3d& corner) {
  if (lines.empty()) return;
  const TrimLine& first = lines.front();
  // The measuring direction is square to the first line, so the list should hold the lines of one
  // wall. With that line along X and the corner at 0,0, a line at y = 200 gets its foot at 0,200
  // and distance 200. The 1000 only fixes a direction, because meetLines treats both lines as
  // unbounded.
  const double across =
      std::atan2(first.start.y - first.end.y, first.start.x - first.end.x) + std::numbers::pi / 2;
  const Point3d k2 = Moved(corner, across, 1000);
  for (TrimLine& line : lines) {
    // A line parallel to the measuring line takes the corner as its foot, hence distance 0, and
    // sorts to the front.
    if (!meetLines(line.start, line.end, corner, k2, line.foot)) line.foot = corner;
    line.distance = std::hypot(line.foot.x - corner.x, line.foot.y - corner.y);
  }
}

void SortTrimLines(TrimLineList& lines) {
  // Lines at equal distance may change places: distances 2a, 2b, 1 come out as 1, 2b, 2a.
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = i + 1; j < lines.size(); ++j)
      if (lines[j].distance < lines[i].distance) std::swap(lines[i], lines[j]);
}

bool IsFinishLine(const TrimLine& line) {
  return sameLayerName(line.layer, wallWork.get().finishLayer);
}

// Reads the roles purely from position, so the list must already be sorted across the wall, and it
// needs at least two lines for the face indices to fall inside it.
WallRoles rolesOf(const TrimLineList& lines) {
  WallRoles r;
  const int n = static_cast<int>(lines.size());
  if (n == 0) return r;
  r.code = (IsFinishLine(lines.front()) ? 1 : 0) + (IsFinishLine(lines.back()) ? 2 : 0);
  if (r.code & 1) r.f1 = 0;
  r.c1 = (r.code & 1) ? 1 : 0;
  // Four lines have an inner pair only when neither outer line is a finish: they give c1 = 0, i1 =
  // 1, i2 = 2, c2 = 3. With a finish on both sides the same four are f1 = 0, c1 = 1, c2 = 2, f2 =
  // 3, and no pair is set.
  if ((n == 4 && r.code == 0) || n >= 5) {
    r.i1 = r.c1 + 1;
    r.i2 = r.c1 + 2;
  }
  r.c2 = (r.code & 2) ? n - 2 : n - 1;
  if (r.code & 2) r.f2 = n - 1;
  return r;
}

// Looks at the outermost positions, so it expects a sorted list. The point is that two faces must
// remain once the finishes are set aside; four or more lines pass without a look at their layers.
bool CheckWallLayers(const TrimLineList& lines) {
  if (lines.size() < 2) return false;
  if (lines.size() == 2) return !IsFinishLine(lines[0]) && !IsFinishLine(lines[1]);
  if (lines.size() == 3) return !(IsFinishLine(lines[0]) && IsFinishLine(lines[2]));
  return true;
}

Point3d sideCorner(const JunctionBox& box, int side) {
  switch (side) {
    case kLeft:
      return box.ul;
    case kTop:
      return box.p2;
    case kRight:
      return box.lr;
    default:
      return box.p1;
  }
}

int crossedSides(const JunctionBox& box, const TrimLine& line) {
  // The rows follow the BoxSide values, because the row number becomes the bit: a line that enters
  // through the bottom and ends inside gives 1, one through left and right gives 2 + 8 = 10.
  // Reordering either one breaks Crosses and entrySide.
  const Point3d* sides[4][2] = {
      {&box.p1, &box.lr}, {&box.p1, &box.ul}, {&box.p2, &box.ul}, {&box.p2, &box.lr}};
  int bits = 0;
  for (int s = 0; s < 4; ++s)
    if (SegmentsCross(line.start, line.end, *sides[s][0], *sides[s][1])) bits |= 1 << s;
  return bits;
}

int entrySide(int sides) {
  const bool bottom = Crosses(sides, kBottom), top = Crosses(sides, kTop);
  const bool left = Crosses(sides, kLeft), right = Crosses(sides, kRight);
  // Bottom and top are judged first, so a line cutting the lower-left corner (bits 1 + 2 = 3)
  // counts as entering through the bottom.
  if (bottom != top) return bottom ? kBottom : kTop;
  if (left != right) return left ? kLeft : kRight;
  return -1;
}

bool meetLines(const Point3d& a1, const Point3d& a2, const Point3d& b1, const Point3d& b2,
               Point3d& out) {
  // Worked relative to a1, so that site coordinates keep their precision.
  const double ux = a2.x - a1.x, uy = a2.y - a1.y, vx = b2.x - b1.x, vy = b2.y - b1.y;
  // The cross product grows with both lengths, so the limit is scaled by them and in effect tests
  // the sine of the angle between the lines. A line of no length gives 0 and counts as parallel.
  // On false, out is left untouched.
  const double den = cross2(ux, uy, vx, vy);
  if (std::abs(den) <= 1e-12 * std::hypot(ux, uy) * std::hypot(vx, vy) || den == 0) return false;
  const double t = cross2(b1.x - a1.x, b1.y - a1.y, vx, vy) / den;
  out = Point3d(a1.x + ux * t, a1.y + uy * t, a1.z);
  return true;
}

Point3d meet(const TrimLine& a, const TrimLine& b) {
  // Set beforehand because meetLines writes nothing for a parallel pair.
  Point3d out = a.start;
  meetLines(a.start, a.end, b.start, b.end, out);
  return out;
}

bool SegmentsCross(const Point3d& a1, const Point3d& a2, const Point3d& b1, const Point3d& b2) {
  const double ux = a2.x - a1.x, uy = a2.y - a1.y, vx = b2.x - b1.x, vy = b2.y - b1.y;
  const double den = cross2(ux, uy, vx, vy);
  if (den == 0 || std::abs(den) <= 1e-12 * std::hypot(ux, uy) * std::hypot(vx, vy)) return false;
  const double wx = b1.x - a1.x, wy = b1.y - a1.y;
  // t and s are the fractions along a and b where the unbounded lines meet; both must lie within 0
  // to 1. For 0,0 to 10,0 and 5,-5 to 5,5, den is 100 and both come out 0.5. The small kEdge
  // margin lets segments that just touch at an end count as meeting.
  const double t = cross2(wx, wy, vx, vy) / den;
  const double s = cross2(wx, wy, ux, uy) / den;
  constexpr double kEdge = 1e-9;
  return t >= -kEdge && t <= 1 + kEdge && s >= -kEdge && s <= 1 + kEdge;
}

Point3d Moved(const Point3d& from, double angle, double distance) {
  return {from.x + distance * std::cos(angle), from.y + distance * std::sin(angle), from.z};
}

Point3d movedToward(const Point3d& from, const Point3d& toward, double distance) {
  // When the two points coincide, atan2 gives 0 and the move goes along +X. A negative distance
  // moves away from the target.
  return Moved(from, std::atan2(toward.y - from.y, toward.x - from.x), distance);
}

// Fills only what the drawing holds; foot and distance keep their values until
// MeasureLinesFromCorner sets them.
bool readTrimLine(ObjectId id, TrimLine& line) {
  host::db::Line* l = nullptr;
  if (rxOpenLine(l, id, host::db::OpenMode::kForRead) != host::ErrorStatus::eOk) return false;
  line.id = id;
  line.layer = l->layer();
  line.start = l->startPoint();
  line.end = l->endPoint();
  rxCloseObject(l);
  return true;
}

namespace {

// P, or the line's nearer end when P lies on the line beyond that end: broken there, the line
// would leave a piece running back from past its end.
Point3d keptOnLine(const TrimLine& line, const Point3d& p) {
  const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
  const double square = dx * dx + dy * dy;
  if (square <= 0) return p;
  const double px = p.x - line.start.x, py = p.y - line.start.y;
  const double off = std::abs(cross2(dx, dy, px, py)) / std::sqrt(square);
  // Only points on the line's own course are clamped. For a line from 0,0 to 100,0, the point
  // 120,0 has t = 1.2 and becomes the end, while 50,30 is 30 off and is returned as it came.
  if (off > rxSearchToleranceAt({line.start, line.end, p})) return p;
  const double t = (px * dx + py * dy) / square;
  return t < 0 ? line.start : t > 1 ? line.end : p;
}

}  // namespace

// The clamping uses the ends stored in line, not those in the drawing, so the record must be read
// again if the line was changed since.
void breakTrimLine(const TrimLine& line, const Point3d& a, const Point3d& b) {
  ObjectId piece1, piece2;
  if (rxBreakLine(line.id, keptOnLine(line, a), keptOnLine(line, b), piece1, piece2) !=
      host::ErrorStatus::eOk)
    return;
  // A cut reaching the line's end leaves a piece of no length there: it is no wall line.
  host::db::Database* db = rxWorkingDatabase();
  for (ObjectId piece : {piece1, piece2}) {
    TrimLine cut;
    // Each piece is read back from the drawing to measure it; a null id, or one that no longer
    // opens as a line, is skipped.
    if (!db || piece.isNull() || !readTrimLine(piece, cut) ||
        cut.start.distanceTo(cut.end) > rxToleranceAt({cut.start, cut.end}))
      continue;
    host::db::Entity* ent = nullptr;
    if (db->open(ent, piece, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) continue;
    ent->erase();
    ent->close();
  }
}

void moveLineEnd(ObjectId id, bool atStart, const Point3d& to) {
  host::db::Line* l = nullptr;
  if (rxOpenLine(l, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) return;
  if (atStart)
    l->setStartPoint(to);
  else
    l->setEndPoint(to);
  rxCloseObject(l);
}

ObjectId drawJunctionLine(const Point3d& a, const Point3d& b) {
  host::db::Database* db = rxWorkingDatabase();
  const ObjectId before = db ? db->lastEntity() : ObjectId();
  qv::line(a, b);
  const ObjectId after = db ? db->lastEntity() : ObjectId();
  // The last entity is compared before and after the command: if it is unchanged, nothing was
  // drawn and a null id is returned rather than that of some earlier entity.
  return after == before ? ObjectId() : after;
}

}  // namespace qv::modify
