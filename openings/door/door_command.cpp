// The door command: guard, banner, the dialog, then the placement loop with its three methods
// (one point, hinge and direction, two points across the wall), each door one undo step.
#include <cstdio>
#include <string>

#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "openings/door/door_drawing.h"
#include "openings/door/door_routines.h"
#include "openings/door/door_settings.h"
#include "openings/opening_command.h"
#include "openings/opening_helpers.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "rxCoordSystems.h"
#include "rxGeometry.h"

namespace qv::openings {

using host::geom::Point3d;
namespace ed = host::editor;

namespace {

struct LoopModes {
  int osmode = 0, orthomode = 0;
  void restore() const {
    qv::setSysInt("OSMODE", osmode);
    qv::setSysInt("ORTHOMODE", orthomode);
  }
};

// The door of methods 0 and 1 inside one undo group, snaps off while it is drawn. The modes
// are changed inside the group only and left as the next pass sets them, so that no undo step
// of their own lies between two doors and "U" takes back a door at each press.
void drawDoorInGroup(const LoopModes& modes) {
  beginUndoGroup();
  modes.restore();
  qv::setSysInt("OSMODE", 0);
  qv::setSysInt("ORTHOMODE", 0);
  DrawDoor();
  qv::setSysInt("OSMODE", 512);
  qv::setSysInt("ORTHOMODE", modes.orthomode);
  endUndoGroup();
}

// "D" and "U" at a first prompt.
LoopPass onKeyword(int method) {
  const std::string word = readLoopKeyword();
  if (word == "D") {
    if (showDoorDialog()) LoadDoorDrawState();
  } else if (word == "U") {
    qv::command(std::vector<std::string>{method == 0 ? "_u" : "u"});
  }
  return LoopPass::kRepeat;
}

LoopPass onePointPass(const LoopModes& modes) {
  DoorPlacement& f = doorPlacement();
  const int rc = qv::getWorldPoint(nullptr, "\n대화상자(D)/취소(U)/<기준점>: ", f.HingePoint);
  if (rc == host::RTNORM) {
    drawDoorInGroup(modes);
    return LoopPass::kRepeat;
  }
  if (rc == host::RTNONE || rc == host::RTCAN) return LoopPass::kEnd;
  if (rc == host::RTKWORD) return onKeyword(0);
  return LoopPass::kRepeat;
}

LoopPass hingePass(const LoopModes& modes) {
  DoorPlacement& f = doorPlacement();
  int rc = qv::getWorldPoint(nullptr, "\n대화상자(D)/취소(U)/<힌지 기준점>: ", f.HingePoint);
  if (rc == host::RTNONE || rc == host::RTCAN) return LoopPass::kEnd;
  if (rc == host::RTKWORD) return onKeyword(1);
  if (rc != host::RTNORM) return LoopPass::kRepeat;
  if (qv::getWorldPoint(&f.HingePoint, "\nDOOR가 열리는 방향: ", f.DirectionPoint) != host::RTNORM)
    return LoopPass::kEnd;
  qv::setSysInt("OSMODE", 512);
  char prompt[80];
  std::snprintf(prompt, sizeof prompt,
                "\nDOOR 그리기 시작 거리 <%d>: ", static_cast<int>(f.StartDistance));
  qv::print(prompt);
  const Point3d base = rxWcsToUcsPoint(f.HingePoint);
  double distance = f.StartDistance;
  rc = ed::getDist(&base, "", distance);
  if (rc == host::RTCAN) return LoopPass::kEnd;
  if (rc == host::RTNORM) f.StartDistance = distance;
  drawDoorInGroup(modes);
  return LoopPass::kRepeat;
}

LoopPass twoPointPass(const LoopModes& modes) {
  DoorPlacement& f = doorPlacement();
  const DoorSettings& s = *doorModule.current();
  int rc = qv::getWorldPoint(nullptr, "\n대화상자(D)/취소(U)/<첫번째 점>: ", f.HingePoint);
  if (rc == host::RTNONE || rc == host::RTCAN) {
    qv::setSysInt("OSMODE", modes.osmode);
    return LoopPass::kEnd;
  }
  if (rc == host::RTKWORD) return onKeyword(2);
  if (rc != host::RTNORM) return LoopPass::kRepeat;
  const Point3d p1 = f.HingePoint;
  Point3d p2;
  if (qv::getWorldPoint(&p1, "\n다음점: ", p2) != host::RTNORM) return LoopPass::kRepeat;
  placeOpeningAcrossWall(
      p1, p2, s.UseWallEndDistance, s.WallEndDistance, s.Width + 2 * s.Gap,
      [&] {
        f.FarPoint = p2;
        Point3d d;
        if (qv::getWorldPoint(&p1, "\n열리는 방향: ", d) == host::RTNORM) {
          f.AlongAngle = rxAngle(p1, d);
          f.SwingAngle = rxAngle(p2, p1);
          DrawDoor();
        }
        return true;
      },
      [&](WallLineIdList& lines, const OpeningPoints& o) {
        WallLineIdList finish = CutOpeningInWall(lines, o, doorDrawState().ThresholdEnds != 0);
        if (doorDrawState().FrameWidthDefined)
          for (host::db::ObjectId id : finish.Ids())
            ReturnFinishLineToFrame(o.p0, o.p1, o.p2, o.p3, id);
        f.HingePoint = o.p0;
        f.FarPoint = o.p1;
        f.AlongAngle = rxAngle(o.p0, o.p2);
        f.SwingAngle = rxAngle(f.FarPoint, f.HingePoint);
        DrawDoor();
        return true;
      });
  return LoopPass::kRepeat;
}

}  // namespace

void RunDoorCommand() {
  doorModule.get();  // the first run makes the module's state
  if (showDoorDialog()) RunDoorPlacement();
}

void RunDoorPlacement() {
  runWithEchoOff(DoorPlacementLoop);
}

void DoorPlacementLoop() {
  LoadDoorDrawState();
  LoopModes modes;
  modes.osmode = qv::sysInt("OSMODE");
  modes.orthomode = qv::sysInt("ORTHOMODE");
  for (;;) {
    const DoorSettings* s = doorModule.current();
    if (!s) return;
    // The two-point method picks without snaps; the others snap to the nearest point.
    qv::setSysInt("OSMODE", s->Method == 2 ? 0 : 512);
    ed::initGet(ed::kArbitraryText, "D U");
    LoopPass pass = LoopPass::kRepeat;
    switch (s->Method) {
      case 0:
        pass = onePointPass(modes);
        break;
      case 1:
        pass = hingePass(modes);
        break;
      case 2:
        pass = twoPointPass(modes);
        break;
      default:
        break;
    }
    if (pass == LoopPass::kEnd) return;
  }
}

}  // namespace qv::openings

extern "C" void DoorPlanDraw() {
  qv::openings::runOpeningCommand("\n>> Door Plan Draw", qv::openings::RunDoorCommand);
}
