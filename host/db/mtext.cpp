#include "host/db/mtext.h"
#include "host/base/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/db/database.h"
#include "host/db/field_splice.h"
#include "host/db/object_id.h"
#include "host/db/ocs_transform.h"
#include "host/db/text.h"
#include "host/db/text_style_field.h"
#include "host/db/text_style_table_record.h"
#include "host/geom/angle.h"
#include "host/geom/ucs.h"

namespace host::db {

namespace {

constexpr std::size_t kChunkBytes = 250;
// The longest start of an escape that is not yet one (\M+nXXX).
constexpr std::size_t kEscapeTail = 7;

// A stack's body up to its ';': upper and lower part around the first ^, / or #.
void appendStack(std::string& out, std::string_view body) {
  std::string text;
  bool split = false;
  for (std::size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c == '\\' && i + 1 < body.size()) {
      text += body[++i];
    } else if (!split && (c == '^' || c == '/' || c == '#')) {
      text += '/';
      split = true;
    } else {
      text += c;
    }
  }
  out += text;
}

// The end of a code's argument: the index after its ';' (or the end).
std::size_t skipArgument(std::string_view s, std::size_t from) {
  std::size_t semi = s.find(';', from);
  return semi == std::string_view::npos ? s.size() : semi + 1;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace

std::string mtextPlainText(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    char c = s[i];
    if (c == '{' || c == '}') {
      ++i;
      continue;
    }
    if (c != '\\' || i + 1 >= s.size()) {
      out += c;
      ++i;
      continue;
    }
    char code = s[i + 1];
    switch (code) {
      case 'P':
      case 'N':
        out += '\n';
        i += 2;
        break;
      case '~':
        out += ' ';
        i += 2;
        break;
      case '\\':
      case '{':
      case '}':
        out += code;
        i += 2;
        break;
      case 'L':
      case 'l':
      case 'O':
      case 'o':
      case 'K':
      case 'k':
        i += 2;
        break;
      case 'f':
      case 'F':
      case 'H':
      case 'W':
      case 'C':
      case 'c':
      case 'T':
      case 'Q':
      case 'A':
      case 'p':
        i = skipArgument(s, i + 2);
        break;
      case 'S': {
        std::size_t end = i + 2;
        while (end < s.size() && s[end] != ';')
          end += (s[end] == '\\' && end + 1 < s.size()) ? 2 : 1;
        appendStack(out, s.substr(i + 2, std::min(end, s.size()) - (i + 2)));
        i = std::min(end + 1, s.size());
        break;
      }
      case 'M':
        // \M+nXXXX: a character of a multibyte code page, which the text's font would give.
        i = std::min(s.size(), i + 8);
        break;
      case 'U': {
        std::uint32_t cp = 0;
        bool hex = i + 7 <= s.size() && s[i + 2] == '+';
        for (std::size_t k = i + 3; hex && k < i + 7; ++k) {
          char h = s[k];
          int d = hexDigitValue(h);
          if (d < 0) hex = false;
          cp = cp * 16 + std::uint32_t(d);
        }
        if (hex) {
          appendUtf8(char32_t(cp), out);
          i += 7;
        } else {
          out += "\\U";
          i += 2;
        }
        break;
      }
      default:
        out += '\\';
        out += code;
        i += 2;
        break;
    }
  }
  return out;
}

const FieldTable& mtextFields() {
  static const FieldTable table{
      {"AcDbMText",
       {field<&MText::location_>(10, "location"), field<&MText::height_>(40, "height"),
        field<&MText::width_>(41, "width"), field<&MText::attachment_>(71, "attachment"),
        field<&MText::flow_>(72, "flowDirection"),
        Field{3, "contentsChunk",
              [](const DbObject&, const Database*) { return TypedValue(3, std::string()); },
              [](DbObject& o, const TypedValue& v, Database*) {
                static_cast<MText&>(o).chunks_ += v.str();
              },
              [](const DbObject&) { return true; }},
        Field{1, "contents",
              [](const DbObject& o, const Database*) {
                return TypedValue(1, static_cast<const MText&>(o).contents_);
              },
              [](DbObject& o, const TypedValue& v, Database*) {
                auto& t = static_cast<MText&>(o);
                t.contents_ = t.chunks_ + v.str();
                t.chunks_.clear();
              },
              nullptr},
        textStyleField<&MText::style_>(), optionalField<&MText::normal_>(210, "normal"),
        optionalField<&MText::direction_>(11, "direction"),
        Field{50, "rotation",
              [](const DbObject& o, const Database*) {
                return TypedValue(50, geom::toDegrees(static_cast<const MText&>(o).rotation()));
              },
              [](DbObject& o, const TypedValue& v, Database*) {
                // Group 11 before it already set the direction; an agreeing angle keeps it exact.
                auto& t = static_cast<MText&>(o);
                double a = geom::toRadians(v.real());
                double diff = geom::normalizeAngle(a - t.rotation());
                if (std::min(diff, geom::kTwoPi - diff) > 1e-9) t.setRotation(a);
              },
              [](const DbObject& o) {
                return static_cast<const MText&>(o).direction_ == geom::Vector3d::xAxis();
              }},
        optionalField<&MText::spacingStyle_>(73, "lineSpacingStyle"),
        optionalField<&MText::spacingFactor_>(44, "lineSpacingFactor")}}};
  return table;
}

const FieldTable& MText::kindFields() const {
  return mtextFields();
}

void MText::dxfOutFields(DxfFiler& filer) const {
  writeFields(entityCommonFields(), *this, filer);
  writeFieldsSplicing(kindFields(), *this, filer, 1, [&] {
    std::string_view rest = contents_;
    while (rest.size() > kChunkBytes) {
      // Cut at a character's first byte so that every chunk is whole UTF-8, and with no
      // backslash among the chunk's last seven bytes: readers join the chunks before they
      // decode escapes (\U+XXXX, \M+nXXXX), so a chunk must not end in part of one.
      std::size_t cut = kChunkBytes;
      while (cut > 0 && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80)
        --cut;
      if (cut == 0) cut = kChunkBytes;
      std::size_t safe = cut;
      while (safe > kEscapeTail) {
        const std::size_t slash = rest.substr(0, safe).find('\\', safe - kEscapeTail);
        if (slash == std::string_view::npos) break;
        safe = slash;
      }
      if (safe > kEscapeTail) cut = safe;  // else a run of backslashes: cut where it falls
      filer.write(3, std::string(rest.substr(0, cut)));
      rest.remove_prefix(cut);
    }
    filer.write(1, std::string(rest));
  });
}

void MText::dxfInFields(DxfFiler& filer) {
  chunks_.clear();
  Entity::dxfInFields(filer);
  if (!chunks_.empty()) {
    // Chunks without the closing group 1.
    contents_ = chunks_;
    chunks_.clear();
  }
}

void MText::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  Entity::remapReferences(map);
  style_.remap(map);
}

