// The tag symbol dialog: its two pages and their pictures, the page and kind kept from one use
// to the next, the dialog shown again until a picture or a cancel, the style prompt, and the
// missing or broken dialog file.
#include <filesystem>
#include <functional>
#include <sstream>

#include "host/ui/dcl_dialog.h"
#include "host/ui/presenter.h"
#include "host/ui/terminal_presenter.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/tests/tag_fixture.h"
#include "testing/stand_in_presenter.h"

namespace tagtest {
namespace {

// Works each tag dialog shown with code, then ends it as the code left it (cancelled if open).
class TagDialogPlayer : public qvtest::StandInPresenter {
 public:
  std::function<void(host::ui::DclDialog&)> step;
  int shown = 0;
  int runModal(host::ui::DialogView& dialog) override {
    ++shown;
    if (auto* dcl = dynamic_cast<host::ui::DclDialog*>(&dialog); dcl && step) step(*dcl);
    if (!dialog.isEnded()) dialog.close(host::ui::IDCANCEL);
    return dialog.endCode();
  }
};

// The slide a tile shows last ("" blank: none, or a name that matches no slide).
std::string Showing(const host::ui::DclDialog& d, int tile) {
  std::string name;
  if (const auto* ops = d.imageOps(std::to_string(tile)))
    for (const host::ui::DclImageOp& op : *ops)
      if (op.kind == host::ui::DclImageOp::Kind::kSlide) name = op.slide ? op.slideName : "";
  return name;
}

std::string RadioValue(const host::ui::DclDialog& d, const char* key) {
  for (const host::ui::ControlView& c : d.controls())
    if (c.key == key) return c.value;
  return "?";
}

class TagDialog : public TagTest {
 protected:
  std::string play(TagDialogPlayer& player, const std::string& script) {
    host::ui::setPresenter(&player);
    std::string out = run(script);
    host::ui::setPresenter(&host.presenter());
    return out;
  }
};

TEST_F(TagDialog, PagesShowTheirPicturesAndTheLastPageOpensNext) {
  const char* page1[] = {"quar0(a-ma01)", "quar0(a-ma27)", "quar0(a-ma02)", "quar0(a-ma03)",
                         "quar0(a-ma13)", "quar0(a-ma04)", "quar0(a-ma05)", "quar0(a-ma06)",
                         "quar0(a-ma07)", "quar0(a-ma08)", "quar0(a-ma09)", "quar0(a-ma10)"};
  const char* page2[] = {"quar0(a-ma11)", "quar0(a-ma12)", "quar0(a-ma28)", "quar0(a-ma29)",
                         "quar3(nsm-01)", "quar3(nsm-02)", "quar3(nsm-03)"};
  TagDialogPlayer player;
  player.step = [&](host::ui::DclDialog& d) {
    EXPECT_EQ(RadioValue(d, "radio_key1"), "1");
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ(Showing(d, i), page1[i]) << i;
    d.click("radio_key2");
    EXPECT_EQ(RadioValue(d, "radio_key2"), "1");
    EXPECT_EQ(RadioValue(d, "radio_key1"), "0");
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ(Showing(d, i), i < 7 ? page2[i] : "") << i;
    d.click("cancel");
  };
  play(player, "TagSymbolDraw\n");
  EXPECT_EQ(player.shown, 1);
  player.step = [&](host::ui::DclDialog& d) {
    EXPECT_EQ(RadioValue(d, "radio_key2"), "1");
    EXPECT_EQ(Showing(d, 6), "quar3(nsm-03)");
    EXPECT_EQ(Showing(d, 7), "");
    d.click("radio_key1");
    EXPECT_EQ(Showing(d, 11), "quar0(a-ma10)");
    d.click("cancel");
  };
  play(player, "TagSymbolDraw\n");
  EXPECT_EQ(player.shown, 2);
}

// At the terminal the pictures are listed by the symbols they stand for, on either page, and
// picked by those names.
TEST_F(TagDialog, ThePicturesAreNamedAndPickedByTheirSymbols) {
  struct Case {
    const char* typed;
    const char* listed;
    const char* answers;
    const char* drawn;  // what the command of the picked symbol says
  } cases[] = {
      {"click 이중 절단선\n", "[4] image_button \"이중 절단선\"\n", "0,0\n2000,0\n", ""},
      {"click radio_key2\nclick 면적 (평)\n", "name6 = \"면적 (평)\"", "#break\n",
       "좌표 입력(P)/<경계선 추출(B)>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    host.session().newDocument();
    setLtscale(100);
    std::istringstream in(c.typed);
    std::ostringstream shown;
    host::ui::TerminalPresenter terminal(in, shown);
    host::ui::setPresenter(&terminal);
    const std::string out = run(std::string("TagSymbolDraw\n") + c.answers);
    host::ui::setPresenter(&host.presenter());
    EXPECT_NE(shown.str().find(c.listed), std::string::npos) << shown.str();
    // The listing names no slide.
    const std::string listing = shown.str().substr(0, shown.str().find("\n>"));
    EXPECT_EQ(listing.find("quar"), std::string::npos) << listing;
    EXPECT_NE(out.find(c.drawn), std::string::npos) << out;
  }
}

TEST_F(TagDialog, ShownAgainUntilAPictureOfAKind) {
  // Ended with 1 before any pick, then a blank picture of page 2: shown again both times.
  std::string out = run("#dialog tsd\n#close 1\n#dialog tsd\n#click radio_key2\n#click 9\n" +
                        pick(4) + "TagSymbolDraw\n0,0\n2000,0\n");
  EXPECT_EQ(host.presenter().pending(), 0u);
  EXPECT_EQ(count("LWPOLYLINE"), 1) << out;
  // Ended with 1 after that pick: the same kind again.
  out = run("#dialog tsd\n#close 1\nTagSymbolDraw\n0,1000\n2000,1000\n");
  EXPECT_EQ(count("LWPOLYLINE"), 2) << out;
}

TEST_F(TagDialog, CancelRestoresAndMissingDialogs) {
  host.lisp("(setvar \"OSMODE\" 5)");
  host.lisp("(setvar \"ORTHOMODE\" 1)");
  std::string out = run("#dialog tsd\n#click cancel\nTagSymbolDraw\n");
  EXPECT_EQ(out, "\n>> Tag Symbol Draw");
  EXPECT_EQ(sysInt("OSMODE"), 5);
  EXPECT_EQ(sysInt("ORTHOMODE"), 1);
  EXPECT_EQ(sysString("CLAYER"), "0");
  EXPECT_TRUE(kindsInOrder().empty());

  // A kind that changes ORTHOMODE and OSMODE cancelled halfway: both back.
  run(pick(10) + "TagSymbolDraw\n0,0\n1000,0\n#break\n");
  EXPECT_EQ(sysInt("ORTHOMODE"), 1);
  EXPECT_EQ(sysInt("OSMODE"), 5);
  EXPECT_DOUBLE_EQ(sysReal("SNAPANG"), 0);

  install.writeFile("Lisp/TSD.DCL", "other : dialog { ok_cancel; }\n");
  out = run("TagSymbolDraw\n");
  EXPECT_EQ(out, "\n>> Tag Symbol Draw\n<*ERROR*> 대화상자를 초기화 할 수 없습니다.");
  // The command ends as a failure, its variables restored.
  EXPECT_EQ(host.session().runCommand("TagSymbolDraw"), host::RTERROR);
  EXPECT_EQ(sysInt("OSMODE"), 5);
  EXPECT_EQ(sysInt("ORTHOMODE"), 1);
  host.takeOutput();

  // No dialog file: nothing said, and a normal end.
  std::filesystem::remove(install.lisp() / "TSD.DCL");
  out = run("TagSymbolDraw\n");
  EXPECT_EQ(out, "\n>> Tag Symbol Draw");
  EXPECT_EQ(host.session().runCommand("TagSymbolDraw"), host::RTNORM);
}

}  // namespace
}  // namespace tagtest
