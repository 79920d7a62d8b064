// Counting commands as they start and the start-up loading switch after LIBMAN and FINTEXT.
#include "main/Tallyman/command_count_reactor.h"

#include <strings.h>

#include "host/db/typed_value.h"
#include "host/editor/session.h"
#include "main/Tallyman/command_count_file.h"
#include "main/Tallyman/counted_commands.h"

namespace qv::main {

namespace {

using host::editor::Session;

// The host reports a command by its global name; the count table mostly holds local names
// ("WallDraw" of "QvWallDraw"), so the local name is tried when the global one is not counted.
std::string localNameOf(const std::string& name) {
  if (!Session::exists()) return {};
  const host::editor::CommandInfo* info = Session::current().commands().lookup(name);
  return info ? info->localName : std::string();
}

bool isCommand(const std::string& name, const char* wanted) {
  if (::strcasecmp(name.c_str(), wanted) == 0) return true;
  std::string local = localNameOf(name);
  return !local.empty() && ::strcasecmp(local.c_str(), wanted) == 0;
}

}  // namespace

std::string commandOfLispExpression(const std::string& expression) {
  std::string text = expression;
  if (std::size_t colon = text.find(':'); colon != std::string::npos) text.erase(0, colon + 1);
  if (std::size_t close = text.rfind(')'); close != std::string::npos) text.erase(close);
  return text;
}

void CommandCountReactor::commandWillStart(const std::string& name) {
  if (!countedName(name).empty()) {
    countCommand(name);
    return;
  }
  if (std::string local = localNameOf(name); !local.empty()) countCommand(local);
}

void CommandCountReactor::commandEnded(const std::string& name) {
  if (!isCommand(name, "LIBMAN") && !isCommand(name, "FINTEXT")) return;
  Session& session = Session::current();
  session.sysvars().set(session.currentDocument(), "ACADLSPASDOC",
                        host::db::TypedValue(host::editor::RTSHORT, 1));
}

void CommandCountReactor::lispWillStart(const std::string& firstLine) {
  countCommand(commandOfLispExpression(firstLine));
}

}  // namespace qv::main
