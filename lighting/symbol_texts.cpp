// The symbol texts of the lighting dialogs.
#include "lighting/symbol_texts.h"

#include "host/os/paths.h"
#include "host/ui/dialog.h"
#include "lighting/symbol_info_file.h"

namespace qv::lumark {

// Gives the lighting dialogs a common set of symbol texts: the controls are added here, bindTexts
// ties them to the four strings, and readTexts fills those strings from a drawing's path.
void SymbolTexts::addShownTexts(host::ui::Dialog& dialog) {
  // Each text stands after its caption, as the property dialog's fields do.
  dialog.addStatic(-1, "심볼 이름 ");
  dialog.addStatic(kSymbolName, "");
  dialog.addStatic(-1, "한글 명칭 ");
  dialog.addStatic(kKorean, "");
  dialog.addStatic(-1, "영문 명칭 ");
  dialog.addStatic(kEnglish, "");
  dialog.addEdit(kRemark, "비       고 ").setReadOnly(true);
}

void SymbolTexts::bindTexts(host::ui::Dialog& dialog) {
  dialog.bindString(kRemark, remark);
  dialog.bindString(kEnglish, english);
  dialog.bindString(kKorean, korean);
  dialog.bindString(kSymbolName, symbolName);
}

void SymbolTexts::readTexts(const std::string& path) {
  remark.clear();
  english.clear();
  korean.clear();
  symbolName.clear();
  if (path.empty()) return;
  SymbolInfo info;
  // The file title serves both as the shown name and as the key for the information file: DL.dxf
  // gives "DL", looked up in the drawing's own folder.
  symbolName = host::os::fileTitle(path);
  ReadSymbolInfo(host::os::folderOf(path), symbolName, info);
  korean = info.korean;
  english = info.english;
  remark = info.remark;
}

}  // namespace qv::lumark
