// What the window command keeps from its first run to the module's unload (WindowModuleState): the
// dialog settings (WindowSettings), the value histories of the four number combos, the drawing
// state the drawing reads (WindowDrawState) and the placement frame of one window
// (WindowPlacement).
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "openings/wall_face_table.h"
#include "runtime/module_state.h"

namespace qv::openings {

struct WindowSettings {
  virtual ~WindowSettings() = default;

  int drawStyle = 1;   // 1 Detail, 2 Simple
  int windowType = 1;  // 1 to 10
  int sideType = 0;    // 0 "왼쪽", 1 "오른쪽": the sliding sash of type 7
  int endCapType = 1;  // 1 to 4
  int finishThickness = 25;
  int size = 1200;
  int slideSize1 = 300;
  int slideSize2 = 300;
  int method = 1;  // 1 one point, 2 reference and direction, 3 two points across the wall
  int distanceFromEnd = 500;
  int gap = 0;       // 0 to 200
  int position = 0;  // 0 "벽체중심", 1 "위치지정"
  int frameOffset = 0;
  int woodFrameWidth = 100;
  int steelFrameWidth = 80;
  int woodFrameOff = 0;   // 1 when "목재 창문틀의 폭:" is not ticked
  int steelFrameOff = 0;  // 1 when "철재 창문틀의 폭:" is not ticked
  int sill = 1;           // 1 "그려짐", 2 "안그려짐"
  std::string layer;
  short windowColor = 256;  // colour A: sashes and glass
  short frameColor = 256;   // colour B: frames
  short sillColor = 256;    // colour C: rails and sill lines
  int fromWallEnd = 0;
};

inline constexpr int kWindowTypes = 10;

// Type 10 needs a slide size above 0 and not above the size: the message refusing it, or "".
std::string paneSizeProblem(const WindowSettings& s);

// Named as the door's drawing state where a value means the same.
struct WindowDrawState {
  int TypeNumber = 1;
  int StyleNumber = 1;  // 1 Detail, 2 Simple
  int SideType = 0;     // 0 left, 1 right: the sliding sash of type 7
  int EndCapNumber = 1;
  double FinishDepth = 25;  // finish thickness plus gap
  int WoodFrameOff = 0, SteelFrameOff = 0;
  double WoodFrameWidthReal = 100, SteelFrameWidthReal = 80;
  double FrameOffsetReal = 0;
  double GapReal = 0;
  int SillDrawn = 1;
  double OpeningWidthReal = 1200;  // size plus twice the gap
  int FromWallEnd = 1;
  double WallEndDistanceReal = 500;
  std::string LayerName;
  short WindowColor = 256, FrameColor = 256, SillColor = 256;
  int SlideSize1 = 300, SlideSize2 = 300;
  // The method-2 reference point; the rails of a window are drawn once (cleared per window).
  host::geom::Point3d ReferencePoint;
  bool RailsDrawn = false;
};
// The drawing state from the settings; nothing before the first run.
void LoadWindowDrawState();

// Named as the door's placement frame where a value means the same.
struct WindowPlacement {
  host::geom::Point3d PickPoint;
  host::geom::Point3d FarPoint;
  host::geom::Point3d NearCorner;
  double AlongAngle = 0;
  double SwingAngle = 0;  // across the wall, from the far face toward the near face
  double WallThickness = 0;
  WallFaceTable faces;  // met across the wall, outermost on the pick's side first
};
// The module's state: made by the command's first run, with the settings' defaults, the layer of
// code C07 from the layer assignment table made current and its name kept, and the histories'
// first texts; dropped at unload.
struct WindowModuleState : WindowSettings {
  // The texts of the size, frame offset, wood and steel width combos.
  std::vector<std::string> sizeHistory{"1200"};
  std::vector<std::string> offsetHistory{"0"};
  std::vector<std::string> woodWidthHistory{"100"};
  std::vector<std::string> steelWidthHistory{"80"};
  WindowDrawState draw;
  WindowPlacement placement;
  // The method-2 adjustment: the last value accepted and the one the current run applies.
  double keptAdjustment = 0;
  double appliedAdjustment = 0;
};
extern ModuleState<WindowModuleState> windowModule;

inline std::vector<std::string>& windowSizeHistory() {
  return windowModule.get().sizeHistory;
}
inline std::vector<std::string>& windowOffsetHistory() {
  return windowModule.get().offsetHistory;
}
inline std::vector<std::string>& woodWidthHistory() {
  return windowModule.get().woodWidthHistory;
}
inline std::vector<std::string>& steelWidthHistory() {
  return windowModule.get().steelWidthHistory;
}
inline WindowDrawState& windowDrawState() {
  return windowModule.get().draw;
}
inline WindowPlacement& windowPlacement() {
  return windowModule.get().placement;
}

}  // namespace qv::openings
