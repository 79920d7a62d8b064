// The parking generators must place whole stalls where their type and location say, number
// them on from the settings (also across stretches and with numbering off), put lines and
// circles on the stall layer and numbers on the text layer, and refuse settings that would
// divide by zero or run past the stretch.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "detail/draw3/tests/dialog_playing.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/text.h"
#include "legacy/parking/park_layout.h"
#include "legacy/tests/legacy_fixture.h"

namespace legacytest {
namespace {

using draw3test::Tile;
using host::geom::Point3d;
using host::ui::DclDialog;
using qvtest::Seg;

// A stall's number as marks() reads it back: the alignment point of its text, already held against
// the centre of its circle, and the text itself.
struct Mark {
  Point3d at;
  std::string number;
};

class ParkingLayout : public LegacyTest, public draw3test::DialogPlaying {
 public:
  ParkingLayout() : DialogPlaying(this) {}

 protected:
  void TearDown() override { endPlaying(); }

  // The tool with its dialog set by `set` and OK, then the command line's answers.
  std::string draw(std::function<void(DclDialog&)> set, const std::string& answers) {
    // The answer must wait before play() starts, because the dialog opens while the command runs.
    // An empty `set`, as from nullptr, leaves the dialog as it opened and only presses OK.
    user.then("parkdraw", [set](DclDialog& d) {
      if (set) set(d);
      d.click("accept");
    });
    // The added newline makes an empty answer after the last stretch, which ends the tool's asking
    // for points.
    return play("(c:pad)\n" + answers + "\n");
  }
  // A `set` for draw() that chooses type `t` in the nested type dialog. Its tiles count from 0, so
  // type 2 clicks "1".
  static std::function<void(DclDialog&)> type(int t, draw3test::PlayingPresenter* user) {
    return [t, user](DclDialog& d) {
      user->then("parktype", [t](DclDialog& p) {
        p.click(std::to_string(t - 1));
        p.click("accept");
      });
      // The click opens the type dialog at once, so the answer to that dialog has to be queued
      // before it.
      d.click("pkdr_sel_type");
    };
  }
  // Circles (checked to be radius 13 on AREA) with the number text at each (height 6,
  // middle-justified, on TEX).
  std::vector<Mark> marks() {
    // Circles and texts are collected apart and paired by index, so each stall's circle and text
    // must come in the same stall order in model space.
    std::vector<Point3d> centres;
    std::vector<Mark> out;
    for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
      const host::db::DbObject* o = host.db().peek(id);
      if (const auto* c = dynamic_cast<const host::db::Circle*>(o)) {
        EXPECT_NEAR(c->radius(), 13, 1e-9);
        EXPECT_EQ(c->layer(), "AREA");
        centres.push_back(c->center());
      } else if (const auto* t = dynamic_cast<const host::db::Text*>(o)) {
        EXPECT_NEAR(t->height(), 6, 1e-9);
        EXPECT_EQ(t->horizontalMode(), host::db::TextHorzMode::kMiddle);
        EXPECT_EQ(t->layer(), "TEX");
        // Justified text is placed by its alignment point; its insertion point would lie off the
        // circle's centre.
        out.push_back({t->alignmentPoint(), t->textString()});
      }
    }
    EXPECT_EQ(centres.size(), out.size());
    // A failed EXPECT does not stop the function, so the smaller count keeps the index inside both
    // vectors.
    for (std::size_t i = 0; i < std::min(centres.size(), out.size()); ++i)
      EXPECT_LT(centres[i].distanceTo(out[i].at), 1e-6) << i;
    return out;
  }
  void expectMarks(const std::vector<Mark>& expected) {
    const std::vector<Mark> actual = marks();
    // The order of the marks counts as well as their places. On a different count this leaves the
    // helper before an index can run past the end, but the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      EXPECT_LT(actual[i].at.distanceTo(expected[i].at), 1e-6)
          << i << ": " << actual[i].at.x << "," << actual[i].at.y;
      EXPECT_EQ(actual[i].number, expected[i].number) << i;
    }
  }
};

