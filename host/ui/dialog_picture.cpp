#include "host/ui/dialog_picture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <vector>

#include "host/editor/resource_store.h"
#include "host/os/atomic_file.h"
#include "host/render/image.h"
#include "host/render/render.h"
#include "host/render/svg_text.h"
#include "host/ui/control_words.h"

namespace host::ui {

namespace {

constexpr int kWidth = 720;
constexpr int kMargin = 12;
constexpr int kTop = 36;      // the client area below the title bar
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

// The start of UTF-8 text that fits `pixels` in the captions' 11-pixel font (a Latin character
// about 6.5 pixels, a wide one 11), with "..." when it was longer.
std::string fitted(const std::string& s, double pixels) {
  auto width = [](unsigned char lead) { return lead < 0x80 ? 6.5 : 11.0; };
  double total = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
      total += width(static_cast<unsigned char>(s[i]));
  if (total <= pixels) return s;
  double used = 3 * 6.5;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) == 0x80) continue;
    if (used + width(b) > pixels) return s.substr(0, i) + "...";
    used += width(b);
  }
  return s;
}

void text(std::string& out, double x, double y, const std::string& s, const char* extra = "") {
  out += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" " + extra + ">" + render::xmlEscape(s) +
         "</text>\n";
}

// Bitmaps a picture names by resource id ("res:141") carry their pixels, so that the PNG shows
// them; a bitmap no loaded module holds stays named.
std::string withPixels(std::string svg) {
  const std::string key = "href=\"res:";
  for (std::size_t at = svg.find(key); at != std::string::npos; at = svg.find(key, at + 1)) {
    const std::size_t first = at + key.size(), end = svg.find('"', first);
    if (end == std::string::npos) break;
    const std::string id = svg.substr(first, end - first);
    if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const std::filesystem::path* file = editor::resources().findBitmap(std::atoi(id.c_str()));
    std::optional<render::Image> pixels = file ? render::readBmpFile(*file) : std::nullopt;
    if (!pixels) continue;
    svg.replace(at, end + 1 - at,
                "preserveAspectRatio=\"none\" href=\"data:image/bmp;base64," +
                    render::base64(render::encodeBmpFile(*pixels)) + "\"");
  }
  return svg;
}

// The picture's ids (and the references to them) with `prefix` before them. Each image tile
// names its clip "tile" and each canvas its clips "clip1" on; a viewer takes the first element
// of a name, so one dialog's pictures sharing the names would each be clipped by the first
// picture's box: a large preview after a small tile showed only its black corner.
std::string withOwnIds(std::string svg, const std::string& prefix) {
  for (const std::string key : {" id=\"", "url(#", "href=\"#"})
    for (std::size_t at = svg.find(key); at != std::string::npos;
         at = svg.find(key, at + key.size() + prefix.size()))
      svg.insert(at + key.size(), prefix);
  return svg;
}

// The picture fitted into the box, centred; false when it has no size of its own. Its ids are
// made its own within `out`.
bool embed(std::string& out, const std::string& picture, double x, double y, double w, double h) {
  const double pw = rootSize(picture, "width"), ph = rootSize(picture, "height");
  const std::size_t root = picture.find("<svg");
  if (!(pw > 0 && ph > 0) || root == std::string::npos) return false;
  const double scale = std::min(w / pw, h / ph);
  // Where the picture starts in `out` tells it from every other picture there.
  const std::string prefix = "p" + std::to_string(out.size()) + "-";
  out += "<g transform=\"translate(" + num(x + (w - pw * scale) / 2) + "," +
         num(y + (h - ph * scale) / 2) + ") scale(" + num(scale) + ")\">\n" +
         withOwnIds(withPixels(picture.substr(root)), prefix) + "</g>\n";
  return true;
}

bool isOn(const ControlView& c) {
  return (c.kind == "check" || c.kind == "radio") && c.value == "1";
}

// A check box at (x, y), its size `size`, ticked when `on`.
void checkBox(std::string& out, double x, double y, double size, bool on, const char* ink) {
  out += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(size) + "\" height=\"" +
         num(size) + "\" fill=\"#fff\" stroke=\"" + ink + "\"/>\n";
  if (on)
    out += "<path d=\"M" + num(x + size * 0.2) + " " + num(y + size * 0.5) + " L" +
           num(x + size * 0.42) + " " + num(y + size * 0.75) + " L" + num(x + size * 0.8) + " " +
           num(y + size * 0.25) + "\" fill=\"none\" stroke=\"" + ink + "\" stroke-width=\"2\"/>\n";
}

