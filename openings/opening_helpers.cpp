// The opening kit's geometry and database helpers.
#include "openings/opening_helpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/entity_copy.h"
#include "host/db/line.h"
#include "host/db/symbol_table.h"
#include "host/db/text.h"
#include "host/editor/input_token.h"
#include "host/geom/line.h"
#include "host/geom/tolerance.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/module_state.h"
#include "rxCoordSystems.h"
#include "rxDatabase.h"
#include "rxGeometry.h"
#include "rxLineEdits.h"
#include "rxScaleTolerance.h"
#include "rxSymbolTables.h"

namespace qv::openings {

using host::ErrorStatus;
using host::db::ObjectId;
using host::db::OpenMode;
using host::geom::Point3d;

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// The host's tolerance from a widening until it is put back.
struct KeptTolerance {
  host::geom::Tolerance tolerance;
  // True from the first widening until the restore; the saved tolerance means something only in
  // that time.
  bool kept = false;
};
ModuleState<KeptTolerance> keptTolerance;

}  // namespace

void SetGeometryTolerance(double value) {
  KeptTolerance& k = keptTolerance.get();
  if (value > 0) {
    // Just the first of several widenings saves. With 0.1, then 0.5, then 0, a second save would
    // keep 0.1 as if it were the host's own value, and the restore would bring that back.
    if (!k.kept) k.tolerance = host::geom::globalTolerance();
    k.kept = true;
    host::geom::setGlobalTolerance({value, value});
  } else if (k.kept) {
    host::geom::setGlobalTolerance(k.tolerance);
    // Clearing the flag makes a repeated zero do nothing and lets the next widening save afresh.
    k.kept = false;
  }
}

// Reads blanks, one optional sign, then digits up to the first other character: " -12mm" passes
// the blank, notes the minus, builds 1 and then 12, stops at "m" and gives -12.
int leadingInt(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  // isdigit is undefined for negative char values, which bytes of non-ASCII text can be, hence the
  // cast.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    if (value < 1000000000) value = value * 10 + (text[i] - '0');
  return static_cast<int>(negative ? -value : value);
}

bool isValidOffsetText(const std::string& text) {
  if (text.empty() || text == "+" || text == "-") return false;
  // The search starts at the second character, so "-5" passes and "5-3" is refused.
  if (text.find('-', 1) != std::string::npos) return false;
  return !(text.size() > 1 && text[1] == '+');
}

int sendCommandAnswers(const std::vector<CommandAnswer>& answers) {
  std::vector<host::editor::InputToken> tokens;
  tokens.reserve(answers.size());
  for (const CommandAnswer& a : answers)
    tokens.push_back(a.isPoint ? qv::at(a.point) : host::editor::InputToken::typed(a.word));
  return qv::command(std::move(tokens));
}

bool PointWithinSegmentBox(const Point3d& p, const Point3d& a, const Point3d& b) {
  // min and max let A and B come in either order. A horizontal segment gives a box of no height,
  // so P must then match its Y exactly.
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

int PerpendicularFoot(const Point3d& a, const Point3d& b, Point3d& q) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // Length is measured in X and Y alone, so two points that differ just in Z count as coincident;
  // this also keeps the division below from a zero divisor.
  if (len2 <= 0) return host::RTERROR;
  // t is the foot's place along A-B, 0 at A and 1 at B. For A (0,0), B (10,0) and Q (4,3) it is 40
  // / 100 = 0.4, giving the foot (4,0). It isn't clamped, so the foot may lie beyond either end.
  const double t = ((q.x - a.x) * dx + (q.y - a.y) * dy) / len2;
  // Z is interpolated along A-B; Q's own Z is dropped.
  q = Point3d(a.x + t * dx, a.y + t * dy, a.z + t * (b.z - a.z));
  return host::RTNORM;
}

Point3d footOnLine(const Point3d& s, const Point3d& e, const Point3d& q) {
  Point3d foot = q;
  // The status can be ignored: on failure the foot still holds Q, which is the result wanted then.
  PerpendicularFoot(s, e, foot);
  return foot;
}

void NormalizeAngle(double& angle) {
  // fmod of an infinity is NaN, and NaN would slip through both comparisons below.
  if (!std::isfinite(angle)) {
    angle = 0;
    return;
  }
  angle = std::fmod(angle, kTurn);
  // fmod keeps the sign of its input, so -pi/2 stays negative until a turn is added, giving 3
  // pi/2.
  if (angle < 0) angle += kTurn;
  // Comes last because adding a turn to a tiny negative angle can round to the whole turn itself,
  // which lies outside the range.
  if (angle >= kTurn - 1e-5) angle = 0;
}

