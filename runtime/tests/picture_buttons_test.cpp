// Picture buttons (fitting a bitmap into the face, transparent pixels, handles taken over) and
// colour swatch buttons (what they paint, enabled and disabled).
#include <gtest/gtest.h>

#include <fstream>

#include "host/editor/resource_store.h"
#include "host/ui/dialog.h"
#include "runtime/color_button.h"
#include "runtime/picture_button.h"
#include "testing/temp_install.h"

namespace {

using host::render::Image;
using host::render::Rgb;
using host::ui::Rect;

constexpr int kButton = 1130;

struct PictureDialog : host::ui::Dialog {
  PictureDialog(int width, int height) : Dialog(162) {
    addButton(kButton, "", host::ui::ButtonStyle::Bitmap).setSize(width, height);
  }
  CBButton button;
};

std::filesystem::path writeBmp(const std::filesystem::path& folder, const std::string& name,
                               const Image& image) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << host::render::encodeBmpFile(image);
  return folder / name;
}

class PictureButtonTest : public ::testing::Test {
 protected:
  void TearDown() override { host::editor::resources().removeModule("QvPictureTest"); }
  std::filesystem::path folder() const { return install_.root() / "bitmaps"; }
  qvtest::TempInstall install_{false};
  // The pictures the cases register are the current module's, as in a module's command.
  host::editor::ResourceModuleScope module_{"QvPictureTest"};
};

