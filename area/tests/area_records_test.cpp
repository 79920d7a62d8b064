// The area rows must keep their indexes 0..count-1 through every insertion and removal, a
// cursor that finds nothing must stay put, and piece numbers must go on across subtotals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "area/area_records.h"
#include "area/ring_list.h"

namespace {

using qv::area::AddAreaEntity;
using qv::area::AppendPieceItem;
using qv::area::CAreaItem;
using qv::area::CAreaPick;
using qv::area::CRingList;
using qv::area::g_AddPicks;
using qv::area::g_AreaEntityIds;
using qv::area::g_AreaList;
using qv::area::NextPieceNumber;

struct Counted {
  explicit Counted(int v, int* deleted = nullptr) : value(v), deleted_(deleted) {}
  ~Counted() {
    if (deleted_) ++*deleted_;
  }
  int value;
  int* deleted_;
};

std::vector<int> values(CRingList<Counted>& list) {
  std::vector<int> out;
  for (int i = 0; i < list.GetCount(); ++i)
    out.push_back(list.GetAt(i)->value);
  return out;
}

TEST(RingList, CursorWalksAndFindsByIndexFromEitherEnd) {
  CRingList<Counted> list;
  EXPECT_EQ(list.GoFirst(), nullptr);
  EXPECT_EQ(list.GoLast(), nullptr);
  EXPECT_EQ(list.GetCount(), 0);
  for (int v : {10, 20, 30, 40, 50})
    list.Append(new Counted(v));
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_EQ(values(list), (std::vector<int>{10, 20, 30, 40, 50}));
  EXPECT_EQ(list.GoFirst()->value, 10);
  EXPECT_EQ(list.GoPrev(), nullptr);  // at the first node: stays
  EXPECT_EQ(list.Current()->value, 10);
  EXPECT_EQ(list.GoLast()->value, 50);
  EXPECT_EQ(list.GoNext(), nullptr);  // at the last node: stays
  EXPECT_EQ(list.Current()->value, 50);

  // GetAt(count) finds nothing and leaves the cursor.
  list.GetAt(1);
  EXPECT_EQ(list.GetAt(5), nullptr);
  EXPECT_EQ(list.Current()->value, 20);
  EXPECT_EQ(list.GetAt(-1), nullptr);
  EXPECT_EQ(list.GetAt(4)->value, 50);
  EXPECT_EQ(list.Current()->value, 50);
}

TEST(RingList, InsertionsAndRemovalsRenumberAndDeleteTheirElements) {
  int deleted = 0;
  CRingList<Counted> list;
  list.InsertAfter(new Counted(1, &deleted));   // into an empty list
  list.InsertBefore(new Counted(0, &deleted));  // before the only node: the new first
  list.GoLast();
  list.InsertAfter(new Counted(3, &deleted));
  list.GetAt(2);
  list.InsertBefore(new Counted(2, &deleted));
  EXPECT_EQ(values(list), (std::vector<int>{0, 1, 2, 3}));

  // A middle node: the cursor goes to the previous one, indexes run 0..count-1 again.
  list.GetAt(1);
  EXPECT_EQ(list.RemoveCurrent(), 3);
  EXPECT_EQ(list.Current()->value, 0);
  EXPECT_EQ(values(list), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(list.GetAt(2)->value, 3);
  // The first node: the cursor goes to the new first.
  list.GoFirst();
  list.RemoveCurrent();
  EXPECT_EQ(list.Current()->value, 2);
  EXPECT_EQ(deleted, 2);

  // Marked nodes go in one walk; the count of them comes back.
  for (int v : {4, 5, 6})
    list.Append(new Counted(v, &deleted));
  list.GetAt(0);
  list.Mark();
  list.GetAt(2);
  list.Mark();
  list.GetAt(4);
  list.Mark();
  EXPECT_EQ(list.RemoveMarked(), 3);
  EXPECT_EQ(values(list), (std::vector<int>{3, 5}));
  EXPECT_EQ(list.RemoveMarked(), 0);

  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(deleted, 7);
}

TEST(RingList, RemovingTheOnlyNodeLeavesAnEmptyList) {
  CRingList<Counted> list;
  list.Append(new Counted(1));
  list.GoFirst();
  EXPECT_EQ(list.RemoveCurrent(), 0);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.Current(), nullptr);
  EXPECT_EQ(list.GoFirst(), nullptr);
  list.Append(new Counted(2));  // usable again
  EXPECT_EQ(list.GetAt(0)->value, 2);
}

class AreaRecords : public ::testing::Test {
 protected:
  ~AreaRecords() override { qv::area::clearAreaRecords(); }
  void rows(std::vector<int> numbers) {
    qv::area::clearAreaRecords();
    for (int n : numbers)
      AppendPieceItem(n, n > 0 ? "1 X 1" : "", 1, {});
  }
};

TEST_F(AreaRecords, NextPieceNumberGoesOnAcrossSubtotalsAndDropsATrailingTotal) {
  struct Case {
    std::vector<int> rows;
    int next;
    int countAfter;
  } cases[] = {
      {{}, 1, 0},           {{0}, 1, 1},  {{1, 2, 0}, 3, 3}, {{1, 2, 0, -1}, 3, 3},
      {{1, 2, 0, 3}, 4, 4}, {{-1}, 1, 0},
  };
  for (const Case& c : cases) {
    rows(c.rows);
    EXPECT_EQ(NextPieceNumber(), c.next) << ::testing::PrintToString(c.rows);
    EXPECT_EQ(g_AreaList.GetCount(), c.countAfter) << ::testing::PrintToString(c.rows);
  }
}

TEST_F(AreaRecords, PiecesAppendAfterTheLastRowAndEntitiesAreRecorded) {
  rows({1, 0});
  g_AreaList.GoFirst();  // appending ignores where the cursor is
  AppendPieceItem(2, "12.000 X 5.000", 60, {});
  ASSERT_EQ(g_AreaList.GetCount(), 3);
  const CAreaItem* last = g_AreaList.GetAt(2);
  EXPECT_EQ(last->m_nNumber, 2);
  EXPECT_EQ(last->m_strFormula, "12.000 X 5.000");
  EXPECT_EQ(last->m_strName, "");
  EXPECT_DOUBLE_EQ(last->m_dArea, 60);
  AddAreaEntity({});
  AddAreaEntity({});
  EXPECT_EQ(g_AreaEntityIds.size(), 2u);
  g_AddPicks.Append(new CAreaPick{{}, "AcDbPolyline"});
  qv::area::clearAreaRecords();
  EXPECT_EQ(g_AreaList.GetCount(), 0);
  EXPECT_EQ(g_AddPicks.GetCount(), 0);
  EXPECT_TRUE(g_AreaEntityIds.empty());
}

}  // namespace
