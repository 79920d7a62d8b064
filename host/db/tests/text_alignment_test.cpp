// A justified TEXT must stay anchored at its alignment point: made from a list, or after its
// justification, alignment point or string changed, its insertion point follows from the width
// its style's font gives the string, while left-aligned, aligned and fit texts keep theirs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/tests/db_test_support.h"
#include "host/db/text.h"

using namespace host;
using namespace host::db;
using host::geom::Point3d;

namespace {

using dbtest::expectNear;
using dbtest::kTol;
using dbtest::peekAs;
using dbtest::pt;

// Each position is the alignment point (100, 50) less the offset of the justification, for a
// string 24 wide and 10 high: centre takes 12 off x, right 24, middle 12 off x and 5 off y, top 10
// off y. With a quarter turn the baseline runs up y, so the 24 come off y instead and leave 26.
TEST(TextAlignment, TheInsertionPointFollowsTheJustification) {
  const double w = estimateTextWidth("ROOM", 10, 1);  // 4 x 0.6 x 10
  ASSERT_NEAR(w, 24, kTol);
  struct Case {
    const char* name;
    TextHorzMode h;
    TextVertMode v;
    double rotation;
    Point3d position;
  } cases[] = {
      {"centre", TextHorzMode::kCenter, TextVertMode::kBase, 0, {88, 50, 0}},
      {"right", TextHorzMode::kRight, TextVertMode::kBase, 0, {76, 50, 0}},
      {"middle", TextHorzMode::kMiddle, TextVertMode::kBase, 0, {88, 45, 0}},
      {"top left", TextHorzMode::kLeft, TextVertMode::kTop, 0, {100, 40, 0}},
      {"right, turned a quarter",
       TextHorzMode::kRight,
       TextVertMode::kBase,
       std::numbers::pi / 2,
       {100, 26, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The insertion point starts at the origin, away from every expected result, so a call that
    // did nothing would fail each case.
    Text t({0, 0, 0}, "ROOM", 10, c.rotation);
    t.setHorizontalMode(c.h);
    t.setVerticalMode(c.v);
    t.setAlignmentPoint({100, 50, 0});
    t.adjustAlignment();
    expectNear(t.position(), c.position);
    expectNear(t.alignmentPoint(), {100, 50, 0});
  }
}

// These three modes return before any width is measured, so the insertion point stays at (1, 2)
// although the alignment point lies elsewhere.
TEST(TextAlignment, LeftAlignedAndFittedTextsKeepTheirPoints) {
  for (TextHorzMode h : {TextHorzMode::kLeft, TextHorzMode::kAligned, TextHorzMode::kFit}) {
    Text t({1, 2, 0}, "가나", 10);
    t.setHorizontalMode(h);
    t.setAlignmentPoint({50, 2, 0});
    t.adjustAlignment();
    expectNear(t.position(), {1, 2, 0});
  }
}

// Right-justified "AB" is 12 wide and starts at 100 - 12 = 88. Three wide characters make 30,
// hence 70, and centring takes off half of that, hence 85.
TEST(TextAlignment, AChangedStringOrModeIsPlacedAgainOnRequest) {
  Text t({0, 0, 0}, "AB", 10);
  t.setHorizontalMode(TextHorzMode::kRight);
  t.setAlignmentPoint({100, 0, 0});
  t.adjustAlignment();
  expectNear(t.position(), {88, 0, 0});
  t.setTextString("가나다");  // wide characters: a full height each
  t.adjustAlignment();
  expectNear(t.position(), {70, 0, 0});
  t.setHorizontalMode(TextHorzMode::kCenter);
  t.adjustAlignment();
  expectNear(t.position(), {85, 0, 0});
}

// Group 72 = 1 makes the list's group 10 give way to 500 - 12 = 488. Without groups 72 and 73 the
// text is left/baseline, so its group 10 stands and the group 11 at the origin moves nothing.
TEST(TextAlignment, EntmakePlacesAJustifiedTextAtItsAlignmentPoint) {
  Database db;
  ObjectId centred, left;
  ASSERT_EQ(
      entmake(db, {{0, "TEXT"}, {1, "ROOM"}, pt(10, 0, 0), pt(11, 500, -205), {40, 10.0}, {72, 1}},
              centred),
      ErrorStatus::eOk);
  ASSERT_EQ(entmake(db, {{0, "TEXT"}, {1, "ROOM"}, pt(10, 7, 8), pt(11, 0, 0), {40, 10.0}}, left),
            ErrorStatus::eOk);
  expectNear(peekAs<Text>(db, centred)->position(), {488, -205, 0});
  expectNear(peekAs<Text>(db, centred)->alignmentPoint(), {500, -205, 0});
  expectNear(peekAs<Text>(db, left)->position(), {7, 8, 0});
}

}  // namespace
