/*
 * Runs the project manager from typed lines: each line becomes the same menu command, message,
 * pointer event or keystroke that the window would get, and the result is printed as text. The
 * program record built at the end passes each line to the dispatcher, which splits off the command
 * word, finds it in one static table and calls its handler with the remaining text. Handlers share
 * a session of references to the window, its list, the output and the error text. A handler that
 * refuses sets the error and returns false. Drawings, headings and tree items are looked up again
 * for each command, so no row is remembered between lines.
 */
#include "projectmanager/project_terminal.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <sstream>

#include "host/base/ascii_case.h"
#include "host/os/display_width.h"
#include "host/os/paths.h"
#include "host/ui/dialog_picture.h"
#include "projectmanager/project_ids.h"
#include "runtime/write_failure.h"

namespace qv::pm {
namespace {

// Splits at blanks and tabs only. "  edit  A b c " returns "edit" and leaves "A b c " in `rest`:
// blanks before the second word go, blanks at the end stay. A blank line gives two empty strings.
// `rest` must not be the same string as `line`, because it is written before the word is cut out.
std::string firstWord(const std::string& line, std::string& rest) {
  const std::size_t b = line.find_first_not_of(" \t");
  if (b == std::string::npos) {
    rest.clear();
    return {};
  }
  const std::size_t e = line.find_first_of(" \t", b);
  const std::size_t r =
      e == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", e);
  rest = r == std::string::npos ? std::string() : line.substr(r);
  return line.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

// The visible columns that show text (not the blank first column nor the icon).
std::vector<int> textColumns(const CGfxListControl& list) {
  std::vector<int> columns;
  const host::ui::ReportList* report = list.Window();
  // A list without a window gives no columns rather than an error.
  for (int c = 0; report && c < report->columnCount(); ++c)
    if (!report->columnTitle(c).empty()) columns.push_back(c);
  return columns;
}

// Returns the first column whose title matches, or -1. An empty caption matches nothing, otherwise
// it would find the untitled columns.
int columnByCaption(const CGfxListControl& list, const std::string& caption) {
  const host::ui::ReportList* report = list.Window();
  for (int c = 0; report && c < report->columnCount(); ++c)
    if (!caption.empty() && host::sameIgnoringAsciiCase(report->columnTitle(c), caption)) return c;
  return -1;
}

// The recent list holds drawings of many folders and the list has no column for them: the
// listing adds one, as the column after the list's own.
constexpr int kFolderColumn = -1;

// The list as shown, one row a line; `recent` (the recent tab's store) adds the folder column.
void printList(const CGfxListControl& list, const DrawingStore* recent, std::ostream& out) {
  const host::ui::ReportList* report = list.Window();
  std::vector<int> columns = textColumns(list);
  if (recent) columns.push_back(kFolderColumn);
  // In the folder column the row's item data is taken as a record id of the recent store; a row
  // whose record is gone shows an empty folder. All other columns read the list's own cell text.
  auto cell = [&](int r, int c) {
    if (c != kFolderColumn) return list.GetCellText(r, c);
    const DrawingEntry* e = recent->findById(int(report->itemData(r)));
    return e ? host::os::toHostPath(e->folder) : std::string();
  };
  auto title = [&](int c) {
    return c == kFolderColumn ? std::string("폴더") : report->columnTitle(c);
  };
  // Each column is as wide as its widest title or cell, measured in display width and not in
  // bytes, since a Hangul syllable takes three bytes in UTF-8. Heading rows are left out because
  // they are printed outside the columns.
  std::vector<std::size_t> widths;
  for (int c : columns) {
    std::size_t w = host::os::displayWidth(title(c));
    for (int r = 0; r < report->count(); ++r)
      if (!list.IsHeadingRow(r)) w = std::max(w, host::os::displayWidth(cell(r, c)));
    widths.push_back(w);
  }
  auto line = [&](auto text) {
    std::string s;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i) s += " | ";
      s += host::os::padToWidth(text(columns[i]), widths[i]);
    }
    // Cuts the padding after the last text. For a line of blanks only, find_last_not_of gives
    // npos, and npos + 1 wraps to 0, so the line comes out empty.
    out << s.substr(0, s.find_last_not_of(' ') + 1) << "\n";
  };
  line(title);
  if (report->count() == 0) out << CGfxListControl::kEmptyText << "\n";
  for (int r = 0; r < report->count(); ++r) {
    if (list.IsHeadingRow(r)) {
      CListCategorySet* set = list.GetCategorySet();
      // The index stays -1 without a category set or for an unknown category, and such a heading
      // is printed as closed. The index is tested before it is used on the vector.
      const int index = set ? set->FindCategoryIndex(report->itemData(r)) : -1;
      const bool open = index >= 0 && set->Categories()[std::size_t(index)].expanded;
      out << (open ? "- [" : "+ [") << report->itemText(r, 0) << "]\n";
      continue;
    }
    line([&](int c) { return cell(r, c); });
  }
}

// Finds a row by its shown text, the first hit from the top. A heading must match exactly, while a
// drawing's title matches without regard to Latin case. Rows under a closed heading are not in the
// list, so they are not found.
int rowByName(const CGfxListControl& list, const std::string& name) {
  const host::ui::ReportList* report = list.Window();
  // The title column is recognized by its column data 3, not by its place or caption. When it
  // isn't among the columns, only headings can match.
  const int titleColumn = [&] {
    for (int c = 0; c < report->columnCount(); ++c)
      if (report->columnData(c) == 3) return c;
    return -1;
  }();
  for (int r = 0; report && r < report->count(); ++r) {
    if (list.IsHeadingRow(r)) {
      if (report->itemText(r, 0) == name) return r;
      continue;
    }
    if (titleColumn >= 0 && host::sameIgnoringAsciiCase(list.GetCellText(r, titleColumn), name))
      return r;
  }
  return -1;
}

// Expects the word in lower case already. On any other word `on` keeps its value and the error is
// set.
bool onOff(const std::string& word, bool& on, std::string& error) {
  if (word == "on" || word == "off") {
    on = word == "on";
    return true;
  }
  error = "on 또는 off를 입력하십시오.";
  return false;
}

// Runs a view or frame command so that it ends ticked as `on`.
void setTicked(CMainFrame& frame, int command, bool on) {
  // The command flips the state, so it is sent only when the present tick differs. Without the
  // test a second "category on" would switch the view off again.
  if (frame.updateCommand(command).checked != on) frame.OnCommand(command);
}

void printTree(const CFolderTreeCtrl& folders, std::ostream& out) {
  const host::ui::TreeControl& tree = folders.Tree();
  const host::ui::ControlView shown = tree.view();
  // The view's value holds the selected item's place among the shown items as decimal text. The
  // places printed here count from 0, unlike the drawing numbers, which count from 1.
  const int selected = std::atoi(shown.value.c_str());
  for (std::size_t i = 0; i < shown.items.size(); ++i)
    out << (int(i) == selected ? "* " : "  ") << i << " " << shown.items[i] << "\n";
}

// A shown item of the tree by its number in `tree`'s listing.
int treeItem(const CFolderTreeCtrl& folders, const std::string& number, std::string& error) {
  // A number means a place among the items visible now, so opening or closing a folder shifts the
  // numbers below it. That is why onTreeItem lists the tree again after acting.
  const std::vector<int> shown = folders.Tree().visibleItems();
  char* end = nullptr;
  const long i = std::strtol(number.c_str(), &end, 10);
  // `*end` refuses text after the digits, such as "3x", and the size test also catches a number
  // too large for strtol, which returns the largest long.
  if (number.empty() || *end || i < 0 || i >= long(shown.size())) {
    error = "트리에 없는 번호입니다: " + number;
    // 0 stands for "no item" here, and onTreeItem tests for it before acting.
    return 0;
  }
  return shown[std::size_t(i)];
}

// What a command works on, and where it prints.
struct Session {
  // Holds references only and lives for one command; run builds a new one each time. `error` has
  // meaning only when the handler returned false.
  CProjectApp& app;
  CMainFrame& frame;
  CSuperGridView& view;
  CGfxListControl& list;
  std::ostream& out;
  std::string& error;
};

// The tab the list shows: the recent drawings, or the work folder's.
std::string currentTab(const DrawingStore& store) {
  return store.mode == DrawingStore::kWorkFolder
             ? "작업폴더 탭: " + host::os::toHostPath(store.Folder())
             : std::string("최근도면 탭");
}

// The list, after the line that says which tab it is.
void showList(Session& s) {
  const DrawingStore& store = s.app.Store();
  s.out << currentTab(store) << "\n";
  printList(s.list, store.mode == DrawingStore::kRecent ? &store : nullptr, s.out);
}

// The places in `entries` of the drawings a word names: by file name (ignoring the case of
// Latin letters), else by number (the ID column, from 1), else by path (the ".dwg", the file
// on disk, or the path without its extension). A file name the recent list holds in several
// folders names them all.
std::vector<std::size_t> entriesNamed(const DrawingStore::List& entries, const std::string& name) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (host::sameIgnoringAsciiCase(entries[i]->fileTitle, name)) found.push_back(i);
  // File names come first, so a drawing titled "12" is found by that title even when the list has
  // a twelfth entry. An empty name finds nothing.
  if (!found.empty() || name.empty()) return found;
  if (name.find_first_not_of("0123456789") == std::string::npos) {
    // The number counts from 1 and the result from 0: "3" gives place 2. "0", a number beyond the
    // list and one too large for strtoul all leave the result empty. Text of digits only returns
    // here and is not tried as a path.
    const unsigned long n = std::strtoul(name.c_str(), nullptr, 10);
    if (n >= 1 && n <= entries.size()) found.push_back(n - 1);
    return found;
  }
  // Both sides are compared in the host's path form and in lower case, so the typed path may use
  // either form.
  const std::string wanted = host::lowerAscii(host::os::toHostPath(name));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const DrawingEntry& e = *entries[i];
    for (const std::string& path :
         {drawingPath(e), drawingFile(e),
          host::os::joinPath(host::os::toHostPath(e.folder), e.fileTitle)})
      if (host::lowerAscii(path) == wanted) {
        // An entry is added once even when several of its three spellings are the same path. A
        // second entry would make callers take one drawing for an ambiguous name.
        found.push_back(i);
        break;
      }
  }
  return found;
}

