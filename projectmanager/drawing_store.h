// The drawings the project manager lists: one entry per drawing with its drawing information,
// and the store of the work folder's and the recent drawings.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/drawing_info.h"

namespace qv::pm {

struct DrawingEntry : DrawingInfoRecord {
  int kind = 0;  // 0 a file found on disk, 1 a new drawing made since the start
  std::uint32_t size = 0;
  std::time_t time = 0;  // last write
  bool modified = false;
  int id = 0;            // the record id the list rows carry; never reused
  std::string fileName;  // the file on disk (".dwg", or the ".dxf" the host opens)
};

// folder + separator (unless the folder ends with one) + title + ".dwg".
std::string drawingPath(const DrawingEntry& entry);
// The file that is read for the drawing: the one on disk, found without regard to case.
std::string drawingFile(const DrawingEntry& entry);

class DrawingStore {
 public:
  using List = std::vector<std::unique_ptr<DrawingEntry>>;
  enum Mode : int { kRecent = 0, kWorkFolder = 1 };

  // The drawings of a folder ("*.dwg", and "*.dxf" without a ".dwg" of the same title), titles
  // lower-cased, sorted by title byte by byte. A folder that cannot be listed gives none.
  void LoadFolderDrawings(const std::string& folder);
  // The lines of the information files read since the last call that hold a byte not of their
  // file's coding, named "file:12: ...", each once.
  std::vector<std::string> TakeReadNotes();
  // Where the reads of information files put what TakeReadNotes gives.
  std::vector<std::string>* ReadNotes() { return &readNotes_; }
  DrawingEntry* GetEntry(int index) const;
  DrawingEntry* IsTitleInFolder(const std::string& title) const;
  DrawingEntry* IsPathInRecent(const std::string& path) const;
  void RemoveEntry(int index);

  // Entries by record id, in the current list (a look-up, not a search: every cell text asks).
  DrawingEntry* findById(int id) const;
  int indexOfId(int id) const;
  // Gives the entry its record id and appends it to the recent list.
  DrawingEntry& addRecent(std::unique_ptr<DrawingEntry> entry);
  void clearRecent();
  // Gives the entry its record id and appends it to the folder list.
  DrawingEntry& addToFolder(std::unique_ptr<DrawingEntry> entry);

  int mode = kRecent;
  const std::string& Folder() const { return folder_; }
  List& currentList() { return mode == kWorkFolder ? folderList_ : recentList_; }
  const List& currentList() const { return mode == kWorkFolder ? folderList_ : recentList_; }
  const List& folderList() const { return folderList_; }
  const List& recentList() const { return recentList_; }

 private:
  using Places = std::unordered_map<int, int>;  // record id to place in its list
  static void Index(const List& list, Places& places);

  int nextId_ = 1;
  std::string folder_;
  List folderList_, recentList_;
  Places folderPlaces_, recentPlaces_;
  std::vector<std::string> readNotes_;
};

}  // namespace qv::pm
