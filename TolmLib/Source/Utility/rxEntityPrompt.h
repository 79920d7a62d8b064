// The entity pick prompt: picks until an entity of an allowed class is chosen, a keyword is
// typed, or (when allowed) Enter ends it.
#pragma once

#include <string>
#include <vector>

#include "host/db/object.h"
#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "rxPromptBase.h"

// A class of database objects as the prompts name and test it: its name ("AcDbLine") and
// whether an object is of it or derived from it.
struct RxClass {
  std::string name;
  bool (*isKindOf)(const host::db::DbObject* object) = nullptr;
};

template <class T>
RxClass rxClassOf(const std::string& name) {
  return {name, [](const host::db::DbObject* o) { return host::db::objectCast<T>(o) != nullptr; }};
}
// The class named as the host names T's objects.
template <class T>
RxClass rxClassOf() {
  T sample;
  return rxClassOf<T>(sample.className());
}

class RxEntityPrompt : public RxPrompt {
 public:
  RxEntityPrompt(const std::string& message, const std::string& keywords,
                 const RxClass* allowedClass = nullptr);
  int Go() override;

  host::db::ObjectId GetId() const { return m_id; }
  const host::geom::Point3d& GetPickPoint() const { return m_pickPoint; }
  void AddAllowedClass(const RxClass& cls);
  void SetAllowNone(bool allow) { m_allowNone = allow; }
  // The picked entity opened in `mode` (null and the error line when it cannot be).
  host::db::Entity* OpenEntity(host::db::OpenMode mode) const;
  // True when the entity is of an allowed class (every entity when none is set); otherwise
  // the warning box names the allowed classes.
  bool CheckClass(host::db::ObjectId id) const;

 private:
  host::db::ObjectId m_id;
  std::vector<RxClass> m_classes;
  bool m_allowNone = false;
  host::geom::Point3d m_pickPoint;
};
