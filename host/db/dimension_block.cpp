// The picture of a dimension drawn into its "*D" block the way the host draws it: extension
// lines, the dimension line broken around centred text, arrow heads (or the blocks DIMBLK,
// DIMBLK1 and DIMBLK2 name, inserted first at the start and then at the end), the measurement
// text (one MTEXT) formatted, placed and sized by the DIM variables, suppressed parts left out.
#include <algorithm>
#include <cmath>
#include <map>

#include "host/db/block_table_record.h"
#include "host/db/dim_style_table_record.h"
#include "host/db/dimension.h"
#include "host/db/dimension_text.h"
#include "host/db/entity_copy.h"
#include "host/db/line.h"
#include "host/db/symbol_table.h"
#include "host/db/text_box.h"
#include "host/db/text_style_table_record.h"
#include "host/geom/angle.h"

namespace host::db {

namespace {

using geom::Point2d;
using geom::Vector2d;

geom::Point3d at(const Point2d& p) {
  return {p.x, p.y, 0};
}

Vector2d unitAt(double angle) {
  return {std::cos(angle), std::sin(angle)};
}

// A direction turned to read from left to right (or upwards).
double readable(double angle) {
  angle = geom::normalizeAngle(angle);
  if (angle > geom::kHalfPi + 1e-9 && angle <= 3 * geom::kHalfPi + 1e-9) angle -= geom::kPi;
  return geom::normalizeAngle(angle);
}

}  // namespace

// The DIM variables of one dimension: its override, else its style's value, else the
// drawing's header, else the host's default.
class DimensionVars {
 public:
  explicit DimensionVars(const Dimension& d) : db_(d.database()) {
    style_ = db_ ? objectCast<DimStyleTableRecord>(db_->peek(d.dimensionStyle())) : nullptr;
    overrides_ = d.dimVarOverrides();
  }
  TypedValue get(const char* name) const {
    const DimVarSpec* spec = DimStyleTableRecord::findVariable(name);
    if (!spec) return {};
    if (auto it = overrides_.find(spec->code); it != overrides_.end()) return it->second;
    if (style_)
      if (const TypedValue* v = style_->get(spec->code)) return *v;
    if (db_)
      if (const TypedValue* v = db_->header().find(name)) return *v;
    return spec->defaultValue;
  }
  double real(const char* name) const {
    TypedValue v = get(name);
    return v.isDouble() || v.isInt() ? v.real() : 0;
  }
  int integer(const char* name) const {
    TypedValue v = get(name);
    return v.isDouble() || v.isInt() ? int(v.integer()) : 0;
  }
  std::string string(const char* name) const {
    TypedValue v = get(name);
    return v.isString() ? v.str() : std::string();
  }
  // A block or text style variable as the name of its record ("" for the host's own).
  std::string recordName(const char* name, int oldCode) const {
    if (auto it = overrides_.find(oldCode); it != overrides_.end() && it->second.isString())
      return it->second.str();
    TypedValue v = get(name);
    if (v.isId()) return v.id().isNull() || !db_ ? std::string() : db_->recordName(v.id());
    if (v.isString()) return v.str();
    if (v.isHandle() && db_) return db_->recordName(db_->idFromHandle(v.handle()));
    return {};
  }

