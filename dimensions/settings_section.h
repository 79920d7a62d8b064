// One section of the module's settings file "QVCFG.INI", its path found once for all its keys.
// A key read over a value in memory keeps that value when the key is missing or empty.
#pragma once

#include <string>

#include "runtime/module_settings_ini.h"
#include "runtime/profile_settings.h"

namespace qv::dim {

struct IniSection {
  const char* name;
  std::string file = ModuleSettingsIni();

  void read(const char* key, int& value) const { ReadIniInt(name, key, value, value, file); }
  void read(const char* key, double& value) const { ReadIniDouble(name, key, value, value, file); }
  void read(const char* key, std::string& value) const {
    ReadIniString(name, key, value, value, file);
  }
  void write(const char* key, int value) const { WriteIniInt(name, key, value, file); }
  void write(const char* key, double value) const { WriteIniDouble(name, key, value, file); }
  void write(const char* key, const std::string& value) const {
    WriteIniString(name, key, value, file);
  }
};

}  // namespace qv::dim
