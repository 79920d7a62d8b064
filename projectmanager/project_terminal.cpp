#include "projectmanager/project_terminal.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "host/lisp/text_case.h"
#include "host/os/display_width.h"
#include "projectmanager/project_ids.h"

namespace qv::pm {
namespace {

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
  for (int c = 0; report && c < report->columnCount(); ++c)
    if (!report->columnTitle(c).empty()) columns.push_back(c);
  return columns;
}

int columnByCaption(const CGfxListControl& list, const std::string& caption) {
  const host::ui::ReportList* report = list.Window();
  for (int c = 0; report && c < report->columnCount(); ++c)
    if (!caption.empty() &&
        host::lisp::lowerAscii(report->columnTitle(c)) == host::lisp::lowerAscii(caption))
      return c;
  return -1;
}

void printList(const CGfxListControl& list, std::ostream& out) {
  const host::ui::ReportList* report = list.Window();
  const std::vector<int> columns = textColumns(list);
  std::vector<std::size_t> widths;
  for (int c : columns) {
    std::size_t w = host::os::displayWidth(report->columnTitle(c));
    for (int r = 0; r < report->count(); ++r)
      if (!list.IsHeadingRow(r)) w = std::max(w, host::os::displayWidth(list.GetCellText(r, c)));
    widths.push_back(w);
  }
  auto line = [&](auto text) {
    std::string s;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i) s += " | ";
      s += host::os::padToWidth(text(columns[i]), widths[i]);
    }
    out << s.substr(0, s.find_last_not_of(' ') + 1) << "\n";
  };
  line([&](int c) { return report->columnTitle(c); });
  if (report->count() == 0) out << CGfxListControl::kEmptyText << "\n";
  for (int r = 0; r < report->count(); ++r) {
    if (list.IsHeadingRow(r)) {
      out << "[" << report->itemText(r, 0) << "]\n";
      continue;
    }
    line([&](int c) { return list.GetCellText(r, c); });
  }
}

int rowByName(const CGfxListControl& list, const std::string& name) {
  const host::ui::ReportList* report = list.Window();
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
    if (titleColumn >= 0 &&
        host::lisp::lowerAscii(list.GetCellText(r, titleColumn)) == host::lisp::lowerAscii(name))
      return r;
  }
  return -1;
}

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
  if (frame.UpdateCommand(command).checked != on) frame.OnCommand(command);
}

void printTree(const CFolderTreeCtrl& folders, std::ostream& out) {
  const host::ui::TreeControl& tree = folders.Tree();
  const host::ui::ControlView shown = tree.view();
  const int selected = std::atoi(shown.value.c_str());
  for (std::size_t i = 0; i < shown.items.size(); ++i)
    out << (int(i) == selected ? "* " : "  ") << i << " " << shown.items[i] << "\n";
}

// A shown item of the tree by its number in `tree`'s listing.
int treeItem(const CFolderTreeCtrl& folders, const std::string& number, std::string& error) {
  const std::vector<int> shown = folders.Tree().visibleItems();
  char* end = nullptr;
  const long i = std::strtol(number.c_str(), &end, 10);
  if (number.empty() || *end || i < 0 || i >= long(shown.size())) {
    error = "트리에 없는 번호입니다: " + number;
    return 0;
  }
  return shown[std::size_t(i)];
}

// The work-folder tree's commands; `handled` when the word was one of them.
bool runFolderTree(CMainFrame& frame, const std::string& word, const std::string& rest,
                   std::ostream& out, std::string& error, bool& handled) {
  CFolderTreeCtrl& folders = frame.ProjectBar().Folders();
  host::ui::TreeControl& tree = folders.Tree();
  handled = true;
  if (word == "tree") {
    printTree(folders, out);
    return true;
  }
  if (word == "goto") {
    if (!folders.NavigateTo(rest)) {
      error = "폴더를 찾을 수 없습니다: " + rest;
      return false;
    }
    out << folders.ItemPath(tree.selected()) << "\n";
    return true;
  }
  if (word == "expand" || word == "collapse" || word == "select-folder") {
    const int item = treeItem(folders, rest, error);
    if (!item) return false;
    if (word == "expand")
      tree.expand(item);
    else if (word == "collapse")
      folders.Collapse(item);
    else
      tree.userSelect(std::atoi(rest.c_str()));
    printTree(folders, out);
    return true;
  }
  if (word == "new-folder" || word == "delete-folder") {
    const int id = word == "new-folder" ? CMainFrame::kNewFolder : CMainFrame::kDeleteFolder;
    if (!frame.UpdateCommand(id).enabled) {
      error = "작업폴더 탭에서만 쓸 수 있는 명령입니다: " + word;
      return false;
    }
    frame.OnCommand(id);
    if (folders.EditingItem()) out << tree.itemText(folders.EditingItem()) << "\n";
    return true;
  }
  if (word == "rename-folder") {
    const int item = folders.EditingItem() ? folders.EditingItem() : tree.selected();
    if (folders.Kind(item) != CFolderTreeCtrl::kFolder) {
      error = "이름을 바꿀 폴더를 먼저 선택하십시오.";
      return false;
    }
    folders.EndLabelEdit(item, rest);
    out << tree.itemText(item) << "\n";
    return true;
  }
  handled = false;
  return false;
}

