#include "host/ui/canvas.h"

#include <gtest/gtest.h>

#include "host/ui/dialog.h"

namespace host::ui {
namespace {

// A colour swatch button as a settings dialog would draw it: swatch, separator, arrow.
void drawSwatch(Canvas& c, const DrawState& s, Rgb color) {
  const Rect& r = s.rect;
  Rect swatch{r.left + 5, r.top + 4, r.right - 15, r.bottom - 4};
  c.fillFramed(swatch, s.disabled ? Rgb{155, 155, 155} : color, Rgb{0, 0, 0});
  c.line(r.right - 10, r.top + 4, r.right - 10, r.bottom - 4, Rgb{255, 255, 255});
  Rgb arrow = s.disabled ? Rgb{128, 128, 128} : Rgb{0, 0, 0};
  c.pixel(r.right - 6, r.bottom / 2 + 1, arrow);
  if (s.focused) c.frame(swatch.deflated(-1), Rgb{0, 0, 0});
}

TEST(Canvas, OwnerDrawnControlsPaintToSvg) {
  Dialog d(100);
  Button& b = d.addButton(1050, "", ButtonStyle::Push);
  b.setSize(40, 20);
  b.setOwnerDraw([](Canvas& c, const DrawState& s) { drawSwatch(c, s, fromColorRef(0x0000FF)); });
  d.addEdit(1051);
  d.setFocus(1051);
  EXPECT_EQ(
      d.paint(1050).svg(),
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" "
      "viewBox=\"0 0 40 20\">\n"
      "<rect x=\"5\" y=\"4\" width=\"20\" height=\"12\" fill=\"#ff0000\" stroke=\"#000000\"/>\n"
      "<line x1=\"30.5\" y1=\"4.5\" x2=\"30.5\" y2=\"16.5\" stroke=\"#ffffff\"/>\n"
      "<rect x=\"34\" y=\"11\" width=\"1\" height=\"1\" fill=\"#000000\"/>\n"
      "</svg>\n");

  d.enable(1050, false);
  std::string disabled = d.paint(1050).svg();
  EXPECT_NE(disabled.find("fill=\"#9b9b9b\""), std::string::npos);
  EXPECT_NE(disabled.find("fill=\"#808080\""), std::string::npos);

  d.enable(1050, true);
  d.setFocus(1050);
  EXPECT_NE(d.paint(1050).svg().find("<rect x=\"4.5\" y=\"3.5\" width=\"21\" height=\"13\" "
                                     "fill=\"none\" stroke=\"#000000\"/>"),
            std::string::npos);
}

TEST(Canvas, TextIsEscapedAndAlignedAndBitmapsAreNamed) {
  Canvas c(60, 20);
  c.text({0, 0, 60, 20}, "A<B & \"C\"", Rgb{0, 0, 255}, kAlignCenter | kAlignVCenter);
  c.bitmap({3, 3, 57, 17}, 201);
  EXPECT_EQ(c.svg(),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"20\" "
            "viewBox=\"0 0 60 20\">\n"
            "<text x=\"30\" y=\"10\" fill=\"#0000ff\" text-anchor=\"middle\" "
            "dominant-baseline=\"central\">A&lt;B &amp; &quot;C&quot;</text>\n"
            "<image x=\"3\" y=\"3\" width=\"54\" height=\"14\" href=\"res:201\"/>\n"
            "</svg>\n");
}

TEST(Canvas, PicturesWithoutOwnerDrawShowTheirBitmap) {
  Dialog d(100);
  d.addPicture(1060, 310).setSize(32, 32);
  d.addButton(1061, "x", ButtonStyle::Bitmap).setBitmap(311);
  EXPECT_NE(d.paint(1060).svg().find("href=\"res:310\""), std::string::npos);
  EXPECT_NE(d.paint(1061).svg().find("href=\"res:311\""), std::string::npos);
  EXPECT_TRUE(d.paint(999).empty());
  EXPECT_EQ(toColorRef(fromColorRef(0x00336699)), 0x00336699u);
  EXPECT_EQ(fromColorRef(0x00336699), (Rgb{0x99, 0x66, 0x33}));
}

}  // namespace
}  // namespace host::ui
