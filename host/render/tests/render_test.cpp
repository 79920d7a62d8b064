// Whole drawings through the renderer. The golden picture is rewritten by running the tests
// with QV_UPDATE_GOLDEN=1 in the environment; review the difference before keeping it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "host/db/block_reference.h"
#include "host/db/polyline.h"
#include "host/db/text.h"
#include "host/db/text_style_table_record.h"
#include "host/render/canvas.h"
#include "host/render/painter.h"
#include "render_fixture.h"

namespace host::render {
namespace {

using geom::Point3d;
using testing::contains;
using testing::countOf;
using testing::RenderTest;

std::filesystem::path goldenPath(const char* name) {
  return std::filesystem::path(QV_SOURCE_DIR) / "host/render/tests/golden" / name;
}

void expectGolden(const std::string& svg, const char* name) {
  std::filesystem::path path = goldenPath(name);
  const char* update = std::getenv("QV_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << svg;
    GTEST_SKIP() << "rewrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << path << " (run with QV_UPDATE_GOLDEN=1)";
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(svg, expected.str()) << "picture differs from " << path;
}

TEST_F(RenderTest, SmallDrawingMatchesGolden) {
  db::ObjectId dashed = addLinetype("DASHED", {5, -2.5});
  addLayer("WALL", 1);
  addLayer("CENTER", 5, dashed);
  addLayer("TEXT", 3);
  ASSERT_EQ(db_.header().set("LTSCALE", db::TypedValue(40, 2.0)), ErrorStatus::eOk);
  addLine({0, 0}, {100, 0}, {{8, "WALL"}});
  addLine({0, 20}, {100, 20}, {{8, "CENTER"}});
  add("TEXT", {{8, "TEXT"}, {10, Point3d(50, 5, 0)}, {40, 4.0}, {1, "거실"}, {50, 90.0}});
  add("ARC", {{8, "WALL"}, {10, Point3d(50, 0, 0)}, {40, 30.0}, {50, 0.0}, {51, 180.0}});
  RenderOptions options;
  options.pixelWidth = 400;
  expectGolden(renderModelSpaceSvg(db_, options), "small_drawing.svg");
}

TEST_F(RenderTest, FrozenAndOffLayersAreNotDrawn) {
  db::ObjectId off = addLayer("OFF", 1);
  db::ObjectId frozen = addLayer("FROZEN", 2);
  addLayer("SHOWN", 3);
  editLayer(off, [](db::LayerTableRecord& l) { l.setOff(true); });
  editLayer(frozen, [](db::LayerTableRecord& l) { l.setFrozen(true); });
  addLine({0, 0}, {10, 0}, {{8, "OFF"}});
  addLine({0, 0}, {10, 10}, {{8, "FROZEN"}});
  addLine({0, 0}, {0, 10}, {{8, "SHOWN"}});
  // A block whose parts sit on layer 0 and on SHOWN, inserted on OFF and on FROZEN.
  db::ObjectId block = addBlock("PARTS");
  addLine({0, 0}, {5, 0}, {{62, 4}}, block);
  addLine({0, 0}, {0, 5}, {{8, "SHOWN"}, {62, 6}}, block);
  add("INSERT", {{8, "OFF"}, {2, "PARTS"}, {10, Point3d(20, 0, 0)}});
  add("INSERT", {{8, "FROZEN"}, {2, "PARTS"}, {10, Point3d(40, 0, 0)}});

  std::string svg = renderModelSpaceSvg(db_, unitView());
  EXPECT_FALSE(contains(svg, "#ff0000"));
  EXPECT_FALSE(contains(svg, "#ffff00"));
  EXPECT_EQ(countOf(svg, "stroke=\"#00ff00\""), 1u);
  // An insert on a layer that is off still shows its parts on other layers; frozen hides all.
  EXPECT_FALSE(contains(svg, "#00ffff"));
  EXPECT_EQ(countOf(svg, "stroke=\"#ff00ff\""), 1u);
  EXPECT_TRUE(contains(svg, "M20 100 L20 95\" stroke=\"#ff00ff\""));
}

TEST_F(RenderTest, InsertDrawsItsBlockPlacedWithByBlockColour) {
  db::ObjectId block = addBlock("MARK", {1, 1, 0});
  addLine({1, 1}, {11, 1}, {{62, 0}}, block);  // BYBLOCK, from the block's origin
  add("INSERT", {{62, 5}, {2, "MARK"}, {10, Point3d(50, 50, 0)}, {50, 90.0}});
  add("INSERT", {{62, 1}, {2, "MARK"}, {10, Point3d(10, 10, 0)}, {41, 2.0}, {42, 2.0}});
  std::string svg = renderModelSpaceSvg(db_, unitView());
  // Turned 90 degrees at (50,50): up to (50,60), which is pixel row 40.
  EXPECT_TRUE(contains(svg, "d=\"M50 50 L50 40\" stroke=\"#0000ff\""));
  EXPECT_TRUE(contains(svg, "d=\"M10 90 L30 90\" stroke=\"#ff0000\""));
}

TEST_F(RenderTest, NestedInsertsAndMInsertGrid) {
  db::ObjectId inner = addBlock("INNER");
  addLine({0, 0}, {1, 0}, {{62, 0}}, inner);
  db::ObjectId outer = addBlock("OUTER");
  add("INSERT", {{62, 0}, {2, "INNER"}, {10, Point3d(1, 0, 0)}}, outer);
  // BYBLOCK passes down both levels to the top insert's green; a 2 x 3 grid, 10 apart.
  add("MINSERT",
      {{62, 3}, {2, "OUTER"}, {10, Point3d(10, 10, 0)}, {70, 3}, {71, 2}, {44, 10.0}, {45, 10.0}});
  std::string svg = renderModelSpaceSvg(db_, unitView());
  EXPECT_EQ(countOf(svg, "stroke=\"#00ff00\""), 6u) << svg;
  EXPECT_TRUE(contains(svg, "d=\"M11 90 L12 90\""));
  EXPECT_TRUE(contains(svg, "d=\"M31 80 L32 80\""));
}

// A block that inserts itself (twice, so that a depth cut alone would draw 2^32 copies) is
// drawn once, without its own inserts, and the picture says so.
TEST_F(RenderTest, BlockInsertingItselfIsDrawnOnceWithAMessage) {
  db::ObjectId loop = addBlock("LOOP");
  addLine({0, 0}, {1, 0}, {}, loop);
  add("INSERT", {{2, "LOOP"}, {10, Point3d(0, 1, 0)}}, loop);
  add("INSERT", {{2, "LOOP"}, {10, Point3d(0, 2, 0)}}, loop);
  add("INSERT", {{2, "LOOP"}, {10, Point3d(0, 0, 0)}});
  RenderOptions options = unitView();
  std::vector<std::string> messages;
  options.messages = &messages;
  std::string svg = renderModelSpaceSvg(db_, options);
  EXPECT_EQ(countOf(svg, "<path"), 1u) << svg;
  EXPECT_EQ(messages,
            std::vector<std::string>{"Block \"LOOP\" inserts itself: not drawn inside itself."});
}

// Work that multiplies past the limit (nested blocks each inserting the one below ten times,
// a grid of 32767 x 32767 copies) stops at the limit with a message naming the insert; what
// was drawn before stays.
TEST_F(RenderTest, RunawayInsertsStopAtTheWorkLimitNamingTheInsert) {
  addLine({0, 0}, {1, 0});
  db::ObjectId below = addBlock("L0");
  addLine({0, 0}, {1, 0}, {}, below);
  for (int level = 1; level <= 12; ++level) {
    std::string name = "L" + std::to_string(level);
    db::ObjectId block = addBlock(name);
    for (int i = 0; i < 10; ++i)
      add("INSERT", {{2, "L" + std::to_string(level - 1)}, {10, Point3d(i, 0, 0)}}, block);
    below = block;
  }
  db::ObjectId nested = add("INSERT", {{2, "L12"}, {10, Point3d(0, 0, 0)}});
  db::ObjectId grid =
      add("MINSERT",
          {{2, "L0"}, {10, Point3d(0, 0, 0)}, {70, 32767}, {71, 32767}, {44, 1.0}, {45, 1.0}});
  struct Case {
    db::ObjectId shown;
    const char* kind;
    const char* block;
  } cases[] = {{nested, "INSERT", "L12"}, {grid, "INSERT", "L0"}};
  for (const Case& c : cases) {
    RenderOptions options = unitView();
    options.workLimit = 1000;
    std::vector<std::string> messages;
    options.messages = &messages;
    db::ObjectId plain = db_.modelSpaceEntities().front();
    std::string svg = renderEntitiesSvg(db_, {plain, c.shown}, options);
    EXPECT_TRUE(contains(svg, "d=\"M0 100 L1 100\"")) << "the line drawn before the insert";
    EXPECT_LT(countOf(svg, "<path"), 1000u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Picture cut short after 1000 entities: the " + std::string(c.kind) +
                               " of block \"" + c.block + "\" (handle " + c.shown.handle().toHex() +
                               ") draws too much.");
  }
}

// Within the work limit a grid of copies can still write hundreds of megabytes: the bytes the
// picture holds are bounded too, and the picture written stays whole.
TEST_F(RenderTest, APictureStopsAtItsByteLimitWholeAndSaysSo) {
  db::ObjectId cell = addBlock("CELL");
  addLine({0, 0}, {1, 0}, {}, cell);
  db::ObjectId grid =
      add("MINSERT",
          {{2, "CELL"}, {10, Point3d(0, 0, 0)}, {70, 1000}, {71, 1000}, {44, 1.0}, {45, 1.0}});
  Canvas canvas;
  Painter painter(db_, canvas, true);
  painter.setByteLimit(std::size_t(1) << 20);
  painter.drawEntity(*db::objectCast<db::Entity>(db_.peek(grid)), {});
  EXPECT_TRUE(painter.stopped());
  ASSERT_EQ(painter.messages().size(), 1u);
  EXPECT_TRUE(painter.messages()[0].starts_with("Picture cut short at 1 MB of drawing: the "))
      << painter.messages()[0];
  const std::string svg = canvas.toSvg(geom::Extents2d({0, 0}, {100, 100}), 100, {255, 255, 255});
  EXPECT_GT(countOf(svg, "<path"), 100u);
  EXPECT_LT(svg.size(), std::size_t(1) << 20);
  EXPECT_TRUE(svg.ends_with("</g>\n</svg>\n"));
}

TEST_F(RenderTest, AttributesAreTextOfTheInsert) {
  addBlock("TAGGED");
  db::ObjectId insert = add("INSERT", {{2, "TAGGED"}, {10, Point3d(0, 0, 0)}});
  db::BlockReference* ref = nullptr;
  ASSERT_EQ(db_.open(ref, insert, db::OpenMode::kForWrite), ErrorStatus::eOk);
  auto shown = db::makeEntity(
      "ATTRIB", {{10, Point3d(20, 20, 0)}, {40, 2.0}, {1, "101호"}, {2, "ROOM"}, {70, 0}}, &db_);
  auto hidden = db::makeEntity(
      "ATTRIB", {{10, Point3d(20, 30, 0)}, {40, 2.0}, {1, "SECRET"}, {2, "NOTE"}, {70, 1}}, &db_);
  ASSERT_TRUE(shown && hidden);
  db::ObjectId id;
  EXPECT_EQ(ref->appendAttribute(std::unique_ptr<db::AttributeReference>(
                                     static_cast<db::AttributeReference*>(shown.release())),
                                 id),
            ErrorStatus::eOk);
  EXPECT_EQ(ref->appendAttribute(std::unique_ptr<db::AttributeReference>(
                                     static_cast<db::AttributeReference*>(hidden.release())),
                                 id),
            ErrorStatus::eOk);
  ref->close();
  std::string svg = renderModelSpaceSvg(db_, unitView());
  EXPECT_TRUE(contains(svg, ">101호</text>"));
  EXPECT_FALSE(contains(svg, "SECRET"));
}

TEST_F(RenderTest, DashedLinetypeScalesByLtscaleEntityScaleAndInsert) {
  db::ObjectId dashed = addLinetype("DASHED", {2, -1});
  ASSERT_EQ(db_.header().set("LTSCALE", db::TypedValue(40, 2.0)), ErrorStatus::eOk);
  addLine({0, 10}, {50, 10}, {{6, "DASHED"}, {48, 1.5}});
  db::ObjectId block = addBlock("B");
  addLine({0, 0}, {10, 0}, {{6, "BYBLOCK"}}, block);
  add("INSERT", {{6, "DASHED"}, {2, "B"}, {10, Point3d(0, 50, 0)}, {41, 3.0}, {42, 3.0}});
  (void)dashed;
  std::string svg = renderModelSpaceSvg(db_, unitView());
  EXPECT_TRUE(contains(svg, "M0 90 L50 90\" stroke=\"#000000\" stroke-dasharray=\"6,3\""));
  EXPECT_TRUE(contains(svg, "M0 50 L30 50\" stroke=\"#000000\" stroke-dasharray=\"12,6\""));
}

TEST_F(RenderTest, WidePolylineSegmentsAreFilledQuadrilaterals) {
  add("LWPOLYLINE", {{62, 1},
                     {90, 3},
                     {70, 0},
                     {10, Point3d(10, 10, 0)},
                     {40, 2.0},
                     {41, 4.0},
                     {10, Point3d(30, 10, 0)},
                     {10, Point3d(30, 30, 0)}});
  std::string svg = renderModelSpaceSvg(db_, unitView());
  // Width 2 at (10,10) growing to 4 at (30,10), then a hairline up to (30,30).
  EXPECT_TRUE(contains(svg, "d=\"M10 89 L30 88 L30 92 L10 91 Z\" fill=\"#ff0000\""));
  EXPECT_TRUE(contains(svg, "d=\"M30 90 L30 70\" stroke=\"#ff0000\""));
}

TEST_F(RenderTest, BulgedPolylineDrawsArcs) {
  // A half circle from (10,50) to (30,50) bulging below, then back straight.
  add("LWPOLYLINE",
      {{90, 2}, {70, 1}, {10, Point3d(10, 50, 0)}, {42, 1.0}, {10, Point3d(30, 50, 0)}});
  std::string svg = renderModelSpaceSvg(db_, unitView());
  EXPECT_TRUE(contains(svg, "d=\"M10 50 A10 10 0 0 0 30 50 Z\"")) << svg;
}

TEST_F(RenderTest, OldStylePolylineThroughItsVertices) {
  auto pline = std::make_unique<db::Polyline>();
  db::ObjectId id;
  ASSERT_EQ(db_.appendEntity(std::move(pline), id), ErrorStatus::eOk);
  db::Polyline* p = nullptr;
  ASSERT_EQ(db_.open(p, id, db::OpenMode::kForWrite), ErrorStatus::eOk);
  p->setClosed(true);
  for (Point3d pt : {Point3d(10, 10), Point3d(20, 10), Point3d(20, 20)}) {
    db::ObjectId v;
    EXPECT_EQ(p->appendVertex(std::make_unique<db::Vertex>(pt), v), ErrorStatus::eOk);
  }
  p->close();
  std::string svg = renderModelSpaceSvg(db_, unitView());
  EXPECT_TRUE(contains(svg, "d=\"M10 90 L20 90 L20 80 Z\"")) << svg;
}

TEST_F(RenderTest, SolidTraceCircleEllipsePoint) {
  add("SOLID", {{62, 1},
                {10, Point3d(0, 0, 0)},
                {11, Point3d(10, 0, 0)},
                {12, Point3d(0, 10, 0)},
                {13, Point3d(10, 10, 0)}});
  add("CIRCLE", {{10, Point3d(50, 50, 0)}, {40, 10.0}});
  add("ELLIPSE", {{10, Point3d(50, 20, 0)},
                  {11, Point3d(20, 0, 0)},
                  {40, 0.5},
                  {41, 0.0},
                  {42, 6.283185307179586}});
  add("POINT", {{62, 2}, {10, Point3d(70, 70, 0)}});
  std::string svg = renderModelSpaceSvg(db_, unitView());
  // SOLID corners go 1, 2, 4, 3.
  EXPECT_TRUE(contains(svg, "d=\"M0 100 L10 100 L10 90 L0 90 Z\" fill=\"#ff0000\""));
  EXPECT_TRUE(contains(svg, "d=\"M60 50 A10 10 0 0 0 40 50 A10 10 0 0 0 60 50\""));
  EXPECT_TRUE(contains(svg, "d=\"M70 80 A20 10 0 0 0 30 80 A20 10 0 0 0 70 80\""));
  EXPECT_TRUE(contains(svg, "<circle cx=\"70\" cy=\"30\" r=\"1\" fill=\"#ffff00\"/>"));
}

TEST_F(RenderTest, ArcWithDownwardNormalTurnsClockwise) {
  // The entity coordinate system of -Z has its X axis along world -X.
  add("ARC",
      {{10, Point3d(-50, 50, 0)}, {40, 10.0}, {50, 0.0}, {51, 90.0}, {210, Point3d(0, 0, -1)}});
  std::string svg = renderModelSpaceSvg(db_, unitView());
  EXPECT_TRUE(contains(svg, "d=\"M40 50 A10 10 0 0 1 50 40\"")) << svg;
}

// A drawn text: where it stands, its size and anchor, how long it is drawn (its stretch along
// the baseline times the length it is given) and where along its baseline it starts (an
// unturned text's pixel column).
struct DrawnText {
  std::string translate, rest, text;
  double length = 0;
  double start = 0;
};

std::vector<DrawnText> drawnTexts(const std::string& svg) {
  static const std::regex element(
      "<text transform=\"translate\\(([^)]*)\\)(?: rotate\\([^)]*\\))?(?: scale\\(([-0-9.]+) "
      "1\\))?\"([^>]*?)(?: textLength=\"([0-9.]+)\" lengthAdjust=\"spacingAndGlyphs\")?"
      "( fill=\"[^\"]*\")>([^<]*)</text>");
  std::vector<DrawnText> out;
  for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it) {
    const std::smatch& m = *it;
    const double stretch = m[2].matched ? std::stod(m[2]) : 1.0;
    const std::string rest = m[3];
    const std::size_t x = rest.find(" x=\"");
    const double shift = x == std::string::npos ? 0 : std::stod(rest.substr(x + 4));
    out.push_back({m[1], rest + m[5].str(), m[6], m[4].matched ? stretch * std::stod(m[4]) : 0.0,
                   std::stod(m[1].str()) + shift * stretch});
  }
  return out;
}

// A centred, middle or right-aligned text is drawn from where its measured width puts its
// start to where it puts its end, whatever face a viewer has: its start is written, not left
// to the viewer's anchoring (which goes by its face's width before the stretch). A picture of
// the text alone holds it whole.
TEST_F(RenderTest, AnAlignedTextSpansTheWidthItsFontsMeasure) {
  const std::string word = "MIDDLEWWWMMM";
  struct Case {
    int horizontal, vertical;
    double before;  // the part of the width before the alignment point
  } cases[] = {{1, 0, 0.5}, {2, 0, 1}, {4, 0, 0.5}, {2, 2, 1}, {0, 3, 0}};
  const auto* style = db::objectCast<db::TextStyleTableRecord>(
      db_.peek(db_.findRecord(db::Database::kTextStyleTable, "STANDARD")));
  const double width = db::styleTextWidth(word, 4, 1, style);
  double y = 0;
  for (const Case& c : cases)
    add("TEXT", {{10, Point3d(50, y += 15, 0)},
                 {11, Point3d(50, y, 0)},
                 {40, 4.0},
                 {1, word},
                 {72, c.horizontal},
                 {73, c.vertical}});
  const std::vector<DrawnText> texts = drawnTexts(renderModelSpaceSvg(db_, unitView()));
  ASSERT_EQ(texts.size(), std::size(cases));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i].rest.find("text-anchor"), std::string::npos) << texts[i].rest;
    EXPECT_NEAR(texts[i].length, width, width * 2e-3);
    EXPECT_NEAR(texts[i].start, 50 - cases[i].before * width, width * 2e-3);
  }

  db::Database alone;
  std::unique_ptr<db::Entity> e = db::makeEntity(
      "TEXT", {{10, Point3d(0, 0, 0)}, {11, Point3d(0, 0, 0)}, {40, 250.0}, {1, word}, {72, 4}},
      &alone);
  db::ObjectId id;
  ASSERT_EQ(alone.appendEntity(std::move(e), id), ErrorStatus::eOk);
  RenderOptions whole;
  whole.pixelWidth = 1600;
  const std::vector<DrawnText> shown = drawnTexts(renderModelSpaceSvg(alone, whole));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_GT(shown[0].start, 0);
  EXPECT_LT(shown[0].start + shown[0].length, 1600);
  EXPECT_NEAR(shown[0].start + shown[0].length / 2, 800, 1);
}

