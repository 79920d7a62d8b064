// The preview window must fit the drawing to its proportion, draw each line's last pixel and
// every polygon point, reuse its pens as the slots say, zoom by a window and to the extents,
// and survive files it cannot read and faults of its reader.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "host/render/render.h"
#include "projectmanager/preview_device.h"
#include "projectmanager/preview_drawing.h"
#include "projectmanager/tests/project_fixture.h"

namespace qv::pm::testing {
namespace {

using host::render::Rgb;

// A DXF of lines, each "x1 y1 x2 y2 colour".
std::string linesDxf(const std::vector<std::array<double, 5>>& lines) {
  std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  for (const auto& l : lines) {
    dxf += "0\nLINE\n8\n0\n62\n" + std::to_string(int(l[4]));
    dxf += "\n10\n" + std::to_string(l[0]) + "\n20\n" + std::to_string(l[1]);
    dxf += "\n11\n" + std::to_string(l[2]) + "\n21\n" + std::to_string(l[3]) + "\n";
  }
  return dxf + "0\nENDSEC\n0\nEOF\n";
}

Rgb aci(int color) {
  return host::render::colorIndexToRgb(color, false);
}

int countColor(const host::render::Image& image, Rgb color) {
  int n = 0;
  for (const Rgb& p : image.pixels)
    n += p == color;
  return n;
}

class PreviewWindowTest : public ProjectTest {
 protected:
  // A view of 401 x 301 pixels whose hooks are current, with H = 300.
  COpenDwgView& hooked() {
    view_ = std::make_unique<COpenDwgView>(401, 301);
    setCurrentPreviewView(view_.get());
    return *view_;
  }
  Rgb at(int x, int y) { return view_->Picture().at(x, 300 - y); }
  void done() {
    EXPECT_EQ(presenter_.pending(), 0u);
    EXPECT_FALSE(presenter_.failed()) << presenter_.errors().front();
  }
  std::unique_ptr<COpenDwgView> view_;
};

TEST_F(PreviewWindowTest, LinesDrawTheirLastPixelAndAPointIsOnePixel) {
  hooked();
  const Rgb white = aci(7), black{0, 0, 0};
  HookMoveTo(10, 10);
  HookLineTo(20, 10);
  EXPECT_EQ(at(20, 10), white);
  EXPECT_EQ(at(21, 10), black);
  EXPECT_EQ(at(10, 10), white);
  // Steep (s = 40): extended along y only.
  HookMoveTo(10, 50);
  HookLineTo(12, 60);
  EXPECT_EQ(at(12, 60), white);
  EXPECT_EQ(at(13, 61), black);
  EXPECT_EQ(at(13, 60), black);
  // To the current point: one pixel in the current colour, for colours past 8 too.
  HookSetColor(30);
  HookLineTo(12, 60);
  EXPECT_EQ(at(12, 60), aci(30));
  EXPECT_EQ(at(12, 61), black);
  // Far outside the window a line is cut to it.
  HookMoveTo(-5000000, 100);
  HookLineTo(5000000, 100);
  EXPECT_EQ(at(200, 100), aci(30));
}

// Points land on the pixel the library's rounding picks, halves away from zero included.
TEST(PreviewPixels, RoundAsTheLibraryRounds) {
  for (double v :
       {0.0, 0.5, -0.5, 1.5, -1.5, 2.5, 0.49999999999999994, -0.49999999999999994,
        0.5000000000000001, 7.499999999999999, -7.5, 123456.5, -9999999.5, 1e7, -1e7, 3.2, -3.7})
    EXPECT_EQ(roundToPixel(v), int(std::lround(v))) << v;
}

TEST_F(PreviewWindowTest, PensAreReusedByTheirSlots) {
  COpenDwgView& view = hooked();
  HookSetColor(9);
  EXPECT_EQ(view.currentSlot(), 9);
  EXPECT_EQ(view.pensMade(), 0);
  for (int c = 16; c <= 23; ++c) {
    HookSetColor(c);
    EXPECT_EQ(view.currentSlot(), c - 8);
  }
  EXPECT_EQ(view.pensMade(), 8);
  HookSetColor(20);  // held already
  EXPECT_EQ(view.currentSlot(), 12);
  HookSetColor(24);
  EXPECT_EQ(view.currentSlot(), 8);
  EXPECT_EQ(view.slotColor(8), 24);
  HookSetColor(3);
  EXPECT_EQ(view.currentSlot(), 3);
}

TEST_F(PreviewWindowTest, APolygonIsDrawnWithEveryPoint) {
  hooked();
  HookSetColor(1);
  // 25 points round (200, 150); the last ones close the right-hand side.
  std::vector<HookPoint> points;
  for (int i = 0; i < 25; ++i) {
    const double a = 2 * M_PI * i / 25;
    points.push_back({int(200 + 100 * std::cos(a)), int(150 + 100 * std::sin(a))});
  }
  HookPolygon(0, 24, points.data());
  EXPECT_EQ(at(200, 150), aci(1));
  EXPECT_EQ(at(290, 140), aci(1));  // between points 23 and 0
  EXPECT_EQ(at(200, 45), Rgb({0, 0, 0}));
}

TEST_F(PreviewWindowTest, FitsZoomsByAWindowAndToTheExtents) {
  writeFile(dir() / "a.dxf", linesDxf({{0, 0, 1000, 500, 1}}));
  COpenDwgView& view = hooked();
  ASSERT_EQ(view.OnOpenMessage((dir() / "a.dwg").string()), 1);
  ASSERT_TRUE(view.Loaded());
  EXPECT_EQ(view.Title(), (dir() / "a.dwg").string());
  // r = 300 / 400 = 0.75: the width is kept, the height follows.
  EXPECT_DOUBLE_EQ(view.View().width, 1000);
  EXPECT_DOUBLE_EQ(view.View().height, 750);
  EXPECT_FALSE(view.progressShown());
  // The line runs across the width, in red, centred in the height.
  EXPECT_EQ(at(0, 50), aci(1));
  EXPECT_EQ(at(400, 250), aci(1));
  EXPECT_GT(countColor(view.Picture(), aci(1)), 390);

  // Two clicks on one point change nothing.
  view.OnLButtonDown(100, 100);
  EXPECT_TRUE(view.Picking());
  view.OnLButtonDown(100, 100);
  EXPECT_FALSE(view.Picking());
  EXPECT_DOUBLE_EQ(view.View().width, 1000);
  EXPECT_DOUBLE_EQ(view.View().height, 750);

  // A window of 200 x 150 pixels round the middle: half the view.
  view.OnLButtonDown(100, 75);
  view.OnMouseMove(250, 200);
  view.OnLButtonDown(300, 225);
  EXPECT_DOUBLE_EQ(view.View().width, 500);
  EXPECT_DOUBLE_EQ(view.View().height, 375);
  EXPECT_DOUBLE_EQ(view.storedWidth(), 500);
  EXPECT_TRUE(at(200, 149) == aci(1) || at(200, 150) == aci(1) || at(200, 151) == aci(1));
  EXPECT_EQ(at(0, 75), Rgb({0, 0, 0}));

  view.OnRButtonDown();
  EXPECT_DOUBLE_EQ(view.View().width, 1000);
  EXPECT_DOUBLE_EQ(view.View().height, 750);
  // A larger window keeps its proportion.
  view.OnSize(801, 301);
  EXPECT_DOUBLE_EQ(view.View().width, 2000);
  EXPECT_DOUBLE_EQ(view.View().height, 750);
  done();
}

// Lines in 24 colours, a circle, an arc, a bulged and a wide polyline, a solid, a point and a
// turned insert of a block.
std::string mixedDxf() {
  std::string dxf = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nDOOR\n70\n0\n10\n0\n20\n0\n";
  dxf += "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n0\n21\n90\n";
  dxf += "0\nARC\n8\n0\n10\n0\n20\n0\n40\n90\n50\n0\n51\n90\n";
  dxf += "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int c = 0; c < 24; ++c)
    dxf += "0\nLINE\n8\n0\n62\n" + std::to_string(c < 7 ? c + 1 : 10 * c) + "\n10\n" +
           std::to_string(10 * c) + "\n20\n0\n11\n" + std::to_string(10 * c + 300) + "\n21\n500\n";
  dxf += "0\nCIRCLE\n8\n0\n62\n30\n10\n500\n20\n250\n40\n200\n";
  dxf += "0\nARC\n8\n0\n62\n40\n10\n700\n20\n300\n40\n120\n50\n10\n51\n250\n";
  dxf +=
      "0\nLWPOLYLINE\n8\n0\n62\n50\n90\n3\n70\n1\n10\n600\n20\n50\n42\n0.6\n"
      "10\n900\n20\n80\n10\n800\n20\n200\n";
  dxf +=
      "0\nLWPOLYLINE\n8\n0\n62\n60\n90\n2\n70\n0\n43\n25\n10\n100\n20\n400\n"
      "42\n-0.5\n10\n400\n20\n450\n";
  dxf +=
      "0\nSOLID\n8\n0\n62\n2\n10\n50\n20\n50\n11\n150\n21\n50\n12\n50\n22\n120"
      "\n13\n150\n23\n140\n";
  dxf += "0\nPOINT\n8\n0\n62\n3\n10\n950\n20\n20\n";
  dxf += "0\nINSERT\n8\n0\n62\n4\n2\nDOOR\n10\n300\n20\n100\n50\n30\n41\n1.5\n";
  return dxf + "0\nENDSEC\n0\nEOF\n";
}

// A drawing too large to keep as a display list is walked again at every draw: the picture is
// the same, zoomed in or not.
TEST_F(PreviewWindowTest, AWalkedDrawingLooksAsAKeptOne) {
  writeFile(dir() / "mixed.dxf", mixedDxf());
  auto picture = [&](std::size_t keptBytes, double zoom) {
    COpenDwgView& view = hooked();
    std::unique_ptr<PreviewDrawing> drawing =
        PreviewDrawing::Load((dir() / "mixed.dwg").string(), keptBytes);
    PreviewViewRecord record;
    EXPECT_TRUE(drawing->extentsView(record));
    // Zoomed in, the middle of the coloured lines.
    if (zoom > 1) record.centerX = 250;
    record.width /= zoom;
    record.height = record.width * 0.75;
    drawing->setUpView(record, {0, 0, 400, 300});
    drawing->Draw();
    return view.Picture();
  };
  const host::render::Image whole = picture(PreviewDrawing::kKeptBytes, 1);
  EXPECT_GT(401 * 301 - countColor(whole, Rgb({0, 0, 0})), 5000);
  EXPECT_GT(countColor(whole, aci(60)), 1000);  // the wide polyline is filled
  EXPECT_TRUE(whole == picture(0, 1));
  const host::render::Image zoomed = picture(PreviewDrawing::kKeptBytes, 7);
  EXPECT_GT(401 * 301 - countColor(zoomed, Rgb({0, 0, 0})), 3000);
  EXPECT_TRUE(zoomed == picture(0, 7));
}

TEST_F(PreviewWindowTest, UnreadableAndEmptyDrawingsAndReaderFaults) {
  writeFile(dir() / "bad.dwg", "AC1014 not a drawing we read");
  COpenDwgView& window = hooked();
  window.OnOpenMessage((dir() / "bad.dwg").string());
  EXPECT_FALSE(window.Loaded());
  EXPECT_EQ(countColor(window.Picture(), Rgb({0, 0, 0})), 401 * 301);

  writeFile(dir() / "empty.dxf", linesDxf({}));
  presenter_.answerMessageBox(host::ui::IDOK,
                              "Error opening file " + (dir() / "empty.dwg").string());
  window.OnOpenMessage((dir() / "empty.dwg").string());
  EXPECT_FALSE(window.Loaded());
  done();

  // A fault of the reader closes the window with its message; the program goes on.
  writeFile(dir() / "w" / "a.dwg", linesDxf({{0, 0, 10, 10, 3}}));
  start();
  openFolder(dir() / "w");
  view().SelectRow(0);
  frame().OnCommand(CMainFrame::kPreviewWindow);
  ASSERT_NE(frame().previewWindow(), nullptr);
  EXPECT_GT(countColor(frame().previewWindow()->Picture(), aci(3)), 100);
  presenter_.answerMessageBox(host::ui::IDOK, "Critical error: ");
  HookCriticalError();
  EXPECT_EQ(frame().previewWindow(), nullptr);
  done();
}

}  // namespace
}  // namespace qv::pm::testing
