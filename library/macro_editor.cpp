// UserMacroEdit: a host script (".SCR") edited line by line in the dialog "ume" and written on
// OK; an empty line stands for Enter and shows as "Enter".
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/editor/file_search.h"
#include "host/ui/get_file_dialog.h"
#include "library/utility_module.h"
#include "runtime/command_frame.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/info_data_file.h"
#include "runtime/quarvent_location.h"
#include "runtime/shared_text_file.h"
#include "runtime/text_lines.h"
#include "runtime/write_failure.h"

namespace qv::util {

namespace {

namespace ui = host::ui;

// Bounds the list in both directions: insert() does nothing once 100 lines are present, and read()
// keeps the first 100 lines of a longer file, so a 130-line script is edited as its first 100.
constexpr std::size_t kMaxLines = 100;

// Tells insert() where its new line comes from: the typed text, a copy of the selected line, or an
// empty line when neither has happened yet.
enum LastAction : int { kNoAction = 0, kTyped = 1, kSelected = 2 };

class MacroEditor {
 public:
  explicit MacroEditor(ui::DclHandle d) : d_(d) {}
  void prepare();

 private:
  // The Info folder's script, its stored name matched without regard to case; without an
  // install record the bare join it always was.
  std::string defaultScript() const {
    const std::string info = GetQuarventLocation(kRoleInfo);
    return info.empty() ? info + "/default.scr" : infoDataFilePath("default.scr").string();
  }
  std::string startPath() const {
    return fileDialogPath_.empty() ? defaultScript() : fileDialogPath_;
  }
  // Guards indexing into lines_, because selected_ may be -1, or 0 while the list is empty after
  // clear() or after reading an empty file.
  bool hasSelection() const { return selected_ >= 0 && selected_ < count(); }
  int count() const { return static_cast<int>(lines_.size()); }
  void refill();
  void select(int line);
  void chooseLine(int line);
  void update();
  void insert();
  void remove();
  void clear();
  void open();
  void save();
  void accept();
  bool read(const std::string& path);
  bool write(const std::string& path) const;

