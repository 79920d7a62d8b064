#include "dimensions/dimension_divide.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "dimensions/dimension_helpers.h"
#include "dimensions/dimension_makers.h"
#include "dimensions/grid_spacing.h"
#include "dimensions/linear_dimension.h"
#include "host/db/database.h"
#include "host/editor/prompts.h"
#include "host/geom/tolerance.h"
#include "runtime/host_calls.h"
#include "rxDatabase.h"

namespace qv::dim {

namespace {

using host::db::Database;
using host::db::Dimension;
using host::db::OpenMode;

// A remainder this small adds no piece, and a sum this much too long is still taken.
constexpr double kLengthTolerance = 0.0001;
// More pieces than this would flood the drawing ("0.01*100000"): the answer is refused.
constexpr std::size_t kMostPieces = 10000;

constexpr double kDegree = kPi / 180;

// The linear dimension the drafter picks, asked again for another kind; false when the pick
// or the dimension ends the tool.
bool pickDimension(ObjectId& id, LinearDimension& read, double& length, double& horizontal) {
  for (;;) {
    Point3d pick;
    if (host::editor::entSel("", id, pick) != host::RTNORM) return false;
    if (id.isNull()) {
      print("<*ERROR*> retrieving object id.\n");
      return false;
    }
    host::db::DbObject* object = rxOpenObject(id, OpenMode::kForRead);
    if (!object) {
      print("<*ERROR*> opening object for write.\n");
      return false;
    }
    if (!host::db::objectCast<host::db::Entity>(object)) {
      rxCloseObject(object);
      print("\n<*ERROR*> Casting...");
      return false;
    }
    const auto* d = host::db::objectCast<Dimension>(object);
    if (!d || !readLinearDimension(*d, read)) {
      rxCloseObject(object);
      print("\n<*ERROR*> Select linear dimension.");
      continue;
    }
    const bool numeric = d->textOverride().empty() && readShownValue(*d, length);
    horizontal = d->horizontalDirection();
    rxCloseObject(object);
    if (numeric) return true;
    print("\n<*ERROR*> Not numeric dimension...");
    return false;
  }
}

// True when a comma of the answer stands at an end or next to another with only blanks between
// ("2500,,7500"): a piece left out, not one more separator.
bool leavesOutAPiece(const std::string& answer) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = answer.find(',', start);
    const std::string item =
        answer.substr(start, comma == std::string::npos ? comma : comma - start);
    if (item.find_first_not_of(" \t") == std::string::npos) return true;
    if (comma == std::string::npos) return false;
    start = comma + 1;
  }
}

// The pieces of the answer with the rest of `length` as one more; false, with its message,
// when the answer is malformed, holds a piece too small to measure, or is too long.
bool piecesOf(const std::string& answer, double length, std::vector<double>& pieces) {
  double total = 0;
  SpacingTokens tokens;
  if (!ParseSpacingString(answer, total, tokens, kDivideGrammar) ||
      !isPlainSpacing(answer, tokens) || leavesOutAPiece(answer) ||
      !ExpandSpacingTokens(tokens, kMostPieces, pieces)) {
    print("\n<*ERROR*> 잘못 입력 하였습니다.");
    return false;
  }
  for (double piece : pieces)
    if (piece <= kLengthTolerance) {
      char text[128];
      std::snprintf(text, sizeof text, "\n<*ERROR*> %g 이하의 치수(%g)로는 나눌 수 없습니다.",
                    kLengthTolerance, piece);
      print(text);
      return false;
    }
  const double rest = length - total;
  if (rest < -kLengthTolerance) {
    char text[128];
    std::snprintf(text, sizeof text, "\n<*ERROR*> 입력값 합이 기존보다 많습니다.(%f)", total);
    print(text);
    return false;
  }
  if (rest > kLengthTolerance) pieces.push_back(rest);
  return !pieces.empty();
}

Point3d along(const Point3d& from, double angle, double distance) {
  return {from.x + distance * std::cos(angle), from.y + distance * std::sin(angle), from.z};
}

// The end of a piece of length `v` from `b`: on the line through the measured points, `v` from
// `b` along the dimension line.
Point3d pieceEnd(const Point3d& b, double v, double theta, double u0) {
  double u = u0;
  const double apart = std::abs(theta - u0);
  if (apart > 90 * kDegree && apart < 270 * kDegree) {
    u += kPi;
    if (u > 2 * kPi) u -= 2 * kPi;
  }
  const Point3d q = along(b, u, v);
  // b + t (cos theta, sin theta) meets q + s (cos w, sin w), w square to the dimension line.
  const double w = u0 - kPi / 2;
  const double dx = std::cos(theta), dy = std::sin(theta);
  const double wx = std::cos(w), wy = std::sin(w);
  const double across = dx * wy - dy * wx;
  if (std::abs(across) < 1e-12) return q;
  const double t = ((q.x - b.x) * wy - (q.y - b.y) * wx) / across;
  return along(b, theta, t);
}

// The chain over `pieces`, its last piece a rotated one ending on the old second extension
// line; false, with what it made erased, when a maker fails.
bool makeChain(const LinearDimension& old, const std::vector<double>& pieces, double horizontal,
               std::vector<ObjectId>& made) {
  const double theta = lineAngle(old.p1, old.p2);
  double u0 = 0;
  if (!host::geom::isEqual(old.p2, old.p3)) {
    u0 = lineAngle(old.p2, old.p3) - kPi / 2;
    if (u0 < 0) u0 += 2 * kPi;
  }
  Point3d b = old.p1;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    ObjectId id;
    if (k + 1 == pieces.size()) {
      id = MakeRotatedDim(b, old.p2, old.p3, u0);
    } else {
      const Point3d e = pieceEnd(b, pieces[k], theta, u0);
      id = old.rotated ? MakeRotatedDim(b, e, old.p3, old.rotation) : MakeAlignedDim(b, e, old.p3);
      b = e;
    }
    if (id.isNull()) return false;
    made.push_back(id);
    Dimension* d = nullptr;
    if (rxOpenDbObjectOf(d, id, OpenMode::kForWrite) == host::ErrorStatus::eOk) {
      d->setHorizontalDirection(horizontal);
      rxCloseObject(d);
    }
  }
  return true;
}

}  // namespace

void DivideDimension() {
  print("\n>> Dimension Divide...");
  setSysInt("OSMODE", 0);
  ObjectId id;
  LinearDimension old;
  double length = 0, horizontal = 0;
  if (!pickDimension(id, old, length, horizontal)) return;

  char prompt[160];
  std::snprintf(prompt, sizeof prompt, "\n분할 치수 입력 [ex)500*4,200,300] <길이 %.4f>: ", length);
  std::string answer;
  if (host::editor::getString(false, prompt, answer) != host::RTNORM || answer.empty()) return;
  std::vector<double> pieces;
  if (!piecesOf(answer, length, pieces)) return;

  // The old dimension goes only once its whole chain stands.
  std::vector<ObjectId> made;
  if (makeChain(old, pieces, horizontal, made) && eraseEntity(id)) return;
  for (ObjectId piece : made)
    eraseEntity(piece);
}

}  // namespace qv::dim
