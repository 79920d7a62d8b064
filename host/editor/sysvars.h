// System variables: the host's table of names with their types, defaults, scopes and range
// checks. Values travel as TypedValues whose code is the result-buffer type (RTSHORT 5003,
// RTREAL 5001, RTPOINT 5002, RT3DPOINT 5009, RTSTR 5005, RTLONG 5010).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/status.h"
#include "host/db/typed_value.h"

namespace host::editor {

class Document;

enum ResultType : int {
  RTREAL = 5001,
  RTPOINT = 5002,
  RTSHORT = 5003,
  RTANG = 5004,
  RTSTR = 5005,
  RTENAME = 5006,
  RTPICKS = 5007,
  RTORINT = 5008,
  RT3DPOINT = 5009,
  RTLONG = 5010,
  RTVOID = 5014,
  RTLB = 5016,
  RTLE = 5017,
  RTDOTE = 5018,
  RTNIL = 5019,
  RTDXF0 = 5020,
  RTT = 5021,
};

enum class SysVarScope {
  kDrawing,   // kept in the drawing's header (LTSCALE, CLAYER, DIMSCALE, ...)
  kDocument,  // per open drawing, not saved (CMDNAMES, DWGNAME, DBMOD, ERRNO, ...)
  kSession,   // one for the whole program (FILEDIA, PICKBOX, ACADVER, ...)
};

struct SysVarDef {
  const char* name;
  int type;  // RTSHORT, RTREAL, RTPOINT, RT3DPOINT, RTSTR, RTLONG
  SysVarScope scope;
  db::TypedValue defaultValue;  // code = type
  bool readOnly = false;
  // Shorts and reals: the inclusive range a set must stay in (min > max: no check); points:
  // the range of each coordinate.
  double min = 1, max = 0;
  bool minExclusive = false;  // the value must be greater than min (LTSCALE, TEXTSIZE, ...)
};

class SysVars {
 public:
  static const std::vector<SysVarDef>& specs();
  static const SysVarDef* find(std::string_view name);  // any case

  // Reads a variable of the document (null: session variables only). eKeyNotFound for an
  // unknown name, eNoDatabase for a drawing or document variable without a document.
  ErrorStatus get(const Document* doc, std::string_view name, db::TypedValue& out) const;
  // Sets a variable: eKeyNotFound unknown, eNotApplicable read-only (unless `byHost`, which
  // the host uses for CMDNAMES, EXTMAX and the like), eInvalidInput for a value of the wrong
  // type or out of range, or a CLAYER, CELTYPE, TEXTSTYLE or DIMSTYLE naming no record.
  // Integers are accepted for reals, and reals with no fraction for shorts. Variables the
  // host computes (DWGNAME, DWGPREFIX, DWGTITLED, DBMOD, DATE, CDATE) refuse every set.
  ErrorStatus set(Document* doc, std::string_view name, const db::TypedValue& value,
                  bool byHost = false);

  // Called after every set that took, with the variable's name in capitals (the session tells
  // its editor reactors).
  void onChanged(std::function<void(const std::string&)> changed) { changed_ = std::move(changed); }

  // Typed shortcuts (the fallback for an unknown name or a value of another kind; shorts and
  // reals convert).
  int getShort(const Document* doc, std::string_view name, int fallback = 0) const;
  double getReal(const Document* doc, std::string_view name, double fallback = 0) const;
  std::string getString(const Document* doc, std::string_view name,
                        std::string fallback = {}) const;
  geom::Point3d getPoint(const Document* doc, std::string_view name) const;

 private:
  std::map<std::string, db::TypedValue, std::less<>> session_;  // upper-case names
  std::function<void(const std::string&)> changed_;
};

}  // namespace host::editor