// A check's box or a radio's circle at (x, y), its size `size`, with its state.
void stateMark(std::string& out, double x, double y, double size, const ControlView& c) {
  const char* ink = c.enabled ? "#222" : "#999";
  if (c.kind == "radio") {
    const double r = size / 2;
    out += "<circle cx=\"" + num(x + r) + "\" cy=\"" + num(y + r) + "\" r=\"" + num(r) +
           "\" fill=\"#fff\" stroke=\"" + ink + "\"/>\n";
    if (isOn(c))
      out += "<circle cx=\"" + num(x + r) + "\" cy=\"" + num(y + r) + "\" r=\"" + num(r / 2) +
             "\" fill=\"" + ink + "\"/>\n";
    return;
  }
  checkBox(out, x, y, size, isOn(c), ink);
}

void box(std::string& out, double x, double y, double w, double h, const char* fill,
         const char* stroke, double strokeWidth = 1) {
  out += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" +
         num(h) + "\" fill=\"" + fill + "\" stroke=\"" + stroke + "\" stroke-width=\"" +
         num(strokeWidth) + "\"/>\n";
}

// A width for text in the picture's font: wide characters (Hangul) about twice a Latin one.
int textWidth(const std::string& s) {
  int width = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) width += b < 0x80 ? 7 : 13;
  }
  return width;
}

// A frame around other controls, with its label as its title.
bool isGroup(const std::string& kind) {
  return kind == "group" || kind == "radio_group";
}

// Kinds drawn as a box of rows, also while they have none.
bool hasRows(const std::string& kind) {
  return kind == "list" || kind == "report" || kind == "tree";
}

// The header over a report list's rows; 0 for other kinds and a report without columns.
double headerHeight(const ControlView& c) {
  return c.kind == "report" && !c.label.empty() ? 18 : 0;
}

