// TLE.DAT read and written through the host's private-profile files.
#include "text/text_list_file.h"

#include <system_error>

#include "host/os/file_lock.h"
#include "runtime/profile_settings.h"
#include "runtime/write_failure.h"

namespace qv::phrasebin {

namespace {

// Reads and writes a category's texts as numbered items of one profile section. Writing holds the
// folder lock from the save through the check for an empty list, and reports a failure through the
// optional string.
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

bool WriteTextList(const std::filesystem::path& folder, const std::vector<std::string>& texts,
                   std::string* failure) {
  const std::filesystem::path file = folder / kTextListFile;
  auto failed = [&](host::ErrorStatus status) {
    if (failure) *failure = writeFailureText(file, status);
    return false;
  };
  std::error_code ec;
  // Tested before the lock, so a missing folder is reported as not found.
  if (!std::filesystem::is_directory(folder, ec)) return failed(host::ErrorStatus::eFileNotFound);
  // One hold of the folder over the merged save and the removal of a list left empty.
  const host::os::FileLock lock = host::os::FileLock::onFolder(folder);
  if (!lock.held()) return failed(lock.status());
  IniSettingsFile list(file);
  list.writeList(kSection, "ITEM", texts);
  if (!list.save()) {
    if (failure) *failure = list.failure();
    return false;
  }
  // The file is read again because the merged save may have kept items from another program; an
  // empty `texts` alone does not mean an empty file.
  if (!ReadIniList(kSection, "ITEM", file).items.empty()) return true;
  std::filesystem::remove(file, ec);
  return ec ? failed(host::ErrorStatus::eFileAccessErr) : true;
}

}  // namespace qv::phrasebin
