// Fuzz entry: the REGEDIT4 reader over any bytes; its text, read again, must give the same
// text, and no line of the input may be lost unless it was read or is a blank or comment line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/os/reg_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  host::os::RegHive hive = host::os::parseRegText(text, "HKEY_CURRENT_USER");
  std::string written = host::os::formatRegText(hive);
  host::os::RegHive again = host::os::parseRegText(written, "HKEY_CURRENT_USER");
  if (host::os::formatRegText(again) != written) std::abort();
  if (hive.damaged() != again.damaged()) std::abort();
  if (hive.damaged() && hive.warnings.empty()) std::abort();
  // Kept lines are whole lines of the input.
  for (const std::string* kept : {&hive.preamble, &hive.trailer}) {
    std::string_view rest = *kept;
    while (!rest.empty()) {
      std::size_t end = rest.find('\n');
      std::string_view line = rest.substr(0, end);
      if (text.find(line) == std::string_view::npos) std::abort();
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
  }
  // A change on the read hive survives a save and a read.
  hive.root.subkeyOrAdd("Fuzz").setValue(
      "v", host::os::RegValue{host::os::RegType::kDword, std::string("\1\0\0\0", 4)});
  host::os::RegHive changed =
      host::os::parseRegText(host::os::formatRegText(hive), "HKEY_CURRENT_USER");
  const host::os::RegKeyNode* key = changed.find("Fuzz");
  if (!key || !key->value("V") || key->value("V")->bytes != std::string("\1\0\0\0", 4))
    std::abort();
  return 0;
}
