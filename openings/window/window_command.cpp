// The window command: guard, banner, the dialog, then the placement loop with its three methods
// (one point, reference and direction, two points across the wall), each window one undo step.
#include <cstdio>
#include <string>
#include <vector>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "openings/opening_command.h"
#include "openings/opening_helpers.h"
#include "openings/opening_layers.h"
#include "openings/window/window_dialogs.h"
#include "openings/window/window_routines.h"
#include "openings/window/window_settings.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/module_state.h"
#include "rxGeometry.h"
#include "rxSymbolTables.h"
#include "rxSysVarStack.h"

namespace qv::openings {

using host::geom::Point3d;
namespace ed = host::editor;

namespace {

// The window and finish layers, set up by the first run that finds their names empty.
struct CommandLayers {
  std::string window, finish;
};
ModuleState<CommandLayers> commandLayers;

void undoWords(const char* a, const char* b = nullptr) {
  std::vector<std::string> words{a};
  if (b) words.push_back(b);
  qv::command(words);
}

// Snaps are off while the window is drawn and back at the pass's mode before the group ends,
// so that no step of their own lies between two windows and "U" takes back one at each press.
void placeInGroup(const Point3d& pick, int passOsmode) {
  qv::setSysInt("OSMODE", 0);
  PlaceWindowAtPoint(pick);
  qv::setSysInt("OSMODE", passOsmode);
}

struct WindowLoop {
  int savedOsmode = 0;
  int passOsmode = 512;
  bool goOn = true;

  enum class Pass { kNext, kEnd };

  Pass onKeyword() {
    std::string word;
    if (ed::getInput(word) != host::RTNORM) return Pass::kNext;
    word = host::upperAscii(word);
    if (word == "D") {
      ShowWindowDialog();
      LoadWindowDrawState();
    } else if (word == "U") {
      undoWords("u");
    }
    return Pass::kNext;
  }

  Pass firstAnswer(int rc) {
    if (rc == host::RTNONE || rc == host::RTCAN) return Pass::kEnd;
    if (rc == host::RTKWORD) return onKeyword();
    return Pass::kNext;
  }

  Pass onePoint() {
    Point3d p;
    const int rc = qv::getWorldPoint(nullptr, "\n대화상자(D)/취소(U)/<내벽 기준점>: ", p);
    if (rc != host::RTNORM) return firstAnswer(rc);
    undoWords("undo", "group");
    placeInGroup(p, passOsmode);
    undoWords("undo", "end");
    return Pass::kNext;
  }

  Pass referenceAndDirection() {
    WindowDrawState& d = windowDrawState();
    Point3d ref;
    const int rc = qv::getWorldPoint(nullptr, "\n대화상자(D)/취소(U)/<내벽 기준점>: ", ref);
    if (rc != host::RTNORM) return firstAnswer(rc);
    undoWords("undo", "group");
    d.ReferencePoint = ref;
    Point3d direction;
    if (qv::getWorldPoint(&ref, "\nWindow Open 방향: ", direction) != host::RTNORM) {
      goOn = false;
      // The group opened for this window ends with the loop.
      undoWords("undo", "end");
      return Pass::kNext;
    }
    windowPlacement().AlongAngle = rxAngle(ref, direction);
    WindowModuleState& state = windowModule.get();
    char prompt[80];
    std::snprintf(prompt, sizeof prompt, "\n조정 거리 <%.2f>: ", state.keptAdjustment);
    double value = state.keptAdjustment;
    const int answer = ed::getReal(prompt, value);
    if (answer == host::RTNORM) {
      state.keptAdjustment = state.appliedAdjustment = value;
    } else if (answer == host::RTNONE) {
      state.appliedAdjustment = state.keptAdjustment;
    } else {
      goOn = false;
      undoWords("undo", "end");
      return Pass::kNext;
    }
    placeInGroup(direction, passOsmode);
    undoWords("undo", "end");
    return Pass::kNext;
  }