// Several drawings of one file name: each with its number and folder, to choose by either.
std::string sameNames(const DrawingStore::List& entries, const std::string& name,
                      const std::vector<std::size_t>& found) {
  // The printed numbers are the places plus 1, the same numbers entriesNamed accepts, so the user
  // can type one back.
  std::string places;
  for (std::size_t i : found)
    places += (places.empty() ? "" : ", ") + std::to_string(i + 1) + " " +
              host::os::toHostPath(entries[i]->folder);
  return "같은 파일명의 도면이 여럿입니다: " + name + " (" + places +
         "). 번호나 경로로 선택하십시오.";
}

// The row of the list that shows the drawing of record id `id`; -1 when none shows it.
int rowOfEntry(const CGfxListControl& list, int id) {
  // Heading rows are skipped because their item data identifies a category, and that value could
  // equal a record id.
  const host::ui::ReportList* report = list.Window();
  for (int r = 0; report && r < report->count(); ++r)
    if (!list.IsHeadingRow(r) && int(report->itemData(r)) == id) return r;
  return -1;
}

// The work-folder tree's commands.
bool listTree(Session& s, const std::string&) {
  printTree(s.frame.projectBar().Folders(), s.out);
  return true;
}

bool gotoFolder(Session& s, const std::string& rest) {
  CFolderTreeCtrl& folders = s.frame.projectBar().Folders();
  if (!folders.NavigateTo(rest)) {
    s.error = "폴더를 찾을 수 없습니다: " + rest;
    return false;
  }
  // Prints the path of the item the tree has selected now, not the text that was typed.
  s.out << folders.itemPath(folders.Tree().selected()) << "\n";
  return true;
}

