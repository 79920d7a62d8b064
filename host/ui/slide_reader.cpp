// Reading and writing the slide and slide-library text formats.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "host/base/blanks.h"
#include "host/ui/slide_format.h"

namespace host::ui {

namespace {

bool number(std::string_view w, double& out) {
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return ec == std::errc() && end == w.data() + w.size() && std::isfinite(out);
}

bool integer(std::string_view w, int& out) {
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return ec == std::errc() && end == w.data() + w.size();
}

// Reads slides from `text`; a library when `library`, else exactly one unnamed slide.
bool readSlides(std::string_view text, bool library, std::vector<Slide>& out, SlideError& error) {
  auto fail = [&](int line, std::string message) {
    error = {line, std::move(message)};
    return false;
  };
  int lineNo = 0;
  int lastLine = 1;  // the last line with an item, for faults found at the end
  bool header = false;
  bool sized = false;
  std::size_t pos = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    std::vector<std::string_view> w = splitAt(line, " \t\r");
    if (w.empty() || w[0][0] == '#') continue;
    lastLine = lineNo;
    if (!header) {
      const char* magic = library ? "QVSLIB" : "QVSLIDE";
      if (w.size() != 2 || w[0] != magic || w[1] != "1")
        return fail(lineNo, std::string("expected \"") + magic + " 1\"");
      header = true;
      if (!library) out.emplace_back();
      continue;
    }
    if (w[0] == "slide") {
      if (!library) return fail(lineNo, "'slide' is only for libraries");
      if (w.size() != 2) return fail(lineNo, "expected a slide name");
      if (!out.empty() && !sized) return fail(lineNo, "slide without 'size'");
      out.emplace_back();
      out.back().name = std::string(w[1]);
      sized = false;
      continue;
    }
    if (out.empty()) return fail(lineNo, "expected 'slide <name>'");
    Slide& slide = out.back();
    if (w[0] == "title") {
      if (w.size() < 2) return fail(lineNo, "expected 'title <text>'");
      const std::size_t from = static_cast<std::size_t>(w[1].data() - line.data());
      const std::size_t to =
          static_cast<std::size_t>(w.back().data() + w.back().size() - line.data());
      slide.title = std::string(line.substr(from, to - from));
    } else if (w[0] == "size") {
      if (w.size() != 3 || !number(w[1], slide.width) || !number(w[2], slide.height) ||
          slide.width <= 0 || slide.height <= 0)
        return fail(lineNo, "expected 'size <width> <height>' with positive numbers");
      sized = true;
    } else if (w[0] == "v" || w[0] == "f") {
      if (!sized) return fail(lineNo, "'size' must come first");
      SlideItem item;
      double a[4];
      if (w.size() != 6 || !number(w[1], a[0]) || !number(w[2], a[1]) || !number(w[3], a[2]) ||
          !number(w[4], a[3]) || !integer(w[5], item.color))
        return fail(lineNo, "expected four numbers and a colour");
      if (w[0] == "v") {
        item.kind = SlideItem::Kind::kVector;
        item.x1 = a[0], item.y1 = a[1], item.x2 = a[2], item.y2 = a[3];
      } else {
        item.kind = SlideItem::Kind::kFill;
        item.x1 = a[0], item.y1 = a[1], item.x2 = a[0] + a[2], item.y2 = a[1] + a[3];
      }
      slide.items.push_back(item);
    } else {
      return fail(lineNo, "unknown item '" + std::string(w[0]) + "'");
    }
  }
  if (!header) return fail(lastLine, library ? "expected \"QVSLIB 1\"" : "expected \"QVSLIDE 1\"");
  if (!out.empty() && !sized) return fail(lastLine, "slide without 'size'");
  return true;
}

std::string formatNumber(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", d);
  return buf;
}

void writeBody(const Slide& s, std::ostringstream& out) {
  if (!s.title.empty()) out << "title " << s.title << '\n';
  out << "size " << formatNumber(s.width) << ' ' << formatNumber(s.height) << '\n';
  for (const SlideItem& i : s.items) {
    if (i.kind == SlideItem::Kind::kVector)
      out << "v " << formatNumber(i.x1) << ' ' << formatNumber(i.y1) << ' ' << formatNumber(i.x2)
          << ' ' << formatNumber(i.y2);
    else
      out << "f " << formatNumber(i.x1) << ' ' << formatNumber(i.y1) << ' '
          << formatNumber(i.x2 - i.x1) << ' ' << formatNumber(i.y2 - i.y1);
    out << ' ' << i.color << '\n';
  }
}

}  // namespace

bool readSlide(std::string_view text, Slide& out, SlideError& error) {
  std::vector<Slide> slides;
  if (!readSlides(text, false, slides, error)) return false;
  out = std::move(slides.front());
  return true;
}

bool readSlideLibrary(std::string_view text, std::vector<Slide>& out, SlideError& error) {
  out.clear();
  return readSlides(text, true, out, error);
}

std::string writeSlide(const Slide& slide) {
  std::ostringstream out;
  out << "QVSLIDE 1\n";
  writeBody(slide, out);
  return out.str();
}

std::string writeSlideLibrary(const std::vector<Slide>& slides) {
  std::ostringstream out;
  out << "QVSLIB 1\n";
  for (const Slide& s : slides) {
    out << "slide " << s.name << '\n';
    writeBody(s, out);
  }
  return out.str();
}

}  // namespace host::ui