TEST_F(RenderTest, MTextLinesAndAttachment) {
  add("MTEXT", {{10, Point3d(50, 50, 0)}, {40, 3.0}, {71, 5}, {1, "{\\H1.2x;첫째}\\P둘째"}});
  std::string svg = renderModelSpaceSvg(db_, unitView());
  // Two lines, 5 apart, centred on the point: baselines at y = 50 + 4 - 3 and 50 + 4 - 8.
  const std::vector<DrawnText> texts = drawnTexts(svg);
  ASSERT_EQ(texts.size(), 2u) << svg;
  EXPECT_EQ(texts[0].translate, "50 49");
  EXPECT_NEAR(texts[0].start, 50 - texts[0].length / 2, 1e-3);
  EXPECT_EQ(texts[0].rest.substr(texts[0].rest.find(" font-size")),
            " font-size=\"4.2\" fill=\"#000000\"");
  EXPECT_EQ(texts[0].text, "첫째");
  EXPECT_EQ(texts[1].translate, "50 54");
}

TEST_F(RenderTest, TextJustification) {
  add("TEXT", {{10, Point3d(10, 10, 0)},
               {11, Point3d(40, 40, 0)},
               {40, 2.0},
               {1, "R&D"},
               {72, 2},
               {73, 3}});
  add("TEXT", {{10, Point3d(10, 60, 0)}, {11, Point3d(50, 60, 0)}, {40, 2.0}, {1, "FIT"}, {72, 5}});
  std::string svg = renderModelSpaceSvg(db_, unitView());
  const std::vector<DrawnText> texts = drawnTexts(svg);
  ASSERT_EQ(texts.size(), 2u) << svg;
  EXPECT_EQ(texts[0].translate, "40 60");
  EXPECT_NEAR(texts[0].start + texts[0].length, 40, 1e-3);  // ends at its point
  EXPECT_EQ(texts[0].rest.substr(texts[0].rest.find(" y=")),
            " y=\"2\" font-size=\"2.8\" fill=\"#000000\"");
  EXPECT_EQ(texts[0].text, "R&amp;D");
  EXPECT_NEAR(texts[1].length, 40, 0.01);  // fitted between its points
}

