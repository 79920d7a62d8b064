// Result buffers to and from entity data lists and LISP values, and their LISP printing.
#include <gtest/gtest.h>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/lisp/conversions.h"
#include "host/lisp/printer.h"
#include "host/lisp/reader.h"
#include "host/lisp/resbuf_data.h"

namespace host::lisp {
namespace {

using db::TypedValue;
using geom::Point3d;

Value read(std::string_view text) {
  std::vector<Value> v;
  EXPECT_TRUE(readAll(text, v));
  return v.at(0);
}

TEST(ResBufData, TypedValuesMapOneToOneAndBack) {
  db::Database db;
  db::ObjectId layer = db.findRecord(db::Database::kLayerTable, "0");
  db::TypedValues values = {
      {-1, layer},
      {0, "LINE"},
      {5, "1A"},
      {8, "WALL"},
      {10, Point3d(1, 2, 3)},
      {40, 2.5},
      {62, 3},
      {90, std::int64_t(70000)},
      {105, db::Handle(0x2B)},
      {330, layer},
      {1004, db::Binary{1, 0xAB}},
  };
  ResBufList items = fromTypedValues(values);
  ASSERT_EQ(items.size(), values.size());
  EXPECT_EQ(items[3], ResBuf::group(8, std::string("WALL")));
  EXPECT_EQ(items[4].pointValue(), Point3d(1, 2, 3));
  EXPECT_EQ(items[8], ResBuf::group(105, std::string("2B")));  // handles as text
  EXPECT_EQ(toTypedValues(items), values);
}

TEST(ResBufData, ItemsTakeTheTypeTheirGroupCarries) {
  ResBufList items = {ResBuf::group(40, std::int64_t(2)), ResBuf::group(62, std::int64_t(1)),
                      ResBuf::group(1005, std::string("FF")), ResBuf::listBegin(),
                      ResBuf::listEnd()};
  db::TypedValues values = toTypedValues(items);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], TypedValue(40, 2.0));
  EXPECT_EQ(values[1], TypedValue(62, 1));
  EXPECT_EQ(values[2], TypedValue(1005, db::Handle(0xFF)));
}

TEST(ResBufData, EntityListsAreDottedPairsWithPointsAndExtendedData) {
  db::TypedValues values = {{0, "LINE"},     {8, "WALL"},    {10, Point3d(1, 2, 0)},
                            {62, 5},         {40, 1.5},      TypedValue{-3, std::string()},
                            {1001, "QV"},    {1000, "door"}, {1070, 2},
                            {1001, "OTHER"}, {1040, 0.5}};
  values[5].value = std::monostate();
  Value list = entityListValue(values);
  EXPECT_EQ(toLispText(list),
            "((0 . \"LINE\") (8 . \"WALL\") (10 1.0 2.0 0.0) (62 . 5) (40 . 1.5) "
            "(-3 (\"QV\" (1000 . \"door\") (1070 . 2)) (\"OTHER\" (1040 . 0.5))))");
  db::TypedValues back;
  ASSERT_TRUE(entityListGroups(list, back));
  EXPECT_EQ(back, values);
}

TEST(ResBufData, EntityListsFromLispTextBecomeGroups) {
  db::TypedValues groups;
  ASSERT_TRUE(entityListGroups(read("((0 . \"CIRCLE\") (10 5 6) (40 . 2) (62 . 1))"), groups));
  EXPECT_EQ(groups, (db::TypedValues{{0, "CIRCLE"}, {10, Point3d(5, 6, 0)}, {40, 2.0}, {62, 1}}));
  std::string error;
  EXPECT_FALSE(entityListGroups(read("((0 . \"LINE\") 5)"), groups, &error));
  EXPECT_EQ(error, "bad entity list item: 5");
  EXPECT_FALSE(entityListGroups(read("((\"x\" . 1))"), groups));
  EXPECT_FALSE(entityListGroups(read("((10 1 2 3 4))"), groups));
  EXPECT_FALSE(entityListGroups(read("((-3 (1 2)))"), groups, &error));
}

