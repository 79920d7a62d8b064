#include "launcher/patch/info_edit.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/os/codepage.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/key_event.h"
#include "launcher/patch/patch_strings.h"

namespace qv::patch {

CInfoEdit::CInfoEdit(int id) : Edit(id) {
  setReadOnly(true);
}

bool CInfoEdit::userKey(const host::ui::KeyEvent& key) {
  return key.key != host::ui::VK_RETURN && key.key != host::ui::VK_ESCAPE &&
         key.key != host::ui::VK_TAB;
}

bool CInfoEdit::LoadTextFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    setText(kNotesMissingText);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  if (!in || in.bad()) {
    host::ui::messageBox("화일 읽기 오류\n" + path + ": " + std::strerror(errno), kProductLabel,
                         host::ui::MB_OK | host::ui::MB_ICONERROR);
    return false;
  }
  const std::string raw = bytes.str();
  // UTF-8 (with or without its mark) when it reads as such, else code page 949.
  std::string text;
  host::os::textFileToUtf8(raw, text);
  // Lines as a line reader gives them: "\n" or "\r\n" ends one, the last needs no end.
  std::string shown;
  std::istringstream lines(text);
  bool first = true;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    shown += (first ? "" : "\r\n") + line;
    first = false;
  }
  setText(shown);
  return true;
}

}  // namespace qv::patch
