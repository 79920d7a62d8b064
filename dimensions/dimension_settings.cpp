#include "dimensions/dimension_settings.h"

#include "dimensions/host_version.h"
#include "dimensions/settings_section.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/module_state.h"
#include "runtime/text_style_helpers.h"

namespace qv::dim {

namespace {

constexpr const char* kMensor = "MENSOR";
constexpr const char* kSetup = "DIMSETUPDLG";
constexpr const char* kColors = "DIMCOLORSETDLG";

// The keys of a section with the members they hold, in file order.
constexpr auto mensorKeys = [](auto& s, auto&& f) {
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
};

constexpr auto setupKeys = [](auto& s, auto&& f) {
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
};

constexpr auto colorKeys = [](auto& s, auto&& f) {
  f("TEXT", s.Text);
  f("LINE", s.Line);
  f("ASSIST", s.Assist);
  f("BLOCK", s.Block);
};

DimSettings makeSettings() {
  DimSettings s;
  s.setup.DimScale = sysReal("DIMSCALE");
  s.colors.Text = sysInt("DIMCLRT");
  s.colors.Line = sysInt("DIMCLRD");
  s.colors.Assist = sysInt("DIMCLRE");
  s.colors.Block = s.colors.Line;
  return s;
}

ModuleState<DimSettings> settings(makeSettings);

}  // namespace

const char* blockName(int index) {
  return index >= 0 && index < kBlockCount ? kBlockNames[index] : kBlockNames[1];
}

void MensorSettings::LoadFromIni() {
  loadSection(kMensor, *this, mensorKeys);
}

void MensorSettings::SaveToIni() const {
  saveSection(kMensor, *this, mensorKeys);
}

void DimSetupSettings::LoadFromIni() {
  loadSection(kSetup, *this, setupKeys);
}

void DimSetupSettings::SaveToIni() const {
  saveSection(kSetup, *this, setupKeys);
}

void DimSetupSettings::ApplyDimVars() const {
  setSysReal("DIMDLI", DimDli);
  setSysReal("DIMEXE", DimExe);
  setSysReal("DIMEXO", DimExo);
  setSysReal("DIMTXT", DimTxt);
  setSysReal("DIMGAP", DimGap);
  setSysInt("DIMSE1", 0);
  setSysInt("DIMSE2", 0);
  setSysInt("DIMSAH", DimSah);
  setSysInt("DIMTAD", DimTad);
  setSysInt("DIMSD1", 0);
  setSysInt("DIMSD2", 0);
  setSysInt("DIMFIT", 5);
  setSysReal("DIMASZ", 1.0);
  setSysInt("DIMTIX", 1);
  setSysInt("DIMTOFL", 1);
  if (UpCheck) {
    setSysInt("DIMTIH", 0);
    setSysInt("DIMTOH", 0);
  }
  // A style the drawing lacks leaves the dimensions on the drawing's own.
  if (!FindTextStyleId(Style).isNull()) setSysString("DIMTXSTY", Style);
  setSysReal("DIMLFAC", MiterCheck ? 0.001 : 1.0);
  const int version = ClassifyAcadVersion();
  if (ExplodeCheck) {
    setSysInt(hasDimAssoc(version) ? "DIMASSOC" : "DIMASO", 0);
  } else {
    if (hasDimAssoc(version)) setSysInt("DIMASSOC", 1);
    setSysInt("DIMASO", 1);
  }
  setSysInt("DIMDEC", DpCheck ? DimDec : 4);
}

void DimColorSettings::LoadFromIni() {
  loadSection(kColors, *this, colorKeys);
}

void DimColorSettings::SaveToIni() const {
  saveSection(kColors, *this, colorKeys);
}

void DimColorSettings::ApplyDimColors() const {
  setSysInt("DIMCLRT", Text);
  setSysInt("DIMCLRD", Line);
  setSysInt("DIMCLRE", Assist);
}

int DimColorSettings::GetBlockColor() const {
  return Block == 0 || Block == 256 ? dimensionLayerColor() : Block;
}

DimSettings& dimSettings() {
  return settings.get();
}

void readDimSettings(DimSettings& s) {
  s.mensor.LoadFromIni();
  s.setup.LoadFromIni();
  s.colors.LoadFromIni();
}

std::string dimensionLayerName() {
  return GetLahLayerName("C21");
}

int dimensionLayerColor() {
  const int color = GetLayerColorIndex(dimensionLayerName());
  return color < 0 ? 7 : color;
}

}  // namespace qv::dim
