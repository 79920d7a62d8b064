// System variables typed as commands: "Enter new value for NAME <current>: ", Enter keeps the
// value; read-only ones are shown. Angles are asked and shown in the drawing's angle units.
#include <string>

#include "host/base/ascii_case.h"
#include "host/commands/settings_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/editor/sysvars.h"

namespace host::commands {

using namespace settings;

using editor::RTSTR;

namespace {

// Variables held as reals but meant as angles. Both valueText and askValue test this, so a name
// listed here is shown and read in angle units alike; a missing one would be treated as a plain
// real.
bool isAngle(std::string_view name) {
  for (const char* a : {"SNAPANG", "ANGBASE", "HPANG", "CHAMFERD"})
    if (sameIgnoringAsciiCase(name, a)) return true;
  return false;
}

// The type declared in the table picks the conversion, not the value itself. Strings and other
// remaining types are quoted, so an empty one shows as <""> in the prompt.
std::string valueText(const editor::SysVarDef& def, const db::TypedValue& v) {
  switch (def.type) {
    case editor::RTSHORT:
    case editor::RTLONG:
      return std::to_string(v.integer());
    case editor::RTREAL:
      return isAngle(def.name) ? editor::angtos(v.real()) : editor::rtos(v.real());
    case editor::RTPOINT:
      return pointText(v.point());
    case editor::RT3DPOINT:
      return pointText(v.point()) + "," + editor::rtos(v.point().z);
    default:
      return "\"" + v.str() + "\"";
  }
}

// Asks for the new value; RTNORM with `out` set, RTNONE to keep the value, else the end.
int askValue(const editor::SysVarDef& def, const std::string& prompt, db::TypedValue& out) {
  switch (def.type) {
    case editor::RTSHORT:
    case editor::RTLONG: {
      int v = 0;
      // The value is stored whatever the return code, and the caller reads it only on RTNORM.
      int rc = editor::getInt(prompt, v);
      out = db::TypedValue(def.type, v);
      return rc;
    }
    case editor::RTREAL: {
      double v = 0;
      int rc =
          isAngle(def.name) ? editor::getAngle(nullptr, prompt, v) : editor::getReal(prompt, v);
      out = db::TypedValue(def.type, v);
      return rc;
    }
    case editor::RTPOINT:
    case editor::RT3DPOINT: {
      geom::Point3d p;
      int rc = editor::getPoint(nullptr, prompt, p);
      out = db::TypedValue(def.type, p);
      return rc;
    }
    // An empty text keeps the value, so a lone "." is the way to enter the empty string.
    default: {
      std::string text;
      int rc = editor::getName(prompt, text);
      if (rc == RTNORM && text.empty()) return RTNONE;
      out = db::TypedValue(RTSTR, text == "." ? std::string() : text);
      return rc;
    }
  }
}

}  // namespace

// False means only that no such variable exists. A failed read, a cancel and a refused value all
// count as handled and return true.
bool runSystemVariableCommand(std::string_view name) {
  std::string_view bare = name;
  // Drops any run of prefixes before the lookup: "'_.HPANG" becomes "HPANG".
  while (!bare.empty() && (bare.front() == '_' || bare.front() == '.' || bare.front() == '\''))
    bare.remove_prefix(1);
  const editor::SysVarDef* def = editor::SysVars::find(bare);
  if (!def) return false;
  editor::Session& s = session();
  db::TypedValue current;
  if (s.sysvars().get(activeDocument(), def->name, current) != ErrorStatus::eOk) return true;
  if (def->readOnly) {
    s.print("\n" + std::string(def->name) + " = " + valueText(*def, current) + " (read only)");
    return true;
  }
  std::string prompt =
      "\nEnter new value for " + std::string(def->name) + " <" + valueText(*def, current) + ">: ";
  // A value that setVar refuses is asked for again, until one is accepted, the prompt ends
  // otherwise or refuseAnswer returns true.
  for (;;) {
    db::TypedValue value;
    int rc = askValue(*def, prompt, value);
    if (rc != RTNORM) return true;  // Enter keeps the value; cancel and refusals end here
    if (setVar(def->name, value)) return true;
    if (refuseAnswer({})) return true;
  }
}

}  // namespace host::commands
