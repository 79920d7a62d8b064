// Rendering the recorded drawing of a DCL image tile to SVG.
#include "host/ui/dcl_image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "host/render/render.h"
#include "host/render/svg_text.h"

namespace host::ui {

namespace {

// Only the dialog background and indexes 1 to 255 get a colour of their own; any other value, 0
// and the remaining negative codes included, comes out black.
std::string colorText(int color) {
  render::Rgb rgb{0, 0, 0};
  if (color == kDclDialogBackground)
    rgb = {212, 208, 200};
  else if (color >= 1 && color <= 255)
    rgb = render::colorIndexToRgb(color, false);
  return render::hexColor(rgb);
}

// Four significant digits: 12.3456 is written as "12.35".
std::string svgNumber(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", d);
  return buf;
}

// The corners may come in any order, but SVG allows no negative width or height: (30,5) and
// (10,25) give x 10, y 5, 20 by 20.
void rect(std::ostringstream& out, double x1, double y1, double x2, double y2, int color) {
  out << "<rect x=\"" << svgNumber(std::min(x1, x2)) << "\" y=\"" << svgNumber(std::min(y1, y2))
      << "\" width=\"" << svgNumber(std::abs(x2 - x1)) << "\" height=\""
      << svgNumber(std::abs(y2 - y1)) << "\" fill=\"" << colorText(color) << "\"/>\n";
}

void line(std::ostringstream& out, double x1, double y1, double x2, double y2, int color) {
  out << "<line x1=\"" << svgNumber(x1) << "\" y1=\"" << svgNumber(y1) << "\" x2=\""
      << svgNumber(x2) << "\" y2=\"" << svgNumber(y2) << "\" stroke=\"" << colorText(color)
      << "\"/>\n";
}

// The slide fitted into the op's rectangle keeping its aspect, centred; slide Y points up.
void slide(std::ostringstream& out, const DclImageOp& op) {
  // The caller has to make sure that the slide is not null and that its width and height are above
  // 0, since both are divided by below.
  const Slide& s = *op.slide;
  double left = std::min(op.x1, op.x2), top = std::min(op.y1, op.y2);
  double w = std::abs(op.x2 - op.x1), h = std::abs(op.y2 - op.y1);
  // The smaller ratio makes both sides fit. A 200x100 slide in a 100x100 rectangle gets scale 0.5,
  // takes 100x50 and starts 25 pixels down.
  double scale = std::min(w / s.width, h / s.height);
  double ox = left + (w - s.width * scale) / 2, oy = top + (h - s.height * scale) / 2;
  auto px = [&](double x) { return ox + x * scale; };
  // Turns Y over: slide height lands on the top edge and 0 on the bottom, at 25 and 75 in that
  // example.
  auto py = [&](double y) { return oy + (s.height - y) * scale; };
  for (const SlideItem& i : s.items) {
    if (i.kind == SlideItem::Kind::kFill)
      rect(out, px(i.x1), py(i.y1), px(i.x2), py(i.y2), i.color);
    else
      line(out, px(i.x1), py(i.y1), px(i.x2), py(i.y2), i.color);
  }
}

}  // namespace

std::string renderDclImageSvg(const std::vector<DclImageOp>& ops, int width, int height,
                              const std::string& caption) {
  std::ostringstream out;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << width
      << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n";
  // Cuts off whatever is drawn beyond the tile's edges.
  out << "<clipPath id=\"tile\"><rect x=\"0\" y=\"0\" width=\"" << width << "\" height=\"" << height
      << "\"/></clipPath>\n<g clip-path=\"url(#tile)\" stroke-width=\"1\">\n";
  // SVG paints in document order, so a later operation covers an earlier one.
  for (const DclImageOp& op : ops) {
    switch (op.kind) {
      case DclImageOp::Kind::kFill:
        rect(out, op.x1, op.y1, op.x2, op.y2, op.color);
        break;
      case DclImageOp::Kind::kVector:
        line(out, op.x1, op.y1, op.x2, op.y2, op.color);
        break;
      case DclImageOp::Kind::kSlide:
        // A slide that was not found or has no size is passed over, which also keeps slide() from
        // dividing by zero.
        if (op.slide && op.slide->width > 0 && op.slide->height > 0) slide(out, op);
        break;
    }
  }
  if (caption.find_first_not_of(' ') != std::string::npos) {
    // The letters shrink with the tile between 12 and 6 pixels: height 14 gives size 10 and a
    // baseline at (14 + 7) / 2 = 10.5, which centres them roughly.
    const double size = std::min(12.0, std::max(6.0, height - 4.0));
    out << "<text x=\"2\" y=\"" << svgNumber((height + size * 0.7) / 2) << "\" font-size=\""
        << svgNumber(size) << "\" font-family=\"monospace\" xml:space=\"preserve\" fill=\""
        << colorText(kDclDialogForeground) << "\">" << render::xmlEscape(caption) << "</text>\n";
  }
  out << "</g>\n</svg>\n";
  return out.str();
}

}  // namespace host::ui
