/*
 * Draws a run of wall segments through points that are either picked by the user or read from a
 * polyline's vertices. PointRun draws the first two segments, then loops: the segment just drawn
 * is laid out again as segment A, the next point gives segment B, and B is drawn and joined to A.
 * The run ends by closing, capping or stopping with open ends. The polyline method reuses the same
 * run, setting runState to 2 or 3 for each picked polyline and saving and restoring the command
 * variables around the whole series.
 */
#include "legacy/walltool/point_method.h"

#include <cctype>
#include <string>

#include "host/base/status.h"
#include "host/db/entity_data.h"
#include "host/editor/display.h"
#include "host/editor/prompts.h"
#include "host/ui/dcl_functions.h"
#include "legacy/legacy_module.h"
#include "legacy/walltool/engine_state.h"
#include "legacy/walltool/line_layout.h"
#include "legacy/walltool/plain_joints.h"
#include "legacy/walltool/polyline_walls.h"
#include "legacy/walltool/prompt_words.h"
#include "legacy/walltool/run_caps.h"
#include "legacy/walltool/run_closing.h"
#include "legacy/walltool/segment_lines.h"
#include "legacy/walltool/wall_breaks.h"
#include "legacy/walltool/wall_tool.h"
#include "legacy/walltool/wfd_settings.h"
#include "runtime/command_environment.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"

namespace qv::legacy {

namespace {

namespace editor = host::editor;

// Fetches the word behind an input call that has just returned RTKWORD, so it must come before the
// next prompt.
std::string keyword() {
  std::string word;
  editor::getInput(word);
  return upperWord(word);
}

// Everything done for one segment is one undo step, so "U" takes back exactly that segment.
class SegmentUndoGroup {
 public:
  // The group ends when the object leaves its scope, so what belongs to a segment's undo step has
  // to happen while the object lives.
  SegmentUndoGroup() { qv::command({qv::word("undo"), qv::word("group")}); }
  ~SegmentUndoGroup() { qv::command({qv::word("undo"), qv::word("end")}); }
  SegmentUndoGroup(const SegmentUndoGroup&) = delete;
  SegmentUndoGroup& operator=(const SegmentUndoGroup&) = delete;
};

// The entity data of every line the run keeps, as the drawing holds it after an undo.
void rereadKeptLines() {
  // Undo changes the drawing but not the copies held in the nodes; without this, the next join
  // would write the old line ends back.
  for (const SegLines& list : wallEngine().SegLinesHistory)
    if (list)
      for (LineNode& node : *list)
        host::db::entget(node.ename, node.data);
}

// With kPoint the next point is in SegTo. With kEnded the closing work and any restoring are
// already done. With kRestarted the first two segments have been drawn anew.
enum class Outcome { kPoint, kEnded, kRestarted };

// One run from first point to end. Its points, lists and histories live in the shared engine
// state, which is why run() empties them before it starts; the object itself adds just the place
// in the vertex list.
class PointRun {
 public:
  void run();

 private:
  // State 2 is an open polyline and 3 a closed one; in other states the points are prompted for.
  bool fed() const { return s_.runState == 2 || s_.runState == 3; }
  // Leaves the output point unchanged once the vertices are used up.
  bool nextVertex(Point3d& out) {
    const auto& list = qv::polylineVertexList();
    if (cursor_ >= list.size()) return false;
    out = list[cursor_++].pointValue();
    return true;
  }
  void restoreAndEnd() { RestoreCommandVars(); }
  // A fed run ends without restoring: the polyline method restores once it is done.
  void endRun() {
    if (!fed()) restoreAndEnd();
  }
  bool firstPoint();
  void drawFirstSegment(const Point3d& p);
  bool secondSegment();
  void drawNextSegment(int pointsToAppend);
  Outcome mainInput();
  bool restart();
  void close();
  void cap();
  void undoLastSegment();
  // The segment lists and the histories emptied.
  void clearRun() {
    e_.FirstSegLines.reset();
    e_.PrevSegLines.reset();
    e_.LastSegLines.reset();
    e_.RunPointList.clear();
    e_.SegLinesHistory.clear();
    e_.SegPointsHistory.clear();
  }
  // Uses the four slots as they stand, so segments A and B must both be laid out first.
  void join() { joinSegments(e_.PrevSegLines, e_.LastSegLines); }

