// CRecentDrawingList: the project bar's tab of the drawings used last, merged from the host's
// recent-file list and the product's list in "Quarvent.ini", which it writes back.
#pragma once

#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "projectmanager/drawing_store.h"

namespace qv::pm {

inline constexpr const char* kRecentIni = "Quarvent.ini";
inline constexpr const char* kRecentSection = "RECENT FILE";
inline constexpr int kRecentIniKeys = 20;

// Fills the store's recent list (host entries first, then the product's, each path once) and
// writes it back as FILE0 to FILE19, clearing the keys beyond.
void LoadRecentDrawings(DrawingStore& store);
// Replaces `oldPath` by `newPath` in the first matching host value and every matching FILEn.
void RenameInRecentLists(const std::string& oldPath, const std::string& newPath);

class CRecentDrawingList {
 public:
  enum : int { kControl = 159 };

  // `frame` takes the selections made here (message 1127).
  CRecentDrawingList(DrawingStore& store, host::ui::Dialog& frame);

  // The store in recent mode with its list read afresh, one item per entry.
  void FillRecentList();
  // Message 1126: selects the item without reporting it back.
  void OnListSelection(int index);
  // A click on an item: selects it and reports it.
  void SelectItem(int index);
  // Removes an item (the drawing was deleted).
  void RemoveItem(int index);
  void SetItemText(int index, const std::string& text);

  const std::vector<std::string>& Items() const { return items_; }
  int Selected() const { return selected_; }

 private:
  void OnItemChanged(int index);

  DrawingStore& store_;
  host::ui::Dialog& frame_;
  std::vector<std::string> items_;
  int selected_ = -1;
  bool echo_ = false;
};

}  // namespace qv::pm
