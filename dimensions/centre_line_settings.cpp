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

template <class S, class F>
void centerLineKeys(S& s, F&& f) {
  auto sides = [&](const char* suffix, auto& values) {
    for (GridSide side : kFileOrder)
      f(std::string(kPrefix[side]) + suffix, values[side]);
  };
  f(std::string("TYPE"), s.Type);
  sides("STR", s.Str);
  sides("INDEX", s.Index);
  sides("ANG", s.Ang);
  f(std::string("DIMDRAWCHK"), s.DimDrawChk);
  sides("CHK", s.Chk);
  sides("SYMCHK", s.SymChk);
  f(std::string("ARROWTYPE"), s.ArrowType);
}

template <class S, class F>
void gridSetupKeys(S& s, F&& f) {
  f("SYMDIA", s.SymDia);
  f("SYMLEN", s.SymLen);
  f("SYMTXTHEIGHT", s.SymTxtHeight);
  f("SYMTXTSTYLE", s.SymTxtStyle);
  f("CENEXT", s.CenExt);
  f("ASSIST", s.Assist);
  f("GAB", s.Gab);
  f("COMMACHK", s.CommaChk);
}

template <class S, class F>
void bubbleKeys(S& s, F&& f) {
  f("SYMDIA", s.SymDia);
  f("SYMLEN", s.SymLen);
  f("SYMTXTHEIGHT", s.SymTxtHeight);
  f("SYMTXTSTYLE", s.SymTxtStyle);
  f("BUBPOS", s.BubPos);
  f("BUBPOSCHK", s.BubPosChk);
}

template <class S, class F>
void gridLayerKeys(S& s, F&& f) {
  f("CENLAYER", s.CenLayer);
  f("TXTLAYER", s.TxtLayer);
  f("SYMLAYER", s.SymLayer);
  f("CENCOLOR", s.CenColor);
  f("TXTCOLOR", s.TxtColor);
  f("SYMCOLOR", s.SymColor);
}

}  // namespace

void CenterLineSettings::LoadFromIni() {
  const IniSection section{kDrsDlg};
  centerLineKeys(*this,
                 [&](const std::string& key, auto& value) { section.read(key.c_str(), value); });
}

void CenterLineSettings::SaveToIni() const {
  const IniSection section{kDrsDlg};
  centerLineKeys(
      *this, [&](const std::string& key, const auto& value) { section.write(key.c_str(), value); });
}

void CenterLineSetup::LoadFromIni() {
  const IniSection section{kDrsSetup};
  gridSetupKeys(*this, [&](const char* key, auto& value) { section.read(key, value); });
}

void CenterLineSetup::SaveToIni() const {
  const IniSection section{kDrsSetup};
  gridSetupKeys(*this, [&](const char* key, const auto& value) { section.write(key, value); });
}

void BubbleSetup::LoadFromIni() {
  const IniSection section{kDrsSetup};
  bubbleKeys(*this, [&](const char* key, auto& value) { section.read(key, value); });
}

void BubbleSetup::SaveToIni() const {
  const IniSection section{kDrsSetup};
  bubbleKeys(*this, [&](const char* key, const auto& value) { section.write(key, value); });
}

void CenterLineLayers::LoadFromIni() {
  if (CenLayer.empty()) CenLayer = GetLahLayerName("C01");
  if (TxtLayer.empty()) TxtLayer = GetLahLayerName("C22");
  if (SymLayer.empty()) SymLayer = GetLahLayerName("C21");
  const IniSection section{kDrsLayer};
  gridLayerKeys(*this, [&](const char* key, auto& value) { section.read(key, value); });
}

void CenterLineLayers::SaveToIni() const {
  const IniSection section{kDrsLayer};
  gridLayerKeys(*this, [&](const char* key, const auto& value) { section.write(key, value); });
}

}  // namespace qv::dim
