// The settings of the five symbol commands: made by each command's first run with their
// defaults and kept, with every change made in the dialogs, until the module unloads.
#pragma once

#include <string>

#include "runtime/layer_color_pair.h"
#include "runtime/module_state.h"
#include "runtime/text_style_size.h"

namespace qv::symbols {

struct TitleSymbolSettings {
  virtual ~TitleSymbolSettings() = default;
  int type = 0;  // 0 split circle, 1 code - number, 2 bare circle
  int diameter = 16;
  std::string code = "A";
  std::string number = "1";
  std::string title = "QUARvent 9.0";
  TextStyleSize text{"HGTXT", 6};
  LayerColorPair symbol;
  LayerColorPair textLayer;
};

struct LineSymbolSettings {
  virtual ~LineSymbolSettings() = default;
  int type = 0;  // 0 chevrons, 1 arcs, 2 hollow arrows, 3 ribs, 4 crosses
  int A = 12, B = 3, C = 3, D = 3;
  LayerColorPair symbol;
};

struct SectionSymbolSettings {
  virtual ~SectionSymbolSettings() = default;
  int type = 0;  // 0 to 7
  std::string count = "1";
  std::string code = "A";
  std::string number = "01";
  TextStyleSize text{"HGTXT", 3};
  LayerColorPair symbol;
  LayerColorPair textLayer;
};

struct ElevationSymbolSettings {
  virtual ~ElevationSymbolSettings() = default;
  int type = 0;  // 0 to 3
  int fill = 1;
  int diameter = 4;
  TextStyleSize text{"HGTXT", 3};
  LayerColorPair symbol;
  LayerColorPair textLayer;
};

struct StructureMarkSettings {
  virtual ~StructureMarkSettings() = default;
  int kind = 0;   // 0 beam, 1 column, 2 footing, 3 girder, 4 slab, 5 wall
  int shape = 0;  // 0 rounded box, 1 ellipse, 2 pentagon, 3 hexagon, 4 diamond, 5 rectangle
  int numbering = 1;
  TextStyleSize text{"HGTXT", 3};
  LayerColorPair symbol;
  LayerColorPair textLayer;
};

// The module's settings, made by the command's first run with their defaults and the layers
// taken from the layer assignment table (made when missing and made current).
extern ModuleState<TitleSymbolSettings> titleSymbolSettings;
extern ModuleState<LineSymbolSettings> lineSymbolSettings;
extern ModuleState<SectionSymbolSettings> sectionSymbolSettings;
extern ModuleState<ElevationSymbolSettings> elevationSymbolSettings;
extern ModuleState<StructureMarkSettings> structureMarkSettings;

}  // namespace qv::symbols
