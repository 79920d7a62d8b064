#include "host/ui/print_pages.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "host/db/font_metrics.h"
#include "host/render/svg_text.h"

namespace host::ui {
namespace {

std::string pageColor(Rgb c) {
  return render::hexColor({c.r, c.g, c.b});
}

// The longest start of `text` (whole UTF-8 characters) that fits `width` with "..." after it.
std::string fittedText(const std::string& text, int width, const PrintPages& pages,
                       const PrintFont& font) {
  if (pages.textWidth(text, font) <= width) return text;
  std::string cut = text;
  while (!cut.empty()) {
    std::size_t end = cut.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80)
      --end;
    cut.resize(end);
    if (pages.textWidth(cut + "...", font) <= width) break;
  }
  return cut + "...";
}

}  // namespace

PrintPages::PrintPages(double widthMm, double heightMm, int dpi)
    : widthMm_(widthMm), heightMm_(heightMm), dpi_(dpi) {
  width_ = fromMillimetres(widthMm);
  height_ = fromMillimetres(heightMm);
}

int PrintPages::fromMillimetres(double mm) const {
  return static_cast<int>(std::lround(mm * dpi_ / 25.4));
}

int PrintPages::fromPoints(double points) const {
  return static_cast<int>(std::lround(points * dpi_ / 72.0));
}

int PrintPages::textWidth(const std::string& text, const PrintFont& font) const {
  // Measured with the family drawn: the first of a face's list of fallbacks, in its bold cut
  // when the fonts folder has a table for that ("<family>bold"), else a tenth wider.
  std::string family = font.face.substr(0, font.face.find(','));
  family.erase(
      std::remove_if(family.begin(), family.end(), [](char c) { return c == '\'' || c == '"'; }),
      family.end());
  family.erase(0, family.find_first_not_of(' '));
  family.erase(family.find_last_not_of(' ') + 1);
  double factor = 1.0;
  if (font.bold) {
    std::string bold = family + "bold";
    for (char& c : bold)
      c = char(std::tolower(static_cast<unsigned char>(c)));
    std::error_code ec;
    if (std::filesystem::exists(db::fontsFolder() / (bold + ".fm"), ec))
      family = bold;
    else
      factor = 1.1;
  }
  const double w = db::textWidth(text, font.height, factor, family);
  return static_cast<int>(std::ceil(w));
}

void PrintPages::startPage() {
  pages_.emplace_back();
}

std::vector<PrintPages::Shape>& PrintPages::page() {
  if (pages_.empty()) startPage();
  return pages_.back();
}

void PrintPages::line(int x1, int y1, int x2, int y2, Rgb color) {
  page().push_back({Shape::kLine, {x1, y1, x2, y2}, color, {}, {}, 0, nullptr});
}

void PrintPages::text(const Rect& r, const std::string& text, const PrintFont& font, Rgb color,
                      int align) {
  if (text.empty()) return;
  page().push_back(
      {Shape::kText, r, color, fittedText(text, r.width(), *this, font), font, align, nullptr});
}

void PrintPages::image(const Rect& r, const render::Image& picture) {
  Shape s{Shape::kImage, r, {}, {}, {}, 0, nullptr};
  s.picture = std::make_shared<const render::Image>(picture);
  page().push_back(std::move(s));
}

std::string PrintPages::pageSvg(int index) const {
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    render::formatNumber(widthMm_) + "mm\" height=\"" +
                    render::formatNumber(heightMm_) + "mm\" viewBox=\"0 0 " +
                    render::formatNumber(width_) + " " + render::formatNumber(height_) +
                    "\">\n<rect width=\"" + render::formatNumber(width_) + "\" height=\"" +
                    render::formatNumber(height_) + "\" fill=\"#ffffff\"/>\n";
  const double pen = dpi_ / 150.0;
  if (index >= 0 && index < pageCount())
    for (const Shape& s : pages_[std::size_t(index)]) {
      const Rect& r = s.r;
      switch (s.kind) {
        case Shape::kLine:
          out += "<line x1=\"" + render::formatNumber(r.left) + "\" y1=\"" +
                 render::formatNumber(r.top) + "\" x2=\"" + render::formatNumber(r.right) +
                 "\" y2=\"" + render::formatNumber(r.bottom) + "\" stroke=\"" + pageColor(s.color) +
                 "\" stroke-width=\"" + render::formatNumber(pen) + "\"/>\n";
          break;
        case Shape::kText: {
          const int h = s.align & 3;
          const double x = h == kAlignCenter  ? (r.left + r.right) / 2.0
                           : h == kAlignRight ? r.right
                                              : r.left;
          const double y = (s.align & kAlignVCenter) ? (r.top + r.bottom) / 2.0 : r.top;
          out += "<text x=\"" + render::formatNumber(x) + "\" y=\"" + render::formatNumber(y) +
                 "\" fill=\"" + pageColor(s.color) + "\" font-family=\"" +
                 render::xmlEscape(s.font.face) + "\" font-size=\"" +
                 render::formatNumber(s.font.height) + "\"";
          if (s.font.bold) out += " font-weight=\"bold\"";
          if (s.font.italic) out += " font-style=\"italic\"";
          if (s.font.underline) out += " text-decoration=\"underline\"";
          out += std::string(" text-anchor=\"") +
                 (h == kAlignCenter  ? "middle"
                  : h == kAlignRight ? "end"
                                     : "start") +
                 "\" dominant-baseline=\"" + ((s.align & kAlignVCenter) ? "central" : "hanging") +
                 "\">" + render::xmlEscape(s.text) + "</text>\n";
          break;
        }
        case Shape::kImage:
          out += "<image x=\"" + render::formatNumber(r.left) + "\" y=\"" +
                 render::formatNumber(r.top) + "\" width=\"" + render::formatNumber(r.width()) +
                 "\" height=\"" + render::formatNumber(r.height()) +
                 "\" preserveAspectRatio=\"none\" href=\"data:image/bmp;base64," +
                 render::base64(render::encodeBmpFile(*s.picture)) + "\"/>\n";
          break;
      }
    }
  out += "</svg>\n";
  return out;
}

std::vector<std::string> PrintPages::pageSvgs() const {
  std::vector<std::string> all;
  for (int i = 0; i < pageCount(); ++i)
    all.push_back(pageSvg(i));
  return all;
}

}  // namespace host::ui
