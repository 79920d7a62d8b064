#include "host/db/dim_style_table_record.h"

#include <utility>

#include "host/base/ascii_case.h"
#include "host/db/dimension.h"

namespace host::db {

namespace {

// The variables as literals, so that their count is known when the field table is built.
struct DimVarDef {
  const char* name;
  int code;
  char kind;  // 'r' real, 'i' integer, 's' string, 'h' reference
  double number;
  const char* text;
};

constexpr DimVarDef kDimVars[] = {
    {"DIMPOST", 3, 's', 0, ""},
    {"DIMAPOST", 4, 's', 0, ""},
    {"DIMSCALE", 40, 'r', 1.0, ""},
    {"DIMASZ", 41, 'r', 2.5, ""},
    {"DIMEXO", 42, 'r', 0.625, ""},
    {"DIMDLI", 43, 'r', 3.75, ""},
    {"DIMEXE", 44, 'r', 1.25, ""},
    {"DIMRND", 45, 'r', 0.0, ""},
    {"DIMDLE", 46, 'r', 0.0, ""},
    {"DIMTP", 47, 'r', 0.0, ""},
    {"DIMTM", 48, 'r', 0.0, ""},
    {"DIMTXT", 140, 'r', 2.5, ""},
    {"DIMCEN", 141, 'r', 2.5, ""},
    {"DIMTSZ", 142, 'r', 0.0, ""},
    {"DIMALTF", 143, 'r', 0.03937007874015748, ""},
    {"DIMLFAC", 144, 'r', 1.0, ""},
    {"DIMTVP", 145, 'r', 0.0, ""},
    {"DIMTFAC", 146, 'r', 1.0, ""},
    {"DIMGAP", 147, 'r', 0.625, ""},
    {"DIMALTRND", 148, 'r', 0.0, ""},
    {"DIMTOL", 71, 'i', 0, ""},
    {"DIMLIM", 72, 'i', 0, ""},
    {"DIMTIH", 73, 'i', 0, ""},
    {"DIMTOH", 74, 'i', 0, ""},
    {"DIMSE1", 75, 'i', 0, ""},
    {"DIMSE2", 76, 'i', 0, ""},
    {"DIMTAD", 77, 'i', 1, ""},
    {"DIMZIN", 78, 'i', 8, ""},
    {"DIMAZIN", 79, 'i', 0, ""},
    {"DIMALT", 170, 'i', 0, ""},
    {"DIMALTD", 171, 'i', 3, ""},
    {"DIMTOFL", 172, 'i', 1, ""},
    {"DIMSAH", 173, 'i', 0, ""},
    {"DIMTIX", 174, 'i', 0, ""},
    {"DIMSOXD", 175, 'i', 0, ""},
    {"DIMCLRD", 176, 'i', 0, ""},
    {"DIMCLRE", 177, 'i', 0, ""},
    {"DIMCLRT", 178, 'i', 0, ""},
    {"DIMADEC", 179, 'i', 0, ""},
    {"DIMUNIT", 270, 'i', 2, ""},
    {"DIMDEC", 271, 'i', 4, ""},
    {"DIMTDEC", 272, 'i', 4, ""},
    {"DIMALTU", 273, 'i', 2, ""},
    {"DIMALTTD", 274, 'i', 3, ""},
    {"DIMAUNIT", 275, 'i', 0, ""},
    {"DIMFRAC", 276, 'i', 0, ""},
    {"DIMLUNIT", 277, 'i', 2, ""},
    {"DIMDSEP", 278, 'i', '.', ""},
    {"DIMTMOVE", 279, 'i', 0, ""},
    {"DIMJUST", 280, 'i', 0, ""},
    {"DIMSD1", 281, 'i', 0, ""},
    {"DIMSD2", 282, 'i', 0, ""},
    {"DIMTOLJ", 283, 'i', 0, ""},
    {"DIMTZIN", 284, 'i', 0, ""},
    {"DIMALTZ", 285, 'i', 0, ""},
    {"DIMALTTZ", 286, 'i', 0, ""},
    {"DIMFIT", 287, 'i', 3, ""},
    {"DIMUPT", 288, 'i', 0, ""},
    {"DIMATFIT", 289, 'i', 3, ""},
    {"DIMTXSTY", 340, 'h', 0, ""},
    {"DIMLDRBLK", 341, 'h', 0, ""},
    {"DIMBLK", 342, 'h', 0, ""},
    {"DIMBLK1", 343, 'h', 0, ""},
    {"DIMBLK2", 344, 'h', 0, ""},
    {"DIMLWD", 371, 'i', -2, ""},
    {"DIMLWE", 372, 'i', -2, ""},
};
constexpr std::size_t kDimVarCount = sizeof(kDimVars) / sizeof(kDimVars[0]);

TypedValue defaultOf(const DimVarDef& d) {
  switch (d.kind) {
    case 'r':
      return TypedValue(d.code, d.number);
    case 'i':
      return TypedValue(d.code, int(d.number));
    case 's':
      return TypedValue(d.code, std::string(d.text));
    default:
      return TypedValue(d.code, ObjectId());
  }
}

int indexOf(std::string_view name) {
  for (std::size_t i = 0; i < kDimVarCount; ++i)
    if (sameIgnoringAsciiCase(kDimVars[i].name, name)) return int(i);
  return -1;
}

int indexOf(int code) {
  for (std::size_t i = 0; i < kDimVarCount; ++i)
    if (kDimVars[i].code == code) return int(i);
  return -1;
}

}  // namespace

// Builds one field per variable; each field's functions know their variable by index.
struct DimStyleFields {
  template <std::size_t I>
  static Field one() {
    Field f;
    f.code = kDimVars[I].code;
    f.name = kDimVars[I].name;
    f.get = [](const DbObject& o, const Database*) {
      return static_cast<const DimStyleTableRecord&>(o).values_[I];
    };
    f.set = [](DbObject& o, const TypedValue& v, Database*) {
      auto& r = static_cast<DimStyleTableRecord&>(o);
      // Files carry each kind in its own form; a value of the wrong kind is dropped.
      r.assign(I, v);
    };
    if (kDimVars[I].kind == 'h') {
      f.isDefault = [](const DbObject& o) {
        return static_cast<const DimStyleTableRecord&>(o).values_[I].id().isNull();
      };
    }
    return f;
  }
  template <std::size_t... I>
  static std::vector<Field> all(std::index_sequence<I...>) {
    return {one<I>()...};
  }
};

const std::vector<DimVarSpec>& DimStyleTableRecord::variables() {
  static const std::vector<DimVarSpec> specs = [] {
    std::vector<DimVarSpec> out;
    for (const DimVarDef& d : kDimVars)
      out.push_back({d.name, d.code, defaultOf(d)});
    return out;
  }();
  return specs;
}

const DimVarSpec* DimStyleTableRecord::findVariable(std::string_view name) {
  int i = indexOf(name);
  return i < 0 ? nullptr : &variables()[std::size_t(i)];
}

const DimVarSpec* DimStyleTableRecord::findVariable(int code) {
  int i = indexOf(code);
  return i < 0 ? nullptr : &variables()[std::size_t(i)];
}

DimStyleTableRecord::DimStyleTableRecord() {
  for (const DimVarSpec& s : variables())
    values_.push_back(s.defaultValue);
}

const TypedValue* DimStyleTableRecord::get(std::string_view name) const {
  int i = indexOf(name);
  return i < 0 ? nullptr : &values_[std::size_t(i)];
}

const TypedValue* DimStyleTableRecord::get(int code) const {
  int i = indexOf(code);
  return i < 0 ? nullptr : &values_[std::size_t(i)];
}

double DimStyleTableRecord::real(std::string_view name) const {
  const TypedValue* v = get(name);
  return v ? v->real() : 0.0;
}

int DimStyleTableRecord::integer(std::string_view name) const {
  const TypedValue* v = get(name);
  return v ? int(v->integer()) : 0;
}

std::string DimStyleTableRecord::string(std::string_view name) const {
  const TypedValue* v = get(name);
  return v ? v->str() : std::string();
}

ObjectId DimStyleTableRecord::id(std::string_view name) const {
  const TypedValue* v = get(name);
  return v ? v->id() : ObjectId();
}

ErrorStatus DimStyleTableRecord::assign(std::size_t index, const TypedValue& value) {
  const DimVarDef& d = kDimVars[index];
  TypedValue& slot = values_[index];
  bool numeric = value.isDouble() || value.isInt();
  switch (d.kind) {
    case 'r':
      if (!numeric) return ErrorStatus::eInvalidInput;
      slot = TypedValue(d.code, value.real());
      break;
    case 'i':
      if (!numeric) return ErrorStatus::eInvalidInput;
      slot = TypedValue(d.code, value.integer());
      break;
    case 's':
      if (!value.isString()) return ErrorStatus::eInvalidInput;
      slot = TypedValue(d.code, value.str());
      break;
    default:
      if (!value.isId()) return ErrorStatus::eInvalidInput;
      slot = TypedValue(d.code, value.id());
      break;
  }
  return ErrorStatus::eOk;
}

ErrorStatus DimStyleTableRecord::set(std::string_view name, const TypedValue& value) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  int i = indexOf(name);
  if (i < 0) return ErrorStatus::eKeyNotFound;
  return assign(std::size_t(i), value);
}

ErrorStatus DimStyleTableRecord::set(int code, const TypedValue& value) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  int i = indexOf(code);
  if (i < 0) return ErrorStatus::eKeyNotFound;
  return assign(std::size_t(i), value);
}

const FieldTable& DimStyleTableRecord::recordFields() const {
  static const FieldTable table{
      {"AcDbDimStyleTableRecord", DimStyleFields::all(std::make_index_sequence<kDimVarCount>())}};
  return table;
}

void DimStyleTableRecord::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  SymbolTableRecord::remapReferences(map);
  for (TypedValue& v : values_)
    if (v.isId()) v.value = map(v.id());
}

void DimStyleTableRecord::writeEnding(const DbObject* before) {
  auto* was = dynamic_cast<const DimStyleTableRecord*>(before);
  Database* db = database();
  if (!was || !db || was->values_ == values_) return;
  redrawDimensionsOfStyle(*db, objectId());
}

}  // namespace host::db
