// Room name boxes sized to the name, turned about their point, and the room tag with its block
// and five text lines; the text style prompt that they share.
#include <cmath>

#include "symbols/symdraw1/tests/tag_fixture.h"

namespace tagtest {
namespace {

// The point (x, y) of the box's own frame turned by `degrees` about the origin.
Point3d Turned(double x, double y, double degrees) {
  const double a = degrees * M_PI / 180;
  return {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a), 0};
}

class TagRoomBoxes : public TagTest {};

TEST_F(TagRoomBoxes, NameBoxWidthFollowsTheName) {
  struct Case {
    const char* name;
    double angle;
  } cases[] = {{"WC", 0}, {"MEETING ROOM NORTH", 0}, {"WC", 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.session().newDocument();
    setLtscale(100);
    std::string out = draw(6, "0,0\n" + std::to_string(static_cast<int>(c.angle)) + "\n\n" +
                                  c.name + "\n101\nCH 2400\n");
    EXPECT_NE(out.find("\n문자 <STANDARD>: "), std::string::npos) << out;
    const Point3d nameAt = Turned(0, 200, c.angle);
    symtest::TextE name = TextNamed(texts(), c.name);
    EXPECT_TRUE(Near(name.at, nameAt));
    EXPECT_DOUBLE_EQ(name.height, 300);
    EXPECT_EQ(name.layer, "TEX");
    EXPECT_NEAR(rotationOf(c.name), c.angle, 1e-9);
    const Point3d start = startOf(c.name);
    // Half the name's width: its start's distance from the middle along the box.
    const double a = c.angle * M_PI / 180;
    const double d =
        std::fabs((start.x - nameAt.x) * std::cos(a) + (start.y - nameAt.y) * std::sin(a));
    const double half = d > 750 ? d + 150 : 900;
    EXPECT_EQ(d > 750, std::string(c.name) != "WC") << d;
    auto plines = this->plines();
    ASSERT_EQ(plines.size(), 1u) << out;
    EXPECT_TRUE(plines[0].closed);
    EXPECT_EQ(plines[0].layer, "LEADER");
    EXPECT_TRUE(symtest::SamePoints(plines[0].points,
                                    {Turned(-half, -450, c.angle), Turned(half, -450, c.angle),
                                     Turned(half, 450, c.angle), Turned(-half, 450, c.angle)},
                                    1e-6));
    EXPECT_TRUE(symtest::SameLines(
        lines(), {{Turned(-half, -50, c.angle), Turned(half, -50, c.angle)},
                  {Turned(-half + 900, -450, c.angle), Turned(-half + 900, -50, c.angle)}}));
    symtest::TextE number = TextNamed(texts(), "101");
    EXPECT_TRUE(Near(number.at, Turned(-half + 450, -250, c.angle)));
    EXPECT_DOUBLE_EQ(number.height, 200);
    symtest::TextE ceiling = TextNamed(texts(), "CH 2400");
    EXPECT_TRUE(Near(ceiling.at, Turned(half - (2 * half - 900) / 2, -250, c.angle)));
    EXPECT_NEAR(rotationOf("CH 2400"), c.angle, 1e-9);
  }
}

TEST_F(TagRoomBoxes, NameBoxEndsOnAnEmptyNameAndKeepsWhatACancelLeaves) {
  draw(6, "0,0\n\n\n\n");
  EXPECT_TRUE(kindsInOrder().empty());
  run(pick(6) + "TagSymbolDraw\n0,0\n\n\nHALL\n#break\n");
  EXPECT_EQ(kindsInOrder(), (std::vector<std::string>{"TEXT", "LWPOLYLINE", "LINE", "LINE"}));
}

TEST_F(TagRoomBoxes, PlainBoxAroundAOneCharacterName) {
  std::string out = draw(7, "1000,1000\n\n\nA\n");
  EXPECT_NE(out.find("\n각도 시작점 <0>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n문자 유형 <STANDARD>: "), std::string::npos) << out;
  symtest::TextE name = TextNamed(texts(), "A");
  EXPECT_DOUBLE_EQ(name.height, 350);
  EXPECT_TRUE(Near(name.at, {1000, 1000, 0}));
  const double d = 1000 - startOf("A").x;
  EXPECT_GT(d, 0);
  auto plines = this->plines();
  ASSERT_EQ(plines.size(), 1u);
  EXPECT_TRUE(symtest::SamePoints(
      plines[0].points,
      {{700 - d, 750, 0}, {1300 + d, 750, 0}, {1300 + d, 1250, 0}, {700 - d, 1250, 0}}));
}

TEST_F(TagRoomBoxes, StyleAskedAgainUntilTheDrawingHasItAndStaysCurrent) {
  makeStyle("HG");
  std::string out = draw(7, "0,0\n\nnone\nhg\nA\n");
  EXPECT_NE(out.find("\n<*ERROR*> 문자 유형이 존재하지 않습니다."), std::string::npos) << out;
  EXPECT_EQ(sysString("TEXTSTYLE"), "HG");
  ASSERT_EQ(count("TEXT"), 1);
  // The next use offers the style chosen last.
  out = draw(7, "0,1000\n\n\nB\n");
  EXPECT_NE(out.find("\n문자 유형 <HG>: "), std::string::npos) << out;
  // A fixed height style is not asked a height.
  makeStyle("FIX", 500);
  draw(6, "5000,0\n\nfix\nHALL\n\n\n");
  EXPECT_DOUBLE_EQ(TextNamed(texts(), "HALL").height, 500);
}

TEST_F(TagRoomBoxes, RoomTagCancelledAtTheThirdText) {
  std::string out = run(pick(8) + "TagSymbolDraw\n0,0\n90\nOFFICE\nAREA\n#break\n");
  auto inserts = this->inserts();
  ASSERT_EQ(inserts.size(), 1u) << out;
  EXPECT_EQ(inserts[0].block, "mk-rb3");
  EXPECT_DOUBLE_EQ(inserts[0].scale, 1);
  EXPECT_NEAR(inserts[0].rotation, 90, 1e-9);
  EXPECT_EQ(inserts[0].layer, "LEADER");
  auto texts = this->texts();
  ASSERT_EQ(texts.size(), 2u);
  symtest::TextE title = TextNamed(texts, "OFFICE");
  EXPECT_TRUE(Near(title.at, Turned(2600, 1850, 90)));
  EXPECT_DOUBLE_EQ(title.height, 300);
  symtest::TextE first = TextNamed(texts, "AREA");
  EXPECT_TRUE(Near(first.at, Turned(1300, 1270, 90)));
  EXPECT_DOUBLE_EQ(first.height, 280);
  EXPECT_EQ(first.layer, "TEX");
}

}  // namespace
}  // namespace tagtest
