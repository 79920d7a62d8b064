// The Qv90Draw3 commands refuse to start while another drawing runs the same command: the
// guard that keeps the module's one set of command variables from being used twice.
#include "detail/draw3/tests/draw3_fixture.h"
#include "host/editor/session.h"

namespace draw3test {
namespace {

class Draw3Guard : public Draw3Test {};

TEST_F(Draw3Guard, EachCommandIsRefusedWhileAnotherDrawingRunsIt) {
  for (const char* command :
       {"QvLeaderDraw", "QvLeaderPhrasebin", "QvPhrasebin", "QvUnitPlanDraw"}) {
    SCOPED_TRACE(command);
    host::editor::Session& session = host.session();
    host::editor::Document* first = session.currentDocument();
    host::editor::Document& second = session.newDocument();
    session.sysvars().set(first, "CMDNAMES", host::db::TypedValue(5005, std::string(command)),
                          true);
    session.activateDocument(second);
    host.takeOutput();
    const std::string out = play(std::string(command) + "\n");
    EXPECT_NE(out.find("\n도면 [DRAWING1.DWG]에서 이미 사용중입니다."), std::string::npos) << out;
    EXPECT_TRUE(user.shown.empty());
    EXPECT_TRUE(second.database().modelSpaceEntities().empty());
    session.sysvars().set(first, "CMDNAMES", host::db::TypedValue(5005, std::string()), true);
    session.activateDocument(*first);
  }
}

}  // namespace
}  // namespace draw3test
