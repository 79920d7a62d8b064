// The plan module's commands refuse to start while another drawing runs the same command: the
// guard that keeps the module's one set of command variables from being used twice.
#include "host/editor/session.h"
#include "plan/tests/column_fixture.h"

namespace plantest {
namespace {

class PlanGuard : public ColumnTest {};

TEST_F(PlanGuard, EachCommandIsRefusedWhileAnotherDrawingRunsIt) {
  const struct {
    const char* command;
    const char* banner;
  } cases[] = {{"QvColumnDraw", ">> Column Draw"},
               {"QvParkingDraw", ">> Parking Draw"},
               {"QvStairPlanDraw", ">> Stair Plan Draw"},
               {"QvSiteDraw", ">> Site Draw"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    host::editor::Session& session = host.session();
    host::editor::Document* first = session.currentDocument();
    host::editor::Document& second = session.newDocument();
    session.sysvars().set(first, "CMDNAMES", host::db::TypedValue(5005, std::string(c.command)),
                          true);
    session.activateDocument(second);
    host.takeOutput();
    const std::size_t before = second.database().modelSpaceEntities().size();
    session.runCommand(c.command);
    EXPECT_EQ(host.takeOutput(),
              std::string("\n") + c.banner + "\n도면 [DRAWING1.DWG]에서 이미 사용중입니다.");
    // No dialog was asked for and nothing drawn.
    EXPECT_EQ(host.presenter().pending(), 0u);
    EXPECT_FALSE(host.presenter().failed());
    EXPECT_EQ(second.database().modelSpaceEntities().size(), before);
    session.sysvars().set(first, "CMDNAMES", host::db::TypedValue(5005, std::string()), true);
    session.activateDocument(*first);
  }
}

}  // namespace
}  // namespace plantest