// expand, collapse and select-folder: the item by its number, then the tree listed again.
bool onTreeItem(Session& s, const std::string& rest,
                const std::function<void(CFolderTreeCtrl&, int item)>& act) {
  CFolderTreeCtrl& folders = s.frame.projectBar().Folders();
  // The number is resolved before `act` runs, while it still fits the listing the user saw. A bad
  // number leaves the tree untouched.
  const int item = treeItem(folders, rest, s.error);
  if (!item) return false;
  act(folders, item);
  printTree(folders, s.out);
  return true;
}

bool expandItem(Session& s, const std::string& rest) {
  return onTreeItem(s, rest, [](CFolderTreeCtrl& f, int item) { f.Tree().expand(item); });
}

bool collapseItem(Session& s, const std::string& rest) {
  return onTreeItem(s, rest, [](CFolderTreeCtrl& f, int item) { f.collapse(item); });
}

bool selectFolder(Session& s, const std::string& rest) {
  // userSelect is given the place in the shown list, not the item id, so the text treeItem has
  // already checked is parsed once more. The lambda may hold `rest` by reference because it runs
  // before this function returns.
  return onTreeItem(
      s, rest, [&rest](CFolderTreeCtrl& f, int) { f.Tree().userSelect(std::atoi(rest.c_str())); });
}

// new-folder and delete-folder: the frame's menu command, on the work-folder tab only.
bool folderMenu(Session& s, int id, const std::string& word) {
  CFolderTreeCtrl& folders = s.frame.projectBar().Folders();
  if (!s.frame.updateCommand(id).enabled) {
    s.error = "작업폴더 탭에서만 쓸 수 있는 명령입니다: " + word;
    return false;
  }
  s.frame.OnCommand(id);
  // If the command leaves a label open for editing, its present name is printed. A following
  // rename-folder then applies to that item first.
  if (folders.editingItem()) s.out << folders.Tree().itemText(folders.editingItem()) << "\n";
  return true;
}

bool renameFolder(Session& s, const std::string& rest) {
  // A name in double quotes is taken as it stands, blanks at its ends too.
  std::string name = rest;
  // Quotes keep leading blanks, which firstWord would otherwise have dropped: "\" a \"" gives " a
  // ". A lone quote is refused by the size test, and a blank after the closing quote also counts
  // as not closed.
  if (!name.empty() && name.front() == '"') {
    if (name.size() < 2 || name.back() != '"') {
      s.error = "따옴표로 시작한 이름은 따옴표로 닫으십시오: " + rest;
      return false;
    }
    name = name.substr(1, name.size() - 2);
  }
  CFolderTreeCtrl& folders = s.frame.projectBar().Folders();
  // The item whose label is being edited comes before the selected one, so new-folder followed by
  // rename-folder names the new folder.
  const int item = folders.editingItem() ? folders.editingItem() : folders.Tree().selected();
  if (folders.Kind(item) != CFolderTreeCtrl::kFolder) {
    s.error = "이름을 바꿀 폴더를 먼저 선택하십시오.";
    return false;
  }
  folders.endLabelEdit(item, name);
  // Reads the name back from the tree, so the output shows what the item is called after the edit,
  // whether or not the typed name was taken.
  s.out << folders.Tree().itemText(item) << "\n";
  return true;
}

