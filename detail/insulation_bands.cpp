// Insulation bands along a picked path: rows of insulation blocks (one multiple insert or
// separate inserts per segment) and hatched strips, with the corner rules of each.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "detail/draw2_settings.h"
#include "detail/footing.h"
#include "detail/insulation.h"
#include "host/base/ascii_case.h"
#include "host/db/entity_data.h"
#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "host/os/paths.h"
#include "runtime/cp949_cut.h"
#include "runtime/host_calls.h"
#include "runtime/quarvent_location.h"
#include "runtime/turn_direction.h"
#include "rxCoordSystems.h"
#include "rxGeometry.h"
#include "rxIntersections.h"
#include "rxPlaneGeometry.h"

namespace qv::detail {

using host::editor::InputToken;
using host::geom::Point3d;

namespace {

constexpr double kQuarter = std::numbers::pi / 2;
constexpr std::size_t kPatternMax = 19;

// The repeat is the block spacing along the path as a share of the thickness: 0.4 at thickness 100
// places a block every 40 units.
struct BlockKind {
  const char* file;
  double repeat;
};
// drawBlockBand uses its kind as a direct index here, so the order of the rows matters and the
// kind must be 0 to 4.
constexpr BlockKind kBlocks[] = {{"insul1.dwg", 0.4},
                                 {"insul2.dwg", 0.32},
                                 {"insul3.dwg", 0.6},
                                 {"insul4.dwg", 0.9},
                                 {"insul5.dwg", 1.3}};

std::string blockPath(const char* file) {
  return host::os::joinPath(host::os::joinPath(qv::GetQuarventLocation(qv::kRoleLibrary), "symb"),
                            file);
}

// An integer prompt with the current value in its text: a number replaces it (refused with a
// message and asked again when it is not above 0 and must be), Enter or another answer keeps
// it; false after a cancel (and, with `endOnError`, after a failed answer).
bool askKeptInt(const char* format, int& value, bool positive, bool endOnError) {
  for (;;) {
    char prompt[96];
    std::snprintf(prompt, sizeof prompt, format, value);
    int typed = 0;
    const int rc = host::editor::getInt(prompt, typed);
    if (rc == host::RTCAN) return false;
    if (rc == host::RTNORM) {
      if (positive && typed <= 0) {
        qv::print("\n<*ERROR*> 0보다 큰 값을 입력하십시오.");
        continue;
      }
      value = typed;
      return true;
    }
    if (rc != host::RTNONE && endOnError) return false;
    return true;
  }
}

// A point of the band's path: Enter and a cancel end it; other failures ask again.
int askPathPoint(const Point3d* base, const char* prompt, Point3d& out) {
  for (;;) {
    const int rc = qv::getWorldPoint(base, prompt, out);
    if (rc == host::RTNORM || rc == host::RTNONE || rc == host::RTCAN) return rc;
  }
}

// An empty layer setting leaves the drawing's current layer as it is.
void makeLayerCurrent() {
  const std::string& layer = insulationSettings().layer;
  if (!layer.empty()) qv::setSysString("CLAYER", layer);
}

// Fills one segment with blocks from p along angle a, all scaled by the thickness. The separate
// setting chooses between single inserts copied by ARRAY and one MINSERT object.
void insertBlocks(const BlockKind& kind, const Point3d& p, double a, double length) {
  const InsulationSettings& s = insulationSettings();
  const double pitch = s.thickness * kind.repeat;
  // Only whole pitches are counted, with at least one block: length 200 at pitch 32 gives 6 blocks
  // covering 192, and length 20 still gives one.
  const int n = std::max(1, static_cast<int>(std::trunc(length / pitch)));
  // INSERT, MINSERT and the snap angle measure angles in the UCS.
  const double ucsAngle = rxWcsToUcsAngle(a);
  const std::string rotation = qv::numberText(rxRadToDeg(ucsAngle));
  const std::string path = blockPath(kind.file);
  const std::string thickness = std::to_string(s.thickness);
  // With object snap off, the computed insertion point is not pulled to nearby geometry. The
  // caller sets OSMODE again before its next pick.
  qv::setSysInt("OSMODE", 0);
  qv::setSysInt("PICKBOX", 0);
  // ARRAY picks its object with "l", the last one made, so nothing may be drawn between this
  // insert and the array.
  if (s.separate == "1") {
    qv::command({qv::word("insert"), qv::word(path), qv::at(p), qv::word(thickness), qv::word(""),
                 qv::word(rotation)});
    if (n <= 1) return;
    // The array's columns run along the snap angle folded into (-90, 90] degrees.
    const double degrees = rxRadToDeg(ucsAngle);
    // At 180 degrees the columns run along 0, so a pitch of 32 is passed as -32 to make the row
    // follow the path.
    const double spacing = degrees > 90 && degrees <= 270 ? -pitch : pitch;
    qv::command({qv::word("snap"), qv::word("r"), qv::word(""), qv::word(rotation)});
    qv::command({qv::word("array"), qv::word("l"), qv::word(""), qv::word("r"), qv::word("1"),
                 qv::word(std::to_string(n)), qv::word(qv::numberText(spacing))});
    // The snap rotation goes back to 0 so that later commands do not work on a tilted grid.
    qv::command({qv::word("snap"), qv::word("r"), qv::word(""), qv::word("0")});
    return;
  }
  // The empty answers take the defaults: a Y scale equal to X and a single row.
  std::vector<InputToken> answers{
      qv::word("minsert"), qv::word(path),     qv::at(p),    qv::word(thickness),
      qv::word(""),        qv::word(rotation), qv::word(""), qv::word(std::to_string(n))};
  // MINSERT asks for a column spacing only when there is more than one column; an extra answer
  // would go to a prompt that never comes.
  if (n > 1) answers.push_back(qv::word(qv::numberText(pitch)));
  qv::command(std::move(answers));
}

}  // namespace

// The band lies to the left of the path. A left turn keeps p, while a right turn starts the new
// row earlier to fill the outer corner. With t 10, a path from (0,0) to (100,0) and on to
// (100,-100) has outer edges meeting at (110,10), so the new row starts at (100,10).
Point3d blockBandCorner(const Point3d& previousStart, const Point3d& p, const Point3d& q,
                        double t) {
  const double before = rxAngle(previousStart, p) + kQuarter;
  const double a = rxAngle(p, q);
  const Point3d b1 = qv::polar(previousStart, before, t), b2 = qv::polar(p, before, t);
  const Point3d n1 = qv::polar(p, a + kQuarter, t), n2 = qv::polar(q, a + kQuarter, t);
  Point3d x;
  // Edges that already cross within their lengths mark the inner side of the turn, where no extra
  // length is needed. This must come before the unbounded test, which would also succeed there.
  if (segmentsMeet(b1, b2, n1, n2, x)) return p;
  if (!rxIntersectLines(b1, b2, n1, n2, x)) return p;
  Point3d foot = p;
  // Drops the outer corner squarely onto the new segment's line. The 10 only gives the second line
  // a direction, as both are taken as unbounded.
  if (!rxIntersectLines(p, q, x, qv::polar(x, a + kQuarter, 10), foot)) return p;
  return foot;
}

// Slides the start along the new segment's own line by the full thickness, forward for turn result
// 2 and back for 3, however sharp the turn is. Other results keep p.
Point3d hatchBandCorner(const Point3d& previousStart, const Point3d& p, const Point3d& q,
                        double t) {
  const double a = rxAngle(p, q);
  switch (GetTurnDirection(previousStart, p, q)) {
    case 2:
      return qv::polar(p, a, t);
    case 3:
      return qv::polar(p, a + std::numbers::pi, t);
    default:
      return p;
  }
}

// Enter keeps the stored thickness, and a new one is stored at once for later runs. Each segment
// is drawn as soon as its end is picked, so a corner can only adjust the new segment's start, not
// the one before.
void drawBlockBand(int kindIndex) {
  InsulationSettings& s = insulationSettings();
  const BlockKind& kind = kBlocks[kindIndex];
  for (;;) {
    char prompt[64];
    std::snprintf(prompt, sizeof prompt, "\n단열재 두께 <%d >: ", s.thickness);
    qv::print(prompt);
    int typed = 0;
    const int rc = host::editor::getInt("", typed);
    if (rc == host::RTNONE) break;
    if (rc != host::RTNORM) return;
    if (typed > 0) {
      s.thickness = typed;
      break;
    }
    qv::print("\n<*ERROR*> 0보다 큰 값을 입력하십시오.");
  }
  makeLayerCurrent();
  qv::setSysInt("OSMODE", 33);
  Point3d p;
  if (askPathPoint(nullptr, "\n시작점: ", p) != host::RTNORM) return;
  bool first = true;
  Point3d previousStart;
  for (;;) {
    // insertBlocks turned object snap off, so it is set again before each pick.
    qv::setSysInt("OSMODE", 33);
    Point3d q;
    if (askPathPoint(&p, "\n다음점: ", q) != host::RTNORM) return;
    // The start moves before the insert, so the block count is worked out from the adjusted
    // length.
    if (!first) p = blockBandCorner(previousStart, p, q, s.thickness);
    insertBlocks(kind, p, rxAngle(p, q), p.distanceTo(q));
    previousStart = p;
    p = q;
    first = false;
  }
}

// Draws each segment as a four-sided strip to the left of the path and hatches it. The answers are
// stored one by one, so a cancel at a later prompt keeps those already given.
void drawHatchedBand() {
  InsulationSettings& s = insulationSettings();
  qv::setSysInt("OSMODE", 33);
  makeLayerCurrent();
  if (!askKeptInt("\n벽 두께 <%d>: ", s.thickness, true, false)) return;
  for (;;) {
    std::string typed;
    const int rc = host::editor::getString(false, "\n해치 패턴명 <" + s.pattern + ">: ", typed);
    if (rc == host::RTCAN) return;
    // Enter or a blank answer keeps the pattern shown in the prompt.
    if (rc != host::RTNORM || typed.empty()) break;
    if (cp949Length(typed) > kPatternMax) {
      qv::print("\n<*ERROR*> 해치 패턴명은 19자를 넘을 수 없습니다.");
      continue;
    }
    s.pattern = host::upperAscii(typed);
    break;
  }
  if (!askKeptInt("\n해치 패턴 축척 <%d>: ", s.hatchScale, true, false)) return;
  // The angle may be 0 or negative, so unlike thickness and scale it is not checked for being
  // positive.
  if (!askKeptInt("\n해치 패턴 각도 <%d>: ", s.hatchAngle, false, false)) return;
  Point3d p;
  if (qv::getWorldPoint(nullptr, "\n시작점: ", p) != host::RTNORM) return;
  bool first = true;
  Point3d previousStart;
  for (;;) {
    qv::setSysInt("OSMODE", 33);
    Point3d q;
    if (qv::getWorldPoint(&p, "\n다음점: ", q) != host::RTNORM) return;
    // Taken before the start moves. The corner shift runs along this same line, so the angle still
    // holds for the strip's other two corners.
    const double a = rxAngle(p, q);
    if (!first) p = hatchBandCorner(previousStart, p, q, s.thickness);
    const Point3d d = qv::polar(q, a + kQuarter, s.thickness);
    const Point3d e = qv::polar(p, a + kQuarter, s.thickness);
    qv::setSysInt("OSMODE", 0);
    qv::command({qv::word("_.pline"), qv::at(p), qv::at(q), qv::at(d), qv::at(e), qv::word("_c")});
    // The outline's id must be read before HATCH runs, because the hatch then becomes the last
    // entity.
    const host::db::ObjectId strip = qv::lastEntity();
    qv::command({qv::word("_.hatch"), qv::word(s.pattern), qv::word(std::to_string(s.hatchScale)),
                 qv::word(std::to_string(s.hatchAngle)), InputToken::of(strip), qv::word("")});
    // The outline serves only as the hatch boundary and is removed, leaving the hatch alone.
    host::db::entdel(strip);
    // The adjusted start is kept, since the next corner is judged from where this strip really
    // began.
    previousStart = p;
    p = q;
    first = false;
  }
}

}  // namespace qv::detail
