// CInfoEdit: an edit control that shows the patch notes and takes no typing.
#pragma once

#include <string>

#include "host/ui/control.h"

namespace qv::patch {

class CInfoEdit : public host::ui::Edit {
 public:
  explicit CInfoEdit(int id);

  // Shows the file's lines, joined by "\r\n", without an empty line after the last: code page
  // 949 text, or UTF-8 after a byte-order mark. A missing file shows "Information file not
  // found." and gives false; a file that cannot be read shows "화일 읽기 오류\n<file>: <why>".
  bool LoadTextFile(const std::string& path);

  bool userSet(const std::string&) override { return false; }
  // Typing is swallowed; Enter, Escape and Tab are the dialog's (its default button, Cancel,
  // the next control), as for an edit that does not want Enter.
  bool userKey(const host::ui::KeyEvent& key) override;
};

}  // namespace qv::patch
