// What every kind of dimension picture shares: the DIM variables, the pieces, the text beside a
// straight dimension line, the dimension line with its heads, and the block the picture fills.
#include "host/db/dimension_picture.h"

#include <algorithm>

#include "host/base/ascii_case.h"
#include "host/db/block_table_record.h"
#include "host/db/dim_style_table_record.h"
#include "host/db/entity_copy.h"
#include "host/db/line.h"
#include "host/db/symbol_table.h"
#include "host/db/text_box.h"
#include "host/db/text_style_table_record.h"

namespace host::db {

using geom::Point2d;
using geom::Vector2d;

// The overrides are read once here, so that the many lookups of one picture do not go through the
// extended data again. Without a database there is no style, and get() falls to the defaults.
DimensionVars::DimensionVars(const Dimension& d) : db_(d.database()) {
  style_ = db_ ? objectCast<DimStyleTableRecord>(db_->peek(d.dimensionStyle())) : nullptr;
  overrides_ = d.dimVarOverrides();
}

// Overrides and style are keyed by the variable's group code, the header by its name. An unknown
// name gives an empty value, which the typed readers below turn into 0 or an empty string.
TypedValue DimensionVars::get(const char* name) const {
  const DimVarSpec* spec = DimStyleTableRecord::findVariable(name);
  if (!spec) return {};
  if (auto it = overrides_.find(spec->code); it != overrides_.end()) return it->second;
  if (style_)
    if (const TypedValue* v = style_->get(spec->code)) return *v;
  if (db_)
    if (const TypedValue* v = db_->header().find(name)) return *v;
  return spec->defaultValue;
}

double DimensionVars::real(const char* name) const {
  TypedValue v = get(name);
  return v.isDouble() || v.isInt() ? v.real() : 0;
}

int DimensionVars::integer(const char* name) const {
  TypedValue v = get(name);
  return v.isDouble() || v.isInt() ? int(v.integer()) : 0;
}

std::string DimensionVars::string(const char* name) const {
  TypedValue v = get(name);
  return v.isString() ? v.str() : std::string();
}

// A string override under `oldCode` wins over the variable itself. A caller with no such code
// passes -1, as lookOf does for DIMLDRBLK.
std::string DimensionVars::recordName(const char* name, int oldCode) const {
  if (auto it = overrides_.find(oldCode); it != overrides_.end() && it->second.isString())
    return it->second.str();
  TypedValue v = get(name);
  if (v.isId()) return v.id().isNull() || !db_ ? std::string() : db_->recordName(v.id());
  if (v.isString()) return v.str();
  if (v.isHandle() && db_) return db_->recordName(db_->idFromHandle(v.handle()));
  return {};
}

DimensionLook lookOf(const DimensionVars& v, const Database* db) {
  DimensionLook k;
  k.scale = v.real("DIMSCALE");
  // A scale of zero or less counts as 1, since it would otherwise wipe out or flip every size
  // below. With DIMSCALE 2, a DIMTXT of 2.5 gives text 5 high.
  if (k.scale <= 0) k.scale = 1;
  k.text = v.real("DIMTXT") * k.scale;
  k.arrow = v.real("DIMASZ") * k.scale;
  k.tick = v.real("DIMTSZ") * k.scale;
  k.extOffset = v.real("DIMEXO") * k.scale;
  k.extBeyond = v.real("DIMEXE") * k.scale;
  // The sign of DIMGAP is dropped here, while DIMCEN keeps its own because centerMark chooses by
  // it.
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
  // Only codes 1 to 127 are taken as a separator character; zero, negative and larger values give
  // a point.
  f.separator = sep > 0 && sep < 128 ? char(sep) : '.';
  f.fraction = v.integer("DIMFRAC");
  f.post = v.string("DIMPOST");
  f.angleUnit = v.integer("DIMAUNIT");
  f.angleDecimals = v.integer("DIMADEC");
  f.angleZeros = v.integer("DIMAZIN");
  return k;
}

double readableAngle(double angle) {
  angle = geom::normalizeAngle(angle);
  // Angles past 90 degrees up to and including 270 are turned by half a turn: 180 becomes 0 and
  // 270 becomes 90, while 90 stays. The small tolerance keeps a vertical line with rounding noise
  // from flipping.
  if (angle > geom::kHalfPi + 1e-9 && angle <= 3 * geom::kHalfPi + 1e-9) angle -= geom::kPi;
  return geom::normalizeAngle(angle);
}

void DimensionSketch::line(const Point2d& a, const Point2d& b, int color) {
  // Drops lines of practically no length, with a tolerance that grows with the coordinates: 2e-9
  // at (1000, 1000). Callers may therefore pass ends that coincide, as dimensionLine does when
  // text covers a whole half.
  if (a.distanceTo(b) <= 1e-12 * std::max(1.0, std::abs(a.x) + std::abs(a.y))) return;
  auto l = std::make_unique<Line>(planePoint(a), planePoint(b));
  l->setColorIndex(color);
  pieces.push_back(std::move(l));
}

void DimensionSketch::add(const char* kind, const TypedValues& groups, int color) {
  if (auto e = makeEntity(kind, groups, db_)) {
    e->setColorIndex(color);
    pieces.push_back(std::move(e));
  }
}

// The first rule that fits decides: a tick size beats any block name, then an arrow size of zero
// or less draws nothing, then come the built-in names, then a block of the drawing. An empty name,
// or one the block table lacks, ends at the filled arrow. A zero direction draws nothing.
void DimensionSketch::head(const Point2d& tip, const Vector2d& dir, const std::string& block) {
  Vector2d u = dir.normal();
  if (u.length() == 0) return;
  double angle = u.angle();
  if (k_.tick > 0) {
    // The tick is centred on the tip at 45 degrees to the line; half its size to each side makes
    // its whole length the tick size.
    Vector2d d = unitAt(angle + geom::kPi / 4) * (k_.tick / 2);
    line(tip - d, tip + d, k_.lineColor);
    return;
  }
  if (k_.arrow <= 0) return;
  const std::string& name = block;
  const std::string upper = upperAscii(name);
  if (upper == "_NONE" || upper == "NONE") return;
  if (upper == "_OBLIQUE" || upper == "_ARCHTICK" || upper == "OBLIQUE" || upper == "ARCHTICK") {
    Vector2d d = unitAt(angle + geom::kPi / 4) * (k_.arrow / 2);
    line(tip - d, tip + d, k_.lineColor);
    return;
  }
  if (upper == "_DOT" || upper == "_DOTSMALL" || upper == "DOT") {
    // For an arrow size of 4 the circle has radius 1, or 0.5 for the small dot.
    double r = k_.arrow / (upper == "_DOTSMALL" ? 8 : 4);
    add("CIRCLE", {{10, planePoint(tip)}, {40, r}}, k_.lineColor);
    return;
  }
  if (!name.empty() && db_ && !db_->findRecord(Database::kBlockTable, name).isNull()) {
    add("INSERT",
        {{2, name},
         {10, planePoint(tip)},
         {41, k_.arrow},
         {42, k_.arrow},
         {43, k_.arrow},
         {50, geom::toDegrees(geom::normalizeAngle(angle))}},
        k_.lineColor);
    return;
  }
  // The closed filled arrow: a triangle one arrow long and a third of it wide.
  Point2d base = tip - u * k_.arrow;
  // A sixth of the arrow to each side gives a width of a third: 1 for an arrow of 3. The last
  // corner of the SOLID repeats the third, which makes it a triangle.
  Vector2d side = u.perp() * (k_.arrow / 6);
  add("SOLID",
      {{10, planePoint(tip)},
       {11, planePoint(base + side)},
       {12, planePoint(base - side)},
       {13, planePoint(base - side)}},
      k_.lineColor);
}

// The line starts the offset away from `from` and runs past `to`. From (0,0) to (0,10) with offset
// 1 and `beyond` 2, it goes from (0,1) to (0,12). Coinciding points give no direction and no line.
void DimensionSketch::extension(const Point2d& from, const Point2d& to, double beyond) {
  Vector2d u = (to - from).normal();
  if (u.length() == 0) return;
  line(from + u * k_.extOffset, to + u * beyond, k_.extColor);
}

// Angles come in radians and an ARC runs counterclockwise from start to end, so swapping them
// draws the other part of the circle.
void DimensionSketch::arc(const Point2d& c, double r, double start, double end) {
  add("ARC",
      {{10, planePoint(c)}, {40, r}, {50, geom::toDegrees(start)}, {51, geom::toDegrees(end)}},
      k_.lineColor);
}

void DimensionSketch::centerMark(const Point2d& c, double radius) {
  if (k_.center == 0) return;
  double m = std::abs(k_.center);
  line(c - Vector2d(m, 0), c + Vector2d(m, 0), k_.lineColor);
  line(c - Vector2d(0, m), c + Vector2d(0, m), k_.lineColor);
  // Only a negative DIMCEN adds centre lines, and only when the circle reaches past twice the
  // mark. With -2 and radius 10 the cross reaches 2 from the centre and each centre line runs from
  // 4 to 12.
  if (k_.center > 0 || radius <= 2 * m) return;
  // Centre lines: from beyond the mark to past the circle.
  for (Vector2d d : {Vector2d(1, 0), Vector2d(-1, 0), Vector2d(0, 1), Vector2d(0, -1)})
    line(c + d * (2 * m), c + d * (radius + m), k_.lineColor);
}

void DimensionSketch::text(const Point2d& middle, double rotation, const std::string& s) {
  if (s.empty()) return;
  TypedValues groups{
      {10, planePoint(middle)},       {40, k_.text}, {41, 0.0}, {71, 5}, {72, 1}, {1, s},
      {50, geom::toDegrees(rotation)}};
  if (!k_.textStyle.isNull() && db_) groups.push_back({7, db_->recordName(k_.textStyle)});
  add("MTEXT", groups, k_.textColor);
}

double DimensionSketch::textWidth(const std::string& s) const {
  if (s.empty()) return 0;
  const auto* style = db_ ? objectCast<TextStyleTableRecord>(db_->peek(k_.textStyle)) : nullptr;
  TextBox box = textBox(s, k_.text, style ? style->widthFactor() : 1, style);
  return std::max(0.0, box.upperRight.x - box.lowerLeft.x);
}

namespace {

// Half the length of the dimension line that centred text of width w and height h covers,
// for text at `textAngle` on a line running along `lineAngle`, with the gap around it.
double textCover(double w, double h, double gap, double lineAngle, double textAngle) {
  // Going out from its centre, the line leaves the text box by a side or by the top, whichever
  // comes first. For width 10, height 2 and gap 1 the halves are 6 and 2: along the text 6 is
  // covered, across it 2, at 45 degrees 2.83. The two early returns avoid dividing by nearly zero.
  double rel = lineAngle - textAngle;
  double c = std::abs(std::cos(rel)), s = std::abs(std::sin(rel));
  double half = w / 2 + gap, halfH = h / 2 + gap;
  if (s < 1e-9) return half;
  if (c < 1e-9) return halfH;
  return std::min(half / c, halfH / s);
}

}  // namespace

// The members are initialised in the order the class declares them, and that order matters: the
// sketch copies `k`, and the width needs both sketch and label. A later change to `k` does not
// reach the sketch's copy.
DimensionPicture::DimensionPicture(Dimension& dimension, Database& db)
    : d_(dimension),
      db_(db),
      k(lookOf(DimensionVars(dimension), &db)),
      sketch(&db, k),
      userText(dimension.flags_ & Dimension::kUserTextPosition),
      label(dimension.measurementText()),
      width(sketch.textWidth(label)),
      textAt(p(11)) {}

void DimensionPicture::placeOnLine(const Point2d& a, const Point2d& b, bool inside,
                                   double& breakHalf, Point2d& breakAt) {
  // Level and readable are taken in the UCS the dimension was made in (group 51).
  const double level = -d_.horizontal_;
  double lineAngle = (b - a).angle();
  bool horizontal = inside ? k.tih != 0 : k.toh != 0;
  // The angle is made readable relative to the UCS level and then turned back to world
  // coordinates.
  const double alongText = geom::normalizeAngle(readableAngle(lineAngle - level) + level);
  textAngle = horizontal ? geom::normalizeAngle(level) : alongText;
  bool lineLevel = std::abs(std::sin(lineAngle - level)) < 1e-9;
  // Level text on a sloping line cannot sit above it, so it is centred and breaks the line
  // instead.
  bool above = k.tad != 0 && !(horizontal && !lineLevel);
  Vector2d along = (b - a).normal();
  // Outside, the text clears the head past b: with arrow 2.5, gap 1 and width 10 its middle lies
  // 8.5 beyond b.
  Point2d mid = inside ? Point2d((a.x + b.x) / 2, (a.y + b.y) / 2)
                       : b + along * (k.arrow + k.gap + width / 2);
  if (inside && k.just == 1) mid = a + along * (2 * k.arrow + k.gap + width / 2);
  if (inside && k.just == 2) mid = b - along * (2 * k.arrow + k.gap + width / 2);
  breakHalf = 0;
  // Text the user placed keeps its point and breaks no line, but the angle worked out above still
  // applies.
  if (userText) return;
  if (above) {
    Vector2d up = unitAt(horizontal ? level : alongText).perp();
    textAt = mid + up * (k.gap + k.text / 2);
  } else {
    textAt = mid;
    // The cover depends on the text angle, which must be set before this. `breakAt` is given only
    // here, together with the half length.
    breakHalf = label.empty() ? 0 : textCover(width, k.text, k.gap, lineAngle, textAngle);
    breakAt = mid;
  }
}

void DimensionPicture::dimensionLine(const Point2d& a, const Point2d& b, bool headsInside,
                                     double breakHalf, const Point2d& breakAt, bool textInside) {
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
    // Each inner head gets the direction from the far end, so it points outwards; the outside
    // heads below point towards each other. Leaving out a half also leaves out its head.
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
}

// Call it once, after the kind has been drawn: the text goes on top as the last piece, and
// appending moves the pieces out of the sketch.
ErrorStatus DimensionPicture::write() {
  // A rotation the user gave the text (DIMTEDIT Angle) holds over the computed one.
  if (d_.textRotation_ != 0) textAngle = d_.textRotation_;
  sketch.text(textAt, textAngle, label);
  d_.points_[1] = planePoint(textAt);

  // Make the block on first use, or empty the one this dimension has; a block that is not its
  // own (a named one, or one another dimension drew) is left and a new one made.
  ObjectId blockId = d_.dimBlock();
  // Stays null when there is no block, it cannot be opened or it is not this dimension's own; each
  // case leads to a new block below.
  BlockTableRecord* btr = nullptr;
  if (!blockId.isNull() && db_.open(btr, blockId, OpenMode::kForWrite) == ErrorStatus::eOk &&
      !d_.ownsPictureBlock(*btr)) {
    btr->close();
    btr = nullptr;
  }
  if (btr) {
    // The ids are copied first because the loop takes them out of the block. An entity that cannot
    // be opened is still removed from it.
    std::vector<ObjectId> old = btr->entities();
    for (ObjectId id : old) {
      DbObject* o = nullptr;
      if (db_.openObject(o, id, OpenMode::kForWrite, true) == ErrorStatus::eOk) {
        if (!o->isErased()) o->erase();
        o->close();
      }
      btr->removeEntity(id);
    }
  } else {
    auto rec = std::make_unique<BlockTableRecord>();
    rec->setName("*D");
    rec->setFlags(1);
    blockId = addRecordTo(db_, db_.blockTableId(), std::move(rec));
    if (blockId.isNull()) return ErrorStatus::eInvalidInput;
    ErrorStatus es = db_.open(btr, blockId, OpenMode::kForWrite);
    if (es != ErrorStatus::eOk) return es;
    // The dimension takes the new block only once it has been made and opened, so a failure above
    // leaves its old block reference in place.
    d_.block_.setId(blockId);
    d_.flags_ |= Dimension::kBlockOnlyThisDimension;
  }
  btr->pictureOf = d_.objectId();
  ErrorStatus result = ErrorStatus::eOk;
  for (auto& piece : sketch.pieces) {
    ObjectId id;
    // A piece that fails does not stop the rest; the last failure is what is returned.
    ErrorStatus es = btr->appendEntity(std::move(piece), id);
    if (es != ErrorStatus::eOk) result = es;
  }
  btr->close();
  // Taken last, after the text point and the block have been set, so that it reflects the
  // dimension as this call leaves it.
  d_.drawnFrom_ = d_.pictureInputs();
  return result;
}

}  // namespace host::db
