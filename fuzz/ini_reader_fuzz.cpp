// Fuzz entry: the INI reader over any bytes; an untouched file is written back byte for byte,
// and a value set on it reads back while every section read before stays readable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/os/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  host::os::IniFile ini = host::os::IniFile::parse(bytes);
  if (ini.bytes() != bytes) std::abort();
  std::vector<std::string> sections = ini.sectionNames();
  for (const std::string& section : sections) {
    std::optional<std::vector<std::string>> keys = ini.keyNames(section);
    if (!keys || !ini.sectionLines(section)) std::abort();
    for (const std::string& key : *keys)
      if (!ini.value(section, key)) std::abort();
  }
  if (ini.setValue("Fuzz", "key", "value") != host::ErrorStatus::eOk) std::abort();
  host::os::IniFile again = host::os::IniFile::parse(ini.bytes());
  if (again.value("fuzz", "KEY") != "value") std::abort();
  for (const std::string& section : sections)
    if (!again.keyNames(section)) std::abort();
  if (!sections.empty()) {
    again.removeSection(sections.front());
    if (host::os::IniFile::parse(again.bytes()).keyNames(sections.front())) std::abort();
  }
  return 0;
}
