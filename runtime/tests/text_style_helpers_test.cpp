// Text styles made from font files and found by name.
#include <gtest/gtest.h>

#include <strings.h>

#include <numbers>

#include "host/db/font_metrics.h"
#include "host/db/text_style_table_record.h"
#include "host/db/true_type_font.h"
#include "host/ui/list_controls.h"
#include "runtime/font_combos.h"
#include "runtime/text_style_helpers.h"
#include "testing/headless_host.h"

namespace {

const host::db::TextStyleTableRecord* style(qvtest::HeadlessHost& host, const std::string& name) {
  return dynamic_cast<const host::db::TextStyleTableRecord*>(host.db().peek(FindTextStyleId(name)));
}

std::string currentStyle(qvtest::HeadlessHost& host) {
  return host.session().sysvars().getString(host.session().currentDocument(), "TEXTSTYLE");
}

TEST(TextStyleHelpers, GenerationFlags) {
  EXPECT_EQ(qv::textGenerationFlags(0, 0), 0);
  EXPECT_EQ(qv::textGenerationFlags(1, 0), 4);
  EXPECT_EQ(qv::textGenerationFlags(0, 1), 2);  // backward only (was 6)
  EXPECT_EQ(qv::textGenerationFlags(1, 1), 6);
}

TEST(TextStyleHelpers, FontStyleIsNamedAfterItsFileAndSelected) {
  qvtest::HeadlessHost host;
  ASSERT_EQ(CreateFontTextStyle("C:\\Fonts\\romans.shx", "", 2.5, 0.8, 15, 0, 1, 0),
            host::ErrorStatus::eOk);
  const auto* romans = style(host, "ROMANS");
  ASSERT_TRUE(romans);
  EXPECT_EQ(romans->name(), "romans");
  EXPECT_EQ(romans->textSize(), 2.5);
  EXPECT_EQ(romans->widthFactor(), 0.8);
  EXPECT_NEAR(romans->obliqueAngle(), 15 * std::numbers::pi / 180, 1e-12);
  EXPECT_EQ(romans->generation(), 2);
  EXPECT_EQ(currentStyle(host), "romans");

  ASSERT_EQ(CreateFontTextStyle("romans.shx", "whgtxt.shx", 0, 1, 0, 1, 0, 1),
            host::ErrorStatus::eOk);
  const auto* big = style(host, "whgtxt");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->bigFontFileName(), "whgtxt.shx");
  EXPECT_TRUE(big->isVertical());
  EXPECT_EQ(big->generation(), 4);
}

// Other programs find a face's font by the style's file: the file Windows keeps the face in, the
// face beside it in the extended data. Texts measure as they did when the face was the file.
TEST(TextStyleHelpers, AFaceStyleNamesTheFacesFileAndRecordsTheFace) {
  qvtest::HeadlessHost host;
  qv::SetTrueTypeFacesForTests(
      std::vector<std::pair<std::string, qv::FaceStyle>>{{"굴림", {129, 49}}, {"Arial", {0, 34}}});
  struct Case {
    const char* face;
    const char* file;
    qv::FaceStyle regular;
  } cases[] = {{"굴림", "gulim.ttc", {129, 49}},
               {"Arial", "arial.ttf", {0, 34}},
               {"휴먼명조", "휴먼명조.ttf", {}}};  // a face the host does not know
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    ASSERT_EQ(CreateFontTextStyle(c.face, "", 0, 1, 0, 0, 0, 0), host::ErrorStatus::eOk);
    EXPECT_EQ(currentStyle(host), c.face);
    const auto* made = style(host, c.face);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->fileName(), c.file);
    host::db::TrueTypeFont face;
    ASSERT_TRUE(host::db::trueTypeFontOf(*made, face));
    EXPECT_EQ(face, (host::db::TrueTypeFont{c.face, false, false, c.regular.charset,
                                            c.regular.pitchAndFamily}));
    for (const char* text : {"A1 평면도", "il"})
      EXPECT_EQ(host::db::textWidth(text, 2, 1, made->fileName()),
                host::db::textWidth(text, 2, 1, c.face));
  }
  // A shape font stays the file it is.
  ASSERT_EQ(CreateFontTextStyle("romans.shx", "", 0, 1, 0, 0, 0, 0), host::ErrorStatus::eOk);
  EXPECT_EQ(style(host, "romans")->fileName(), "romans.shx");
  host::db::TrueTypeFont face;
  EXPECT_FALSE(host::db::trueTypeFontOf(*style(host, "romans"), face));
}

