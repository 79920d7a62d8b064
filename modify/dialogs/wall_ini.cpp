// Wall.ini of the install folder.
#include "modify/dialogs/wall_ini.h"

#include <cstdio>
#include <cstdlib>

#include "host/os/ini_file.h"
#include "host/os/paths.h"
#include "runtime/install_record.h"

namespace qv::modify::wallini {

std::filesystem::path Path() {
  // Without the record the original wrote to "\Info\Wall.ini", the drive's root.
  const std::string folder = qv::installFolderFromLocation(QVReg().GetLocation());
  if (folder.empty()) return {};
  return host::os::resolveCaseInsensitive(std::filesystem::path(folder) / "Info" / "Wall.ini");
}

namespace {

std::string read(const char* section, const char* key) {
  const std::filesystem::path file = Path();
  if (file.empty()) return {};
  return host::os::getProfileString(section, key, "", file);
}

void write(const char* section, const char* key, const std::string& text) {
  const std::filesystem::path file = Path();
  if (!file.empty()) host::os::writeProfileString(section, key, text, file);
}

}  // namespace

void ReadInt(const char* section, const char* key, int& value) {
  const std::string text = read(section, key);
  if (!text.empty()) value = std::atoi(text.c_str());
}

void readReal(const char* section, const char* key, double& value) {
  const std::string text = read(section, key);
  if (!text.empty()) value = std::atof(text.c_str());
}

void WriteInt(const char* section, const char* key, int value) {
  write(section, key, std::to_string(value));
}

void writeReal(const char* section, const char* key, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%lf", value);
  write(section, key, buf);
}

}  // namespace qv::modify::wallini
