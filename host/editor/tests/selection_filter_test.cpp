/*
 * Compiles filter lists into SelectionFilter objects and checks which of five known entities each
 * one lets through. The fixture puts the entities in a database and keeps a name for each id, so
 * select() can compile a list, try it on the five and return a set of names to compare. One table
 * covers group values, relations, logic brackets and xdata; a second holds lists that compile()
 * must refuse with eInvalidInput.
 */
#include "host/editor/selection_filter.h"

#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <set>
#include <string>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/text.h"

namespace host::editor {
namespace {

using db::TypedValue;
using db::TypedValues;
using geom::Point3d;

// Group -4 carries the operators: logic brackets such as "<OR" and "OR>", and relations such as
// ">=" that apply to the group right after them.
TypedValue op(const char* text) {
  return TypedValue(-4, text);
}
// Filled in by hand because the marker has a code and no value; the 1001 groups that follow it
// name the applications.
TypedValue xdataMarker() {
  TypedValue v;
  v.code = -3;
  return v;
}

// Five entities with names to assert on: a red line with QV_DOOR data on WALL, a circle by
// layer on DOOR, a blue text on A-PLAN-10, an arc by layer with OTHER_APP data on WALL, and a
// closed green polyline on 0.
class FilterFixture : public ::testing::Test {
 protected:
  // Some properties are left unset on purpose: the circle and the arc get no colour and the
  // polyline gets no layer. Cases such as {62, 256} and {8, "B"} depend on how those defaults
  // match.
  void SetUp() override {
    for (const char* name : {"WALL", "DOOR", "A-PLAN-10"}) {
      auto layer = std::make_unique<db::LayerTableRecord>();
      layer->setName(name);
      layers[name] = db::addRecordTo(db, db.layerTableId(), std::move(layer));
    }
    auto line = std::make_unique<db::Line>(Point3d(0, 0), Point3d(10, 0));
    line->setLayer(layers["WALL"]);
    line->setColorIndex(1);
    line->xdata().set("QV_DOOR", {TypedValue(1000, "frame")});
    add("line", std::move(line));
    auto circle = std::make_unique<db::Circle>(Point3d(5, 5), 2);
    circle->setLayer(layers["DOOR"]);
    add("circle", std::move(circle));
    auto text = std::make_unique<db::Text>();
    text->setPosition(Point3d(1, 1));
    text->setHeight(2.5);
    text->setTextString("ROOM 1");
    text->setLayer(layers["A-PLAN-10"]);
    text->setColorIndex(5);
    add("text", std::move(text));
    auto arc = std::make_unique<db::Arc>(Point3d(20, 20), 4, 0, std::numbers::pi / 2);
    arc->setLayer(layers["WALL"]);
    arc->xdata().set("OTHER_APP", {TypedValue(1070, 3)});
    add("arc", std::move(arc));
    auto pline = std::make_unique<db::LwPolyline>();
    for (auto [x, y] : {std::pair{30, 0}, {40, 0}, {40, 10}, {30, 10}})
      pline->addVertex({double(x), double(y)});
    pline->setClosed(true);
    pline->setColorIndex(3);
    add("pline", std::move(pline));
  }

  // Records the id under its name; select() walks this map, so an entity added in another way
  // would not be tried.
  void add(const std::string& name, std::unique_ptr<db::Entity> e) {
    db::ObjectId id;
    ASSERT_EQ(db.appendEntity(std::move(e), id), ErrorStatus::eOk);
    names[id] = name;
  }

  // Returns a set, so the cases say nothing about order. A list that fails to compile is reported
  // here, apart from the comparison that follows.
  std::set<std::string> select(const TypedValues& list) {
    SelectionFilter filter;
    EXPECT_EQ(SelectionFilter::compile(list, filter), ErrorStatus::eOk);
    std::set<std::string> out;
    for (auto& [id, name] : names)
      if (filter.matches(*db::objectCast<db::Entity>(db.peek(id)))) out.insert(name);
    return out;
  }

