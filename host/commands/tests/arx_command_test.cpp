// ARX must load and unload a module by its name or by a path inside the module folder, and
// say why when it cannot; a script stops where a module it loads does not load.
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
  // What the script's run said; `failure`: why it stopped (the run must stop just when given).
  auto run = [&](const std::string& script, std::string* failure = nullptr) {
    editor::ScriptInput in(script, "arx.scr");
    session.pushInput(in);
    std::string error;
    EXPECT_EQ(session.run(&error), failure == nullptr) << error;
    if (failure) *failure = error;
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
  // A module that does not load stops the script at its line.
  std::string failure;
  EXPECT_NE(run("ARX\nLoad\nNoSuchModule\nREDRAW\n", &failure).find("no module"),
            std::string::npos);
  EXPECT_EQ(failure.rfind("arx.scr:3: no module \"NoSuchModule\"", 0), 0u) << failure;
#endif
}

}  // namespace
}  // namespace host::commands