// Fills `out` and tells whether exactly `count` numbers were read. The loop always ends on a
// failed read, so eof is what separates the end of the text from a wrong character: "10,20" stops
// at the comma with one number and is refused.
bool numbers(const std::string& text, std::vector<int>& out, std::size_t count) {
  out.clear();
  std::istringstream in(text);
  int v = 0;
  while (in >> v)
    out.push_back(v);
  return in.eof() && out.size() == count;
}

// The preview window's commands.
bool openPreview(Session& s, const std::string&) {
  // Asks the menu state first, since the preview command is enabled only when it has a drawing to
  // show. After the command the window may still be absent, in which case no title is printed.
  if (!s.frame.updateCommand(CMainFrame::kPreviewWindow).enabled) {
    s.error = "먼저 도면을 선택하십시오.";
    return false;
  }
  s.frame.OnCommand(CMainFrame::kPreviewWindow);
  if (COpenDwgView* view = s.frame.previewWindow()) s.out << view->Title() << "\n";
  return true;
}

// A command on the open preview window: `act` false with the error set refuses; afterwards the
// view's size is printed while the window stays open.
bool onPreview(Session& s, const std::function<bool(COpenDwgView&)>& act) {
  COpenDwgView* view = s.frame.previewWindow();
  if (!view) {
    s.error = "열린 미리보기 창이 없습니다.";
    return false;
  }
  if (!act(*view)) return false;
  // The window is asked for again because `act` may have closed it, and `view` would then point to
  // nothing.
  if (s.frame.previewWindow()) {
    const PreviewViewRecord& r = view->View();
    s.out << "view " << r.width << " x " << r.height << "\n";
  }
  return true;
}

bool previewFit(Session& s, const std::string&) {
  return onPreview(s, [](COpenDwgView& view) {
    view.OnDraw();
    return true;
  });
}

bool previewExtents(Session& s, const std::string&) {
  return onPreview(s, [](COpenDwgView& view) {
    view.OnRButtonDown();
    return true;
  });
}

// Plays a press at the first corner, a move and a second press at the other corner; it is not a
// drag. "10 10 200 150" presses at 10,10, moves to 200,150 and presses there.
bool previewZoom(Session& s, const std::string& rest) {
  return onPreview(s, [&](COpenDwgView& view) {
    std::vector<int> v;
    if (!numbers(rest, v, 4)) {
      s.error = "preview-zoom x1 y1 x2 y2를 입력하십시오.";
      return false;
    }
    view.OnLButtonDown(v[0], v[1]);
    view.OnMouseMove(v[2], v[3]);
    view.OnLButtonDown(v[2], v[3]);
    return true;
  });
}

bool previewSize(Session& s, const std::string& rest) {
  return onPreview(s, [&](COpenDwgView& view) {
    std::vector<int> v;
    // The count is tested first, so `v[0]` and `v[1]` exist when the limits are checked. Each side
    // must be from 2 to 4096.
    if (!numbers(rest, v, 2) || v[0] <= 1 || v[1] <= 1 || v[0] > 4096 || v[1] > 4096) {
      s.error = "preview-size 너비 높이(2~4096)를 입력하십시오.";
      return false;
    }
    view.OnSize(v[0], v[1]);
    return true;
  });
}

// The picture written; the view's size is not printed after it.
bool previewPng(Session& s, const std::string& rest) {
  COpenDwgView* view = s.frame.previewWindow();
  if (!view) {
    s.error = "열린 미리보기 창이 없습니다.";
    return false;
  }
  if (rest.empty()) {
    s.error = "파일 이름을 입력하십시오.";
    return false;
  }
  // A picture that cannot be written is said with its reason and fails the run; the script
  // goes on, as after every failed write.
  if (view->savePng(rest).report()) s.out << rest << "\n";
  return true;
}

// The category of a heading row, by its key ("계획", "분류명없음") or its whole heading text.
int headingRow(const CGfxListControl& list, const std::string& name) {
  // Without a category set or a list window there are no headings and the result is -1. Otherwise
  // the heading's item data leads to its category, whose key is compared along with the shown
  // text, and the first match wins.
  CListCategorySet* set = list.GetCategorySet();
  const host::ui::ReportList* report = list.Window();
  for (int r = 0; set && report && r < report->count(); ++r) {
    if (!list.IsHeadingRow(r)) continue;
    const int index = set->FindCategoryIndex(report->itemData(r));
    if (index >= 0 &&
        (set->Categories()[std::size_t(index)].key == name || report->itemText(r, 0) == name))
      return r;
  }
  return -1;
}