// Texts are drawn as long as the drawing's fonts measure them, whatever face draws them:
// Hangul, Latin, a width factor and a rotation alike.
TEST_F(RenderTest, TextsAreDrawnAsLongAsTheirFontsMeasureThem) {
  struct Case {
    const char* text;
    double height, widthFactor, rotation;
  } cases[] = {{"거실 및 침실", 3, 1, 0}, {"ROOM 101", 4, 1, 0}, {"주방/식당", 2, 0.7, 30}};
  double y = 20;
  for (const Case& c : cases)
    add("TEXT", {{10, Point3d(10, y += 20, 0)},
                 {40, c.height},
                 {41, c.widthFactor},
                 {50, c.rotation},
                 {1, c.text}});
  const std::string svg = renderModelSpaceSvg(db_, unitView());
  const std::vector<DrawnText> texts = drawnTexts(svg);
  ASSERT_EQ(texts.size(), std::size(cases)) << svg;
  const auto* style = db::objectCast<db::TextStyleTableRecord>(
      db_.peek(db_.findRecord(db::Database::kTextStyleTable, "STANDARD")));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Case& c = cases[i];
    // The stretch is written to three places.
    const double width = db::styleTextWidth(c.text, c.height, c.widthFactor, style);
    EXPECT_NEAR(texts[i].length, width, width * 2e-3) << c.text << "\n" << svg;
  }
}

