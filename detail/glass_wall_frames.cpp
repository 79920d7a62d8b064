// The band of one glass wall segment: the finish lines it crosses split it into spans; every
// span gets its two face lines and the frame sections, spaced by length or by number and
// aligned to the span's start, middle or end.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "detail/draw2_settings.h"
#include "detail/glass_wall.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/line.h"
#include "host/editor/session.h"
#include "host/os/paths.h"
#include "host/ui/dcl_functions.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/quarvent_location.h"
#include "rxCoordSystems.h"
#include "rxGeometry.h"
#include "rxIntersections.h"
#include "rxResbufList.h"
#include "rxSelectionSet.h"

namespace qv::detail {

using host::editor::InputToken;
using host::geom::Point3d;

namespace {

constexpr double kHalfTurn = std::numbers::pi;
constexpr double kQuarterTurn = std::numbers::pi / 2;

std::string frameBlockPath() {
  return host::os::joinPath(host::os::joinPath(qv::GetQuarventLocation(qv::kRoleLibrary), "Symb"),
                            "gwd_frm.dwg");
}

// The finish lines the fence along the segment meets; entities other than lines have no ends
// to cut the band with and are passed over.
std::vector<FinishLine> crossingFinishLines(const GlassSegment& segment) {
  std::vector<FinishLine> lines;
  const std::string& layer = glassWallSettings().finishLayer;
  if (layer.empty()) return lines;
  RxResbufList filter;
  filter.Adopt(rxResbufChainOf({host::db::TypedValue(8, layer)}));
  RxSelectionSet fence;
  if (fence.SelectFence({segment.start, segment.end}, filter.Head()) != 0) return lines;
  qv::setSysInt("OSMODE", 0);
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  RxIdArray ids;
  fence.GetIds(ids);
  for (host::db::ObjectId id : ids)
    if (const auto* l = dynamic_cast<const host::db::Line*>(db->peek(id)))
      lines.push_back({l->startPoint(), l->endPoint()});
  return lines;
}

class SpanFrames {
 public:
  SpanFrames(double angle, double free)
      : s_(glassWallSettings()),
        path_(frameBlockPath()),
        angle_(angle),
        free_(free),
        wid_(std::to_string(s_.wid)),
        hgt_(std::to_string(s_.hgt)) {}

  void insert(const Point3d& at_, double degrees) const {
    qv::command({qv::word("insert"), qv::word(path_), qv::at(at_), qv::word(wid_), qv::word(hgt_),
                 qv::word(qv::numberText(degrees))});
  }

  void series(const Point3d& from, double degrees, int count, int spacing) const {
    std::vector<InputToken> answers{qv::word("minsert"), qv::word(path_),
                                    qv::at(from),        qv::word(wid_),
                                    qv::word(hgt_),      qv::word(qv::numberText(degrees)),
                                    qv::word(""),        qv::word(std::to_string(count))};
    if (count > 1) answers.push_back(qv::word(std::to_string(spacing)));
    qv::command(std::move(answers));
  }

  // cnt - 1 frames placed symmetrically about the span's middle between the end frames.
  void symmetric(const Point3d& first, double degrees, int count) const {
    if (count <= 1) return;
    const Point3d middle = qv::polar(first, angle_, free_ * 0.5);
    const double step = s_.mode == 0 ? s_.len : free_ / count;
    Point3d ahead = middle, back = middle;
    if (count % 2 == 0) {
      insert(middle, degrees);
    } else {
      ahead = qv::polar(middle, angle_, step / 2);
      back = qv::polar(middle, angle_ + kHalfTurn, step / 2);
      insert(ahead, degrees);
      insert(back, degrees);
    }
    for (int i = 0; i < count / 2 - 1; ++i) {
      ahead = qv::polar(ahead, angle_, step);
      back = qv::polar(back, angle_ + kHalfTurn, step);
      insert(ahead, degrees);
      insert(back, degrees);
    }
  }

