// A property sheet: pages (each a Dialog) behind a tab strip, with one OK and Cancel.
#pragma once

#include <string>
#include <vector>

#include "host/ui/dialog.h"

namespace host::ui {

class PropertySheet : public Dialog {
 public:
  static constexpr int kTabId = 12320;

  explicit PropertySheet(int resourceId, std::string title = {});
  // Pages stay the caller's; each is initialised when first shown.
  void addPage(Dialog& page, const std::string& caption);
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

 protected:
  void initDialog() override;
  Control* actionTarget(const std::string& key) override;

 private:
  struct Page {
    Dialog* dialog;
    bool initialised = false;
  };
  void activate(int index);
  std::vector<Page> pages_;
  int active_ = -1;
};

}  // namespace host::ui
