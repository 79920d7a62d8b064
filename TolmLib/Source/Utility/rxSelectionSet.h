// RxSelectionSet: one host selection set held for a command step, selected by any of the
// host's methods with an optional filter; RxSelectionSetIterator walks it by index. Points are
// world coordinates, as the host's ssGet takes them.
#pragma once

#include <string>

#include "host/db/entity.h"
#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "rxDatabase.h"
#include "rxResbufList.h"

class RxSelectionSet {
 public:
  // Status: 0 selected; 1 the selection failed and the set is empty; 2 cancelled, not yet
  // selected, or no empty set could be made.
  RxSelectionSet() = default;
  RxSelectionSet(const RxSelectionSet&) = delete;
  RxSelectionSet& operator=(const RxSelectionSet&) = delete;
  virtual ~RxSelectionSet();

  bool IsValid() const { return !m_name.empty(); }
  const std::string& Name() const { return m_name; }
  int Status() const { return m_status; }
  void Free();
  int MakeEmpty();
  // 5100 gives 0, -5002 gives 2, any other result an empty set and 1.
  int SetStatus(int hostResult);

  int UserSelect(const RxResbuf* filter = nullptr);
  int SelectImplied(const RxResbuf* filter = nullptr);
  int SelectCrossing(const host::geom::Point3d& p1, const host::geom::Point3d& p2,
                     const RxResbuf* filter = nullptr);
  int SelectCrossingPolygon(const RxPoint3dArray& points, const RxResbuf* filter = nullptr);
  int SelectFence(const RxPoint3dArray& points, const RxResbuf* filter = nullptr);
  int SelectLast(const RxResbuf* filter = nullptr);
  int SelectAtPoint(const host::geom::Point3d& p, const RxResbuf* filter = nullptr);
  int SelectPrevious(const RxResbuf* filter = nullptr);
  int SelectWindow(const host::geom::Point3d& p1, const host::geom::Point3d& p2,
                   const RxResbuf* filter = nullptr);
  int SelectWindowPolygon(const RxPoint3dArray& points, const RxResbuf* filter = nullptr);
  int SelectAll(const RxResbuf* filter = nullptr);

  // 0 with "\nERROR: Invalid selection set!" for a set the host does not know.
  int Length() const;
  int AddName(const RxEntityName& name);
  int RemoveName(const RxEntityName& name);
  // The status of a failed id conversion, else the host result.
  int AddId(host::db::ObjectId id);
  int RemoveId(host::db::ObjectId id);
  bool ContainsName(const RxEntityName& name) const;
  bool ContainsId(host::db::ObjectId id) const;
  // 0, or 3 when there is no member at the index.
  int GetName(int index, RxEntityName& name) const;
  int GetId(int index, host::db::ObjectId& id) const;
  host::db::Entity* OpenAt(int index, host::db::OpenMode mode) const;
  // The member's id from the host's selection information and the short that follows its
  // name there; 0, or 3.
  int GetPickPoint(int index, host::db::ObjectId& id, short& marker) const;
  void GetIds(RxIdArray& ids) const;

 private:
  int Select(const char* mode, const host::geom::Point3d* p1, const host::geom::Point3d* p2,
             const RxResbuf* filter);
  int SelectPoints(const char* mode, const RxPoint3dArray& points, const RxResbuf* filter);

  std::string m_name;
  int m_status = 2;
};

class RxSelectionSetIterator {
 public:
  explicit RxSelectionSetIterator(const RxSelectionSet& set) : m_set(&set) { Start(); }
  virtual ~RxSelectionSetIterator() = default;

  void Start();
  bool Done() const { return m_length == 0 || m_index < 0 || m_index > m_last; }
  // The caller moves on by one.
  void Next() { ++m_index; }
  int Index() const { return m_index; }
  int GetId(host::db::ObjectId& id) const { return m_set->GetId(m_index, id); }
  int GetName(RxEntityName& name) const { return m_set->GetName(m_index, name); }
  host::db::Entity* Open(host::db::OpenMode mode) const { return m_set->OpenAt(m_index, mode); }
  int GetPickPoint(host::db::ObjectId& id, short& marker) const {
    return m_set->GetPickPoint(m_index, id, marker);
  }

 private:
  const RxSelectionSet* m_set;
  int m_length = 0;
  int m_index = 0;
  int m_last = 0;
};
