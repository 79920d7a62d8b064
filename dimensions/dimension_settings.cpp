#include "dimensions/dimension_settings.h"

#include "dimensions/host_version.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/module_settings_ini.h"
#include "runtime/module_state.h"
#include "runtime/text_style_helpers.h"

namespace qv::dim {

namespace {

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
  const std::string file = ModuleSettingsIni();
  kMensorIni.load(s.mensor, file);
  kDimSetupIni.load(s.setup, file);
  kDimColorIni.load(s.colors, file);
}

std::string dimensionLayerName() {
  return GetLahLayerName("C21");
}

int dimensionLayerColor() {
  const int color = GetLayerColorIndex(dimensionLayerName());
  return color < 0 ? 7 : color;
}

}  // namespace qv::dim
