// The host's system variables: names, types, scopes, defaults (a metric drawing) and ranges.
#include <limits>
#include <unordered_map>

#include "host/base/ascii_case.h"
#include "host/db/header_vars.h"
#include "host/db/symbol_table.h"
#include "host/editor/host_record.h"
#include "host/editor/sysvar_header_value.h"
#include "host/editor/sysvars.h"

namespace host::editor {

namespace {
using db::TypedValue;
using geom::Point3d;
constexpr SysVarScope kDrawing = SysVarScope::kDrawing;
constexpr SysVarScope kDocument = SysVarScope::kDocument;
constexpr SysVarScope kSession = SysVarScope::kSession;
// Serves as "no upper limit": a range check needs max to be at least min, and no finite value
// exceeds this one.
constexpr double kHuge = std::numeric_limits<double>::max();

// The definition leaves here with min 1 and max 0, the pair that switches the range check off. One
// of the wrappers below has to set a range if the variable needs one; without it a short is held
// only to whole numbers of 16 bits.
SysVarDef shortVar(const char* name, SysVarScope scope, int value) {
  return {name, RTSHORT, scope, TypedValue(RTSHORT, value)};
}
SysVarDef realVar(const char* name, SysVarScope scope, double value) {
  return {name, RTREAL, scope, TypedValue(RTREAL, value)};
}
// Points are two-dimensional unless the caller passes RT3DPOINT; for RTPOINT a set drops z and
// checks only x and y.
SysVarDef pointVar(const char* name, SysVarScope scope, Point3d value, int type = RTPOINT) {
  return {name, type, scope, TypedValue(type, value)};
}
// Strings take no range: checkedValue does not look at min and max for RTSTR, so wrapping one in
// range() would have no effect.
SysVarDef stringVar(const char* name, SysVarScope scope, const char* value) {
  return {name, RTSTR, scope, TypedValue(RTSTR, value)};
}

// A variable kept in the drawing's header, with the header's default.
SysVarDef drawingVar(const char* name, int type) {
  // The default starts empty and is filled from the header's own list, converted to the variable's
  // type. It stays empty when the list has no such name or holds a value of another kind, since
  // headerToResult then leaves it alone. A colour of 256 in the list becomes the text "BYLAYER"
  // here.
  SysVarDef s{name, type, kDrawing, TypedValue()};
  for (const db::HeaderVarDef& h : db::HeaderVars::known())
    if (sameIgnoringAsciiCase(h.name, name)) headerToResult(type, h.value, s.defaultValue);
  return s;
}

// The wrappers take a definition by value and return the changed copy, so they can be nested in
// any depth around a variable. A read-only variable can still be set by the host through the
// byHost argument of SysVars::set.
SysVarDef readOnly(SysVarDef s) {
  s.readOnly = true;
  return s;
}
// Both ends are allowed values. For a point the same two limits apply to each coordinate checked.
SysVarDef range(SysVarDef s, double min, double max) {
  s.min = min;
  s.max = max;
  return s;
}
// Shorts must be whole numbers, so this range leaves exactly 0 and 1.
SysVarDef flag(SysVarDef s) {
  return range(s, 0, 1);
}
SysVarDef atLeast(SysVarDef s, double min) {
  return range(s, min, kHuge);
}
// Zero itself is refused: for LTSCALE 0 fails and 0.001 passes. SNAPUNIT is a 2D point, so x and y
// must both be above zero while its z of 0 is not checked.
SysVarDef positive(SysVarDef s) {
  s = range(s, 0, kHuge);
  s.minExclusive = true;
  return s;
}

// The dimension variables of the header that the list below does not give itself.
void addDimensionVars(std::vector<SysVarDef>& specs) {
  // Runs over the header's list and adds what `specs` lacks. The search covers entries added by
  // this loop too, so a name repeated in the header's list is added once.
  for (const db::HeaderVarDef& h : db::HeaderVars::known()) {
    std::string_view name = h.name;
    if (name.substr(0, 3) != "DIM") continue;
    bool listed = false;
    for (const SysVarDef& s : specs)
      listed = listed || name == s.name;
    // Entries written out by hand win, which keeps their ranges and scopes: DIMDEC stays within 0
    // to 8, and DIMUNIT stays a document variable. Adding them again would put two definitions of
    // one name in specs().
    if (listed) continue;
    // The type follows the header's default value: a double gives a real, an integer a short, and
    // anything else a string. No range is set for these variables.
    int type = h.value.isDouble() ? RTREAL : h.value.isInt() ? RTSHORT : RTSTR;
    // The definition keeps the name as a bare pointer into the header's list, so that list must
    // last as long as this table.
    specs.push_back(drawingVar(h.name, type));
  }
}

std::vector<SysVarDef> buildSpecs() {
  const Point3d origin;
  // Entries read from the inside out: positive(drawingVar("LTSCALE", RTREAL)) takes the header's
  // default, then gets a lower limit of 0 that is itself excluded. Session and document variables
  // state their default here, while drawing variables need an entry of the same name in the
  // header's list to have one. Names must be in capitals, because SysVars::find looks them up that
  // way. Defaults do not pass through the range check, so a new one has to be chosen within its
  // own limits.
  std::vector<SysVarDef> specs = {
      // The program.
      readOnly(stringVar("ACADVER", kSession, "15.0")),
      readOnly(stringVar("ACADPREFIX", kSession, "")),             // QV_ACADPREFIX when not set
      readOnly(stringVar("CPROFILE", kSession, kDefaultProfile)),  // the session's profile
      readOnly(stringVar("MENUNAME", kSession, "acad")),
      readOnly(realVar("DATE", kSession, 0)),
      readOnly(realVar("CDATE", kSession, 0)),
      flag(shortVar("ACADLSPASDOC", kSession, 0)),
      flag(shortVar("FILEDIA", kSession, 1)),
      range(shortVar("SAVETIME", kSession, 10), 0, 600),  // minutes between autosaves; 0 off
      stringVar("VIEWFILE", kSession, ""),  // a picture of the view written after each command
      flag(shortVar("CMDDIA", kSession, 1)),
      stringVar("PLOTID", kSession, "*HP-GL/2 (7600 mono)"),  // PLOT's plotter, by description
      flag(shortVar("ATTDIA", kSession, 0)),
      flag(shortVar("ATTREQ", kSession, 1)),
      range(shortVar("PICKBOX", kSession, 3), 0, 50),
      range(shortVar("APERTURE", kSession, 10), 1, 50),
      // Running object snaps: none by default; 16384 switches them off keeping the modes.
      range(shortVar("OSMODE", kSession, 0), 0, 32767),
      // Typed coordinates: 0 snapped, 1 never snapped, 2 snapped in scripts only.
      range(shortVar("OSNAPCOORD", kSession, 1), 0, 2),
      flag(shortVar("HIGHLIGHT", kSession, 1)),
      flag(shortVar("BLIPMODE", kSession, 0)),
      range(shortVar("EXPERT", kSession, 0), 0, 5),
      flag(shortVar("TEXTEVAL", kSession, 0)),
      flag(shortVar("TRIMMODE", kSession, 1)),
      flag(shortVar("EDGEMODE", kSession, 0)),
      range(shortVar("PROJMODE", kSession, 1), 0, 2),
      stringVar("USERS1", kSession, ""),
      stringVar("USERS2", kSession, ""),
      stringVar("USERS3", kSession, ""),
      stringVar("USERS4", kSession, ""),
      stringVar("USERS5", kSession, ""),

      // The open drawing, not saved with it.
      readOnly(stringVar("CMDNAMES", kDocument, "")),
      readOnly(shortVar("CMDACTIVE", kDocument, 0)),
      readOnly(stringVar("DWGNAME", kDocument, "")),
      readOnly(stringVar("DWGPREFIX", kDocument, "")),
      readOnly(shortVar("DWGTITLED", kDocument, 0)),
      readOnly(shortVar("DBMOD", kDocument, 0)),
      readOnly(shortVar("UNDOCTL", kDocument, 5)),
      readOnly(realVar("AREA", kDocument, 0)),
      readOnly(realVar("PERIMETER", kDocument, 0)),
      readOnly(realVar("DISTANCE", kDocument, 0)),
      readOnly(realVar("LASTANGLE", kDocument, 0)),
      readOnly(realVar("VIEWSIZE", kDocument, 10000)),  // the headless view's height
      readOnly(pointVar("VIEWCTR", kDocument, origin, RT3DPOINT)),
      // The notional screen the view fills, in pixels (4:3, as the view).
      readOnly(pointVar("SCREENSIZE", kDocument, Point3d(1333, 1000, 0))),
      shortVar("ERRNO", kDocument, 0),
      pointVar("LASTPOINT", kDocument, origin, RT3DPOINT),
      atLeast(shortVar("CVPORT", kDocument, 2), 1),
      flag(shortVar("CMDECHO", kDocument, 1)),
      stringVar("CTAB", kDocument, "Model"),
      realVar("SNAPANG", kDocument, 0),
      pointVar("SNAPBASE", kDocument, origin),
      positive(pointVar("SNAPUNIT", kDocument, Point3d(10, 10, 0))),
      flag(shortVar("SNAPMODE", kDocument, 0)),
      flag(shortVar("SNAPSTYL", kDocument, 0)),
      flag(shortVar("GRIDMODE", kDocument, 0)),
      atLeast(pointVar("GRIDUNIT", kDocument, Point3d(10, 10, 0)), 0),
      flag(shortVar("UCSFOLLOW", kDocument, 0)),
      range(shortVar("DIMUNIT", kDocument, 2), 1, 8),
      flag(shortVar("PELLIPSE", kDocument, 0)),
      stringVar("INSNAME", kDocument, ""),
      realVar("OFFSETDIST", kDocument, -1),  // negative: through a point
      range(shortVar("POLYSIDES", kDocument, 4), 3, 1024),
      atLeast(realVar("DONUTID", kDocument, 0.5), 0),
      positive(realVar("DONUTOD", kDocument, 1.0)),
      stringVar("HPNAME", kDocument, "ANSI31"),
      positive(realVar("HPSCALE", kDocument, 1.0)),
      realVar("HPANG", kDocument, 0),

      // The drawing's header.
      drawingVar("CLAYER", RTSTR),
      drawingVar("CELTYPE", RTSTR),
      drawingVar("CECOLOR", RTSTR),
      drawingVar("TEXTSTYLE", RTSTR),
      readOnly(drawingVar("DIMSTYLE", RTSTR)),  // the DIMSTYLE command changes it
      positive(drawingVar("CELTSCALE", RTREAL)),
      range(drawingVar("CELWEIGHT", RTSHORT), -3, 211),
      positive(drawingVar("LTSCALE", RTREAL)),
      positive(drawingVar("TEXTSIZE", RTREAL)),
      atLeast(drawingVar("TRACEWID", RTREAL), 0),
      atLeast(drawingVar("PLINEWID", RTREAL), 0),
      atLeast(drawingVar("FILLETRAD", RTREAL), 0),
      atLeast(drawingVar("CHAMFERA", RTREAL), 0),
      atLeast(drawingVar("CHAMFERB", RTREAL), 0),
      atLeast(drawingVar("CHAMFERC", RTREAL), 0),
      drawingVar("CHAMFERD", RTREAL),
      drawingVar("ELEVATION", RTREAL),
      drawingVar("THICKNESS", RTREAL),
      flag(drawingVar("ORTHOMODE", RTSHORT)),
      flag(drawingVar("REGENMODE", RTSHORT)),
      flag(drawingVar("FILLMODE", RTSHORT)),
      flag(drawingVar("QTEXTMODE", RTSHORT)),
      flag(drawingVar("MIRRTEXT", RTSHORT)),
      range(drawingVar("ATTMODE", RTSHORT), 0, 2),
      flag(drawingVar("TILEMODE", RTSHORT)),
      range(drawingVar("LUNITS", RTSHORT), 1, 5),
      range(drawingVar("LUPREC", RTSHORT), 0, 8),
      range(drawingVar("AUNITS", RTSHORT), 0, 4),
      range(drawingVar("AUPREC", RTSHORT), 0, 8),
      drawingVar("ANGBASE", RTREAL),
      flag(drawingVar("ANGDIR", RTSHORT)),
      range(drawingVar("INSUNITS", RTSHORT), 0, 20),
      flag(drawingVar("MEASUREMENT", RTSHORT)),
      drawingVar("PDMODE", RTSHORT),
      drawingVar("PDSIZE", RTREAL),
      flag(drawingVar("SPLFRAME", RTSHORT)),
      range(drawingVar("SPLINETYPE", RTSHORT), 5, 6),
      drawingVar("SPLINESEGS", RTSHORT),
      range(drawingVar("SURFTAB1", RTSHORT), 2, 32766),
      range(drawingVar("SURFTAB2", RTSHORT), 2, 32766),
      flag(drawingVar("PLINEGEN", RTSHORT)),
      flag(drawingVar("PSLTSCALE", RTSHORT)),
      flag(drawingVar("LWDISPLAY", RTSHORT)),
      flag(drawingVar("LIMCHECK", RTSHORT)),
      drawingVar("LIMMIN", RTPOINT),
      drawingVar("LIMMAX", RTPOINT),
      drawingVar("INSBASE", RT3DPOINT),
      readOnly(drawingVar("EXTMIN", RT3DPOINT)),
      readOnly(drawingVar("EXTMAX", RT3DPOINT)),
      // The UCS command changes these.
      readOnly(drawingVar("UCSNAME", RTSTR)),
      readOnly(drawingVar("UCSORG", RT3DPOINT)),
      readOnly(drawingVar("UCSXDIR", RT3DPOINT)),
      readOnly(drawingVar("UCSYDIR", RT3DPOINT)),
      drawingVar("USERI1", RTSHORT),
      drawingVar("USERI2", RTSHORT),
      drawingVar("USERI3", RTSHORT),
      drawingVar("USERI4", RTSHORT),
      drawingVar("USERI5", RTSHORT),
      drawingVar("USERR1", RTREAL),
      drawingVar("USERR2", RTREAL),
      drawingVar("USERR3", RTREAL),
      drawingVar("USERR4", RTREAL),
      drawingVar("USERR5", RTREAL),
      atLeast(drawingVar("DIMSCALE", RTREAL), 0),
      atLeast(drawingVar("DIMASZ", RTREAL), 0),
      flag(drawingVar("DIMSE1", RTSHORT)),
      flag(drawingVar("DIMSE2", RTSHORT)),
      range(drawingVar("DIMDEC", RTSHORT), 0, 8),
      range(drawingVar("DIMTDEC", RTSHORT), 0, 8),
      range(drawingVar("DIMADEC", RTSHORT), -1, 8),
      range(drawingVar("DIMLUNIT", RTSHORT), 1, 6),
      range(drawingVar("DIMFIT", RTSHORT), 0, 5),
      range(drawingVar("DIMASSOC", RTSHORT), 0, 2),
  };
  // Has to follow the list above, since it decides what to add by what is already there.
  addDimensionVars(specs);
  return specs;
}
}  // namespace

// Built on the first call and then kept unchanged for the rest of the program. The pointers that
// find() hands out point into this vector, so nothing may add to it or reorder it later.
const std::vector<SysVarDef>& SysVars::specs() {
  static const std::vector<SysVarDef> specs = buildSpecs();
  return specs;
}

// The name is put in capitals before the lookup, so "ltscale" finds LTSCALE; an unknown name gives
// null. A pointer returned here stays valid while the program runs and may be kept.
const SysVarDef* SysVars::find(std::string_view name) {
  static const std::unordered_map<std::string, const SysVarDef*> byName = [] {
    std::unordered_map<std::string, const SysVarDef*> m;
    // Must be a reference: the map stores the address of the entry in specs(), and a copy would be
    // gone after each turn of the loop. For a repeated name emplace keeps the first entry.
    for (const SysVarDef& s : specs())
      m.emplace(s.name, &s);
    return m;
  }();
  auto it = byName.find(upperAscii(name));
  return it == byName.end() ? nullptr : it->second;
}

}  // namespace host::editor