  ui::DclHandle d_;
  std::vector<std::string> lines_;
  int selected_ = -1;
  // Last text the edit box reported through its callback. select() and chooseLine() change what
  // the box shows but leave this alone.
  std::string typed_;
  std::string fileDialogPath_;
  // The form of the file the lines came from: a new file they are saved to takes it.
  host::os::TextFileForm form_;
  int lastAction_ = kNoAction;
  // True while the list box holds only the blank placeholder row, which has no entry in lines_;
  // chooseLine() and update() refuse to work then, and insert() starts a new script.
  bool emptyList_ = true;
  bool firstSelection_ = true;
};

// Puts the dialog in its empty state and ties each tile to a method. The callbacks capture this,
// so the editor has to stay alive as long as the dialog can call them.
void MacroEditor::prepare() {
  ui::startList(d_, "ky_LisBx");
  ui::addList("");
  ui::endList();
  ui::setTile(d_, "ky_EdiBx", "");
  ui::setTile(d_, "ky_Pass", "");
  ui::actionTile(d_, "ky_LisBx", [this](const ui::DclCallbackPacket& p) {
    chooseLine(std::atoi(p.value.c_str()));
  });
  ui::actionTile(d_, "ky_EdiBx", [this](const ui::DclCallbackPacket& p) {
    typed_ = p.value;
    lastAction_ = kTyped;
  });
  ui::actionTile(d_, "ky_Update", [this](const ui::DclCallbackPacket&) { update(); });
  ui::actionTile(d_, "ky_Insert", [this](const ui::DclCallbackPacket&) { insert(); });
  ui::actionTile(d_, "ky_Del", [this](const ui::DclCallbackPacket&) { remove(); });
  ui::actionTile(d_, "ky_Clear", [this](const ui::DclCallbackPacket&) { clear(); });
  ui::actionTile(d_, "ky_Open", [this](const ui::DclCallbackPacket&) { open(); });
  ui::actionTile(d_, "ky_Save", [this](const ui::DclCallbackPacket&) { save(); });
  ui::actionTile(d_, "accept", [this](const ui::DclCallbackPacket&) { accept(); });
  ui::actionTile(d_, "cancel", [](const ui::DclCallbackPacket&) { ui::doneDialog(nullptr, 0); });
}

void MacroEditor::refill() {
  ui::startList(d_, "ky_LisBx");
  for (const std::string& line : lines_)
    ui::addList(line.empty() ? "Enter" : line);
  ui::endList();
}

// Selects the line in the list and shows it in the edit box (empty without one).
void MacroEditor::select(int line) {
  selected_ = line;
  if (hasSelection()) ui::setTile(d_, "ky_LisBx", std::to_string(line));
  ui::setTile(d_, "ky_EdiBx", hasSelection() ? lines_[line] : "");
}

void MacroEditor::chooseLine(int line) {
  // The placeholder row also reports index 0, and atoi turns non-numeric text into 0, so the index
  // is checked before it is stored.
  if (emptyList_ || line < 0 || line >= count()) return;
  selected_ = line;
  lastAction_ = kSelected;
  // The first pick after opening or clearing only records the selection and leaves the edit box as
  // it is; later picks copy the line into the box.
  if (firstSelection_)
    firstSelection_ = false;
  else
    ui::setTile(d_, "ky_EdiBx", lines_[line]);
}

void MacroEditor::update() {
  if (emptyList_ || !hasSelection()) return void(ui::alert("Data is empty."));
  lines_[selected_] = typed_;
  // Replaces just the one row instead of refilling the list, then sets the list tile again so that
  // the same row stays selected.
  ui::startList(d_, "ky_LisBx", ui::kDclListChange, selected_);
  ui::addList(typed_.empty() ? "Enter" : typed_);
  ui::endList();
  ui::setTile(d_, "ky_LisBx", std::to_string(selected_));
}

void MacroEditor::insert() {
  if (emptyList_) {
    // A new script starts with exactly one line: the typed text if typing was the last action,
    // otherwise an empty line. The path tile and the file dialog's start path go back to the
    // default script.
    lines_.assign(1, lastAction_ == kTyped ? typed_ : "");
    refill();
    ui::setTile(d_, "ky_Pass", defaultScript());
    fileDialogPath_ = defaultScript();
    emptyList_ = false;
    select(0);
    return;
  }
  if (lines_.size() >= kMaxLines) return;
  std::string line;
  if (lastAction_ == kTyped) {
    line = typed_;
  } else if (lastAction_ == kSelected) {
    if (!hasSelection()) return void(ui::alert("Data empty!!"));
    line = lines_[selected_];
  }
  // The new line goes below the selected one: with index 1 selected it lands at index 2. Without a
  // valid selection it goes to the top.
  const int at = hasSelection() ? selected_ + 1 : 0;
  lines_.insert(lines_.begin() + at, line);
  refill();
  select(at);
}

void MacroEditor::remove() {
  if (selected_ < 0) return void(ui::alert("Data is empty."));
  // Reached after clear(), which leaves selected_ at 0 with no lines; returning here keeps erase()
  // off an empty vector.
  if (lines_.empty()) {
    ui::alert("\n Data not found ");
    ui::startList(d_, "ky_LisBx");
    ui::addList("");
    ui::endList();
    return;
  }
  lines_.erase(lines_.begin() + selected_);
  // Removing the last row moves the selection up: three lines with index 2 selected become two
  // lines with index 1. Removing the only line gives -1, and select() then empties the edit box.
  if (selected_ >= count()) selected_ = count() - 1;
  refill();
  select(selected_);
}

void MacroEditor::clear() {
  lines_.clear();
  selected_ = 0;
  emptyList_ = true;
  firstSelection_ = true;
  ui::startList(d_, "ky_LisBx");
  ui::addList("");
  ui::endList();
  ui::setTile(d_, "ky_LisBx", "0");
  ui::setTile(d_, "ky_EdiBx", "");
  ui::setTile(d_, "ky_Pass", "");
}

bool MacroEditor::read(const std::string& path) {
  std::string text;
  std::vector<std::string> badLines;
  if (readSharedTextFile(path, text, &badLines, &form_) != SharedTextRead::kOk) {
    ui::alert("\n<*ERROR*> '" + path + "' 파일을 찾을 수 없습니다.");
    return false;
  }
  // A line with a stray byte keeps it through a save: said once here, with its line.
  for (const std::string& line : badLines)
    print("\n" + line);
  // lines_ is replaced only after a successful read, so a file that cannot be read leaves the
  // current script in place.
  lines_ = textLines(text);
  if (lines_.size() > kMaxLines) lines_.resize(kMaxLines);
  refill();
  selected_ = 0;
  return true;
}

bool MacroEditor::write(const std::string& path) const {
  std::string text;
  // Each line ends in a newline, the last one included, so an empty entry becomes a bare newline.
  for (const std::string& line : lines_)
    text += line + "\n";
  WriteResult written = writeSharedTextFile(path, text, form_);
  if (written.ok()) return true;
  std::fputs("\n>> Error : file not reading..", stdout);
  return written.report();
}

void MacroEditor::open() {
  std::string chosen;
  const int rc = host::ui::getFileD("Select File to open", startPath(), "SCR", 2, chosen);
  emptyList_ = false;
  if (rc != host::RTNORM) return;
  const std::filesystem::path found = host::editor::findFile(chosen);
  if (found.empty()) return;
  fileDialogPath_ = found.string();
  if (!read(fileDialogPath_)) return;
  ui::setTile(d_, "ky_EdiBx", "");
  if (lines_.empty()) return;
  select(0);
  ui::setTile(d_, "ky_Pass", fileDialogPath_);
}

void MacroEditor::save() {
  std::string chosen;
  if (host::ui::getFileD("File to Save", startPath(), "SCR", 1, chosen) != host::RTNORM) return;
  if (!write(chosen)) return;
  // The start path and the path tile follow the saved file only after the write succeeded;
  // accept() then writes to that same path.
  fileDialogPath_ = chosen;
  ui::setTile(d_, "ky_Pass", chosen);
}

void MacroEditor::accept() {
  std::string path;
  // OK writes to whatever the path tile holds, not to fileDialogPath_. The dialog closes only if
  // the write succeeds, so a failed one leaves the lines on screen.
  ui::getTile(d_, "ky_Pass", path);
  if (path.empty()) path = "default.scr";
  if (write(path)) ui::doneDialog(nullptr, 1);
}

}  // namespace

}  // namespace qv::util

void UserMacroEdit() {
  using namespace qv::util;
  qv::runCommand({.banner = "\n>> User Macro Edit"}, [] {
    const char* failed = "Unable to initialize dialogue box called ume.dcl \n";
    // Declared outside the setup lambda so that the editor outlives it; the callbacks registered
    // by prepare() point into this object.
    std::unique_ptr<MacroEditor> editor;
    qv::showDclDialog("ume.dcl", "ume", failed, failed, [&](host::ui::DclHandle d) {
      editor = std::make_unique<MacroEditor>(d);
      editor->prepare();
    });
  });
}
