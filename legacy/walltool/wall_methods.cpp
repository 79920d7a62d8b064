#include "legacy/walltool/wall_methods.h"

#include <cctype>
#include <string>

#include "detail/hatch/hatch_commands.h"
#include "host/base/ascii_case.h"
#include "host/base/status.h"
#include "host/db/entity_data.h"
#include "host/editor/display.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/ui/dcl_functions.h"
#include "legacy/legacy_module.h"
#include "legacy/walltool/centre_line_runs.h"
#include "legacy/walltool/engine_points.h"
#include "legacy/walltool/engine_state.h"
#include "legacy/walltool/line_layout.h"
#include "legacy/walltool/plain_joints.h"
#include "legacy/walltool/prompt_words.h"
#include "legacy/walltool/run_closing.h"
#include "legacy/walltool/segment_lines.h"
#include "legacy/walltool/wall_tool.h"
#include "legacy/walltool/wfd_settings.h"
#include "runtime/command_environment.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"

namespace qv::legacy {

namespace {

namespace editor = host::editor;

void restoreAndEnd() {
  RestoreCommandVars();
}

// What every method does first: banner, saved variables, its code, the work sets, the
// user-defined row, empty segment lists and the layers.
void startUp(const char* banner, int code) {
  WfdSettings& s = wfdSettings();
  WallEngineState& e = wallEngine();
  qv::print(banner);
  if (s.runState != 1) SaveCommandVars();
  s.methodCode = static_cast<std::uint16_t>(code);
  s.workSets.fill("");
  s.standardWall = kUserWallType;
  e.FirstSegLines.reset();
  e.PrevSegLines.reset();
  e.LastSegLines.reset();
  qv::setSysInt("CMDECHO", 0);
}

// Outside the tool's entry the wall type list comes first until one was accepted; false when
// it was cancelled (the method then ends).
bool firstRunCheck() {
  WfdSettings& s = wfdSettings();
  if (s.runState == 1 || s.setupDone == 1) return true;
  ShowWallTypeList();
  if (s.dialogStatus != 0) return true;
  s.setupDone = 0;
  return false;
}

// "D" the settings dialog, "S" the wall type list; other words nothing.
void keywordReply(const std::string& word) {
  if (word == "D") ShowWallSettingsDialog();
  if (word == "S") ShowWallTypeList();
}

// The first corner, with the keywords outside the tool's entry, and the opposite one, both in
// the UCS: the other two corners of the box are taken there too.
bool askCorners(Point3d& p1, Point3d& p3) {
  WfdSettings& s = wfdSettings();
  Point3d ucs;
  if (s.runState != 1) {
    if (!firstRunCheck()) return false;
    qv::print(messageText(962));
    for (;;) {
      editor::initGet(128, "D S");
      const int rc = editor::getPoint(nullptr, messageText(422), ucs);
      if (rc == host::RTNORM) break;
      if (rc != host::RTKWORD) return false;
      std::string word;
      editor::getInput(word);
      keywordReply(upperWord(word));
    }
    editor::initGet(1);
  } else if (editor::getPoint(nullptr, messageText(422), ucs) != host::RTNORM) {
    qv::setSysInt("OSMODE", 0);
    return false;
  }
  p1 = ucs;
  if (editor::getCorner(ucs, messageText(670), p3) != host::RTNORM) {
    qv::setSysInt("OSMODE", 0);
    return false;
  }
  return true;
}

// The corner of a box in the UCS with the x of one corner and the y of another, in the world.
Point3d boxCorner(const Point3d& xOf, const Point3d& yOf) {
  return qv::toWorld(Point3d(xOf.x, yOf.y, 0));
}

// One straight wall from a to b on side 1.
void singleWall(const Point3d& a, const Point3d& b) {
  ClearSegmentPoints();
  SetSegAngle(a, b);
  ComputeWallLinePoints(a, 1);
  ComputeWallLinePoints(b, 2);
  DrawSegmentLines(1);
}

// Segment B from a to b on side 2, joined to the segment before it.
void nextWall(const Point3d& a, const Point3d& b) {
  WallEngineState& e = wallEngine();
  SetSegAngle(a, b);
  ComputeWallLinePoints(a, 3);
  ComputeWallLinePoints(b, 4);
  DrawSegmentLines(2);
  joinSegments(e.PrevSegLines, e.LastSegLines);
  editor::redraw();
}

enum class CentrePick { kLine, kRefused, kEnded, kCancelled, kKeyword, kOther };

// One pick of a line on the centre-line layer (the pick point into `at`, in the world);
// refusals are alerted.
CentrePick pickCentreLine(int message, const std::string& layer, host::db::ObjectId& id,
                          Point3d& at) {
  const int rc = editor::entSel(messageText(message), id, at);
  at = qv::toWorld(at);
  if (rc == host::RTCAN) return CentrePick::kCancelled;
  if (rc == host::RTKWORD) return CentrePick::kKeyword;
  if (rc != host::RTNORM) {
    const int errno_ = qv::sysInt("ERRNO");
    return errno_ == 52 || errno_ == 7 ? CentrePick::kEnded : CentrePick::kOther;
  }
  host::db::TypedValues data;
  if (host::db::entget(id, data) != host::ErrorStatus::eOk) return CentrePick::kOther;
  const host::db::TypedValue* kind = host::db::findGroup(data, 0);
  const host::db::TypedValue* on = host::db::findGroup(data, 8);
  if (!kind || kind->str() != "LINE") {
    host::ui::alert("'" + (kind ? kind->str() : std::string()) + "' be selected.");
    return CentrePick::kRefused;
  }
  if (!on || !host::sameIgnoringAsciiCase(on->str(), layer)) {
    host::ui::alert("Please select 'Center' layer line.");
    return CentrePick::kRefused;
  }
  return CentrePick::kLine;
}

// The reply to a keyword of a centre-line pick; the keywords are armed again after the first
// "D" and the first "S" of a call only.
class KeywordRearm {
 public:
  void reply() {
    std::string word;
    editor::getInput(word);
    word = upperWord(word);
    keywordReply(word);
    bool& armed = word == "D" ? afterD_ : afterS_;
    if ((word == "D" || word == "S") && !armed) {
      armed = true;
      editor::initGet(128, "D S");
    }
  }

