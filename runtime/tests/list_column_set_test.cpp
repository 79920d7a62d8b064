// Column sets applied to a list and kept in the registry store, and category heading rows.
#include "runtime/list_column_set.h"

#include <gtest/gtest.h>

#include "testing/temp_install.h"

namespace {

using host::os::Hive;

CListColumnSet sampleSet() {
  CListColumnSet set;
  set.AddColumn(0, "", nullptr, 0, 0, 0);
  set.AddColumn(1, "Layer", "레이어", 0, 80, qv::kColumnEdit | qv::kColumnSortable);
  set.AddColumn(2, "Colour", nullptr, 2, 40, qv::kColumnDropList | qv::kColumnNumeric);
  set.AddColumn(5, "Icon", nullptr, 2, 20, qv::kColumnImage, 3, "그림");
  const int ids[] = {0, 1, 7, 2};
  set.SetDefaultColumns(4, ids);
  return set;
}

TEST(ListColumnSet, AppliedInTheShownOrderSkippingUnknownIds) {
  CListColumnSet set = sampleSet();
  host::ui::ReportList list(1);
  list.insertColumn(0, "old", 10);
  qv::ColumnMasks masks;
  ASSERT_TRUE(set.ApplyToList(list, &masks));
  ASSERT_EQ(list.columnCount(), 3);  // id 7 has no definition
  EXPECT_EQ(list.columnTitle(1), "Layer");
  EXPECT_EQ(list.columnData(2), 2);
  EXPECT_EQ(list.columnFormat(2), 2);
  EXPECT_EQ(masks.edit, 1u << 1);
  EXPECT_EQ(masks.dropList, 1u << 2);
  EXPECT_EQ(masks.numeric, 1u << 2);
  EXPECT_EQ(masks.sortable, 1u << 1);
  EXPECT_EQ(set.Label(3), "그림");
  EXPECT_FALSE(set.SetDefaultColumns(0, nullptr));
  EXPECT_TRUE(set.Shown().empty());

  // The user's order and widths come back from the list.
  set = sampleSet();
  set.ApplyToList(list);
  list.setColumnWidth(1, 120);
  set.ReadFromList(list);
  EXPECT_EQ(set.Shown(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(set.Columns()[1].width, 120);
}

TEST(ListColumnSet, SavedAndLoadedThroughTheRegistry) {
  qvtest::TempInstall install(false);
  CListColumnSet saved = sampleSet();
  const std::string longText(300, 'L');  // the original cut texts at 128 bytes
  saved.Columns()[1].text = longText;
  saved.Columns()[2].width = 99;
  const int order[] = {0, 2, 1};
  saved.SetDefaultColumns(3, order);
  ASSERT_TRUE(saved.SaveToRegistry(Hive::kCurrentUser, "Software\\VELNOX\\Layer"));

  CListColumnSet loaded = sampleSet();
  loaded.LoadFromRegistry(Hive::kCurrentUser, "Software\\VELNOX\\Layer");
  EXPECT_EQ(loaded.Shown(), (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(loaded.Columns()[1].text, longText);
  EXPECT_EQ(loaded.Columns()[1].text2, "레이어");
  EXPECT_EQ(loaded.Columns()[2].width, 99);

  // A key that is not there changes nothing.
  CListColumnSet untouched = sampleSet();
  untouched.LoadFromRegistry(Hive::kCurrentUser, "Software\\Nothing");
  EXPECT_EQ(untouched.Shown(), sampleSet().Shown());
  EXPECT_EQ(untouched.Columns()[2].width, 40);

  // A definition the set does not know is skipped; the others still apply.
  CListColumnSet fewer;
  fewer.AddColumn(2, "Colour", nullptr, 0, 1, 0);
  fewer.LoadFromRegistry(Hive::kCurrentUser, "Software\\VELNOX\\Layer");
  ASSERT_EQ(fewer.Columns().size(), 1u);
  EXPECT_EQ(fewer.Columns()[0].width, 99);
  EXPECT_EQ(fewer.Columns()[0].align, 2);
}

TEST(ListCategorySet, HeadingsRowsCollapseAndNewRows) {
  CListCategorySet set;
  const int odd = set.AddCategory("홀수"), even = set.AddCategory("짝수");
  set.SetCallbacks([&](CListCategorySet& s, std::intptr_t d) { s.Put(d % 2 ? odd : even, d); },
                   nullptr, [](std::intptr_t d) { return "row " + std::to_string(d); });
  host::ui::ReportList list(1);
  list.insertColumn(0, "", 100);
  for (int d = 1; d <= 4; ++d)
    list.setItemData(list.insertItem(list.count(), ""), d);
  set.Rebuild(list);
  ASSERT_EQ(list.count(), 6);
  EXPECT_EQ(list.itemText(0, 0), "Category: 홀수 (2 개)");
  EXPECT_EQ(list.itemText(1, 0), "row 1");
  EXPECT_EQ(list.itemText(3, 0), "Category: 짝수 (2 개)");
  EXPECT_EQ(set.FindCategoryIndex(list.itemData(3)), 1);
  EXPECT_EQ(set.FindCategoryIndex(2), -1);

  // Collapsing the last category deletes every row after its heading.
  set.CollapseCategory(3, list);
  EXPECT_EQ(list.count(), 4);
  set.ExpandCategory(even, 3, list);
  EXPECT_EQ(list.count(), 6);
  EXPECT_EQ(list.itemText(5, 0), "row 4");

  // A new row goes right after its heading, which counts it.
  EXPECT_EQ(set.AddRow(list, 5), 1);
  EXPECT_EQ(list.itemText(0, 0), "Category: 홀수 (3 개)");
  set.Flatten(list);
  EXPECT_EQ(list.count(), 5);
  EXPECT_EQ(list.itemText(4, 0), "row 5");
}

// Categories found by key (letter case counts); a removed row stays out of every later grouping
// and flattening.
TEST(ListCategorySet, KeyedCategoriesAndRemovedRows) {
  CListCategorySet set;
  set.SetCallbacks(
      [](CListCategorySet& s, std::intptr_t d) {
        const std::string key = d % 2 ? "Plan" : "plan";
        int c = s.FindCategory(key);
        if (c < 0) c = s.AddCategory(key, key);
        s.AddRowToCategory(c, d);
      },
      nullptr, [](std::intptr_t d) { return "row " + std::to_string(d); });
  EXPECT_EQ(set.FindCategory("Plan"), -1);
  host::ui::ReportList list(1);
  list.insertColumn(0, "", 100);
  for (int d = 1; d <= 4; ++d)
    list.setItemData(list.insertItem(list.count(), ""), d);
  set.Rebuild(list);
  ASSERT_EQ(list.count(), 2);  // closed headings only
  EXPECT_EQ(list.itemText(0, 0), "Category: Plan (2 개)");
  EXPECT_EQ(list.itemText(1, 0), "Category: plan (2 개)");
  EXPECT_EQ(set.FindCategory("plan"), 1);

  set.RemoveData(3);
  EXPECT_EQ(set.Categories()[0].count, 1);
  set.Flatten(list);
  ASSERT_EQ(list.count(), 3);
  for (int r = 0; r < list.count(); ++r)
    EXPECT_NE(list.itemData(r), 3);
  set.Rebuild(list);
  EXPECT_EQ(list.itemText(0, 0), "Category: Plan (1 개)");
}

}  // namespace
