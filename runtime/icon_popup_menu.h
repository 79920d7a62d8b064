// CIconPopupMenu: a popup menu whose items are owner-drawn so that each command shows the
// picture the same command has on a toolbar resource.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/ui/canvas.h"

namespace qv {
inline constexpr int RT_TOOLBAR = 241;
}

// A menu as the owner builds it: commands, separators and submenus.
struct CMenuItem {
  std::string text;
  int id = 0;  // 0 with no submenu: a separator
  std::unique_ptr<struct CMenu> submenu;
  bool ownerDrawn = false;
  bool bitmapItem = false;
  bool enabled = true, checked = false, isDefault = false;
  // Owner-drawn: the picture's index (-1 none) and the kind (a command id, -2 a submenu entry,
  // -3 a separator, -4 a first-level submenu entry).
  int image = -1;
  int kind = 0;
};

struct CMenu {
  std::vector<CMenuItem> items;
  CMenu& AppendItem(int id, std::string text);
  CMenu& AppendSeparator();
  CMenu& AppendSubmenu(std::string text, std::unique_ptr<CMenu> submenu);
};

class CIconPopupMenu {
 public:
  struct Size {
    int width = 0, height = 0;
  };

  // The toolbar resource (version, image width and height, count, then the command ids, 0 for
  // a gap) in whichever module holds it; false when none does.
  bool LoadToolbarImages(int resourceId);
  // Every item of the menu and its submenus owner-drawn, from the last to the first.
  void MakeOwnerDrawn(CMenu& menu, int depth = 0);
  // Lets `update` set each command's state (disabled, checked) before the menu shows.
  static void UpdateMenuCommandUI(CMenu& menu, const std::function<void(CMenuItem&)>& update);
  // Shows the menu through the session's presenter and returns the command chosen
  // (TPM_RETURNCMD), 0 when it was dismissed.
  static int TrackPopupMenu(const CMenu& menu);

  Size MeasureItem(const CMenuItem& item) const;
  void DrawItem(host::ui::Canvas& canvas, const CMenuItem& item, const host::ui::Rect& rect,
                bool selected) const;

  int ImageWidth() const { return imageWidth_; }
  int ImageHeight() const { return imageHeight_; }
  int ImageOf(int command) const;

 private:
  int imageWidth_ = 20, imageHeight_ = 20;
  int toolbar_ = 0;
  std::vector<std::pair<int, int>> commands_;  // (image index, command id)
};
