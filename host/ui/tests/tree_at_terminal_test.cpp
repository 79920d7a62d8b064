// A person at the terminal must be able to close a tree's folder (by verb, directive or key),
// move through it with the arrow keys, see its items' images in the listing and the picture,
// see the selected row in the picture however far down it is, and be told why a tree action
// cannot be done instead of the whole help.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/ui/dialog.h"
#include "host/ui/dialog_picture.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/terminal_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

// "/" open with "Libr" and "Lisp", which list two folders when opened and release them when
// closed; `closed` counts the closings the dialog was told of.
struct Folders : Dialog {
  Folders() : Dialog(102, "Folders") {
    TreeControl& tree = addTree(125);
    tree.setImageList({{"drive", render::Image(16, 16, {200, 200, 200})},
                       {"folder", render::Image(16, 16, {240, 200, 80})},
                       {"open folder", render::Image(16, 16, {255, 235, 150})}});
    root = tree.insertItem("/");
    tree.setItemImage(root, 0, 0);
    for (const char* name : {"Libr", "Lisp"})
      tree.setItemImage(tree.insertItem(name, root, true), 1, 2);
    tree.expand(root);
    tree.selectItem(root);
    on(125, Notify::ItemExpanding, [&tree](Notification& n) {
      for (const char* child : {"FORM", "DOOR"})
        tree.setItemImage(tree.insertItem(child, n.item, true), 1, 2);
    });
    on(125, Notify::ItemCollapsing, [this, &tree](Notification& n) {
      ++closed;
      for (int child : tree.children(n.item))
        if (n.item != root) tree.deleteItem(child);
    });
    addButton(130, "New folder");
    addButton(IDCANCEL, "Cancel");
  }
  int root = 0;
  int closed = 0;
};

// What the terminal printed after each typed line, up to the next prompt.
std::vector<std::string> echoes(const std::string& shown) {
  std::vector<std::string> out;
  std::size_t at = shown.find("\n> ");
  if (at == std::string::npos) return out;
  for (at += 3;;) {
    const std::size_t next = shown.find("> ", at);
    out.push_back(shown.substr(at, next == std::string::npos ? next : next - at));
    if (next == std::string::npos) return out;
    at = next + 2;
  }
}

TEST(TreeAtTerminal, FoldersCloseByVerbAndKeysAndRefusalsSayWhy) {
  struct Step {
    const char* typed;
    const char* echo;
  };
  const Step steps[] = {
      {"expand 125 1", "  125 opened [folder] Libr (5 rows)\n"},
      {"collapse 125 1", "  125 closed [folder] Libr (3 rows)\n"},
      {"focus 125", ""},
      {"key Down", "  125 = [folder] Libr\n"},
      {"key Right", "  125 opened [folder] Libr (5 rows)\n"},
      {"key Down", "  125 = [folder] FORM\n"},
      // Left on a closed item goes to its parent; on an open one it closes it.
      {"key Left", "  125 = [folder] Libr\n"},
      {"key Left", "  125 closed [folder] Libr (3 rows)\n"},
      {"select 125 /Gone", "? select 125 /Gone: no item \"Gone\" under \"/\"\n"},
      {"focus 130", ""},
      {"key Left",
       "? Left does nothing here: the control with the focus does not take it now "
       "(focus KEY moves the focus)\n"},
      {"key Sideways",
       "? \"Sideways\" is not a key: Enter, Escape, Tab, Space, Left, Up, F2, "
       "Ctrl+C ...\n"},
  };
  std::string typed;
  for (const Step& s : steps)
    typed += std::string(s.typed) + "\n";
  std::istringstream in(typed + "cancel\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  Folders d;
  d.doModal();
  const std::vector<std::string> shown = echoes(out.str());
  ASSERT_GE(shown.size(), std::size(steps)) << out.str();
  for (std::size_t i = 0; i < std::size(steps); ++i)
    EXPECT_EQ(shown[i], steps[i].echo) << steps[i].typed;
  EXPECT_EQ(d.closed, 2);
  // The listing names each item's image.
  EXPECT_NE(out.str().find("0: - [drive] /\n      1:   + [folder] Libr"), std::string::npos)
      << out.str();
}

TEST(TreeAtTerminal, ScriptClosesAFolderAndTheSelectionInsideMovesUp) {
  ScriptedPresenter p;
  p.expectDialog(102).expand(125, 1).select(125, 2).collapse(125, 1).close(IDCANCEL);
  PresenterGuard guard(p);
  Folders d;
  auto* tree = d.get<TreeControl>(125);
  d.doModal();
  EXPECT_EQ(tree->itemText(tree->selected()), "Libr");
  EXPECT_FALSE(tree->expanded(tree->selected()));
  EXPECT_EQ(d.closed, 1);
}

TEST(TreeAtTerminal, ThePictureShowsTheImagesAndTheSelectedRowFarDown) {
  Folders d;
  auto* tree = d.get<TreeControl>(125);
  for (int i = 0; i < 66; ++i)
    tree->setItemImage(tree->insertItem("F" + std::to_string(i), d.root), 1, 2);
  const std::vector<int> shown = tree->visibleItems();
  ASSERT_EQ(shown.size(), 69u);
  tree->selectItem(shown[60]);
  const std::string svg = dialogPictureSvg(d);
  EXPECT_NE(svg.find("F57"), std::string::npos) << svg;
  EXPECT_EQ(svg.find(">F10<"), std::string::npos);
  EXPECT_NE(svg.find("rows above"), std::string::npos);
  // The selected row is the one drawn chosen, with its number.
  EXPECT_NE(svg.find("fill=\"#fff\" font-size=\"12\">F57<"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">60:     </text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<image"), std::string::npos);
  EXPECT_NE(svg.find("data:image/bmp;base64,"), std::string::npos);
  // The words stand in the listing; the picture shows the image in their place.
  EXPECT_EQ(svg.find("[folder]"), std::string::npos);
}

}  // namespace
}  // namespace host::ui