ErrorStatus MText::setAttachment(int attachment) {
  if (attachment < kTopLeft || attachment > kBottomRight) return ErrorStatus::eInvalidInput;
  attachment_ = attachment;
  return ErrorStatus::eOk;
}

double MText::rotation() const {
  return ocsAngleOf(direction_, normal_);
}

void MText::setRotation(double angle) {
  direction_ = ocsDirection(angle, normal_);
}

void MText::frame(geom::Vector3d& x, geom::Vector3d& y) const {
  geom::Vector3d n = geom::ocsAxes(normal_).zAxis;
  x = (direction_ - n * direction_.dot(n)).normal();
  if (x.length() == 0) x = geom::ocsAxes(normal_).xAxis;
  y = n.cross(x);
}

ErrorStatus MText::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  geom::Vector3d x, y;
  frame(x, y);
  geom::Vector3d a = m.applyVector(x), b = m.applyVector(y);
  geom::Vector3d n = a.cross(b).normal();
  if (n.length() == 0) return ErrorStatus::eDegenerateGeometry;
  location_ = m.apply(location_);
  height_ *= b.length();
  width_ *= a.length();
  direction_ = a.normal();
  normal_ = n;
  return ErrorStatus::eOk;
}

bool MText::layoutIn(const TextStyleTableRecord* style, MTextLayout& out) const {
  std::vector<std::string> lines = splitLines(plainText());
  double widest = 0;
  int rows = 0;
  for (const std::string& line : lines) {
    double w = styleTextWidth(line, height_, 1.0, style);
    widest = std::max(widest, width_ > 0 ? std::min(w, width_) : w);
    rows += (width_ > 0 && w > width_) ? int(std::ceil(w / width_)) : 1;
  }
  if (widest == 0) return false;
  out.actualWidth = widest;
  out.actualHeight = height_ + (rows - 1) * lineSpacing();
  double boxW = width_ > 0 ? width_ : widest;
  int col = (attachment_ - 1) % 3, row = (attachment_ - 1) / 3;
  double x0 = -boxW * col / 2.0;
  double y1 = out.actualHeight * row / 2.0;  // the top edge above the location
  geom::Vector3d x, y;
  frame(x, y);
  geom::Point3d* corner = out.boundingPoints;
  for (double dy : {y1, y1 - out.actualHeight})
    for (double dx : {x0, x0 + boxW})
      *corner++ = location_ + x * dx + y * dy;
  return true;
}

bool MText::layout(MTextLayout& out) const {
  const Database* db = style_.id().database();
  return layoutIn(db ? objectCast<TextStyleTableRecord>(db->peek(style_.id())) : nullptr, out);
}

bool MText::extents(geom::Extents3d& out) const {
  MTextLayout measured;
  if (!layoutIn(nullptr, measured)) return false;
  out = geom::Extents3d();
  for (const geom::Point3d& p : measured.boundingPoints)
    out.addPoint(p);
  return true;
}

ErrorStatus MText::explode(std::vector<std::unique_ptr<Entity>>& pieces) const {
  std::vector<std::string> lines = splitLines(plainText());
  int col = (attachment_ - 1) % 3, row = (attachment_ - 1) / 3;
  double spacing = lineSpacing();
  double blockH = height_ + (lines.size() - 1) * spacing;
  double top = blockH * row / 2.0;
  geom::Vector3d x, y;
  frame(x, y);
  double angle = rotation();
  static const TextHorzMode modes[3] = {TextHorzMode::kLeft, TextHorzMode::kCenter,
                                        TextHorzMode::kRight};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    geom::Point3d anchor = location_ + y * (top - height_ - double(i) * spacing);
    geom::Point3d ocs = geom::wcsToOcs(anchor, normal_);
    auto text = std::make_unique<Text>(ocs, lines[i], height_, angle);
    text->setNormal(normal_);
    text->setStyleRef(style_);
    text->setHorizontalMode(modes[col]);
    if (col != 0) text->setAlignmentPoint(ocs);
    copyPropertiesTo(*text);
    pieces.push_back(std::move(text));
  }
  return ErrorStatus::eOk;
}

}  // namespace host::db