bool selectDrawing(Session& s, const std::string& name) {
  const DrawingStore::List& entries = s.app.Store().currentList();
  const std::vector<std::size_t> found = entriesNamed(entries, name);
  // Several drawings of one title are refused rather than the first one taken. A heading is tried
  // only when no drawing matches, so a drawing wins over a heading of the same text.
  if (found.size() > 1) {
    s.error = sameNames(entries, name, found);
    return false;
  }
  // A heading row is chosen by its text.
  const int row =
      found.empty() ? rowByName(s.list, name) : rowOfEntry(s.list, entries[found[0]]->id);
  if (row >= 0) {
    s.view.SelectRow(row);
    s.out << s.frame.itemText(kPathLabel) << "\n";
    return true;
  }
  // Grouped, a drawing under a closed heading is listed but not shown.
  if (!found.empty() && s.list.GetCategorySet()) {
    // The message names the heading to open. A drawing without a class lies under the kNoClass
    // heading, so that key stands in for the empty text and can be typed after "heading".
    const DrawingEntry& e = *entries[found[0]];
    const std::string key = e.classText.empty() ? CSuperGridView::kNoClass : e.classText;
    s.error = "닫힌 분류 아래의 도면입니다: " + name + " (heading " + key + ")";
    return false;
  }
  // The tab is named because the same word can mean a different drawing, or none, on the other
  // tab.
  s.error = "목록에 없는 도면입니다: " + name + " (" + currentTab(s.app.Store()) +
            "; 파일명, 번호나 경로로 선택하십시오)";
  return false;
}

bool toggleHeading(Session& s, const std::string& name) {
  if (!s.list.GetCategorySet()) {
    s.error = "분류 보기가 아닙니다. category on을 먼저 입력하십시오.";
    return false;
  }
  const int row = headingRow(s.list, name);
  if (row < 0) {
    s.error = "목록에 없는 분류입니다: " + name;
    return false;
  }
  // A double click on the heading's text, as a person opens or closes it.
  host::ui::PointerEvent click;
  click.doubleClick = true;
  // The event goes to column 1, or to column 0 when the list has just one column. The row was
  // looked up just before, as toggling changes the rows; the list is then printed afresh.
  s.list.Window()->userCell(row, s.list.Window()->columnCount() > 1 ? 1 : 0, click);
  showList(s);
  return true;
}

// The caption is the first word and all that follows is the new text, blanks included. The cell
// edited is in the row that is selected and focused.
bool editCell(Session& s, const std::string& rest) {
  std::string text;
  const std::string caption = firstWord(rest, text);
  const int column = columnByCaption(s.list, caption);
  const int row = s.view.selectedFocusedRow();
  if (row < 0) {
    s.error = "먼저 도면을 선택하십시오.";
    return false;
  }
  if (column < 0 || !s.list.EditCell(row, column)) {
    s.error = "편집할 수 없는 칸입니다: " + caption;
    return false;
  }
  // Without a text the cell is cleared with the Delete key instead of typing.
  if (text.empty())
    s.list.EditorKey(qv::kKeyDelete);
  else
    s.list.EditorType(text);
  // Return closes the editor and hands over the text; the cell is read afterwards so that the
  // output shows what the list kept.
  s.list.EditorKey(qv::kKeyReturn);
  s.out << caption << ": " << s.list.GetCellText(row, column) << "\n";
  return true;
}

// Works like editCell on the file name column, but an empty name is refused instead of clearing
// the cell. The column is found by its caption, so it must be among the list's columns.
bool renameDrawing(Session& s, const std::string& rest) {
  const int row = s.view.selectedFocusedRow();
  const int column = columnByCaption(s.list, "파일명");
  if (row < 0 || rest.empty()) {
    s.error = row < 0 ? "먼저 도면을 선택하십시오." : "새 파일명을 입력하십시오.";
    return false;
  }
  if (column < 0 || !s.list.EditCell(row, column)) {
    s.error = "파일명 칸이 보이지 않습니다.";
    return false;
  }
  s.list.EditorType(rest);
  s.list.EditorKey(qv::kKeyReturn);
  s.out << s.list.GetCellText(row, column) << "\n";
  return true;
}

// Lowers the word before onOff, which knows lower case only, so "ON" works too. The shown state
// changes only after the word was accepted.
bool toggle(Session& s, int command, const std::string& rest) {
  bool on = false;
  if (!onOff(host::lowerAscii(rest), on, s.error)) return false;
  setTicked(s.frame, command, on);
  return true;
}

