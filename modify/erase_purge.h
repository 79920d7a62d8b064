// The erase and purge tool: one dialog chooses erase or purge, the kind of name and the names;
// erasing deletes the entities of a selection that use one of them, purging runs the host's
// PURGE for each and reports the names it kept.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "host/db/entity.h"
#include "host/ui/dialog.h"

namespace qv::modify {

// Kept from run to run while the module is loaded.
struct ErasePurgeSettings {
  virtual ~ErasePurgeSettings() = default;
  int mode = 0;      // 0 erase, 1 purge
  int category = 0;  // 0 layer, 1 block, 2 linetype, 3 text style, 4 dimension style, 5 colour
  int selectAll = 0;
};

enum ErasePurgeCategory : int {
  kByLayer = 0,
  kByBlock = 1,
  kByLinetype = 2,
  kByTextStyle = 3,
  kByDimStyle = 4,
  kByColor = 5,
};

// The names the dialog offers for a category: the drawing's records sorted without regard to
// case, or the colour numbers 1 to 256.
std::vector<std::string> erasePurgeNames(int category);

// Dialog 129 "삭제/소거 도구".
class ErasePurgeDialog : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 129,
    kErase = 406,
    kPurge = 488,
    kSelectAll = 407,
    kLayer = 411,
    kBlock = 408,
    kLinetype = 412,
    kTextStyle = 414,
    kDimStyle = 410,
    kColor = 409,
    kNames = 413,
  };
  explicit ErasePurgeDialog(ErasePurgeSettings& settings);
  int DoModal() { return doModal(); }
  // The names chosen when OK was pressed, sorted without regard to case.
  const std::vector<std::string>& chosen() const { return chosen_; }

 private:
  void OnInit();
  bool OnOK();
  void FillNames();
  void applySelectAll();
  void OnCategory();
  host::ui::ListBox& names() const;

  ErasePurgeSettings& s_;
  int mode_ = 0, category_ = 0;
  bool selectAll_ = false;
  std::vector<std::string> chosen_;
};

// Which entities a name of a category matches; the layer table is read once when made.
class EraseMatcher {
 public:
  EraseMatcher(int category, std::vector<std::string> names);
  bool matches(const host::db::Entity& entity) const;

 private:
  struct LayerLook {
    std::string linetype;
    std::string color;  // without the sign a layer that is off carries
  };
  bool named(const std::string& text) const;
  const LayerLook* layerOf(const host::db::Entity& entity) const;

  int category_;
  std::vector<std::string> names_;
  std::unordered_map<host::db::ObjectId, LayerLook> layers_;
};

// The routine behind the command: dialog, then the erase or the purge.
void RunErasePurgeTools();

}  // namespace qv::modify

extern "C" void ErasePurgeTools();
