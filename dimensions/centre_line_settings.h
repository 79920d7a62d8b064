// The grid commands' settings in the module's settings file: the centre-line dialog's choices
// (section "DRSDLG"), the sizes of the grid's dimensions and bubbles ("DRS SETUP DLG") and the
// layers and colours of centre lines, bubble texts and bubble symbols ("DRS LAYER DLG").
#pragma once

#include <array>
#include <string>

#include "dimensions/setting_ranges.h"
#include "runtime/ini_table.h"

namespace qv::dim {

// The sides of a grid, the index of every side table.
enum GridSide : int { kTop = 0, kLeft = 1, kRight = 2, kBottom = 3 };
inline constexpr int kSideCount = 4;

// The centre-line dialog's choices (dialog 153), by side where a key belongs to one.
struct CenterLineSettings {
  int Type = 1;  // 1 office, 0 housing
  std::array<std::string, kSideCount> Str = {
      "1300*2,700,1700,2400,4000", "1500,300,2000,1000,1500,2700,1200,700",
      "1500,3300,2050,350,3000,700", "1300*2,3600,2300,2000,900"};
  std::array<int, kSideCount> Index = {0, 4, 6, 2};   // label sequences, -1 none chosen
  std::array<double, kSideCount> Ang = {0, 0, 0, 0};  // label angles, degrees
  int DimDrawChk = 1;                                 // dimensions and bubbles drawn
  std::array<int, kSideCount> Chk = {1, 1, 1, 1};     // the side drawn
  std::array<int, kSideCount> SymChk = {1, 1, 1, 1};  // bubbles on the side
  int ArrowType = 1;                                  // end blocks: 0 Z_NONE ... 3 Z_ARROW
};

// The sides in the file's key order, and the prefixes of their keys by side.
inline constexpr GridSide kSideFileOrder[kSideCount] = {kTop, kBottom, kLeft, kRight};
inline constexpr const char* kSideKeyPrefix[kSideCount] = {"TOP", "LT", "RT", "BTM"};

inline constexpr auto kCenterLineIni = iniTable("DRSDLG", sizeRange, [](auto& s, auto&& f) {
  auto sides = [&](const char* suffix, auto& values) {
    for (GridSide side : kSideFileOrder)
      f(std::string(kSideKeyPrefix[side]) + suffix, values[side]);
  };
  f("TYPE", s.Type);
  sides("STR", s.Str);
  sides("INDEX", s.Index);
  sides("ANG", s.Ang);
  f("DIMDRAWCHK", s.DimDrawChk);
  sides("CHK", s.Chk);
  sides("SYMCHK", s.SymChk);
  f("ARROWTYPE", s.ArrowType);
});

// The sizes of the grid's dimensions and bubbles (dialog 170), paper millimetres.
struct CenterLineSetup {
  double SymDia = 10.0;  // bubble circle diameter
  double SymLen = 3.0;   // bubble line length
  std::string SymTxtStyle = "HGTXT";
  double SymTxtHeight = 3.0;
  double CenExt = 20.0;  // centre lines beyond the outermost grid lines
  double Assist = 20.0;  // line ends to the first dimension row, with DIMEXO
  double Gab = 8.0;      // overall dimension row to the bubble lines
  int CommaChk = 1;      // DIMUNIT 8, else 2
};

// The bubble's sizes, the first keys of the set-up's section for the grid and the bubble alike.
inline constexpr auto bubbleSizeKeys = [](auto& s, auto&& f) {
  f("SYMDIA", s.SymDia);
  f("SYMLEN", s.SymLen);
  f("SYMTXTHEIGHT", s.SymTxtHeight);
  f("SYMTXTSTYLE", s.SymTxtStyle);
};

inline constexpr auto kGridSetupIni = iniTable("DRS SETUP DLG", sizeRange, [](auto& s, auto&& f) {
  bubbleSizeKeys(s, f);
  f("CENEXT", s.CenExt);
  f("ASSIST", s.Assist);
  f("GAB", s.Gab);
  f("COMMACHK", s.CommaChk);
});

// The bubble command's sizes (dialog 172), in the set-up's section: the first four keys are the
// set-up's own under other defaults, which hold only while a key is missing.
struct BubbleSetup {
  double SymDia = 12.55;  // paper millimetres
  double SymLen = 3.0;
  std::string SymTxtStyle = "STANDARD";
  double SymTxtHeight = 4.537;
  int BubPosChk = 0;    // every leader BubPos from the line end, else the first one asked
  double BubPos = 0.0;  // drawing units
};

inline constexpr auto kBubbleIni = iniTable("DRS SETUP DLG", sizeRange, [](auto& s, auto&& f) {
  bubbleSizeKeys(s, f);
  f("BUBPOS", s.BubPos);
  f("BUBPOSCHK", s.BubPosChk);
});

// The layers and colours of the grid (dialog 171); colours 0 BYBLOCK to 256 BYLAYER.
struct CenterLineLayers {
  std::string CenLayer, TxtLayer, SymLayer;  // "" until read: the layers of C01, C22, C21
  int CenColor = 256, TxtColor = 256, SymColor = 256;

  // The table's read, a missing or empty layer key taking the layer of its code in the layer
  // assignment table.
  void LoadFromIni();
};

inline constexpr auto kGridLayerIni = iniTable("DRS LAYER DLG", [](auto& s, auto&& f) {
  f("CENLAYER", s.CenLayer);
  f("TXTLAYER", s.TxtLayer);
  f("SYMLAYER", s.SymLayer);
  f("CENCOLOR", s.CenColor);
  f("TXTCOLOR", s.TxtColor);
  f("SYMCOLOR", s.SymColor);
});

}  // namespace qv::dim