// One control drawn where the dialog placed it, (x, y) being its client area's corner.
void placedControl(std::string& out, const ControlView& c, const std::string& picture, double x,
                   double y) {
  const double w = c.width, h = c.height, mid = y + h / 2;
  const std::size_t fits = static_cast<std::size_t>(std::max(1.0, w / 7));
  const char* ink = c.enabled ? "" : "fill=\"#888\"";
  const std::string name = controlName(c);
  if (!picture.empty() && embed(out, picture, x, y, w, h)) {
    // A picture a module highlights as the current choice is framed as a tile is.
    if (isOn(c) || c.highlighted)
      box(out, x - 2, y - 2, w + 4, h + 4, "none", "#2b4f81", c.highlighted ? 3 : 2);
    return;
  }
  auto words = [&](double left, const std::string& s, const char* extra = "") {
    text(out, left, mid + 4, clipped(s, fits), (std::string(ink) + " " + extra).c_str());
  };
  if (c.kind == "check" || c.kind == "radio") {
    stateMark(out, x, mid - 6.5, 13, c);
    words(x + 18, c.label);
  } else if (c.kind == "button" || c.kind == "defbutton" || c.kind == "image_button" ||
             c.kind == "picture" || c.kind == "image") {
    box(out, x, y, w, h, "#e4e4e4", c.enabled ? "#444" : "#bbb", c.kind == "defbutton" ? 2 : 1);
    text(out, x + w / 2, mid + 4, clipped(name, fits),
         (std::string(ink) + " text-anchor=\"middle\"").c_str());
  } else if (c.kind == "static") {
    words(x, c.label);
  } else if (isGroup(c.kind)) {
    // The frame's title stands on its top edge, on the dialog's ground.
    box(out, x, y + 6, w, h - 6, "none", "#999");
    if (!c.label.empty()) {
      const std::string title = clipped(c.label, fits);
      box(out, x + 6, y, textWidth(title) * 11.0 / 13 + 4, 12, "#ececec", "none", 0);
      text(out, x + 8, y + 10, title, (std::string(ink) + " font-size=\"11\"").c_str());
    }
  } else if ((!c.items.empty() || hasRows(c.kind)) && c.kind != "combo") {
    box(out, x, y, w, h, "#fff", "#777");
    // A report list's column titles stand in its header, rows or none.
    const double header = headerHeight(c);
    if (header > 0) {
      box(out, x, y, w, header, "#e4e4e4", "#777");
      std::string titles = c.label;
      for (std::size_t at = titles.find('\t'); at != std::string::npos; at = titles.find('\t', at))
        titles.replace(at, 1, " | ");
      text(out, x + 4, y + 13, clipped(titles, fits), "font-size=\"12\"");
    }
    for (std::size_t i = 0; i < c.items.size() && header + 4 + 16.0 * (i + 1) <= h; ++i) {
      const bool chosen =
          (" " + c.value + " ").find(" " + std::to_string(i) + " ") != std::string::npos;
      const double top = y + header + 2 + 16.0 * i;
      if (chosen) box(out, x + 1, top, w - 2, 16, "#2b4f81", "none", 0);
      // A row with a check box shows it before its text; a tree item its picture after its
      // indent and mark.
      const int check = i < c.checks.size() ? c.checks[i] : -1;
      if (check >= 0) checkBox(out, x + 4, top + 3, 10, check == 1, "#222");
      const std::string& row = c.items[i];
      const std::string& image = i < c.rowPictures.size() ? c.rowPictures[i] : std::string();
      if (image.empty()) {
        text(out, x + (check >= 0 ? 18 : 4), top + 12, clipped(row, fits),
             chosen ? "fill=\"#fff\" font-size=\"12\"" : "font-size=\"12\"");
        continue;
      }
      // The listing's words for the picture stand in brackets after the mark; the picture
      // stands in their place.
      const std::size_t open = row.find('[');
      const std::size_t close = open == std::string::npos ? open : row.find("] ", open);
      const std::size_t lead = close == std::string::npos ? 0 : open;
      const double at = x + 4 + textWidth(row.substr(0, lead)) * 12.0 / 13;
      text(out, x + 4, top + 12, row.substr(0, lead),
           chosen ? "fill=\"#fff\" font-size=\"12\" xml:space=\"preserve\""
                  : "font-size=\"12\" xml:space=\"preserve\"");
      out += "<image x=\"" + num(at) + "\" y=\"" + num(top) +
             "\" width=\"16\" height=\"16\" preserveAspectRatio=\"none\" href=\"" + image +
             "\"/>\n";
      const std::string label = row.substr(close == std::string::npos ? 0 : close + 2);
      text(out, at + 20, top + 12, clipped(label, fits),
           chosen ? "fill=\"#fff\" font-size=\"12\"" : "font-size=\"12\"");
    }
  } else {
    // An edit box's label, and a combo's caption, stand inside its place, left of the box, as a
    // DCL tile lays it out.
    // A label too long for half the place keeps room for a box of a few characters, cut with
    // "..." only when even that leaves it no room.
    double left = x;
    const std::string& beside = c.kind == "edit" ? c.label : c.caption;
    const double boxRoom = std::min(w / 2, 40.0);
    if (!beside.empty() && w - boxRoom > 12) {
      const std::string shown =
          textWidth(beside) + 6 <= w - boxRoom ? beside : fitted(beside, w - boxRoom - 6);
      text(out, x, mid + 4, shown, ink);
      left = x + std::min<double>(textWidth(shown) + 6, w - boxRoom);
    }
    box(out, left, y, x + w - left, h, c.enabled ? "#fff" : "#eee", "#777");
    words(left + 4, c.kind == "combo" ? c.label : c.value);
  }
}

bool isButton(const std::string& kind) {
  return kind == "button" || kind == "defbutton";
}

bool isMark(const std::string& kind) {
  return kind == "check" || kind == "radio";
}

bool isField(const std::string& kind) {
  return kind == "edit" || kind == "combo" || kind == "slider" || kind == "spin";
}

// A button without a caption after a field: the browse button beside it.
bool servesField(const ControlView& before, const ControlView& c) {
  return isField(before.kind) && c.kind == "button" && c.label.empty();
}

// Whether a control the dialog did not place goes on the row of the one before it: the field a
// text labels, a button bar, checks side by side, the browse button beside its field.
bool sharesRow(const ControlView& before, const ControlView& c) {
  if (before.kind == "static") return c.kind != "static" && c.kind != "group";
  if (isButton(before.kind) && isButton(c.kind)) return true;
  if (isMark(before.kind) && isMark(c.kind)) return true;
  return servesField(before, c);
}

class Layout {
 public:
  explicit Layout(std::string& out) : out_(out) {}

