// What every dimension command reads before it draws: the launcher's choices (section
// "MENSOR"), the set-up values (section "DIMSETUPDLG") and the four colours (section
// "DIMCOLORSETDLG") of the settings file, kept from the module's load to its unload.
#pragma once

#include <string>

#include "dimensions/setting_ranges.h"
#include "runtime/ini_table.h"

namespace qv::dim {

// The end blocks by the index the launcher stores, and their display names.
inline constexpr int kBlockCount = 4;
inline constexpr const char* kBlockNames[kBlockCount] = {"Z_NONE", "Z_DOT", "Z_TICK", "Z_ARROW"};
inline constexpr const char* kBlockDisplayNames[kBlockCount] = {"NONE", "DOT", "TICK", "ARROW"};
// The block of an index; an index outside 0 to 3 gives "Z_DOT".
const char* blockName(int index);

// The launcher's choices (dialog 129).
struct MensorSettings {
  int StartArrow = 1;  // block index of the first end
  int EndArrow = 1;    // of the second end
  int SameArrow = 1;   // the same block at both ends
  int DrawMode = 0;    // 0 drawing tools, 1 editing tools
  int Method = 0;      // the tool within the group, 0 to 6
  int BaseDraw = 0;    // extension lines start on a common base line
  int Comma = 1;       // DIMUNIT 8 ("2,500") instead of 2
  int FixLengthMode = 0;
  double FixLength = 0.0;  // the dimension line's fixed distance from the measured points
  double Distance = 0.0;   // kept and written back; no tool reads it

  // 1 gives the start block, any other value the end block.
  int GetArrowIndex(int which) const { return which == 1 ? StartArrow : EndArrow; }
  bool IsBaseDraw() const { return BaseDraw != 0; }
  bool IsFixLengthMode() const { return FixLengthMode != 0; }
  double GetFixLength() const { return FixLength; }
};

// The launcher's ten keys in the file's order.
inline constexpr auto kMensorIni = iniTable("MENSOR", sizeRange, [](auto& s, auto&& f) {
  f("STARTARROW", s.StartArrow);
  f("ENDARROW", s.EndArrow);
  f("SAMEARROW", s.SameArrow);
  f("DRAWMODE", s.DrawMode);
  f("METHOD", s.Method);
  f("BASEDRAW", s.BaseDraw);
  f("COMMA", s.Comma);
  f("FIXLENGTHMODE", s.FixLengthMode);
  f("FIXLENGTH", s.FixLength);
  f("DISTANCE", s.Distance);
});

// The set-up values (dialog 128). Sizes are paper millimetres, multiplied by DIMSCALE.
struct DimSetupSettings {
  double DimDli = 8.0;          // DIMDLI
  double DimExe = 0.0;          // DIMEXE
  double DimExo = 3.0;          // DIMEXO
  int DimSah = 1;               // DIMSAH
  double DimScale = 1.0;        // the drawing's DIMSCALE; not in the file, set by dialog 128's OK
  int DimTad = 1;               // DIMTAD
  double DimGap = 0.9;          // DIMGAP
  double DimTxt = 3.0;          // DIMTXT
  int DimDec = 0;               // DIMDEC when DpCheck is set
  std::string Style = "HGTXT";  // DIMTXSTY
  double DotRadius = 2.5;       // F: the DOT block's circle
  double DotLength = 2.0;       // E: the cross of every end block
  int ExplodeCheck = 0;         // dimensions drawn without association
  double Gap = 0.9;             // the dialog's copies, taken over by its OK
  double Dli = 8.0;
  double Exo = 3.0;
  int MiterCheck = 0;  // metre display: DIMLFAC 0.001
  double RomansSize = 3.0;
  int DpCheck = 1;  // the decimal places apply (else DIMDEC 4)
  int Decimal = 0;
  double TickHeight = 2.5;   // H
  double TickLength = 2.5;   // G
  int UpCheck = 1;           // fixed text direction: DIMTIH and DIMTOH 0
  double ArrowHeight = 1.0;  // J
  double ArrowWidth = 2.5;   // I
  int StyleIndex = 0;        // the style's place in dialog 128's list; not in the file

  // Sets the dimension system variables of the current drawing from these values.
  void ApplyDimVars() const;
};

// The four colours (dialog 149): colour indexes 0 (BYBLOCK) to 256 (BYLAYER).
struct DimColorSettings {
  int Text = 256;    // DIMCLRT
  int Line = 256;    // DIMCLRD
  int Assist = 256;  // DIMCLRE
  int Block = 256;   // the entities of the end blocks

  // DIMCLRT, DIMCLRD and DIMCLRE.
  void ApplyDimColors() const;
  // The block colour, or the colour of the dimension layer (code C21) in the current drawing
  // when it is BYBLOCK or BYLAYER (7 when that layer is missing).
  int GetBlockColor() const;
};

// The set-up's 24 keys in the file's order.
inline constexpr auto kDimSetupIni = iniTable("DIMSETUPDLG", sizeRange, [](auto& s, auto&& f) {
  f("DIMDLI", s.DimDli);
  f("DIMEXE", s.DimExe);
  f("DIMEXO", s.DimExo);
  f("DIMSAH", s.DimSah);
  f("DIMTAD", s.DimTad);
  f("DIMGAP", s.DimGap);
  f("DIMTXT", s.DimTxt);
  f("DIMDEC", s.DimDec);
  f("STYLE", s.Style);
  f("DOTRADIUS", s.DotRadius);
  f("DOTLENGTH", s.DotLength);
  f("EXPLODECHECK", s.ExplodeCheck);
  f("GAP", s.Gap);
  f("DLI", s.Dli);
  f("EXO", s.Exo);
  f("MITERCHECK", s.MiterCheck);
  f("ROMANSSIZE", s.RomansSize);
  f("DPCHECK", s.DpCheck);
  f("DECIMAL", s.Decimal);
  f("TICKHEIGHT", s.TickHeight);
  f("TICKLENGTH", s.TickLength);
  f("UPCHECK", s.UpCheck);
  f("ARROWHEIGHT", s.ArrowHeight);
  f("ARROWWIDTH", s.ArrowWidth);
});

inline constexpr auto kDimColorIni = iniTable("DIMCOLORSETDLG", [](auto& s, auto&& f) {
  f("TEXT", s.Text);
  f("LINE", s.Line);
  f("ASSIST", s.Assist);
  f("BLOCK", s.Block);
});

struct DimSettings {
  MensorSettings mensor;
  DimSetupSettings setup;
  DimColorSettings colors;
};

// The module's settings, made at load from the current drawing (DIMSCALE, DIMCLRT, DIMCLRD,
// DIMCLRE; the block colour that of the dimension lines) and dropped at unload.
DimSettings& dimSettings();

// Reads the three sections into `s` (the launcher's, the set-up's, the colours').
void readDimSettings(DimSettings& s);

// The dimension layer: the layer of code C21 in the layer assignment table ("" when missing).
std::string dimensionLayerName();
// Its colour in the current drawing, 7 when the drawing lacks it.
int dimensionLayerColor();

}  // namespace qv::dim
