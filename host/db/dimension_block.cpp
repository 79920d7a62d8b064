// The picture of a dimension: its lines, arrow heads and text drawn into its "*D" block.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/db/block_table_record.h"
#include "host/db/dimension.h"
#include "host/db/entity_copy.h"
#include "host/db/line.h"
#include "host/db/symbol_table.h"
#include "host/geom/angle.h"

namespace host::db {

namespace {

using geom::Point2d;
using geom::Vector2d;

struct Sizes {
  double text, arrow, extOffset, extExtension, gap;
  int decimals;
};

geom::Point3d at(const Point2d& p) {
  return {p.x, p.y, 0};
}

// Pieces of the picture, in world coordinates of the XY plane.
class Sketch {
 public:
  Sketch(Database* db, const Sizes& s) : db_(db), s_(s) {}
  std::vector<std::unique_ptr<Entity>> pieces;

  void line(const Point2d& a, const Point2d& b) {
    if (a == b) return;
    pieces.push_back(std::make_unique<Line>(at(a), at(b)));
  }
  // An arrow head outlined by three lines, its tip at `tip`, pointing along `dir`.
  void arrow(const Point2d& tip, const Vector2d& dir) {
    Vector2d u = dir.normal();
    if (u.length() == 0 || s_.arrow <= 0) return;
    Point2d base = tip - u * s_.arrow;
    Vector2d side = u.perp() * (s_.arrow / 6);
    line(tip, base + side);
    line(base + side, base - side);
    line(base - side, tip);
  }
  // An extension line from the feature point toward the dimension line point, with the
  // offset from the feature and the extension past the line.
  void extension(const Point2d& from, const Point2d& to) {
    Vector2d u = (to - from).normal();
    if (u.length() == 0) return;
    line(from + u * s_.extOffset, to + u * s_.extExtension);
  }
  // A counter-clockwise arc; short lines when the ARC kind is not registered.
  void arc(const Point2d& c, double r, double start, double end) {
    TypedValues groups{
        {10, at(c)}, {40, r}, {50, geom::toDegrees(start)}, {51, geom::toDegrees(end)}};
    if (auto a = makeEntity("ARC", groups, db_)) {
      pieces.push_back(std::move(a));
      return;
    }
    double sweep = geom::ccwAngle(start, end);
    int steps = std::max(2, int(std::ceil(sweep / (geom::kPi / 36))));
    for (int k = 0; k < steps; ++k) {
      double a0 = start + sweep * k / steps, a1 = start + sweep * (k + 1) / steps;
      line(c + Vector2d(std::cos(a0), std::sin(a0)) * r,
           c + Vector2d(std::cos(a1), std::sin(a1)) * r);
    }
  }
  // Middle-centred text; left out when the TEXT kind is not registered.
  void text(const Point2d& middle, double rotation, const std::string& s) {
    if (s.empty()) return;
    TypedValues groups{{10, at(middle)}, {40, s_.text},    {1, s}, {50, geom::toDegrees(rotation)},
                       {72, 1},          {11, at(middle)}, {73, 2}};
    if (auto t = makeEntity("TEXT", groups, db_)) pieces.push_back(std::move(t));
  }

 private:
  Database* db_;
  Sizes s_;
};

// A direction turned to read from left to right (or upwards).
double readable(double angle) {
  angle = geom::normalizeAngle(angle);
  if (angle > geom::kHalfPi + 1e-9 && angle <= 3 * geom::kHalfPi + 1e-9) angle -= geom::kPi;
  return geom::normalizeAngle(angle);
}

std::string formatValue(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 8), value);
  return buf;
}

}  // namespace

std::string Dimension::measurementText() const {
  int decimals = int(dimVarReal(271, "DIMDEC", 2));
  bool angular = type_ == Type::kAngular2Line || type_ == Type::kAngular3Point;
  std::string value = angular ? formatValue(geom::toDegrees(measurement()), decimals) + "%%d"
                              : formatValue(measurement(), decimals);
  if (type_ == Type::kRadius) value = "R" + value;
  if (type_ == Type::kDiameter) value = "%%c" + value;
  if (text_.empty()) return value;
  if (text_ == " ") return "";
  std::string out = text_;
  if (auto pos = out.find("<>"); pos != std::string::npos) out.replace(pos, 2, value);
  return out;
}