// Type 1 on 10000 along X: the first row's lines from its start, by location.
TEST_F(ParkingLayout, TypeOnePlacesFourStallsAtTheLocationChosen) {
  struct Case {
    const char* tile;
    double start;
  };
  // Four stalls of 2300 take 9200 of the 10000. The 800 left over lies after the row, is halved to
  // 400 on each side, or lies before the row.
  for (Case c :
       {Case{"pkdr_draw_left", 0}, Case{"pkdr_draw_center", 400}, Case{"pkdr_draw_right", 800}}) {
    // lines() and marks() read the whole drawing, so the stalls of the previous location must be
    // gone.
    freshDrawing();
    const std::string said = draw([&c](DclDialog& d) { d.click(c.tile); }, "0,0\n10000,0\n");
    std::vector<Seg> expected;
    std::vector<Mark> numbers;
    // Neighbouring stalls share a side line, so four stalls have five.
    for (int i = 0; i <= 4; ++i)
      expected.push_back({"AREA", {c.start + 2300 * i, 0, 0}, {c.start + 2300 * i, 5000, 0}});
    for (int i = 0; i < 4; ++i) {
      expected.push_back({"AREA", {c.start + 2300 * i, 0, 0}, {c.start + 2300 * (i + 1), 0, 0}});
      // The place is twice the whole third of width and depth: 2300 / 3 gives 766 and so 1532,
      // 5000 / 3 gives 1666 and so 3332. The number stays blank because numbering runs on from one
      // turn of the loop to the next and only places are compared.
      numbers.push_back({{c.start + 2300 * i + 1532, 3332, 0}, ""});
    }
    EXPECT_TRUE(qvtest::SameLines(lines(), expected)) << c.tile;
    const std::vector<Mark> got = marks();
    ASSERT_EQ(got.size(), 4u) << c.tile;
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_LT(got[i].at.distanceTo(numbers[i].at), 1e-6) << c.tile << " " << i;
    EXPECT_NE(said.find("\n>> Number of parking : 4"), std::string::npos) << said;
  }
}

TEST_F(ParkingLayout, TypeOneNumbersAndLayersWithTheCurrentLayerRestored) {
  setString("CLAYER", "0");
  draw(nullptr, "0,0\n10000,0\n");
  expectMarks({{{1532, 3332, 0}, "1"},
               {{3832, 3332, 0}, "2"},
               {{6132, 3332, 0}, "3"},
               {{8432, 3332, 0}, "4"}});
  EXPECT_EQ(sysString("CLAYER"), "0");
  EXPECT_EQ(sysString("CECOLOR"), "BYLAYER");
}

TEST_F(ParkingLayout, TypeTwoNumbersTheSecondRowAfterTheFirst) {
  draw(type(2, &user), "0,0\n10000,0\n");
  const std::vector<Mark> got = marks();
  ASSERT_EQ(got.size(), 8u);
  // Marks 0 to 3 are the first row. The second row lies below the stretch, at minus one whole
  // third of 5000, and carries 5 to 8.
  for (int i = 4; i < 8; ++i) {
    EXPECT_NEAR(got[std::size_t(i)].at.y, -1666, 1e-9);
    EXPECT_EQ(got[std::size_t(i)].number, std::to_string(i + 1));
  }
}

TEST_F(ParkingLayout, AStretchShorterThanOneStallDrawsNothing) {
  // The default width is 2300: 2299 is one unit short and is refused, while exactly 2300 still
  // holds a stall. The second stretch also shows that the tool asks on after a refusal.
  std::string said = draw(nullptr, "0,0\n2299,0\n0,100\n2300,100\n");
  EXPECT_NE(said.find("\n>> Insufficient parking area ..."), std::string::npos) << said;
  EXPECT_NE(said.find("\n>> Number of parking : 1"), std::string::npos) << said;
  EXPECT_EQ(marks().size(), 1u);
}

TEST_F(ParkingLayout, TypeNineMarksAlongTheStretch) {
  draw(type(9, &user), "0,0\n10000,0\n");
  // These stalls lie lengthwise, so each takes 5000 of the stretch and 10000 holds two. The second
  // mark is the first moved by 5000, from 3332 to 8332.
  expectMarks({{{3332, 766, 0}, "1"}, {{8332, 766, 0}, "2"}});
}