  Pass acrossTheWall() {
    Point3d p1;
    const int rc = qv::getWorldPoint(nullptr, "\n대화상자(D)/취소(U)/<첫번째 점>: ", p1);
    if (rc != host::RTNORM) return firstAnswer(rc);
    const WindowDrawState& d = windowDrawState();
    Point3d p2;
    if (qv::getWorldPoint(&p1, "\n다음점: ", p2) != host::RTNORM) return Pass::kNext;
    PlaceOpeningAcrossWall(
        p1, p2, d.FromWallEnd != 0, d.WallEndDistanceReal, d.OpeningWidthReal,
        [&] { return freeStanding(p1, p2); },
        [&](WallLineIdList& lines, const OpeningPoints& o) {
          WallLineIdList finish = CutOpeningInWall(lines, o, d.SillDrawn != 0);
          for (host::db::ObjectId id : finish.Ids())
            ReturnFinishLineAtJamb(o.p0, o.p1, o.p2, o.p3, id);
          SetFrameFromOpening(o.p0, o.p1, o.p2);
          DrawWindowByType();
          return true;
        });
    return Pass::kNext;
  }

  bool freeStanding(const Point3d& p1, const Point3d& p2) {
    Point3d direction;
    if (qv::getWorldPoint(&p1, "\n열리는 방향: ", direction) != host::RTNORM) return false;
    WindowPlacement& f = windowPlacement();
    f.PickPoint = f.NearCorner = p1;
    f.FarPoint = p2;
    f.AlongAngle = rxAngle(p1, direction);
    f.SwingAngle = rxAngle(p2, p1);
    f.WallThickness = p1.distanceTo(p2);
    f.faces.count = 0;
    DrawWindowByType();
    return true;
  }
};

}  // namespace

void RunWindowPlanDraw() {
  CommandLayers& layers = commandLayers.get();
  if (layers.window.empty()) OpeningSetLayer("C07", &layers.window);
  if (layers.finish.empty()) OpeningSetLayer("C12", &layers.finish);
  // Made after the two layers above: making it sets the window layer current last.
  WindowModuleState& state = windowModule.get();
  state.draw.ReferencePoint = Point3d();
  state.placement.PickPoint = state.placement.FarPoint = Point3d();
  if (!ShowWindowDialog()) return;
  int echo = 1;
  const bool haveEcho = rxGetVarInt("CMDECHO", echo) == host::ErrorStatus::eOk;
  SetCmdEchoFlag(0);
  const std::string layer = GetCurrentLayer();
  WindowPlacementLoop();
  // The echo in force before the loop comes back.
  SetCmdEchoFlag(haveEcho ? echo : 1);
  if (!layer.empty() && rxHasLayer(layer)) rxSetCurrentLayer(layer);
}

int WindowPlacementLoop() {
  LoadWindowDrawState();
  windowModule.get().appliedAdjustment = 0;
  WindowLoop loop;
  loop.savedOsmode = qv::sysInt("OSMODE");
  while (loop.goOn) {
    const WindowSettings* s = windowModule.current();
    if (!s) break;
    ed::initGet(ed::kArbitraryText, "D U");
    // Midpoint or nearest snaps of the user stay; otherwise the nearest point.
    loop.passOsmode = (loop.savedOsmode & (2 | 512)) ? loop.savedOsmode : 512;
    if (s->method == 3) loop.passOsmode = 0;
    qv::setSysInt("OSMODE", loop.passOsmode);
    WindowLoop::Pass pass = WindowLoop::Pass::kNext;
    switch (s->method) {
      case 1:
        pass = loop.onePoint();
        break;
      case 2:
        pass = loop.referenceAndDirection();
        break;
      case 3:
        pass = loop.acrossTheWall();
        break;
      default:
        break;
    }
    if (pass == WindowLoop::Pass::kEnd) {
      qv::setSysInt("OSMODE", loop.savedOsmode);
      return 0;
    }
  }
  qv::setSysInt("OSMODE", loop.savedOsmode);
  return host::RTNORM;
}

}  // namespace qv::openings

extern "C" void WindowPlanDraw() {
  qv::openings::RunOpeningCommand("\n>> Window Plan Draw", qv::openings::RunWindowPlanDraw);
}
