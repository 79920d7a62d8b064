/*
 * Gives the settings commands one way to reach the session, the current document and its system
 * variables. The typed setters wrap their value and pass through setVar, which prints the reason
 * when a value is refused. The getters read through the same current document, so a command's
 * prompts and its changes concern the same drawing. Answers that a command checks itself are
 * refused through refuseAnswer, whose result decides between stopping and asking again.
 */
#include "host/commands/settings_helpers.h"

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "host/editor/answer_channel.h"
#include "host/editor/prompts.h"
#include "host/editor/refused_typed_answer.h"
#include "host/editor/session.h"

namespace host::commands::settings {

using editor::RTPOINT;
using editor::RTREAL;
using editor::RTSHORT;

editor::Session& session() {
  return editor::Session::current();
}

editor::Document* activeDocument() {
  return session().currentDocument();
}

bool refuseAnswer(std::string_view message) {
  if (!message.empty()) session().print(message);
  editor::AnswerChannel& channel = editor::currentChannel();
  // The message is printed with its line breaks but recorded without them: "\nInvalid value." is
  // passed on as "Invalid value.".
  std::string text(message);
  std::erase(text, '\n');
  if (!channel.isScripted()) {
    // Asked again; a file or a pipe in the person's place makes the session fail at its end.
    editor::noteRefusedTypedAnswer(session(), text);
    return false;
  }
  // The channel is told of the refusal before the caller is sent the signal to stop.
  channel.answerRejected(text);
  return true;
}

std::vector<std::string> splitNameList(std::string_view list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // The bound includes the end of the list, where an empty rest is simply skipped. For "A, B,C"
  // the start moves through 0, 2 and 5 to 7, which is past the length of 6 and ends the loop.
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string_view::npos) comma = list.size();
    std::string_view name = list.substr(start, comma - start);
    // Blanks inside a name stay; only those at its two ends go.
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
      name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
      name.remove_suffix(1);
    if (!name.empty()) names.emplace_back(name);
    start = comma + 1;
  }
  return names;
}

// Tells a read-only variable apart from a bad value by the status; any status other than these two
// successes or refusals by eNotApplicable prints "Invalid value.".
bool setVar(std::string_view name, const db::TypedValue& value, bool byHost) {
  ErrorStatus es = session().sysvars().set(activeDocument(), name, value, byHost);
  if (es == ErrorStatus::eOk) return true;
  if (es == ErrorStatus::eNotApplicable)
    session().print("\n" + upperAscii(name) + " is read only.");
  else
    session().print("\nInvalid value.");
  return false;
}

bool setShortVar(std::string_view name, int value, bool byHost) {
  return setVar(name, db::TypedValue(RTSHORT, value), byHost);
}

bool setRealVar(std::string_view name, double value, bool byHost) {
  return setVar(name, db::TypedValue(RTREAL, value), byHost);
}

bool setPointVar(std::string_view name, const geom::Point3d& value, bool byHost) {
  // The value carries the point type that the variable's definition names; RTPOINT serves when the
  // name has no definition.
  const editor::SysVarDef* def = editor::SysVars::find(name);
  return setVar(name, db::TypedValue(def ? def->type : RTPOINT, value), byHost);
}

int shortVar(std::string_view name, int fallback) {
  return session().sysvars().getShort(activeDocument(), name, fallback);
}

double realVar(std::string_view name, double fallback) {
  return session().sysvars().getReal(activeDocument(), name, fallback);
}

std::string stringVar(std::string_view name) {
  return session().sysvars().getString(activeDocument(), name);
}

geom::Point3d pointVar(std::string_view name) {
  return session().sysvars().getPoint(activeDocument(), name);
}

// Leaves out z, so a point with a height shows only its plan position.
std::string pointText(const geom::Point3d& p) {
  return editor::rtos(p.x) + "," + editor::rtos(p.y);
}

}  // namespace host::commands::settings
