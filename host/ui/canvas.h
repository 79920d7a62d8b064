// A small pixel-space canvas for owner-drawn controls (Y down, origin top left) that writes SVG.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host::render {
struct Image;
}

namespace host::ui {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A Windows COLORREF (0x00BBGGRR) and back.
Rgb fromColorRef(std::uint32_t colorRef);
std::uint32_t toColorRef(Rgb c);

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  Rect deflated(int by) const { return {left + by, top + by, right - by, bottom - by}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum TextAlign : int { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2, kAlignVCenter = 4 };

// The font a text is drawn in: its character height in pixels (0 the picture's own), weight
// and slant.
struct TextFont {
  int height = 0;
  bool bold = false;
  bool italic = false;
};

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {}

  int width() const { return width_; }
  int height() const { return height_; }

  void line(int x1, int y1, int x2, int y2, Rgb color);
  void pixel(int x, int y, Rgb color);
  void frame(const Rect& r, Rgb color);  // outline, 1 pixel
  void fill(const Rect& r, Rgb color);
  void fillFramed(const Rect& r, Rgb fillColor, Rgb frameColor);
  // Text inside `r`, aligned by TextAlign bits. A text measured by textExtent at a character
  // height gives it, so that it is drawn at that height in a face as wide as the measure.
  void text(const Rect& r, const std::string& text, Rgb color, int align = kAlignLeft,
            int pixelHeight = 0);
  void text(const Rect& r, const std::string& text, Rgb color, int align, const TextFont& font);
  // A bitmap resource stretched into `r` (the SVG names it "res:ID").
  void bitmap(const Rect& r, int resourceId);
  // "res:NAME"; "state:0" and "state:1", a list view's state images, are its check box
  // unchecked and checked, drawn as such.
  void bitmap(const Rect& r, const std::string& resourceName);
  // Pixels stretched into `r` (a data: address of a bitmap in the SVG).
  void image(const Rect& r, const render::Image& picture);

  bool empty() const { return shapes_.empty(); }
  std::string svg() const;

 private:
  struct Shape {
    enum Kind { kLine, kPixel, kFrame, kFill, kText, kBitmap, kImage } kind;
    Rect r;
    Rgb color, color2;
    std::string text;
    int value = 0;  // text alignment or resource id
    std::shared_ptr<const render::Image> picture;
    int pixelHeight = 0;  // a text's character height; 0 for the picture's own
    bool bold = false, italic = false;
  };
  int width_, height_;
  std::vector<Shape> shapes_;
};

}  // namespace host::ui