bool numbers(const std::string& text, std::vector<int>& out, std::size_t count) {
  out.clear();
  std::istringstream in(text);
  int v = 0;
  while (in >> v)
    out.push_back(v);
  return in.eof() && out.size() == count;
}

// The preview window's commands; `handled` when the word was one of them.
bool runPreview(CMainFrame& frame, const std::string& word, const std::string& rest,
                std::ostream& out, std::string& error, bool& handled) {
  handled = true;
  if (word == "preview") {
    if (!frame.UpdateCommand(CMainFrame::kPreviewWindow).enabled) {
      error = "먼저 도면을 선택하십시오.";
      return false;
    }
    frame.OnCommand(CMainFrame::kPreviewWindow);
    if (COpenDwgView* view = frame.PreviewWindow()) out << view->Title() << "\n";
    return true;
  }
  if (!word.starts_with("preview-")) {
    handled = false;
    return false;
  }
  COpenDwgView* view = frame.PreviewWindow();
  if (!view) {
    error = "열린 미리보기 창이 없습니다.";
    return false;
  }
  std::vector<int> v;
  if (word == "preview-fit") {
    view->OnDraw();
  } else if (word == "preview-extents") {
    view->OnRButtonDown();
  } else if (word == "preview-zoom" && numbers(rest, v, 4)) {
    view->OnLButtonDown(v[0], v[1]);
    view->OnMouseMove(v[2], v[3]);
    view->OnLButtonDown(v[2], v[3]);
  } else if (word == "preview-size" && numbers(rest, v, 2) && v[0] > 1 && v[1] > 1 &&
             v[0] <= 4096 && v[1] <= 4096) {
    view->OnSize(v[0], v[1]);
  } else if (word == "preview-png" && !rest.empty()) {
    if (!view->SavePng(rest, error)) return false;
    out << rest << "\n";
    return true;
  } else {
    error = word == "preview-zoom"   ? "preview-zoom x1 y1 x2 y2를 입력하십시오."
            : word == "preview-size" ? "preview-size 너비 높이(2~4096)를 입력하십시오."
            : word == "preview-png"  ? "파일 이름을 입력하십시오."
                                     : "알 수 없는 명령입니다: " + word;
    return false;
  }
  if (frame.PreviewWindow()) {
    const PreviewViewRecord& r = view->View();
    out << "view " << r.width << " x " << r.height << "\n";
  }
  return true;
}

