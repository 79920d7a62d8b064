// Owner-drawn menus with toolbar pictures: the command map, measuring and drawing.
#include "runtime/icon_popup_menu.h"

#include <algorithm>

#include "host/editor/resource_store.h"
#include "host/ui/presenter.h"
#include "runtime/system_colors.h"
#include "runtime/text_metrics.h"

using host::ui::fromColorRef;
using host::ui::Rect;

CMenu& CMenu::AppendItem(int id, std::string text) {
  items.push_back({});
  items.back().id = id;
  items.back().text = std::move(text);
  return *this;
}

// A default item has id 0 and no submenu, and that pair is what MakeOwnerDrawn recognises as a
// separator.
CMenu& CMenu::AppendSeparator() {
  items.push_back({});
  return *this;
}

// The entry takes ownership of the submenu and its id stays 0, so code walking the items has to
// test `submenu` before `id`, or the entry would pass for a separator.
CMenu& CMenu::AppendSubmenu(std::string text, std::unique_ptr<CMenu> submenu) {
  items.push_back({});
  items.back().text = std::move(text);
  items.back().submenu = std::move(submenu);
  return *this;
}

namespace {

// Copies the tree depth first, one entry per item in the same order. The owner-drawn fields
// (image, kind) are not carried over.
std::vector<host::ui::MenuEntry> menuEntries(const CMenu& menu) {
  std::vector<host::ui::MenuEntry> out;
  for (const CMenuItem& item : menu.items) {
    host::ui::MenuEntry e;
    e.id = item.submenu ? 0 : item.id;
    e.text = item.text;
    e.enabled = item.enabled;
    e.checked = item.checked;
    if (item.submenu) e.submenu = menuEntries(*item.submenu);
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace

int CIconPopupMenu::TrackPopupMenu(const CMenu& menu) {
  return host::ui::currentPresenter().popupMenu(menuEntries(menu));
}

// Reads the resource as 16-bit words, low byte first: word 1 is the width, word 2 the height, word
// 3 the count, and the ids start at word 4. Both size checks come before any member is set, so a
// false answer leaves the previously loaded toolbar in place.
bool CIconPopupMenu::LoadToolbarImages(int resourceId) {
  const std::string* data = host::editor::resources().findData(qv::RT_TOOLBAR, resourceId);
  if (!data || data->size() < 8) return false;
  auto word = [&](std::size_t i) {
    return int(std::uint8_t((*data)[2 * i]) | std::uint8_t((*data)[2 * i + 1]) << 8);
  };
  const int count = word(3);
  // The four header words take 8 bytes and each id 2, so a count of 3 needs 14 bytes.
  if (data->size() < std::size_t(8 + 2 * count)) return false;
  imageWidth_ = word(1);
  imageHeight_ = word(2);
  toolbar_ = resourceId;
  commands_.clear();
  // A gap uses up no picture, so the image index advances on real commands only: ids 100, 0, 101
  // give 100 picture 0 and 101 picture 1.
  int image = 0;
  for (int i = 0; i < count; ++i)
    if (const int id = word(std::size_t(4 + i)); id != 0) commands_.push_back({image++, id});
  return true;
}

int CIconPopupMenu::ImageOf(int command) const {
  for (const auto& [image, id] : commands_)
    if (id == command) return image;
  return -1;
}

// Depth 0 is the menu itself. Submenu entries standing there are not marked, those one level down
// get kind -4 and deeper ones -2. ImageOf supplies the pictures, so LoadToolbarImages has to run
// first.
void CIconPopupMenu::MakeOwnerDrawn(CMenu& menu, int depth) {
  for (std::size_t i = menu.items.size(); i-- > 0;) {
    CMenuItem& item = menu.items[i];
    if (item.submenu) {
      MakeOwnerDrawn(*item.submenu, depth + 1);
      if (depth > 0 && !item.text.empty()) {
        item.ownerDrawn = true;
        item.kind = depth == 1 ? -4 : -2;
      }
    } else if (item.id != 0) {
      // A command already marked keeps its kind and picture, so a second call does not look it up
      // again.
      if (item.ownerDrawn || item.bitmapItem) continue;
      // Texts are kept whole (the original stored 127 characters).
      item.ownerDrawn = true;
      item.kind = item.id;
      item.image = ImageOf(item.id);
    } else {
      item.ownerDrawn = true;
      item.text = "--";
      item.kind = -3;
    }
  }
}

void CIconPopupMenu::UpdateMenuCommandUI(CMenu& menu,
                                         const std::function<void(CMenuItem&)>& update) {
  for (std::size_t i = menu.items.size(); i-- > 0;) {
    CMenuItem& item = menu.items[i];
    if (item.submenu)
      UpdateMenuCommandUI(*item.submenu, update);
    else if (item.id != 0)
      update(item);
  }
}

// The kind decides the size, so MakeOwnerDrawn comes first. With 20 by 20 pictures, a text 60 wide
// and a line height of at most 25, a command is 25 high and 60 + 17 + 25 = 102 wide.
CIconPopupMenu::Size CIconPopupMenu::MeasureItem(const CMenuItem& item) const {
  if (item.kind == -3) return {10, 6};
  if (item.text.empty()) return {100, imageHeight_ + 5};
  const int textWidth = qv::TextWidth(item.text), textHeight = qv::kDialogLineHeight;
  if (item.kind == -4) return {textWidth, textHeight};
  const int height = std::max(imageHeight_ + 5, textHeight);
  return {textWidth + 17 + std::max(imageWidth_, height), height};
}

void CIconPopupMenu::DrawItem(host::ui::Canvas& canvas, const CMenuItem& item, const Rect& r,
                              bool selected) const {
  const host::ui::Rgb shadow = fromColorRef(qv::GetSysColor(qv::COLOR_BTNSHADOW));
  const host::ui::Rgb light = fromColorRef(qv::GetSysColor(qv::COLOR_BTNHIGHLIGHT));
  if (item.kind == -3) {
    canvas.line(r.left + 2, r.top + 2, r.right - 2, r.top + 2, shadow);
    canvas.line(r.left + 2, r.top + 3, r.right - 2, r.top + 3, light);
    return;
  }
  canvas.fill(r, fromColorRef(qv::GetSysColor(selected ? qv::COLOR_HIGHLIGHT : qv::COLOR_MENU)));
  // The picture column is as wide as the row is high. It stays reserved when there is no picture,
  // so texts in rows of equal height line up.
  const int square = r.height();
  if (item.image >= 0) {
    canvas.bitmap({r.left, r.top, r.left + square, r.bottom},
                  "toolbar:" + std::to_string(toolbar_) + ":" + std::to_string(item.image));
    if (item.checked) {
      canvas.line(r.left, r.top, r.left + square - 1, r.top, shadow);
      canvas.line(r.left, r.top, r.left, r.bottom - 1, shadow);
    }
  }
  // Disabled is tested before selected: a disabled item under the cursor gets the highlight
  // background but keeps grey text.
  const std::uint32_t ink = !item.enabled ? qv::GetSysColor(qv::COLOR_GRAYTEXT)
                            : selected    ? qv::GetSysColor(qv::COLOR_HIGHLIGHTTEXT)
                                          : qv::GetSysColor(qv::COLOR_MENUTEXT);
  canvas.text({r.left + square + 4, r.top, r.right, r.bottom}, item.text, fromColorRef(ink),
              host::ui::kAlignLeft | host::ui::kAlignVCenter);
}
