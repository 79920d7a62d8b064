// Boxes must frame the text they belong to (a TEXT by its text box, an MTEXT by its layout and
// attachment) with the margins of their command, in a turned UCS as in the world, and leave the
// variables the commands touch as they were; Text_Change's red box never stays.
#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/db/lwpolyline.h"
#include "host/db/mtext.h"
#include "host/db/text.h"
#include "host/db/text_box.h"
#include "host/render/picture_face.h"
#include "host/render/render.h"
#include "testing/turned_ucs.h"
#include "text/letterkit.h"
#include "text/tests/text_edit_fixture.h"

namespace scribepadtest {
namespace {

using qv::letterkit::BoxCorners;
using qv::letterkit::Margins;

void expectCorners(const std::vector<Point3d>& got, const std::vector<Point3d>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
  }
}

std::vector<Point3d> asList(const BoxCorners& c) {
  return {c.begin(), c.end()};
}

TEST(LetterkitFrames, CornersByTheMarginsAndTheAttachment) {
  const double quarter = std::acos(0.0);
  expectCorners(asList(qv::letterkit::textFrame({0, 0, 0}, 0, 500, 100, Margins{100, 100})),
                {{-100, -100}, {600, -100}, {600, 200}, {-100, 200}});
  expectCorners(asList(qv::letterkit::textFrame({0, 0, 0}, 0, 500, 100, Margins{40, 40})),
                {{-40, -40}, {540, -40}, {540, 140}, {-40, 140}});
  // Turned a quarter: along the text is +Y, up the text is -X.
  expectCorners(asList(qv::letterkit::textFrame({10, 20, 0}, quarter, 500, 100, Margins{100, 50})),
                {{60, -80}, {60, 620}, {-140, 620}, {-140, -80}});
  // Top centre in a reference width of 1000: the text's own left edge is 200 in.
  expectCorners(
      asList(qv::letterkit::mtextFrame(2, {0, 0, 0}, {1000, 0, 0}, 0, 600, 200, Margins{100, 100})),
      {{100, 100}, {900, 100}, {900, -300}, {100, -300}});
  expectCorners(
      asList(qv::letterkit::mtextFrame(9, {0, 0, 0}, {1000, 0, 0}, 0, 600, 200, Margins{100, 100})),
      {{300, 100}, {1100, 100}, {1100, -300}, {300, -300}});
  expectCorners(
      asList(qv::letterkit::mtextFrame(4, {0, 0, 0}, {1000, 0, 0}, 0, 600, 200, Margins{0, 0})),
      {{0, 0}, {600, 0}, {600, -200}, {0, -200}});
}

class LetterkitBoxTest : public TextDrawingTest {
 protected:
  void SetUp() override { ASSERT_EQ(host.load("Letterkit"), ""); }
  void hostText(const std::string& s, const std::string& at = "0,0", double height = 250) {
    run("text\n" + at + "\n" + std::to_string(height) + "\n0\n" + s + "\n");
  }
  // The live boxes' vertices and colours.
  std::vector<std::vector<Point3d>> boxes(std::vector<int>* colors = nullptr) {
    std::vector<std::vector<Point3d>> out;
    for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
      const auto* p = host::db::objectCast<host::db::LwPolyline>(host.db().peek(id));
      if (id.isErased() || !p) continue;
      EXPECT_TRUE(p->isClosed());
      std::vector<Point3d> v;
      for (std::size_t i = 0; i < p->numVerts(); ++i)
        v.push_back(p->pointAt(i));
      out.push_back(v);
      if (colors) colors->push_back(p->colorIndex());
    }
    return out;
  }
  // The upper-right corner of the text box of "ABC" 250 high in the current style.
  Point3d abcBox() {
    host::db::TextBox box;
    EXPECT_EQ(host::db::textBox(host.db(), {{1, "ABC"}, {40, 250.0}}, box), host::ErrorStatus::eOk);
    return box.upperRight;
  }
};

