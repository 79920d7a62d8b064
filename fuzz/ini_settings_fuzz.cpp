// Fuzz entry: the settings reader over any file. Numbers it hands out are finite and in their
// range, a list said to agree with its COUNT is numbered from 0 without a gap, and a save keeps
// every over-long line as it was while the value written reads back.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "runtime/profile_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (std::optional<double> v = qv::iniNumber(bytes, qv::kIniAboveZero))
    if (!std::isfinite(*v) || *v <= 0 || *v > qv::kIniAboveZero.max) std::abort();

  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qv_fuzz_settings_" + std::to_string(::getpid()));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  qv::IniSettingsFile settings(file);
  for (const char* key : {"A", "SCALE", "HEIGHT"}) {
    double value = 0;
    settings.read("S", key, value, 1, qv::kIniAboveZero);
    if (!std::isfinite(value) || value <= 0) std::abort();
    settings.read("S", key, value, 0, qv::kIniFinite);
    if (!std::isfinite(value)) std::abort();
  }
  const qv::IniList list = qv::ReadIniList("S", "DATA", file);
  if (list.note.empty() && !list.items.empty() &&
      list.items.rbegin()->first != static_cast<long long>(list.items.size()) - 1)
    std::abort();

  settings.write("Fuzz", "Key", std::string("value"));
  settings.writeList("S", "DATA", {"a", "b"});
  if (settings.save()) {
    std::ifstream in(file, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    while (start < bytes.size()) {
      std::size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      std::string_view line(bytes.data() + start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.size() > qv::kIniLineLimit && saved.find(line) == std::string::npos) std::abort();
      start = end + 1;
    }
    std::string read;
    qv::IniSettingsFile(file).read("Fuzz", "Key", read, "");
    if (read != "value") std::abort();
  }
  return 0;
}
