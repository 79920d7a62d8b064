// What the window command keeps from its first run to the module's unload (WindowModuleState): the
// dialog settings (WindowSettings), the value lists of the four number combos, the drawing state
// the drawing reads (WindowDrawState) and the placement frame of one window (WindowPlacement).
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
std::string PaneSizeProblem(const WindowSettings& s);

struct WindowDrawState {
  int type = 1;
  int style = 1;
  int side = 0;
  int endCap = 1;
  double finishBand = 25;  // finish thickness plus gap
  int woodOff = 0, steelOff = 0;
  double woodWidth = 100, steelWidth = 80;
  double frameOffset = 0;
  double gap = 0;
  int sillDrawn = 1;
  double openingWidth = 1200;  // size plus twice the gap
  int fromWallEnd = 1;
  double distanceFromEnd = 500;
  std::string layer;
  short colorA = 256, colorB = 256, colorC = 256;
  int slide1 = 300, slide2 = 300;
  // The method-2 reference point; the rails of a window are drawn once (cleared per window).
  host::geom::Point3d reference;
  bool railsDrawn = false;
};
// The drawing state from the settings; nothing before the first run.
void LoadWindowDrawState();

struct WindowPlacement {
  host::geom::Point3d pick;
  host::geom::Point3d farPoint;
  host::geom::Point3d nearCorner;
  double alongAngle = 0;
  double acrossAngle = 0;  // from the far face to the near face
  double wallThickness = 0;
  double openingWidth = 0;
  WallFaceTable faces;  // met across the wall, outermost on the pick's side first
};
// The module's state: made by the command's first run, with the settings' defaults, the layer of
// code C07 from the layer assignment table made current and its name kept, and the value lists'
// first texts; dropped at unload.
struct WindowModuleState : WindowSettings {
  // The texts of the size, frame offset, wood and steel width combos.
  std::vector<std::string> sizeList{"1200"};
  std::vector<std::string> offsetList{"0"};
  std::vector<std::string> woodWidthList{"100"};
  std::vector<std::string> steelWidthList{"80"};
  WindowDrawState draw;
  WindowPlacement frame;
  // The method-2 adjustment: the last value accepted and the one the current run applies.
  double keptAdjustment = 0;
  double appliedAdjustment = 0;
};
extern ModuleState<WindowModuleState> windowModule;

inline std::vector<std::string>& WindowSizeList() {
  return windowModule.get().sizeList;
}
inline std::vector<std::string>& WindowOffsetList() {
  return windowModule.get().offsetList;
}
inline std::vector<std::string>& WoodWidthList() {
  return windowModule.get().woodWidthList;
}
inline std::vector<std::string>& SteelWidthList() {
  return windowModule.get().steelWidthList;
}
inline WindowDrawState& WindowState() {
  return windowModule.get().draw;
}
inline WindowPlacement& WindowFrame() {
  return windowModule.get().frame;
}

}  // namespace qv::openings
