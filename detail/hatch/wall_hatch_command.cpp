// QvWallHatchDraw: the type preset, the dialogs, then the wall's path point by point; each
// segment's bands are hatched, and at a turn the bands of both segments meet in corners.
#include <cmath>
#include <vector>

#include "detail/hatch/hatch.h"
#include "detail/hatch/hatch_commands.h"
#include "detail/hatch/wall_hatch.h"
#include "host/base/status.h"
#include "host/editor/prompts.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"

namespace qv::detail {

namespace hatch {

namespace {

using host::db::ObjectId;

// One segment of the path: its ends, direction, the face points at its start (corners after a
// turn) and at its end, and the hatches of its provisional part.
struct Segment {
  Point3d from, to;
  double angle = 0;
  std::vector<Point3d> start, end;
  std::vector<ObjectId> hatches;
};

class WallHatcher {
 public:
  WallHatcher(const WallHatchSettings& s, std::vector<double> faces)
      : s_(s), faces_(std::move(faces)) {}

  Segment segment(const Point3d& from, const Point3d& to) const {
    Segment g{from, to, std::atan2(to.y - from.y, to.x - from.x), {}, {}, {}};
    g.start = FacePoints(from, g.angle, faces_);
    g.end = FacePoints(to, g.angle, faces_);
    return g;
  }

  // Hatches the bands between the face points; the hatches made.
  std::vector<ObjectId> hatch(const std::vector<Point3d>& start,
                              const std::vector<Point3d>& end) const {
    std::vector<ObjectId> made;
    // The reference points: the outer left face from start to end.
    const double along = std::atan2(end[0].y - start[0].y, end[0].x - start[0].x);
    const double angle = s_.angle == 0 ? along * 180 / M_PI - 90 : s_.angle;
    for (const Band& band : wallBands(start, end)) {
      const ObjectId before = qv::lastEntity();
      qv::command({qv::word("pline"), qv::at(band[0]), qv::at(band[1]), qv::at(band[2]),
                   qv::at(band[3]), qv::word("c")});
      const std::vector<ObjectId> boundary = entitiesAfter(before);
      if (boundary.empty()) {
        reportNoLastEntity();
        continue;
      }
      const auto token = host::editor::InputToken::of(boundary.back());
      hatchOnce(qv::numberText(angle), token, made);
      if (s_.kind == HatchKind::kThird) hatchOnce("45", token, made);
      for (ObjectId id : boundary)
        eraseEntity(id);
    }
    return made;
  }

 private:
  void hatchOnce(const std::string& angle, const host::editor::InputToken& boundary,
                 std::vector<ObjectId>& made) const {
    const ObjectId before = qv::lastEntity();
    qv::command({qv::word("HATCH"), qv::word("U"), qv::word(angle),
                 qv::word(qv::numberText(s_.spacing)), qv::word(""), boundary, qv::word("")});
    const ObjectId last = qv::lastEntity();
    if (last != before) made.push_back(last);
  }

  const WallHatchSettings& s_;
  std::vector<double> faces_;
};

std::string lengthText(double v) {
  return decimalText(v);
}

// A point that keeps the path on the line of the segment before makes no turn.
bool onSegmentLine(const Segment& g, const Point3d& p) {
  const double dx = g.to.x - g.from.x, dy = g.to.y - g.from.y;
  const double cross = dx * (p.y - g.to.y) - dy * (p.x - g.to.x);
  return std::abs(cross) <=
         1e-9 * std::hypot(dx, dy) * std::max(1.0, std::hypot(p.x - g.to.x, p.y - g.to.y));
}

int askPathPoint(const Point3d* base, const char* prompt, Point3d& out) {
  qv::setSysInt("OSMODE", 33);
  const int rc = qv::getWorldPoint(base, prompt, out);
  qv::setSysInt("OSMODE", 0);
  return rc;
}

int drawWall(const WallHatchSettings& s) {
  std::vector<double> faces;
  if (!wallFaceOffsets(s, faces)) {
    qv::print("\nError: Invalid value in margin!");
    return host::RTERROR;
  }
  MakeLayerCurrent(s.layer.c_str());
  SetCurrentColor(s.color);
  Point3d p1, p2;
  if (askPathPoint(nullptr, "\n시작점: ", p1) != host::RTNORM) return host::RTNORM;
  for (;;) {
    if (askPathPoint(&p1, "\n다음점: ", p2) != host::RTNORM) return host::RTNORM;
    if (p2.x != p1.x || p2.y != p1.y) break;
  }
  const WallHatcher hatcher(s, faces);
  Segment last = hatcher.segment(p1, p2);
  last.hatches = hatcher.hatch(last.start, last.end);
  double total = p1.distanceTo(p2);
  qv::print("\n벽체 길이 = " + lengthText(total));
  for (;;) {
    Point3d p3;
    if (askPathPoint(&last.to, "\n다음점: ", p3) != host::RTNORM) return host::RTNORM;
    if (onSegmentLine(last, p3)) {
      qv::print("\n<*ERROR*> 앞 구간과 같은 선 위의 점입니다. 다른 점을 지정하세요.");
      continue;
    }
    Segment next = hatcher.segment(last.to, p3);
    std::vector<Point3d> corners(faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i)
      faceCorner(last.start[i], last.end[i], next.start[i], next.end[i], corners[i]);
    for (ObjectId id : last.hatches)
      eraseEntity(id);
    hatcher.hatch(last.start, corners);
    next.start = corners;
    next.hatches = hatcher.hatch(next.start, next.end);
    const double length = next.from.distanceTo(next.to);
    total += length;
    qv::print("\n벽체 길이 = " + lengthText(length));
    qv::print("\n총 벽체 길이 = " + lengthText(total));
    last = std::move(next);
  }
}

}  // namespace

}  // namespace hatch

}  // namespace qv::detail

extern "C" int WallHatchDraw() {
  using namespace qv::detail::hatch;
  WallHatchSettings& s = wallHatchSettings();
  int status = host::RTNORM;
  qv::runCommand({.guard = false}, [&] {
    applyWallTypePreset(s, qv::savedLtScale());
    if (s.layer.empty()) setlayer("C13", &s.layer);
    const int rc = RunWallHatchDialog();
    if (rc < 0) status = host::RTERROR;
    if (rc == 1) status = drawWall(s);
  });
  return status;
}