// Checks only the direction; the second word goes on to toggle, which refuses a missing or wrong
// state with its own message.
bool grid(Session& s, const std::string& rest) {
  std::string state;
  const std::string which = host::lowerAscii(firstWord(rest, state));
  if (which != "horizontal" && which != "vertical") {
    s.error = "grid horizontal 또는 grid vertical을 입력하십시오.";
    return false;
  }
  return toggle(
      s, which == "horizontal" ? CSuperGridView::kHorizontalGrid : CSuperGridView::kVerticalGrid,
      state);
}

bool sortList(Session& s, const std::string& rest) {
  std::string order;
  const std::string caption = firstWord(rest, order);
  const int column = columnByCaption(s.list, caption);
  if (column < 0) {
    s.error = "없는 컬럼입니다: " + caption;
    return false;
  }
  // Only "desc", in any case, sorts downwards. A missing or different second word sorts upwards.
  s.list.Sort(column, host::lowerAscii(order) != "desc");
  return true;
}

// A menu command of the frame or the view, when it is enabled now.
bool menuCommand(Session& s, int id, const std::string& name) {
  // The state is asked at the moment of the call, as it depends on the selection and tab. A
  // disabled command is refused here and never reaches OnCommand.
  if (!s.frame.updateCommand(id).enabled) {
    s.error = "지금은 쓸 수 없는 명령입니다: " + name;
    return false;
  }
  s.frame.OnCommand(id);
  return true;
}

// The recent tab's items stand for the store's recent drawings, place by place.
bool recent(Session& s, const std::string& rest) {
  const CRecentDrawingList& recent = s.frame.Recent();
  const auto& items = recent.Items();
  const DrawingStore::List& entries = s.app.Store().recentList();
  if (rest.empty()) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      // The folder is printed only when the store's entry at this place has the same title, so
      // that an item never shows another drawing's folder.
      const bool same = i < entries.size() && entries[i]->fileTitle == items[i];
      s.out << (int(i) == recent.Selected() ? "* " : "  ") << i + 1 << " " << items[i]
            << (same ? "  " + host::os::toHostPath(entries[i]->folder) : "") << "\n";
    }
    return true;
  }
  std::vector<std::size_t> found = entriesNamed(entries, rest);
  // Places beyond the shown items are dropped before counting. With 5 items and matches at places
  // 2 and 7, only 2 remains and the name is not ambiguous.
  std::erase_if(found, [&](std::size_t i) { return i >= items.size(); });
  if (found.size() > 1) {
    s.error = sameNames(entries, rest, found);
    return false;
  }
  if (found.size() == 1) {
    // The place in the store is used directly as the item's place, which holds only while both
    // lists keep the same order.
    s.frame.Recent().SelectItem(int(found[0]));
    s.out << s.frame.itemText(kPathLabel) << "\n";
    return true;
  }
  s.error = "최근 도면 목록에 없는 도면입니다: " + rest + " (파일명, 번호나 경로로 선택하십시오)";
  return false;
}

bool printTo(Session& s, const std::string& rest) {
  if (rest.empty()) {
    s.error = "파일 이름을 입력하십시오.";
    return false;
  }
  // The file name is printed only after a successful write. The command still returns true
  // otherwise, since report() has already told the failure.
  if (s.view.printList(rest).report()) s.out << rest << "\n";
  return true;
}

bool thumbnail(Session& s, const std::string& rest) {
  if (!s.frame.thumbnailShown()) {
    s.error = kNoPreview;
    return false;
  }
  if (rest.empty()) {
    s.error = "파일 이름을 입력하십시오.";
    return false;
  }
  if (s.frame.Thumbnail().savePng(rest).report()) s.out << rest << "\n";
  return true;
}

bool listPicture(Session& s, const std::string& rest) {
  if (rest.empty()) {
    s.error = "파일 이름을 입력하십시오.";
    return false;
  }
  // The picture writer's outcome is wrapped with the file name, so a failure is reported in the
  // same way as for the other written files.
  if (qv::WriteResult::of(rest, host::ui::writeDialogPicture(s.view, rest)).report())
    s.out << rest << "\n";
  return true;
}

// One terminal command: its word, what follows it, what it does, and its handler (none for
// the front end's own words).
struct TerminalCommand {
  // `word` must be in lower case, because run lowers what was typed before comparing. `arguments`
  // is empty, not null, when there are none, as the help text reads its first character.
  const char* word;
  const char* arguments;
  const char* help;
  std::function<bool(Session&, const std::string& rest)> run;
};

