// The glass wall command: the dialog, then a path of picked points whose segments become
// framed bands; corners are joined, "U" takes back the last segment and "C" closes the path.
// Every segment with its corner is one undo group.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "detail/draw2_commands.h"
#include "detail/draw2_settings.h"
#include "detail/glass_wall.h"
#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/layer_variants.h"
#include "runtime/turn_direction.h"
#include "rxGeometry.h"
#include "rxIntersections.h"

namespace qv::detail {

using host::editor::InputToken;
using host::geom::Point3d;

namespace {

constexpr double kRightAngle = std::numbers::pi / 2;
constexpr const char* kHiddenLayers[] = {"HAT", "TIT"};

// While the command runs the hatch and title layers are off (the current one stays on: turning
// it off would ask a question); every way out turns them on and closes an open undo group.
class GlassWallRun {
 public:
  GlassWallRun() {
    const std::string current = GetCurrentLayer();
    for (const char* layer : kHiddenLayers)
      if (!host::sameIgnoringAsciiCase(layer, current)) TurnLayerOff(layer);
  }
  ~GlassWallRun() {
    for (const char* layer : kHiddenLayers)
      TurnLayerOn(layer);
    qv::setSysInt("OSMODE", 0);
    if (groupOpen_) endGroup();
  }
  GlassWallRun(const GlassWallRun&) = delete;
  GlassWallRun& operator=(const GlassWallRun&) = delete;

  void beginGroup() {
    qv::command({qv::word("undo"), qv::word("group")});
    groupOpen_ = true;
  }
  void endGroup() {
    qv::command({qv::word("undo"), qv::word("end")});
    groupOpen_ = false;
  }

 private:
  bool groupOpen_ = false;
};

struct PathSegment {
  Point3d picked;  // where the user started it
  Point3d next;    // the point picked at its end
  GlassSegment band;
  std::vector<host::db::ObjectId> drawn;
  // What its undo group changed of the segment before it, put back when it is taken back.
  bool redrewPrevious = false;
  GlassSegment previousBand;
  std::vector<host::db::ObjectId> previousDrawn;
};

class GlassWallPath {
 public:
  explicit GlassWallPath(GlassWallRun& run) : run_(run), s_(glassWallSettings()) {}

  void run(Point3d current) {
    for (;;) {
      qv::setSysInt("OSMODE", 33);
      qv::setSysInt("PICKBOX", 4);
      host::editor::initGet(host::editor::kArbitraryText, "C U");
      Point3d n;
      const int rc = qv::getWorldPoint(&current, "\n닫기(C)/취소(U)/<다음점>: ", n);
      if (rc == host::RTNORM) {
        run_.beginGroup();
        const bool goOn = addSegment(current, n);
        run_.endGroup();
        if (!goOn) return;
        current = n;
        continue;
      }
      if (rc != host::RTKWORD) return;
      std::string answer;
      host::editor::getInput(answer);
      const std::string key = host::upperAscii(answer);
      if (key == "C") {
        if (close(current)) return;
      } else if (key == "U") {
        takeBack(current);
      }
    }
  }

 private:
  GlassSegment bandOf(const Point3d& p, const Point3d& n) const {
    if (s_.placement != 0 && s_.placement != 2) return {p, n, {}};
    const double side = rxAngle(p, n) + (s_.placement == 0 ? kRightAngle : -kRightAngle);
    const double shift = s_.hgt / 2 + s_.offset;
    return {qv::polar(p, side, shift), qv::polar(n, side, shift), {}};
  }

  void erase(std::vector<host::db::ObjectId>& ids) {
    std::vector<InputToken> answers{qv::word("erase")};
    for (host::db::ObjectId id : ids)
      if (!id.isErased()) answers.push_back(InputToken::of(id));
    ids.clear();
    if (answers.size() == 1) return;
    answers.push_back(qv::word(""));
    qv::command(std::move(answers));
  }

  bool draw(PathSegment& seg) {
    return DrawGlassWallSegment(seg.band, seg.drawn) == SegmentEnd::kDrawn;
  }

  // Joins the corner between `prev` and `seg` (whose band is to be drawn) and redraws `prev`
  // to its new end; straight on, the new band simply starts where the previous one ends.
  bool joinTo(PathSegment& prev, PathSegment& seg) {
    const int turn = GetTurnDirection(prev.picked, seg.picked, seg.next);
    if (turn == 1) return true;
    seg.redrewPrevious = true;
    seg.previousBand = prev.band;
    seg.previousDrawn = prev.drawn;
    if (!JoinGlassWallCorner(prev.band, seg.band)) return true;
    qv::setSysInt("OSMODE", 0);
    erase(prev.drawn);
    return draw(prev);
  }

  // False when the segment could not be finished (the user cancelled the dialog that asked
  // again for a number of panels that fits): the command ends.
  bool addSegment(const Point3d& p, const Point3d& n) {
    PathSegment seg;
    seg.picked = p;
    seg.next = n;
    seg.band = bandOf(p, n);
    bool drawn = true;
    if (!segments_.empty()) drawn = joinTo(segments_.back(), seg);
    drawn = drawn && draw(seg);
    segments_.push_back(std::move(seg));
    return drawn;
  }

