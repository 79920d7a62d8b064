/*
 * Builds the store's recent list from two sources, the host's registry values and the FILEn keys
 * of the ini file, and writes the merged list back to the ini. Both sources pass through one
 * filter that drops missing files and repeats, so a drawing in both keeps the host's place. The
 * tab's class fills its titles from that list in the same order, so an item's index is also the
 * entry's index until one side is changed alone. Renaming edits the stored records directly and
 * leaves the store and the tab's items as they are.
 */
#include "projectmanager/recent_drawing_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "host/base/ascii_case.h"
#include "host/os/ini_file.h"
#include "host/os/paths.h"
#include "host/os/registry.h"
#include "projectmanager/acad_registry.h"
#include "projectmanager/project_ids.h"
#include "runtime/write_failure.h"

namespace qv::pm {
namespace {

namespace fs = std::filesystem;
using host::os::Hive;
using host::os::Registry;

// A registry value may carry its terminating zero and more after it: "a.dwg\0\0" gives "a.dwg".
std::string valueText(const host::os::RegValue& value) {
  std::string out = value.bytes;
  if (const std::size_t zero = out.find('\0'); zero != std::string::npos) out.resize(zero);
  return out;
}

// Matches case and any position: "File1" passes, "FILE1" does not.
bool isFileValue(const std::string& name) {
  return name.find("File") != std::string::npos;
}

std::string iniKey(int i) {
  return "FILE" + std::to_string(i);
}

// The path without its extension, lower-cased: a record names the drawing whatever file of
// that title (".dwg" or the ".dxf" the host reads) it was written with.
std::string drawingKey(const std::string& path) {
  // The folder is folded too, and only the last extension goes: "/W/Plan.v2.dwg" gives
  // "/w/plan.v2".
  fs::path p(host::os::toHostPath(path));
  return host::lowerAscii((p.parent_path() / p.stem()).string());
}

// Appends the drawing a record names when its file exists and the list does not hold it.
void addRecord(DrawingStore& store, const std::string& path) {
  if (path.empty()) return;
  const fs::path p(host::os::toHostPath(path));
  auto entry = std::make_unique<DrawingEntry>();
  entry->fileTitle = host::lowerAscii(p.stem().string());
  entry->folder = p.parent_path().string();
  // The file is looked up from folder and title, not from the record's extension, so fileName
  // below may end differently from the record.
  const std::string file = drawingFile(*entry);
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  // The first record of a drawing wins, which is why the order of the calls decides the order of
  // the list.
  if (store.IsPathInRecent(drawingPath(*entry))) return;
  entry->fileName = fs::path(file).filename().string();
  // Keeps the low 32 bits: a file of exactly 4 GiB gets size 0.
  entry->size = static_cast<std::uint32_t>(info.st_size & 0xFFFFFFFF);
  entry->time = info.st_mtime;
  ReadDwgInfoFile(*entry, store.ReadNotes());
  store.addRecent(std::move(entry));
}

}  // namespace

void LoadRecentDrawings(DrawingStore& store) {
  store.clearRecent();
  std::string key;
  if (getAcadRecentKey(key)) {
    const Registry user = Registry::open(Hive::kCurrentUser);
    for (const host::os::RegValueEntry& value : user.enumValues(key))
      if (isFileValue(value.name)) addRecord(store, valueText(value.value));
  }
  const fs::path ini = host::os::profilePath(kRecentIni);
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  if (fs::exists(ini, ec))
    for (int i = 0; i < kRecentIniKeys; ++i)
      addRecord(store, host::os::getProfileString(kRecentSection, iniKey(i), "", ini));
  // Only FILE0 to FILE19 are read again: those are written, the keys beyond cleared.
  const DrawingStore::List& list = store.recentList();
  host::os::IniFile file;
  file.load(ini);
  // A line with a stray byte is written back as it was, and named.
  store.ReadNotes()->insert(store.ReadNotes()->end(), file.badLines().begin(),
                            file.badLines().end());
  // Taken after loading and before any change, for the comparison that decides whether to save.
  const std::string before = file.bytes();
  // The names present before the new values are set; a file without the section gives an empty
  // list.
  const std::vector<std::string> keys =
      file.keyNames(kRecentSection).value_or(std::vector<std::string>{});
  for (std::size_t i = 0; i < list.size() && i < std::size_t(kRecentIniKeys); ++i)
    file.setValue(kRecentSection, iniKey(int(i)), drawingPath(*list[i]));
  for (const std::string& name : keys) {
    // Only "file" with one to four digits is one of the list's keys, in any letter case. The
    // length limit also keeps std::stoul from overflowing; other keys of the section stay.
    const std::string lower = host::lowerAscii(name);
    if (lower.rfind("file", 0) != 0 || lower.size() == 4 || lower.size() > 8 ||
        lower.find_first_not_of("0123456789", 4) != std::string::npos)
      continue;
    // With 3 drawings FILE2 stays and FILE3 goes; with 25 the limit is 20.
    if (std::stoul(lower.substr(4)) >= std::min(list.size(), std::size_t(kRecentIniKeys)))
      file.removeKey(kRecentSection, name);
  }
  // A list that did not change is not written: a read-only Windows folder is no failure then.
  if (file.bytes() == before) return;
  fs::create_directories(ini.parent_path(), ec);
  qv::WriteResult::of(ini, file.save(ini)).report();
}

void RenameInRecentLists(const std::string& oldPath, const std::string& newPath) {
  const std::string wanted = drawingKey(oldPath);
  // A record keeps the extension it was written with.
  auto renamed = [&](const std::string& value) {
    // Only folder and title come from newPath: the record "/w/a.dxf" renamed to "/w/b.dwg" becomes
    // "/w/b.dxf".
    const std::string ext = fs::path(host::os::toHostPath(value)).extension().string();
    return (fs::path(newPath).parent_path() / fs::path(newPath).stem()).string() + ext;
  };
  std::string key;
  if (getAcadRecentKey(key)) {
    Registry user = Registry::open(Hive::kCurrentUser);
    for (const host::os::RegValueEntry& value : user.enumValues(key)) {
      const std::string path = valueText(value.value);
      if (!isFileValue(value.name) || path.empty() || drawingKey(path) != wanted) continue;
      qv::WriteResult::of(user.file(), user.setString(key, value.name, renamed(path))).report();
      break;
    }
  }
  const fs::path ini = host::os::profilePath(kRecentIni);
  std::error_code ec;
  if (!fs::exists(ini, ec)) return;
  for (int i = 0; i < kRecentIniKeys; ++i) {
    const std::string path = host::os::getProfileString(kRecentSection, iniKey(i), "", ini);
    // No break here, unlike the registry loop: a ".dwg" and a ".dxf" record of one drawing are
    // both renamed.
    if (!path.empty() && drawingKey(path) == wanted)
      qv::WriteResult::of(
          ini, host::os::writeProfileString(kRecentSection, iniKey(i), renamed(path), ini))
          .report();
  }
}

// Keeps references only, so the store and the frame must outlive this object.
CRecentDrawingList::CRecentDrawingList(DrawingStore& store, host::ui::Dialog& frame)
    : store_(store), frame_(frame) {}

void CRecentDrawingList::FillRecentList() {
  store_.mode = DrawingStore::kRecent;
  LoadRecentDrawings(store_);
  items_.clear();
  selected_ = -1;
  for (const auto& entry : store_.recentList())
    items_.push_back(entry->fileTitle);
}

void CRecentDrawingList::OnListSelection(int index) {
  echo_ = true;
  OnItemChanged(index);
}

void CRecentDrawingList::SelectItem(int index) {
  OnItemChanged(index);
}

// An index out of range or already selected changes nothing but still clears echo_; left set, it
// would swallow the report of the next click.
void CRecentDrawingList::OnItemChanged(int index) {
  if (index < 0 || std::size_t(index) >= items_.size() || index == selected_) {
    echo_ = false;
    return;
  }
  // Set before the message goes out, so a handler that selects the same index again stops at the
  // check above.
  selected_ = index;
  if (echo_) {
    echo_ = false;
    return;
  }
  frame_.sendMessage(kMsgRecentSelection, std::uintptr_t(index), 0);
}

// Keeps the selection on the same drawing: with 3 selected, removing 1 gives 2 and removing 3
// gives -1. No message is sent, and the store's entry is not removed here.
void CRecentDrawingList::RemoveItem(int index) {
  if (index < 0 || std::size_t(index) >= items_.size()) return;
  items_.erase(items_.begin() + index);
  if (selected_ == index)
    selected_ = -1;
  else if (selected_ > index)
    --selected_;
}

void CRecentDrawingList::SetItemText(int index, const std::string& text) {
  if (index >= 0 && std::size_t(index) < items_.size()) items_[std::size_t(index)] = text;
}

}  // namespace qv::pm
