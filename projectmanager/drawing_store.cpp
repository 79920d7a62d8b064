/*
 * Keeps two lists of drawings, the work folder's and the recent ones, and `mode` picks the list
 * that the look-ups by index or id and RemoveEntry act on. Each list has a map from record id to
 * place that must change with it, or an id would lead to the wrong entry. Ids for both lists come
 * from one counter that reloading does not reset, so an old id finds nothing instead of another
 * drawing.
 */
#include "projectmanager/drawing_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <set>

#include "host/base/ascii_case.h"
#include "host/os/paths.h"

namespace qv::pm {
namespace {

// The text must be longer than the ending: a file named just ".dwg" does not match, so no title is
// empty.
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string drawingPath(const DrawingEntry& entry) {
  return host::os::joinPath(host::os::toHostPath(entry.folder), entry.fileTitle + ".dwg");
}

std::string drawingFile(const DrawingEntry& entry) {
  const std::string folder = host::os::toHostPath(entry.folder);
  if (!entry.fileName.empty()) {
    const std::filesystem::path found =
        host::os::findCaseInsensitive(host::os::joinPath(folder, entry.fileName));
    if (!found.empty()) return found.string();
  }
  // Without a recorded name, or when that file is gone, the title is tried with both endings. If
  // neither is found the ".dwg" path is returned all the same, so a result does not prove that a
  // file exists.
  for (const char* ext : {".dwg", ".dxf"}) {
    const std::filesystem::path found =
        host::os::findCaseInsensitive(host::os::joinPath(folder, entry.fileTitle + ext));
    if (!found.empty()) return found.string();
  }
  return drawingPath(entry);
}

void DrawingStore::Index(const List& list, Places& places) {
  places.clear();
  for (std::size_t i = 0; i < list.size(); ++i)
    places[list[i]->id] = int(i);
}

void DrawingStore::LoadFolderDrawings(const std::string& folder) {
  folder_ = folder;
  // Emptied before the listing, so a folder that fails shows no drawings of the previous one.
  // Pointers to the old folder entries end here.
  folderList_.clear();
  folderPlaces_.clear();
  std::vector<host::os::FolderEntry> files;
  if (host::os::listFolder(host::os::toHostPath(folder), "*.*", files,
                           host::os::FolderListing::filesOnly) != host::ErrorStatus::eOk)
    return;
  // One drawing per title: the ".dwg" when there is one, as the host opens it.
  std::map<std::string, const host::os::FolderEntry*> byTitle;
  std::set<std::string> infoFiles;
  for (const host::os::FolderEntry& file : files) {
    const std::string name = host::lowerAscii(file.name);
    if (endsWith(name, ".dwi")) infoFiles.insert(name);
    const bool dwg = endsWith(name, ".dwg");
    if (!dwg && !endsWith(name, ".dxf")) continue;
    // Both endings are four characters long: "Plan.DWG" gives "plan".
    const std::string title = name.substr(0, name.size() - 4);
    auto [at, added] = byTitle.emplace(title, &file);
    // A ".dwg" replaces what is stored under its title, while a ".dxf" only fills a free place, so
    // the listing order of the two does not matter. The pointers lead into `files`, which must
    // stay unchanged until the entries are made.
    if (!added && dwg) at->second = &file;
  }
  // The map's order is the byte order of the titles.
  for (const auto& [title, file] : byTitle) {
    auto entry = std::make_unique<DrawingEntry>();
    entry->fileTitle = title;
    entry->folder = folder;
    entry->fileName = file->name;
    // Just the low 32 bits are kept: a file of 4 GiB plus 10 bytes is recorded as 10.
    entry->size = static_cast<std::uint32_t>(file->size & 0xFFFFFFFFu);
    struct stat info {};
    const std::string path = host::os::joinPath(host::os::toHostPath(folder), file->name);
    if (::stat(path.c_str(), &info) == 0) entry->time = info.st_mtime;
    // A drawing without an information file keeps the record's defaults, as reading a missing
    // file gives them, without a search of the folder for each.
    if (infoFiles.count(title + ".dwi")) ReadDwgInfoFile(*entry, &readNotes_);
    entry->id = nextId_++;
    folderList_.push_back(std::move(entry));
  }
  Index(folderList_, folderPlaces_);
}

std::vector<std::string> DrawingStore::TakeReadNotes() {
  // A drawing in both lists is read twice: its line is named once.
  std::vector<std::string> notes;
  // Repeats are dropped and the first occurrences keep their order.
  std::set<std::string> seen;
  for (std::string& note : readNotes_)
    if (seen.insert(note).second) notes.push_back(std::move(note));
  readNotes_.clear();
  return notes;
}

// The store keeps ownership. The pointer survives additions, as a growing list moves the owners
// and not the entries, but not the entry's removal.
DrawingEntry* DrawingStore::GetEntry(int index) const {
  const List& list = currentList();
  if (index < 0 || std::size_t(index) >= list.size()) return nullptr;
  return list[std::size_t(index)].get();
}

// Searches the folder list whatever the mode is.
DrawingEntry* DrawingStore::IsTitleInFolder(const std::string& title) const {
  const std::string wanted = host::lowerAscii(title);
  for (const auto& entry : folderList_)
    if (host::lowerAscii(entry->fileTitle) == wanted) return entry.get();
  return nullptr;
}

// Compares with the ".dwg" path built from the title, even for an entry read from a ".dxf". `path`
// has to be in host form already, since only the entry's folder is converted.
DrawingEntry* DrawingStore::IsPathInRecent(const std::string& path) const {
  const std::string wanted = host::lowerAscii(path);
  for (const auto& entry : recentList_)
    if (host::lowerAscii(drawingPath(*entry)) == wanted) return entry.get();
  return nullptr;
}

void DrawingStore::RemoveEntry(int index) {
  List& list = currentList();
  if (index < 0 || std::size_t(index) >= list.size()) return;
  list.erase(list.begin() + index);
  // The entries behind the erased one moved up by one, so their places are numbered anew.
  Index(list, mode == kWorkFolder ? folderPlaces_ : recentPlaces_);
}

DrawingEntry* DrawingStore::findById(int id) const {
  const int index = indexOfId(id);
  return index < 0 ? nullptr : currentList()[std::size_t(index)].get();
}

int DrawingStore::indexOfId(int id) const {
  const Places& places = mode == kWorkFolder ? folderPlaces_ : recentPlaces_;
  const auto at = places.find(id);
  return at == places.end() ? -1 : at->second;
}

DrawingEntry& DrawingStore::addRecent(std::unique_ptr<DrawingEntry> entry) {
  entry->id = nextId_++;
  recentList_.push_back(std::move(entry));
  // Appending moves no other entry, so one new place is enough: with three entries now in the list
  // it is 2.
  recentPlaces_[recentList_.back()->id] = int(recentList_.size()) - 1;
  return *recentList_.back();
}

// The entry goes to the end, out of title order, until the folder is loaded again.
DrawingEntry& DrawingStore::addToFolder(std::unique_ptr<DrawingEntry> entry) {
  entry->id = nextId_++;
  folderList_.push_back(std::move(entry));
  folderPlaces_[folderList_.back()->id] = int(folderList_.size()) - 1;
  return *folderList_.back();
}

void DrawingStore::clearRecent() {
  recentList_.clear();
  recentPlaces_.clear();
}

}  // namespace qv::pm