TEST(ResBufValues, ArgumentsBecomeTypedItems) {
  ResBufList items =
      toResBufs({read("\"C21\""), read("21"), read("70000"), read("1.5"), read("(1 2)"),
                 read("(1 2 3)"), read("nil"), read("T"), read("(\"a\" (8 . \"x\"))")});
  ResBufList expected = {ResBuf::str("C21"),
                         ResBuf::shortInt(21),
                         ResBuf::longInt(70000),
                         ResBuf::real(1.5),
                         ResBuf::point(Point3d(1, 2)),
                         ResBuf::point3d(Point3d(1, 2, 3)),
                         ResBuf::nil(),
                         ResBuf::t(),
                         ResBuf::listBegin(),
                         ResBuf::str("a"),
                         ResBuf::listBegin(),
                         ResBuf::shortInt(8),
                         ResBuf::dot(),
                         ResBuf::str("x"),
                         ResBuf::listEnd(),
                         ResBuf::listEnd()};
  EXPECT_EQ(items, expected);
  std::vector<Value> back = fromResBufs(items);
  ASSERT_EQ(back.size(), 9u);
  EXPECT_EQ(toLispText(Value::list(back)),
            "(\"C21\" 21 70000 1.5 (1.0 2.0) (1.0 2.0 3.0) nil T (\"a\" (8 . \"x\")))");
}

TEST(ResBufValues, PrintsInLispSyntax) {
  db::Database db;
  db::ObjectId layer = db.findRecord(db::Database::kLayerTable, "0");
  std::string hex = layer.handle().toHex();
  for (char& c : hex)
    c = char(std::tolower(c));
  EXPECT_EQ(formatLisp({ResBuf::shortInt(1), ResBuf::real(2), ResBuf::str("text")}),
            "(1 2.0 \"text\")");
  EXPECT_EQ(formatLisp({ResBuf::group(-1, layer), ResBuf::group(8, std::string("WALL")),
                        ResBuf::group(10, Point3d(0, 1, 2))}),
            "((-1 . <Entity name: " + hex + ">) (8 . \"WALL\") (10 0.0 1.0 2.0))");
  EXPECT_EQ(formatLisp({}), "nil");
  EXPECT_EQ(formatLisp({ResBuf::nil(), ResBuf::t()}), "(nil T)");
  EXPECT_EQ(formatLisp({ResBuf::listBegin(), ResBuf::shortInt(1)}),
            "; error: list without its end");
}

TEST(ResBufArguments, ShortListsAndWrongTypesDoNotMatch) {
  ResBufList args = {ResBuf::str("S"), ResBuf::shortInt(3)};
  EXPECT_TRUE(argumentsMatch(args, {RTSTR, RTSHORT}));
  EXPECT_TRUE(argumentsMatch(args, {RTSTR}));
  EXPECT_FALSE(argumentsMatch(args, {RTSTR, RTSHORT, RTSTR}));
  EXPECT_FALSE(argumentsMatch(args, {RTSHORT, RTSTR}));
  EXPECT_TRUE(argumentsMatch({ResBuf::longInt(70000)}, {RTSHORT}));
  EXPECT_TRUE(argumentsMatch({ResBuf::shortInt(1)}, {RTREAL}));
  EXPECT_FALSE(argumentsMatch({ResBuf::real(1)}, {RTSHORT}));
}

TEST(ResBufTypes, GroupCodesGiveTheirResultType) {
  struct Case {
    int code, type;
  } cases[] = {{0, RTSTR},     {8, RTSTR},      {10, RT3DPOINT}, {40, RTREAL},  {62, RTSHORT},
               {90, RTLONG},   {330, RTENAME},  {1000, RTSTR},   {1005, RTSTR}, {1010, RT3DPOINT},
               {1040, RTREAL}, {1070, RTSHORT}, {1071, RTLONG},  {85, RTNONE}};
  for (const Case& c : cases)
    EXPECT_EQ(resultTypeOfGroup(c.code), c.type) << c.code;
}

}  // namespace
}  // namespace host::lisp
