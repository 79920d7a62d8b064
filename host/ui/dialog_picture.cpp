#include "host/ui/dialog_picture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "host/os/atomic_file.h"
#include "host/render/render.h"
#include "host/render/svg_text.h"
#include "host/ui/control_words.h"

namespace host::ui {

namespace {

constexpr int kWidth = 720;
constexpr int kMargin = 12;
constexpr int kLine = 20;     // one line of text
constexpr int kTile = 112;    // the square a picture is fitted into
constexpr int kCaption = 34;  // two lines under a tile
constexpr std::size_t kRowsShown = 8;
constexpr std::size_t kCaptionChars = 16;

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The width or height written on the picture's root element; 0 when there is none.
double rootSize(const std::string& svg, const char* attr) {
  std::size_t root = svg.find("<svg");
  if (root == std::string::npos) return 0;
  std::size_t end = svg.find('>', root);
  std::string key = std::string(" ") + attr + "=\"";
  std::size_t at = svg.find(key, root);
  if (at == std::string::npos || at > end) return 0;
  return std::atof(svg.c_str() + at + key.size());
}

// The first `count` characters of UTF-8 text, with "..." when it was longer.
std::string clipped(const std::string& s, std::size_t count) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && chars++ == count)
      return s.substr(0, i) + "...";
  return s;
}

void text(std::string& out, double x, double y, const std::string& s, const char* extra = "") {
  out += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" " + extra + ">" + render::xmlEscape(s) +
         "</text>\n";
}

class Layout {
 public:
  explicit Layout(std::string& out) : out_(out) {}

  void textLine(const std::string& s, bool dim, int indent = 0) {
    endTiles();
    text(out_, kMargin + indent, y_ + kLine - 6, s, dim ? "fill=\"#888\"" : "");
    y_ += kLine;
  }

  void tile(const ControlView& c, const std::string& picture) {
    if (x_ + kTile > kWidth - kMargin) endTiles();
    if (!inTiles_) y_ += 4;
    inTiles_ = true;
    out_ += "<rect x=\"" + num(x_) + "\" y=\"" + num(y_) + "\" width=\"" + num(kTile) +
            "\" height=\"" + num(kTile) + "\" fill=\"#fff\" stroke=\"" +
            (c.enabled ? "#444" : "#bbb") + "\"/>\n";
    double w = rootSize(picture, "width"), h = rootSize(picture, "height");
    if (w > 0 && h > 0) {
      double scale = std::min((kTile - 4) / w, (kTile - 4) / h);
      double left = x_ + (kTile - w * scale) / 2, top = y_ + (kTile - h * scale) / 2;
      out_ += "<g transform=\"translate(" + num(left) + "," + num(top) + ") scale(" + num(scale) +
              ")\">\n" + picture.substr(picture.find("<svg")) + "</g>\n";
    } else {
      // A picture known by name only (a bitmap resource): its name stands in the frame.
      text(out_, x_ + kTile / 2.0, y_ + kTile / 2.0,
           clipped(c.picture.empty() ? c.kind : c.picture, kCaptionChars),
           "text-anchor=\"middle\" fill=\"#888\"");
    }
    std::string name = c.picture.empty() ? c.label : c.picture;
    text(out_, x_, y_ + kTile + 14, clipped("[" + c.key + "]", kCaptionChars), "font-size=\"11\"");
    text(out_, x_, y_ + kTile + 28, clipped(name, kCaptionChars), "font-size=\"11\"");
    x_ += kTile + kMargin;
  }

  void endTiles() {
    if (!inTiles_) return;
    y_ += kTile + kCaption + 4;
    x_ = kMargin;
    inTiles_ = false;
  }

  int finish() {
    endTiles();
    return y_ + kMargin;
  }

  int y_ = 0;

 private:
  std::string& out_;
  int x_ = kMargin;
  bool inTiles_ = false;
};

}  // namespace

std::string dialogPictureSvg(const DialogView& d) {
  std::string body;
  Layout layout(body);
  layout.y_ = 36;
  for (const ControlView& c : d.controls()) {
    if (!c.visible) continue;
    std::string picture = d.pictureSvg(c.key);
    if (!picture.empty() || !c.picture.empty()) {
      layout.tile(c, picture);
      continue;
    }
    // A text without a key is a label: it stands as the dialog shows it.
    std::string line = c.kind == "static" && c.key.empty() ? "  " + c.label : controlLine(c);
    std::size_t rows = line.find('\n');
    layout.textLine(line.substr(2, rows == std::string::npos ? std::string::npos : rows - 2),
                    !c.enabled);
    for (std::size_t i = 0; i < c.items.size() && i < kRowsShown; ++i) {
      bool chosen = (" " + c.value + " ").find(" " + std::to_string(i) + " ") != std::string::npos;
      layout.textLine(std::string(chosen ? "> " : "") + std::to_string(i) + ": " + c.items[i],
                      !c.enabled, chosen ? 12 : 24);
    }
    if (c.items.size() > kRowsShown)
      layout.textLine("... " + std::to_string(c.items.size()) + " rows", true, 24);
  }
  int height = layout.finish();
  std::string title = d.title().empty() ? d.name() : d.title() + " (" + d.name() + ")";
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(kWidth) +
                    "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(kWidth) + " " +
                    num(height) + "\" font-family=\"sans-serif\" font-size=\"13\">\n" +
                    "<rect width=\"100%\" height=\"100%\" fill=\"#ececec\"/>\n" +
                    "<rect width=\"100%\" height=\"26\" fill=\"#2b4f81\"/>\n";
  text(out, kMargin, 18, title, "fill=\"#fff\" font-weight=\"bold\"");
  return out + body + "</svg>\n";
}

ErrorStatus writeDialogPicture(const DialogView& d, const std::filesystem::path& file) {
  const std::string svg = dialogPictureSvg(d);
  std::string extension = file.extension().string();
  for (char& c : extension)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".svg") return os::writeFileAtomically(file, svg);
  return render::svgToPng(svg, file, kWidth);
}

}  // namespace host::ui
