// The picture of a dimension drawn the way the host draws it, kind by kind on one base: the
// DIM variables read once, the pieces (lines, arrow heads or the blocks DIMBLK, DIMBLK1 and
// DIMBLK2 name, extension lines, the measurement as one MTEXT), the text placed beside a
// straight dimension line, and the "*D" block filled. Each family of kinds draws in its own
// file: linear (rotated, aligned), radial (radius, diameter), angular (two lines, three
// points), ordinate.
#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/db/dimension.h"
#include "host/db/dimension_text.h"
#include "host/geom/angle.h"

namespace host::db {

class DimStyleTableRecord;

// The DIM variables of one dimension: its override, else its style's value, else the
// drawing's header, else the host's default.
class DimensionVars {
 public:
  explicit DimensionVars(const Dimension& d);
  TypedValue get(const char* name) const;
  double real(const char* name) const;
  int integer(const char* name) const;
  std::string string(const char* name) const;
  // A block or text style variable as the name of its record ("" for the host's own).
  std::string recordName(const char* name, int oldCode) const;

 private:
  const Database* db_;
  const DimStyleTableRecord* style_ = nullptr;
  std::map<int, TypedValue> overrides_;
};

// The sizes, switches, colours, head blocks, text style and number format of a picture, the
// sizes scaled by DIMSCALE.
struct DimensionLook {
  double scale = 1, text = 2.5, arrow = 2.5, tick = 0, extOffset = 0, extBeyond = 0, gap = 0;
  double center = 0;
  int tad = 1, tih = 0, toh = 0, tix = 0, tofl = 1, just = 0;
  int se1 = 0, se2 = 0, sd1 = 0, sd2 = 0;
  int lineColor = 0, extColor = 0, textColor = 0;
  std::string block1, block2, leaderBlock;
  ObjectId textStyle;
  DimTextFormat format;
};

DimensionLook lookOf(const DimensionVars& v, const Database* db);

// A point of the XY plane as a 3-D point.
inline geom::Point3d planePoint(const geom::Point2d& p) {
  return {p.x, p.y, 0};
}

inline geom::Vector2d unitAt(double angle) {
  return {std::cos(angle), std::sin(angle)};
}

// A direction turned to read from left to right (or upwards).
double readableAngle(double angle);

// Pieces of the picture, in world coordinates of the XY plane, in the order they are drawn.
class DimensionSketch {
 public:
  DimensionSketch(Database* db, const DimensionLook& look) : db_(db), k_(look) {}
  std::vector<std::unique_ptr<Entity>> pieces;

  void line(const geom::Point2d& a, const geom::Point2d& b, int color);
  void add(const char* kind, const TypedValues& groups, int color);
  // The head at `tip` of a line that arrives travelling along `dir`: the named block
  // (inserted turned to `dir`, scaled by the arrow size), a tick, or the closed filled arrow.
  void head(const geom::Point2d& tip, const geom::Vector2d& dir, const std::string& block);
  void extension(const geom::Point2d& from, const geom::Point2d& to) {
    extension(from, to, k_.extBeyond);
  }
  void extension(const geom::Point2d& from, const geom::Point2d& to, double beyond);
  void arc(const geom::Point2d& c, double r, double start, double end);
  void centerMark(const geom::Point2d& c, double radius);
  // The measurement as one middle-centred MTEXT that does not wrap, its contents the text
  // as given: readers take the picture's measurement from its MTEXT.
  void text(const geom::Point2d& middle, double rotation, const std::string& s);
  double textWidth(const std::string& s) const;

 private:
  Database* db_;
  DimensionLook k_;
};

// What every kind shares: the look, the sketch, the measurement text and where it goes, the
// text beside a straight dimension line, the dimension line with its heads, and the picture
// written into the dimension's block.
class DimensionPicture {
 public:
  DimensionPicture(Dimension& dimension, Database& db);
  // The text drawn at its place, the text position kept, the block filled (made on first use).
  ErrorStatus write();

 protected:
  geom::Point2d p(int code) const { return d_.point(code).to2d(); }
  // Text beside a straight dimension line from a to b: inside or past b, horizontal or along
  // the line, above it or centred on it (then the line is broken around it).
  void placeOnLine(const geom::Point2d& a, const geom::Point2d& b, bool inside, double& breakHalf,
                   geom::Point2d& breakAt);
  // A dimension line from a to b with heads at both ends (first block at a), broken around
  // centred text, with the halves DIMSD1 and DIMSD2 leave out.
  void dimensionLine(const geom::Point2d& a, const geom::Point2d& b, bool headsInside,
                     double breakHalf, const geom::Point2d& breakAt, bool textInside);

  Dimension& d_;
  Database& db_;
  DimensionLook k;
  DimensionSketch sketch;
  bool userText;
  std::string label;
  double width;
  geom::Point2d textAt;
  double textAngle = 0;
};

class LinearDimensionPicture : public DimensionPicture {
 public:
  using DimensionPicture::DimensionPicture;
  ErrorStatus drawRotated();
  ErrorStatus drawAligned();

 private:
  ErrorStatus drawAlong(const geom::Vector2d& dir);
};

class RadialDimensionPicture : public DimensionPicture {
 public:
  using DimensionPicture::DimensionPicture;
  ErrorStatus drawRadius();
  ErrorStatus drawDiameter();

 private:
  void leaderOutside(const geom::Point2d& tip, const geom::Vector2d& u);
  bool textOutside(const geom::Point2d& c, double r) const;
};

class AngularDimensionPicture : public DimensionPicture {
 public:
  using DimensionPicture::DimensionPicture;
  ErrorStatus drawTwoLines();
  ErrorStatus drawThreePoints();

 private:
  void angularArc(const geom::Point2d& v, double radius, double a1, double a2);
};

class OrdinateDimensionPicture : public DimensionPicture {
 public:
  using DimensionPicture::DimensionPicture;
  ErrorStatus draw();
};

}  // namespace host::db