TEST_F(LetterkitBoxTest, TextBoxDrawFramesEachTextAndKeepsTheVariables) {
  hostText("ABC");
  setReal("PLINEWID", 5);
  run("cmdecho\n1\n");
  const std::string out = run("Text_Box_Draw\n\n\nALL\n\n");
  const Point3d wh = abcBox();
  std::vector<std::vector<Point3d>> all = boxes();
  ASSERT_EQ(all.size(), 1u) << out;
  expectCorners(all[0],
                {{-100, -100}, {wh.x + 100, -100}, {wh.x + 100, wh.y + 100}, {-100, wh.y + 100}});
  EXPECT_DOUBLE_EQ(sysReal("PLINEWID"), 5);
  EXPECT_EQ(sysInt("CMDECHO"), 1);
}

// The picture draws a framed text in its own face: stretched to the width the fonts measure,
// it stays inside its box as the DXF has it.
TEST_F(LetterkitBoxTest, AFramedTextStaysInsideItsBoxInThePicture) {
  hostText("거실 및 침실 (ROOM)", "1000,2000");
  const std::string out = run("Text_Box_Draw\n\n\nALL\n\n");
  ASSERT_EQ(boxes().size(), 1u) << out;
  host::render::RenderOptions options;
  options.pixelWidth = 800;
  const std::string svg = host::render::renderModelSpaceSvg(host.db(), options);
  // The box's pixels across, and the text's as the face draws it from its left end.
  std::smatch box, text;
  ASSERT_TRUE(std::regex_search(
      svg, box, std::regex("<path d=\"M([0-9.]+) [0-9.]+ L([0-9.]+) [0-9.]+ L[^\"]*Z\"")))
      << svg;
  ASSERT_TRUE(
      std::regex_search(svg, text,
                        std::regex("<text transform=\"translate\\(([0-9.]+) [0-9.]+\\)"
                                   "(?: scale\\(([0-9.]+) 1\\))?\" font-size=\"([0-9.]+)\"")))
      << svg;
  const double left = std::min(std::stod(box[1]), std::stod(box[2]));
  const double right = std::max(std::stod(box[1]), std::stod(box[2]));
  const double stretch = text[2].matched ? std::stod(text[2]) : 1.0;
  const std::optional<double> ems = host::render::pictureFaceWidth("거실 및 침실 (ROOM)");
  if (!ems) GTEST_SKIP() << "no font file for " << host::render::kPictureFontFamily;
  const double start = std::stod(text[1]);
  const double end = start + stretch * std::stod(text[3]) * *ems;
  EXPECT_GT(start, left);
  EXPECT_LT(end, right) << svg;
  // The margins at both ends alike, as in the drawing.
  EXPECT_NEAR(start - left, right - end, 1.0) << svg;
}

TEST_F(LetterkitBoxTest, AnMTextIsFramedByItsLayout) {
  const host::db::ObjectId id = mtext("centre", 2000, 1000, 2);
  host::db::MTextLayout layout;
  ASSERT_TRUE(host::db::objectCast<host::db::MText>(host.db().peek(id))->layout(layout));
  const std::string out = run("Text_Box_Draw\n50\n20\nALL\n\n");
  const BoxCorners want =
      qv::letterkit::mtextFrame(2, layout.boundingPoints[0], layout.boundingPoints[1], 0,
                                layout.actualWidth, layout.actualHeight, Margins{50, 20});
  std::vector<std::vector<Point3d>> all = boxes();
  ASSERT_EQ(all.size(), 1u) << out;
  expectCorners(all[0], asList(want));
  EXPECT_NEAR(all[0][0].y, 1000 + 20, 1e-9);  // the top 20 above the text
}

TEST_F(LetterkitBoxTest, TextChangeRewritesOrDeletesEachTextAndItsRedBoxGoes) {
  hostText("ABC", "0,0");
  hostText("DEF", "0,1000");
  hostText("GHI", "0,2000");
  run("color\n3\n");
  const std::string colorBefore = sysString("CECOLOR");
  std::string out = run("Text_Change\nALL\n\nXYZ\n\n#break\n");
  EXPECT_NE(out.find("\n현재의 문자열: ABC"), std::string::npos) << out;
  std::vector<TextSeen> all = texts();
  ASSERT_EQ(all.size(), 2u) << out;  // Enter deleted DEF
  EXPECT_EQ(all[0].text, "XYZ");
  EXPECT_EQ(all[1].text, "GHI");  // cancelled at its prompt
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(sysString("CECOLOR"), colorBefore);
}