  db::Database db;
  std::map<std::string, db::ObjectId> layers;
  std::map<db::ObjectId, std::string> names;
};

// what is printed when a case fails, since the whole table runs inside one test.
struct FilterCase {
  const char* what;
  TypedValues filter;
  std::set<std::string> expected;
};

// XOR keeps what passes exactly one of its two tests: WALL holds the line and the arc, colour 1
// only the line, so the arc remains. In the nested case the OR gives circle and arc, and NOT DOOR
// drops the circle.
TEST_F(FilterFixture, GroupsOperatorsAndLogic) {
  const std::set<std::string> all{"line", "circle", "text", "arc", "pline"};
  const double quarter = std::numbers::pi / 2;
  // For ">,>,*" against (4,4) each coordinate has its own relation. The circle at (5,5) and the
  // arc at (20,20) pass; the polyline starts at (30,0), where y fails, so it has to match through
  // a later vertex such as (40,10). For "&=" with 129 the bits 128 and 1 must both be set, and the
  // closed polyline has just the 1.
  const std::vector<FilterCase> cases = {
      {"empty filter", {}, all},
      {"kind", {{0, "LINE"}}, {"line"}},
      {"kind alternatives", {{0, "line,ARC"}}, {"line", "arc"}},
      {"layer any case", {{8, "wall"}}, {"line", "arc"}},
      {"layer wildcard", {{8, "A-PLAN-1*"}}, {"text"}},
      {"colour by layer when not stored", {{62, 256}}, {"circle", "arc"}},
      {"linetype by layer when not stored", {{6, "BYLAYER"}}, all},
      {"model space when not stored", {{67, 0}}, all},
      {"text value", {{1, "ROOM*"}}, {"text"}},
      {"subclass marker of any level", {{100, "AcDbCircle"}}, {"circle", "arc"}},
      {"two groups are both needed", {{0, "ARC,LINE"}, {62, 1}}, {"line"}},
      {"OR", {op("<OR"), {0, "TEXT"}, {62, 3}, op("OR>")}, {"text", "pline"}},
      {"NOT", {op("<NOT"), {0, "LINE"}, op("NOT>")}, {"circle", "text", "arc", "pline"}},
      {"XOR", {op("<XOR"), {8, "WALL"}, {62, 1}, op("XOR>")}, {"arc"}},
      {"nested",
       {op("<AND"),
        op("<OR"),
        {0, "CIRCLE"},
        {0, "ARC"},
        op("OR>"),
        op("<NOT"),
        {8, "DOOR"},
        op("NOT>"),
        op("AND>")},
       {"arc"}},
      {"AND inside NOT inside OR",
       {op("<or"),
        {0, "TEXT"},
        op("<not"),
        op("<and"),
        {0, "CIRCLE,ARC,LINE"},
        {8, "WALL"},
        op("and>"),
        op("not>"),
        op("or>")},
       {"circle", "text", "pline"}},
      {"greater real", {{0, "CIRCLE,ARC"}, op(">"), {40, 3.0}}, {"arc"}},
      {"greater or equal int", {op(">="), {62, 3}}, {"circle", "text", "arc", "pline"}},
      {"not equal", {op("!="), {8, "WALL"}}, {"circle", "text", "pline"}},
      {"not equal /=", {op("/="), {62, 256}}, {"line", "text", "pline"}},
      {"string less than", {op("<"), {8, "B"}}, {"text", "pline"}},
      {"anything", {op("*"), {40, 0.0}}, all},
      {"bits any", {op("&"), {70, 1}}, {"pline"}},
      {"bits all", {op("&="), {70, 129}}, {}},
      {"angles in radians", {{0, "ARC"}, {51, quarter}}, {"arc"}},
      {"angle relation", {op("<"), {50, 0.1}}, {"arc", "text"}},  // text rotation 0
      {"point equal", {{10, Point3d(5, 5, 0)}}, {"circle"}},
      {"point within tolerance", {{10, Point3d(5, 5, 1e-12)}}, {"circle"}},
      {"point per coordinate", {op(">,>,*"), {10, Point3d(4, 4, 0)}}, {"circle", "arc", "pline"}},
      {"point per coordinate, two ops", {op("<,="), {10, Point3d(2, 0, 0)}}, {"line"}},
      {"xdata application", {xdataMarker(), {1001, "QV_*"}}, {"line"}},
      {"xdata applications all needed",
       {xdataMarker(), {1001, "QV_DOOR"}, {1001, "OTHER_APP"}},
       {}},
      {"xdata with other groups", {{8, "WALL"}, xdataMarker(), {1001, "OTHER*"}}, {"arc"}},
      {"xdata value", {{1000, "FRAME"}}, {"line"}},
  };
  for (const FilterCase& c : cases)
    EXPECT_EQ(select(c.filter), c.expected) << c.what;
}

// An AND needs at least one member, an XOR exactly two and a NOT exactly one. A relation must be
// followed by a plain group, and a closer must match the opener before it.
TEST_F(FilterFixture, MalformedFiltersAreRefused) {
  const std::vector<std::pair<const char*, TypedValues>> cases = {
      {"unclosed", {op("<AND"), {0, "LINE"}}},
      {"closer alone", {{0, "LINE"}, op("AND>")}},
      {"wrong closer", {op("<OR"), {0, "LINE"}, op("AND>")}},
      {"XOR of one", {op("<XOR"), {0, "LINE"}, op("XOR>")}},
      {"XOR of three", {op("<XOR"), {0, "LINE"}, {0, "ARC"}, {8, "0"}, op("XOR>")}},
      {"NOT of two", {op("<NOT"), {0, "LINE"}, {0, "ARC"}, op("NOT>")}},
      {"empty AND", {op("<AND"), op("AND>")}},
      {"unknown operator", {op("~~"), {8, "X"}}},
      {"operator at the end", {{0, "LINE"}, op(">")}},
      {"operator before a logic group", {op(">"), op("<AND"), {0, "LINE"}, op("AND>")}},
      {"xdata without application", {xdataMarker()}},
      {"-4 without text", {{-4, 5}}},
  };
  for (const auto& [what, list] : cases) {
    SelectionFilter filter;
    EXPECT_EQ(SelectionFilter::compile(list, filter), ErrorStatus::eInvalidInput) << what;
  }
}

}  // namespace
}  // namespace host::editor
