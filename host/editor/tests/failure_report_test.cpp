// A failure a module reports must reach the command line as written, and nowhere else; a
// command its handler marks failed must end with an error status, and only that command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/editor/failure_report.h"
#include "host/editor/reactors.h"
#include "host/editor/session.h"

namespace host::editor {
namespace {

TEST(FailureReport, PrintsItsTextOnTheCommandLine) {
  Session session;
  session.makeCurrent();
  reportFailure("Unable to initialize dialogue box called width.dcl\n");
  EXPECT_EQ(session.transcript().text(), "Unable to initialize dialogue box called width.dcl\n");
}

struct Endings : EditorReactor {
  std::vector<std::string> heard;
  void commandEnded(const std::string& name) override { heard.push_back(name + " ended"); }
  void commandFailed(const std::string& name) override { heard.push_back(name + " failed"); }
};

TEST(FailureReport, AMarkedCommandEndsWithAnErrorStatusAndTheCommandAroundItDoesNot) {
  Session session;
  session.makeCurrent();
  session.newDocument();
  Endings endings;
  session.addReactor(&endings);
  failCurrentCommand();  // outside a command: nothing to mark
  session.commands().addCommand("TEST", "BROKEN", "BROKEN", kCmdModal,
                                [] { failCurrentCommand(); });
  session.commands().addCommand("TEST", "OUTER", "OUTER", kCmdModal,
                                [&] { EXPECT_EQ(session.runCommand("BROKEN"), RTERROR); });
  session.commands().addCommand("TEST", "FINE", "FINE", kCmdModal, [] {});
  EXPECT_EQ(session.runCommand("BROKEN"), RTERROR);
  EXPECT_EQ(session.runCommand("FINE"), RTNORM);
  EXPECT_EQ(session.runCommand("OUTER"), RTNORM);
  EXPECT_EQ(endings.heard, (std::vector<std::string>{"BROKEN failed", "FINE ended", "BROKEN failed",
                                                     "OUTER ended"}));
  session.removeReactor(&endings);
}

}  // namespace
}  // namespace host::editor