  // A control the dialog did not place, drawn as it looks at a size of its own, in rows from
  // the order of its controls: a field beside the text that labels it, buttons side by side.
  void widget(const ControlView& control, const ControlView* before,
              const std::string& picture = {}) {
    endTiles();
    ControlView c = control;
    int labelWidth = 0;
    if (isField(c.kind) && c.kind != "combo" && !c.label.empty())
      labelWidth = textWidth(c.label) + 8;
    const std::size_t rows = std::min<std::size_t>(c.items.size(), kRowsShown);
    if (!picture.empty() || !c.picture.empty()) {
      // A picture button keeps its size.
    } else if (c.kind == "static" || isGroup(c.kind)) {
      c.kind = "static";
      c.width = textWidth(c.label) + 8, c.height = 23;
    } else if (isMark(c.kind)) {
      c.width = 26 + textWidth(c.label), c.height = 23;
    } else if (isButton(c.kind)) {
      c.width = std::max(c.width, textWidth(controlName(c)) + 16);
      c.height = std::max(c.height, 20);
    } else if ((!c.items.empty() || hasRows(c.kind)) && c.kind != "combo") {
      // A list shows its rows with the numbers that pick them: a window of them around the
      // selected row, so that the selection can be seen however far down it is.
      for (std::size_t i = 0; i < c.items.size(); ++i) {
        std::string& row = c.items[i];
        for (std::size_t at = row.find('\t'); at != std::string::npos; at = row.find('\t', at))
          row.replace(at, 1, " | ");
        row = std::to_string(i) + ": " + row;
      }
      if (c.items.size() > rows) {
        const std::size_t total = c.items.size();
        char* end = nullptr;
        const long chosen = std::strtol(c.value.c_str(), &end, 10);
        std::size_t first = 0;
        if (end != c.value.c_str() && chosen >= 0 && std::size_t(chosen) >= rows - 1)
          first = std::min(std::size_t(chosen) - (rows - 1) / 2, total - (rows - 1));
        const std::size_t shown = first ? rows - 1 : rows;  // a line says the rows above
        auto cut = [&](auto& v) {
          if (v.size() < first + shown) return;
          v.erase(v.begin() + long(first + shown), v.end());
          v.erase(v.begin(), v.begin() + long(first));
          if (first) v.insert(v.begin(), typename std::decay_t<decltype(v)>::value_type());
        };
        cut(c.items);
        cut(c.checks);
        cut(c.rowPictures);
        if (first) c.items.front() = "... " + std::to_string(first) + " rows above";
        if (first && !c.checks.empty()) c.checks.front() = -1;
        if (end != c.value.c_str() && chosen >= 0)
          c.value = std::to_string(chosen - long(first) + (first ? 1 : 0));
        if (first + shown < total) c.items.push_back("... " + std::to_string(total) + " rows");
      }
      c.width = std::max(c.width, 240);
      c.height =
          std::max(c.height, int(headerHeight(c)) + 4 + 16 * std::max(1, int(c.items.size())));
    } else {
      c.width = std::max(c.width, 120);
      c.height = std::max(c.height, 23);
    }
    const int w = labelWidth + c.width;
    if (!inRow_ || !before || !sharesRow(*before, control) || x_ + w > kWidth - kMargin) endRow();
    if (!inRow_) y_ += 6;
    inRow_ = true;
    if (labelWidth) {
      text(out_, x_, y_ + c.height / 2.0 + 4, c.label, c.enabled ? "" : "fill=\"#888\"");
      c.label.clear();
    }
    placedControl(out_, c, picture, x_ + labelWidth, y_);
    rowHeight_ = std::max(rowHeight_, c.height);
    right_ = std::max(right_, x_ + w + kMargin);
    x_ += w + 8;
  }

  void endRow() {
    if (!inRow_) return;
    y_ += rowHeight_;
    x_ = kMargin;
    rowHeight_ = 0;
    inRow_ = false;
  }