 private:
  const GlassWallSettings& s_;
  std::string path_;
  double angle_, free_;
  std::string wid_, hgt_;
};

// A span's end frame, behind its end: with a square end midway between the faces, with a
// corner's slanted cut behind the nearer face end so that the frame stays inside both faces.
Point3d endFrame(const Point3d& b, const Point3d& b2, double ang, int halfHgt, int halfWid,
                 bool cut) {
  const double dx = std::cos(ang), dy = std::sin(ang);
  const double skew = (b2.x - b.x) * dx + (b2.y - b.y) * dy;
  if (!cut || std::abs(skew) <= 1e-9 * b.distanceTo(b2))
    return qv::polar(qv::polar(b, rxAngle(b, b2), halfHgt), ang + kHalfTurn, halfWid);
  const Point3d& nearer = skew > 0 ? b : b2;
  const Point3d& other = skew > 0 ? b2 : b;
  const double side = dx * (other.y - nearer.y) - dy * (other.x - nearer.x);
  return qv::polar(qv::polar(nearer, ang + (side > 0 ? kQuarterTurn : -kQuarterTurn), halfHgt),
                   ang + kHalfTurn, halfWid);
}

// One span with left-face ends a, b and right-face ends a2, b2; `cut`: its end is a corner's
// slanted cut, and the frames fill the shorter face.
SegmentEnd drawSpan(const Point3d& a, const Point3d& b, const Point3d& a2, const Point3d& b2,
                    bool cut = false) {
  GlassWallSettings& s = glassWallSettings();
  const double ang = rxAngle(a, b);
  const double free =
      (cut ? std::min(a.distanceTo(b), a2.distanceTo(b2)) : a.distanceTo(b)) - s.wid;
  while (s.mode == 1 && std::trunc(free / s.len) < s.wid) {
    host::ui::alert("Input frame number again.\nIt's too large.");
    if (ShowGlassWallDialog() == 0) return SegmentEnd::kCancelled;
  }
  qv::command({qv::word("line"), qv::at(a), qv::at(b), qv::word("")});
  qv::command({qv::word("line"), qv::at(a2), qv::at(b2), qv::word("")});
  const int cnt = s.mode == 0 ? static_cast<int>(std::trunc(free / s.len)) + 1 : s.len;
  const int spacing = s.mode == 0 ? s.len : static_cast<int>(std::trunc(free / s.len));
  const int halfHgt = s.hgt / 2, halfWid = s.wid / 2;
  const Point3d first = qv::polar(qv::polar(a, rxAngle(a, a2), halfHgt), ang, halfWid);
  const Point3d last = endFrame(b, b2, ang, halfHgt, halfWid, cut);
  // The frames turn by the span's angle in the UCS, where INSERT measures it.
  const double degrees = rxRadToDeg(rxWcsToUcsAngle(ang));
  const SpanFrames frames(ang, free);
  switch (s.alignment) {
    case 0:
      frames.series(first, degrees, cnt, spacing);
      frames.insert(last, degrees);
      break;
    case 2:
      frames.series(last, degrees - 180, cnt, spacing);
      frames.insert(first, degrees);
      break;
    default:
      frames.insert(first, degrees);
      frames.insert(last, degrees);
      frames.symmetric(first, degrees, cnt);
      break;
  }
  return SegmentEnd::kDrawn;
}

}  // namespace

SegmentEnd PlaceGlassWallFrames(const GlassSegment& segment,
                                const std::vector<FinishLine>& finishLines) {
  const GlassWallSettings& s = glassWallSettings();
  setlayer("C05");
  const double a = rxAngle(segment.start, segment.end);
  const double length = segment.start.distanceTo(segment.end);
  const int halfHgt = s.hgt / 2;
  const Point3d l1 = qv::polar(segment.start, a + kQuarterTurn, halfHgt);
  const Point3d r1 = qv::polar(segment.start, a - kQuarterTurn, halfHgt);
  const Point3d l2 = segment.cut ? segment.cut->left : qv::polar(l1, a, length);
  const Point3d r2 = segment.cut ? segment.cut->right : qv::polar(r1, a, length);
  qv::setSysInt("OSMODE", 0);
  struct Crossing {
    Point3d left, right;
    double along;
  };
  std::vector<Crossing> crossings;
  for (const FinishLine& f : finishLines) {
    Crossing c;
    if (!rxIntersectLines(f.start, f.end, l1, l2, c.left) ||
        !rxIntersectLines(f.start, f.end, r1, r2, c.right))
      continue;
    c.along = segment.start.distanceTo(c.left);
    crossings.push_back(c);
  }
  std::stable_sort(crossings.begin(), crossings.end(),
                   [](const Crossing& x, const Crossing& y) { return x.along < y.along; });
  if (crossings.empty()) return drawSpan(l1, l2, r1, r2, segment.cut.has_value());
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
    const Crossing& from = crossings[i];
    const Crossing& to = crossings[i + 1];
    if (drawSpan(from.left, to.left, from.right, to.right) == SegmentEnd::kCancelled)
      return SegmentEnd::kCancelled;
  }
  return SegmentEnd::kDrawn;
}

SegmentEnd DrawGlassWallSegment(const GlassSegment& segment,
                                std::vector<host::db::ObjectId>& drawn) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  const host::db::ObjectId before = db->lastEntity();
  const SegmentEnd end = PlaceGlassWallFrames(segment, crossingFinishLines(segment));
  for (host::db::ObjectId id = host::db::entnext(*db, before); id.isValid();
       id = host::db::entnext(*db, id))
    drawn.push_back(id);
  return end;
}

}  // namespace qv::detail
