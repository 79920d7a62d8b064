// Declarative group-code tables: one per object kind, serving the DXF reader and writer,
// entity data lists and selection filters.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/db/filer.h"
#include "host/db/typed_value.h"
#include "host/geom/point.h"

namespace host::db {

class DbObject;
class Database;

struct Field {
  int code = 0;
  const char* name = "";
  // The database resolves names of layers, linetypes and styles (null outside a database).
  TypedValue (*get)(const DbObject&, const Database*) = nullptr;
  void (*set)(DbObject&, const TypedValue&, Database*) = nullptr;
  // Optional fields are written only when they differ from their default.
  bool (*isDefault)(const DbObject&) = nullptr;
  // Writes the group that get gives straight through the filer's typed calls (null: through
  // get).
  void (*put)(const DbObject&, const Database*, int code, DxfFiler&) = nullptr;
};

// The fields of one subclass, introduced in files by its marker (group 100).
struct Subclass {
  std::string_view marker;  // empty: none
  std::vector<Field> fields;
};

using FieldTable = std::vector<Subclass>;

namespace detail {
template <class M>
struct MemberTraits;
template <class C, class T>
struct MemberTraits<T C::*> {
  using Class = C;
  using Type = T;
};

template <class T>
TypedValue toValue(int code, const T& v) {
  if constexpr (std::is_same_v<T, geom::Point3d>) {
    return TypedValue(code, v);
  } else if constexpr (std::is_same_v<T, geom::Vector3d>) {
    return TypedValue(code, geom::Point3d(v.x, v.y, v.z));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return TypedValue(code, v);
  } else if constexpr (std::is_same_v<T, ObjectId>) {
    return TypedValue(code, v);
  } else if constexpr (std::is_same_v<T, bool>) {
    return TypedValue(code, std::int64_t(v ? 1 : 0));
  } else if constexpr (std::is_integral_v<T>) {
    return TypedValue(code, std::int64_t(v));
  } else {
    static_assert(std::is_floating_point_v<T>);
    return TypedValue(code, double(v));
  }
}

// The group toValue gives, written through the filer's typed calls.
template <class T>
void putValue(DxfFiler& filer, int code, const T& v) {
  if constexpr (std::is_same_v<T, geom::Point3d>) {
    filer.writePoint(code, v);
  } else if constexpr (std::is_same_v<T, geom::Vector3d>) {
    filer.writePoint(code, geom::Point3d(v.x, v.y, v.z));
  } else if constexpr (std::is_same_v<T, std::string>) {
    filer.writeString(code, v);
  } else if constexpr (std::is_same_v<T, ObjectId>) {
    filer.writeId(code, v);
  } else if constexpr (std::is_same_v<T, bool>) {
    filer.writeInt(code, v ? 1 : 0);
  } else if constexpr (std::is_integral_v<T>) {
    filer.writeInt(code, std::int64_t(v));
  } else {
    static_assert(std::is_floating_point_v<T>);
    filer.writeDouble(code, double(v));
  }
}

template <class T>
void fromValue(const TypedValue& tv, T& out) {
  if constexpr (std::is_same_v<T, geom::Point3d>) {
    out = tv.point();
  } else if constexpr (std::is_same_v<T, geom::Vector3d>) {
    out = tv.point().asVector();
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = tv.str();
  } else if constexpr (std::is_same_v<T, ObjectId>) {
    out = tv.id();
  } else if constexpr (std::is_same_v<T, bool>) {
    out = tv.integer() != 0;
  } else if constexpr (std::is_integral_v<T>) {
    out = static_cast<T>(tv.integer());
  } else {
    out = static_cast<T>(tv.real());
  }
}
}  // namespace detail

// A field bound to a data member: field<&Line::start_>(10, "start").
template <auto Member>
Field field(int code, const char* name) {
  using Traits = detail::MemberTraits<decltype(Member)>;
  using C = typename Traits::Class;
  Field f;
  f.code = code;
  f.name = name;
  f.get = [](const DbObject& o, const Database*) -> TypedValue {
    // The code is re-set by the caller; 0 here keeps the lambda captureless.
    return detail::toValue(0, static_cast<const C&>(o).*Member);
  };
  f.put = [](const DbObject& o, const Database*, int code, DxfFiler& filer) {
    detail::putValue(filer, code, static_cast<const C&>(o).*Member);
  };
  f.set = [](DbObject& o, const TypedValue& v, Database*) {
    detail::fromValue(v, static_cast<C&>(o).*Member);
  };
  return f;
}

// The same, written only when it differs from the member's value in a default-made object.
template <auto Member>
Field optionalField(int code, const char* name) {
  using Traits = detail::MemberTraits<decltype(Member)>;
  using C = typename Traits::Class;
  Field f = field<Member>(code, name);
  f.isDefault = [](const DbObject& o) {
    static const C fresh{};
    return static_cast<const C&>(o).*Member == fresh.*Member;
  };
  return f;
}

// A field bound to an object reference, written only when the reference is set.
template <auto Member>
Field referenceField(int code, const char* name) {
  using C = typename detail::MemberTraits<decltype(Member)>::Class;
  Field f = field<Member>(code, name);
  f.isDefault = [](const DbObject& o) { return (static_cast<const C&>(o).*Member).isNull(); };
  return f;
}

// Defaults for the fields below, named so that they can be template arguments (by reference:
// floating-point and class values cannot be template arguments everywhere).
namespace defaults {
inline constexpr double kZero = 0.0;
inline constexpr double kOne = 1.0;
inline constexpr int kZeroInt = 0;
inline constexpr int kMinusOne = -1;
inline constexpr bool kFalse = false;
inline constexpr geom::Vector3d kZAxis{0, 0, 1};
}  // namespace defaults

// The same with the default given: optionalField<&Entity::ltscale_, defaults::kOne>(48, ...).
template <auto Member, const auto& Default>
Field optionalField(int code, const char* name) {
  using Traits = detail::MemberTraits<decltype(Member)>;
  using C = typename Traits::Class;
  using T = typename Traits::Type;
  Field f = field<Member>(code, name);
  f.isDefault = [](const DbObject& o) { return static_cast<const C&>(o).*Member == T(Default); };
  return f;
}

namespace detail {
template <class G>
struct GetterTraits;
template <class C, class T>
struct GetterTraits<T (C::*)() const> {
  using Class = C;
  using Type = T;
};
}  // namespace detail

// A field read and written through the class's accessors, written only when the getter gives
// the default: accessorField<&Line::thickness, &Line::setThickness, defaults::kZero>(39, ...).
template <auto Get, auto Set, const auto& Default>
Field accessorField(int code, const char* name) {
  using Traits = detail::GetterTraits<decltype(Get)>;
  using C = typename Traits::Class;
  using T = std::decay_t<typename Traits::Type>;
  Field f;
  f.code = code;
  f.name = name;
  f.get = [](const DbObject& o, const Database*) -> TypedValue {
    return detail::toValue(0, (static_cast<const C&>(o).*Get)());
  };
  f.put = [](const DbObject& o, const Database*, int code, DxfFiler& filer) {
    detail::putValue(filer, code, (static_cast<const C&>(o).*Get)());
  };
  f.set = [](DbObject& o, const TypedValue& v, Database*) {
    T value{};
    detail::fromValue(v, value);
    (static_cast<C&>(o).*Set)(value);
  };
  f.isDefault = [](const DbObject& o) { return (static_cast<const C&>(o).*Get)() == T(Default); };
  return f;
}

// Writes one field's group (whatever its default state).
inline void writeField(const Field& f, const DbObject& object, const Database* db,
                       DxfFiler& filer) {
  if (f.put) {
    f.put(object, db, f.code, filer);
    return;
  }
  TypedValue v = f.get(object, db);
  v.code = f.code;
  filer.write(v);
}

// Writes the table's subclasses and fields in order.
void writeFields(const FieldTable& table, const DbObject& object, DxfFiler& filer);
// Reads groups until the object's end, setting each field whose code the table knows (in the
// current subclass first); other groups go to `unknown` when given.
void readFields(const FieldTable& table, DbObject& object, DxfFiler& filer,
                TypedValues* unknown = nullptr);
// The same over several tables read as one run (common entity groups, then the kind's).
void readFields(std::initializer_list<const FieldTable*> tables, DbObject& object, DxfFiler& filer,
                TypedValues* unknown = nullptr);
// The field with that code, or null.
const Field* findField(const FieldTable& table, int code);

}  // namespace host::db