  WfdSettings& s_ = wfdSettings();
  WallEngineState& e_ = wallEngine();
  // Index of the next vertex to read, carried on from the first point to the last.
  std::size_t cursor_ = 0;
};

// Sets RunStart, or returns false when the method is to end; restoring is left to the caller.
bool PointRun::firstPoint() {
  Point3d p;
  if (s_.runState == 0) {
    if (s_.setupDone != 1) {
      ShowWallTypeList();
      if (s_.dialogStatus == 0) {
        s_.setupDone = 0;
        return false;
      }
    }
    qv::print(messageText(962));
    for (;;) {
      // The settings of initGet last for one input call, so they are given again on each pass. Bit
      // 128 lets other typed text through as a keyword, and an unknown word simply asks again.
      editor::initGet(128, "D S");
      const int rc = qv::getWorldPoint(nullptr, messageText(780).c_str(), p);
      if (rc == host::RTNORM) break;
      if (rc != host::RTKWORD) return false;
      const std::string word = keyword();
      if (word == "D") ShowWallSettingsDialog();
      if (word == "S") ShowWallTypeList();
    }
    // Forbids an empty reply at the next prompt, which is the one for the second point in run().
    editor::initGet(1);
  } else if (s_.runState == 1) {
    // Here just a cancel ends the method; an empty reply asks again.
    for (;;) {
      const int rc = qv::getWorldPoint(nullptr, messageText(780).c_str(), p);
      if (rc == host::RTNORM) break;
      if (rc == host::RTCAN) return false;
    }
  } else if (!nextVertex(p)) {
    return false;
  }
  e_.RunStart = p;
  return true;
}

// Stores RunStart alone in the point list; the second segment adds this segment's end together
// with its own.
void PointRun::drawFirstSegment(const Point3d& p) {
  qv::setSysInt("OSMODE", 0);
  SetSegAngle(e_.RunStart, p);
  ComputeWallLinePoints(e_.RunStart, 1);
  ComputeWallLinePoints(p, 2);
  // Keeps segment A's points so that undoLastSegment can put them back.
  PushSegPoints();
  AppendRunPoint(e_.RunStart);
  {
    SegmentUndoGroup group;
    DrawSegmentLines(1);
    if (s_.abFlag == "1") BreakWallsAtCrossing(e_.FirstSegLines, e_.RunStart, p);
  }
  e_.SegFrom = p;
  e_.PrevSegLines = e_.FirstSegLines;
  PushSegLines(e_.PrevSegLines);
  qv::setSysInt("OSMODE", 33);
  e_.CapSecondPoint = p;
  // Both closings need this point to lay out the corner at RunStart.
  e_.RunSecondPoint = p;
}

// The second point, or "CA" capping the one-segment run; false when the method ended.
bool PointRun::secondSegment() {
  bool offerCap = true;
  for (;;) {
    if (fed()) {
      // A polyline of two vertices ends here with its single segment drawn.
      if (!nextVertex(e_.SegTo)) return false;
      break;
    }
    if (offerCap) editor::initGet(128, "CA");
    offerCap = false;
    const int rc = qv::getWorldPoint(&e_.SegFrom, "\n>> CAp/<Next Point> : ", e_.SegTo);
    if (rc == host::RTNORM) break;
    if (rc == host::RTKWORD) {
      if (keyword() != "CA") continue;
      qv::setSysInt("OSMODE", 0);
      capOneSegmentRun(e_.RunStart, e_.CapSecondPoint);
      restoreAndEnd();
      return false;
    }
    hatchIfOn(0);
    restoreAndEnd();
    return false;
  }
  drawNextSegment(2);
  return true;
}

// Segment B from `SegFrom` to `SegTo`, drawn and joined to the segment before it.
void PointRun::drawNextSegment(int pointsToAppend) {
  // Object snap is off while drawing so that computed points are not pulled to nearby geometry.
  qv::setSysInt("OSMODE", 0);
  SetSegAngle(e_.SegFrom, e_.SegTo);
  ComputeWallLinePoints(e_.SegFrom, 3);
  ComputeWallLinePoints(e_.SegTo, 4);
  // For points P0, P1 and P2 the first segment stored P0, so the second stores P1 and P2, and each
  // later segment stores its end alone.
  if (pointsToAppend == 2) AppendRunPoint(e_.SegFrom);
  AppendRunPoint(e_.SegTo);
  SegmentUndoGroup group;
  DrawSegmentLines(2);
  PushSegLines(e_.LastSegLines);
  join();
  if (!fed()) editor::redraw();
  // The walls this segment crosses are broken in its undo step.
  if (s_.abFlag == "1") BreakWallsAtCrossing(e_.LastSegLines, e_.SegFrom, e_.SegTo);
}

// Style 1 closes with plain lines between the trimmed ends; styles 2 to 4 draw a closing segment
// and join it at both corners. hatchIfOn gets 1 for a closed run, 2 for a capped one and 0 for one
// left open.
void PointRun::close() {
  if (s_.ctmMode == 1) CloseRunPlain();
  if (s_.ctmMode >= 2 && s_.ctmMode <= 4) CloseRunJoined();
  hatchIfOn(1);
  editor::redraw();
}

void PointRun::cap() {
  if (s_.ctmMode >= 1 && s_.ctmMode <= 4) CapRunBothEnds();
  hatchIfOn(2);
  editor::redraw();
}

// Brings the run's own records back in step with a drawing already undone by one segment. With
// points P0, P1, P2 and P3, P3 goes, the next segment starts at P2, and PrevPoint and LastPoint
// become P1 and P2, which the closings read.
void PointRun::undoLastSegment() {
  std::vector<Point3d>& points = e_.RunPointList;
  if (points.size() == 1) {
    e_.SegFrom = points.front();
  } else if (points.size() > 1) {
    points.pop_back();
    e_.SegFrom = e_.LastSegTo = e_.LastPoint = points.back();
    if (points.size() >= 2) e_.LastSegFrom = e_.PrevPoint = points[points.size() - 2];
  }
  // The last entry of each history is kept, since mainInput recognises a run undone to its start
  // by a size of one.
  if (e_.SegLinesHistory.size() > 1) {
    e_.SegLinesHistory.pop_back();
    e_.LastSegLines = e_.SegLinesHistory.back();
  }
  if (e_.SegPointsHistory.size() > 1) {
    e_.SegPointsHistory.pop_back();
    e_.LineStartA = e_.SegPointsHistory.back().LineStartA;
    e_.LineEndA = e_.SegPointsHistory.back().LineEndA;
  }
  rereadKeptLines();
}

// After "U" went back to the first segment the run starts again from its first point; false
// when the method ended.
bool PointRun::restart() {
  // Read before clearRun empties the point list.
  e_.RunStart = e_.RunPointList.front();
  clearRun();
  qv::setSysInt("OSMODE", 33);
  ClearSegmentPoints();
  Point3d p;
  if (qv::getWorldPoint(&e_.RunStart, messageText(529).c_str(), p) != host::RTNORM) {
    restoreAndEnd();
    return false;
  }
  drawFirstSegment(p);
  // The second segment is drawn here too, because the main loop expects two segments to stand.
  return secondSegment();
}

Outcome PointRun::mainInput() {
  for (;;) {
    // Tested on each pass, so it also catches the state after an undo. From P0, P1 and P2 the
    // first undo leaves two points and asks on; the second leaves P0 alone and restarts.
    if (s_.runState != 2 && e_.RunPointList.size() == 1 && e_.SegLinesHistory.size() == 1 &&
        e_.SegPointsHistory.size() == 1)
      return restart() ? Outcome::kRestarted : Outcome::kEnded;
    if (fed()) {
      if (nextVertex(e_.SegTo)) return Outcome::kPoint;
      // A closed polyline closes its walls without asking; for an open one the user chooses, and a
      // reply other than CL or CA leaves both ends open.
      if (s_.runState == 3) {
        close();
        return Outcome::kEnded;
      }
      editor::initGet(0, "CA CL");
      std::string word;
      editor::getKword("\n> Cap/CLose ? [CA]p/[CL]ose :", word);
      word = upperWord(word);
      if (word == "CL")
        close();
      else if (word == "CA")
        cap();
      else
        editor::redraw();
      return Outcome::kEnded;
    }
    editor::initGet(128, "CL CA U");
    const int rc = qv::getWorldPoint(&e_.SegFrom, "\n>> CLose/CAp/Undo/<Next Point> : ", e_.SegTo);
    if (rc == host::RTNORM) return Outcome::kPoint;
    // An empty reply or a cancel finishes the run with its ends open.
    if (rc != host::RTKWORD) {
      hatchIfOn(0);
      restoreAndEnd();
      return Outcome::kEnded;
    }
    const std::string word = keyword();
    if (word == "CL" || word == "CA") {
      word == "CL" ? close() : cap();
      restoreAndEnd();
      return Outcome::kEnded;
    }
    // The records are cut back only when the undo command succeeded, or they would no longer match
    // the drawing.
    if (word == "U" && qv::command({qv::word("undo"), qv::word("1")}) == host::RTNORM)
      undoLastSegment();
    qv::setSysInt("OSMODE", 33);
  }
}

void PointRun::run() {
  if (wallBreaks().BreakSideToggle == 0) wallBreaks().BreakSideToggle = 1;
  qv::print("\n WPD - Wall Point Draw...");
  // In the other states saving is left to the caller; WallPolyLineDraw has already done it before
  // feeding a run.
  if (s_.runState == 0) SaveCommandVars();
  s_.methodCode = 1000;
  s_.workSets.fill("");
  s_.standardWall = kUserWallType;
  clearRun();
  qv::setSysInt("CMDECHO", 0);
  qv::setSysInt("OSMODE", 33);
  InitWallLayers();
  ClearSegmentPoints();

  if (!firstPoint()) return endRun();
  Point3d p;
  if (fed() ? !nextVertex(p)
            : qv::getWorldPoint(&e_.RunStart, messageText(529).c_str(), p) != host::RTNORM)
    return endRun();
  drawFirstSegment(p);
  // No endRun here: a prompted run has been restored inside secondSegment, and a fed one is
  // restored by the polyline method.
  if (!secondSegment()) return;

  for (;;) {
    // The segment just drawn as B moves to slots 1 and 2, leaving B free for the next one.
    ClearSegmentPoints();
    SetSegAngle(e_.SegFrom, e_.SegTo);
    ComputeWallLinePoints(e_.SegFrom, 1);
    ComputeWallLinePoints(e_.SegTo, 2);
    PushSegPoints();
    // The order matters: SegFrom is saved before it is overwritten. After a segment from P1 to P2,
    // PrevPoint is P1, while LastPoint and the new SegFrom are P2.
    e_.LastSegFrom = e_.PrevPoint = e_.SegFrom;
    e_.SegFrom = e_.SegTo;
    e_.LastSegTo = e_.LastPoint = e_.SegTo;
    qv::setSysInt("OSMODE", 33);
    const Outcome outcome = mainInput();
    if (outcome == Outcome::kEnded) return;
    // SegFrom and SegTo already describe the redrawn second segment, so it just has to be laid out
    // as A.
    if (outcome == Outcome::kRestarted) continue;
    // The old list must pass to PrevSegLines before the reset, as the join needs it beside the new
    // one.
    e_.PrevSegLines = e_.LastSegLines;
    e_.LastSegLines.reset();
    drawNextSegment(1);
  }
}

}  // namespace

void WallPointDraw() {
  PointRun().run();
}

// Feeds one picked polyline after another to the point method until the selection is cancelled or
// fails. A wrong pick or a keyword just asks again.
void WallPolyLineDraw() {
  WfdSettings& s = wfdSettings();
  WallEngineState& e = wallEngine();
  qv::print("\n WPL - Wall Poly Line Draw...");
  if (s.runState != 1) SaveCommandVars();
  s.methodCode = 1002;
  s.workSets.fill("");
  s.standardWall = kUserWallType;
  qv::setSysInt("CMDECHO", 0);
  InitWallLayers();
  if (s.runState != 1 && s.setupDone != 1) {
    ShowWallTypeList();
    if (s.dialogStatus == 0) {
      s.setupDone = 0;
      return RestoreCommandVars();
    }
  }
  for (;;) {
    e.FirstSegLines.reset();
    e.PrevSegLines.reset();
    e.LastSegLines.reset();
    editor::initGet(0, "D S");
    qv::print(messageText(962) + "\n");
    e.LastSegFrom = e.LastSegTo = e.NextSegFrom = e.NextSegTo = Point3d();
    host::db::ObjectId id;
    Point3d at;
    const int rc = editor::entSel(messageText(966), id, at);
    if (rc == host::RTCAN) break;
    if (rc == host::RTKWORD) {
      const std::string word = keyword();
      if (word == "D") ShowWallSettingsDialog();
      if (word == "S") ShowWallTypeList();
      continue;
    }
    if (rc != host::RTNORM) break;
    const int flags = GetPolylineVertexList(id);
    if (flags < 0) {
      host::ui::alert("\n>> Nothing selected polyline...");
      continue;
    }
    // An LWPOLYLINE is fed by its closed bit alone, whatever else its flags hold.
    s.runState = (flags & 1) ? 3 : 2;
    WallPointDraw();
    // Back to 0 so that the point method, when next started by itself, prompts for its points and
    // saves the command variables.
    s.runState = 0;
    qv::polylineVertexList().clear();
  }
  RestoreCommandVars();
}

}  // namespace qv::legacy
