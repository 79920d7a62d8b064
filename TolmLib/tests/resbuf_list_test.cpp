#include "rxResbufList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/editor/session.h"

namespace {

using host::geom::Point3d;

std::vector<int> codes(const RxResbuf* chain) {
  std::vector<int> out;
  for (; chain; chain = chain->rbnext)
    out.push_back(chain->restype);
  return out;
}

RxResbufList listOf(std::initializer_list<int> cs) {
  RxResbufList list;
  for (int c : cs)
    list.AddTail(rxNewResbuf(c, std::int64_t(c)));
  return list;
}

// Codes 310 to 319 were typed as binary chunks where the table makes every code from 310 to 369
// an entity name; binary data kept there still prints as its bytes.
TEST(RxResbuf, TypeOfGroupCodes) {
  struct Case {
    int code, type;
  } cases[] = {{0, 5005},    {8, 5005},    {10, 5009},   {20, 5000},   {40, 5001},   {62, 5003},
               {90, 5010},   {100, 5005},  {102, 5005},  {101, 5000},  {142, 5001},  {210, 5009},
               {280, 5003},  {300, 5005},  {310, 5006},  {319, 5006},  {320, 5006},  {330, 5006},
               {369, 5006},  {1004, 1004}, {1005, 5005}, {1000, 5005}, {1011, 5009}, {1040, 5001},
               {1070, 5003}, {1071, 5010}, {-3, -3},     {5016, 5016}, {1072, 5000}};
  for (const Case& c : cases)
    EXPECT_EQ(rxResbufTypeOfCode(c.code), c.type) << c.code;
}

TEST(RxResbuf, ItemTexts) {
  host::db::Binary chunk{0x01, 0xAB, 0x10};
  struct Case {
    RxResbuf rb;
    const char* text;
  } cases[] = {
      {{nullptr, 1001, std::string("NAME")}, "\"NAME\""},
      {{nullptr, 1040, 1.5}, "1.5"},
      {{nullptr, -3, {}}, "Start of Xdata"},
      {{nullptr, 1004, chunk}, "Binary Chunk: \"01AB10\""},
      {{nullptr, 310, chunk}, "Binary Chunk: \"01AB10\""},
      {{nullptr, 10, Point3d(1, 2.5, 0)}, "(1, 2.5, 0)"},
      {{nullptr, 5002, Point3d(1, 2, 0)}, "(1, 2)"},
      {{nullptr, 62, std::int64_t(7)}, "7"},
      {{nullptr, 1071, std::int64_t(70000)}, "70000"},
      {{nullptr, 1, {}}, "(NULL)"},
      {{nullptr, -4, std::string("<OR")}, "Conditional Operator: \"<OR\""},
      {{nullptr, -5, {}}, "Persistent Reactors"},
      {{nullptr, 5016, {}}, "List Begin"},
      {{nullptr, 5021, {}}, "T"},
      {{nullptr, 5007, std::string("<Selection set: 2a>")}, "<Selection Set:       2a>"},
      {{nullptr, 20, {}}, "Unknown Type"},
  };
  for (const Case& c : cases) {
    std::string code, value;
    rxResbufItemText(&c.rb, code, value);
    EXPECT_EQ(code, std::to_string(c.rb.restype));
    EXPECT_EQ(value, c.text) << c.rb.restype;
  }
}

TEST(RxResbuf, PrintsAnExtendedDataChain) {
  host::editor::Session session;
  RxResbufList list;
  list.AddTail(rxNewResbuf(-3));
  list.AddTail(rxNewResbuf(1001, std::string("NAME")));
  list.AddTail(rxNewResbuf(1040, 1.5));
  rxPrintResbufChain(list.Head());
  std::string printed = session.transcript().text();
  EXPECT_NE(printed.find("\n(-3 . Start of Xdata)\n(1001 . \"NAME\")\n(1040 . 1.5)"),
            std::string::npos)
      << printed;
}

TEST(RxResbuf, PrintingWithoutASessionPrintsNothing) {
  ASSERT_FALSE(host::editor::Session::exists());
  RxResbufList list;
  list.AddTail(rxNewResbuf(1040, 1.5));
  rxPrintResbufChain(list.Head());
}

TEST(RxResbuf, CopiesSkipMarkersAndDuplicateValues) {
  RxResbufList src;
  src.AddTail(rxNewResbuf(5016));
  src.AddTail(rxNewResbuf(1004, host::db::Binary{0x01, 0xAB, 0x10}));
  src.AddTail(rxNewResbuf(-3));
  src.AddTail(rxNewResbuf(1000, std::string("text")));
  src.AddTail(rxNewResbuf(5019));
  src.AddTail(rxNewResbuf(5017));
  RxResbuf* copy = rxCopyResbufChain(src.Head());
  EXPECT_EQ(codes(copy), (std::vector<int>{1004, -3, 1000}));
  EXPECT_EQ(std::get<host::db::Binary>(copy->value).size(), 3u);
  EXPECT_NE(copy, src.Head()->rbnext);
  rxRelRb(copy);
  RxResbuf* until = rxCopyResbufChainUntil(src.Head(), src.Head()->rbnext->rbnext->rbnext);
  EXPECT_EQ(codes(until), (std::vector<int>{1004, -3}));
  rxRelRb(until);

  // A list copy is deep; assigning a list to itself keeps its chain.
  RxResbufList other(src);
  EXPECT_EQ(other.Length(), 3);
  other = other;
  EXPECT_EQ(other.Length(), 3);
  std::get<std::string>(other.Tail()->value) = "changed";
  EXPECT_EQ(std::get<std::string>(src.Head()->rbnext->rbnext->rbnext->value), "text");
}

TEST(RxResbufList, LinkingAndUnlinking) {
  RxResbufList empty, list = listOf({1, 2, 3});
  empty.Append(list);
  EXPECT_EQ(codes(empty.Head()), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.Tail(), nullptr);

  // Removing the tail makes the item before it the tail.
  RxResbuf* tail = empty.Tail();
  EXPECT_EQ(empty.Remove(tail), tail);
  EXPECT_EQ(tail->rbnext, nullptr);
  EXPECT_EQ(empty.Tail()->restype, 2);
  empty.AddTail(tail);
  EXPECT_EQ(codes(empty.Head()), (std::vector<int>{1, 2, 3}));

  RxResbuf stranger;
  EXPECT_EQ(empty.Remove(&stranger), nullptr);
  RxResbuf* extra = rxNewResbuf(9);
  EXPECT_FALSE(empty.AddFirst(extra));
  rxRelRb(extra);
  EXPECT_EQ(empty.Length(), 3);

  RxResbufList runs = listOf({1, 2, 3, 4, 5});
  RxResbuf* second = runs.Head()->rbnext;
  RxResbuf* fourth = second->rbnext->rbnext;
  RxResbuf* run = runs.RemoveRange(second, fourth);
  EXPECT_EQ(codes(run), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(codes(runs.Head()), (std::vector<int>{1, 5}));
  rxRelRb(run);
  runs.RemoveAndFree(runs.Tail());
  EXPECT_EQ(runs.Head(), runs.Tail());
  runs.AddHead(rxNewResbuf(0));
  EXPECT_EQ(codes(runs.Head()), (std::vector<int>{0, 1}));
  RxResbuf* chain = runs.Detach();
  EXPECT_TRUE(runs.IsEmpty());
  runs.Replace(chain);
  EXPECT_EQ(runs.Tail()->restype, 1);
}

// Items handed over as null (an item rxCopyResbuf does not copy) or still carrying a chain
// leave head and tail consistent: later links neither crash nor drop items.
TEST(RxResbufList, NullAndChainedItemsKeepTheTailRight) {
  RxResbufList list;
  EXPECT_FALSE(list.AddFirst(nullptr));
  list.AddTail(nullptr);
  list.AddHead(nullptr);
  EXPECT_TRUE(list.IsEmpty());
  RxResbuf marker;
  marker.restype = 5016;
  list.AddTail(rxCopyResbuf(&marker));  // a list marker: no copy
  list.AddTail(rxNewResbuf(1));
  list.AddTail(rxCopyResbuf(nullptr));
  list.AddHead(nullptr);
  list.AddTail(rxNewResbuf(2));
  EXPECT_EQ(codes(list.Head()), (std::vector<int>{1, 2}));
  EXPECT_EQ(list.Tail()->restype, 2);

  RxResbufList chained = listOf({3, 4});
  list.AddTail(chained.Detach());
  EXPECT_EQ(list.Tail()->restype, 4);
  list.AddTail(rxNewResbuf(5));
  RxResbufList front = listOf({-1, 0});
  list.AddHead(front.Detach());
  EXPECT_EQ(codes(list.Head()), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(list.Tail()->restype, 5);

  RxResbufList fresh;
  RxResbufList two = listOf({7, 8});
  EXPECT_TRUE(fresh.AddFirst(two.Detach()));
  EXPECT_EQ(fresh.Tail()->restype, 8);
  EXPECT_EQ(fresh.Length(), 2);
}

TEST(RxResbuf, PointChainsAndTypedValues) {
  RxResbuf* chain = rxPointsToResbuf({{0, 0}, {1, 2, 3}});
  EXPECT_EQ(codes(chain), (std::vector<int>{5009, 5009}));
  EXPECT_EQ(std::get<Point3d>(chain->rbnext->value), Point3d(1, 2, 3));
  rxRelRb(chain);
  EXPECT_EQ(rxPointsToResbuf({}), nullptr);

  host::db::TypedValues filter{{0, "LINE"}, {8, "WALL"}, {62, 3}};
  RxResbuf* rb = rxResbufChainOf(filter);
  EXPECT_EQ(rxResbufChainValues(rb), filter);
  rxRelRb(rb);
}

}  // namespace
