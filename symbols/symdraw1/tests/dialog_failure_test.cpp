// A dialog file that lacks the command's dialog ends the mark and line tool commands as failures
// (they ended as successes, so a script went on as if the marks were drawn), with the message
// and the variables restored; a dialog file that is missing altogether still ends quietly.
#include <filesystem>

#include "host/base/status.h"
#include "symbols/symdraw1/tests/symdraw1_fixture.h"

namespace symdraw1test {
namespace {

class DialogFailure : public SymDraw1Test {};

TEST_F(DialogFailure, ADialogTheFileLacksEndsTheCommandAsAFailure) {
  const struct {
    const char* command;
    const char* file;
    const char* banner;
  } cases[] = {
      {"StructMarkDraw", "SMD.DCL", "\n>> Structure Make Draw"},
      {"WaterRibLineDraw", "DTOOL.DCL", "\n>> Water, Rib, Line Draw"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    host.lisp("(setvar \"OSMODE\" 5)");
    install.writeFile(std::string("Lisp/") + c.file, "other : dialog { ok_cancel; }\n");
    host.takeOutput();
    EXPECT_EQ(host.session().runCommand(c.command), host::RTERROR);
    EXPECT_EQ(host.takeOutput(),
              std::string(c.banner) + "\n<*ERROR*> 대화상자를 초기화 할 수 없습니다.");
    EXPECT_EQ(sysInt("OSMODE"), 5);
    EXPECT_EQ(sysString("CLAYER"), "0");

    std::filesystem::remove(install.lisp() / c.file);
    EXPECT_EQ(host.session().runCommand(c.command), host::RTNORM);
    EXPECT_EQ(host.takeOutput(), c.banner);
  }
}

}  // namespace
}  // namespace symdraw1test