// The table is built at the first call and kept, and its order is the order of the help. The small
// makers return handlers that hold their id and word by value, so these outlive this function's
// locals.
const std::vector<TerminalCommand>& terminalCommands() {
  auto menu = [](int id, const char* word) {
    return [id, word](Session& s, const std::string&) { return menuCommand(s, id, word); };
  };
  auto folderMenuOf = [](int id, const char* word) {
    return [id, word](Session& s, const std::string&) { return folderMenu(s, id, word); };
  };
  auto toggleOf = [](int command) {
    return [command](Session& s, const std::string& rest) { return toggle(s, command, rest); };
  };
  static const std::vector<TerminalCommand> commands = {
      {"open-folder", "FOLDER", "작업 폴더의 도면을 목록에 보입니다",
       [](Session& s, const std::string& rest) {
         if (rest.empty()) {
           s.error = "폴더를 입력하십시오.";
           return false;
         }
         // The tab is switched before the folder is sent, so that the store is already in
         // work-folder mode when the folder arrives.
         if (s.app.Store().mode != DrawingStore::kWorkFolder)
           s.frame.sendMessage(kMsgTabChanged, DrawingStore::kWorkFolder, 0);
         // The message carries the address of a string, so a local copy that isn't const is made.
         // It lives only in this block: the receiver must finish with it before sendMessage
         // returns, and the count printed next relies on that too.
         std::string folder = rest;
         s.frame.sendMessage(kMsgFolderChosen, reinterpret_cast<std::uintptr_t>(&folder), 0);
         s.out << s.app.Store().folderList().size() << "개의 도면\n";
         return true;
       }},
      {"list", "",
       "어느 탭인지와 목록을 보입니다 (최근도면 탭에는 폴더도; 분류 제목: + 닫힘, - 열림)",
       [](Session& s, const std::string&) {
         showList(s);
         return true;
       }},
      {"select", "NAME|N|PATH", "파일명, 번호(ID)나 경로로 도면을 선택합니다", selectDrawing},
      {"heading", "CATEGORY", "분류 제목을 두 번 누릅니다: 닫힌 분류는 열고 열린 분류는 닫습니다",
       toggleHeading},
      {"edit", "COLUMN [TEXT]", "선택한 도면의 칸을 고칩니다 (TEXT가 없으면 비웁니다)", editCell},
      {"memo", "TEXT", "메모 창에 씁니다",
       [](Session& s, const std::string& rest) {
         s.frame.setItemText(kMemoEdit, rest);
         return true;
       }},
      {"tab", "recent|work", "최근도면 탭이나 작업폴더 탭으로 갑니다",
       [](Session& s, const std::string& rest) {
         const std::string which = host::lowerAscii(rest);
         if (which != "recent" && which != "work") {
           s.error = "tab recent 또는 tab work를 입력하십시오.";
           return false;
         }
         s.frame.projectBar().selectTab(which == "work" ? DrawingStore::kWorkFolder
                                                        : DrawingStore::kRecent);
         s.out << currentTab(s.app.Store()) << "\n";
         return true;
       }},
      {"recent", "[NAME|N|PATH]", "최근 도면을 번호와 폴더와 함께 보이거나 그 도면을 선택합니다",
       recent},
      {"tree", "", "작업폴더 트리를 번호와 함께 보입니다", listTree},
      {"goto", "FOLDER", "트리를 그 폴더까지 열고 선택합니다", gotoFolder},
      {"expand", "N", "트리의 N번을 엽니다", expandItem},
      {"collapse", "N", "트리의 N번을 닫습니다", collapseItem},
      {"select-folder", "N", "트리의 N번 폴더를 작업 폴더로 합니다", selectFolder},
      {"new-folder", "", "선택한 폴더 아래에 새 폴더를 만듭니다",
       folderMenuOf(CMainFrame::kNewFolder, "new-folder")},
      {"delete-folder", "", "선택한 폴더를 지웁니다",
       folderMenuOf(CMainFrame::kDeleteFolder, "delete-folder")},
      {"rename-folder", "NAME|\"NAME\"",
       "선택한 폴더의 이름을 바꿉니다 (따옴표 안의 이름은 앞뒤 빈칸까지 그대로)", renameFolder},
      {"category", "on|off", "분류 보기를 켜거나 끕니다", toggleOf(CSuperGridView::kCategoryView)},
      {"memoview", "on|off", "도면마다 메모 줄을 보이거나 감춥니다",
       toggleOf(CSuperGridView::kMemoView)},
      {"tracking", "on|off", "마우스 추적을 켜거나 끕니다",
       toggleOf(CSuperGridView::kMouseTracking)},
      {"grid", "horizontal|vertical on|off", "격자선을 켜거나 끕니다", grid},
      {"sort", "COLUMN [desc]", "컬럼으로 정렬합니다", sortList},
      {"columns", "", "컬럼 관리 대화상자를 엽니다",
       menu(CSuperGridView::kColumnManager, "columns")},
      {"format", "", "컬럼 형식 대화상자를 엽니다", menu(CSuperGridView::kHeaderControl, "format")},
      {"command", "ID", "메뉴 명령을 번호로 실행합니다",
       [](Session& s, const std::string& rest) {
         char* end = nullptr;
         const long id = std::strtol(rest.c_str(), &end, 10);
         // Empty text and trailing characters are refused before the id is looked up. A known id
         // still passes through menuCommand, so a disabled command can't be run by its number.
         if (rest.empty() || *end || !CMainFrame::hasCommand(int(id))) {
           s.error = "메뉴에 없는 명령 번호입니다: " + rest;
           return false;
         }
         return menuCommand(s, int(id), rest);
       }},
      {"open", "", "선택한 도면을 QuarVent에 넘깁니다", menu(CSuperGridView::kOpenInAcad, "open")},
      {"new-drawing", "", "템플릿으로 새 도면을 만듭니다",
       menu(CSuperGridView::kNewDrawing, "new-drawing")},
      {"copy", "", "선택한 도면을 복사해 둡니다", menu(CSuperGridView::kCopy, "copy")},
      {"cut", "", "선택한 도면을 잘라 둡니다", menu(CSuperGridView::kCut, "cut")},
      {"paste", "", "복사하거나 잘라 둔 도면을 작업 폴더에 붙입니다",
       menu(CSuperGridView::kPaste, "paste")},
      {"delete", "", "선택한 도면의 파일을 지웁니다", menu(CSuperGridView::kDeleteFiles, "delete")},
      {"rename", "NAME", "선택한 도면의 파일명을 바꿉니다", renameDrawing},
      {"print", "FILE.svg|FILE.pdf", "목록을 인쇄합니다", printTo},
      {"thumb", "FILE.png", "미리보기 막대의 그림을 씁니다", thumbnail},
      {"picture", "FILE.png|FILE.svg", "도면 목록을 그림으로 씁니다", listPicture},
      {"preview", "", "선택한 도면을 미리보기 창에 엽니다", openPreview},
      {"preview-fit", "", "미리보기 창을 다시 그립니다", previewFit},
      {"preview-extents", "", "미리보기 창을 도면 전체로 맞춥니다", previewExtents},
      {"preview-zoom", "X1 Y1 X2 Y2", "미리보기 창의 창 영역을 확대합니다", previewZoom},
      {"preview-size", "W H", "미리보기 창의 크기를 바꿉니다", previewSize},
      {"preview-png", "FILE.png|FILE.svg", "미리보기 창의 그림을 씁니다", previewPng},
      {"help", "", "이 목록을 보입니다", nullptr},
      {"quit", "", "끝냅니다", nullptr},
  };
  return commands;
}

