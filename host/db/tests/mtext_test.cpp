// MTEXT contents: format codes stripped to plain text, and exploding into TEXT lines.
#include <gtest/gtest.h>

#include "host/db/mtext.h"
#include "host/db/tests/db_test_support.h"
#include "host/db/text.h"
#include "host/geom/angle.h"

using namespace host;
using namespace host::db;
using geom::Point3d;

namespace {

using dbtest::expectNear;
using dbtest::kTol;

TEST(MTextPlainText, FormatCodes) {
  struct Case {
    const char* contents;
    const char* plain;
  };
  // The three stacking separators ^, / and # all come out as a slash. A code that runs to a
  // semicolon swallows the rest of the text when none follows, while an unknown code stays as
  // written. The \M+ code must stop after five digits, since the b behind it could pass for a
  // sixth.
  const Case cases[] = {
      {"plain", "plain"},
      {"1층\\P2층", "1층\n2층"},
      {"A\\~B", "A B"},
      {"{\\fArial|b0|i0|c0|p34;Title} text", "Title text"},
      {"{\\FGulim.shx;굴림}", "굴림"},
      {"\\H2.5x;Big\\H1;small", "Bigsmall"},
      {"\\W0.8;narrow", "narrow"},
      {"\\C1;red \\c16711680;true", "red true"},
      {"\\Lunder\\l \\Oover\\o \\Kstrike\\k", "under over strike"},
      {"\\Q15;slant\\T1.2;wide\\A1;mid\\pxi-3;para", "slantwidemidpara"},
      {"\\S1^2; \\S3/4; \\S5#8;", "1/2 3/4 5/8"},
      {"1\\S+0.1^-0.2;", "1+0.1/-0.2"},
      {"a\\\\b \\{c\\}", "a\\b {c}"},
      {"{\\H1.5x;\\C3;평면도}\\P축척 1:100", "평면도\n축척 1:100"},
      {"\\U+D3C9\\U+BA74", "평면"},
      {"col\\Nnext", "col\nnext"},
      {"unknown \\X code", "unknown \\X code"},
      {"trailing\\", "trailing\\"},
      {"\\fArial", ""},
      {"a\\M+1B0A1b", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    EXPECT_EQ(mtextPlainText(c.contents), c.plain);
  }
}

TEST(MTextExplode, OneTextPerLine) {
  // Top centre at (10, 20), height 2: baselines 2 below the top, then every 10/3.
  MText m({10, 20}, "{\\C1;첫째 줄}\\P\\P셋째", 2);
  m.setAttachment(MText::kTopCenter);
  m.setColorIndex(5);
  TextStyleRef style;
  style.assign("한글", nullptr);
  m.setStyleRef(style);
  std::vector<std::unique_ptr<Entity>> pieces;
  ASSERT_EQ(m.explode(pieces), ErrorStatus::eOk);
  ASSERT_EQ(pieces.size(), 2u);  // the empty middle line makes no text
  auto* first = dynamic_cast<Text*>(pieces[0].get());
  auto* third = dynamic_cast<Text*>(pieces[1].get());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(first->textString(), "첫째 줄");
  EXPECT_EQ(third->textString(), "셋째");
  EXPECT_EQ(first->horizontalMode(), TextHorzMode::kCenter);
  expectNear(first->alignmentPoint(), {10, 18});
  // The empty line makes no entity but still takes its step, so the third line sits two steps
  // below the first.
  expectNear(third->alignmentPoint(), {10, 18 - 2 * 10.0 / 3});
  EXPECT_EQ(first->height(), 2);
  // The inline colour 1 is dropped; the piece takes the MTEXT's own colour.
  EXPECT_EQ(first->colorIndex(), 5);
  EXPECT_EQ(first->textStyleName(), "한글");

  // Middle left: the block of three lines is centred on the location.
  m.setAttachment(MText::kMiddleLeft);
  // Clearing destroys the texts that first and third point to, so neither may be used from here
  // on.
  pieces.clear();
  ASSERT_EQ(m.explode(pieces), ErrorStatus::eOk);
  auto* left = dynamic_cast<Text*>(pieces[0].get());
  EXPECT_EQ(left->horizontalMode(), TextHorzMode::kLeft);
  // One text height plus two line steps, about 8.67. Half of that above y = 20 is the top, and the
  // first baseline lies one height below it, near y = 22.33.
  double blockHeight = 2 + 2 * 10.0 / 3;
  expectNear(left->position(), {10, 20 + blockHeight / 2 - 2});

  // Turned 90 degrees, lines step along -X.
  MText turned({0, 0}, "A\\PB", 1);
  turned.setRotation(geom::kHalfPi);
  pieces.clear();
  ASSERT_EQ(turned.explode(pieces), ErrorStatus::eOk);
  ASSERT_EQ(pieces.size(), 2u);
  auto* b = dynamic_cast<Text*>(pieces[1].get());
  // The second baseline is 1 + 5/3 below the top before the turn. A quarter turn carries the
  // downward direction to +X, so that distance appears as a positive x.
  expectNear(b->position(), {1 + 5.0 / 3, 0});
  EXPECT_NEAR(b->rotation(), geom::kHalfPi, kTol);
}

}  // namespace
