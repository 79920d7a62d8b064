// The colour index dialog driven by a scripted presenter, its colour strips and the colour
// button, with what they paint.
#include "runtime/aci_color_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"
#include "runtime/acad_color_button.h"
#include "runtime/color_strip.h"
#include "runtime/color_tools.h"

namespace {

using host::ui::IDCANCEL;
using host::ui::IDOK;
using host::ui::ScriptedPresenter;
using D = CAciColorDialog;

// BYLAYER shows green, BYBLOCK blue, so that either shows apart from black and white.
constexpr int kByLayerShown = 3, kByBlockShown = 5;

struct DialogRun {
  int code = 0;
  int index = -1;
  std::uint32_t rgb = 0;
  std::string edit;
  bool warning = false;
  std::string swatch;  // the swatch's picture
  std::vector<std::string> errors;
};

// Runs the dialog from `start` with the script that `steps` adds after the dialog step.
template <class Steps>
DialogRun runDialog(int start, bool byBlockByLayer, Steps steps) {
  ScriptedPresenter presenter;
  host::ui::PresenterGuard guard(presenter);
  presenter.expectDialog(D::kIdd);
  steps(presenter);
  D dialog(start, byBlockByLayer, kByLayerShown, kByBlockShown);
  DialogRun run;
  run.code = dialog.DoModal();
  run.index = dialog.GetColorIndex();
  run.rgb = dialog.GetRgb();
  run.edit = dialog.itemText(D::kColorEdit);
  run.warning = dialog.control(D::kInvalidText)->visible();
  run.swatch = dialog.paint(D::kSwatch).svg();
  run.errors = presenter.errors();
  EXPECT_EQ(presenter.pending(), 0u);
  return run;
}

std::string fillOf(std::uint32_t colorref) {
  const host::ui::Rgb c = host::ui::fromColorRef(colorref);
  char buf[40];
  std::snprintf(buf, sizeof buf, "fill=\"#%02x%02x%02x\"", c.r, c.g, c.b);
  return buf;
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

TEST(AciColorDialog, ClickingACellPicksItsIndex) {
  struct Case {
    int strip, cell, index;
  };
  for (const Case& c :
       {Case{D::kStandardStrip, 0, 1}, Case{D::kStandardStrip, 8, 9}, Case{D::kGreyStrip, 0, 250},
        Case{D::kGreyStrip, 5, 255}, Case{D::kPalette, 0, 10}, Case{D::kPalette, 239, 249}}) {
    SCOPED_TRACE(std::to_string(c.strip) + " cell " + std::to_string(c.cell));
    DialogRun run =
        runDialog(7, false, [&](ScriptedPresenter& p) { p.select(c.strip, c.cell).click(IDOK); });
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    EXPECT_EQ(run.code, IDOK);
    EXPECT_EQ(run.index, c.index);
    EXPECT_EQ(run.rgb, AciToColorref(c.index));
    EXPECT_EQ(run.edit, GetAciColorName(c.index, false));
    EXPECT_NE(run.swatch.find(fillOf(AciToColorref(c.index))), std::string::npos);
  }
}

TEST(AciColorDialog, DoubleClickClosesWithTheCell) {
  DialogRun run = runDialog(1, true, [](ScriptedPresenter& p) { p.doubleClick(D::kPalette, 3); });
  EXPECT_EQ(run.code, IDOK);
  EXPECT_EQ(run.index, 13);
  EXPECT_EQ(run.rgb, AciToColorref(13));
}

TEST(AciColorDialog, TypingAnIndexOrAName) {
  struct Case {
    const char* text;
    int index;  // -1: refused, the start (1) stays
  };
  const Case cases[] = {{"bylayer", 256}, {"BYBLOCK", 0}, {" 42 ", 42}, {"0", 0},
                        {"256", 256},     {"파란색", 5},  {"300", -1},  {"-1", -1},
                        {"abc12", -1},    {"12abc", -1},  {"빨강", -1}, {"", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Leaving the edit for OK checks the text; OK then closes with the pick.
    DialogRun run =
        runDialog(1, true, [&](ScriptedPresenter& p) { p.set(D::kColorEdit, c.text).click(IDOK); });
    EXPECT_EQ(run.code, IDOK);
    EXPECT_EQ(run.index, c.index < 0 ? 1 : c.index);
    EXPECT_EQ(run.warning, c.index < 0);
    if (c.index >= 0) {
      EXPECT_EQ(run.edit, GetAciColorName(c.index, true));
    }
  }
  // Displayed colours of BYLAYER and BYBLOCK.
  EXPECT_EQ(
      runDialog(1, true, [](ScriptedPresenter& p) { p.set(D::kColorEdit, "ByLayer").click(IDOK); })
          .rgb,
      AciToColorref(kByLayerShown));
  EXPECT_EQ(
      runDialog(1, true, [](ScriptedPresenter& p) { p.set(D::kColorEdit, "0").click(IDOK); }).rgb,
      AciToColorref(kByBlockShown));
}

TEST(AciColorDialog, EnterInTheEditChecksAndStaysOpen) {
  DialogRun run = runDialog(1, false, [](ScriptedPresenter& p) {
    p.set(D::kColorEdit, "300").key("Enter");  // warning, still open
    p.set(D::kColorEdit, "12").key("Enter");   // picked, still open
    p.click(IDOK);
  });
  EXPECT_TRUE(run.errors.empty());
  EXPECT_EQ(run.code, IDOK);
  EXPECT_EQ(run.index, 12);
  EXPECT_FALSE(run.warning);
  EXPECT_EQ(run.rgb, AciToColorref(12));
}

TEST(AciColorDialog, ByLayerAndByBlockButtons) {
  DialogRun layer =
      runDialog(1, true, [](ScriptedPresenter& p) { p.click(D::kByLayer).click(IDOK); });
  EXPECT_EQ(layer.index, 256);
  EXPECT_EQ(layer.edit, "ByLayer");
  EXPECT_EQ(layer.rgb, AciToColorref(kByLayerShown));

  DialogRun block = runDialog(1, true, [](ScriptedPresenter& p) {
    p.set(D::kColorEdit, "300").click(D::kByBlock).click(IDOK);
  });
  EXPECT_EQ(block.index, 0);
  EXPECT_EQ(block.edit, "ByBlock");
  EXPECT_FALSE(block.warning);
  EXPECT_EQ(block.rgb, AciToColorref(kByBlockShown));

  // Without the flag the buttons are hidden and 0 is black.
  DialogRun plain =
      runDialog(0, false, [](ScriptedPresenter& p) { p.click(D::kByLayer).click(IDOK); });
  EXPECT_FALSE(plain.errors.empty());  // the hidden button takes no click
  EXPECT_EQ(plain.index, 0);
  EXPECT_EQ(plain.edit, "검정색");
  EXPECT_EQ(plain.rgb, 0u);
}

TEST(AciColorDialog, StartColourIsShown) {
  DialogRun layer = runDialog(256, true, [](ScriptedPresenter& p) { p.close(IDCANCEL); });
  EXPECT_EQ(layer.code, IDCANCEL);
  EXPECT_EQ(layer.edit, "ByLayer");
  EXPECT_NE(layer.swatch.find(fillOf(AciToColorref(kByLayerShown))), std::string::npos);
  DialogRun block = runDialog(0, true, [](ScriptedPresenter& p) { p.close(IDCANCEL); });
  EXPECT_EQ(block.edit, "ByBlock");
  EXPECT_NE(block.swatch.find(fillOf(AciToColorref(kByBlockShown))), std::string::npos);
  DialogRun cancelled =
      runDialog(1, true, [](ScriptedPresenter& p) { p.select(D::kPalette, 50).click(IDCANCEL); });
  EXPECT_EQ(cancelled.code, IDCANCEL);  // after a pick
}

// Cells side by side with a gap of 2; hit tests find them, the gaps find none.
TEST(ColorStrip, CellsAndTheirPicture) {
  host::ui::Dialog d(100);
  CColorStrip& strip = CColorStrip::Create(d, 1000, 58, 20);
  for (int i : {1, 2, 3})
    strip.AddColor(AciToColorref(i));
  EXPECT_EQ(strip.CellRect(0), (host::ui::Rect{0, 0, 18, 20}));
  EXPECT_EQ(strip.CellRect(2), (host::ui::Rect{40, 0, 58, 20}));
  EXPECT_EQ(strip.CellAt(20, 5), 1);
  EXPECT_EQ(strip.CellAt(19, 5), -1);
  EXPECT_EQ(strip.CellAt(18, 5), -1);
  EXPECT_EQ(strip.CellAt(57, 19), 2);
  EXPECT_EQ(strip.CellAt(58, 5), -1);
  EXPECT_EQ(strip.GetColor(), qv::kButtonFace);

  EXPECT_EQ(
      d.paint(1000).svg(),
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"58\" height=\"20\" "
      "viewBox=\"0 0 58 20\">\n"
      "<rect x=\"0\" y=\"0\" width=\"58\" height=\"20\" fill=\"#d4d0c8\"/>\n"
      "<rect x=\"0.5\" y=\"0.5\" width=\"17\" height=\"19\" fill=\"none\" stroke=\"#000000\"/>\n"
      "<rect x=\"1\" y=\"1\" width=\"16\" height=\"18\" fill=\"#ff0000\"/>\n"
      "<rect x=\"20.5\" y=\"0.5\" width=\"17\" height=\"19\" fill=\"none\" stroke=\"#000000\"/>\n"
      "<rect x=\"21\" y=\"1\" width=\"16\" height=\"18\" fill=\"#ffff00\"/>\n"
      "<rect x=\"40.5\" y=\"0.5\" width=\"17\" height=\"19\" fill=\"none\" stroke=\"#000000\"/>\n"
      "<rect x=\"41\" y=\"1\" width=\"16\" height=\"18\" fill=\"#00ff00\"/>\n"
      "</svg>\n");

  // The swatch: a framed strip without cells, in its background colour.
  CColorStrip& swatch = CColorStrip::Create(d, 1006, 30, 10);
  swatch.SetFramed(true);
  swatch.SetColor(AciToColorref(5));
  EXPECT_EQ(
      d.paint(1006).svg(),
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"10\" "
      "viewBox=\"0 0 30 10\">\n"
      "<rect x=\"0\" y=\"0\" width=\"30\" height=\"10\" fill=\"#0000ff\"/>\n"
      "<rect x=\"0.5\" y=\"0.5\" width=\"29\" height=\"9\" fill=\"none\" stroke=\"#000000\"/>\n"
      "</svg>\n");
}

TEST(ColorStrip, PaletteGridFromTheMiddleRowOutwards) {
  host::ui::Dialog d(100);
  CColorPalette& palette = CColorPalette::Create(d, 1002, 290, 120, 10);
  for (int i = 10; i <= 249; ++i)
    palette.AddColor(AciToColorref(i));
  EXPECT_EQ(palette.GetColumns(), 24);
  const int rows[] = {4, 5, 3, 6, 2, 7, 1, 8, 0, 9};
  for (int cell = 0; cell < 20; ++cell) {
    EXPECT_EQ(palette.RowOf(cell), rows[cell % 10]) << cell;
    EXPECT_EQ(palette.ColumnOf(cell), cell / 10) << cell;
  }
  // Cells of 10 x 10 with gaps of 2: the 286 x 118 grid centred in 290 x 120.
  EXPECT_EQ(palette.CellRect(0), (host::ui::Rect{2, 49, 12, 59}));
  EXPECT_EQ(palette.CellRect(8), (host::ui::Rect{2, 1, 12, 11}));
  EXPECT_EQ(palette.CellRect(239), (host::ui::Rect{278, 109, 288, 119}));
  for (int cell : {0, 8, 9, 57, 239}) {
    const host::ui::Rect r = palette.CellRect(cell);
    EXPECT_EQ(palette.CellAt(r.left, r.bottom - 1), cell);
  }
  EXPECT_EQ(palette.CellAt(0, 0), -1);
  const std::string svg = d.paint(1002).svg();
  EXPECT_EQ(count(svg, "stroke=\"#000000\""), 240);
  EXPECT_NE(
      svg.find("<rect x=\"3\" y=\"50\" width=\"8\" height=\"8\" " + fillOf(AciToColorref(10))),
      std::string::npos);
}

// A second click on the same cell within a second is a double click.
TEST(ColorStrip, ClicksAndDoubleClicks) {
  host::ui::Dialog d(100);
  CColorStrip& strip = CColorStrip::Create(d, 1000, 60, 20);
  for (int i : {1, 2, 3})
    strip.AddColor(AciToColorref(i));
  std::vector<std::string> seen;
  d.on(1000, host::ui::Notify::SelChanged,
       [&](host::ui::Notification& n) { seen.push_back("click " + std::to_string(n.item)); });
  d.on(1000, host::ui::Notify::DoubleClick,
       [&](host::ui::Notification& n) { seen.push_back("double " + std::to_string(n.item)); });
  using namespace std::chrono_literals;
  const auto t0 = CColorStrip::Clock::now();
  EXPECT_TRUE(strip.ClickCell(1, t0));
  EXPECT_TRUE(strip.ClickCell(1, t0 + 900ms));
  EXPECT_TRUE(strip.ClickCell(1, t0 + 2500ms));  // more than a second after the last
  EXPECT_TRUE(strip.ClickCell(2, t0 + 2600ms));  // another cell
  EXPECT_TRUE(strip.ClickCell(1, t0 + 2700ms));  // not the last clicked one
  EXPECT_FALSE(strip.ClickCell(3, t0 + 2800ms));
  EXPECT_FALSE(strip.ClickAt(19, 10));  // the gap
  EXPECT_EQ(seen,
            (std::vector<std::string>{"click 1", "double 1", "click 1", "click 2", "click 1"}));
}

TEST(AcadColorButton, PaintsSwatchArrowAndFrame) {
  host::ui::Dialog d(100);
  CAcadColorButton& button = CAcadColorButton::Create(d, 1010, "빨간색", 100, 24);
  button.SetColor(AciToColorref(1));
  d.addEdit(1011);
  d.setFocus(1011);
  const std::string svg = d.paint(1010).svg();
  // Separator 18 from the right, 4 in from top and bottom; the arrow 6 wide in 3 rows, centred.
  EXPECT_NE(svg.find("<line x1=\"82.5\" y1=\"4.5\" x2=\"82.5\" y2=\"20.5\" stroke=\"#808080\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("<line x1=\"83.5\" y1=\"4.5\" x2=\"83.5\" y2=\"20.5\" stroke=\"#ffffff\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("<line x1=\"88.5\" y1=\"10.5\" x2=\"93.5\" y2=\"10.5\" stroke=\"#000000\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("<line x1=\"90.5\" y1=\"12.5\" x2=\"91.5\" y2=\"12.5\" stroke=\"#000000\"/>"),
            std::string::npos);
  EXPECT_NE(
      svg.find(
          "fill=\"#000000\" text-anchor=\"start\" dominant-baseline=\"central\">빨간색</text>"),
      std::string::npos);
  EXPECT_NE(
      svg.find(
          "<rect x=\"4\" y=\"5\" width=\"13\" height=\"13\" fill=\"#ff0000\" stroke=\"#000000\"/>"),
      std::string::npos);
  // Raised: highlight on top.
  EXPECT_NE(svg.find("<line x1=\"0.5\" y1=\"0.5\" x2=\"99.5\" y2=\"0.5\" stroke=\"#ffffff\"/>"),
            std::string::npos);

  button.SetPressed(true);
  d.setFocus(1010);
  EXPECT_NE(d.paint(1010).svg().find(
                "<line x1=\"0.5\" y1=\"0.5\" x2=\"99.5\" y2=\"0.5\" stroke=\"#808080\"/>"),
            std::string::npos);

  d.enable(1010, false);
  const std::string disabled = d.paint(1010).svg();
  EXPECT_NE(
      disabled.find("<line x1=\"88.5\" y1=\"10.5\" x2=\"93.5\" y2=\"10.5\" stroke=\"#808080\"/>"),
      std::string::npos);
  EXPECT_NE(disabled.find("fill=\"#808080\" text-anchor"), std::string::npos);
  EXPECT_NE(disabled.find("fill=\"#9b8080\" stroke"), std::string::npos);  // 255 | 128 - 100
  EXPECT_EQ(CAcadColorButton::Lightened(0x00C86432), 0x00C880B2u);  // 50, 100, 200 -> 178, 128, 200
}

}  // namespace