// A text in a block inserted at a scale is drawn as long as that scale makes it.
TEST_F(RenderTest, ATextInAScaledBlockIsDrawnAtTheBlocksScale) {
  db::ObjectId block = addBlock("LABEL");
  add("TEXT", {{10, Point3d(0, 0, 0)}, {40, 2.0}, {1, "거실 ROOM"}}, block);
  add("INSERT", {{2, "LABEL"}, {10, Point3d(10, 10, 0)}});
  add("INSERT", {{2, "LABEL"}, {10, Point3d(10, 40, 0)}, {41, 3.0}, {42, 3.0}});
  add("INSERT", {{2, "LABEL"}, {10, Point3d(10, 70, 0)}, {41, 2.0}, {42, 1.0}});
  const std::string svg = renderModelSpaceSvg(db_, unitView());
  const std::vector<DrawnText> texts = drawnTexts(svg);
  ASSERT_EQ(texts.size(), 3u) << svg;
  const double one = texts[0].length;
  ASSERT_GT(one, 0) << svg;
  EXPECT_NEAR(texts[1].length, 3 * one, one * 2e-3) << svg;
  EXPECT_NEAR(texts[2].length, 2 * one, one * 2e-3) << svg;
}

db::TypedValues squareHatch(bool solid) {
  db::TypedValues g{{10, Point3d(0, 0, 0)},
                    {210, Point3d(0, 0, 1)},
                    {2, solid ? "SOLID" : "ANSI31"},
                    {70, solid ? 1 : 0},
                    {71, 0},
                    {91, 2},
                    // outer square 10..50 as a polyline loop, inner square as edges
                    {92, 3},
                    {72, 0},
                    {73, 1},
                    {93, 4},
                    {10, Point3d(10, 10, 0)},
                    {10, Point3d(50, 10, 0)},
                    {10, Point3d(50, 50, 0)},
                    {10, Point3d(10, 50, 0)},
                    {97, 0},
                    {92, 1},
                    {93, 4},
                    {72, 1},
                    {10, Point3d(20, 20, 0)},
                    {11, Point3d(40, 20, 0)},
                    {72, 1},
                    {10, Point3d(40, 20, 0)},
                    {11, Point3d(40, 40, 0)},
                    {72, 1},
                    {10, Point3d(40, 40, 0)},
                    {11, Point3d(20, 40, 0)},
                    {72, 1},
                    {10, Point3d(20, 40, 0)},
                    {11, Point3d(20, 20, 0)},
                    {97, 0},
                    {75, 0},
                    {76, 1}};
  if (!solid) {
    db::TypedValues pattern{{52, 0.0}, {41, 1.0}, {77, 0},      {78, 1},     {53, 45.0},
                            {43, 0.0}, {44, 0.0}, {45, -3.175}, {46, 3.175}, {79, 0}};
    g.insert(g.end(), pattern.begin(), pattern.end());
  }
  g.push_back({98, 0});
  return g;
}

