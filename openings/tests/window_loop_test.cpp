// The window placement loop: the object snap of each method, the keywords of the first prompt,
// Escape at the direction of method 2, the variables given back at the end, and the command
// refused while another drawing runs it.
#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "openings/tests/window_fixture.h"
#include "runtime/layer_variants.h"
#include "rxSymbolTables.h"

namespace openingtest {
namespace {

using host::editor::InputToken;

class WindowLoop : public WindowTest {};

TEST_F(WindowLoop, EachMethodPicksWithItsObjectSnap) {
  struct Case {
    int method;
    int user, picking;
  } cases[] = {{1, 33, 512}, {1, 514, 514}, {2, 33, 512}, {2, 2, 2}, {3, 33, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.method) + " " + std::to_string(c.user));
    host.session().newDocument();
    run("(setvar \"OSMODE\" " + std::to_string(c.user) + ")\n");
    run(WindowDialog(c.method, 0, true) +
        "windowPlanDraw\n(progn (setq m (getvar \"OSMODE\")) nil)\n\n");
    EXPECT_EQ(host.lisp("m"), std::to_string(c.picking));
    EXPECT_EQ(sysInt("OSMODE"), c.user);
  }
}

TEST_F(WindowLoop, KeywordsAtTheFirstPrompt) {
  wallAlongX();
  const auto start = lines();
  // "x" asks again; "u" takes back the last window with its cut; "d" shows the dialog, whose
  // new method takes the next pass.
  std::string out = run(WindowDialog(1, 9, true) + "#dialog 204\n#select 249 2\n#close 1\n" +
                        "windowPlanDraw\n" + at(3000, 0) + "\nx\nu\nd\n\n");
  EXPECT_NE(out.find("\n대화상자(D)/취소(U)/<첫번째 점>: "), std::string::npos) << out;
  EXPECT_TRUE(SameLines(lines(), start));
}

TEST_F(WindowLoop, EscapeAtTheDirectionEndsTheCommandWithItsUndoGroupClosed) {
  wallAlongX();
  const auto start = lines();
  host.presenter()
      .expectDialog(204)
      .click(240)
      .expectDialog(205)
      .click(263)
      .click(244)
      .select(249, 1)
      .close(1);
  host::editor::QueueInput input{
      InputToken::typed("windowPlanDraw"), InputToken::typed(at(1000, 0)),
      InputToken::typed(at(2000, 0)),      InputToken::enter(),
      InputToken::typed(at(5000, 0)),      InputToken::cancel()};
  host.session().pushInput(input);
  std::string error;
  host.session().run(&error);
  host.session().popInput();
  std::string out = host.takeOutput();
  EXPECT_NE(out.find("\nWindow Open 방향: "), std::string::npos) << out;
  EXPECT_EQ(linesOn("DOOR").size(), 3u);
  // One undo takes back the one window drawn: no group was left open.
  run("u\n");
  EXPECT_TRUE(SameLines(lines(), start));
}

TEST_F(WindowLoop, EnterEndsAndGivesBackTheVariables) {
  wallAlongX();
  rxMakeLayer("KEEP", 3, "CONTINUOUS");
  rxSetCurrentLayer("KEEP");
  run("(setvar \"OSMODE\" 33)\n(setvar \"ORTHOMODE\" 1)\n");
  run(WindowDialog(1, 9, true) + "windowPlanDraw\n" + at(3000, 0) + "\n\n");
  EXPECT_EQ(GetCurrentLayer(), "KEEP");
  EXPECT_EQ(sysInt("OSMODE"), 33);
  EXPECT_EQ(sysInt("ORTHOMODE"), 1);
}

TEST_F(WindowLoop, RefusedWhileAnotherDrawingRunsIt) {
  host::editor::Document* first = host.session().currentDocument();
  host::editor::Document& second = host.session().newDocument();
  host.session().sysvars().set(first, "CMDNAMES",
                               host::db::TypedValue(5005, std::string("QVWINDOWPLANDRAW")), true);
  host.session().activateDocument(second);
  host.takeOutput();
  host.session().runCommand("windowPlanDraw");
  std::string out = host.takeOutput();
  EXPECT_NE(out.find("\n도면 [DRAWING1.DWG]에서 이미 사용중입니다."), std::string::npos) << out;
  EXPECT_EQ(out.find(">> Window Plan Draw"), std::string::npos) << out;
}

}  // namespace
}  // namespace openingtest
