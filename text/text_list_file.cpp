// TLE.DAT read and written through the host's private-profile files.
#include "text/text_list_file.h"

#include <system_error>

#include "host/os/ini_file.h"
#include "runtime/profile_settings.h"

namespace qv::phrasebin {

namespace {

const char kSection[] = "Text List";

}  // namespace

std::vector<std::string> ReadTextList(const std::filesystem::path& folder, std::string* note) {
  IniList list = ReadIniList(kSection, "ITEM", folder / kTextListFile);
  if (note) *note = list.note;
  std::vector<std::string> texts;
  for (auto& [index, text] : list.items)
    if (!text.empty()) texts.push_back(std::move(text));
  return texts;
}

bool WriteTextList(const std::filesystem::path& folder, const std::vector<std::string>& texts) {
  const std::filesystem::path file = folder / kTextListFile;
  std::error_code ec;
  if (texts.empty()) {
    std::filesystem::remove(file, ec);
    return !ec;
  }
  if (!std::filesystem::is_directory(folder, ec)) return false;
  host::os::IniFile ini;
  ini.load(file);  // a missing file starts empty
  if (WriteIniList(ini, kSection, "ITEM", texts) != host::ErrorStatus::eOk) return false;
  return ini.save(file) == host::ErrorStatus::eOk;
}

}  // namespace qv::phrasebin
