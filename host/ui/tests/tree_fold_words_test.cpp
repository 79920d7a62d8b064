// Expanding a folder of a tree at the terminal must say which folder opened, not repeat the
// selection that stayed where it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/ui/dialog.h"
#include "host/ui/terminal_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

// A folder picker: "/" open with the folders "Libr" and "Lisp" that list their children when
// opened; "Libr" opened also selects itself when `selectOpened`. Button 130 adds a folder.
struct FolderPicker : Dialog {
  explicit FolderPicker(bool selectOpened) : Dialog(102, "Folders") {
    TreeControl& tree = addTree(125);
    const int root = tree.insertItem("/");
    libr = tree.insertItem("Libr", root, true);
    tree.insertItem("Lisp", root, true);
    tree.expand(root);
    tree.selectItem(root);
    on(125, Notify::ItemExpanding, [this, &tree, selectOpened](Notification& n) {
      for (const char* child : {"FORM", "DOOR"})
        tree.insertItem(child, n.item, true);
      if (selectOpened && n.item == libr) tree.selectItem(libr);
    });
    addButton(130, "New folder");
    on(130, Notify::Clicked, [&tree] { tree.insertItem("New", TreeControl::kRoot); });
    addButton(IDCANCEL, "Cancel");
  }
  int libr = 0;
};

struct FoldCase {
  bool selectOpened;
  const char* typed;
  const char* echo;  // after the action's prompt, up to the next one
};

TEST(TreeFoldWords, AnExpandSaysWhichFolderOpenedAndTheSelectionOnlyWhenItMoved) {
  const FoldCase cases[] = {
      {false, "expand 125 1", "  125 opened Libr (5 rows)\n"},
      {false, "expand 125 2", "  125 opened Lisp (5 rows)\n"},
      {true, "expand 125 1", "  125 opened Libr (5 rows)\n  125 = Libr\n"},
      // Open already, or a row it has not: nothing opened.
      {false, "expand 125 0", ""},
      // Rows that came without a folder opening still say so with the selection.
      {false, "click 130", "  125 = / (4 rows)\n"},
  };
  for (const FoldCase& c : cases) {
    SCOPED_TRACE(c.typed);
    std::istringstream in(std::string(c.typed) + "\ncancel\n");
    std::ostringstream out;
    TerminalPresenter t(in, out);
    PresenterGuard guard(t);
    FolderPicker d(c.selectOpened);
    d.doModal();
    const std::string shown = out.str();
    const std::size_t after = shown.find("\n> ") + 3;
    ASSERT_NE(after, std::string::npos + 3) << shown;
    EXPECT_EQ(shown.substr(after, shown.find("> ", after) - after), c.echo) << shown;
  }
}

}  // namespace
}  // namespace host::ui
