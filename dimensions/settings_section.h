// One section of the module's settings file "QVCFG.INI", its path found once for all its keys.
// A key read over a value in memory keeps that value when the key is missing or empty.
#pragma once

#include <string>
#include <string_view>

#include "runtime/host_calls.h"
#include "runtime/module_settings_ini.h"
#include "runtime/profile_settings.h"

namespace qv::dim {

// Heights, sizes and scales are above 0; the inside-measure lengths lie within 0 to 1e13; every
// other number is finite.
inline IniNumberRange settingRange(std::string_view section, std::string_view key) {
  static constexpr std::string_view kAboveZero[] = {
      "DIMTXT",      "DIMSCALE",   "ROMANSSIZE",   "TICKHEIGHT", "TICKLENGTH",
      "ARROWHEIGHT", "ARROWWIDTH", "SYMTXTHEIGHT", "SYMDIA",     "DOTRADIUS"};
  for (std::string_view k : kAboveZero)
    if (k == key) return kIniAboveZero;
  if (section == "MODULEDLG" && (key == "LENGTH" || key == "DIAMETER")) return kIniAboveZero;
  if (section == "Inside Measurement Dimension" && (key == "A" || key == "B"))
    return IniNumberRange{0, 1e13, false};
  return kIniFinite;
}

struct IniSection {
  const char* name;
  std::string file = ModuleSettingsIni();

  void read(const std::string& key, int& value) const { ReadIniInt(name, key, value, value, file); }
  // A number out of the key's range keeps the value in memory, and the key refused is named.
  void read(const std::string& key, double& value) const {
    const std::string note = ReadIniNumber(name, key, value, value, file, settingRange(name, key));
    if (!note.empty()) print("\n" + note);
  }
  void read(const std::string& key, std::string& value) const {
    ReadIniString(name, key, value, value, file);
  }
  void write(const std::string& key, int value) const { WriteIniInt(name, key, value, file); }
  void write(const std::string& key, double value) const { WriteIniDouble(name, key, value, file); }
  void write(const std::string& key, const std::string& value) const {
    WriteIniString(name, key, value, file);
  }
};

// A settings object read from and written to one section: `keys(s, f)` calls `f(key, member)`
// for every key of the section in file order.
template <class S, class Keys>
void loadSection(const char* name, S& s, Keys keys) {
  const IniSection section{name};
  keys(s, [&](const std::string& key, auto& value) { section.read(key, value); });
}

template <class S, class Keys>
void saveSection(const char* name, const S& s, Keys keys) {
  const IniSection section{name};
  keys(s, [&](const std::string& key, const auto& value) { section.write(key, value); });
}

}  // namespace qv::dim