 private:
  const Database* db_;
  const DimStyleTableRecord* style_ = nullptr;
  std::map<int, TypedValue> overrides_;
};

namespace {

struct Look {
  double scale = 1, text = 2.5, arrow = 2.5, tick = 0, extOffset = 0, extBeyond = 0, gap = 0;
  double center = 0;
  int tad = 1, tih = 0, toh = 0, tix = 0, tofl = 1, just = 0;
  int se1 = 0, se2 = 0, sd1 = 0, sd2 = 0;
  int lineColor = 0, extColor = 0, textColor = 0;
  std::string block1, block2, leaderBlock;
  ObjectId textStyle;
  DimTextFormat format;
};

Look lookOf(const DimensionVars& v, const Database* db) {
  Look k;
  k.scale = v.real("DIMSCALE");
  if (k.scale <= 0) k.scale = 1;
  k.text = v.real("DIMTXT") * k.scale;
  k.arrow = v.real("DIMASZ") * k.scale;
  k.tick = v.real("DIMTSZ") * k.scale;
  k.extOffset = v.real("DIMEXO") * k.scale;
  k.extBeyond = v.real("DIMEXE") * k.scale;
  k.gap = std::abs(v.real("DIMGAP")) * k.scale;
  k.center = v.real("DIMCEN") * k.scale;
  k.tad = v.integer("DIMTAD");
  k.tih = v.integer("DIMTIH");
  k.toh = v.integer("DIMTOH");
  k.tix = v.integer("DIMTIX");
  k.tofl = v.integer("DIMTOFL");
  k.just = v.integer("DIMJUST");
  k.se1 = v.integer("DIMSE1");
  k.se2 = v.integer("DIMSE2");
  k.sd1 = v.integer("DIMSD1");
  k.sd2 = v.integer("DIMSD2");
  k.lineColor = v.integer("DIMCLRD");
  k.extColor = v.integer("DIMCLRE");
  k.textColor = v.integer("DIMCLRT");
  std::string both = v.recordName("DIMBLK", 5);
  bool separate = v.integer("DIMSAH") != 0;
  k.block1 = separate ? v.recordName("DIMBLK1", 6) : both;
  k.block2 = separate ? v.recordName("DIMBLK2", 7) : both;
  k.leaderBlock = v.recordName("DIMLDRBLK", -1);
  TypedValue style = v.get("DIMTXSTY");
  if (style.isId()) k.textStyle = style.id();
  if (style.isString() && db) k.textStyle = db->findRecord(Database::kTextStyleTable, style.str());
  DimTextFormat& f = k.format;
  f.unit = v.integer("DIMLUNIT");
  f.decimals = v.integer("DIMDEC");
  f.round = v.real("DIMRND");
  f.factor = v.real("DIMLFAC");
  f.zeros = v.integer("DIMZIN");
  int sep = v.integer("DIMDSEP");
  f.separator = sep > 0 && sep < 128 ? char(sep) : '.';
  f.fraction = v.integer("DIMFRAC");
  f.post = v.string("DIMPOST");
  f.angleUnit = v.integer("DIMAUNIT");
  f.angleDecimals = v.integer("DIMADEC");
  f.angleZeros = v.integer("DIMAZIN");
  return k;
}

// Pieces of the picture, in world coordinates of the XY plane.
class Sketch {
 public:
  Sketch(Database* db, const Look& look) : db_(db), k_(look) {}
  std::vector<std::unique_ptr<Entity>> pieces;