TEST_F(RenderTest, SolidHatchFillsItsLoopsEvenOdd) {
  db::TypedValues g = squareHatch(true);
  g.insert(g.begin(), {62, 4});
  add("HATCH", g);
  std::string svg = renderModelSpaceSvg(db_, unitView());
  EXPECT_TRUE(contains(svg,
                       "d=\"M10 90 L50 90 L50 50 L10 50 Z M20 80 L40 80 L40 60 L20 60 "
                       "L20 80 Z\" fill=\"#00ffff\" fill-rule=\"evenodd\""))
      << svg;
}

TEST_F(RenderTest, PatternHatchIsClippedLines) {
  add("HATCH", squareHatch(false));
  std::string svg = renderModelSpaceSvg(db_, unitView());
  ASSERT_TRUE(contains(svg, "<clipPath id=\"clip1\"><path d=\"M10 90 L50 90")) << svg;
  std::size_t group = svg.find("<g clip-path=\"url(#clip1)\">");
  ASSERT_NE(group, std::string::npos);
  // 45-degree lines 4.49 apart over a 40 x 40 box: 13 of them, in one path.
  EXPECT_EQ(countOf(svg.substr(group), "M"), 13u);
}

TEST_F(RenderTest, DimensionDrawsItsPictureBlock) {
  db::ObjectId picture = addBlock("*D1");
  addLine({0, 0}, {30, 0}, {{62, 0}}, picture);
  db::TypedValues g{{62, 6},
                    {2, "*D1"},
                    {10, Point3d(30, 0, 0)},
                    {11, Point3d(15, 2, 0)},
                    {70, 0},
                    {13, Point3d(0, 0, 0)},
                    {14, Point3d(30, 0, 0)}};
  add("DIMENSION", g);
  std::string svg = renderModelSpaceSvg(db_, unitView());
  EXPECT_TRUE(contains(svg, "d=\"M0 100 L30 100\" stroke=\"#ff00ff\"")) << svg;
}

