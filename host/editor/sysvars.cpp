// Reading and setting system variables in the session, the document and the drawing header.
#include "host/editor/sysvars.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/dimension_text.h"
#include "host/db/layer_table_record.h"
#include "host/db/symbol_table.h"
#include "host/editor/document.h"
#include "host/editor/sysvar_header_value.h"

namespace host::editor {

namespace {
using db::TypedValue;

// Compares exactly, case included, so the literal passed must be in the table's capitals.
bool is(const SysVarDef& def, std::string_view name) {
  return std::string_view(def.name) == name;
}

// Local time as the host's DATE (Julian day and fraction) and CDATE (YYYYMMDD.HHMMSSmmm).
std::tm localNow(int& millis) {
  // Seconds and milliseconds come from this one reading; two readings could straddle a second and
  // disagree.
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  millis = int(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

double julianDate() {
  int millis = 0;
  std::tm tm = localNow(millis);
  // timegm may rewrite its argument, so it works on a copy.
  std::tm utcView = tm;
  double localSeconds = double(timegm(&utcView)) + millis / 1000.0;  // local time as if UTC
  // 2440587.5 is the Julian date at which 1970 began. A local time 1.5 days later has 129600
  // seconds, which gives 1.5 + 2440587.5 = 2440589.0.
  return localSeconds / 86400.0 + 2440587.5;
}

double calendarDate() {
  int millis = 0;
  std::tm tm = localNow(millis);
  // tm_year counts from 1900 and tm_mon from 0, hence the corrections.
  double day = (tm.tm_year + 1900) * 10000.0 + (tm.tm_mon + 1) * 100.0 + tm.tm_mday;
  double time = tm.tm_hour * 1e4 + tm.tm_min * 1e2 + tm.tm_sec + millis / 1000.0;
  // The time becomes the fraction: 14:07:09.250 is 140709.25, and divided by 1e6 it is 0.14070925.
  return day + time / 1e6;
}

// Variables the host computes on every read.
bool computed(const SysVarDef& def, const Document* doc, TypedValue& out) {
  // A name that matches no branch returns false, and get() then goes on to the stored value.
  if (is(def, "DATE"))
    out = TypedValue(RTREAL, julianDate());
  else if (is(def, "CDATE"))
    out = TypedValue(RTREAL, calendarDate());
  else if (doc && is(def, "DWGNAME"))
    out = TypedValue(RTSTR, doc->name());
  else if (doc && is(def, "DWGPREFIX"))
    out = TypedValue(RTSTR, doc->folder());
  else if (doc && is(def, "DWGTITLED"))
    out = TypedValue(RTSHORT, doc->path().empty() ? 0 : 1);
  else if (doc && is(def, "DBMOD"))
    // Read from the drawing itself, so that a change counts at once whoever made it: a command
    // typed or run by LISP or a module, an expression's entmake, a window's button.
    out = TypedValue(RTSHORT, doc->isModified() ? 1 : 0);
  else if (doc && is(def, "DIMUNIT"))
    // The older hosts' DIMUNIT follows DIMLUNIT and DIMFRAC, which replaced it.
    out = TypedValue(RTSHORT,
                     db::lunitToDimUnit(int(doc->database().header().integer("DIMLUNIT", 2)),
                                        int(doc->database().header().integer("DIMFRAC", 0))));
  else
    return false;
  return true;
}

bool isComputed(const SysVarDef& def) {
  // The names that set() refuses even from the host. DIMUNIT is computed on reading too but is
  // left out, because set() translates it into other variables.
  return is(def, "DATE") || is(def, "CDATE") || is(def, "DWGNAME") || is(def, "DWGPREFIX") ||
         is(def, "DWGTITLED") || is(def, "DBMOD");
}

// Gives 0 when the header's list has no variable of this name.
int headerCode(const SysVarDef& def) {
  for (const db::HeaderVarDef& h : db::HeaderVars::known())
    if (sameIgnoringAsciiCase(h.name, def.name)) return h.code;
  return 0;
}

bool inRange(const SysVarDef& def, double v) {
  // Must come first: with the default min 1 and max 0 the tests below would refuse every value.
  if (def.min > def.max) return true;
  if (def.minExclusive ? v <= def.min : v < def.min) return false;
  return v <= def.max;
}

// The value in the variable's own type; false when it is of another kind or out of range.
bool checkedValue(const SysVarDef& def, const TypedValue& value, TypedValue& out) {
  bool numeric = value.isInt() || value.isDouble();
  switch (def.type) {
    case RTSHORT:
    case RTLONG: {
      if (!numeric) return false;
      double v = value.real();
      // Reals are accepted for integers when they have no fraction: 3.0 passes, 3.5 does not.
      // Infinity and NaN must be stopped before the cast to an integer, which is undefined for
      // them.
      if (!std::isfinite(v) || v != std::trunc(v)) return false;
      double limit = def.type == RTSHORT ? 32767.0 : 2147483647.0;
      // The negative side reaches one further, so a short runs from -32768 to 32767.
      if (v < -limit - 1 || v > limit || !inRange(def, v)) return false;
      out = TypedValue(def.type, std::int64_t(v));
      return true;
    }
    case RTREAL:
      if (!numeric || !std::isfinite(value.real()) || !inRange(def, value.real())) return false;
      out = TypedValue(def.type, value.real());
      return true;
    case RTPOINT:
    case RT3DPOINT: {
      if (!value.isPoint()) return false;
      geom::Point3d p = value.point();
      // Cleared before the finiteness test, so an unusable z does not spoil a 2D point.
      if (def.type == RTPOINT) p.z = 0;
      for (double c : {p.x, p.y, p.z})
        if (!std::isfinite(c)) return false;
      if (!inRange(def, p.x) || !inRange(def, p.y)) return false;
      if (def.type == RT3DPOINT && !inRange(def, p.z)) return false;
      out = TypedValue(def.type, p);
      return true;
    }
    case RTSTR:
      if (!value.isString()) return false;
      out = TypedValue(def.type, value.str());
      return true;
  }
  return false;
}

// Names of records must name one that exists; the record's own spelling is kept.
ErrorStatus checkRecordName(const SysVarDef& def, const db::Database& db, TypedValue& value) {
  db::Database::TableIndex table;
  if (is(def, "CLAYER"))
    table = db::Database::kLayerTable;
  else if (is(def, "CELTYPE"))
    table = db::Database::kLinetypeTable;
  else if (is(def, "TEXTSTYLE"))
    table = db::Database::kTextStyleTable;
  else if (is(def, "DIMSTYLE"))
    table = db::Database::kDimStyleTable;
  else
    return ErrorStatus::eOk;
  db::ObjectId id = db.findRecord(table, value.str());
  if (id.isNull()) return ErrorStatus::eInvalidInput;
  if (table == db::Database::kLayerTable) {
    auto* layer = db::objectCast<db::LayerTableRecord>(db.peek(id));
    // A frozen layer cannot be made current, though its record exists.
    if (layer && layer->isFrozen()) return ErrorStatus::eInvalidInput;
  }
  // Replaces what was typed: "walls" becomes "Walls" if the record is spelled so.
  value.value = db.recordName(id);
  return ErrorStatus::eOk;
}

}  // namespace

ErrorStatus SysVars::get(const Document* doc, std::string_view name, TypedValue& out) const {
  const SysVarDef* def = find(name);
  if (!def) return ErrorStatus::eKeyNotFound;
  if (def->scope != SysVarScope::kSession && !doc) return ErrorStatus::eNoDatabase;
  if (computed(*def, doc, out)) return ErrorStatus::eOk;
  // Set before the lookup, so the default stands when nothing is stored or the header's value is
  // of another kind.
  out = def->defaultValue;
  switch (def->scope) {
    case SysVarScope::kDrawing:
      if (const TypedValue* h = doc->database().header().find(def->name))
        headerToResult(def->type, *h, out);
      break;
    case SysVarScope::kDocument:
      if (auto it = doc->vars().find(def->name); it != doc->vars().end()) out = it->second;
      break;
    case SysVarScope::kSession:
      // A value set in the session takes precedence over the environment, which is read afresh on
      // each call.
      if (auto it = session_.find(def->name); it != session_.end()) {
        out = it->second;
      } else if (is(*def, "ACADPREFIX")) {
        const char* prefix = std::getenv("QV_ACADPREFIX");
        out = TypedValue(RTSTR, prefix ? prefix : "");
      }
      break;
  }
  return ErrorStatus::eOk;
}

ErrorStatus SysVars::set(Document* doc, std::string_view name, const TypedValue& value,
                         bool byHost) {
  const SysVarDef* def = find(name);
  if (!def) return ErrorStatus::eKeyNotFound;
  if ((def->readOnly && !byHost) || isComputed(*def)) return ErrorStatus::eNotApplicable;
  if (def->scope != SysVarScope::kSession && !doc) return ErrorStatus::eNoDatabase;
  TypedValue checked;
  if (!checkedValue(*def, value, checked)) return ErrorStatus::eInvalidInput;
  // Stored in one spelling: "red" becomes "1" and "bylayer" becomes "BYLAYER".
  if (is(*def, "CECOLOR")) {
    std::optional<int> index = parseColorText(checked.str());
    if (!index) return ErrorStatus::eInvalidInput;
    checked.value = colorText(*index);
  }
  if (is(*def, "CTAB") && checked.str().empty()) return ErrorStatus::eInvalidInput;
  if (is(*def, "DIMUNIT")) {
    // Kept as DIMLUNIT and DIMFRAC, which the drawing file holds.
    int lunit = 2, frac = 0;
    db::dimUnitToLunit(int(checked.integer()), lunit, frac);
    db::HeaderVars& header = doc->database().header();
    if (ErrorStatus es = header.set("DIMLUNIT", TypedValue(70, lunit)); !ok(es)) return es;
    // DIMFRAC is written for units 4 and 5 only; for the others its old value stays.
    if (lunit == 4 || lunit == 5) header.set("DIMFRAC", TypedValue(70, frac));
    return ErrorStatus::eOk;
  }

  switch (def->scope) {
    case SysVarScope::kDrawing: {
      db::Database& db = doc->database();
      // Must precede the write, because it also puts the record's own spelling into `checked`.
      if (ErrorStatus es = checkRecordName(*def, db, checked); !ok(es)) return es;
      // Here a colour turns from text back into a number: "1" is stored as 1.
      if (ErrorStatus es = db.setHeaderVar(def->name, resultToHeader(headerCode(*def), checked));
          !ok(es))
        return es;
      break;
    }
    case SysVarScope::kDocument:
      // Keyed by the table's spelling, as get() looks it up, whatever case the caller used.
      doc->vars()[def->name] = checked;
      break;
    case SysVarScope::kSession:
      session_[def->name] = checked;
      break;
  }
  // Comes after the store, so a callback that reads the variable sees the new value. A refused
  // value returns earlier and reports nothing.
  if (changed_) changed_(def->name);
  return ErrorStatus::eOk;
}

int SysVars::getShort(const Document* doc, std::string_view name, int fallback) const {
  TypedValue v;
  // The fallback also covers a drawing or document variable asked for without a document.
  if (!ok(get(doc, name, v)) || !(v.isInt() || v.isDouble())) return fallback;
  return int(v.integer());
}

double SysVars::getReal(const Document* doc, std::string_view name, double fallback) const {
  TypedValue v;
  if (!ok(get(doc, name, v)) || !(v.isInt() || v.isDouble())) return fallback;
  return v.real();
}

std::string SysVars::getString(const Document* doc, std::string_view name,
                               std::string fallback) const {
  TypedValue v;
  // Numbers are not turned into text: asking for LUPREC this way gives the fallback.
  if (!ok(get(doc, name, v)) || !v.isString()) return fallback;
  return v.str();
}

geom::Point3d SysVars::getPoint(const Document* doc, std::string_view name) const {
  TypedValue v;
  // There is no fallback argument, so a caller cannot tell a failed read from a stored point equal
  // to the default one.
  if (!ok(get(doc, name, v)) || !v.isPoint()) return {};
  return v.point();
}

}  // namespace host::editor