  void line(const Point2d& a, const Point2d& b, int color) {
    if (a.distanceTo(b) <= 1e-12 * std::max(1.0, std::abs(a.x) + std::abs(a.y))) return;
    auto l = std::make_unique<Line>(at(a), at(b));
    l->setColorIndex(color);
    pieces.push_back(std::move(l));
  }
  void add(const char* kind, const TypedValues& groups, int color) {
    if (auto e = makeEntity(kind, groups, db_)) {
      e->setColorIndex(color);
      pieces.push_back(std::move(e));
    }
  }
  // The head at `tip` of a line that arrives travelling along `dir`: the named block
  // (inserted turned to `dir`, scaled by the arrow size), a tick, or the closed filled arrow.
  void head(const Point2d& tip, const Vector2d& dir, const std::string& block) {
    Vector2d u = dir.normal();
    if (u.length() == 0) return;
    double angle = u.angle();
    if (k_.tick > 0) {
      Vector2d d = unitAt(angle + geom::kPi / 4) * (k_.tick / 2);
      line(tip - d, tip + d, k_.lineColor);
      return;
    }
    if (k_.arrow <= 0) return;
    std::string name = block;
    std::string upper;
    for (char c : name)
      upper += char(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "_NONE" || upper == "NONE") return;
    if (upper == "_OBLIQUE" || upper == "_ARCHTICK" || upper == "OBLIQUE" || upper == "ARCHTICK") {
      Vector2d d = unitAt(angle + geom::kPi / 4) * (k_.arrow / 2);
      line(tip - d, tip + d, k_.lineColor);
      return;
    }
    if (upper == "_DOT" || upper == "_DOTSMALL" || upper == "DOT") {
      double r = k_.arrow / (upper == "_DOTSMALL" ? 8 : 4);
      add("CIRCLE", {{10, at(tip)}, {40, r}}, k_.lineColor);
      return;
    }
    if (!name.empty() && db_ && !db_->findRecord(Database::kBlockTable, name).isNull()) {
      add("INSERT",
          {{2, name},
           {10, at(tip)},
           {41, k_.arrow},
           {42, k_.arrow},
           {43, k_.arrow},
           {50, geom::toDegrees(geom::normalizeAngle(angle))}},
          k_.lineColor);
      return;
    }
    // The closed filled arrow: a triangle one arrow long and a third of it wide.
    Point2d base = tip - u * k_.arrow;
    Vector2d side = u.perp() * (k_.arrow / 6);
    add("SOLID",
        {{10, at(tip)}, {11, at(base + side)}, {12, at(base - side)}, {13, at(base - side)}},
        k_.lineColor);
  }
  void extension(const Point2d& from, const Point2d& to) { extension(from, to, k_.extBeyond); }
  void extension(const Point2d& from, const Point2d& to, double beyond) {
    Vector2d u = (to - from).normal();
    if (u.length() == 0) return;
    line(from + u * k_.extOffset, to + u * beyond, k_.extColor);
  }
  void arc(const Point2d& c, double r, double start, double end) {
    add("ARC", {{10, at(c)}, {40, r}, {50, geom::toDegrees(start)}, {51, geom::toDegrees(end)}},
        k_.lineColor);
  }
  void centerMark(const Point2d& c, double radius) {
    if (k_.center == 0) return;
    double m = std::abs(k_.center);
    line(c - Vector2d(m, 0), c + Vector2d(m, 0), k_.lineColor);
    line(c - Vector2d(0, m), c + Vector2d(0, m), k_.lineColor);
    if (k_.center > 0 || radius <= 2 * m) return;
    // Centre lines: from beyond the mark to past the circle.
    for (Vector2d d : {Vector2d(1, 0), Vector2d(-1, 0), Vector2d(0, 1), Vector2d(0, -1)})
      line(c + d * (2 * m), c + d * (radius + m), k_.lineColor);
  }
  // The measurement as one middle-centred MTEXT that does not wrap, its contents the text
  // as given: readers take the picture's measurement from its MTEXT.
  void text(const Point2d& middle, double rotation, const std::string& s) {
    if (s.empty()) return;
    TypedValues groups{{10, at(middle)},
                       {40, k_.text},
                       {41, 0.0},
                       {71, 5},
                       {72, 1},
                       {1, s},
                       {50, geom::toDegrees(rotation)}};
    if (!k_.textStyle.isNull() && db_) groups.push_back({7, db_->recordName(k_.textStyle)});
    add("MTEXT", groups, k_.textColor);
  }
  double textWidth(const std::string& s) const {
    if (s.empty()) return 0;
    const auto* style = db_ ? objectCast<TextStyleTableRecord>(db_->peek(k_.textStyle)) : nullptr;
    TextBox box = textBox(s, k_.text, style ? style->widthFactor() : 1, style);
    return std::max(0.0, box.upperRight.x - box.lowerLeft.x);
  }