TEST_F(RenderTest, BlockAndEntityListRendering) {
  db::ObjectId block = addBlock("B", {5, 5, 0});
  addLine({5, 5}, {15, 5}, {}, block);
  std::string svg = renderBlockSvg(db_, block, unitView());
  EXPECT_TRUE(contains(svg, "d=\"M0 100 L10 100\""));

  db::ObjectId a = addLine({0, 0}, {10, 0}, {{62, 1}});
  addLine({0, 0}, {0, 10}, {{62, 2}});
  RenderOptions black = unitView();
  black.blackBackground = true;
  std::string list = renderEntitiesSvg(db_, {a}, black);
  EXPECT_TRUE(contains(list, "#ff0000"));
  EXPECT_FALSE(contains(list, "#ffff00"));
  EXPECT_TRUE(contains(list, "fill=\"#000000\"/>"));
}

TEST_F(RenderTest, ViewIsExtentsWithMarginAtFixedAspect) {
  addLine({0, 0}, {200, 100});
  RenderOptions options;
  options.pixelWidth = 212;
  options.marginFraction = 0.03;  // 6 units each side of 200 x 100
  std::string svg = renderModelSpaceSvg(db_, options);
  EXPECT_TRUE(contains(svg, "width=\"212\" height=\"112\"")) << svg;
  EXPECT_TRUE(contains(svg, "d=\"M6 106 L206 6\""));
  // An empty drawing still gives a picture.
  db::Database empty;
  EXPECT_TRUE(contains(renderModelSpaceSvg(empty), "</svg>"));
}

}  // namespace
}  // namespace host::render

