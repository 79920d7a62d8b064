#include "host/ui/tree_control.h"

#include <gtest/gtest.h>

#include "host/ui/dialog.h"

namespace host::ui {
namespace {

TEST(TreeControl, ExpandingMayBeRefusedAndLabelsEditedThroughTheDialog) {
  Dialog d(100);
  TreeControl& t = d.addTree(1010);
  t.setEditLabels(true);
  int locked = t.insertItem("Locked", TreeControl::kRoot, true);
  int layers = t.insertItem("Layers", TreeControl::kRoot, true);
  int asked = 0;
  d.on(1010, Notify::ItemExpanding, [&](Notification& n) {
    ++asked;
    n.refuse = n.item == locked;
    if (!n.refuse) t.insertItem("A-WALL", n.item);
  });
  d.on(1010, Notify::EndLabelEdit,
       [](Notification& n) { n.refuse = n.text.find(" ") != std::string::npos; });

  EXPECT_TRUE(d.expand("1010", 0));  // the action was taken; the handler refused it
  EXPECT_FALSE(t.expanded(locked));
  EXPECT_TRUE(t.expand(layers));
  EXPECT_TRUE(t.expand(layers));  // already open: not asked again
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(t.view().items, (std::vector<std::string>{"+ Locked", "- Layers", "    A-WALL"}));

  EXPECT_TRUE(d.editLabel("1010", 2, 0, "A WALL"));
  EXPECT_EQ(t.itemText(t.visibleItems()[2]), "A-WALL");
  EXPECT_TRUE(d.editLabel("1010", 2, 0, "A-WALL-EXT"));
  EXPECT_EQ(t.itemText(t.visibleItems()[2]), "A-WALL-EXT");
  EXPECT_FALSE(d.editLabel("1010", 2, 1, "x"));  // trees have one column

  t.selectItem(t.visibleItems()[2]);
  t.deleteItem(layers);
  EXPECT_EQ(t.selected(), 0);
  EXPECT_EQ(t.visibleItems(), (std::vector<int>{locked}));
}

TEST(TreeControl, SortedInsertionPlacesByLabelIgnoringCase) {
  TreeControl t(1000);
  const int root = t.insertItem("root");
  for (const char* label : {"b", "C", "a", "B"})
    t.insertSortedItem(label, root);
  t.insertItem("0 last", root);  // unsorted: stays last
  t.insertSortedItem("bb", root);
  std::vector<std::string> labels;
  for (int c : t.children(root))
    labels.push_back(t.itemText(c));
  EXPECT_EQ(labels, (std::vector<std::string>{"a", "b", "B", "bb", "C", "0 last"}));
  EXPECT_EQ(t.insertSortedItem("x", 999), 0);
}

}  // namespace
}  // namespace host::ui
