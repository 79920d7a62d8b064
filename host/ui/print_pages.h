// A print job's pages: a paper size in millimetres drawn in device units (dots at the job's
// resolution), fonts in points measured with the host's font metrics, each page an SVG picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/render/image.h"
#include "host/ui/canvas.h"

namespace host::ui {

struct PrintFont {
  std::string face = "Arial";
  int height = 0;  // device units
  bool bold = false, italic = false, underline = false;
};

class PrintPages {
 public:
  // A4 portrait at 300 dots an inch unless told otherwise.
  explicit PrintPages(double widthMm = 210.0, double heightMm = 297.0, int dpi = 300);

  int dpi() const { return dpi_; }
  // The printable area in device units (HORZRES, VERTRES).
  int pageWidth() const { return width_; }
  int pageHeight() const { return height_; }
  int fromMillimetres(double mm) const;
  // A font height in device units for a size in points.
  int fromPoints(double points) const;
  // Width and height of one line of text in the font (the height with a fifth for leading).
  int textWidth(const std::string& text, const PrintFont& font) const;
  int lineHeight(const PrintFont& font) const { return font.height + font.height / 5; }

  // Drawing goes to the page started last; a page is started on first use.
  void startPage();
  int pageCount() const { return static_cast<int>(pages_.size()); }
  void line(int x1, int y1, int x2, int y2, Rgb color = {});
  // One line of text in `r`, aligned by TextAlign bits, cut with "..." when it does not fit.
  void text(const Rect& r, const std::string& text, const PrintFont& font, Rgb color = {},
            int align = kAlignLeft);
  void image(const Rect& r, const render::Image& picture);

  // Page `index` as an SVG picture of the paper (millimetre size, device-unit view box).
  std::string pageSvg(int index) const;
  std::vector<std::string> pageSvgs() const;

 private:
  struct Shape {
    enum Kind { kLine, kText, kImage } kind;
    Rect r;
    Rgb color;
    std::string text;
    PrintFont font;
    int align = 0;
    std::shared_ptr<const render::Image> picture;
  };
  std::vector<Shape>& page();

  double widthMm_, heightMm_;
  int dpi_, width_, height_;
  std::vector<std::vector<Shape>> pages_;
};

}  // namespace host::ui
