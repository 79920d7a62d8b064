// Page switching, validation and OK of property sheets.
#include "host/ui/property_sheet.h"

namespace host::ui {

PropertySheet::PropertySheet(int resourceId, std::string title)
    : Dialog(resourceId, std::move(title)) {
  addTab(kTabId);
  addButton(IDOK, "OK", ButtonStyle::Default);
  addButton(IDCANCEL, "Cancel");
  on(kTabId, Notify::SelChanged, [this](Notification& n) {
    if (!setActivePage(n.item)) get<TabControl>(kTabId)->setCurSel(active_);
  });
}

void PropertySheet::addPage(Dialog& page, const std::string& caption, PageHooks hooks) {
  pages_.push_back({&page, std::move(hooks)});
  get<TabControl>(kTabId)->addTab(caption);
}

Dialog* PropertySheet::page(int index) const {
  return index >= 0 && index < pageCount() ? pages_[static_cast<std::size_t>(index)].dialog
                                           : nullptr;
}

void PropertySheet::activate(int index) {
  active_ = index;
  get<TabControl>(kTabId)->setCurSel(index);
  Page& p = pages_[static_cast<std::size_t>(index)];
  if (!p.initialised) {
    p.initialised = true;
    p.dialog->open_ = true;
    p.dialog->focusFirst();
    p.dialog->initDialog();
  }
  if (p.hooks.setActive) p.hooks.setActive();
}

bool PropertySheet::leaveActive(bool toAnotherPage) {
  if (!page(active_)->updateData(true)) return false;
  const Page& p = pages_[static_cast<std::size_t>(active_)];
  return !toAnotherPage || !p.hooks.killActive || p.hooks.killActive();
}

bool PropertySheet::setActivePage(int index) {
  if (!page(index)) return false;
  if (index == active_) return true;
  if (active_ >= 0 && !leaveActive(true)) return false;
  activate(index);
  return true;
}

void PropertySheet::initDialog() {
  Dialog::initDialog();
  if (!pages_.empty()) activate(0);
}

bool PropertySheet::updateData(bool save) {
  if (!Dialog::updateData(save)) return false;
  if (!save || active_ < 0) return true;
  if (!leaveActive(false)) return false;
  for (Page& p : pages_)
    if (p.initialised && p.dialog->onOK_ && !p.dialog->onOK_()) return false;
  return true;
}

std::vector<ControlView> PropertySheet::controls() const {
  std::vector<ControlView> all = Dialog::controls();
  if (Dialog* p = page(active_)) {
    std::vector<ControlView> own = p->controls();
    all.insert(all.begin() + 1, own.begin(), own.end());
  }
  return all;
}

std::string PropertySheet::pictureSvg(const std::string& key) const {
  int id = 0;
  if (parseInt(key, id) && control(id)) return Dialog::pictureSvg(key);
  Dialog* p = page(active_);
  return p ? p->pictureSvg(key) : std::string();
}

Control* PropertySheet::actionTarget(const std::string& key) {
  int id = 0;
  if (parseInt(key, id) && control(id)) {
    Control* c = Dialog::actionTarget(key);
    if (c && c->takesFocus()) focusToSheet();
    return c;
  }
  Dialog* p = page(active_);
  Control* c = p ? p->actionTarget(key) : nullptr;
  if (c && c->takesFocus()) focusToPage();
  return c;
}

void PropertySheet::focusToPage() {
  if (Control* c = control(focus_)) c->focusLost();
  focus_ = 0;
}

void PropertySheet::focusToSheet() {
  if (Dialog* p = page(active_))
    if (Control* c = p->control(p->focus_)) c->focusLost();
}

bool PropertySheet::focus(const std::string& key) {
  int id = 0;
  if (parseInt(key, id) && control(id)) {
    if (!Dialog::focus(key)) return false;
    focusToSheet();
    return true;
  }
  Dialog* p = page(active_);
  if (!p || !p->focus(key)) return false;
  focusToPage();
  return true;
}

std::string PropertySheet::keyRefusal(const KeyEvent& key) const {
  const Dialog* p = page(active_);
  if (p && focus_ == 0 && p->focus_ != 0) return p->keyRefusal(key);
  return Dialog::keyRefusal(key);
}

bool PropertySheet::pressKey(const KeyEvent& key) {
  Dialog* p = page(active_);
  if (p && focus_ == 0 && p->focus_ != 0) {
    if (p->onKey_ && p->onKey_(p->focus_, key)) return true;
    Control* focused = p->control(p->focus_);
    if (focused && focused->enabled() && focused->visible() && focused->userKey(key)) return true;
    if (key.key == VK_TAB && !key.ctrl) {
      p->moveFocus(key.shift);
      return true;
    }
  }
  return Dialog::pressKey(key);
}

}  // namespace host::ui
