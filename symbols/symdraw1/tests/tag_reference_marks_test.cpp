// Reference, section, view, window, elevation and level marks: their blocks, turns and texts
// around them for the answers a drafter gives.
#include <cmath>

#include "host/db/attribute.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "symbols/symdraw1/tests/tag_fixture.h"

namespace tagtest {
namespace {

class TagReferenceMarks : public TagTest {};

TEST_F(TagReferenceMarks, DrawingReferenceWithItsLastLegToTheRight) {
  std::string out = draw(9, "0,0\n0,3000\n2000,3000\n3\nA-101\nA-102\n1층 평면도\n1/100\n");
  EXPECT_NE(out.find("\n도면 번호: "), std::string::npos) << out;
  auto plines = this->plines();
  ASSERT_EQ(plines.size(), 1u);
  EXPECT_EQ(plines[0].points.size(), 3u);
  auto inserts = this->inserts();
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(inserts[0].block, "mk-ref");
  EXPECT_DOUBLE_EQ(inserts[0].scale, 2);
  const Point3d r{3200, 3000, 0};  // 12 s beyond P3
  EXPECT_TRUE(Near(inserts[0].at, r));
  EXPECT_NEAR(std::fmod(inserts[0].rotation + 360, 360), 180, 1e-9);
  auto texts = this->texts();
  EXPECT_TRUE(Near(TextNamed(texts, "3").at, {3200, 3500, 0}));
  EXPECT_TRUE(Near(TextNamed(texts, "A-101").at, {3700, 2500, 0}));
  EXPECT_TRUE(Near(TextNamed(texts, "A-102").at, {2700, 2500, 0}));
  EXPECT_DOUBLE_EQ(TextNamed(texts, "3").height, 500);
  EXPECT_NEAR(std::fabs(rotationOf("A-102")), 180, 1e-9);
  // The name above the first leg's middle, 3 s aside, the scale 3 s on the other side.
  symtest::TextE name = TextNamed(texts, "1층 평면도");
  EXPECT_EQ(name.horz, 1);
  EXPECT_EQ(name.vert, 1);
  EXPECT_DOUBLE_EQ(name.height, 1250);
  EXPECT_TRUE(Near(name.at, {300, std::hypot(2000, 3000) / 2, 0}));
  symtest::TextE scale = TextNamed(texts, "1/100");
  EXPECT_EQ(scale.vert, 3);
  EXPECT_DOUBLE_EQ(scale.height, 650);
  EXPECT_TRUE(Near(scale.at, {-300, std::hypot(2000, 3000) / 2, 0}));
  EXPECT_EQ(scale.layer, "TEX");
}

TEST_F(TagReferenceMarks, SectionMarkCutToTheRight) {
  struct Case {
    const char* index;
    const char* letter;
    const char* number;  // "" none drawn
  } cases[] = {{"", "A", "00"}, {"C-05", "C", "05"}, {"C", "C", ""}, {"가-12", "가", "12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    host.session().newDocument();
    setLtscale(100);
    std::string out = draw(
        10, "0,0\n1000,0\n5000,0\n5000,-1000\n270\n2\n" + std::string(c.index) + "\nSECTION A\n");
    auto inserts = this->inserts();
    ASSERT_EQ(inserts.size(), 3u) << out;
    EXPECT_EQ(inserts[0].block, "mk-sech1");
    EXPECT_NEAR(inserts[0].rotation, 90, 1e-9);
    EXPECT_EQ(inserts[1].block, "mk-sech2");
    EXPECT_NEAR(inserts[1].rotation, 0, 1e-9);
    EXPECT_EQ(inserts[2].block, "mk-secf");
    EXPECT_TRUE(Near(inserts[2].at, {5000, -1000, 0}));
    EXPECT_NEAR(inserts[2].rotation, 270, 1e-9);  // the view looks down: the foot turns there
    auto texts = this->texts();
    EXPECT_TRUE(Near(TextNamed(texts, "2").at, {0, 250, 0}));
    EXPECT_DOUBLE_EQ(TextNamed(texts, "2").height, 200);
    EXPECT_TRUE(Near(TextNamed(texts, c.letter).at, {-250, -250, 0}));
    EXPECT_DOUBLE_EQ(TextNamed(texts, c.letter).height, 200);
    if (*c.number) {
      EXPECT_TRUE(Near(TextNamed(texts, c.number).at, {250, -250, 0}));
    }
    EXPECT_EQ(texts.size(), *c.number ? 4u : 3u);
    EXPECT_TRUE(Near(TextNamed(texts, "SECTION A").at, {5300, -500, 0}));
    EXPECT_TRUE(symtest::SameLines(
        lines(), {{{5000, 0, 0}, {5100, 0, 0}}, {{5250, 0, 0}, {5000, -1000, 0}}}));
    EXPECT_EQ(sysInt("ORTHOMODE"), 0);
    EXPECT_DOUBLE_EQ(sysReal("SNAPANG"), 0);
  }
  // The view answered on the other side: the foot keeps a + 90.
  host.session().newDocument();
  setLtscale(100);
  draw(10, "0,0\n1000,0\n5000,0\n5000,-1000\n90\n\n\n\n");
  ASSERT_EQ(inserts().size(), 3u);
  EXPECT_NEAR(inserts()[2].rotation, 90, 1e-9);
  // The view direction is required.
  host.session().newDocument();
  setLtscale(100);
  draw(10, "0,0\n1000,0\n5000,0\n5000,-1000\n\n");
  EXPECT_TRUE(kindsInOrder().empty());
}

TEST_F(TagReferenceMarks, ViewMarkTextsInFourDirections) {
  draw(13, "0,0\n90\nN\nE\nS\nW\n");
  auto inserts = this->inserts();
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(inserts[0].block, "mk-view");
  EXPECT_NEAR(inserts[0].rotation, 90, 1e-9);
  auto texts = this->texts();
  EXPECT_TRUE(Near(TextNamed(texts, "N").at, {0, 350, 0}));
  EXPECT_TRUE(Near(TextNamed(texts, "E").at, {350, 0, 0}));
  EXPECT_TRUE(Near(TextNamed(texts, "S").at, {0, -350, 0}));
  EXPECT_TRUE(Near(TextNamed(texts, "W").at, {-350, 0, 0}));
  EXPECT_NEAR(rotationOf("W"), 90, 1e-9);
  EXPECT_DOUBLE_EQ(TextNamed(texts, "W").height, 250);
}

TEST_F(TagReferenceMarks, WindowMarkAttributesInTheirOrder) {
  host.lisp("(setvar \"ATTDIA\" 1)");
  host.lisp("(setvar \"ATTREQ\" 0)");
  draw(14, "100,100\n\n\n\n");
  auto inserts = this->inserts();
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(inserts[0].block, "windex");
  EXPECT_EQ(inserts[0].layer, "LEADER");
  std::vector<std::pair<std::string, std::string>> values;
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    if (const auto* ref = dynamic_cast<const host::db::BlockReference*>(host.db().peek(id)))
      for (host::db::ObjectId a : ref->attributes())
        if (const auto* attribute =
                dynamic_cast<const host::db::AttributeReference*>(host.db().peek(a)))
          values.push_back({attribute->tag(), attribute->textString()});
  EXPECT_EQ(values,
            (std::vector<std::pair<std::string, std::string>>{{"NUMBER", "1"}, {"TYPE", "AW"}}));
  EXPECT_EQ(sysInt("ATTDIA"), 1);
  EXPECT_EQ(sysInt("ATTREQ"), 0);

  host.session().newDocument();
  setLtscale(100);
  draw(14, "0,0\n45\nW-12 A\nSW\n");
  ASSERT_EQ(this->inserts().size(), 1u);
  EXPECT_NEAR(this->inserts()[0].rotation, 45, 1e-9);
}

TEST_F(TagReferenceMarks, ElevationMarkHeightBelowOneFallsBackToThreeS) {
  for (const char* height : {"0", "-5", "", "450"}) {
    SCOPED_TRACE(height);
    host.session().newDocument();
    setLtscale(100);
    std::string out = draw(15, "0,0\n\n" + std::string(height) + "\nEL+3000\n");
    EXPECT_NE(out.find("\n문자 높이 <300>: "), std::string::npos) << out;
    auto inserts = this->inserts();
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts[0].block, "el-mark");
    EXPECT_DOUBLE_EQ(inserts[0].scale, 100);
    symtest::TextE text = TextNamed(texts(), "EL+3000");
    EXPECT_DOUBLE_EQ(text.height, std::string(height) == "450" ? 450 : 300);
    EXPECT_TRUE(Near(text.at, {0, 350, 0}));
  }
  std::string out = draw(15, "0,0\nNOPE\n\n\n\n");
  EXPECT_NE(out.find("\n문자 유형이 존재하지 않습니다."), std::string::npos) << out;
}

TEST_F(TagReferenceMarks, LevelMarksRepeatWithTheSameStyleAndHeight) {
  makeStyle("LV");
  std::string out = draw(16, "0,0\nlv\n\n12.5\n0,3000\n15.5\n\n");
  EXPECT_NE(out.find("\n문자 높이 <200>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n문자 <FL :>: "), std::string::npos) << out;
  auto inserts = this->inserts();
  ASSERT_EQ(inserts.size(), 2u);
  EXPECT_EQ(inserts[1].block, "le-mark");
  EXPECT_TRUE(Near(inserts[1].at, {0, 3000, 0}));
  symtest::TextE first = TextNamed(texts(), "FL :12.5");
  EXPECT_TRUE(Near(first.at, {400, 100, 0}));
  EXPECT_DOUBLE_EQ(first.height, 200);
  symtest::TextE second = TextNamed(texts(), "FL :15.5");
  EXPECT_TRUE(Near(second.at, {400, 3100, 0}));
  EXPECT_DOUBLE_EQ(second.height, 200);
  EXPECT_EQ(sysString("TEXTSTYLE"), "LV");
}

}  // namespace
}  // namespace tagtest
