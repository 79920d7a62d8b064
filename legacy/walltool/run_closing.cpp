/*
 * Ends a wall run, by caps at its two ends or by a closing segment back to its first point. The
 * answer at the prompt chooses the way, and the hatch follows with a mode that tells how the run
 * ended. Before a cap or joint is drawn, the engine's points are laid out again for the segments
 * concerned, because the drawing functions read them from the shared state. The first segment's
 * lines are taken from `FirstSegLines` and the last one's from `LastSegLines`; a run of one
 * segment has both its ends in `FirstSegLines`.
 */
#include "legacy/walltool/run_closing.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "host/base/status.h"
#include "host/editor/display.h"
#include "host/editor/prompts.h"
#include "legacy/walltool/centre_line_runs.h"
#include "legacy/walltool/line_layout.h"
#include "legacy/walltool/plain_joints.h"
#include "legacy/walltool/prompt_words.h"
#include "legacy/walltool/run_caps.h"
#include "legacy/walltool/segment_lines.h"
#include "legacy/walltool/wall_hatching.h"
#include "legacy/walltool/wfd_settings.h"
#include "runtime/autoscale_mark.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"

namespace qv::legacy {

namespace {

namespace editor = host::editor;

bool groupIn(int type, int from, int to) {
  return type >= from && type <= to;
}

// Segment A the run's first segment, segment B its last, as the callers leave them.
void layOutFirstAndLast() {
  const WallEngineState& e = wallEngine();
  layOutSegments(e.LastSegFrom, e.LastSegTo, e.NextSegFrom, e.NextSegTo);
}

// A finish closing line on the finish layer, marked when asked.
void finishLine(const EnginePoint& p, const EnginePoint& q, bool mark) {
  if (!p || !q) return;
  MakeLayerCurrent(wfdSettings().finishLayer.c_str());
  const host::db::ObjectId before = qv::lastEntity();
  qv::line(*p, *q);
  const host::db::ObjectId made = qv::lastEntity();
  if (mark && made != before) qv::addAutoScaleMark(made, "ASC_FINISH");
}

// The two face caps at the start of segment A and at the end of A (which 1) or B (which 2).
void faceCaps(int which) {
  WallEngineState& e = wallEngine();
  makeCapLayerCurrent();
  capLine(e.LineStartA[2], e.LineStartA[7]);
  const PositionPoints& end = which == 1 ? e.LineEndA : e.LineEndB;
  capLine(end[2], end[7]);
}

// The user-defined type's inner and finish caps at both ends, then the one-sided finish closings.
void userTypeEnds(const SegLines& farList, const PositionPoints& end) {
  // The user-defined type differs from the standard ones in that its finish code, not the type
  // number, picks the lines: code 1 closes 1 onto 2, code 2 closes 8 onto 7, and code 3 is wrapped
  // by `CapUserTypeEnd`.
  WallEngineState& e = wallEngine();
  const int f = userFinishCode();
  CapUserTypeEnd(e.FirstSegLines, 1, f);
  CapUserTypeEnd(farList, 2, f);
  if (f == 1 || f == 2) {
    const int finish = f == 1 ? 1 : 8, face = f == 1 ? 2 : 7;
    finishLine(e.LineStartA[finish], e.LineStartA[face], false);
    finishLine(end[finish], end[face], false);
  }
}

}  // namespace

void hatchIfOn(int mode) {
  // The callers here pass 0 for a run left open, 1 for a closed one and 2 for a capped one.
  if (wfdSettings().whFlag == "1") HatchWallGaps(mode);
}

void askCapOfOneSegment(const std::function<void()>& capIt) {
  std::string reply;
  const int rc = editor::getString(false, "\n>> Cap <No> ? [Y]es/[N]o : ", reply);
  if (rc == host::RTCAN) return hatchIfOn(0);
  if (rc != host::RTNORM) return;
  reply = upperWord(reply);
  if (reply == "Y")
    capIt();
  else if (reply == "N")
    hatchIfOn(0);
}

void capOneSegmentRun(const Point3d& start, const Point3d& end) {
  ClearSegmentPoints();
  SetSegAngle(start, end);
  ComputeWallLinePoints(start, 1);
  // The start goes in as point 1 and the end as point 4, because mode 1 of the caps reads the
  // start of segment A and the end of segment B.
  ComputeWallLinePoints(end, 4);
  if (wfdSettings().standardWall == kUserWallType) {
    CapUserWallType(1);
  } else {
    DrawFaceCaps(1);
    DrawInnerCaps(1);
  }
  hatchIfOn(2);
  editor::redraw();
}

void AskCapOrClose(int kind) {
  const WfdSettings& s = wfdSettings();
  if (kind == 1) {
    return askCapOfOneSegment([&s] {
      if (s.standardWall == kUserWallType)
        CapSegmentEndsUserType(1);
      else
        CapSegmentEnds(1);
      hatchIfOn(2);
      editor::redraw();
    });
  }
  for (;;) {
    // The keyword list holds for one prompt only, so it is set again on each pass. The 128 lets
    // other words through as typed; such a word matches no branch and the question comes again,
    // while an empty answer leaves the run open.
    editor::initGet(128, "CA CL");
    std::string reply;
    const int rc = editor::getKword("\n>> Cap/Close ? [CA]p/[CL]ose : ", reply);
    if (rc == host::RTCAN) {
      hatchIfOn(0);
      break;
    }
    if (rc != host::RTNORM && rc != host::RTNONE) return;
    reply = upperWord(reply);
    if (reply == "CA") {
      if (s.standardWall == kUserWallType)
        CapSegmentEndsUserType(2);
      else
        CapSegmentEnds(2);
      hatchIfOn(2);
      editor::redraw();
      break;
    }
    if (reply == "CL") {
      CloseRun();
      hatchIfOn(1);
      editor::redraw();
      break;
    }
    if (rc == host::RTNONE || reply.empty()) {
      hatchIfOn(0);
      break;
    }
  }
  editor::initGet(1);
}

void CapSegmentEnds(int which) {
  WallEngineState& e = wallEngine();
  const int type = wfdSettings().standardWall;
  layOutFirstAndLast();
  faceCaps(which);
  const PositionPoints& end = which == 1 ? e.LineEndA : e.LineEndB;
  const SegLines& farList = which == 1 ? e.FirstSegLines : e.LastSegLines;
  // From the user-defined type upwards only the face caps are drawn here; its inner lines are the
  // work of `CapSegmentEndsUserType`.
  if (type == kUserWallType || type > kUserWallType) return;
  const bool oneSided = groupIn(type, 9, 26);
  if (oneSided) {
    const int finish = type <= 17 ? 1 : 8, face = type <= 17 ? 2 : 7;
    finishLine(e.LineStartA[finish], e.LineStartA[face], true);
    finishLine(end[finish], end[face], true);
  }
  // The recorded ends are moved before the inner caps are drawn, as those run between the line
  // ends found in the lists.
  SetBackAtCap(e.FirstSegLines, 1, !oneSided);
  SetBackAtCap(farList, 2, !oneSided);
  DrawInnerCapLines(e.FirstSegLines, 1);
  DrawInnerCapLines(farList, 2);
}

void CapSegmentEndsUserType(int which) {
  WallEngineState& e = wallEngine();
  layOutFirstAndLast();
  faceCaps(which);
  userTypeEnds(which == 1 ? e.FirstSegLines : e.LastSegLines, which == 1 ? e.LineEndA : e.LineEndB);
}

void CapRunBothEnds() {
  WallEngineState& e = wallEngine();
  // The user-defined branch needs this layout; `CapRunEnds` makes the same one again for itself.
  layOutSegments(e.RunStart, e.CapSecondPoint, e.LastSegFrom, e.LastSegTo);
  if (wfdSettings().standardWall != kUserWallType) return CapRunEnds(2);
  faceCaps(2);
  userTypeEnds(e.LastSegLines, e.LineEndB);
}

void DrawRunStartCap(int which) {
  WallEngineState& e = wallEngine();
  if (linesOf(e.FirstSegLines).empty() || e.CentreLineList.empty() || e.CornerList.empty()) return;
  ClearSegmentPoints();
  const CentreLineNode& l = e.CentreLineList.front();
  const EnginePoint& c = e.CornerList.front();
  // The run starts at the end of the first centre line that lies away from its first corner. The
  // angle is set from there towards the corner, so a centre line drawn against the run is taken
  // from `end` to `start`. An unset corner counts as lying towards `end`.
  if (!c || cornerLiesToward(l, *c, l.end)) {
    SetSegAngle(l.start, l.end);
    ComputeWallLinePoints(l.start, 1);
  } else {
    SetSegAngle(l.end, l.start);
    ComputeWallLinePoints(l.end, 1);
  }
  makeCapLayerCurrent();
  if (which == 1)
    capLine(e.LineStartA[2], e.LineStartA[7]);
  else
    capLine(e.CapStartFace1, e.CapStartFace2);
  const int type = wfdSettings().standardWall;
  if (groupIn(type, 9, 17)) finishLine(e.LineStartA[1], e.LineStartA[2], true);
  if (groupIn(type, 18, 26)) finishLine(e.LineStartA[8], e.LineStartA[7], true);
}

void DrawRunEndFinishCaps(int which) {
  WallEngineState& e = wallEngine();
  const int type = wfdSettings().standardWall;
  // The finish layer becomes current even when the type has no single finish and no line follows.
  MakeLayerCurrent(wfdSettings().finishLayer.c_str());
  if (which == 1) {
    if (groupIn(type, 9, 17)) finishLine(e.LineEndB[1], e.LineEndB[2], true);
    if (groupIn(type, 18, 26)) finishLine(e.LineEndB[8], e.LineEndB[7], true);
  } else {
    if (groupIn(type, 9, 17)) finishLine(e.CapEndFinish1, e.CapEndFace1, true);
    if (groupIn(type, 18, 26)) finishLine(e.CapEndFinish2, e.CapEndFace2, true);
  }
}

void CloseRun() {
  WallEngineState& e = wallEngine();
  // The handle keeps the last segment's lines within reach of the first join, while the reset lets
  // the closing segment be recorded in a list apart from them.
  const SegLines previous = e.LastSegLines;
  e.LastSegLines.reset();
  // Object snap is switched off so that the points passed to the drawing calls are not pulled to
  // nearby geometry; it is not put back here.
  qv::setSysInt("OSMODE", 0);
  // For a triangle v0, v1, v2 this corner is v1-v2-v0, so segment B is the closing one, v2 to v0.
  // It is drawn and joined before the second layout, v2-v0-v1, replaces the points for the joint
  // at the first vertex.
  layOutCorner(e.NextSegFrom, e.NextSegTo, e.LastSegFrom);
  DrawSegmentLines(2);
  joinSegments(previous, e.LastSegLines);
  layOutCorner(e.NextSegTo, e.LastSegFrom, e.LastSegTo);
  joinSegments(e.LastSegLines, e.FirstSegLines);
}

void CloseRunByJointLines() {
  WallEngineState& e = wallEngine();
  layOutCorner(e.PrevPoint, e.LastPoint, e.RunStart);
  ComputeJointPoints();
  PositionPoints first, second;
  if (anyJointPointSet()) {
    // A copy is kept because the second `ComputeJointPoints` works on the same engine field.
    first = e.JointPoint;
    JoinAtCorners(e.LastSegLines, 2);
  }
  layOutCorner(e.LastPoint, e.RunStart, e.RunSecondPoint);
  ComputeJointPoints();
  if (anyJointPointSet()) {
    second = e.JointPoint;
    JoinAtCorners(e.FirstSegLines, 1);
  }
  const std::size_t pairs =
      std::min(linesOf(e.FirstSegLines).size(), linesOf(e.LastSegLines).size());
  for (std::size_t i = 0; i < pairs; ++i) {
    const int k = linesOf(e.FirstSegLines)[i].position;
    // A closing line needs its joint point at both corners; if either corner gave none, the
    // position is left out.
    if (k < 1 || k > 8 || !first[k] || !second[k]) continue;
    MakeLayerCurrent(positionLayer(k).c_str());
    drawEngineLine(*first[k], *second[k], k, 0);
  }
}

void CloseRunByConnectingLines() {
  WallEngineState& e = wallEngine();
  layOutCorner(e.NextSegFrom, e.NextSegTo, e.LastSegFrom);
  ComputeJointPoints();
  if (anyJointPointSet()) JoinAtCorners(e.LastSegLines, 2);
  layOutCorner(e.NextSegTo, e.LastSegFrom, e.LastSegTo);
  ComputeJointPoints();
  if (anyJointPointSet()) JoinAtCorners(e.FirstSegLines, 1);
  const LineList& first = linesOf(e.FirstSegLines);
  const LineList& last = linesOf(e.LastSegLines);
  for (std::size_t i = 0; i < std::min(first.size(), last.size()); ++i) {
    // The lists are paired by index, and the position is read from the first list alone, so both
    // must hold their lines in the same order, as `DrawSegmentLines` makes them for one wall type.
    const int k = first[i].position;
    MakeLayerCurrent(positionLayer(k).c_str());
    drawEngineLine(lineEnd(first[i], 1), lineEnd(last[i], 2), k, 0);
  }
}

void MakeListLayersCurrent(const SegLines& list) {
  for (const LineNode& node : linesOf(list))
    MakeLayerCurrent(positionLayer(node.position).c_str());
}

}  // namespace qv::legacy