 private:
  bool afterD_ = false, afterS_ = false;
};

// The empty set of picked lines; the keywords armed and the method's message printed.
std::string startPicking() {
  std::string picked;
  editor::ssAdd(host::db::ObjectId(), "", picked);
  editor::initGet(128, "D S");
  qv::print(messageText(962) + "\n");
  return picked;
}

// A picked line added to the set and highlighted.
void holdPicked(host::db::ObjectId id, const std::string& picked) {
  std::string same;
  editor::ssAdd(id, picked, same);
  editor::highlight(id, true);
}

// The picked line's ends and the foot of the pick on it.
CentreLineNode centreLineOf(host::db::ObjectId id, const Point3d& pick) {
  host::db::TypedValues data;
  host::db::entget(id, data);
  const host::db::TypedValue* a = host::db::findGroup(data, 10);
  const host::db::TypedValue* b = host::db::findGroup(data, 11);
  CentreLineNode node{a ? a->point() : Point3d(), b ? b->point() : Point3d(), pick};
  FootOfPerpendicular(node.start, node.end, node.foot);
  return node;
}

// The picks unhighlighted and the set released, then the method's end.
void endPicking(const std::string& picked) {
  UnhighlightSelection(picked);
  editor::ssFree(picked);
  restoreAndEnd();
}

}  // namespace

void WallCenterLineSelectDraw() {
  WallEngineState& e = wallEngine();
  startUp("\n WCL - Wall Center Line Select Draw...", 1001);
  qv::setSysInt("BLIPMODE", 0);
  e.CornerList.clear();
  e.CentreLineList.clear();
  InitWallLayers();
  if (!firstRunCheck()) return restoreAndEnd();

  const std::string picked = startPicking();
  KeywordRearm rearm;
  const std::string layer = LookupLahLayer("C01");

  // The first line: a miss is alerted and asked again.
  for (bool picking = true; picking;) {
    host::db::ObjectId id;
    Point3d at;
    switch (pickCentreLine(963, layer, id, at)) {
      case CentrePick::kLine:
        holdPicked(id, picked);
        e.CentreLineList.push_back(centreLineOf(id, at));
        picking = false;
        break;
      case CentrePick::kCancelled:
        return endPicking(picked);
      case CentrePick::kKeyword:
        rearm.reply();
        break;
      case CentrePick::kRefused:
        break;
      default:
        if (qv::stopRequested()) return endPicking(picked);
        host::ui::alert(messageText(964));
        break;
    }
  }

  // Further lines until Enter, each with its corner on the line before it.
  for (bool picking = true; picking;) {
    host::db::ObjectId id;
    Point3d at;
    switch (pickCentreLine(965, layer, id, at)) {
      case CentrePick::kLine: {
        holdPicked(id, picked);
        const CentreLineNode before = e.CentreLineList.back();
        const CentreLineNode line = centreLineOf(id, at);
        e.CentreLineList.push_back(line);
        AppendCorner(linesMeet(before.start, before.end, line.start, line.end));
        break;
      }
      case CentrePick::kCancelled:
        return endPicking(picked);
      case CentrePick::kEnded:
        picking = false;
        break;
      default:
        if (qv::stopRequested()) return endPicking(picked);
        break;
    }
  }

  const CentreLineNode& first = e.CentreLineList.front();
  if (e.CentreLineList.size() == 1) {
    singleWall(first.start, first.end);
    hatchIfOn(0);
    return endPicking(picked);
  }
  const CentreLineNode& last = e.CentreLineList.back();
  AppendCorner(linesMeet(last.start, last.end, first.start, first.end));
  UnhighlightSelection(picked);
  editor::ssFree(picked);
  DrawCentreLineRun();
  restoreAndEnd();
}

void WallBoxDraw() {
  WfdSettings& s = wfdSettings();
  WallEngineState& e = wallEngine();
  startUp("\n WBD - Wall Box Draw...", 1003);
  qv::setSysInt("OSMODE", 33);
  InitWallLayers();
  Point3d u1, u3;
  if (!askCorners(u1, u3)) return restoreAndEnd();
  const Point3d p1 = qv::toWorld(u1), p2 = boxCorner(u3, u1), p3 = qv::toWorld(u3),
                p4 = boxCorner(u1, u3);

  qv::setSysInt("OSMODE", 0);
  singleWall(p1, p2);
  e.PrevSegLines = e.FirstSegLines;
  nextWall(p2, p3);

  ClearSegmentPoints();
  SetSegAngle(p2, p3);
  ComputeWallLinePoints(p3, 1);
  ComputeWallLinePoints(p2, 2);
  e.PrevSegLines = e.LastSegLines;
  e.LastSegLines.reset();
  nextWall(p3, p4);

  e.PrevPoint = p3;
  e.LastPoint = p4;
  e.RunStart = p1;
  e.RunSecondPoint = p2;
  if (s.ctmMode >= 1 && s.ctmMode <= 4) {
    CloseRunJoined();
    qv::setSysInt("PICKBOX", 0);
    hatchIfOn(1);
    if (s.ctmMode == 1) editor::redraw();
  }
  restoreAndEnd();
}

void WallTwoPointDraw() {
  WallEngineState& e = wallEngine();
  startUp("\n WLD - Wall Two Point Draw...", 1004);
  qv::setSysInt("OSMODE", 33);
  InitWallLayers();
  Point3d u1, u3;
  if (!askCorners(u1, u3)) return restoreAndEnd();
  const Point3d p1 = qv::toWorld(u1), p2 = boxCorner(u1, u3), p3 = qv::toWorld(u3);

  qv::setSysInt("OSMODE", 0);
  singleWall(p1, p2);
  e.PrevSegLines = e.FirstSegLines;
  nextWall(p2, p3);
  qv::setSysInt("PICKBOX", 0);
  hatchIfOn(0);
  qv::setSysInt("OSMODE", 0);
  restoreAndEnd();
}

void WallCenterLineOffsetDraw() {
  const std::string layer = LookupLahLayer("C01");
  startUp("\n WOD - Wall Center Line Offset Draw...", 1005);
  InitWallLayers();
  if (!firstRunCheck()) return restoreAndEnd();

  const std::string picked = startPicking();
  KeywordRearm rearm;
  for (bool picking = true; picking;) {
    host::db::ObjectId id;
    Point3d at;
    switch (pickCentreLine(963, layer, id, at)) {
      case CentrePick::kLine:
        holdPicked(id, picked);
        break;
      case CentrePick::kCancelled:
        return endPicking(picked);
      case CentrePick::kKeyword:
        rearm.reply();
        break;
      case CentrePick::kEnded:
        picking = false;
        break;
      default:
        break;
    }
  }
  for (const host::db::ObjectId id : editor::selectionMembers(picked)) {
    editor::highlight(id, false);
    host::db::TypedValues data;
    if (host::db::entget(id, data) != host::ErrorStatus::eOk) continue;
    const host::db::TypedValue* a = host::db::findGroup(data, 10);
    const host::db::TypedValue* b = host::db::findGroup(data, 11);
    if (!a || !b) continue;
    singleWall(a->point(), b->point());
    hatchIfOn(0);
  }
  restoreAndEnd();
  editor::ssFree(picked);
}

void ShowRunWfdHint() {
  qv::print("\n Please excute WFD.");
}

int RunWallHatchDialogDirect() {
  return qv::detail::hatch::RunWallHatchDialog();
}

}  // namespace qv::legacy
