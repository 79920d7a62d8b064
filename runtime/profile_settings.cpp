#include "runtime/profile_settings.h"

#include <cstdio>
#include <cstdlib>

#include "host/os/ini_file.h"
#include "host/os/paths.h"

namespace {

constexpr std::size_t kValueBuffer = 255;

std::string readValue(const std::string& section, const std::string& key,
                      const std::filesystem::path& file) {
  char buffer[kValueBuffer];
  std::size_t n = host::os::getProfileString(section, key, "", buffer, sizeof buffer,
                                             host::os::profilePath(file));
  return std::string(buffer, n);
}

}  // namespace

void WriteIniInt(const std::string& section, const std::string& key, int value,
                 const std::filesystem::path& file) {
  WriteIniString(section, key, std::to_string(value), file);
}

void WriteIniDouble(const std::string& section, const std::string& key, double value,
                    const std::filesystem::path& file) {
  char text[512];
  std::snprintf(text, sizeof text, "%lf", value);
  WriteIniString(section, key, text, file);
}

void WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                    const std::filesystem::path& file) {
  host::os::writeProfileString(section, key, value, host::os::profilePath(file));
}

void ReadIniInt(const std::string& section, const std::string& key, int& out, int def,
                const std::filesystem::path& file) {
  std::string text = readValue(section, key, file);
  out = text.empty() ? def : std::atoi(text.c_str());
}

void ReadIniDouble(const std::string& section, const std::string& key, double& out, double def,
                   const std::filesystem::path& file) {
  std::string text = readValue(section, key, file);
  out = text.empty() ? def : std::atof(text.c_str());
}

void ReadIniString(const std::string& section, const std::string& key, std::string& out,
                   const std::string& def, const std::filesystem::path& file) {
  std::string text = readValue(section, key, file);
  out = text.empty() ? def : text;
}

std::string GetWindowsFolder() {
  std::string folder = host::os::windowsFolder().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string GetDialogConfigPath() {
  return GetWindowsFolder() + "QV90DLG.CFG";
}

std::string GetInstallPathFromIni() {
  std::string path = host::os::toHostPath(readValue("INSTALL", "PATH", "Quarvent.ini"));
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}
