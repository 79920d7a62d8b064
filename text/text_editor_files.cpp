// The editor's text files: loaded whole as plain text (code page 949, or UTF-8 when the file
// is), saved in the form of the file saved over (of the file last loaded for a new one; code
// page 949 and CR LF without either) beside a temporary file and renamed into place.
#include <filesystem>

#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/text_file_form.h"
#include "host/ui/host_dialogs.h"
#include "runtime/shared_text_file.h"
#include "runtime/write_failure.h"
#include "text/text_editor_dialog.h"

namespace qv::scribepad {

namespace {

constexpr const char* kFilter = "텍스트 문서 (*.TXT)|*.txt|모든 화일 (*.*)|*.*||";

void stopBox(const std::string& text) {
  host::ui::messageBox(text, "편집기", host::ui::MB_OK | host::ui::MB_ICONERROR);
}

// The editor's text with the window's line breaks.
std::string windowsLines(const std::string& text) {
  std::string out;
  for (char c : text)
    out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

}  // namespace

bool CTextEditorDlg::ChooseFile(bool save, std::string& path) {
  host::ui::FileDialogRequest r;
  r.save = save;
  r.title = save ? "저장" : "";
  r.filter = kFilter;
  r.defaultExtension = "txt";
  std::error_code ec;
  r.initialPath = (std::filesystem::current_path(ec) / "*.TXT").string();
  std::string chosen;
  if (!host::ui::fileDialog(r, chosen)) return false;
  std::filesystem::path file(chosen);
  if (!file.has_filename()) {
    stopBox("화일 이름이 명시되지 않았습니다.");
    return false;
  }
  if (!file.has_extension()) file += ".txt";
  path = file.string();
  return true;
}

void CTextEditorDlg::OnLoad() {
  std::string path;
  if (!ChooseFile(false, path)) return;
  std::string bytes, text;
  if (host::os::readWholeFile(path, bytes) != host::ErrorStatus::eOk) {
    // The editor keeps its text: nothing is cleared before the file was read.
    stopBox("화일 읽기 오류\n" + path);
    return;
  }
  host::os::textFileToUtf8(bytes, text);
  loadedBytes_ = bytes;
  host::ui::RichEdit& edit = editor_.Edit();
  edit.setText(text);
  edit.setModified(true);
  if (mode_ == kModifyMany && edit.lineCount() > editor_.maxLines) {
    // From the line break before line maxLines to the end.
    const int keep = editor_.maxLines > 0 ? edit.lineIndex(editor_.maxLines) - 1 : 0;
    edit.setSel(keep, -1);
    edit.replaceSel("");
  }
  edit.setSel(0, 0);
  setFocus(kText);
}

void CTextEditorDlg::OnSave() {
  std::string path;
  if (!ChooseFile(true, path)) return;
  // The file is written in the form of the file it replaces, or of the file last loaded.
  std::string was, bytes;
  if (host::os::readWholeFile(path, was) != host::ErrorStatus::eOk) was = loadedBytes_;
  std::vector<char32_t> unheld;
  qv::WriteResult written =
      host::os::encodeLikeFile(was, windowsLines(editor_.Edit().text()), bytes, &unheld)
          ? qv::WriteResult::of(path, host::os::writeFileAtomically(path, bytes))
          : qv::WriteResult::refused(path, qv::unsavableCharactersReason(unheld));
  if (!written.ok()) {
    // The editor's words, then the file and the reason; a script run that met it fails.
    stopBox("화일 생성 오류\n" + path + "\n" + written.message());
    written.shown();
    return;
  }
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  host::ui::messageBox((ec ? path : full.string()) + "\n\n화일이 저장 되었습니다.", "편집기",
                       host::ui::MB_OK | host::ui::MB_ICONINFORMATION);
}

}  // namespace qv::scribepad