TEST_F(ParkingLayout, TypeFiveAtSixtyDegreesCountsWithTheExactPitch) {
  // The pitch is 2300 / sin 60, about 2655.81, so 10000 holds three. The length 7966 is chosen to
  // tell the exact pitch from one cut to 2655, since three of those make 7965 and would fit. The
  // angle is set after the type because choosing a type writes an angle of its own.
  const std::string said = draw(
      [this](DclDialog& d) {
        type(5, &user)(d);
        d.setValue("pkdr_angle", "60");
      },
      "0,0\n10000,0\n0,20000\n7966,20000\n");
  const double a = 60 * std::numbers::pi / 180;
  bool firstStallLine = false, nearEdge = false;
  for (const Seg& s : lines()) {
    if (s.a.distanceTo({0, 0, 0}) < 1e-6 &&
        s.b.distanceTo({5000 * std::cos(a), 5000 * std::sin(a), 0}) < 1e-6)
      firstStallLine = true;
    // This edge is square to the stall's side line and one width long: it falls 1150, half of
    // 2300, and runs 1150 * tan 60 = 1991.858 along.
    if (s.a.distanceTo({0, 0, 0}) < 1e-6 && s.b.distanceTo({1991.8584287, -1150, 0}) < 1e-6)
      nearEdge = true;
  }
  EXPECT_TRUE(firstStallLine);
  EXPECT_TRUE(nearEdge);
  EXPECT_NE(said.find("\n>> Number of parking : 3"), std::string::npos) << said;
  // 7966 holds two pitches of 2655.81 and a part: two stalls, none past the end.
  EXPECT_NE(said.find("\n>> Number of parking : 2"), std::string::npos) << said;
}

TEST_F(ParkingLayout, NumbersGoOnAcrossStretchesAndRunsAlsoWithNumberingOff) {
  // The 4600 holds two stalls that get no mark but still use up numbers 1 and 2, so the next
  // opening offers 3.
  draw([](DclDialog& d) { d.setValue("pkdr_auto_nber", "0"); }, "0,0\n4600,0\n");
  EXPECT_TRUE(marks().empty());
  draw(
      [](DclDialog& d) {
        EXPECT_EQ(Tile(d, "pkdr_start_nber").value, "3");
        d.setValue("pkdr_auto_nber", "1");
      },
      "0,10000\n4600,10000\n0,20000\n2300,20000\n");
  expectMarks({{{1532, 13332, 0}, "3"}, {{3832, 13332, 0}, "4"}, {{1532, 23332, 0}, "5"}});
}

TEST_F(ParkingLayout, SettingsWithoutAStallAreRefusedAndTheToolGoesOn) {
  // Each stretch is refused by itself, so two stretches give the message twice.
  const std::string said =
      draw([](DclDialog& d) { d.setValue("pkdr_width", "0"); }, "0,0\n10000,0\n0,100\n10000,100\n");
  EXPECT_EQ(qvtest::Occurrences(said, "\n<*ERROR*> 주차 폭, 길이 또는 각도가 올바르지 않습니다."),
            2u)
      << said;
  EXPECT_TRUE(lines().empty());
}

TEST_F(ParkingLayout, AnglesTheAngledTypesCannotUseAreRefused) {
  qv::legacy::ParkDrawSettings s;
  struct Case {
    int type, angle;
    qv::legacy::ParkLayout::Fit fit;
  };
  // The layout is called directly, with the other settings at their defaults, so type and angle
  // alone decide. At 0 and 180 the sine in the pitch is zero. Types 6 and 8 also refuse 90, which
  // type 5 accepts, and type 1 is placed even at 0.
  for (Case c : {Case{5, 0, qv::legacy::ParkLayout::Fit::kInvalid},
                 Case{7, 180, qv::legacy::ParkLayout::Fit::kInvalid},
                 Case{6, 90, qv::legacy::ParkLayout::Fit::kInvalid},
                 Case{8, 90, qv::legacy::ParkLayout::Fit::kInvalid},
                 Case{5, 90, qv::legacy::ParkLayout::Fit::kPlaced},
                 Case{1, 0, qv::legacy::ParkLayout::Fit::kPlaced}}) {
    s.angle = c.angle;
    EXPECT_EQ(qv::legacy::layoutParking(c.type, {0, 0, 0}, {10000, 0, 0}, s).fit, c.fit)
        << c.type << " " << c.angle;
  }
}

TEST_F(ParkingLayout, ADialogOpenedFromLispIsAnsweredByTheScriptsDirectives) {
  const std::string said =
      run("#dialog parkdraw\n#click pkdr_draw_right\n#close ok\n(c:pad)\n0,0\n10000,0\n\n");
  EXPECT_NE(said.find("\n>> 주차 구간의 첫번째 점 : "), std::string::npos) << said;
  // Placed right, the row starts at 800, and the first number stands 1532 into its stall.
  EXPECT_EQ(marks().front().at.x, 800 + 1532);
}

}  // namespace
}  // namespace legacytest
