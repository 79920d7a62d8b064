// PlotManager: a list of drawings, each kept with its own plot settings, plotted in one go by a
// script of the host's command-line PLOT for a built-in plotter or a user-defined answer
// template; the user-defined plotters are made, changed and deleted in a second dialog.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/base/ascii_case.h"
#include "host/editor/file_search.h"
#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/paths.h"
#include "host/os/text_file_form.h"
#include "host/ui/get_file_dialog.h"
#include "library/plot_files.h"
#include "library/utility_module.h"
#include "runtime/command_frame.h"
#include "runtime/cp949_cut.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/info_data_file.h"
#include "runtime/shared_text_file.h"
#include "runtime/text_lines.h"
#include "runtime/write_failure.h"

namespace qv::util {

namespace {

namespace ui = host::ui;
namespace fs = std::filesystem;

std::string infoFile(const std::string& name) {
  return infoDataFilePath(name).string();
}

// The file's lines; none when it cannot be read. Its lines with a byte not of its coding are
// named when `named`.
std::vector<std::string> readLines(const std::string& path, bool named = false) {
  std::string text;
  std::vector<std::string> badLines;
  if (readSharedTextFile(path, text, named ? &badLines : nullptr) != SharedTextRead::kOk) return {};
  for (const std::string& line : badLines)
    print("\n" + line);
  return textLines(text);
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return writeSharedTextFile(path, text).report();
}

// The plot script is made for this run alone: written whole, never merged with a script another
// session wrote, in the coding of the list it comes from (the host reads either), so that a
// drawing a UTF-8 list names is plotted whatever characters its name has.
bool writeScript(const std::string& path, const std::string& text, const std::string& list,
                 std::string& detail) {
  std::string listBytes, bytes;
  // The list's bytes serve only to find its coding; the rows themselves have already gone into
  // text.
  host::os::readWholeFile(list, listBytes);
  std::vector<char32_t> unconvertible;
  // A character that this coding cannot hold ends the attempt before the file is written, so no
  // script with an altered path comes about.
  if (!host::os::encodeLikeFile({}, text, bytes, &unconvertible,
                                {host::os::textFileCoding(listBytes), false, ""})) {
    detail = unsavableCharactersDetail(path, unconvertible);
    return false;
  }
  const host::ErrorStatus status = host::os::writeFileAtomically(path, bytes);
  if (status == host::ErrorStatus::eOk) return true;
  detail = writeFailureText(path, status);
  return false;
}

// Whether OPEN will find the drawing: the file as named (a backslash may be a character of its
// name), or the file the host's drawing search finds for it.
bool drawingFileExists(const std::string& path) {
  std::error_code ec;
  fs::path named(path);
  if (fs::is_regular_file(named, ec)) return true;
  // A ".dwg" that is not there may stand for the ".dxf" beside it. replace_extension changes named
  // itself, so this has to follow the test of the name as given.
  if (host::sameIgnoringAsciiCase(named.extension().string(), ".dwg") &&
      fs::is_regular_file(named.replace_extension(".dxf"), ec))
    return true;
  return !host::editor::findDrawingFile(path).empty();
}

bool sameText(const std::string& a, const std::string& b) {
  return host::sameIgnoringAsciiCase(a, b);
}

// The plotter index splits its rows at blanks: a name holding one would come back split.
bool hasBlank(const std::string& text) {
  for (unsigned char c : text)
    if (std::isspace(c) || c < 0x20) return true;
  return false;
}

void fillList(ui::DclHandle d, const char* key, const std::vector<std::string>& items) {
  ui::startList(d, key);
  for (const std::string& item : items)
    ui::addList(item);
  ui::endList();
}

// The order is fixed: showSettings picks the key with rotation / 90, and prepare gives the tile at
// position k the rotation k * 90.
const char* const kRotationKeys[] = {"r0", "r90", "r180", "r270"};

// Whether SAVEAS would find a drawing at `path`: the file, or the ".dxf" beside a ".dwg".
bool drawingExists(fs::path path) {
  path = host::os::toHostPath(path.string());
  if (!host::os::findCaseInsensitive(path).empty()) return true;
  return sameText(path.extension().string(), ".dwg") &&
         !host::os::findCaseInsensitive(path.replace_extension(".dxf")).empty();
}

// The current drawing saved under a name the user gives; false when none was given or the
// save failed.
bool saveUntitledDrawing() {
  std::string path;
  if (host::ui::getFileD("현재 도면 저장", "", "dwg", host::ui::kGetFileSave, path) != host::RTNORM)
    return false;
  std::vector<InputToken> answers{word("_.saveas"), word(path)};
  // SAVEAS asks about replacing only when the file is there. A Yes sent without that question
  // would be left over and taken as the next command.
  if (drawingExists(path)) answers.push_back(word("Yes"));
  command(answers);
  // The outcome is read from DWGTITLED, which stays 0 while the drawing has no name of its own, so
  // a save that failed or was broken off gives false.
  return sysInt("DWGTITLED") != 0;
}

// State of the main dialog. The lines of the list file, drawings_ and the rows of the list box
// share one index, so adding and removing must touch all three. prepare runs while the dialog is
// set up and leaves callbacks holding this object, which must therefore outlive the dialog.
// writeAndRun belongs after the dialog has closed and reads the list file again.
class PlotManagerDialog {
 public:
  explicit PlotManagerDialog(ui::DclHandle d) : d_(d) {}

