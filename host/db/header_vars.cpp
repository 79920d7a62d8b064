/*
 * Keeps the header variables of a drawing: a fixed table gives each known name its group code and
 * default, and each HeaderVars object starts as a copy of those defaults. Values come in by set(),
 * which fits them to the table's code and kind, or by setRaw(), which stores groups as given.
 * Because setRaw() may leave another kind behind, the typed getters check before they convert and
 * otherwise give the caller's fallback. Names match without regard to ASCII case.
 */
#include "host/db/header_vars.h"

#include <array>

#include "host/base/ascii_case.h"
#include "host/db/dim_style_table_record.h"
#include "host/db/symbol_table.h"

namespace host::db {

namespace {
using geom::Point3d;

HeaderVarDef textVar(const char* name, int code, const char* value) {
  return {name, code, TypedValue(code, std::string(value))};
}
HeaderVarDef realVar(const char* name, double value, int code = 40) {
  return {name, code, TypedValue(code, value)};
}
HeaderVarDef intVar(const char* name, int value, int code = 70) {
  return {name, code, TypedValue(code, value)};
}
HeaderVarDef pointVar(const char* name, double x, double y, double z = 0) {
  return {name, 10, TypedValue(10, Point3d(x, y, z))};
}

// A dimension variable with the default of the dimension style record, in the header's own
// form: reals 40, integers 70, block names 1, the text style by name (7).
HeaderVarDef dimVar(const char* name) {
  // The name must be one that findVariable knows, since the result is used without a test. The
  // record's own group code is not used; the kind of its default picks the header's code.
  const DimVarSpec* s = DimStyleTableRecord::findVariable(name);
  const TypedValue& v = s->defaultValue;
  if (v.isDouble()) return realVar(name, v.real());
  if (v.isInt()) return intVar(name, int(v.integer()));
  if (v.isString()) return textVar(name, 1, v.str().c_str());
  // What is left is neither number nor text in the record, so its default cannot be taken over:
  // the text style gets a name and the others start empty.
  if (std::string_view(name) == "DIMTXSTY") return textVar(name, 7, "STANDARD");
  return textVar(name, 1, "");
}

// The user coordinate system of model space, and the same variables of paper space ("P" before
// each name), in the file's order.
using UcsNames = std::array<const char*, 13>;
// addUcsVars goes by position, so both lists must keep this order: base and name, origin, X and Y
// axis, reference and view, then six origins from index 7 on.
constexpr UcsNames kModelUcs = {"UCSBASE",      "UCSNAME",     "UCSORG",       "UCSXDIR",
                                "UCSYDIR",      "UCSORTHOREF", "UCSORTHOVIEW", "UCSORGTOP",
                                "UCSORGBOTTOM", "UCSORGLEFT",  "UCSORGRIGHT",  "UCSORGFRONT",
                                "UCSORGBACK"};
constexpr UcsNames kPaperUcs = {"PUCSBASE",      "PUCSNAME",     "PUCSORG",       "PUCSXDIR",
                                "PUCSYDIR",      "PUCSORTHOREF", "PUCSORTHOVIEW", "PUCSORGTOP",
                                "PUCSORGBOTTOM", "PUCSORGLEFT",  "PUCSORGRIGHT",  "PUCSORGFRONT",
                                "PUCSORGBACK"};

void addUcsVars(std::vector<HeaderVarDef>& vars, const UcsNames& n) {
  vars.insert(vars.end(),
              {textVar(n[0], 2, ""), textVar(n[1], 2, ""), pointVar(n[2], 0, 0),
               pointVar(n[3], 1, 0), pointVar(n[4], 0, 1), textVar(n[5], 2, ""), intVar(n[6], 0)});
  // The origins of the six orthographic views.
  for (std::size_t i = 7; i < n.size(); ++i)
    vars.push_back(pointVar(n[i], 0, 0));
}
}  // namespace

// Built on the first call and then kept, so references into the table stay good while the program
// runs. The constructor copies the defaults in this order, so a new variable belongs where the
// file has it.
const std::vector<HeaderVarDef>& HeaderVars::known() {
  // In the order of the HEADER section of an R2000 file.
  static const std::vector<HeaderVarDef> specs = [] {
    // The default also fixes the kind that set() converts to: LTSCALE is a real through realVar,
    // ORTHOMODE an integer through intVar. The list is built in three steps because the UCS
    // variables in its middle are generated from name lists.
    std::vector<HeaderVarDef> vars = {
        textVar("ACADVER", 1, "AC1015"),
        intVar("ACADMAINTVER", 0),
        textVar("DWGCODEPAGE", 3, "ANSI_949"),
        pointVar("INSBASE", 0, 0),
        pointVar("EXTMIN", 0, 0),
        pointVar("EXTMAX", 0, 0),
        pointVar("LIMMIN", 0, 0),
        pointVar("LIMMAX", 420, 297),
        intVar("ORTHOMODE", 0),
        intVar("REGENMODE", 1),
        intVar("FILLMODE", 1),
        intVar("QTEXTMODE", 0),
        intVar("MIRRTEXT", 0),
        realVar("LTSCALE", 1.0),
        intVar("ATTMODE", 1),
        realVar("TEXTSIZE", 2.5),
        realVar("TRACEWID", 1.0),
        textVar("TEXTSTYLE", 7, "STANDARD"),
        textVar("CLAYER", 8, "0"),
        textVar("CELTYPE", 6, "BYLAYER"),
        intVar("CECOLOR", 256, 62),
        realVar("CELTSCALE", 1.0),
        intVar("DISPSILH", 0),
        dimVar("DIMSCALE"),
        dimVar("DIMASZ"),
        dimVar("DIMEXO"),
        dimVar("DIMDLI"),
        dimVar("DIMEXE"),
        dimVar("DIMRND"),
        dimVar("DIMDLE"),
        dimVar("DIMTP"),
        dimVar("DIMTM"),
        dimVar("DIMTXT"),
        dimVar("DIMCEN"),
        dimVar("DIMTSZ"),
        dimVar("DIMTOL"),
        dimVar("DIMLIM"),
        dimVar("DIMTIH"),
        dimVar("DIMTOH"),
        dimVar("DIMSE1"),
        dimVar("DIMSE2"),
        dimVar("DIMTAD"),
        dimVar("DIMZIN"),
        dimVar("DIMBLK"),
        intVar("DIMASO", 1),
        intVar("DIMSHO", 1),
        dimVar("DIMPOST"),
        dimVar("DIMAPOST"),
        dimVar("DIMALT"),
        dimVar("DIMALTD"),
        dimVar("DIMALTF"),
        dimVar("DIMLFAC"),
        dimVar("DIMTOFL"),
        dimVar("DIMTVP"),
        dimVar("DIMTIX"),
        dimVar("DIMSOXD"),
        dimVar("DIMSAH"),
        dimVar("DIMBLK1"),
        dimVar("DIMBLK2"),
        textVar("DIMSTYLE", 2, "STANDARD"),
        dimVar("DIMCLRD"),
        dimVar("DIMCLRE"),
        dimVar("DIMCLRT"),
        dimVar("DIMTFAC"),
        dimVar("DIMGAP"),
        dimVar("DIMJUST"),
        dimVar("DIMSD1"),
        dimVar("DIMSD2"),
        dimVar("DIMTOLJ"),
        dimVar("DIMTZIN"),
        dimVar("DIMALTZ"),
        dimVar("DIMALTTZ"),
        dimVar("DIMUPT"),
        dimVar("DIMDEC"),
        dimVar("DIMTDEC"),
        dimVar("DIMALTU"),
        dimVar("DIMALTTD"),
        dimVar("DIMTXSTY"),
        dimVar("DIMAUNIT"),
        dimVar("DIMADEC"),
        dimVar("DIMALTRND"),
        dimVar("DIMAZIN"),
        dimVar("DIMDSEP"),
        dimVar("DIMATFIT"),
        dimVar("DIMFRAC"),
        dimVar("DIMLDRBLK"),
        dimVar("DIMLUNIT"),
        dimVar("DIMLWD"),
        dimVar("DIMLWE"),
        dimVar("DIMTMOVE"),
        dimVar("DIMFIT"),
        intVar("DIMASSOC", 2, 280),
        intVar("LUNITS", 2),
        intVar("LUPREC", 4),
        realVar("SKETCHINC", 1.0),
        realVar("FILLETRAD", 0.0),
        intVar("AUNITS", 0),
        intVar("AUPREC", 0),
        textVar("MENU", 1, "acad"),
        realVar("ELEVATION", 0.0),
        realVar("PELEVATION", 0.0),
        realVar("THICKNESS", 0.0),
        intVar("LIMCHECK", 0),
        realVar("CHAMFERA", 0.0),
        realVar("CHAMFERB", 0.0),
        realVar("CHAMFERC", 0.0),
        realVar("CHAMFERD", 0.0),
        intVar("SKPOLY", 0),
        realVar("TDCREATE", 0.0),
        realVar("TDUCREATE", 0.0),
        realVar("TDUPDATE", 0.0),
        realVar("TDUUPDATE", 0.0),
        realVar("TDINDWG", 0.0),
        realVar("TDUSRTIMER", 0.0),
        intVar("USRTIMER", 1),
        realVar("ANGBASE", 0.0, 50),
        intVar("ANGDIR", 0),
        intVar("PDMODE", 0),
        realVar("PDSIZE", 0.0),
        realVar("PLINEWID", 0.0),
        intVar("SNAPSTYLE", 0),
        intVar("SPLFRAME", 0),
        intVar("SPLINETYPE", 6),
        intVar("SPLINESEGS", 8),
        {"HANDSEED", 5, TypedValue(5, std::string("0"))},
        intVar("SURFTAB1", 6),
        intVar("SURFTAB2", 6),
        intVar("SURFTYPE", 6),
        intVar("SURFU", 6),
        intVar("SURFV", 6),
    };
    // Thirteen variables for model space, then the thirteen for paper space, between SURFV and
    // USERI1.
    for (const UcsNames& names : {kModelUcs, kPaperUcs})
      addUcsVars(vars, names);
    vars.insert(vars.end(),
                {
                    intVar("USERI1", 0),
                    intVar("USERI2", 0),
                    intVar("USERI3", 0),
                    intVar("USERI4", 0),
                    intVar("USERI5", 0),
                    realVar("USERR1", 0.0),
                    realVar("USERR2", 0.0),
                    realVar("USERR3", 0.0),
                    realVar("USERR4", 0.0),
                    realVar("USERR5", 0.0),
                    intVar("WORLDVIEW", 1),
                    intVar("SHADEDGE", 3),
                    intVar("SHADEDIF", 70),
                    intVar("TILEMODE", 1),
                    intVar("MAXACTVP", 64),
                    pointVar("PINSBASE", 0, 0),
                    intVar("PLIMCHECK", 0),
                    pointVar("PEXTMIN", 0, 0),
                    pointVar("PEXTMAX", 0, 0),
                    pointVar("PLIMMIN", 0, 0),
                    pointVar("PLIMMAX", 420, 297),
                    intVar("UNITMODE", 0),
                    intVar("VISRETAIN", 1),
                    intVar("PLINEGEN", 0),
                    intVar("PSLTSCALE", 1),
                    intVar("TREEDEPTH", 3020),
                    textVar("CMLSTYLE", 2, "STANDARD"),
                    intVar("CMLJUST", 0),
                    realVar("CMLSCALE", 20.0),
                    intVar("PROXYGRAPHICS", 1),
                    intVar("MEASUREMENT", 1),
                    intVar("CELWEIGHT", -1, 370),
                    intVar("ENDCAPS", 0, 280),
                    intVar("JOINSTYLE", 0, 280),
                    intVar("LWDISPLAY", 0, 290),
                    intVar("INSUNITS", 4),
                    textVar("HYPERLINKBASE", 1, ""),
                    textVar("STYLESHEET", 1, ""),
                    intVar("XEDIT", 1, 290),
                    intVar("CEPSNTYPE", 0, 380),
                    intVar("PSTYLEMODE", 1, 290),
                    textVar("FINGERPRINTGUID", 2, "{00000000-0000-0000-0000-000000000000}"),
                    textVar("VERSIONGUID", 2, "{00000000-0000-0000-0000-000000000000}"),
                    intVar("EXTNAMES", 1, 290),
                    realVar("PSVPSCALE", 0.0),
                    intVar("OLESTARTUP", 0, 290),
                });
    return vars;
  }();
  return specs;
}

// Each known variable gets an entry with exactly one value. set() depends on this, as it uses the
// entry it looks up without a null test. Filling in defaults does not raise changes_.
HeaderVars::HeaderVars() {
  for (const HeaderVarDef& s : known())
    entries_.push_back({s.name, {s.value}});
}

// A plain scan in entry order, so "clayer" finds CLAYER. Null means the name was neither in the
// table nor added by setRaw().
HeaderVars::Entry* HeaderVars::lookup(std::string_view name) {
  for (Entry& e : entries_)
    if (sameIgnoringAsciiCase(e.name, name)) return &e;
  return nullptr;
}

const HeaderVars::Entry* HeaderVars::lookup(std::string_view name) const {
  return const_cast<HeaderVars*>(this)->lookup(name);
}

const TypedValue* HeaderVars::find(std::string_view name) const {
  const Entry* e = lookup(name);
  // Only the first group is given, even if setRaw() stored several, and an empty list counts as
  // not found. Do not hold the pointer across a write to the same variable, which replaces the
  // values it points into.
  return e && !e->values.empty() ? &e->values.front() : nullptr;
}

double HeaderVars::real(std::string_view name, double fallback) const {
  const TypedValue* v = find(name);
  // Either number kind will do, so an integer stored by setRaw() for a real variable can still be
  // read; text or a point gives the fallback.
  return v && (v->isDouble() || v->isInt()) ? v->real() : fallback;
}

std::int64_t HeaderVars::integer(std::string_view name, std::int64_t fallback) const {
  const TypedValue* v = find(name);
  return v && (v->isDouble() || v->isInt()) ? v->integer() : fallback;
}

std::string HeaderVars::string(std::string_view name, std::string fallback) const {
  const TypedValue* v = find(name);
  // No conversion here: a number held under the name gives the fallback, not its digits.
  return v && v->isString() ? v->str() : fallback;
}

geom::Point3d HeaderVars::point(std::string_view name, geom::Point3d fallback) const {
  const TypedValue* v = find(name);
  return v && v->isPoint() ? v->point() : fallback;
}

ErrorStatus HeaderVars::set(std::string_view name, const TypedValue& value) {
  for (const HeaderVarDef& s : known()) {
    if (!sameIgnoringAsciiCase(s.name, name)) continue;
    // index() tells which kind of value is held. A text for LTSCALE is refused and leaves both
    // entry and counter as they were.
    if (s.value.value.index() != value.value.index()) {
      // Integers and reals stand for each other; any other kind is refused.
      bool numeric = (s.value.isDouble() || s.value.isInt()) && (value.isDouble() || value.isInt());
      if (!numeric) return ErrorStatus::eInvalidInput;
    }
    TypedValue v = value;
    // The caller's group code gives way to the table's, and numbers take the table's kind: an
    // integer 2 for LTSCALE is stored as the real 2.0 under 40, a real 1.0 for ORTHOMODE as the
    // integer 1 under 70.
    v.code = s.code;
    if (s.value.isDouble()) v.value = value.real();
    if (s.value.isInt()) v.value = value.integer();
    // The conversion comes before the comparison below, so an integer 1 given to an LTSCALE of 1.0
    // is no change.
    Entry* entry = lookup(s.name);
    // A variable given the value it holds is no change of the drawing (DBMOD stays as it is).
    if (entry->values.size() == 1 && entry->values.front() == v) return ErrorStatus::eOk;
    // Replaces the whole list, so several groups left by setRaw() shrink to one.
    entry->values = {v};
    ++changes_;
    return ErrorStatus::eOk;
  }
  // An unknown name is not refused but kept as given, with the caller's code and kind.
  setRaw(name, {value});
  return ErrorStatus::eOk;
}

void HeaderVars::setRaw(std::string_view name, TypedValues values) {
  // Counted even when the new values equal the old ones, unlike in set().
  ++changes_;
  // No code or kind is checked, not even for known names. A new name goes behind the existing
  // entries, in the spelling first given.
  if (Entry* e = lookup(name))
    e->values = std::move(values);
  else
    entries_.push_back({std::string(name), std::move(values)});
}

}  // namespace host::db