TEST(TextStyleHelpers, ExistingStyleIsOnlySelected) {
  qvtest::HeadlessHost host;
  ASSERT_EQ(CreateTextStyle("도면", "simplex.shx", "whgtxt.shx"), host::ErrorStatus::eOk);
  const auto* made = style(host, "도면");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->fileName(), "simplex.shx");
  EXPECT_EQ(made->textSize(), 0);
  EXPECT_EQ(made->widthFactor(), 1);

  ASSERT_EQ(CreateTextStyle("Standard", "other.shx", ""), host::ErrorStatus::eOk);
  EXPECT_TRUE(strcasecmp(currentStyle(host).c_str(), "Standard") == 0) << currentStyle(host);
  EXPECT_NE(style(host, "standard")->fileName(), "other.shx");
  ASSERT_EQ(CreateTextStyle("도면", "changed.shx", ""), host::ErrorStatus::eOk);
  EXPECT_EQ(style(host, "도면")->fileName(), "simplex.shx");
  EXPECT_EQ(currentStyle(host), "도면");
  EXPECT_TRUE(FindTextStyleId("없는 글꼴").isNull());
}

// The box of a text in the current style; the style keeps its own height and width factor.
TEST(TextStyleHelpers, SetTextStyleSizeMeasuresInTheCurrentStyle) {
  qvtest::HeadlessHost host;
  ASSERT_EQ(CreateFontTextStyle("romans.shx", "", 5, 0.8, 0, 0, 0, 0), host::ErrorStatus::eOk);
  host::geom::Point3d lowerLeft{9, 9, 9}, upperRight{9, 9, 9};
  ASSERT_EQ(SetTextStyleSize("il", 2, 0.5, lowerLeft, upperRight), 1);
  EXPECT_EQ(lowerLeft, (host::geom::Point3d{0, 0, 0}));
  EXPECT_NEAR(upperRight.x, 0.6, 1e-12);  // romans "il": 0.6 of the height
  EXPECT_NEAR(upperRight.y, 2, 1e-12);
  EXPECT_EQ(style(host, "romans")->textSize(), 5);
  EXPECT_EQ(style(host, "romans")->widthFactor(), 0.8);

  ASSERT_EQ(CreateTextStyle("한글", "whgtxt.shx", "whgdtxt.shx"), host::ErrorStatus::eOk);
  ASSERT_EQ(SetTextStyleSize("1층 평면도", 3, 1, lowerLeft, upperRight), 1);
  EXPECT_NEAR(upperRight.x, (0.5 * 2 + 4) * 3, 1e-12);  // digit and blank half, Hangul whole
  EXPECT_EQ(style(host, "한글")->textSize(), 0);
  EXPECT_EQ(style(host, "한글")->widthFactor(), 1);
}

TEST(TextStyleHelpers, SetTextStyleSizeRefusesBadSizesAndRestoresTheStyle) {
  qvtest::HeadlessHost host;
  ASSERT_EQ(CreateFontTextStyle("romans.shx", "", 5, 0.8, 0, 0, 0, 0), host::ErrorStatus::eOk);
  const host::geom::Point3d untouched{9, 9, 9};
  for (auto [height, width] : {std::pair{2.0, 0.0}, {-1.0, 1.0}, {2.0, -0.5}}) {
    SCOPED_TRACE(std::to_string(height) + " " + std::to_string(width));
    host::geom::Point3d lowerLeft = untouched, upperRight = untouched;
    EXPECT_EQ(SetTextStyleSize("AB", height, width, lowerLeft, upperRight), 0);
    EXPECT_EQ(upperRight, untouched);
    EXPECT_EQ(style(host, "romans")->textSize(), 5);
    EXPECT_EQ(style(host, "romans")->widthFactor(), 0.8);
  }
}

// The names go in sorted without regard to case, even into a combo that keeps its order.
TEST(TextStyleHelpers, StyleNamesAddedSortedWithoutCase) {
  qvtest::HeadlessHost host;
  for (const char* name : {"b", "Zeta", "A"})
    ASSERT_EQ(CreateTextStyle(name, "simplex.shx", ""), host::ErrorStatus::eOk);
  host::ui::ComboBox combo(1, host::ui::ComboStyle::DropDownList);
  combo.addString("first");
  AddTextStyleNames(combo);
  std::vector<std::string> items;
  for (int i = 0; i < combo.count(); ++i)
    items.push_back(combo.itemText(i));
  EXPECT_EQ(items, (std::vector<std::string>{"first", "A", "b", "STANDARD", "Zeta"}));
}

}  // namespace

// A style's fixed height decides whether the host's "text" asks for a height at all.
TEST(TextStyleHelpers, FixedHeightOfTheCurrentOrANamedStyle) {
  qvtest::HeadlessHost host;
  EXPECT_EQ(TextStyleFixedHeight(), 0);  // STANDARD
  ASSERT_EQ(CreateFontTextStyle("romans.shx", "", 2.5, 1, 0, 0, 0, 0), host::ErrorStatus::eOk);
  EXPECT_EQ(TextStyleFixedHeight(), 2.5);
  EXPECT_EQ(TextStyleFixedHeight("Standard"), 0);
  EXPECT_EQ(TextStyleFixedHeight("missing"), 0);
}
