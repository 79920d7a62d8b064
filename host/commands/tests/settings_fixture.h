// A session with the settings commands, driven by typed answers or by a module's scripted call.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/commands/settings_commands.h"
#include "host/db/database.h"
#include "host/editor/command_calls.h"
#include "host/editor/input_source.h"
#include "host/editor/session.h"

namespace host::commands {

class SettingsHost {
 public:
  SettingsHost() {
    registerSettingsCommands(session);
    session.newDocument();
    session.pushInput(input);
  }

  db::Database& db() { return session.currentDocument()->database(); }
  editor::Document* doc() { return session.currentDocument(); }

  // Types the answers at the command line; false when the run stopped on a fault.
  bool typed(const std::vector<std::string>& answers) {
    for (const std::string& a : answers)
      input.push(a);
    return session.run();
  }

  // Sends the answers as one scripted call from a module command and returns the call's
  // result; `pending` tells whether the command was left waiting (it is then cancelled).
  int scriptedTokens(std::vector<editor::InputToken> answers) {
    int rc = 0;
    pending = false;
    session.commands().addCommand("QV_TEST", "QvCall", "CALL", editor::kCmdModal, [&] {
      rc = session.command(answers);
      pending = session.commandCalls().pending();
      if (pending) session.commandCalls().cancelPending();
    });
    input.push("CALL");
    session.run();
    return rc;
  }
  int scripted(const std::vector<std::string>& answers) {
    std::vector<editor::InputToken> tokens;
    for (const std::string& a : answers)
      tokens.push_back(editor::InputToken::typed(a));
    return scriptedTokens(std::move(tokens));
  }

  std::string str(const char* var) { return session.sysvars().getString(doc(), var); }
  int shortOf(const char* var) { return session.sysvars().getShort(doc(), var); }
  double real(const char* var) { return session.sysvars().getReal(doc(), var); }
  geom::Point3d point(const char* var) { return session.sysvars().getPoint(doc(), var); }
  bool printed(const std::string& text) {
    return session.transcript().text().find(text) != std::string::npos;
  }

  editor::Session session;
  editor::QueueInput input;
  bool pending = false;
};

inline std::string sourceLinFile() {
  return std::string(QV_SOURCE_DIR) + "/data/Support/acad.lin";
}

}  // namespace host::commands