double angleBetweenDirections(double a, double b) {
  // Neither angle needs normalizing first. Directions of 350 and 10 degrees differ by 340, which
  // is past half a turn and so becomes 20.
  double d = std::fmod(std::abs(a - b), kTurn);
  return d > std::numbers::pi ? kTurn - d : d;
}

double DistanceToWallLine(const Point3d& p, ObjectId id) {
  Point3d s, e;
  // A real distance can't be negative, so -1 stays distinct from a point on the line.
  if (!GetLineEndPoints(id, s, e)) return -1;
  Point3d foot = p;
  // A line without length in plan has no direction to drop a perpendicular on, so the plan
  // distance to its start point is used.
  if (PerpendicularFoot(s, e, foot) != host::RTNORM)
    return Point3d(p.x, p.y, 0).distanceTo({s.x, s.y, 0});
  return std::hypot(p.x - foot.x, p.y - foot.y);
}

bool GetLineEndPoints(ObjectId id, Point3d& start, Point3d& end) {
  host::db::Database* db = rxWorkingDatabase();
  if (!db || id.isNull()) return false;
  host::db::Line* line = nullptr;
  if (db->open(line, id, OpenMode::kForRead) != ErrorStatus::eOk) return false;
  start = line->startPoint();
  end = line->endPoint();
  // Closed before returning, so the caller can open the same line again, as breakWallFace does. On
  // failure neither output point is touched.
  line->close();
  return true;
}

ErrorStatus SetLineEndPoints(const Point3d& start, const Point3d& end, ObjectId id) {
  host::db::Database* db = rxWorkingDatabase();
  if (!db) return ErrorStatus::eNoDatabase;
  host::db::Line* line = nullptr;
  ErrorStatus es = db->open(line, id, OpenMode::kForWrite);
  if (es != ErrorStatus::eOk) return es;
  line->setStartPoint(start);
  line->setEndPoint(end);
  // Once the line is open, the close gives the status of the whole edit.
  return line->close();
}

ObjectId GetEntityLayerId(ObjectId id) {
  host::db::Database* db = rxWorkingDatabase();
  if (!db || id.isNull()) return {};
  host::db::Entity* ent = nullptr;
  if (db->open(ent, id, OpenMode::kForRead) != ErrorStatus::eOk) return {};
  ObjectId layer = ent->layerId();
  ent->close();
  return layer;
}

ErrorStatus GetLayerId(const std::string& name, ObjectId& id) {
  return rxGetLayerIdByName(name, id);
}

ErrorStatus FindLayerIdByPrefix(const std::string& prefix, ObjectId& id) {
  // Trying the exact name first lets "WALL" win over a "WALL-EXT" that stands earlier in the
  // table.
  if (GetLayerId(prefix, id) == ErrorStatus::eOk) return ErrorStatus::eOk;
  host::db::Database* db = rxWorkingDatabase();
  if (!db) return ErrorStatus::eKeyNotFound;
  const std::string want = host::upperAscii(prefix);
  host::db::SymbolTable* table = nullptr;
  if (db->open(table, db->layerTableId(), OpenMode::kForRead) != ErrorStatus::eOk)
    return ErrorStatus::eKeyNotFound;
  ErrorStatus es = ErrorStatus::eKeyNotFound;
  for (ObjectId record : table->records()) {
    if (record.isErased()) continue;
    // Written before the name is tested, so the id alone doesn't tell a match; callers must look
    // at the status.
    id = record;
    if (host::upperAscii(db->recordName(record)).starts_with(want)) {
      es = ErrorStatus::eOk;
      // Leaves the loop rather than the function, so the table is still closed.
      break;
    }
  }
  table->close();
  return es;
}

std::string entityLayerName(ObjectId id) {
  host::db::Database* db = rxWorkingDatabase();
  return db ? db->recordName(GetEntityLayerId(id)) : std::string();
}

std::string entityLayerNameUpper(ObjectId id) {
  host::db::Database* db = rxWorkingDatabase();
  if (!db || id.isNull()) return "";
  host::db::Entity* ent = nullptr;
  if (db->open(ent, id, OpenMode::kForRead) != ErrorStatus::eOk) return "";
  std::string name = host::upperAscii(ent->layer());
  ent->close();
  return name;
}

