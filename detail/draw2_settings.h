// The dialog values of the module's commands: they start from fixed defaults, are shared by
// every open drawing and last until the module is unloaded.
#pragma once

#include <string>

namespace qv::detail {

struct BalconySettings {
  std::string view = "1";       // "0" elevation, "1" plan
  std::string placement = "1";  // "0" the picked point, "1" the middle of the line
  std::string hatch = "1";
  int width = 4000, depth = 1500, thickness = 300, height = 1400, railing = 2600, railTerm = 300;
  // The edit boxes show what was typed.
  std::string widthText = "4000", depthText = "1500", thicknessText = "300", heightText = "1400",
              railingText = "2600", railTermText = "300";
  double hatchScale = 150;
  std::string layer;
};

struct FootingSettings {
  double footX = 2000, footY = 2000, columnX = 600, columnY = 600, pileSize = 200;
  double toRight = 1000, toBottom = 1000;
  int pilesX = 2, pilesY = 2;
  int repeat = 1, trim = 1;
  bool selectionMode = false;
  std::string layer;
  int color = 256;
  int layerColor = 7;  // the footing layer's own colour, for the preview under BYLAYER
};

struct HiddenLineSettings {
  int kind = 0;
  std::string scaleText = "5";
  std::string layer;
  double width = 200;
};

struct InsulationSettings {
  int kind = 0;
  std::string separate = "0";
  std::string layer;
  int thickness = 50;
  std::string pattern = "ANSI37";
  int hatchScale = 50, hatchAngle = 0;
};

struct GlassWallSettings {
  int mode = 0;  // 0 frames by spacing, 1 by number of panels
  int len = 1500, wid = 90, hgt = 60;
  int alignment = 1;  // 0 from the span's start, 1 about its middle, 2 from its end
  int placement = 1;  // 0 left of the picked path, 1 on it, 2 right of it
  double offset = 300;
  std::string finishLayer;
  int result = 0;
};

struct ToiletSettings {
  int kind = 1;         // one of the fifteen fixture styles
  int pendingKind = 1;  // clicked in the style dialog, taken over by its OK
  int sidePanels = 1;   // 1 none, 2 at the row's start, 3 at its end, 4 at both
  std::string thickness = "30";
  std::string layer;
  // Urinal styles s1, s2, d1, d2 ever clicked in the style dialog.
  bool urinalS1 = false, urinalS2 = false, urinalD1 = false, urinalD2 = false;
  int cubicleStyle = 4;
};

BalconySettings& balconySettings();
FootingSettings& footingSettings();
HiddenLineSettings& hiddenLineSettings();
InsulationSettings& insulationSettings();
GlassWallSettings& glassWallSettings();
ToiletSettings& toiletSettings();

}  // namespace qv::detail
