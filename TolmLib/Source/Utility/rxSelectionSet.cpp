// Selection sets held by the utility library and their iterator.
#include "rxSelectionSet.h"

#include <cstdint>
#include <vector>

#include "host/editor/selection.h"
#include "host/editor/session.h"

using host::RTCAN;
using host::RTNORM;
using host::geom::Point3d;

namespace {

constexpr int kSelected = 0, kFailed = 1, kNoSet = 2;

int statusNumber(host::ErrorStatus es) {
  return static_cast<int>(es);
}

}  // namespace

RxSelectionSet::~RxSelectionSet() {
  Free();
}

void RxSelectionSet::Free() {
  if (!IsValid()) return;
  host::editor::ssFree(m_name);
  m_name.clear();
}

int RxSelectionSet::MakeEmpty() {
  Free();
  std::string name;
  if (host::editor::ssAdd(host::db::ObjectId(), {}, name) == RTNORM) {
    m_name = name;
    m_status = kSelected;
  } else {
    m_status = kNoSet;
  }
  return m_status;
}

int RxSelectionSet::SetStatus(int hostResult) {
  if (hostResult == RTNORM) {
    m_status = kSelected;
  } else if (hostResult == RTCAN) {
    m_status = kNoSet;
  } else {
    MakeEmpty();
    m_status = kFailed;
  }
  return m_status;
}

int RxSelectionSet::Select(const char* mode, const Point3d* p1, const Point3d* p2,
                           const RxResbuf* filter) {
  Free();
  host::db::TypedValues values = rxResbufChainValues(filter);
  std::string name;
  int rc = host::editor::ssGet(mode, p1, p2, filter ? &values : nullptr, name);
  if (rc == RTNORM) m_name = name;
  return SetStatus(rc);
}

int RxSelectionSet::SelectPoints(const char* mode, const RxPoint3dArray& points,
                                 const RxResbuf* filter) {
  Free();
  RxResbuf* chain = rxPointsToResbuf(points);
  if (!chain) {
    m_status = kNoSet;
    return m_status;
  }
  RxPoint3dArray pts;
  for (const RxResbuf* rb = chain; rb; rb = rb->rbnext)
    pts.push_back(std::get<Point3d>(rb->value));
  rxRelRb(chain);
  host::db::TypedValues values = rxResbufChainValues(filter);
  std::string name;
  int rc = host::editor::ssGet(mode, pts, filter ? &values : nullptr, name);
  if (rc == RTNORM) m_name = name;
  return SetStatus(rc);
}

int RxSelectionSet::UserSelect(const RxResbuf* filter) {
  return Select("", nullptr, nullptr, filter);
}
int RxSelectionSet::SelectImplied(const RxResbuf* filter) {
  return Select("_I", nullptr, nullptr, filter);
}
int RxSelectionSet::SelectCrossing(const Point3d& p1, const Point3d& p2, const RxResbuf* filter) {
  return Select("_C", &p1, &p2, filter);
}
int RxSelectionSet::SelectCrossingPolygon(const RxPoint3dArray& points, const RxResbuf* filter) {
  return SelectPoints("_CP", points, filter);
}
int RxSelectionSet::SelectFence(const RxPoint3dArray& points, const RxResbuf* filter) {
  return SelectPoints("_F", points, filter);
}
int RxSelectionSet::SelectLast(const RxResbuf* filter) {
  return Select("_L", nullptr, nullptr, filter);
}
int RxSelectionSet::SelectAtPoint(const Point3d& p, const RxResbuf* filter) {
  return Select("", &p, nullptr, filter);
}
int RxSelectionSet::SelectPrevious(const RxResbuf* filter) {
  return Select("_P", nullptr, nullptr, filter);
}
int RxSelectionSet::SelectWindow(const Point3d& p1, const Point3d& p2, const RxResbuf* filter) {
  return Select("_W", &p1, &p2, filter);
}
int RxSelectionSet::SelectWindowPolygon(const RxPoint3dArray& points, const RxResbuf* filter) {
  return SelectPoints("_WP", points, filter);
}
int RxSelectionSet::SelectAll(const RxResbuf* filter) {
  return Select("_X", nullptr, nullptr, filter);
}

