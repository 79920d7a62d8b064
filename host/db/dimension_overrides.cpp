// Dimension variable overrides kept in the "ACAD" extended data of a dimension.
#include <algorithm>

#include "host/base/ascii_case.h"
#include "host/db/dimension.h"
#include "host/db/symbol_table.h"

namespace host::db {

namespace {

constexpr const char* kApp = "ACAD";
constexpr const char* kSection = "DSTYLE";

// The DSTYLE section of the ACAD data: [begin, end), end after its closing brace.
bool findSection(const TypedValues& list, std::size_t& begin, std::size_t& end) {
  // Stopping one short of the end lets each step look at the item after the name, which must be
  // the opening brace; a section name without one is passed over.
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    if (list[i].code != 1000 || !sameIgnoringAsciiCase(list[i].str(), kSection)) continue;
    if (list[i + 1].code != 1002 || list[i + 1].str() != "{") continue;
    begin = i;
    end = i + 2;
    // The first closing brace ends the section. If there is none, the section runs to the end of
    // the list and `end` is its size.
    while (end < list.size() && !(list[end].code == 1002 && list[end].str() == "}"))
      ++end;
    if (end < list.size()) ++end;
    return true;
  }
  return false;
}

// The extended data group that holds a value of the variable `dxfCode`; 0 when the value
// does not suit the variable.
TypedValue toXData(int dxfCode, const TypedValue& v) {
  switch (valueTypeOf(dxfCode)) {
    case ValueType::kDouble:
      if (v.isDouble() || v.isInt()) return TypedValue(1040, v.real());
      break;
    case ValueType::kInt16:
    case ValueType::kInt32:
    case ValueType::kBool:
      if (v.isInt() || v.isDouble()) return TypedValue(1070, v.integer());
      break;
    case ValueType::kString:
      if (v.isString()) return TypedValue(1000, v.str());
      break;
    case ValueType::kObjectId:
    case ValueType::kHandle:
      if (v.isId()) return TypedValue(1005, v.id().handle());
      if (v.isHandle()) return TypedValue(1005, v.handle());
      break;
    default:
      break;
  }
  return TypedValue();
}

}  // namespace

// Reads the section afresh from the extended data on each call, as pairs of a 1070 group with the
// variable's code and a group with its value. No ACAD data or no section gives an empty map, and
// of two pairs with the same code the later one holds.
std::map<int, TypedValue> Dimension::dimVarOverrides() const {
  std::map<int, TypedValue> out;
  const TypedValues* list = xdata().find(kApp);
  std::size_t begin = 0, end = 0;
  if (!list || !findSection(*list, begin, end)) return out;
  const Database* db = database();
  // The first pair lies past the name and the opening brace. With two pairs in a section at 0, the
  // items are 0 to 6 and `end` is 7, so `i` takes 2 and 4 and the bound keeps the closing brace at
  // 6 from being read as a key.
  for (std::size_t i = begin + 2; i + 1 < end; i += 2) {
    const TypedValue& key = (*list)[i];
    const TypedValue& value = (*list)[i + 1];
    if (key.code != 1070) break;
    int code = int(key.integer());
    switch (value.code) {
      case 1040:
        out[code] = TypedValue(code, value.real());
        break;
      case 1070:
      case 1071:
        out[code] = TypedValue(code, value.integer());
        break;
      case 1005: {
        ObjectId id =
            value.isId() ? value.id() : (db ? db->idFromHandle(value.handle()) : ObjectId());
        // A handle that leads to no object stays a handle, which toXData can write back for a
        // variable that holds an id or a handle.
        out[code] = id.isNull() ? TypedValue(code, value.handle()) : TypedValue(code, id);
        break;
      }
      default:
        out[code] = TypedValue(code, value.str());
        break;
    }
  }
  return out;
}

std::optional<TypedValue> Dimension::dimVarOverride(int dxfCode) const {
  std::map<int, TypedValue> all = dimVarOverrides();
  auto it = all.find(dxfCode);
  if (it == all.end()) return std::nullopt;
  return it->second;
}

namespace {

// Puts the new section where the old one stood, or at the end when there was none, and leaves the
// other ACAD data as it is. An empty map only takes the section out.
void writeOverrides(XData& xdata, const std::map<int, TypedValue>& overrides) {
  TypedValues list;
  if (const TypedValues* old = xdata.find(kApp)) list = *old;
  std::size_t begin = 0, end = 0;
  if (findSection(list, begin, end))
    list.erase(list.begin() + std::ptrdiff_t(begin), list.begin() + std::ptrdiff_t(end));
  else
    begin = list.size();
  if (!overrides.empty()) {
    TypedValues section{{1000, kSection}, {1002, "{"}};
    for (const auto& [code, value] : overrides) {
      section.emplace_back(1070, code);
      section.push_back(toXData(code, value));
    }
    section.emplace_back(1002, "}");
    list.insert(list.begin() + std::ptrdiff_t(begin), section.begin(), section.end());
  }
  xdata.set(kApp, std::move(list));
}

}  // namespace

ErrorStatus Dimension::setDimVarOverride(int dxfCode, const TypedValue& value) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  // Tested before anything is changed, so a value that does not suit the variable leaves the data
  // as it was.
  if (toXData(dxfCode, value).code == 0) return ErrorStatus::eInvalidInput;
  std::map<int, TypedValue> all = dimVarOverrides();
  TypedValue v = value;
  v.code = dxfCode;
  all[dxfCode] = v;
  writeOverrides(xdata(), all);
  return ErrorStatus::eOk;
}

ErrorStatus Dimension::removeDimVarOverride(int dxfCode) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  std::map<int, TypedValue> all = dimVarOverrides();
  if (all.erase(dxfCode) == 0) return ErrorStatus::eKeyNotFound;
  writeOverrides(xdata(), all);
  return ErrorStatus::eOk;
}

ErrorStatus Dimension::clearOverrides() {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  writeOverrides(xdata(), {});
  return ErrorStatus::eOk;
}

// An override that is not a number is passed over in favour of the style and then the header.
// Without a database the fallback is returned before the style is looked at.
double Dimension::dimVarReal(int dxfCode, const char* headerName, double fallback) const {
  if (auto v = dimVarOverride(dxfCode); v && (v->isDouble() || v->isInt())) return v->real();
  const Database* db = database();
  if (!db) return fallback;
  // The style's value through its own group table, so that any DIMSTYLE kind serves.
  if (const DbObject* style = db->peek(dimensionStyle())) {
    if (const Field* f = findField(style->fieldTable(), dxfCode)) {
      TypedValue v = f->get(*style, db);
      if (v.isDouble() || v.isInt()) return v.real();
    }
  }
  return db->header().real(headerName, fallback);
}

}  // namespace host::db
