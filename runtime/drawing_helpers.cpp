#include "runtime/drawing_helpers.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/symbol_table.h"
#include "host/editor/display.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "host/geom/angle.h"
#include "host/geom/intersect.h"
#include "host/os/text_columns.h"
#include "runtime/dcl_helpers.h"

namespace {

using host::editor::InputToken;
using host::editor::Session;

constexpr std::size_t kMaxErased = 500;

std::vector<std::string> tableNames(host::db::Database::TableIndex index) {
  std::vector<std::string> names;
  host::db::Database* d = Session::current().workingDatabase();
  if (!d) return names;
  if (const auto* table = host::db::objectCast<host::db::SymbolTable>(d->peek(d->tableId(index))))
    for (host::db::ObjectId id : table->records()) {
      const host::db::DbObject* record = d->peek(id);
      if (record && !record->isErased()) names.push_back(d->recordName(id));
    }
  return names;
}

host::geom::Point2d flat(const host::geom::Point3d& p) {
  return {p.x, p.y};
}

}  // namespace

namespace qv {

std::vector<std::string>& layerNameTable() {
  static std::vector<std::string> names;
  return names;
}

host::lisp::ResBufList& polylineVertexList() {
  static host::lisp::ResBufList list;
  return list;
}

std::string& collectedSelection() {
  static std::string set;
  return set;
}

}  // namespace qv

int PointsEqualTruncated(const host::geom::Point3d& a, const host::geom::Point3d& b) {
  return std::trunc(a.x) == std::trunc(b.x) && std::trunc(a.y) == std::trunc(b.y) &&
                 std::trunc(a.z) == std::trunc(b.z)
             ? 1
             : 0;
}

double DegToRad(double degrees) {
  return degrees / 180.0 * M_PI;
}

int IsAllDigits(const char* text) {
  for (const char* c = text; c && *c; ++c)
    if (!std::isdigit(static_cast<unsigned char>(*c))) return 0;
  return 1;
}

int IsDecimalNumber(const char* text) {
  int dots = 0;
  for (const char* c = text; c && *c; ++c) {
    if (*c == '.') {
      if (++dots > 1) return 0;
    } else if (!std::isdigit(static_cast<unsigned char>(*c))) {
      return 0;
    }
  }
  return 1;
}

void CopyName14(char* destination, const char* source) {
  if (!destination) return;
  std::size_t n = source ? strnlen(source, 14) : 0;
  if (n) std::memcpy(destination, source, n);
  destination[n] = '\0';
}

int RoundHalfUp(double value) {
  int whole = int(value);
  return value - whole > 0.5 ? whole + 1 : whole;
}

NameNode* LastListNode(NameNode* first) {
  while (first && first->next)
    first = first->next;
  return first;
}