int RxSelectionSet::Length() const {
  std::int64_t length = 0;
  if (host::editor::ssLength(m_name, length) != RTNORM) {
    if (host::editor::Session::exists())
      host::editor::Session::current().print("\nERROR: Invalid selection set!");
    return 0;
  }
  return static_cast<int>(length);
}

int RxSelectionSet::AddName(const RxEntityName& name) {
  std::string unused;
  return host::editor::ssAdd(name, m_name, unused);
}

int RxSelectionSet::RemoveName(const RxEntityName& name) {
  return host::editor::ssDel(name, m_name);
}

int RxSelectionSet::AddId(host::db::ObjectId id) {
  RxEntityName name;
  host::ErrorStatus es = rxGetAdsName(id, name);
  if (es != host::ErrorStatus::eOk) return statusNumber(es);
  return AddName(name);
}

int RxSelectionSet::RemoveId(host::db::ObjectId id) {
  RxEntityName name;
  host::ErrorStatus es = rxGetAdsName(id, name);
  if (es != host::ErrorStatus::eOk) return statusNumber(es);
  return RemoveName(name);
}

bool RxSelectionSet::ContainsName(const RxEntityName& name) const {
  return host::editor::ssMember(name, m_name) == RTNORM;
}

bool RxSelectionSet::ContainsId(host::db::ObjectId id) const {
  RxEntityName name;
  if (rxGetAdsName(id, name) != host::ErrorStatus::eOk) return false;
  return ContainsName(name);
}

int RxSelectionSet::GetName(int index, RxEntityName& name) const {
  return host::editor::ssName(m_name, index, name) == RTNORM ? 0 : 3;
}

int RxSelectionSet::GetId(int index, host::db::ObjectId& id) const {
  RxEntityName name;
  if (GetName(index, name) != 0) return 3;
  return statusNumber(rxGetObjectId(name, id));
}

host::db::Entity* RxSelectionSet::OpenAt(int index, host::db::OpenMode mode) const {
  RxEntityName name;
  if (GetName(index, name) != 0) return nullptr;
  return rxOpenEntityByName(name, mode);
}

int RxSelectionSet::GetPickPoint(int index, host::db::ObjectId& id, short& marker) const {
  std::vector<host::editor::SelectionInfo> info;
  if (index < 0 || host::editor::ssNameX(m_name, index, info) != RTNORM || info.empty()) return 3;
  // The host's information list: list begin, method, entity name, the sub-entity marker (none
  // here: 0), then the pick point of a pick.
  RxResbufList list;
  list.AddTail(rxNewResbuf(5016));
  list.AddTail(rxNewResbuf(5003, std::int64_t(info[0].method)));
  list.AddTail(rxNewResbuf(5006, info[0].entity));
  list.AddTail(rxNewResbuf(5003, std::int64_t(0)));
  if (info[0].method == host::editor::kPicked) list.AddTail(rxNewResbuf(5009, info[0].pickPoint));
  list.AddTail(rxNewResbuf(5017));
  const RxResbuf* third = list.Head()->rbnext->rbnext;
  if (!third->rbnext) return 3;
  RxEntityName name = std::get<host::db::ObjectId>(third->value);
  host::db::ObjectId found;
  if (rxGetObjectId(name, found) != host::ErrorStatus::eOk) return 3;
  id = found;
  marker = static_cast<short>(std::get<std::int64_t>(third->rbnext->value));
  return 0;
}

void RxSelectionSet::GetIds(RxIdArray& ids) const {
  int n = Length();
  for (int i = 0; i < n; ++i) {
    host::db::ObjectId id;
    if (GetId(i, id) == 0) ids.push_back(id);
  }
}

void RxSelectionSetIterator::Start() {
  m_index = 0;
  m_length = m_set->Length();
  m_last = m_length > 0 ? m_length - 1 : 0;
}