  void takeBack(Point3d& current) {
    if (segments_.empty()) {
      qv::print("\n<*ERROR*> 취소할 구간이 없습니다.");
      return;
    }
    qv::command({qv::word("undo"), qv::word("1")});
    PathSegment last = std::move(segments_.back());
    segments_.pop_back();
    current = last.picked;
    if (last.redrewPrevious && !segments_.empty()) {
      segments_.back().band = last.previousBand;
      segments_.back().drawn = last.previousDrawn;
    }
  }

  // Back to the first segment's start with both corners joined, in one undo group; true when
  // the command ends.
  bool close(const Point3d& current) {
    if (segments_.size() < 2) {
      qv::print("\n<*ERROR*> 닫을 구간이 없습니다.");
      return false;
    }
    const Point3d first = segments_.front().picked;
    run_.beginGroup();
    qv::setSysInt("OSMODE", 0);
    if (addSegment(current, first)) {
      PathSegment& closing = segments_.back();
      PathSegment& head = segments_.front();
      PathSegment again = head;
      if (joinTo(closing, again)) {
        erase(head.drawn);
        head = again;
        draw(head);
      }
    }
    run_.endGroup();
    return true;
  }

  GlassWallRun& run_;
  GlassWallSettings& s_;
  std::vector<PathSegment> segments_;
};

// The offset of placements 0 and 2: two points give their distance, a number its integer
// value, Enter keeps it. False when the command is to end.
bool askOffset(GlassWallSettings& s) {
  char prompt[96];
  std::snprintf(
      prompt, sizeof prompt,
      s.placement == 0 ? "\n외부 변위값/<시작점> <%d>: " : "\n내부 변위값/<시작점> <%d>: ",
      static_cast<int>(s.offset));
  qv::setSysInt("OSMODE", 32);
  host::editor::initGet(host::editor::kArbitraryText);
  Point3d a;
  const int rc = qv::getWorldPoint(nullptr, prompt, a);
  if (rc == host::RTNORM) {
    qv::setSysInt("OSMODE", 150);
    Point3d b;
    if (qv::getWorldPoint(&a, "\n변위값/<다음점>: ", b) != host::RTNORM) return false;
    s.offset = a.distanceTo(b);
    qv::setSysInt("OSMODE", 33);
    return true;
  }
  if (rc == host::RTNONE) return true;
  if (rc != host::RTKWORD) return false;
  std::string text;
  host::editor::getInput(text);
  s.offset = std::atoi(text.c_str());
  return true;
}

}  // namespace

bool JoinGlassWallCorner(GlassSegment& previous, GlassSegment& next) {
  Point3d x;
  if (!rxIntersectLines(previous.start, previous.end, next.start, next.end, x)) return false;
  const double a1 = rxAngle(previous.start, previous.end);
  const double a2 = rxAngle(next.start, next.end);
  const int half = glassWallSettings().hgt / 2;
  // The inner faces are on the side the path turns to.
  const bool left = std::sin(a2 - a1) > 0;
  const double inner = left ? kRightAngle : -kRightAngle;
  const Point3d nextInner1 = qv::polar(next.start, a2 + inner, half),
                nextInner2 = qv::polar(next.end, a2 + inner, half);
  Point3d innerEnd, outerEnd;
  if (!rxIntersectLines(qv::polar(previous.start, a1 + inner, half),
                        qv::polar(previous.end, a1 + inner, half), nextInner1, nextInner2,
                        innerEnd) ||
      !rxIntersectLines(qv::polar(previous.start, a1 - inner, half),
                        qv::polar(previous.end, a1 - inner, half), nextInner1, nextInner2,
                        outerEnd))
    return false;
  previous.cut = left ? GlassCut{innerEnd, outerEnd} : GlassCut{outerEnd, innerEnd};
  previous.end = Point3d((innerEnd.x + outerEnd.x) / 2, (innerEnd.y + outerEnd.y) / 2,
                         (innerEnd.z + outerEnd.z) / 2);
  next.start = qv::polar(outerEnd, a2 - inner, half);
  return true;
}

void DrawGlassWallPath() {
  GlassWallSettings& s = glassWallSettings();
  GlassWallRun run;
  if (s.finishLayer.empty()) setlayer("C12", &s.finishLayer);
  qv::setSysInt("OSMODE", 33);
  qv::setSysInt("PICKBOX", 0);
  if ((s.placement == 0 || s.placement == 2) && !askOffset(s)) return;
  Point3d start;
  if (qv::getWorldPoint(nullptr, "\n시작점: ", start) != host::RTNORM) return;
  GlassWallPath path(run);
  path.run(start);
}

void RunGlassWallDraw() {
  if (ShowGlassWallDialog() != 0) DrawGlassWallPath();
}

}  // namespace qv::detail

extern "C" void GlassWallDraw() {
  qv::runCommand({.banner = "\n>> Glass Wall Draw...", .bannerAt = qv::BannerAt::kAfterSave}, [] {
    qv::setSysInt("CMDECHO", 0);
    qv::detail::RunGlassWallDraw();
    qv::setSysInt("PICKBOX", 4);
  });
}