namespace host::render {
namespace {

// A surface that draws as strokes come: it must get every stroke in drawing coordinates and
// its colour, blocks walked, and nothing kept by the canvas it stands in for.
class StrokeRecorder : public Canvas {
 public:
  void stroke(const Path& path, const Pen& pen) override {
    for (const Path::Step& s : path.steps())
      if (s.kind == Path::Step::kLine) ends.push_back(s.point);
    colors.push_back(pen.color);
  }
  std::vector<geom::Point2d> ends;
  std::vector<Rgb> colors;
};

using testing::RenderTest;

TEST_F(RenderTest, PainterDrawsThroughTheCanvasOfAnotherSurface) {
  const db::ObjectId block = addBlock("B");
  addLine({0, 0}, {1, 0}, {{62, 0}}, block);
  add("INSERT", {{62, 3}, {2, "B"}, {10, geom::Point3d(10, 5, 0)}});
  StrokeRecorder surface;
  Painter painter(db_, surface, false);
  for (db::ObjectId id : db_.modelSpaceEntities())
    painter.drawEntity(*db::objectCast<db::Entity>(db_.peek(id)), {});
  ASSERT_EQ(surface.ends.size(), 1u);
  EXPECT_DOUBLE_EQ(surface.ends[0].x, 11);
  EXPECT_DOUBLE_EQ(surface.ends[0].y, 5);
  EXPECT_EQ(surface.colors[0], colorIndexToRgb(3, false));
  EXPECT_TRUE(surface.extents().isEmpty());
}

}  // namespace
}  // namespace host::render
