// The window command: guard, banner, the dialog, then the placement loop with its three methods
// (one point, reference and direction, two points across the wall), each window one undo step.
#include <cstdio>
#include <string>
#include <vector>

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

namespace qv::openings {

using host::geom::Point3d;
namespace ed = host::editor;

namespace {

// The window and finish layers, set up by the first run that finds their names empty.
struct CommandLayers {
  std::string window, finish;
};
ModuleState<CommandLayers> commandLayers;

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

  // "D" and "U" at a first prompt.
  LoopPass onKeyword() {
    const std::string word = readLoopKeyword();
    if (word == "D") {
      showWindowDialog();
      LoadWindowDrawState();
    } else if (word == "U") {
      qv::command(std::vector<std::string>{"u"});
    }
    return LoopPass::kRepeat;
  }

  LoopPass firstAnswer(int rc) {
    if (rc == host::RTNONE || rc == host::RTCAN) return LoopPass::kEnd;
    if (rc == host::RTKWORD) return onKeyword();
    return LoopPass::kRepeat;
  }

  LoopPass onePointPass() {
    Point3d p;
    const int rc = qv::getWorldPoint(nullptr, "\n대화상자(D)/취소(U)/<내벽 기준점>: ", p);
    if (rc != host::RTNORM) return firstAnswer(rc);
    beginUndoGroup();
    placeInGroup(p, passOsmode);
    endUndoGroup();
    return LoopPass::kRepeat;
  }

  LoopPass referencePass() {
    WindowDrawState& d = windowDrawState();
    Point3d ref;
    const int rc = qv::getWorldPoint(nullptr, "\n대화상자(D)/취소(U)/<내벽 기준점>: ", ref);
    if (rc != host::RTNORM) return firstAnswer(rc);
    beginUndoGroup();
    d.ReferencePoint = ref;
    Point3d direction;
    if (qv::getWorldPoint(&ref, "\nWindow Open 방향: ", direction) != host::RTNORM) {
      goOn = false;
      // The group opened for this window ends with the loop.
      endUndoGroup();
      return LoopPass::kRepeat;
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
      endUndoGroup();
      return LoopPass::kRepeat;
    }
    placeInGroup(direction, passOsmode);
    endUndoGroup();
    return LoopPass::kRepeat;
  }

  LoopPass twoPointPass() {
    Point3d p1;
    const int rc = qv::getWorldPoint(nullptr, "\n대화상자(D)/취소(U)/<첫번째 점>: ", p1);
    if (rc != host::RTNORM) return firstAnswer(rc);
    const WindowDrawState& d = windowDrawState();
    Point3d p2;
    if (qv::getWorldPoint(&p1, "\n다음점: ", p2) != host::RTNORM) return LoopPass::kRepeat;
    placeOpeningAcrossWall(
        p1, p2, d.FromWallEnd != 0, d.WallEndDistanceReal, d.OpeningWidthReal,
        [&] { return freeStanding(p1, p2); },
        [&](WallLineIdList& lines, const OpeningPoints& o) {
          WallLineIdList finish = CutOpeningInWall(lines, o, d.SillDrawn != 0);
          for (host::db::ObjectId id : finish.Ids())
            ReturnFinishLineAtJamb(o.p0, o.p1, o.p2, o.p3, id);
          setFrameFromOpening(o.p0, o.p1, o.p2);
          DrawWindowByType();
          return true;
        });
    return LoopPass::kRepeat;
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
  if (layers.window.empty()) openingSetLayer("C07", &layers.window);
  if (layers.finish.empty()) openingSetLayer("C12", &layers.finish);
  // Made after the two layers above: making it sets the window layer current last.
  WindowModuleState& state = windowModule.get();
  state.draw.ReferencePoint = Point3d();
  state.placement.PickPoint = state.placement.FarPoint = Point3d();
  if (!showWindowDialog()) return;
  std::string layer;
  runWithEchoOff([&layer] {
    layer = GetCurrentLayer();
    WindowPlacementLoop();
  });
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
    LoopPass pass = LoopPass::kRepeat;
    switch (s->method) {
      case 1:
        pass = loop.onePointPass();
        break;
      case 2:
        pass = loop.referencePass();
        break;
      case 3:
        pass = loop.twoPointPass();
        break;
      default:
        break;
    }
    if (pass == LoopPass::kEnd) {
      qv::setSysInt("OSMODE", loop.savedOsmode);
      return 0;
    }
  }
  qv::setSysInt("OSMODE", loop.savedOsmode);
  return host::RTNORM;
}

}  // namespace qv::openings

extern "C" void WindowPlanDraw() {
  qv::openings::runOpeningCommand("\n>> Window Plan Draw", qv::openings::RunWindowPlanDraw);
}