  void prepare();
  bool accepted() const { return ok_; }
  void writeAndRun();

 private:
  std::string listPath() const { return infoFile("PLOT_LST.TXT"); }
  std::string indexPath() const { return infoFile("PLOT_INF.TXT"); }
  std::string templatePath(const std::string& name) const { return infoFile(name + ".PLM"); }
  std::vector<std::string> drawingPaths() const;
  void loadSettings(int n);
  void showSettings();
  void fillPlotters();
  void addDrawing();
  void removeDrawing();
  void choosePlotter(int index);
  void newPlotter();
  void modifyPlotter();
  void deletePlotter();
  bool runPlotterDialog(Plotter& plotter, bool isNew);

  ui::DclHandle d_;
  std::vector<PlotListEntry> drawings_;
  // What the setting tiles hold, given to the next drawing that is added. Changing it does not
  // alter rows already in the list.
  PlotSettings current_;
  std::vector<Plotter> plotters_;
  // Position in the plotter list: 0 and 1 are the built-ins, and n from 2 up means plotters_[n -
  // 2].
  int plotter_ = 0;
  // Answer lines of the user-defined plotter last chosen, and at the same time the working copy
  // that the plotter dialog edits.
  std::vector<std::string> template_;
  int selectedDrawing_ = 0;
  // Stays false unless OK is pressed, so a dialog closed in another way plots nothing.
  bool ok_ = false;
};

std::vector<std::string> PlotManagerDialog::drawingPaths() const {
  std::vector<std::string> out;
  for (const PlotListEntry& e : drawings_)
    out.push_back(e.path);
  return out;
}

void PlotManagerDialog::loadSettings(int n) {
  std::vector<std::string> lines = readLines(listPath());
  // An index outside the file, as with an empty list, leaves current_ and the tiles as they are.
  if (n < 0 || n >= static_cast<int>(lines.size())) return;
  current_ = parsePlotListLine(lines[n]).settings;
  showSettings();
}

void PlotManagerDialog::showSettings() {
  ui::setTile(d_, "xs", current_.plotted);
  ui::setTile(d_, "ys", current_.drawing);
  ui::setTile(d_, "ox", current_.originX);
  ui::setTile(d_, "oy", current_.originY);
  ui::setTile(d_, "fs", current_.fit == "1" ? "1" : "0");
  // A rotation of 270 gives 270 / 90 = 3 and so "r270"; the remainder keeps larger values within
  // the four keys.
  ui::setTile(d_, kRotationKeys[current_.rotation / 90 % 4], "1");
  // The area tiles are keyed by the small letter: 'D' plus the distance from 'A' to 'a' gives "d".
  ui::setTile(d_, std::string(1, static_cast<char>(current_.area + 'a' - 'A')), "1");
}

void PlotManagerDialog::fillPlotters() {
  std::vector<std::string> names(std::begin(kBuiltInPlotters), std::end(kBuiltInPlotters));
  for (const Plotter& p : plotters_)
    names.push_back(p.description);
  fillList(d_, "wplt", names);
  ui::setTile(d_, "wplt", std::to_string(plotter_));
}

void PlotManagerDialog::prepare() {
  // Each line read gives an entry, even one without a path, because loadSettings and removeDrawing
  // use the same position for the file's lines.
  for (const std::string& line : readLines(listPath(), true))
    drawings_.push_back(parsePlotListLine(line));
  loadSettings(0);
  fillList(d_, "dwg", drawingPaths());
  if (!drawings_.empty()) ui::setTile(d_, "dwg", "0");
  std::string index;
  std::vector<std::string> badIndexLines;
  if (readSharedTextFile(indexPath(), index, &badIndexLines) == SharedTextRead::kOk)
    plotters_ = parsePlotterIndex(index);
  for (const std::string& line : badIndexLines)
    print("\n" + line);
  fillPlotters();

  ui::actionTile(d_, "dwg", [this](const ui::DclCallbackPacket& p) {
    // The selection follows every event of the list box, but settings are loaded only for reason
    // 1, a plain pick. Loading replaces what was set in the tiles before.
    selectedDrawing_ = std::atoi(p.value.c_str());
    if (p.reason == 1) loadSettings(selectedDrawing_);
  });
  ui::actionTile(d_, "sdwg", [this](const ui::DclCallbackPacket&) { addDrawing(); });
  ui::actionTile(d_, "ddwg", [this](const ui::DclCallbackPacket&) { removeDrawing(); });
  ui::actionTile(d_, "xs", [this](const ui::DclCallbackPacket& p) { current_.plotted = p.value; });
  ui::actionTile(d_, "ys", [this](const ui::DclCallbackPacket& p) { current_.drawing = p.value; });
  ui::actionTile(d_, "ox", [this](const ui::DclCallbackPacket& p) { current_.originX = p.value; });
  ui::actionTile(d_, "oy", [this](const ui::DclCallbackPacket& p) { current_.originY = p.value; });
  ui::actionTile(d_, "fs", [this](const ui::DclCallbackPacket&) {
    // The stored value is flipped instead of reading the tile, so the two agree only as long as
    // they started alike, which showSettings brings about. Any value but "0" counts as on.
    current_.fit = current_.fit != "0" ? "0" : "1";
  });
  // k is copied into each callback, since the callbacks run after this loop has ended.
  for (int k = 0; k < 4; ++k)
    ui::actionTile(d_, kRotationKeys[k],
                   [this, k](const ui::DclCallbackPacket&) { current_.rotation = k * 90; });
  for (char area : {'D', 'E', 'L'})
    ui::actionTile(d_, std::string(1, static_cast<char>(area + 'a' - 'A')),
                   [this, area](const ui::DclCallbackPacket&) { current_.area = area; });
  ui::actionTile(d_, "wplt", [this](const ui::DclCallbackPacket& p) {
    choosePlotter(std::atoi(p.value.c_str()));
  });
  ui::actionTile(d_, "pc", [this](const ui::DclCallbackPacket&) { newPlotter(); });
  ui::actionTile(d_, "pm", [this](const ui::DclCallbackPacket&) { modifyPlotter(); });
  ui::actionTile(d_, "pd", [this](const ui::DclCallbackPacket&) { deletePlotter(); });
  ui::actionTile(d_, "accept", [this](const ui::DclCallbackPacket&) {
    // The button only records the outcome and closes the dialog; the checks and the script wait
    // for writeAndRun.
    ok_ = true;
    ui::doneDialog(nullptr, 1);
  });
  ui::actionTile(d_, "cancel", [this](const ui::DclCallbackPacket&) {
    ok_ = false;
    ui::doneDialog(nullptr, 0);
  });
}

void PlotManagerDialog::addDrawing() {
  std::string path;
  if (host::ui::getFileD("도면 파일 선택", "", "dwg;dxb", 0, path) != host::RTNORM) return;
  // A comma would blur the fields of the list row and a quote would end the quoted path in the
  // script early, so such a path is refused before anything is stored.
  if (!isScriptablePath(path)) {
    ui::alert("도면 경로에 제어 문자, 따옴표(\")나 쉼표(,)가 있어 목록에 넣을 수 없습니다.");
    return;
  }
  // Letter case is ignored, so "A.dwg" is refused when "a.dwg" from the same folder is listed.
  for (const PlotListEntry& e : drawings_)
    if (sameText(e.path, path)) {
      ui::alert("도면 이름이 올바르지 않습니다.");
      return;
    }
  PlotListEntry entry{path, current_};
  // The new row is appended to what the file holds now, and the file is written before drawings_
  // changes. When writing fails, drawings_ and the list box stay as they were.
  std::vector<std::string> lines = readLines(listPath());
  lines.push_back(plotListLine(entry));
  if (!writeLines(listPath(), lines)) {
    ui::alert("도면 목록 파일 " + listPath() + "을 저장하지 못했습니다.");
    return;
  }
  drawings_.push_back(entry);
  fillList(d_, "dwg", drawingPaths());
}

void PlotManagerDialog::removeDrawing() {
  // selectedDrawing_ keeps its number after a removal, so once the last row has gone it points
  // past the end and this check stops a second removal.
  if (drawings_.empty() || selectedDrawing_ < 0 ||
      selectedDrawing_ >= static_cast<int>(drawings_.size()))
    return;
  std::vector<std::string> lines = readLines(listPath());
  // The file is read afresh and may have fewer lines than drawings_, so the index is checked
  // against it separately.
  if (selectedDrawing_ < static_cast<int>(lines.size()))
    lines.erase(lines.begin() + selectedDrawing_);
  writeLines(listPath(), lines);
  drawings_.erase(drawings_.begin() + selectedDrawing_);
  fillList(d_, "dwg", drawingPaths());
}

void PlotManagerDialog::choosePlotter(int index) {
  plotter_ = index;
  // Index 2 is plotters_[0]. Choosing a built-in leaves template_ alone, which does no harm
  // because plotScript does not use it for plotters 0 and 1.
  if (index >= 2 && index - 2 < static_cast<int>(plotters_.size()))
    template_ = readLines(templatePath(plotters_[index - 2].templateName));
}

void PlotManagerDialog::newPlotter() {
  Plotter plotter;
  // The plotter dialog edits template_ directly. A new plotter has to start with no answer lines,
  // so the former ones are set aside and put back on Cancel.
  std::vector<std::string> kept = template_;
  template_.clear();
  if (!runPlotterDialog(plotter, true)) {
    template_ = kept;
    return;
  }
  plotters_.push_back(plotter);
  // By now the dialog has written the template file, so the index row follows the file it names.
  writeLines(indexPath(), textLines(plotterIndexText(plotters_)));
  // The size already includes the new plotter: the first user-defined one gets 1 + 1 = 2, its
  // place right behind the two built-ins. template_ still holds its lines, so it can be plotted
  // with at once.
  plotter_ = static_cast<int>(plotters_.size()) + 1;
  fillPlotters();
}

void PlotManagerDialog::modifyPlotter() {
  if (plotter_ < 2 || plotter_ - 2 >= static_cast<int>(plotters_.size())) return;
  Plotter& plotter = plotters_[plotter_ - 2];
  // Editing starts from the template file, not from what template_ held, and Cancel reads the file
  // again to drop the edits. Both names are locked in this mode, so the index needs no rewriting.
  template_ = readLines(templatePath(plotter.templateName));
  if (runPlotterDialog(plotter, false))
    writeLines(templatePath(plotter.templateName), template_);
  else
    template_ = readLines(templatePath(plotter.templateName));
}

void PlotManagerDialog::deletePlotter() {
  if (plotter_ < 2 || plotter_ - 2 >= static_cast<int>(plotters_.size())) return;
  const std::string path = templatePath(plotters_[plotter_ - 2].templateName);
  std::error_code ec;
  const fs::path file = host::os::findCaseInsensitive(host::os::toHostPath(path));
  // The template goes first: when it cannot be found or removed, plotters_ and the index stay as
  // they were and the plotter remains in the list.
  if (file.empty() || !fs::remove(file, ec)) {
    print("\n<*ERROR*> '" + path + "' 파일을 삭제할 수 없습니다.");
    return;
  }
  plotters_.erase(plotters_.begin() + (plotter_ - 2));
  // Back to the first built-in before the list is refilled, because fillPlotters selects the row
  // plotter_ names and the old number may now lie past the end.
  plotter_ = 0;
  fillPlotters();
  // With no user-defined plotter left the index file is removed instead of being written empty;
  // prepare then simply finds no plotters to read.
  if (plotters_.empty())
    fs::remove(host::os::findCaseInsensitive(host::os::toHostPath(indexPath())), ec);
  else
    writeLines(indexPath(), textLines(plotterIndexText(plotters_)));
}

// The plotter dialog on `plotter` and the answer template; true on OK.
bool PlotManagerDialog::runPlotterDialog(Plotter& plotter, bool isNew) {
  // The callbacks below share these locals. -1 means that no template line is picked.
  int selected = -1;
  std::string typed;
  bool ok = false;
  showDclDialog("plot_mng.dcl", "plot_usr", nullptr, nullptr, [&](ui::DclHandle u) {
    ui::setTile(u, "pd", plotter.description);
    ui::setTile(u, "pfn", plotter.templateName);
    // Mode 1 disables a tile. For an existing plotter the names stay fixed, since they tie its
    // index row to its template file, and only the answer lines can be edited.
    if (!isNew)
      for (const char* key : {"pd", "pfn", "cpd", "cpfn"})
        ui::modeTile(u, key, 1);
    fillList(u, "ps", template_);
    ui::actionTile(u, "pd", [&](const ui::DclCallbackPacket& p) { plotter.description = p.value; });
    ui::actionTile(u, "pfn",
                   [&](const ui::DclCallbackPacket& p) { plotter.templateName = p.value; });
    ui::actionTile(u, "ps",
                   [&](const ui::DclCallbackPacket& p) { selected = std::atoi(p.value.c_str()); });
    ui::actionTile(u, "in", [&](const ui::DclCallbackPacket& p) { typed = p.value; });
    ui::actionTile(u, "ins", [&](const ui::DclCallbackPacket&) {
      // The tile is asked directly, so the text standing in it counts even when its own callback
      // has not yet passed it on.
      ui::getTile(u, "in", typed);
      if (cp949Length(typed) > kTemplateLineMax) {
        ui::alert("템플릿의 한 줄은 19자까지 입력할 수 있습니다.");
        return;
      }
      // Empty input becomes the placeholder for a bare Enter. With B picked in A, B, C the new
      // line goes in before B; with nothing picked it goes to the end.
      const std::string line = typed.empty() ? kEnterLine : typed;
      if (selected >= 0 && selected < static_cast<int>(template_.size()))
        template_.insert(template_.begin() + selected, line);
      else
        template_.push_back(line);
      // The pick is dropped because its index would now name the inserted line instead of the one
      // that was picked.
      selected = -1;
      fillList(u, "ps", template_);
    });
    ui::actionTile(u, "del", [&](const ui::DclCallbackPacket&) {
      if (selected < 0 || selected >= static_cast<int>(template_.size())) return;
      template_.erase(template_.begin() + selected);
      selected = -1;
      fillList(u, "ps", template_);
    });
    const std::pair<const char*, const char*> holders[] = {{"fn", "<file_name>"},
                                                           {"pw", "<plot_what>"},
                                                           {"or", "<origin>"},
                                                           {"ro", "<rotate>"},
                                                           {"ff", "<fit_flag>"}};
    // Placeholders go to the end of the template whatever line is picked, and each callback
    // carries its own copy of its text.
    for (const auto& [key, holder] : holders)
      ui::actionTile(u, key, [&, text = std::string(holder)](const ui::DclCallbackPacket&) {
        template_.push_back(text);
        fillList(u, "ps", template_);
      });
    ui::actionTile(u, "accept", [&](const ui::DclCallbackPacket&) {
      // These checks apply to a new plotter alone. A failed one returns before doneDialog, so the
      // dialog stays open and the entries can be corrected.
      if (isNew) {
        if (plotter.description.empty()) return void(ui::alert("Nothing Plot name!!"));
        if (hasBlank(plotter.description))
          return void(
              ui::alert("플로터 이름에는 빈칸을 쓸 수 없습니다.\n"
                        "PLOT_INF.TXT는 플로터 이름과 템플릿 파일명을 빈칸으로 나눕니다."));
        for (const Plotter& p : plotters_)
          if (sameText(p.description, plotter.description))
            return void(ui::alert("Alreay exsist Plot name!!"));
        if (plotter.templateName.empty()) return void(ui::alert("Nothing Plotting file name!!"));
        if (hasBlank(plotter.templateName))
          return void(
              ui::alert("템플릿 파일명에는 빈칸을 쓸 수 없습니다.\n"
                        "PLOT_INF.TXT는 플로터 이름과 템플릿 파일명을 빈칸으로 나눕니다."));
        const std::string file = plotter.templateName + ".PLM";
        // The host's file search is asked as well as the Info folder, so a template of this name
        // found elsewhere also blocks the new one. An existing file is not overwritten from here.
        if (!host::editor::findFile(file).empty() ||
            !host::os::findCaseInsensitive(host::os::toHostPath(templatePath(plotter.templateName)))
                 .empty())
          return void(ui::alert("This file already exists.\nReplace existing file?"));
        // Written before the dialog closes; for an existing plotter modifyPlotter writes the lines
        // after it.
        writeLines(templatePath(plotter.templateName), template_);
      }
      ok = true;
      ui::doneDialog(nullptr, 1);
    });
    ui::actionTile(u, "cancel", [&](const ui::DclCallbackPacket&) { ui::doneDialog(nullptr, 0); });
  });
  return ok;
}

void PlotManagerDialog::writeAndRun() {
  if (!ok_ || drawings_.empty()) return;
  std::vector<PlotListEntry> listed;
  for (const std::string& line : readLines(listPath())) {
    // Rows come from the file again, so each drawing is plotted with its stored settings and not
    // with those in current_. A row that fails a check is named and skipped while the others go
    // on.
    PlotListEntry entry = parsePlotListLine(line);
    if (!isScriptablePath(entry.path))
      print("\n<*ERROR*> 도면 경로에 제어 문자, 따옴표나 쉼표가 있어 출력하지 않습니다: " +
            entry.path);
    else if (!drawingFileExists(entry.path))
      print("\n<*ERROR*> 도면 파일이 없어 출력하지 않습니다: " + entry.path);
    else
      listed.push_back(std::move(entry));
  }
  // When no row is left, this ends before the user is asked to name and save the current drawing.
  if (listed.empty()) return;
  // The script's QSAVE would ask a drawing never saved for its name and take the script's next
  // line as the answer: the name is asked here, once, and nothing is plotted without it.
  if (sysInt("DWGTITLED") == 0 && !saveUntitledDrawing()) {
    print("\n<*ERROR*> 현재 도면을 저장하지 않아 도면 목록을 출력하지 않습니다.");
    return;
  }
  const std::string script = infoFile("PLOT_MNG.SCR");
  std::string text = plotScript(listed, plotter_, template_);
  if (std::string detail; !writeScript(script, text, listPath(), detail)) {
    reportWriteFailure("출력 스크립트를 저장하지 못해 출력하지 않습니다: " + detail);
    return;
  }
  // With FILEDIA at 0, SCRIPT takes its file name from the command line; at 1 it could open a file
  // dialog instead.
  command({word("filedia"), word("0")});
  command({word("script"), word(script)});
  command({word("filedia"), word("1")});
}

}  // namespace

}  // namespace qv::util

int PlotManager() {
  using namespace qv::util;
  qv::runCommand({.banner = "\nPlot Manager Tool"}, [] {
    const char* failed = "Unable to initialize dialogue box called  plot_mng.dcl\n";
    std::unique_ptr<PlotManagerDialog> dialog;
    // The object is made inside the setup callback, which is where the dialog's handle is first at
    // hand, and is owned out here so that it outlives the dialog.
    qv::showDclDialog("plot_mng.dcl", "plot_mng", failed, failed, [&](host::ui::DclHandle d) {
      dialog = std::make_unique<PlotManagerDialog>(d);
      dialog->prepare();
    });
    // Host commands have to wait until the dialog is gone, so this comes after showDclDialog
    // returns. dialog is null when the setup callback never ran, and then nothing is plotted.
    if (dialog) dialog->writeAndRun();
  });
  return host::RTNORM;
}