  // A picture in a tile of its own; one larger than a tile (an owner-drawn list, a preview)
  // is drawn at its size, so that what it shows can be read.
  void tile(const ControlView& c, const std::string& picture, const std::string& caption = {}) {
    const double pw = rootSize(picture, "width"), ph = rootSize(picture, "height");
    const bool own = pw > kTile || ph > kTile;
    const int w = own ? static_cast<int>(std::ceil(pw)) : kTile;
    const int h = own ? static_cast<int>(std::ceil(ph)) : kTile;
    endRow();
    if (inTiles_ && x_ + w > kWidth - kMargin) endTiles();
    if (!inTiles_) y_ += 4;
    inTiles_ = true;
    rowHeight_ = std::max(rowHeight_, h);
    right_ = std::max(right_, x_ + w + kMargin);
    out_ += "<rect x=\"" + num(x_) + "\" y=\"" + num(y_) + "\" width=\"" + num(w) + "\" height=\"" +
            num(h) + "\" fill=\"#fff\" stroke=\"" + (c.enabled ? "#444" : "#bbb") + "\"/>\n";
    if (own ? !embed(out_, picture, x_, y_, w, h)
            : !embed(out_, picture, x_ + 2, y_ + 2, kTile - 4, kTile - 4)) {
      // A picture known by name only (a bitmap resource): its name stands in the frame.
      text(out_, x_ + w / 2.0, y_ + h / 2.0,
           clipped(c.picture.empty() ? c.kind : c.picture, kCaptionChars),
           "text-anchor=\"middle\" fill=\"#888\"");
    }
    // A picture that is a check or a radio shows whether it is on; one a module highlights
    // (the current of a row of tools) is framed the same way.
    if (isOn(c) || c.highlighted) box(out_, x_ - 2, y_ - 2, w + 4, h + 4, "none", "#2b4f81", 3);
    if (c.kind == "check" || c.kind == "radio") stateMark(out_, x_ + 4, y_ + 4, 13, c);
    // Captions as wide as the tile and the gap after it: its key, then its name or the text
    // that labels it; a name that is only the key again is not written twice.
    const std::string name = caption.empty() ? controlName(c) : caption;
    text(out_, x_, y_ + h + 14, fitted("[" + c.key + "]", w + kMargin - 4), "font-size=\"11\"");
    if (name != c.key)
      text(out_, x_, y_ + h + 28, fitted(name, w + kMargin - 4), "font-size=\"11\"");
    x_ += w + kMargin;
  }

  void endTiles() {
    if (!inTiles_) return;
    y_ += rowHeight_ + kCaption + 4;
    x_ = kMargin;
    rowHeight_ = 0;
    inTiles_ = false;
  }

  int finish() {
    endRow();
    endTiles();
    return y_ + kMargin;
  }
  // The right edge the tiles reached, with the margin.
  int right() const { return right_; }

  int y_ = 0;

 private:
  std::string& out_;
  int x_ = kMargin;
  int rowHeight_ = 0;
  int right_ = 0;
  bool inTiles_ = false;
  bool inRow_ = false;
};

// A caption as the window shows it: the mnemonic's "&" is not drawn ("&&" draws one "&").
std::string caption(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// The controls as drawn: captions without their mnemonic marks. A combo's label is the text in
// its box and a list's its column titles, drawn as they are.
std::vector<ControlView> drawnControls(const DialogView& d) {
  std::vector<ControlView> controls = d.controls();
  for (ControlView& c : controls)
    if (c.kind != "combo" && c.items.empty() && c.kind != "list" && c.kind != "report" &&
        c.kind != "tree")
      c.label = caption(c.label);
  return controls;
}

}  // namespace

std::string dialogPictureSvg(const DialogView& d) {
  const std::vector<ControlView> controls = drawnControls(d);
  // Controls the dialog placed stand where it put them; the others follow below, in turn.
  std::string body;
  int right = kWidth, bottom = kTop;
  for (const ControlView& c : controls) {
    if (!c.visible || !c.placed) continue;
    placedControl(body, c, d.pictureSvg(c.key), kMargin + c.left, kTop + c.top);
    right = std::max(right, kMargin * 2 + c.left + c.width);
    bottom = std::max(bottom, kTop + c.top + c.height + kMargin);
  }
  Layout layout(body);
  layout.y_ = bottom;
  const ControlView* before = nullptr;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlView& c = controls[i];
    if (!c.visible || c.placed) continue;
    std::string picture = d.pictureSvg(c.key);
    // Pictures stand in tiles, but for a picture button beside the field it serves. A text
    // right after a picture is its caption (a preview's file name): it stands under its own
    // tile, and the tiles go on side by side.
    if ((!picture.empty() || !c.picture.empty()) && !(before && servesField(*before, c))) {
      const ControlView* next = i + 1 < controls.size() ? &controls[i + 1] : nullptr;
      const bool captioned = next && next->kind == "static" && next->visible && !next->placed &&
                             next->key != "-1" && !next->key.empty();
      layout.tile(c, picture, captioned ? (next->label.empty() ? " " : next->label) : "");
      if (captioned) ++i;
      before = captioned ? next : &c;
      continue;
    }
    layout.widget(c, before, picture);
    before = &c;
  }
  int height = layout.finish();
  right = std::max(right, layout.right());
  std::string title = d.title().empty() ? d.name() : d.title() + " (" + d.name() + ")";
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(right) +
                    "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(right) + " " +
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
  return render::svgToPng(svg, file, static_cast<int>(rootSize(svg, "width")));
}

}  // namespace host::ui
