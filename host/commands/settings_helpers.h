// What the settings commands share: the active document, refusing an answer the way the
// prompts do, name lists and number texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/commands/module_services.h"
#include "host/db/typed_value.h"
#include "host/geom/point.h"

namespace host::editor {
class Document;
class Session;
}  // namespace host::editor

namespace host::commands::settings {

editor::Session& session();
// The document the command works on (null when no drawing is open).
editor::Document* activeDocument();

// Refuses an answer a command checked itself: prints `message`; a scripted answer then ends
// the command (true: stop, the call reports the error), a person is asked again (false).
bool refuseAnswer(std::string_view message);

// "A, B,C" -> {"A", "B", "C"}: blanks around the names dropped, empty names skipped.
std::vector<std::string> splitNameList(std::string_view list);

// Sets a system variable by type (see setVar); false (after the host's message) when the value
// is refused.
bool setShortVar(std::string_view name, int value, bool byHost = false);
bool setRealVar(std::string_view name, double value, bool byHost = false);
bool setPointVar(std::string_view name, const geom::Point3d& value, bool byHost = false);
int shortVar(std::string_view name, int fallback = 0);
double realVar(std::string_view name, double fallback = 0);
std::string stringVar(std::string_view name);
geom::Point3d pointVar(std::string_view name);

// "x,y" in the drawing's units, as the host shows a 2-D point in a default.
std::string pointText(const geom::Point3d& p);

}  // namespace host::commands::settings
