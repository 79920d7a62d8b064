// What the door command keeps from its first run to the module's unload (DoorModuleState): the
// dialog settings (DoorSettings), the value histories of the three number combos, the drawing
// state the drawing reads (DoorDrawState) and the placement frame of one door (DoorPlacement).
#pragma once

#include <string>
#include <vector>

#include "host/geom/point.h"
#include "openings/wall_face_table.h"
#include "runtime/module_state.h"

namespace qv::openings {

struct DoorSettings {
  virtual ~DoorSettings() = default;

  int DrawStyle = 0;  // 0 Detail, 1 Simple
  int DoorType = 0;   // 0 to 11
  int Width = 900;
  int ThresholdMode = 0;  // 0 drawn, 1 not drawn, 2 at both ends only
  int Position = 0;       // 0 frame in the wall centre, 1 at the frame offset
  int FrameOffset = 0;
  int Method = 0;  // 0 one point, 1 hinge and direction, 2 two points across the wall
  int WallEndDistance = 100;
  int FrameWidthDefined = 0;  // 1 when "문틀폭정의" is ticked
  int FrameWidth = 120;
  int FrameMaterial = 0;  // 0 wood, 1 steel
  int FrameType = 0;      // 0 to 3
  int FinishThickness = 25;
  int EndCapType = 0;  // 0 to 3
  std::string LayerName;
  short DoorColor = 256;
  short FrameColor = 256;
  short ThresholdColor = 256;
  int UseWallEndDistance = 0;  // 1 when "벽끝점에서 거리" is ticked
  int Gap = 0;                 // 0 to 30
};

struct DoorDrawState {
  int TypeNumber = 1;   // 1 to 12
  int StyleNumber = 1;  // 1 Detail, 2 Simple
  int EndCapNumber = 1;
  double FinishDepth = 25;
  int MaterialNumber = 1;  // 1 wood, 2 steel
  int WoodFrameNumber = 1;
  int SteelFrameNumber = 1;
  bool FrameWidthDefined = false;
  int ThresholdFull = 1;
  int ThresholdEnds = 0;
  int BasePointMode = 1;  // 1 one point, 0 hinge and direction
  double WidthReal = 900;
  double FrameWidthReal = 120;
  double WallEndDistanceReal = 100;
  double GapReal = 0;
  double FrameOffsetReal = 0;
  std::string LayerName;
  short DoorColor = 256, FrameColor = 256, ThresholdColor = 256;
  int FoldCount = 2;  // kept while the host runs, never loaded from the settings
};
// The drawing state from the settings; nothing before the first run.
void LoadDoorDrawState();

struct DoorPlacement {
  host::geom::Point3d HingePoint;
  host::geom::Point3d FarPoint;
  host::geom::Point3d DirectionPoint;
  double AlongAngle = 0;
  double SwingAngle = 0;
  double StartDistance = 0;  // kept while the host runs
  WallFaceTable faces;       // met across the wall, nearest the pick first
};

// The module's state: made by the command's first run, with the settings' defaults, the layer of
// code C07 from the layer assignment table made current and its name kept, and the histories'
// first values; dropped at unload.
struct DoorModuleState : DoorSettings {
  // The texts typed into the size, frame offset and frame width combos.
  std::vector<std::string> sizeHistory{"900"};
  std::vector<std::string> offsetHistory{"0"};
  std::vector<std::string> frameWidthHistory{"120"};
  DoorDrawState draw;
  DoorPlacement placement;
};
extern ModuleState<DoorModuleState> doorModule;

inline std::vector<std::string>& SizeHistory() {
  return doorModule.get().sizeHistory;
}
inline std::vector<std::string>& OffsetHistory() {
  return doorModule.get().offsetHistory;
}
inline std::vector<std::string>& FrameWidthHistory() {
  return doorModule.get().frameWidthHistory;
}
inline DoorDrawState& doorDrawState() {
  return doorModule.get().draw;
}
inline DoorPlacement& doorPlacement() {
  return doorModule.get().placement;
}

}  // namespace qv::openings
