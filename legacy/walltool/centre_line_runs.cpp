#include "legacy/walltool/centre_line_runs.h"

#include <string>

#include "host/base/status.h"
#include "host/editor/display.h"
#include "host/editor/prompts.h"
#include "legacy/walltool/closing_inner_layers.h"
#include "legacy/walltool/engine_points.h"
#include "legacy/walltool/line_layout.h"
#include "legacy/walltool/plain_joints.h"
#include "legacy/walltool/prompt_words.h"
#include "legacy/walltool/run_caps.h"
#include "legacy/walltool/run_closing.h"
#include "legacy/walltool/segment_lines.h"
#include "legacy/walltool/wfd_settings.h"
#include "runtime/host_calls.h"

namespace qv::legacy {

namespace {

namespace editor = host::editor;

// Where a segment along a picked line runs: from its corner (or the near end) to the next
// corner (or the far end).
struct LineSegment {
  Point3d nearEnd, farEnd, from, to;
};

// The segment along `line` that ends at the corner `end` (none: the far end), starting at
// `start` (none: the near end). Seen from the start corner, the line runs away from the end the
// corner lies toward.
LineSegment segmentAlong(const CentreLineNode& line, const EnginePoint& start,
                         const EnginePoint& end) {
  const bool fromStart = !start || cornerLiesToward(line, *start, line.start);
  LineSegment s;
  s.nearEnd = fromStart ? line.start : line.end;
  s.farEnd = fromStart ? line.end : line.start;
  s.from = start ? *start : s.nearEnd;
  s.to = end ? *end : s.farEnd;
  return s;
}

// The first line's segment, toward the first corner.
LineSegment firstSegment(const CentreLineNode& line, const EnginePoint& corner) {
  const bool towardEnd = !corner || cornerLiesToward(line, *corner, line.end);
  LineSegment s;
  s.nearEnd = towardEnd ? line.start : line.end;
  s.farEnd = towardEnd ? line.end : line.start;
  s.from = s.nearEnd;
  s.to = corner ? *corner : s.farEnd;
  return s;
}

void layOutB(const LineSegment& s) {
  WallEngineState& e = wallEngine();
  SetSegAngle(s.nearEnd, s.farEnd);
  ComputeWallLinePoints(s.from, 3);
  ComputeWallLinePoints(s.to, 4);
  e.NextSegFrom = s.from;
  e.NextSegTo = s.to;
}

// The first and the last segment cut to their common corner, then the inner layers closed.
void closeAtLastCorner() {
  WallEngineState& e = wallEngine();
  for (LineNode& first : *e.FirstSegLines)
    for (LineNode& last : *e.LastSegLines) {
      if (first.position != last.position) continue;
      const std::optional<Point3d> p =
          linesMeet(lineEnd(first, 1), lineEnd(first, 2), lineEnd(last, 1), lineEnd(last, 2));
      if (!p) continue;
      setLineEnd(first, 1, *p);
      setLineEnd(last, 2, *p);
      writeBack(first);
      writeBack(last);
    }
  if (wfdSettings().standardWall == kUserWallType)
    JoinInnerLayersAtCloseUserType(e.FirstSegLines, e.LastSegLines);
  else
    JoinInnerLayersAtClose(e.FirstSegLines, e.LastSegLines);
}

// The run's start as its first segment left it, for the caps and the closing.
struct RunStartCopy {
  PositionPoints startPoints;
  Point3d from, to;
};

// "CA" caps both ends, "CL" closes back to the first line's start; any other answer asks
// again, Escape ends without a cap.
void askCapOrClose(int mode, const RunStartCopy& start) {
  WallEngineState& e = wallEngine();
  const char* prompt = mode == 1 ? "\n> [CA]p/[CL]ose : " : "\n>> [CA]p/[CL]ose : ";
  for (;;) {
    std::string reply;
    const int rc = editor::getString(false, prompt, reply);
    if (rc == host::RTCAN) return hatchIfOn(0);
    if (rc != host::RTNORM || qv::stopRequested()) return;
    reply = upperWord(reply);
    if (reply == "CA") {
      // Later segments overwrote segment A: the caps start where the run starts.
      e.LineStartA = start.startPoints;
      if (wfdSettings().standardWall == kUserWallType) {
        CapUserWallType(2);
      } else {
        DrawFaceCaps(2);
        DrawInnerCaps(2);
        DrawRunEndFinishCaps(mode);
        DrawRunStartCap(mode);
      }
      hatchIfOn(2);
      editor::redraw();
      return;
    }
    if (reply == "CL") {
      e.LastSegFrom = start.from;
      e.LastSegTo = start.to;
      CloseRun();
      hatchIfOn(1);
      if (mode == 2) editor::redraw();
      return;
    }
  }
}

// One picked line: one segment along it and the Y/N cap question.
void singleLineRun() {
  WallEngineState& e = wallEngine();
  const CentreLineNode& line = e.CentreLineList.front();
  qv::setSysInt("OSMODE", 0);
  ClearSegmentPoints();
  SetSegAngle(line.start, line.end);
  ComputeWallLinePoints(line.start, 1);
  ComputeWallLinePoints(line.end, 2);
  DrawSegmentLines(1);
  askCapOfOneSegment([&line] { capOneSegmentRun(line.start, line.end); });
}

}  // namespace

bool cornerLiesToward(const CentreLineNode& line, const Point3d& corner, const Point3d& towards) {
  const double dx1 = corner.x - line.foot.x, dy1 = corner.y - line.foot.y;
  const double dx2 = towards.x - line.foot.x, dy2 = towards.y - line.foot.y;
  return dx1 * dx2 + dy1 * dy2 > 0;
}

void DrawCentreLineRun() {
  const WallEngineState& e = wallEngine();
  if (e.CentreLineList.empty() || e.CornerList.empty()) return;
  if (e.CornerList.size() == 1 || e.CentreLineList.size() == 1) return singleLineRun();
  DrawCentreLinePath(e.CornerList.size() == 2 ? 1 : 2);
}

void DrawCentreLinePath(int mode) {
  WallEngineState& e = wallEngine();
  const std::vector<CentreLineNode>& lines = e.CentreLineList;
  const std::vector<EnginePoint>& corners = e.CornerList;
  if (lines.size() < 2 || corners.empty()) return;

  // The first segment, from the first line's far end to the first corner.
  ClearSegmentPoints();
  qv::setSysInt("OSMODE", 0);
  const LineSegment first = firstSegment(lines[0], corners[0]);
  SetSegAngle(first.nearEnd, first.farEnd);
  ComputeWallLinePoints(first.from, 1);
  ComputeWallLinePoints(first.to, 2);
  e.RunStart = first.from;
  e.RunSecondPoint = first.farEnd;
  const RunStartCopy start{e.LineStartA, first.from, first.to};
  e.CapStartFace1 = e.LineStartA[2];
  e.CapStartFace2 = e.LineStartA[7];
  e.LastSegFrom = start.from;
  e.LastSegTo = start.to;
  DrawSegmentLines(1);
  e.PrevSegLines = e.FirstSegLines;

  // Segment i runs along line i from corner i - 1 to corner i; the last line of a longer path
  // runs to its far end, where the closing corner (or the question) takes over.
  auto endCorner = [&](std::size_t i) -> EnginePoint {
    if (mode == 1 || i + 1 >= lines.size() || i >= corners.size()) return std::nullopt;
    return corners[i];
  };
  layOutB(segmentAlong(lines[1], corners[0], endCorner(1)));
  DrawSegmentLines(2);
  joinSegments(e.PrevSegLines, e.LastSegLines);

  bool closed = false;
  if (mode == 2) {
    for (std::size_t j = 1; j < corners.size() && j < lines.size(); ++j) {
      if (j + 1 == corners.size()) {
        const CentreLineNode& f = lines.front();
        const CentreLineNode& l = lines.back();
        closed = linesMeet(f.start, f.end, l.start, l.end).has_value();
        if (closed) closeAtLastCorner();
        break;
      }
      // Segment A along the line just drawn, to the corner; segment B along the next line.
      ClearSegmentPoints();
      const LineSegment a = firstSegment(lines[j], corners[j]);
      SetSegAngle(a.nearEnd, a.farEnd);
      ComputeWallLinePoints(a.from, 1);
      ComputeWallLinePoints(a.to, 2);
      e.LastSegFrom = a.from;
      e.LastSegTo = a.to;
      e.PrevSegLines = e.LastSegLines;
      e.LastSegLines.reset();
      const LineSegment b = segmentAlong(lines[j + 1], corners[j], endCorner(j + 1));
      e.PrevPoint = b.nearEnd;
      e.LastPoint = b.farEnd;
      layOutB(b);
      DrawSegmentLines(2);
      joinSegments(e.PrevSegLines, e.LastSegLines);
    }
  }
  e.CapEndFinish1 = e.LineEndB[1];
  e.CapEndFace1 = e.LineEndB[2];
  e.CapEndFace2 = e.LineEndB[7];
  e.CapEndFinish2 = e.LineEndB[8];
  if (!closed) askCapOrClose(mode, start);
}

}  // namespace qv::legacy
