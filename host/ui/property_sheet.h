// A property sheet: pages (each a Dialog) behind a tab strip, with one OK and Cancel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/ui/dialog.h"

namespace host::ui {

class PropertySheet : public Dialog {
 public:
  static constexpr int kTabId = 12320;

  // What a page hears besides its first init: `setActive` each time it becomes the active page
  // (after that init the first time); `killActive` when another page is chosen, after its data
  // was saved (false keeps it active). The sheet's OK runs the pages' OK handlers instead.
  struct PageHooks {
    std::function<void()> setActive;
    std::function<bool()> killActive;
  };

  explicit PropertySheet(int resourceId, std::string title = {});
  // Pages stay the caller's; each is initialised when first shown.
  void addPage(Dialog& page, const std::string& caption, PageHooks hooks = {});
  int pageCount() const { return static_cast<int>(pages_.size()); }
  Dialog* page(int index) const;
  int activePage() const { return active_; }
  // Leaving a page saves and validates its data; false (staying) when that fails.
  bool setActivePage(int index);

  // The tab strip, the active page's controls, then OK and Cancel.
  std::vector<ControlView> controls() const override;
  std::string pictureSvg(const std::string& key) const override;  // the sheet's, else the page's
  // Saving validates the active page; the pages' own OK handlers then run in page order.
  bool updateData(bool saveAndValidate) override;
  // The focus goes to a control of the sheet or of the active page; keys go to the control
  // that has it (a page's control and the page's key handler first, Tab moving within the
  // page), then to the sheet's own keys (Enter OK, Escape Cancel).
  bool focus(const std::string& key) override;
  bool pressKey(const KeyEvent& key) override;
  std::string keyRefusal(const KeyEvent& key) const override;

 protected:
  void initDialog() override;
  Control* actionTarget(const std::string& key) override;

 private:
  struct Page {
    Dialog* dialog;
    PageHooks hooks;
    bool initialised = false;
  };
  void activate(int index);
  bool leaveActive(bool toAnotherPage);
  // The focus moves between the sheet's controls and the page's: the side it leaves is told.
  void focusToPage();
  void focusToSheet();
  std::vector<Page> pages_;
  int active_ = -1;
};

}  // namespace host::ui
