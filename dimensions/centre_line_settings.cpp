#include "dimensions/centre_line_settings.h"

#include "dimensions/settings_section.h"
#include "runtime/layer_variants.h"

namespace qv::dim {

namespace {

constexpr const char* kDrsDlg = "DRSDLG";
constexpr const char* kDrsSetup = "DRS SETUP DLG";
constexpr const char* kDrsLayer = "DRS LAYER DLG";

// The sides in the file's key order, with the prefixes of their keys.
constexpr GridSide kFileOrder[kSideCount] = {kTop, kBottom, kLeft, kRight};
constexpr const char* kPrefix[kSideCount] = {"TOP", "LT", "RT", "BTM"};

constexpr auto centerLineKeys = [](auto& s, auto&& f) {
  auto sides = [&](const char* suffix, auto& values) {
    for (GridSide side : kFileOrder)
      f(std::string(kPrefix[side]) + suffix, values[side]);
  };
  f("TYPE", s.Type);
  sides("STR", s.Str);
  sides("INDEX", s.Index);
  sides("ANG", s.Ang);
  f("DIMDRAWCHK", s.DimDrawChk);
  sides("CHK", s.Chk);
  sides("SYMCHK", s.SymChk);
  f("ARROWTYPE", s.ArrowType);
};

// The bubble's sizes, the first keys of the set-up's section for the grid and the bubble alike.
constexpr auto bubbleSizeKeys = [](auto& s, auto&& f) {
  f("SYMDIA", s.SymDia);
  f("SYMLEN", s.SymLen);
  f("SYMTXTHEIGHT", s.SymTxtHeight);
  f("SYMTXTSTYLE", s.SymTxtStyle);
};

constexpr auto gridSetupKeys = [](auto& s, auto&& f) {
  bubbleSizeKeys(s, f);
  f("CENEXT", s.CenExt);
  f("ASSIST", s.Assist);
  f("GAB", s.Gab);
  f("COMMACHK", s.CommaChk);
};

constexpr auto bubbleKeys = [](auto& s, auto&& f) {
  bubbleSizeKeys(s, f);
  f("BUBPOS", s.BubPos);
  f("BUBPOSCHK", s.BubPosChk);
};

constexpr auto gridLayerKeys = [](auto& s, auto&& f) {
  f("CENLAYER", s.CenLayer);
  f("TXTLAYER", s.TxtLayer);
  f("SYMLAYER", s.SymLayer);
  f("CENCOLOR", s.CenColor);
  f("TXTCOLOR", s.TxtColor);
  f("SYMCOLOR", s.SymColor);
};

}  // namespace

void CenterLineSettings::LoadFromIni() {
  loadSection(kDrsDlg, *this, centerLineKeys);
}

void CenterLineSettings::SaveToIni() const {
  saveSection(kDrsDlg, *this, centerLineKeys);
}

void CenterLineSetup::LoadFromIni() {
  loadSection(kDrsSetup, *this, gridSetupKeys);
}

void CenterLineSetup::SaveToIni() const {
  saveSection(kDrsSetup, *this, gridSetupKeys);
}

void BubbleSetup::LoadFromIni() {
  loadSection(kDrsSetup, *this, bubbleKeys);
}

void BubbleSetup::SaveToIni() const {
  saveSection(kDrsSetup, *this, bubbleKeys);
}

void CenterLineLayers::LoadFromIni() {
  if (CenLayer.empty()) CenLayer = GetLahLayerName("C01");
  if (TxtLayer.empty()) TxtLayer = GetLahLayerName("C22");
  if (SymLayer.empty()) SymLayer = GetLahLayerName("C21");
  loadSection(kDrsLayer, *this, gridLayerKeys);
}

void CenterLineLayers::SaveToIni() const {
  saveSection(kDrsLayer, *this, gridLayerKeys);
}

}  // namespace qv::dim