bool run(CProjectApp& app, const std::string& line, std::ostream& out, std::string& error) {
  app.PumpMessages();
  CMainFrame& frame = *app.MainFrame();
  CSuperGridView& view = frame.View();
  CGfxListControl& list = view.List();
  bool handled = false;
  view.report = [&out](const std::string& text) { out << text << "\n"; };
  std::string rest;
  const std::string word = host::lisp::lowerAscii(firstWord(line, rest));
  if (word == "open-folder") {
    if (rest.empty()) {
      error = "폴더를 입력하십시오.";
      return false;
    }
    if (app.Store().mode != DrawingStore::kWorkFolder)
      frame.sendMessage(kMsgTabChanged, DrawingStore::kWorkFolder, 0);
    frame.sendMessage(kMsgFolderChosen, reinterpret_cast<std::uintptr_t>(&rest), 0);
    out << app.Store().FolderList().size() << "개의 도면\n";
    return true;
  }
  if (word == "list") {
    printList(list, out);
    return true;
  }
  if (word == "select") {
    const int row = rowByName(list, rest);
    if (row < 0) {
      error = "목록에 없는 도면입니다: " + rest;
      return false;
    }
    view.SelectRow(row);
    out << frame.itemText(kPathLabel) << "\n";
    return true;
  }
  if (word == "edit") {
    std::string text;
    const std::string caption = firstWord(rest, text);
    const int column = columnByCaption(list, caption);
    const int row = view.SelectedFocusedRow();
    if (row < 0) {
      error = "먼저 도면을 선택하십시오.";
      return false;
    }
    if (column < 0 || !list.EditCell(row, column)) {
      error = "편집할 수 없는 칸입니다: " + caption;
      return false;
    }
    if (text.empty())
      list.EditorKey(qv::kKeyDelete);
    else
      list.EditorType(text);
    list.EditorKey(qv::kKeyReturn);
    out << caption << ": " << list.GetCellText(row, column) << "\n";
    return true;
  }
  if (word == "memo") {
    frame.setItemText(kMemoEdit, rest);
    return true;
  }
  if (word == "tab") {
    const std::string which = host::lisp::lowerAscii(rest);
    if (which != "recent" && which != "work") {
      error = "tab recent 또는 tab work를 입력하십시오.";
      return false;
    }
    frame.ProjectBar().SelectTab(which == "work" ? DrawingStore::kWorkFolder
                                                 : DrawingStore::kRecent);
    return true;
  }
  if (runFolderTree(frame, word, rest, out, error, handled)) return true;
  if (handled) return false;
  if (runPreview(frame, word, rest, out, error, handled)) return true;
  if (handled) return false;
  struct Toggle {
    const char* word;
    int command;
  };
  static const Toggle toggles[] = {{"category", CSuperGridView::kCategoryView},
                                   {"memoview", CSuperGridView::kMemoView},
                                   {"tracking", CSuperGridView::kMouseTracking}};
  for (const Toggle& t : toggles)
    if (word == t.word) {
      bool on = false;
      if (!onOff(host::lisp::lowerAscii(rest), on, error)) return false;
      setTicked(frame, t.command, on);
      return true;
    }
  if (word == "grid") {
    std::string state;
    const std::string which = host::lisp::lowerAscii(firstWord(rest, state));
    bool on = false;
    if (which != "horizontal" && which != "vertical") {
      error = "grid horizontal 또는 grid vertical을 입력하십시오.";
      return false;
    }
    if (!onOff(host::lisp::lowerAscii(state), on, error)) return false;
    setTicked(
        frame,
        which == "horizontal" ? CSuperGridView::kHorizontalGrid : CSuperGridView::kVerticalGrid,
        on);
    return true;
  }
  if (word == "sort") {
    std::string order;
    const std::string caption = firstWord(rest, order);
    const int column = columnByCaption(list, caption);
    if (column < 0) {
      error = "없는 컬럼입니다: " + caption;
      return false;
    }
    list.Sort(column, host::lisp::lowerAscii(order) != "desc");
    return true;
  }
  if (word == "columns" || word == "format") {
    frame.OnCommand(word == "columns" ? CSuperGridView::kColumnManager
                                      : CSuperGridView::kHeaderControl);
    return true;
  }
  if (word == "command") {
    const int id = std::atoi(rest.c_str());
    if (!frame.UpdateCommand(id).enabled) {
      error = "지금은 쓸 수 없는 명령입니다: " + rest;
      return false;
    }
    frame.OnCommand(id);
    return true;
  }
  if (word == "recent") {
    const CRecentDrawingList& recent = frame.Recent();
    if (rest.empty()) {
      for (std::size_t i = 0; i < recent.Items().size(); ++i)
        out << (int(i) == recent.Selected() ? "* " : "  ") << recent.Items()[i] << "\n";
      return true;
    }
    const auto& items = recent.Items();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (host::lisp::lowerAscii(items[i]) == host::lisp::lowerAscii(rest)) {
        frame.Recent().SelectItem(int(i));
        out << frame.itemText(kPathLabel) << "\n";
        return true;
      }
    error = "최근 도면 목록에 없는 도면입니다: " + rest;
    return false;
  }
  struct FileCommand {
    const char* word;
    int command;
  };
  static const FileCommand fileCommands[] = {
      {"open", CSuperGridView::kOpenInAcad}, {"new-drawing", CSuperGridView::kNewDrawing},
      {"copy", CSuperGridView::kCopy},       {"cut", CSuperGridView::kCut},
      {"paste", CSuperGridView::kPaste},     {"delete", CSuperGridView::kDeleteFiles}};
  for (const FileCommand& c : fileCommands)
    if (word == c.word) {
      if (!frame.UpdateCommand(c.command).enabled) {
        error = "지금은 쓸 수 없는 명령입니다: " + word;
        return false;
      }
      frame.OnCommand(c.command);
      return true;
    }
  if (word == "rename") {
    const int row = view.SelectedFocusedRow();
    const int column = columnByCaption(list, "파일명");
    if (row < 0 || rest.empty()) {
      error = row < 0 ? "먼저 도면을 선택하십시오." : "새 파일명을 입력하십시오.";
      return false;
    }
    if (column < 0 || !list.EditCell(row, column)) {
      error = "파일명 칸이 보이지 않습니다.";
      return false;
    }
    list.EditorType(rest);
    list.EditorKey(qv::kKeyReturn);
    out << list.GetCellText(row, column) << "\n";
    return true;
  }
  if (word == "print") {
    if (rest.empty() || !view.PrintList(rest, error)) {
      if (error.empty()) error = "파일 이름을 입력하십시오.";
      return false;
    }
    out << rest << "\n";
    return true;
  }
  if (word == "thumb") {
    if (!frame.ThumbnailShown()) {
      error = kNoPreview;
      return false;
    }
    if (rest.empty() || !frame.Thumbnail().SavePng(rest, error)) {
      if (error.empty()) error = "파일 이름을 입력하십시오.";
      return false;
    }
    out << rest << "\n";
    return true;
  }
  error = "알 수 없는 명령입니다: " + word;
  return false;
}

}  // namespace

host::ui::Program projectProgram(CProjectApp& app) {
  host::ui::Program program;
  program.name = "QvProject";
  program.start = [&app](const std::vector<std::string>& args, std::string& error) {
    return app.InitInstance(args, error);
  };
  program.command = [&app](const std::string& line, std::ostream& out, std::string& error) {
    return run(app, line, out, error);
  };
  program.ended = [&app] { return app.MainFrame() && app.MainFrame()->Ended(); };
  return program;
}

}  // namespace qv::pm
