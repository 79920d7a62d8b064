// The four texts of a symbol that the lighting dialogs show or edit: its name, Korean name,
// English name and remark, on controls 1003 to 1006.
#pragma once

#include <string>

namespace host::ui {
class Dialog;
}

namespace qv::lumark {

struct SymbolTexts {
  enum : int { kSymbolName = 1003, kKorean = 1004, kEnglish = 1005, kRemark = 1006 };

  std::string remark, english, korean, symbolName;

  // The three names as statics and the remark as a read-only edit (the manager and the
  // selection dialog).
  static void addShownTexts(host::ui::Dialog& dialog);
  // Binds the four controls to the texts, remark first.
  void bindTexts(host::ui::Dialog& dialog);
  // The texts of the symbol drawing `path` from its information file beside it; all four empty
  // for an empty path.
  void readTexts(const std::string& path);
};

}  // namespace qv::lumark
