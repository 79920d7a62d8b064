// What the door command keeps: the dialog settings (DoorSettings) made by the first run and
// kept until the module unloads, the value histories of the three number combos, the drawing
// state the drawing reads (DoorDrawState) and the placement frame of one door (DoorPlacement).
#pragma once

#include <string>
#include <vector>

#include "host/geom/point.h"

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

// The module's settings; null before the first run.
DoorSettings* CurrentDoorSettings();
// Makes the settings with their defaults (layer of code C07 from the layer assignment table) and
// the histories with their first values; true (a command out of memory is taken back).
bool CreateDoorSettings();
// At unload: the settings, the histories, the drawing state and the placement frame dropped.
void DestroyDoorSettings();

// The texts typed into the size, frame offset and frame width combos during the host's run.
std::vector<std::string>& SizeHistory();
std::vector<std::string>& OffsetHistory();
std::vector<std::string>& FrameWidthHistory();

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
DoorDrawState& DrawState();
void LoadDoorDrawState();

struct DoorPlacement {
  host::geom::Point3d HingePoint;
  host::geom::Point3d FarPoint;
  host::geom::Point3d DirectionPoint;
  double AlongAngle = 0;
  double SwingAngle = 0;
  double StartDistance = 0;  // kept while the host runs
};
DoorPlacement& Placement();

}  // namespace qv::openings
