// The hatches on a boundary: a pattern hatch, or user-defined lines aligned to a base point
// (one hatch, or two for the crossed own pattern), each marked for the scale changes and,
// when asked, exploded into lines that keep its layer and colour.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "detail/hatch/hatch.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/editor/session.h"
#include "runtime/autoscale_mark.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"

namespace qv::detail {

namespace hatch {

using host::db::ObjectId;
using host::editor::InputToken;
using host::geom::Point3d;

namespace {

// Ties to row 6 of kOwnPatternTable, the one row with a rule for a second spacing, so moving the
// rows about means changing this number too.
constexpr int kCrossedOwnPattern = 6;

// Sends one HATCH: the hatch it made, or null (reported) when it made none.
ObjectId sendHatch(std::vector<InputToken> answers) {
  // The last entity is noted before the command and compared afterwards. An unchanged id means
  // that HATCH drew nothing, and without the comparison an older entity of the user would be taken
  // for the new hatch.
  const ObjectId before = qv::lastEntity();
  qv::command(std::move(answers));
  const ObjectId last = qv::lastEntity();
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  const auto* e =
      db && last != before ? dynamic_cast<const host::db::Entity*>(db->peek(last)) : nullptr;
  if (!e || std::string_view(e->dxfName()) != "HATCH") {
    reportNoLastEntity();
    return {};
  }
  return last;
}

// HATCH with the pattern's answers, the boundary's objects and Enter.
std::vector<InputToken> hatchAnswers(std::vector<InputToken> pattern, const Boundary& b) {
  std::vector<InputToken> answers{qv::word("hatch")};
  // The order of the pattern's answers depends on its kind: name, scale and angle for a pattern
  // from the file, or name, angle, spacing and double flag for a user-defined hatch. The callers
  // must keep to it.
  answers.insert(answers.end(), pattern.begin(), pattern.end());
  for (const InputToken& t : b.tokens())
    answers.push_back(t);
  answers.push_back(qv::word(""));
  return answers;
}

// Replaces the hatch by its lines and gives these the hatch's layer and the wanted colour. The
// layer is copied into a string first, because the hatch is gone once EXPLODE has run.
void explode(ObjectId hatch, int color) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  const auto* e = db ? dynamic_cast<const host::db::Entity*>(db->peek(hatch)) : nullptr;
  if (!e) return;
  const std::string layer = e->layer();
  qv::command({qv::word("explode"), InputToken::of(hatch)});
  // The first "p" picks the previous selection, here the exploded lines, and the empty word closes
  // the selection. The second "p" asks for properties, and the last empty word ends CHANGE.
  qv::command({qv::word("change"), qv::word("p"), qv::word(""), qv::word("p"), qv::word("la"),
               qv::word(layer), qv::word("c"), qv::word(qv::colorAnswer(color)), qv::word("")});
}

// x - s * trunc(x / s): the remainder carries the sign of x.
double remainderOf(double x, double s) {
  // With s = 100, 1234 gives 34 and -1234 gives -34. s must not be zero, which the caller checks
  // before it gets here.
  return x - s * std::trunc(x / s);
}

std::string fixed8(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.8f", v);
  return buf;
}

// "@-34.00000000,-67.00000000" away from the base point (sign -1), "@+34...,+67..." back.
std::string displacement(double rx, double ry, int sign) {
  auto part = [sign](double r) {
    // A negative remainder brings its own minus sign, so no sign is put in front of it: -34
    // becomes "34.00000000" with sign -1 and "-34.00000000" with sign +1.
    const double d = sign * r;
    return (r >= 0 ? (sign < 0 ? "-" : "+") : "") + fixed8(r >= 0 ? r : d);
  };
  return "@" + part(rx) + "," + part(ry);
}

// Answers MOVE with the objects, Enter, the base and a relative second point. As that point starts
// with "@", the shift is the displacement itself, wherever the base lies.
void moveBy(const std::vector<InputToken>& objects, const Point3d& base, const std::string& to) {
  std::vector<InputToken> answers{qv::word("move")};
  answers.insert(answers.end(), objects.begin(), objects.end());
  answers.push_back(qv::word(""));
  answers.push_back(qv::at(base));
  answers.push_back(qv::word(to));
  qv::command(std::move(answers));
}

// Makes the lines pass through the base point by moving the boundary, not the pattern. For base
// 1234,567 and spacing 100 the boundary moves by -34,-67, which puts the base at 1200,500 on the
// line grid; it is hatched there and then moved back together with the hatches.
std::vector<ObjectId> userDefinedHatches(const HatchSettings& s, Boundary& b, bool& ended) {
  std::vector<ObjectId> hatches;
  qv::setSysInt("OSMODE", 32);
  Point3d base;
  const int rc = qv::getWorldPoint(nullptr, "\n해치 기준점: ", base);
  // Set to 0 before the MOVE commands below, so that no object snap pulls their points elsewhere.
  qv::setSysInt("OSMODE", 0);
  // Enter (RTNONE) is a valid answer and means hatching without alignment. Any other result ends
  // the step before anything is moved or drawn, and tells the caller so through ended.
  if (rc != host::RTNORM && rc != host::RTNONE) {
    ended = true;
    return hatches;
  }
  const double spacing = std::atof(s.spacing1.c_str());
  // atof gives 0 for text that is no number, and a zero spacing would make remainderOf divide by
  // zero. In that case the hatch is drawn where the boundary stands.
  const bool aligned = rc == host::RTNORM && spacing != 0 && std::isfinite(spacing);
  double rx = 0, ry = 0;
  if (aligned) {
    // The remainders come from UCS coordinates because a typed "@" displacement is read in the
    // UCS.
    const Point3d ucs = qv::toUcs(base);
    rx = remainderOf(ucs.x, spacing);
    ry = remainderOf(ucs.y, spacing);
    moveBy(b.tokens(), base, displacement(rx, ry, -1));
  }
  const std::string hatchText = s.hatchString();
  if (ObjectId h = sendHatch(hatchAnswers(
          {qv::word(hatchText), qv::word(s.angle), qv::word(s.spacing1), qv::word(s.doubleFlag)},
          b));
      !h.isNull()) {
    hatches.push_back(h);
    // The second set of lines is a hatch of its own, turned by 90 degrees: an angle of "30" gives
    // 120. It is tried only after the first one succeeded.
    if (s.ownSource && s.ownIndex == kCrossedOwnPattern && !s.spacing2.empty()) {
      const std::string angle2 = qv::numberText(std::atof(s.angle.c_str()) + 90);
      if (ObjectId h2 = sendHatch(hatchAnswers(
              {qv::word(hatchText), qv::word(angle2), qv::word(s.spacing2), qv::word(s.doubleFlag)},
              b));
          !h2.isNull())
        hatches.push_back(h2);
    }
  }
  // Runs even when no hatch was made, since the boundary was shifted above and has to return. The
  // same rx and ry with the opposite sign undo the first move.
  if (aligned) {
    std::vector<InputToken> objects;
    for (auto it = hatches.rbegin(); it != hatches.rend(); ++it)
      objects.push_back(InputToken::of(*it));
    for (const InputToken& t : b.tokens())
      objects.push_back(t);
    moveBy(objects, base, displacement(rx, ry, +1));
  }
  return hatches;
}

}  // namespace

// Layer and colour are made current first, because the new hatch takes them from there. The
// boundary's own entities go last, as a crossed pattern uses them for two HATCH commands.
void hatchBoundary(const HatchSettings& s, Boundary& b) {
  MakeLayerCurrent(s.layer.c_str());
  SetCurrentColor(s.color);
  std::vector<ObjectId> hatches;
  bool ended = false;
  if (!s.userDefined()) {
    if (ObjectId h = sendHatch(
            hatchAnswers({qv::word(s.hatchString()), qv::word(s.scale), qv::word(s.angle)}, b));
        !h.isNull())
      hatches.push_back(h);
  } else {
    hatches = userDefinedHatches(s, b, ended);
  }
  for (ObjectId h : hatches) {
    // The mark needs the hatch to exist, so it is set before the hatch may be exploded.
    qv::addAutoScaleMark(h, "ASC_HATCH");
    if (s.exploded == "1") explode(h, s.color);
  }
  // Reached after a refused hatch and a cancelled base point as well, so a boundary made for the
  // command does not stay behind. Objects that the boundary does not own are kept.
  if (b.owned())
    for (ObjectId id : b.made)
      eraseEntity(id);
  if (!ended) qv::command({qv::word("redraw")});
}

}  // namespace hatch

}  // namespace qv::detail