TEST_F(PictureButtonTest, FitsABitmapResourceByItsLongerSide) {
  struct Case {
    int w, h;
    bool keepAspect;
    Rect drawn;
  };
  // A 40 x 30 client area. Kept aspect: a wide picture is scaled by the width, a square one
  // (a tie) by the height; each side less one pixel. Without: the natural size, centred.
  const Case cases[] = {
      {20, 10, true, {0, 5, 39, 24}},  // scale 2: 39 x 19
      {16, 16, true, {5, 0, 34, 29}},  // scale 30/16: 29 x 29
      {10, 20, true, {13, 0, 27, 29}},
      // Wide but not as wide as the area: by the width it would overflow the height and be
      // cut to a band, so the height gives the scale (30/18): 32 x 29, the whole picture.
      {20, 18, true, {4, 0, 36, 29}},
      {10, 6, false, {15, 12, 25, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    host::editor::resources().addBitmap(
        "QvPictureTest", 500, writeBmp(folder(), "pic.bmp", Image(c.w, c.h, Rgb{0, 0, 255})));
    PictureDialog dialog(40, 30);
    ASSERT_TRUE(dialog.button.AttachWithBitmap(kButton, dialog, 500, c.keepAspect));
    EXPECT_EQ(dialog.button.DrawnRect(), c.drawn);
    const Image& face = *dialog.button.Face();
    EXPECT_EQ(face.at(c.drawn.left, c.drawn.top), (Rgb{0, 0, 255}));
    EXPECT_EQ(face.at(c.drawn.right - 1, c.drawn.bottom - 1), (Rgb{0, 0, 255}));
    if (c.drawn.left > 0) {
      EXPECT_EQ(face.at(c.drawn.left - 1, c.drawn.top), (Rgb{212, 208, 200}));
    }
    EXPECT_NE(dialog.paint(kButton).svg().find("data:image/bmp;base64,"), std::string::npos);
    // Listed in words, the button is known by its bitmap.
    EXPECT_EQ(dialog.controls().front().picture, "bitmap 500");
  }
}

TEST_F(PictureButtonTest, TransparentPixelsTakeTheBackground) {
  Image picture(2, 1, Rgb{212, 208, 200});  // the button face: transparent
  picture.set(1, 0, Rgb{255, 0, 0});
  host::editor::resources().addBitmap("QvPictureTest", 501, writeBmp(folder(), "t.bmp", picture));
  PictureDialog dialog(2, 1);
  ASSERT_TRUE(dialog.button.SubclassItem(kButton, dialog));
  dialog.button.SetBackColor(0x00FF00);  // green
  ASSERT_TRUE(dialog.button.SetBitmap(501, false));
  EXPECT_EQ(dialog.button.Face()->at(0, 0), (Rgb{0, 255, 0}));
  EXPECT_EQ(dialog.button.Face()->at(1, 0), (Rgb{255, 0, 0}));
}

TEST_F(PictureButtonTest, FilesAndHandles) {
  PictureDialog dialog(46, 36);
  ASSERT_TRUE(dialog.button.SubclassItem(kButton, dialog));
  // A file is fitted into the client area less 3 pixels a side, or stretched over it.
  const auto file = writeBmp(folder(), "f.bmp", Image(8, 4, Rgb{9, 9, 9}));
  ASSERT_TRUE(dialog.button.SetBitmapFromFile(file, false));
  EXPECT_EQ(dialog.button.FaceRect(), (Rect{3, 3, 43, 33}));
  EXPECT_EQ(dialog.button.DrawnRect(), (Rect{3, 3, 43, 33}));
  EXPECT_FALSE(dialog.button.SetBitmapFromFile(folder() / "missing.bmp", true));
  EXPECT_FALSE(dialog.button.HasFace());
  EXPECT_EQ(dialog.paint(kButton).svg().find("<image"), std::string::npos);

  // A handle: fitted and taken over, or copied and left with the caller.
  auto handle = std::make_unique<Image>(8, 4, Rgb{1, 2, 3});
  ASSERT_TRUE(dialog.button.SetBitmapHandle(handle, false));
  EXPECT_TRUE(handle);
  EXPECT_EQ(dialog.button.Face()->width, 8);
  ASSERT_TRUE(dialog.button.SetBitmapHandle(handle, true));
  EXPECT_FALSE(handle);
  EXPECT_EQ(dialog.button.DrawnRect(), (Rect{3, 8, 42, 27}));  // 40 x 30: scale 5, 39 x 19

  // A button the template does not hold.
  CBButton stray;
  EXPECT_FALSE(stray.SubclassItem(999, dialog));
  EXPECT_FALSE(stray.SetBitmap(500, true));
}

TEST(MaskBitmap, TransparentColourLeavesTheTarget) {
  Image source(2, 2, Rgb{255, 0, 255});
  source.set(0, 0, Rgb{1, 2, 3});
  CMaskBitmap mask(source);
  Image target(3, 3, Rgb{7, 7, 7});
  mask.DrawTransparent(target, 1, 1, 0xFF00FF);
  EXPECT_EQ(target.at(1, 1), (Rgb{1, 2, 3}));
  EXPECT_EQ(target.at(2, 2), (Rgb{7, 7, 7}));
  mask.Draw(target, 1, 1);
  EXPECT_EQ(target.at(2, 2), (Rgb{255, 0, 255}));
}

struct ColorDialog : host::ui::Dialog {
  explicit ColorDialog(const std::string& caption) : Dialog(200) {
    addButton(kButton, caption).setSize(60, 20);
  }
  CColorButton color;
};

bool has(const std::string& svg, const std::string& part) {
  return svg.find(part) != std::string::npos;
}

TEST(ColorButton, SwatchArrowAndCaption) {
  ColorDialog plain("");
  ASSERT_TRUE(plain.color.Attach(kButton, plain, 0x0000FF, 0, 0, 2));
  std::string svg = plain.paint(kButton).svg();
  // The swatch from (5, 4) to (45, 16), framed black; separator and arrow at the right.
  EXPECT_TRUE(has(
      svg,
      "<rect x=\"5\" y=\"4\" width=\"40\" height=\"12\" fill=\"#ff0000\" stroke=\"#000000\"/>"));
  EXPECT_TRUE(
      has(svg, "<line x1=\"50.5\" y1=\"4.5\" x2=\"50.5\" y2=\"16.5\" stroke=\"#ffffff\"/>"));
  EXPECT_TRUE(has(svg, "<rect x=\"54\" y=\"11\" width=\"1\" height=\"1\" fill=\"#000000\"/>"));
  EXPECT_FALSE(has(svg, "<text"));

  ColorDialog captioned("Red");
  ASSERT_TRUE(captioned.color.Attach(kButton, captioned, 0x0000FF, 0x00FF00, 1, 1));
  svg = captioned.paint(kButton).svg();
  EXPECT_TRUE(has(svg, "<rect x=\"0\" y=\"0\" width=\"60\" height=\"20\" fill=\"#ff0000\""));
  EXPECT_TRUE(
      has(svg, "fill=\"#00ff00\" text-anchor=\"middle\" dominant-baseline=\"central\">Red"));
  EXPECT_FALSE(captioned.color.Attach(999, captioned, 0, 0, 0, 1));
  EXPECT_EQ(captioned.color.GetColor(), 0x0000FFu);
}

TEST(ColorButton, DisabledLightensAndExchangesRedAndBlue) {
  struct Case {
    std::uint32_t colorref;  // 0x00BBGGRR
    bool lower;
    std::uint32_t shown;
  } cases[] = {
      {0xFFFFFF, true, 0x9B9B9B},   // white: 155 each
      {0x0000FF, true, 0x9B8080},   // red: red 128, green 128, blue 155
      {0xFF0000, true, 0x80809B},   // blue: red 155, green 128, blue 128
      {0x64C810, true, 0x90C880},   // 16, 200, 100: red 228 less 100, green 200, blue 144
      {0x0000FF, false, 0xFF8080},  // the caption's red: not lowered, blue 255
  };
  for (const Case& c : cases)
    EXPECT_EQ(CColorButton::Lightened(c.colorref, c.lower), c.shown) << std::hex << c.colorref;
  ColorDialog dialog("");
  ASSERT_TRUE(dialog.color.Attach(kButton, dialog, 0x0000FF, 0, 0, 1));
  dialog.enable(kButton, false);
  const std::string svg = dialog.paint(kButton).svg();
  EXPECT_TRUE(has(svg, "fill=\"#80809b\" stroke=\"#000000\""));  // red 128, green 128, blue 155
  EXPECT_TRUE(has(svg, "fill=\"#808080\""));                     // the grey arrow
}

}  // namespace