 private:
  Database* db_;
  Look k_;
};

// Half the length of the dimension line that centred text of width w and height h covers,
// for text at `textAngle` on a line running along `lineAngle`, with the gap around it.
double textCover(double w, double h, double gap, double lineAngle, double textAngle) {
  double rel = lineAngle - textAngle;
  double c = std::abs(std::cos(rel)), s = std::abs(std::sin(rel));
  double half = w / 2 + gap, halfH = h / 2 + gap;
  if (s < 1e-9) return half;
  if (c < 1e-9) return halfH;
  return std::min(half / c, halfH / s);
}

}  // namespace

std::string Dimension::measurementText() const {
  DimensionVars vars(*this);
  DimTextFormat f = lookOf(vars, database()).format;
  bool angular = type_ == Type::kAngular2Line || type_ == Type::kAngular3Point;
  std::string value =
      angular ? formatDimAngle(measurement(), f) : formatDimLength(measurement(), f);
  if (type_ == Type::kRadius) value = "R" + value;
  if (type_ == Type::kDiameter) value = "%%c" + value;
  return dimensionText(value, text_);
}

ErrorStatus Dimension::recomputeDimensionBlock() {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  Database* db = database();
  if (!db) return ErrorStatus::eNotInDatabase;

  DimensionVars vars(*this);
  Look k = lookOf(vars, db);
  Sketch sketch(db, k);
  auto p = [&](int code) { return point(code).to2d(); };
  bool userText = flags_ & kUserTextPosition;
  std::string label = measurementText();
  double width = sketch.textWidth(label);
  Point2d textAt = p(11);
  double textAngle = 0;
  // Text beside a straight dimension line from a to b: inside or past b, horizontal or along
  // the line, above it or centred on it (then the line is broken around it).
  auto placeOnLine = [&](const Point2d& a, const Point2d& b, bool inside, double& breakHalf,
                         Point2d& breakAt) {
    // Level and readable are taken in the UCS the dimension was made in (group 51).
    const double level = -horizontal_;
    double lineAngle = (b - a).angle();
    bool horizontal = inside ? k.tih != 0 : k.toh != 0;
    const double alongText = geom::normalizeAngle(readable(lineAngle - level) + level);
    textAngle = horizontal ? geom::normalizeAngle(level) : alongText;
    bool lineLevel = std::abs(std::sin(lineAngle - level)) < 1e-9;
    bool above = k.tad != 0 && !(horizontal && !lineLevel);
    Vector2d along = (b - a).normal();
    Point2d mid = inside ? Point2d((a.x + b.x) / 2, (a.y + b.y) / 2)
                         : b + along * (k.arrow + k.gap + width / 2);
    if (inside && k.just == 1) mid = a + along * (2 * k.arrow + k.gap + width / 2);
    if (inside && k.just == 2) mid = b - along * (2 * k.arrow + k.gap + width / 2);
    breakHalf = 0;
    if (userText) return;
    if (above) {
      Vector2d up = unitAt(horizontal ? level : alongText).perp();
      textAt = mid + up * (k.gap + k.text / 2);
    } else {
      textAt = mid;
      breakHalf = label.empty() ? 0 : textCover(width, k.text, k.gap, lineAngle, textAngle);
      breakAt = mid;
    }
  };
  // A dimension line from a to b with heads at both ends (first block at a), broken around
  // centred text, with the halves DIMSD1 and DIMSD2 leave out.
  auto dimensionLine = [&](const Point2d& a, const Point2d& b, bool headsInside, double breakHalf,
                           const Point2d& breakAt, bool textInside) {
    Vector2d along = (b - a).normal();
    Point2d mid((a.x + b.x) / 2, (a.y + b.y) / 2);
    bool between = textInside || headsInside || k.tofl;
    if (between) {
      if (breakHalf > 0) {
        double t = (breakAt - a).dot(along);
        Point2d cut1 = a + along * std::max(0.0, t - breakHalf);
        Point2d cut2 = a + along * std::min(a.distanceTo(b), t + breakHalf);
        if (!k.sd1) sketch.line(a, cut1, k.lineColor);
        if (!k.sd2) sketch.line(cut2, b, k.lineColor);
      } else if (!k.sd1 && !k.sd2) {
        sketch.line(a, b, k.lineColor);
      } else {
        if (!k.sd1) sketch.line(a, mid, k.lineColor);
        if (!k.sd2) sketch.line(mid, b, k.lineColor);
      }
    }
    if (headsInside) {
      if (!k.sd1) sketch.head(a, a - b, k.block1);
      if (!k.sd2) sketch.head(b, b - a, k.block2);
    } else {
      // Heads outside, pointing in, each with a short line beyond it.
      double tail = 2 * std::max(k.arrow, k.tick);
      if (!k.sd1) {
        sketch.head(a, along, k.block1);
        sketch.line(a, a - along * tail, k.lineColor);
      }
      if (!k.sd2) {
        sketch.head(b, -along, k.block2);
        sketch.line(b, b + along * tail, k.lineColor);
      }
    }
  };
  // Text of a radius or diameter past the circle: a leader from the chord point `tip` out
  // along `u` by the leader length, its head the DIMLDRBLK block, then the text along it or,
  // with DIMTOH, level after a short landing.
  auto leaderOutside = [&](const Point2d& tip, const Vector2d& u) {
    Point2d end = tip + u * leaderLength_;
    sketch.line(tip, end, k.lineColor);
    sketch.head(tip, -u, k.leaderBlock);
    if (k.toh != 0 && std::abs(u.y) > 1e-9) {
      Vector2d level(u.x < 0 ? -1 : 1, 0);
      Point2d landing = end + level * k.arrow;
      sketch.line(end, landing, k.lineColor);
      textAngle = 0;
      if (!userText) textAt = landing + level * (k.gap + width / 2);
      return;
    }
    textAngle = readable(u.angle());
    if (!userText) {
      textAt = end + u * (k.gap + width / 2);
      if (k.tad != 0) textAt = textAt + unitAt(textAngle).perp() * (k.gap + k.text / 2);
    }
  };
  // Whether a radius or diameter's text goes past the circle of centre `c` and radius `r`.
  auto textOutside = [&](const Point2d& c, double r) {
    if (k.tix) return false;
    if (userText) return c.distanceTo(p(11)) > r;
    return leaderLength_ > 0;
  };
  // The ccw arc between two ray angles that holds the angle of `inside`.
  auto arcHolding = [](double a1, double a2, double inside, double& from, double& to) {
    if (geom::ccwAngle(a1, inside) <= geom::ccwAngle(a1, a2)) {
      from = a1;
      to = a2;
    } else {
      from = a2;
      to = a1;
    }
  };
  auto angularArc = [&](const Point2d& v, double radius, double a1, double a2) {
    sketch.arc(v, radius, a1, a2);
    Point2d e1 = v + unitAt(a1) * radius, e2 = v + unitAt(a2) * radius;
    if (!k.sd1) sketch.head(e1, -unitAt(a1).perp(), k.block1);
    if (!k.sd2) sketch.head(e2, unitAt(a2).perp(), k.block2);
    double mid = a1 + geom::ccwAngle(a1, a2) / 2;
    textAngle = k.tih ? 0 : readable(mid - geom::kHalfPi);
    if (!userText) textAt = v + unitAt(mid) * (radius + k.gap + k.text / 2);
  };

  switch (type_) {
    case Type::kRotated:
    case Type::kAligned: {
      Vector2d dir = type_ == Type::kRotated ? unitAt(rotation_) : (p(14) - p(13)).normal();
      if (dir.length() == 0) return ErrorStatus::eDegenerateGeometry;
      Point2d base = p(10);
      auto onLine = [&](const Point2d& q) { return base + dir * (q - base).dot(dir); };
      Point2d d1 = onLine(p(13)), d2 = onLine(p(14));
      // The definition point is kept where readers look for it: on the dimension line at the
      // second extension line.
      points_[0] = {d2.x, d2.y, points_[0].z};
      double room = d1.distanceTo(d2);
      if (k.just == 3 || k.just == 4) {
        // Text along the first (3) or second (4) extension line, past the dimension line:
        // beside it, the line drawn on under the text, or centred on it past its end.
        bool first = k.just == 3;
        Point2d origin = first ? p(13) : p(14), foot = first ? d1 : d2;
        Vector2d out = (foot - origin).normal();
        if (out.length() == 0) out = dir.perp();
        double beside = k.tad != 0 ? k.gap + width : 0;
        double beyond = std::max(k.extBeyond, beside);
        if (!k.se1) sketch.extension(p(13), d1, first ? beyond : k.extBeyond);
        if (!k.se2) sketch.extension(p(14), d2, first ? k.extBeyond : beyond);
        textAngle = readable(out.angle());
        if (!userText) {
          double start = k.tad != 0 ? k.gap : k.extBeyond + k.gap;
          textAt = foot + out * (start + width / 2);
          if (k.tad != 0) textAt = textAt + unitAt(textAngle).perp() * (k.gap + k.text / 2);
        }
        dimensionLine(d1, d2, room >= 2 * k.arrow, 0, d1, true);
        break;
      }
      if (!k.se1) sketch.extension(p(13), d1);
      if (!k.se2) sketch.extension(p(14), d2);
      bool textInside = k.tix || room >= width + 2 * k.arrow + 2 * k.gap;
      bool headsInside = room >= 2 * k.arrow + (textInside && k.tad == 0 ? width + 2 * k.gap : 0);
      if (!textInside && k.tix) textInside = true;
      double breakHalf = 0;
      Point2d breakAt;
      placeOnLine(d1, d2, textInside, breakHalf, breakAt);
      if (!textInside) breakHalf = 0;
      dimensionLine(d1, d2, headsInside, breakHalf, breakAt, textInside);
      break;
    }
    case Type::kRadius: {
      Point2d c = p(10), q = p(15);
      sketch.centerMark(c, c.distanceTo(q));
      if (Vector2d u = (q - c).normal(); u.length() > 0 && textOutside(c, c.distanceTo(q))) {
        if (k.tofl) sketch.line(c, q, k.lineColor);
        leaderOutside(q, u);
        break;
      }
      double breakHalf = 0;
      Point2d breakAt;
      placeOnLine(c, q, true, breakHalf, breakAt);
      Vector2d along = (q - c).normal();
      if (breakHalf > 0) {
        double t = (breakAt - c).dot(along);
        sketch.line(c, c + along * std::max(0.0, t - breakHalf), k.lineColor);
        sketch.line(c + along * (t + breakHalf), q, k.lineColor);
      } else {
        sketch.line(c, q, k.lineColor);
      }
      sketch.head(q, q - c, k.block2);
      break;
    }
    case Type::kDiameter: {
      Point2d a = p(15), b = p(10);
      Point2d c((a.x + b.x) / 2, (a.y + b.y) / 2);
      sketch.centerMark(c, c.distanceTo(a));
      if (Vector2d u = (a - c).normal(); u.length() > 0 && textOutside(c, c.distanceTo(a))) {
        if (k.tofl) {
          sketch.line(b, a, k.lineColor);
          if (!k.sd1) sketch.head(b, b - a, k.block1);
        }
        leaderOutside(a, u);
        break;
      }
      double breakHalf = 0;
      Point2d breakAt;
      placeOnLine(b, a, true, breakHalf, breakAt);
      dimensionLine(b, a, true, breakHalf, breakAt, true);
      break;
    }
    case Type::kAngular3Point: {
      Point2d v = p(15);
      double radius = v.distanceTo(p(10));
      double from, to;
      arcHolding(geom::angleFromTo(v, p(13)), geom::angleFromTo(v, p(14)),
                 geom::angleFromTo(v, p(10)), from, to);
      if (!k.se1) sketch.extension(p(13), v + (p(13) - v).normal() * radius);
      if (!k.se2) sketch.extension(p(14), v + (p(14) - v).normal() * radius);
      angularArc(v, radius, from, to);
      break;
    }
    case Type::kAngular2Line: {
      // The lines 13-14 and 15-10 meet at the vertex; each ray runs to the line's far end.
      Vector2d u = p(14) - p(13), w = p(10) - p(15);
      double den = u.cross(w);
      if (std::abs(den) < 1e-12) return ErrorStatus::eDegenerateGeometry;
      Point2d v = p(13) + u * ((p(15) - p(13)).cross(w) / den);
      Point2d far1 = v.distanceTo(p(13)) > v.distanceTo(p(14)) ? p(13) : p(14);
      Point2d far2 = v.distanceTo(p(15)) > v.distanceTo(p(10)) ? p(15) : p(10);
      double radius = v.distanceTo(p(16));
      double from, to;
      arcHolding(geom::angleFromTo(v, far1), geom::angleFromTo(v, far2),
                 geom::angleFromTo(v, p(16)), from, to);
      // Extension lines where the arc reaches past a line's end.
      for (Point2d far : {far1, far2})
        if (v.distanceTo(far) < radius) sketch.extension(far, v + (far - v).normal() * radius);
      angularArc(v, radius, from, to);
      break;
    }
    case Type::kOrdinate: {
      // Laid out along the axes of the UCS it was made in (group 51).
      const double a = -horizontal_;
      const Vector2d ax(std::cos(a), std::sin(a)), ay(-std::sin(a), std::cos(a));
      Point2d feature = p(13), leader = p(14);
      sketch.extension(feature, leader);
      textAngle = a;
      if (!userText) {
        bool xType = flags_ & kOrdinateX;
        const Vector2d rel = leader - feature;
        Vector2d out = xType ? ay * (rel.dot(ay) >= 0 ? 1 : -1) : ax * (rel.dot(ax) >= 0 ? 1 : -1);
        textAt = leader + out * (k.gap + (xType ? k.text : width) / 2);
        textAngle = a + (xType ? geom::kHalfPi : 0);
      }
      break;
    }
  }
  // A rotation the user gave the text (DIMTEDIT Angle) holds over the computed one.
  if (textRotation_ != 0) textAngle = textRotation_;
  sketch.text(textAt, textAngle, label);
  points_[1] = at(textAt);

  // Make the block on first use, or empty the one this dimension has.
  ObjectId blockId = dimBlock();
  BlockTableRecord* btr = nullptr;
  if (!blockId.isNull() && db->open(btr, blockId, OpenMode::kForWrite) == ErrorStatus::eOk) {
    std::vector<ObjectId> old = btr->entities();
    for (ObjectId id : old) {
      DbObject* o = nullptr;
      if (db->openObject(o, id, OpenMode::kForWrite, true) == ErrorStatus::eOk) {
        if (!o->isErased()) o->erase();
        o->close();
      }
      btr->removeEntity(id);
    }
  } else {
    auto rec = std::make_unique<BlockTableRecord>();
    rec->setName("*D");
    rec->setFlags(1);
    blockId = addRecordTo(*db, db->blockTableId(), std::move(rec));
    if (blockId.isNull()) return ErrorStatus::eInvalidInput;
    ErrorStatus es = db->open(btr, blockId, OpenMode::kForWrite);
    if (es != ErrorStatus::eOk) return es;
    block_.setId(blockId);
    flags_ |= kBlockOnlyThisDimension;
  }
  ErrorStatus result = ErrorStatus::eOk;
  for (auto& piece : sketch.pieces) {
    ObjectId id;
    ErrorStatus es = btr->appendEntity(std::move(piece), id);
    if (es != ErrorStatus::eOk) result = es;
  }
  btr->close();
  drawnFrom_ = pictureInputs();
  return result;
}

}  // namespace host::db
