// A failure a module reports must reach the command line as written, and nowhere else.
#include <gtest/gtest.h>

#include "host/editor/failure_report.h"
#include "host/editor/session.h"

namespace host::editor {
namespace {

TEST(FailureReport, PrintsItsTextOnTheCommandLine) {
  Session session;
  session.makeCurrent();
  reportFailure("Unable to initialize dialogue box called width.dcl\n");
  EXPECT_EQ(session.transcript().text(), "Unable to initialize dialogue box called width.dcl\n");
}

}  // namespace
}  // namespace host::editor