ErrorStatus Dimension::recomputeDimensionBlock() {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  Database* db = database();
  if (!db) return ErrorStatus::eNotInDatabase;

  double scale = dimVarReal(40, "DIMSCALE", 1);
  if (scale <= 0) scale = 1;
  Sizes s{dimVarReal(140, "DIMTXT", 2.5) * scale,   dimVarReal(41, "DIMASZ", 2.5) * scale,
          dimVarReal(42, "DIMEXO", 0.625) * scale,  dimVarReal(44, "DIMEXE", 1.25) * scale,
          dimVarReal(147, "DIMGAP", 0.625) * scale, int(dimVarReal(271, "DIMDEC", 2))};
  Sketch sketch(db, s);
  auto p = [&](int code) { return point(code).to2d(); };
  bool userText = flags_ & kUserTextPosition;
  Point2d textAt = p(11);
  double textAngle = 0;
  // Text above a line through `a` and `b`, at its middle.
  auto textAbove = [&](const Point2d& a, const Point2d& b) {
    textAngle = readable((b - a).angle());
    Vector2d up = Vector2d(std::cos(textAngle), std::sin(textAngle)).perp();
    if (!userText) textAt = Point2d((a.x + b.x) / 2, (a.y + b.y) / 2) + up * (s.gap + s.text / 2);
  };
  // An arc dimension line from angle a1 to a2 (counter-clockwise) about `v`, with arrows.
  auto angularArc = [&](const Point2d& v, double radius, double a1, double a2) {
    sketch.arc(v, radius, a1, a2);
    Point2d e1 = v + Vector2d(std::cos(a1), std::sin(a1)) * radius;
    Point2d e2 = v + Vector2d(std::cos(a2), std::sin(a2)) * radius;
    sketch.arrow(e1, -Vector2d(-std::sin(a1), std::cos(a1)));
    sketch.arrow(e2, Vector2d(-std::sin(a2), std::cos(a2)));
    double mid = a1 + geom::ccwAngle(a1, a2) / 2;
    Vector2d out(std::cos(mid), std::sin(mid));
    textAngle = readable(mid - geom::kHalfPi);
    if (!userText) textAt = v + out * (radius + s.gap + s.text / 2);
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

  switch (type_) {
    case Type::kRotated:
    case Type::kAligned: {
      Vector2d dir = type_ == Type::kRotated ? Vector2d(std::cos(rotation_), std::sin(rotation_))
                                             : (p(14) - p(13)).normal();
      if (dir.length() == 0) return ErrorStatus::eDegenerateGeometry;
      Point2d base = p(10);
      auto onLine = [&](const Point2d& q) { return base + dir * (q - base).dot(dir); };
      Point2d d1 = onLine(p(13)), d2 = onLine(p(14));
      sketch.extension(p(13), d1);
      sketch.extension(p(14), d2);
      sketch.line(d1, d2);
      sketch.arrow(d1, d1 - d2);
      sketch.arrow(d2, d2 - d1);
      textAbove(d1, d2);
      break;
    }
    case Type::kRadius: {
      Point2d c = p(10), q = p(15);
      sketch.line(c, q);
      sketch.arrow(q, q - c);
      textAbove(c, q);
      break;
    }
    case Type::kDiameter: {
      Point2d a = p(15), b = p(10);
      sketch.line(a, b);
      sketch.arrow(a, a - b);
      sketch.arrow(b, b - a);
      textAbove(a, b);
      break;
    }
    case Type::kAngular3Point: {
      Point2d v = p(15);
      double radius = v.distanceTo(p(10));
      double from, to;
      arcHolding(geom::angleFromTo(v, p(13)), geom::angleFromTo(v, p(14)),
                 geom::angleFromTo(v, p(10)), from, to);
      for (Point2d q : {p(13), p(14)}) {
        Vector2d u = (q - v).normal();
        sketch.extension(q, v + u * radius);
      }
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
      angularArc(v, radius, from, to);
      break;
    }
    case Type::kOrdinate: {
      Point2d feature = p(13), leader = p(14);
      sketch.extension(feature, leader);
      textAngle = 0;
      if (!userText) textAt = leader + Vector2d(0, s.gap + s.text / 2);
      break;
    }
  }
  sketch.text(textAt, textAngle, measurementText());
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
    piece->setColorIndex(kColorByBlock);
    ObjectId id;
    ErrorStatus es = btr->appendEntity(std::move(piece), id);
    if (es != ErrorStatus::eOk) result = es;
  }
  btr->close();
  return result;
}

}  // namespace host::db