void appendFinishReturn(ObjectId finish, const Point3d& foot, const Point3d& a, const Point3d& b) {
  host::db::Database* db = rxWorkingDatabase();
  host::db::Entity* source = nullptr;
  if (!db || db->open(source, finish, OpenMode::kForRead) != ErrorStatus::eOk) return;
  // Copied while the source is open, then the source is closed, since DistanceToWallLine below
  // opens the same entity again.
  std::unique_ptr<host::db::Entity> copy = host::db::detachedCopy(*source);
  source->close();
  // The cast pointer is only a view; the copy stays owned by the unique_ptr, which frees it on the
  // early return when the finish is no line.
  auto* line = dynamic_cast<host::db::Line*>(copy.get());
  if (!line) return;
  line->setStartPoint(foot);
  // With a finish along Y = 0, A at Y 50 and B at Y 200, the line ends at A. Equal distances
  // choose B.
  line->setEndPoint(DistanceToWallLine(a, finish) < DistanceToWallLine(b, finish) ? a : b);
  AppendToModelSpace(std::move(copy));
}

ObjectId MakeMarkerText(const Point3d& point, const std::string& text, int color) {
  host::db::Database* db = rxWorkingDatabase();
  if (!db) return {};
  auto marker = std::make_unique<host::db::Text>();
  marker->setDatabaseDefaults(*db);
  marker->setLayer(db->layerZero());
  marker->setColorIndex(color);
  double height = 0;
  // VIEWSIZE is the view's height in drawing units, so the text takes 1/80 of the view at the
  // current zoom. If it can't be read, 10000 stands in and the text is 125 high.
  if (rxGetVarReal("VIEWSIZE", height) != ErrorStatus::eOk || height <= 0) height = 10000;
  marker->setHeight(height * 0.0125);
  marker->setTextString(text);
  marker->setHorizontalMode(host::db::TextHorzMode::kCenter);
  marker->setVerticalMode(host::db::TextVertMode::kMiddle);
  marker->setPosition(point);
  // Centred text is placed by its alignment point rather than its position, so both get the point.
  marker->setAlignmentPoint(point);
  ObjectId id;
  if (AppendEntityToModelSpace(std::move(marker), id) != ErrorStatus::eOk) return {};
  return id;
}

void eraseEntity(ObjectId id) {
  host::db::Database* db = rxWorkingDatabase();
  if (!db || id.isNull()) return;
  host::db::Entity* ent = nullptr;
  if (db->open(ent, id, OpenMode::kForWrite) != ErrorStatus::eOk) return;
  ent->erase();
  ent->close();
}

namespace {

// P, or the nearer end of S-E when P lies past it along the line.
Point3d keptWithin(const Point3d& s, const Point3d& e, const Point3d& p) {
  const double dx = e.x - s.x, dy = e.y - s.y, square = dx * dx + dy * dy;
  if (square <= 0) return p;
  // The same parameter as in PerpendicularFoot. On a face from (0,0) to (10,0), the point (12,0)
  // has t = 1.2 and becomes the end; a point with t from 0 to 1 is returned as it is, not
  // projected.
  const double t = ((p.x - s.x) * dx + (p.y - s.y) * dy) / square;
  return t < 0 ? s : t > 1 ? e : p;
}

}  // namespace

host::ErrorStatus breakWallFace(ObjectId id, const Point3d& a, const Point3d& b, ObjectId& piece1,
                                ObjectId& piece2) {
  Point3d s, e;
  // When the ends can't be read there is nothing to clamp to, so the points go on unchanged and
  // rxBreakLine's status decides.
  const bool read = GetLineEndPoints(id, s, e);
  const host::ErrorStatus es =
      read ? rxBreakLine(id, keptWithin(s, e, a), keptWithin(s, e, b), piece1, piece2)
           : rxBreakLine(id, a, b, piece1, piece2);
  if (es != ErrorStatus::eOk) return es;
  // Walks pointers to the caller's ids so an erased piece can be nulled there. Cutting a face from
  // 0 to 10 between 6 and 12 clamps the 12 to 10, which leaves a piece from 10 to 10 to be erased.
  for (ObjectId* piece : {&piece1, &piece2}) {
    Point3d s, e;
    // A piece whose id is null or can't be read is skipped here too.
    if (!GetLineEndPoints(*piece, s, e) || s.distanceTo(e) > rxToleranceAt({s, e})) continue;
    eraseEntity(*piece);
    *piece = ObjectId();
  }
  return es;
}

void SetCmdEchoFlag(int flag) {
  qv::setSysInt("CMDECHO", flag ? 1 : 0);
}

}  // namespace qv::openings
