// ARX must load and unload a module by its name or by a path inside the module folder, and
// say why when it cannot.
#include <gtest/gtest.h>

#include <string>

#include "host/commands/host_commands.h"
#include "host/commands/session_commands.h"
#include "host/editor/modules.h"
#include "host/editor/script_reader.h"
#include "host/editor/session.h"

namespace host::commands {
namespace {

TEST(ArxCommand, LoadsListsAndUnloadsModulesOfTheFolder) {
#ifndef QV_SAMPLE_MODULE_DIR
  GTEST_SKIP() << "the sample module is not built";
#else
  editor::Session session;
  registerHostCommands(session);
  session.newDocument();
  // The sample modules' folder as a folder inside the module folder.
  editor::ModuleManager modules(session, std::filesystem::path(QV_SAMPLE_MODULE_DIR).parent_path());
  auto run = [&](const std::string& script) {
    editor::ScriptInput in(script, "arx.scr");
    session.pushInput(in);
    std::string error;
    EXPECT_TRUE(session.run(&error)) << error;
    session.popInput();
    std::string said = session.transcript().text();
    session.transcript().clear();
    return said;
  };
  EXPECT_NE(run("ARX\nLoad\nmodules/QvSample\n").find("loaded."), std::string::npos);
  EXPECT_NE(session.commands().lookup("HELLO"), nullptr);
  EXPECT_NE(run("ARX\n?\n").find("\nQvSample"), std::string::npos);
  EXPECT_NE(run("ARX\nLoad\nmodules/QvSample\n").find("already loaded"), std::string::npos);
  EXPECT_NE(run("ARX\nUnload\nQvSample\n").find("unloaded."), std::string::npos);
  EXPECT_EQ(session.commands().lookup("HELLO"), nullptr);
  EXPECT_NE(run("ARX\nLoad\nNoSuchModule\n").find("no module"), std::string::npos);
#endif
}

}  // namespace
}  // namespace host::commands
