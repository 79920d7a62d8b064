// String lists: sorted insertion under both case rules and code page 949 order, finding,
// indexing, renaming and walking in both directions.
#include <gtest/gtest.h>

#include "host/db/database.h"
#include "rxStrList.h"
#include "rxStringList.h"

using host::db::ObjectId;

namespace {

std::vector<std::string> sorted(int caseSensitive, std::vector<std::string> in) {
  RxSortedStringList list(caseSensitive);
  for (const auto& s : in)
    list.Add(s);
  return list.ToVector();
}

std::vector<std::string> walkBackwards(const RxStringList& list) {
  std::vector<std::string> out;
  StringListIterator it(list);
  for (it.Last(); !it.IsDone(); it.Prev())
    out.push_back(it.GetCurrent());
  return out;
}

}  // namespace

TEST(SortedStringList, OrdersByCaseRuleAndKeepsDuplicatesInArrivalOrder) {
  struct Case {
    int caseSensitive;
    std::vector<std::string> in, out;
  };
  const Case cases[] = {
      {0, {"b", "A", "a", "C"}, {"A", "a", "b", "C"}},
      {1, {"b", "A", "a", "C"}, {"A", "C", "a", "b"}},
      {0, {"wall", "WALL", "Wall"}, {"wall", "WALL", "Wall"}},  // equal: arrival order
      {1, {"x", "x", "a"}, {"a", "x", "x"}},
      // Without case, single-byte letters compare as lower case: "_" (0x5F) before "a".
      {0, {"a", "_", "B"}, {"_", "a", "B"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sorted(c.caseSensitive, c.in), c.out) << c.in.front() << " " << c.caseSensitive;
}

TEST(SortedStringList, OrdersKoreanByCodePage949NotByUtf8) {
  // Code page 949 puts its extended syllables (똠 0x8C63) before the common ones (가 0xB0A1)
  // and Hanja (漢 0xF9D3) after all Hangul; UTF-8 byte order would give 漢 < 가 < 똠.
  EXPECT_EQ(sorted(1, {"漢", "가", "똠", "A"}), (std::vector<std::string>{"A", "똠", "가", "漢"}));
  EXPECT_EQ(sorted(0, {"벽체", "a벽", "가구", "Z"}),
            (std::vector<std::string>{"a벽", "Z", "가구", "벽체"}));
  // Trail bytes in the letter range are not folded: 똂 (0x8C43) and 똠 (0x8C63) differ only
  // as 'C' and 'c' would.
  EXPECT_LT(rxMbsCompare("똂", "똠", false), 0);
  EXPECT_LT(rxMbsCompare("똠", "똡", false), 0);
  EXPECT_EQ(rxMbsCompare("WALL벽", "wall벽", false), 0);
}

TEST(StringList, FindGetAtAndIterator) {
  RxSortedStringList list(0);
  for (const char* s : {"Wall", "door", "WALL", "window"})
    list.Add(s);
  // Order: door, Wall, WALL, window.
  auto first = list.Find("WALL");
  ASSERT_FALSE(list.IsNone(first));
  EXPECT_EQ(list.GetAt(first), "Wall");
  auto second = list.Find("WALL", first);
  ASSERT_FALSE(list.IsNone(second));
  EXPECT_EQ(list.GetAt(second), "WALL");
  EXPECT_TRUE(list.IsNone(list.Find("WALL", second)));
  EXPECT_TRUE(list.IsNone(list.Find("roof")));

  std::string text;
  EXPECT_TRUE(list.GetAt(3, text));
  EXPECT_EQ(text, "window");
  EXPECT_FALSE(list.GetAt(4, text));
  EXPECT_FALSE(list.GetAt(-1, text));

  EXPECT_EQ(walkBackwards(list), (std::vector<std::string>{"window", "WALL", "Wall", "door"}));
  StringListIterator it(list);
  EXPECT_EQ(it.GetCurrent(), "door");
  it.Prev();  // before the head
  EXPECT_TRUE(it.IsDone());

  RxSortedStringList empty;
  StringListIterator none(empty);
  EXPECT_TRUE(none.IsDone());
  none.Last();
  EXPECT_TRUE(none.IsDone());
}

TEST(StrList, AddsFindsAndRenamesEntries) {
  host::db::Database db;
  ObjectId a = db.layerZero(), b = db.continuousLinetype(), c = db.modelSpaceId();
  RxStrList list(0);
  list.AddSorted("Wall", a);
  list.AddSorted("door", b);
  list.AddHead("zz", c);  // head regardless of order
  list.AddTail("AA", a);

  std::vector<std::string> names;
  RxStrListIterator it(list);
  std::string name;
  ObjectId id;
  for (; !it.IsDone(); it.Next()) {
    ASSERT_TRUE(it.GetItem(name, id));
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"zz", "door", "Wall", "AA"}));
  EXPECT_FALSE(it.GetItem(name, id));

  int index = -1;
  EXPECT_TRUE(list.FindName("WALL", index));
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(list.FindId(a, index));  // the first entry with the id
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.FindId(ObjectId(), index));
  EXPECT_TRUE(list.GetIdOf("DOOR", id));
  EXPECT_EQ(id, b);
  EXPECT_TRUE(list.GetNameOf(c, name));
  EXPECT_EQ(name, "zz");

  // Rename compares exactly; the list keeps its order.
  EXPECT_FALSE(list.Rename("WALL", "x"));
  EXPECT_TRUE(list.Rename("Wall", "aaa"));
  ASSERT_TRUE(list.GetAt(2, name, id));
  EXPECT_EQ(name, "aaa");
  EXPECT_FALSE(list.GetAt(4, name, id));

  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_TRUE(RxStrListIterator(list).IsDone());
}

TEST(StrList, AddSortedFollowsTheCaseFlag) {
  for (int flag : {0, 1}) {
    RxStrList list(flag);
    for (const char* s : {"b", "A", "a", "C"})
      list.AddSorted(s, ObjectId());
    std::vector<std::string> names;
    for (const auto& e : list.Entries())
      names.push_back(e.name);
    EXPECT_EQ(names, flag ? std::vector<std::string>({"A", "C", "a", "b"})
                          : std::vector<std::string>({"A", "a", "b", "C"}));
  }
}