std::string FormatDistanceWithCommas(const host::geom::Point3d& a, const host::geom::Point3d& b) {
  double distance =
      std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", distance);
  std::string digits = buf, out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

void CollectLayerNames() {
  qv::layerNameTable() = tableNames(host::db::Database::kLayerTable);
}

void CollectTextStyleNames() {
  qv::textStyleNameTable() = tableNames(host::db::Database::kTextStyleTable);
}

int CollectEntitiesAfter(host::db::ObjectId entity) {
  host::db::Database* d = Session::current().workingDatabase();
  std::string& set = qv::collectedSelection();
  if (!set.empty()) host::editor::ssFree(set);
  set.clear();
  if (!d) return host::RTERROR;
  for (host::db::ObjectId id = host::db::entnext(*d, entity); !id.isNull();
       id = host::db::entnext(*d, id)) {
    host::db::TypedValues data;
    if (host::db::entget(id, data) != host::ErrorStatus::eOk) continue;
    const host::db::TypedValue* kind = host::db::findGroup(data, 0);
    if (kind && (kind->str() == "VERTEX" || kind->str() == "SEQEND" || kind->str() == "ATTRIB"))
      continue;  // parts of a complex entity travel with it
    std::string made;
    host::editor::ssAdd(id, set, made);
    if (set.empty()) set = made;
  }
  return set.empty() ? host::RTERROR : host::RTNORM;
}

void UnhighlightSelection(const std::string& set) {
  for (host::db::ObjectId id : host::editor::selectionMembers(set))
    host::editor::highlight(id, false);
}

int IntersectLinesExtended(const host::geom::Point3d& a, const host::geom::Point3d& b,
                           const host::geom::Point3d& c, const host::geom::Point3d& d,
                           int onSegment, host::geom::Point3d& out) {
  // Lengthened, the lines meet wherever they cross: how far (the drawing's limits) does not
  // matter.
  host::geom::Intersection2d hit = host::geom::intersect(
      host::geom::LineSeg2d{flat(a), flat(b)}, host::geom::LineSeg2d{flat(c), flat(d)},
      onSegment ? host::geom::Extend::kNone : host::geom::Extend::kBoth);
  if (hit.coincident || hit.points.empty()) return host::RTERROR;
  out = host::geom::Point3d(hit.points.front().x, hit.points.front().y, a.z);
  return host::RTNORM;
}

int FootOfPerpendicular(const host::geom::Point3d& a, const host::geom::Point3d& b,
                        host::geom::Point3d& p) {
  double angle = host::geom::angleFromTo(a, b) + M_PI / 2;
  host::geom::Point3d q(p.x + 1000 * std::cos(angle), p.y + 1000 * std::sin(angle), p.z);
  host::geom::Intersection2d hit = host::geom::intersect(
      host::geom::Line2d::through(flat(a), flat(b)), host::geom::Line2d::through(flat(p), flat(q)));
  if (hit.coincident || hit.points.empty()) return host::RTERROR;
  p = host::geom::Point3d(hit.points.front().x, hit.points.front().y, p.z);
  return host::RTNORM;
}

int GetPolylineVertexList(host::db::ObjectId entity) {
  host::db::TypedValues data;
  if (host::db::entget(entity, data) != host::ErrorStatus::eOk) return -1;
  const host::db::TypedValue* kind = host::db::findGroup(data, 0);
  if (!kind) return -1;
  const host::db::TypedValue* flagGroup = host::db::findGroup(data, 70);
  int flags = flagGroup ? int(flagGroup->integer()) : 0;
  auto& list = qv::polylineVertexList();
  if (kind->str() == "LWPOLYLINE") {
    list.clear();
    for (const host::db::TypedValue& g : data)
      if (g.code == 10) list.push_back(host::lisp::ResBuf::point3d(g.point()));
    return flags;
  }
  if (kind->str() != "POLYLINE") return -1;
  list.clear();
  host::db::Database* d = Session::current().workingDatabase();
  for (host::db::ObjectId id = d ? host::db::entnext(*d, entity) : host::db::ObjectId();
       !id.isNull(); id = host::db::entnext(*d, id)) {
    host::db::TypedValues vertex;
    if (host::db::entget(id, vertex) != host::ErrorStatus::eOk) break;
    const host::db::TypedValue* vkind = host::db::findGroup(vertex, 0);
    if (!vkind || vkind->str() != "VERTEX") break;  // SEQEND ends the walk
    if (const host::db::TypedValue* at = host::db::findGroup(vertex, 10))
      list.push_back(host::lisp::ResBuf::point3d(at->point()));
  }
  return flags == 8 ? 0 : 1;
}

int EraseLayersInWindow(const host::geom::Point3d& corner1, const host::geom::Point3d& corner2,
                        const char* layer1, const char* layer2, const char* layer3) {
  Session& s = Session::current();
  std::string set;
  if (host::editor::ssGet("W", &corner1, &corner2, nullptr, set) != host::RTNORM) return 0;
  std::vector<host::db::ObjectId> kept;
  auto onLayer = [&](const std::string& layer) {
    for (const char* wanted : {layer1, layer2, layer3})
      if (wanted && host::os::compareCp949NoCase(layer, wanted) == 0) return true;
    return false;
  };
  for (host::db::ObjectId id : host::editor::selectionMembers(set)) {
    host::db::TypedValues data;
    if (host::db::entget(id, data) != host::ErrorStatus::eOk) continue;
    const host::db::TypedValue* layer = host::db::findGroup(data, 8);
    if (!layer || !onLayer(layer->str())) continue;
    if (kept.size() >= kMaxErased) {
      host::editor::ssFree(set);
      s.print("\n<*ERROR*> 499개 이상의 엔티티를 처리할 수 없습니다.");
      return host::RTERROR;
    }
    kept.push_back(id);
  }
  host::editor::ssFree(set);
  int status = 0;
  for (host::db::ObjectId id : kept) {
    InputToken entity = InputToken::of(id);
    status = s.command({InputToken::typed("Erase"), entity, InputToken::enter()});
    if (status != host::RTNORM) return host::RTERROR;
  }
  return status;
}
