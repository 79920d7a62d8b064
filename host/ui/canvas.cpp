// Recording and SVG output of the owner-draw canvas.
#include "host/ui/canvas.h"

#include "host/render/image.h"
#include "host/render/svg_text.h"

#include <cstdio>

namespace host::ui {
namespace {

std::string hex(Rgb c) {
  return render::hexColor({c.r, c.g, c.b});
}

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// A check box of 13 pixels centred in `r`, with its tick when checked.
std::string checkBox(const Rect& r, bool checked) {
  const double x = r.left + (r.width() - 13) / 2.0, y = r.top + (r.height() - 13) / 2.0;
  std::string out = "<rect x=\"" + num(x + 0.5) + "\" y=\"" + num(y + 0.5) +
                    "\" width=\"12\" height=\"12\" fill=\"#fff\" stroke=\"#222\"/>\n";
  if (checked)
    out += "<path d=\"M" + num(x + 3) + " " + num(y + 6.5) + " L" + num(x + 5.5) + " " +
           num(y + 9.5) + " L" + num(x + 10) + " " + num(y + 3.5) +
           "\" fill=\"none\" stroke=\"#222\" stroke-width=\"2\"/>\n";
  return out;
}

}  // namespace

Rgb fromColorRef(std::uint32_t c) {
  return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
          static_cast<std::uint8_t>((c >> 16) & 0xFF)};
}

std::uint32_t toColorRef(Rgb c) {
  return static_cast<std::uint32_t>(c.r) | (static_cast<std::uint32_t>(c.g) << 8) |
         (static_cast<std::uint32_t>(c.b) << 16);
}

void Canvas::line(int x1, int y1, int x2, int y2, Rgb color) {
  shapes_.push_back({Shape::kLine, {x1, y1, x2, y2}, color, {}, {}, 0, nullptr});
}

void Canvas::pixel(int x, int y, Rgb color) {
  shapes_.push_back({Shape::kPixel, {x, y, x + 1, y + 1}, color, {}, {}, 0, nullptr});
}

void Canvas::frame(const Rect& r, Rgb color) {
  shapes_.push_back({Shape::kFrame, r, color, {}, {}, 0, nullptr});
}

void Canvas::fill(const Rect& r, Rgb color) {
  shapes_.push_back({Shape::kFill, r, color, color, {}, 0, nullptr});
}

void Canvas::fillFramed(const Rect& r, Rgb fillColor, Rgb frameColor) {
  shapes_.push_back({Shape::kFill, r, fillColor, frameColor, {}, 0, nullptr});
}

void Canvas::text(const Rect& r, const std::string& text, Rgb color, int align, int pixelHeight) {
  shapes_.push_back({Shape::kText, r, color, {}, text, align, nullptr, pixelHeight});
}

void Canvas::text(const Rect& r, const std::string& text, Rgb color, int align,
                  const TextFont& font) {
  shapes_.push_back(
      {Shape::kText, r, color, {}, text, align, nullptr, font.height, font.bold, font.italic});
}

void Canvas::bitmap(const Rect& r, int resourceId) {
  shapes_.push_back({Shape::kBitmap, r, {}, {}, {}, resourceId, nullptr});
}

void Canvas::bitmap(const Rect& r, const std::string& resourceName) {
  shapes_.push_back({Shape::kBitmap, r, {}, {}, resourceName, 0, nullptr});
}

void Canvas::image(const Rect& r, const render::Image& picture) {
  Shape s{Shape::kImage, r, {}, {}, {}, 0, nullptr};
  s.picture = std::make_shared<const render::Image>(picture);
  shapes_.push_back(std::move(s));
}

std::string Canvas::svg() const {
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(width_) +
                    "\" height=\"" + num(height_) + "\" viewBox=\"0 0 " + num(width_) + " " +
                    num(height_) + "\">\n";
  for (const Shape& s : shapes_) {
    const Rect& r = s.r;
    switch (s.kind) {
      case Shape::kLine:  // pixel centres, as a one-pixel pen draws
        out += "<line x1=\"" + num(r.left + 0.5) + "\" y1=\"" + num(r.top + 0.5) + "\" x2=\"" +
               num(r.right + 0.5) + "\" y2=\"" + num(r.bottom + 0.5) + "\" stroke=\"" +
               hex(s.color) + "\"/>\n";
        break;
      case Shape::kPixel:
        out += "<rect x=\"" + num(r.left) + "\" y=\"" + num(r.top) +
               "\" width=\"1\" height=\"1\" fill=\"" + hex(s.color) + "\"/>\n";
        break;
      case Shape::kFrame:
        out += "<rect x=\"" + num(r.left + 0.5) + "\" y=\"" + num(r.top + 0.5) + "\" width=\"" +
               num(r.width() - 1) + "\" height=\"" + num(r.height() - 1) +
               "\" fill=\"none\" stroke=\"" + hex(s.color) + "\"/>\n";
        break;
      case Shape::kFill:
        out += "<rect x=\"" + num(r.left) + "\" y=\"" + num(r.top) + "\" width=\"" +
               num(r.width()) + "\" height=\"" + num(r.height()) + "\" fill=\"" + hex(s.color) +
               "\"";
        if (!(s.color2 == s.color)) out += " stroke=\"" + hex(s.color2) + "\"";
        out += "/>\n";
        break;
      case Shape::kText: {
        int h = s.value & 3;
        double x = h == kAlignCenter  ? (r.left + r.right) / 2.0
                   : h == kAlignRight ? r.right
                                      : r.left;
        double y = (s.value & kAlignVCenter) ? (r.top + r.bottom) / 2.0 : r.top;
        const char* anchor = h == kAlignCenter ? "middle" : h == kAlignRight ? "end" : "start";
        const char* base = (s.value & kAlignVCenter) ? "central" : "hanging";
        // The coding face's narrow letters are half an em and its wide ones an em, as
        // textExtent measures them.
        if (s.pixelHeight > 0)
          out += "<g font-family=\"NanumGothicCoding, monospace\" font-size=\"" +
                 num(s.pixelHeight) + "\">";
        out += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" fill=\"" + hex(s.color) +
               "\" text-anchor=\"" + anchor + "\" dominant-baseline=\"" + base + "\"" +
               (s.bold ? " font-weight=\"bold\"" : "") +
               (s.italic ? " font-style=\"italic\"" : "") + ">" + render::xmlEscape(s.text) +
               "</text>";
        out += s.pixelHeight > 0 ? "</g>\n" : "\n";
        break;
      }
      case Shape::kBitmap:
        if (s.text == "state:0" || s.text == "state:1") {
          out += checkBox(r, s.text == "state:1");
          break;
        }
        out += "<image x=\"" + num(r.left) + "\" y=\"" + num(r.top) + "\" width=\"" +
               num(r.width()) + "\" height=\"" + num(r.height()) + "\" href=\"res:" +
               (s.text.empty() ? std::to_string(s.value) : render::xmlEscape(s.text)) + "\"/>\n";
        break;
      case Shape::kImage:
        out += "<image x=\"" + num(r.left) + "\" y=\"" + num(r.top) + "\" width=\"" +
               num(r.width()) + "\" height=\"" + num(r.height()) +
               "\" preserveAspectRatio=\"none\" href=\"data:image/bmp;base64," +
               render::base64(render::encodeBmpFile(*s.picture)) + "\"/>\n";
        break;
    }
  }
  out += "</svg>\n";
  return out;
}

}  // namespace host::ui
