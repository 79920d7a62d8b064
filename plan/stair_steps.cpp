// The steps the stair drawings share: layer and colour, lines, polylines, circles, texts, the
// non-slip mark, the arrowhead and the cut symbol with its segment.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "host/db/database.h"
#include "host/db/text_style_table_record.h"
#include "host/geom/intersect.h"
#include "host/geom/path2d.h"
#include "plan/column_drawing.h"
#include "plan/stair_drawing.h"
#include "runtime/autoscale_mark.h"
#include "runtime/host_calls.h"
#include "runtime/text_style_helpers.h"
#include "rxDatabase.h"

namespace qv::plan {

using host::db::ObjectId;
using host::editor::InputToken;

namespace stairdraw {

namespace {

// As cutLine stores them, `to` is the end on the theta side and `from` the opposite one.
// beyondCutEnd looks at `to` alone, so swapping them changes which rows are dropped.
struct CutSegmentEnds {
  Point3d from, to;
};

// The cut segment of the last cutLine, kept until the module unloads.
ModuleState<CutSegmentEnds> lastCut;

// The fixed height of a text style; 0 when it asks for one.
double fixedHeight(const std::string& style) {
  host::db::Database* db = rxWorkingDatabase();
  const ObjectId id = FindTextStyleId(style);
  const auto* record = db && !id.isNull()
                           ? dynamic_cast<const host::db::TextStyleTableRecord*>(db->peek(id))
                           : nullptr;
  // With no database, an unknown style or a record of another class the answer is also 0, and Text
  // then types a height.
  return record ? record->textSize() : 0;
}

}  // namespace

// Line, Pline, Circle and Text all pass through here. Their answers must follow the command's
// prompts in number and order.
ObjectId Drawn(std::vector<InputToken> answers) {
  return columndraw::Drawn(std::move(answers));
}

// atan2 gives -pi to pi, and a negative result is moved up by a full turn: straight down, -pi/2,
// becomes 3 pi/2, the form beyondCutEnd compares with. Coincident points give 0.
double angleOf(const Point3d& from, const Point3d& to) {
  double a = std::atan2(to.y - from.y, to.x - from.x);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}

void useLayer(const std::string& layer, short color) {
  columndraw::useLayer(layer, color);
}

ObjectId Line(const Point3d& a, const Point3d& b) {
  return Drawn(
      {InputToken::typed("line"), InputToken::of(a), InputToken::of(b), InputToken::enter()});
}

ObjectId Pline(const std::vector<Point3d>& points, bool closed) {
  std::vector<InputToken> answers = {InputToken::typed("pline")};
  for (const Point3d& p : points)
    answers.push_back(InputToken::of(p));
  answers.push_back(closed ? InputToken::typed("c") : InputToken::enter());
  return Drawn(std::move(answers));
}

ObjectId Circle(const Point3d& center, double radius) {
  return Drawn({InputToken::typed("circle"), InputToken::of(center),
                InputToken::typed(qv::numberText(radius))});
}

ObjectId Text(const Point3d& middle, const std::string& text) {
  const StairDrawState& v = stairValues.get();
  std::vector<InputToken> answers = {InputToken::typed("text")};
  std::string style = qv::sysString("TEXTSTYLE");
  // When the settings name no style, or one that is not found, the current style stays and the "s"
  // answers are left out.
  if (!v.textStyle.empty() && !FindTextStyleId(v.textStyle).isNull()) {
    style = v.textStyle;
    answers.push_back(InputToken::typed("s"));
    answers.push_back(InputToken::typed(style));
  }
  answers.push_back(InputToken::typed("j"));
  answers.push_back(InputToken::typed("m"));
  answers.push_back(InputToken::of(middle));
  // A style with a fixed height does not ask for one, so a height sent anyway would be taken as
  // the rotation and shift the answers after it. Size 3 at unit 100 gives 300.
  if (fixedHeight(style) <= 0)
    answers.push_back(InputToken::typed(qv::numberText(v.textSize * v.unit)));
  answers.push_back(InputToken::typed("0"));
  answers.push_back(InputToken::typed(text));
  return Drawn(std::move(answers));
}

// Leaves the symbol layer current in the stair colour, not the symbol colour, so a caller drawing
// more symbols selects its layer again.
void stairText(const Point3d& at, const std::string& text) {
  const StairDrawState& v = stairValues.get();
  useLayer(v.textLayer, v.textColor);
  Text(at, text);
  useLayer(v.symbolLayer, v.stairColor);
}

const char* directionText(const StairDrawState& v) {
  return v.direction == 1 ? "UP" : "DN";
}

void markNonSlip(ObjectId id) {
  if (!id.isNull()) qv::addAutoScaleMark(id, "ASC_NSLIP");
}

// The tip is at p and points along phi. Each corner is stepped off from the one before, so
// changing one length moves all later corners. The wings end about 1.73k behind the tip and 3k to
// either side. The text layer is left current.
void arrowHead(const Point3d& p, double phi) {
  const StairDrawState& v = stairValues.get();
  const double k = v.unit, deg = std::numbers::pi / 180;
  // The width setting outlasts the command, so it is set to 0 before the polyline takes it up.
  qv::command(std::vector<std::string>{"plinewid", "0"});
  const Point3d a = qv::polar(p, phi + 120 * deg, 3.46 * k);
  const Point3d b = qv::polar(a, phi + 210 * deg, 0.86 * k);
  const Point3d c = qv::polar(b, phi + 300 * deg, 2.97 * k);
  const Point3d d = qv::polar(c, phi + 240 * deg, 2.97 * k);
  const Point3d e = qv::polar(d, phi + 330 * deg, 0.86 * k);
  Pline({p, a, b, c, d, e}, true);
  useLayer(v.textLayer, v.textColor);
}

// Draws a zigzag 2k wide at p and a sloping line on either side of it, 20 degrees off theta. The
// two lines lie on one slope through the point k along phi from p.
void cutLine(const Point3d& p, double theta, double phi, double x) {
  const StairDrawState& v = stairValues.get();
  const double k = v.unit, pi = std::numbers::pi;
  qv::command(std::vector<std::string>{"plinewid", "0"});
  const Point3d r = qv::polar(p, theta, k), q = qv::polar(p, theta + pi, k);
  Pline({r, qv::polar(r, phi, 2 * k), q, qv::polar(q, phi, 2 * k)}, false);
  // l is half the length of the cut measured along theta. With x = 1000 and k = 100 it is 525, so
  // f2 lies 525 along theta and 100 - 525 * 0.364, about -91, along phi.
  const double t = std::tan(20 * pi / 180), l = (x + 50) / 2;
  const Point3d f1 = qv::polar(qv::polar(qv::polar(p, phi, k), theta, k), phi, -t * k);
  const Point3d f2 = qv::polar(qv::polar(f1, theta, l - k), phi, -(l - k) * t);
  const Point3d g1 = qv::polar(qv::polar(qv::polar(p, phi, k), theta + pi, k), phi, t * k);
  const Point3d g2 = qv::polar(qv::polar(g1, theta + pi, l - k), phi, (l - k) * t);
  Line(g2, g1);
  Line(f1, f2);
  // Only the latest cut is kept, as one straight segment across the zigzag. A flight must
  // therefore be tested after its own cutLine and before the next one.
  lastCut.get() = {g2, f2};
}

void cutSegment(Point3d& from, Point3d& to) {
  from = lastCut.get().from;
  to = lastCut.get().to;
}

// `at` is the meeting point and is to be used only when the result is true.
bool meetsCut(const Point3d& a, const Point3d& b, Point3d& at) {
  const CutSegmentEnds& cut = lastCut.get();
  return segmentsMeet(a, b, cut.from, cut.to, at);
}

bool segmentsMeet(const Point3d& a1, const Point3d& a2, const Point3d& b1, const Point3d& b2,
                  Point3d& at) {
  return columndraw::segmentsMeet(a1, a2, b1, b2, at);
}

// Answers for the four axis directions only, and any other angle gives false. With a = pi/2 and
// the end at y = 5000, a point at y = 5100 is beyond and one at 5000 is not.
bool beyondCutEnd(const Point3d& p, double a) {
  const Point3d& end = lastCut.get().to;
  if (a == 0) return p.x > end.x;
  if (a == std::numbers::pi / 2) return p.y > end.y;
  if (a == std::numbers::pi) return p.x < end.x;
  if (a == 3 * std::numbers::pi / 2) return p.y < end.y;
  return false;
}

}  // namespace stairdraw

}  // namespace qv::plan