TEST_F(LetterkitBoxTest, TextChangeShowsTheBoxInRedWithItsOwnMargins) {
  hostText("ABC");
  // The box as it stands while the new string is asked, kept by LISP answering nil.
  run("Text_Change\nALL\n\n(progn (setq b (entget (entlast))) nil)\nXYZ\n");
  EXPECT_EQ(host.lisp("(cdr (assoc 0 b))"), "\"LWPOLYLINE\"");
  EXPECT_EQ(host.lisp("(cdr (assoc 62 b))"), "1");
  const Point3d wh = abcBox();
  const double m = 0.4 * wh.y;
  EXPECT_NEAR(std::stod(host.lisp("(car (cdr (assoc 10 b)))")), -m, 1e-6);
  EXPECT_NEAR(std::stod(host.lisp("(cadr (cdr (assoc 10 (reverse b))))")), wh.y + m, 1e-6);
  EXPECT_EQ(texts()[0].text, "XYZ");
}

TEST_F(LetterkitBoxTest, BoxTextDrawWritesTextsInTheCurrentStyleAndSizeAndKeepsItsMargins) {
  setReal("TEXTSIZE", 300);
  std::string out = run("Box_Text_Draw\nV\n50\n0,0\n방\n\n\n");
  EXPECT_NE(out.find("\n여백[수평(100.000),수직(100.000)]/문자높이(300.00)"), std::string::npos)
      << out;
  std::vector<TextSeen> all = texts();
  ASSERT_EQ(all.size(), 1u) << out;
  EXPECT_EQ(all[0].text, "방");
  EXPECT_DOUBLE_EQ(all[0].height, 300);
  host::db::TextBox box;
  ASSERT_EQ(host::db::textBox(host.db(), {{1, "방"}, {40, 300.0}}, box), host::ErrorStatus::eOk);
  std::vector<std::vector<Point3d>> framed = boxes();
  ASSERT_EQ(framed.size(), 1u);
  const Point3d wh = box.upperRight;
  expectCorners(framed[0],
                {{-100, -50}, {wh.x + 100, -50}, {wh.x + 100, wh.y + 50}, {-100, wh.y + 50}});

  out = run("Text_Box_Draw\n\n#break\n");
  EXPECT_NE(out.find("수직여백<50.000>"), std::string::npos) << out;
  // Until the module is unloaded.
  ASSERT_EQ(host.modules().unload("Letterkit"), host::ErrorStatus::eOk);
  ASSERT_EQ(host.load("Letterkit"), "");
  out = run("Text_Box_Draw\n\n#break\n");
  EXPECT_NE(out.find("수직여백<100.000>"), std::string::npos) << out;
}

TEST_F(LetterkitBoxTest, BoxTextDrawEndsOnABlankString) {
  const std::string out = run("Box_Text_Draw\n0,0\n   \n");
  EXPECT_TRUE(texts().empty()) << out;
  EXPECT_TRUE(boxes().empty());
}

TEST_F(LetterkitBoxTest, BoxesAreTheSameInATurnedUcsAtSiteCoordinatesAndWithOrtho) {
  const std::vector<qvtest::DraftingRow> rows{
      {"box text", nullptr, "Box_Text_Draw\n40000000,30000000\nAB\n30\n\n"},
      {"text box", [&] { text("ABC", 20000000, 10000000); }, "Text_Box_Draw\n\n\nALL\n\n"},
      {"text box of an mtext", [&] { mtext("M", 50000000, 60000000, 5); },
       "Text_Box_Draw\n\n\nALL\n\n"},
  };
  qvtest::expectSameInTurnedUcs(host, rows);
  qvtest::expectSameWithOrtho(host, rows);
}

}  // namespace
}  // namespace scribepadtest