void printHelp(std::ostream& out) {
  for (const std::string& line : terminalHelpLines())
    out << line << "\n";
}

// The main frame must exist, so a successful start has to come first. Waiting messages are handled
// before anything else, so that the command works on the present state.
bool run(CProjectApp& app, const std::string& line, std::ostream& out, std::string& error) {
  app.pumpMessages();
  CMainFrame& frame = *app.mainFrame();
  CSuperGridView& view = frame.View();
  // Set again for every command, because each call brings its own output stream.
  view.report = [&out](const std::string& text) { out << text << "\n"; };
  std::string rest;
  // Only the command word is lowered; `rest` keeps its case, as file names and cell texts need it.
  const std::string word = host::lowerAscii(firstWord(line, rest));
  if (word == "help") {
    printHelp(out);
    return true;
  }
  // What the reads of the drawings' information files found is said where the person sees it:
  // before the command (the folder the program started in) and after it (a folder it opened).
  const auto sayReadNotes = [&] {
    for (const std::string& note : app.Store().TakeReadNotes())
      out << note << "\n";
  };
  sayReadNotes();
  Session session{app, frame, view, view.List(), out, error};
  for (const TerminalCommand& c : terminalCommands())
    if (c.run && word == c.word) {
      // The result is kept so that the notes can be printed before returning, after a refused
      // command as well.
      const bool ran = c.run(session, rest);
      sayReadNotes();
      return ran;
    }
  error = "알 수 없는 명령입니다: " + word;
  return false;
}

}  // namespace

std::vector<std::string> terminalHelpLines() {
  std::vector<std::string> lines;
  for (const TerminalCommand& c : terminalCommands()) {
    const std::string usage = std::string(c.word) + (*c.arguments ? " " : "") + c.arguments;
    // The usage is padded to 32 display columns and one blank follows, so the texts line up. The
    // longest usage, that of "grid", takes 31.
    lines.push_back(host::os::padToWidth(usage, 32) + " " + c.help);
  }
  return lines;
}

// The handlers hold `app` by reference, so it must outlive the returned program.
host::ui::Program projectProgram(CProjectApp& app) {
  host::ui::Program program;
  program.name = "QvProject";
  program.start = [&app](const std::vector<std::string>& args, std::string& error) {
    return app.InitInstance(args, error);
  };
  program.command = [&app](const std::string& line, std::ostream& out, std::string& error) {
    return run(app, line, out, error);
  };
  // Before the main frame exists the answer is false, so a program that has not started does not
  // count as ended.
  program.ended = [&app] { return app.mainFrame() && app.mainFrame()->Ended(); };
  // The window closes while the script can still answer and fail: an edit the drawing's
  // information file cannot take is said there and ends the run with status 1.
  program.finish = [&app] { app.ExitInstance(); };
  return program;
}

}  // namespace qv::pm
