// The command-alias editor: keys stored in capitals and refused when empty or taken, changes of
// another kind lost on No, a copy over ACAD.PGP that makes the host read its aliases again, the
// chosen alias run after "reinit ", and the dialog's size kept only once it was sized.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "host/os/registry.h"
#include "host/ui/presenter.h"
#include "host/ui/script_directives.h"
#include "host/ui/terminal_presenter.h"
#include "library/one_key_dialog.h"
#include "library/resizable_dialog.h"
#include "library/tests/one_key_fixture.h"
#include "testing/small_disk.h"

namespace libtest {
namespace {

const char* const kSizeKey = "SoftWare\\Velnox\\QuarVent\\ARX\\QvOneKey\\WindowSize";

class OneKey : public OneKeyTest {
 protected:
  std::string runs(const std::string& script) {
    std::string error;
    EXPECT_TRUE(host.runScript(script, &error)) << error << host.takeOutput();
    EXPECT_TRUE(host.presenter().errors().empty())
        << ::testing::PrintToString(host.presenter().errors());
    return host.takeOutput();
  }
  // A file of the install in UTF-8 (the alias files are kept in code page 949).
  std::string text(const std::string& file) {
    std::string utf8;
    host::os::textFileToUtf8(install.readFile(file), utf8);
    return utf8;
  }
  std::string acad() { return text("R14/ACAD.pgp"); }
  std::vector<std::string> posted() { return host.session().postedTexts(); }
  // The row of a key in the ACAD kind.
  int rowOf(const std::string& key) {
    qv::onekey::PgpAliases a = qv::onekey::readPgpAliases(acad());
    for (std::size_t i = 0; i < a.aliases.size(); ++i)
      if (a.aliases[i].key == key) return static_cast<int>(i);
    return -1;
  }
  std::string row(const std::string& key) { return std::to_string(rowOf(key)); }
};

TEST_F(OneKey, AKeyIsStoredInCapitalsAndSavedWithTheBackup) {
  const std::string before = acad();
  runs("OneKey\n#dialog 129\n#wait 1005 @hidden\n#edit 1000 " + row("L") +
       ",1 ll\n#wait 1005 @shown\n#click 1005\n#close 2\n");
  EXPECT_NE(acad().find("\nLL,            *LINE"), std::string::npos);
  EXPECT_EQ(text("R14/ACAD.bak"), before);
  EXPECT_EQ(posted(), std::vector<std::string>{"reinit "});
}

// A save whose backup could not be written ended without a word, the edit lost: the backup's
// file and why are said, the run fails and the alias file is as it was.
TEST_F(OneKey, ASaveWhoseFolderTakesNoWritesSaysWhyAndFailsTheRun) {
  const std::filesystem::path folder = install.root() / "R14";
  const std::string before = install.readFile("R14/ACAD.pgp");
  for (const qv::testing::DiskFault fault :
       {qv::testing::DiskFault::kReadOnly, qv::testing::DiskFault::kFull}) {
    const bool full = fault == qv::testing::DiskFault::kFull;
    SCOPED_TRACE(full ? "full disk" : "read-only folder");
    const std::string said = (folder / "ACAD.bak").string() + ": 파일을 쓸 수 없습니다: " +
                             (full ? "디스크가 가득 찼습니다." : "읽기 전용 파일입니다.");
    // The child's code: 1 when it was not said, 2 when the run keeps no failure, 4 when the
    // alias file changed.
    const int code = qv::testing::onFaultyDisk(folder, fault, [&] {
      std::string error;
      host.runScript(
          "OneKey\n#dialog 129\n#edit 1000 " + row("L") + ",1 ll\n#click 1005\n#close 2\n", &error);
      const std::string out = host.takeOutput();
      bool kept = false;
      for (const std::string& failure : host.session().startFailures())
        kept = kept || failure == said;
      return (out.find("<*ERROR*> " + said) != std::string::npos ? 0 : 1) + (kept ? 0 : 2) +
             (install.readFile("R14/ACAD.pgp") == before ? 0 : 4);
    });
    if (code == -1) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(code, 0) << said;
  }
}

TEST_F(OneKey, EmptyOrTakenKeysAndEmptyCommandsAreRefused) {
  const std::string before = acad();
  runs("OneKey\n#dialog 129\n#edit 1000 " + row("L") +
       ",1 c\n#msgbox ok [c] key는 기존에 있는 key이오니\n#edit 1000 " + row("L") +
       ",1 \n#msgbox ok 단축key는 빈칸으로 설정할 수 없습니다.!\n#edit 1000 " + row("L") +
       ",2 \n#msgbox ok Command는 빈칸으로 설정할 수 없습니다.!\n#wait 1005 @hidden\n#close 2\n");
  EXPECT_EQ(acad(), before);
  EXPECT_TRUE(posted().empty());
}

TEST_F(OneKey, AnotherKindWithUnsavedChangesAnsweredNoLosesThem) {
  install.writeFile("R14/MINE.pgp", ";[MINE]\nQ,             *QSAVE\n");
  const std::string before = acad();
  // The kinds list is sorted: ACAD, MINE.
  runs("OneKey\n#dialog 129\n#edit 1000 " + row("L") +
       ",1 LX\n#select 1006 1\n#msgbox no\n"
       "#select 1006 0\n#close 2\n");
  EXPECT_EQ(acad(), before);
}

TEST_F(OneKey, CopyingAKindOverAcadPgpMakesTheHostReadItAgain) {
  install.writeFile("R14/MINE.pgp", ";[MINE]\nQQ,            *LINE\n");
  runs("OneKey\n#dialog 129\n#select 1006 1\n#click 1009\n#wait 1006 ACAD\n#close 2\n");
  EXPECT_EQ(acad(), ";[MINE]\nQQ,            *LINE\n");
  EXPECT_EQ(posted(), std::vector<std::string>{"reinit "});
  runs("QQ\n0,0\n10,0\n\n");
  EXPECT_EQ(count("LINE"), 1);
}

TEST_F(OneKey, RunningAnAliasPostsItsCommandAfterReinit) {
  std::string out =
      runs("OneKey\n#dialog 129\n#edit 1000 " + row("L") + ",3 선 하나\n#select 1000 " + row("L") +
           "\n#click 1\n#msgbox yes\n"
           "0,0\n100,0\n\n");
  EXPECT_NE(out.find(" L : LINE\n"), std::string::npos) << out;
  EXPECT_EQ(posted(), (std::vector<std::string>{"reinit ", "LINE "}));
  EXPECT_EQ(count("LINE"), 1);
  // The install's file has CR LF line ends, and keeps them.
  EXPECT_NE(acad().find(";$COMMENT:선 하나\r\nL,"), std::string::npos) << acad();
  EXPECT_EQ(acad().find(".\n"), std::string::npos);
}

// The Key cells of every listing of the alias list the terminal printed, in its order.
std::vector<std::vector<std::string>> listedKeys(const std::string& said) {
  std::vector<std::vector<std::string>> listings;
  std::istringstream lines(said);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("== 129: ") != std::string::npos) listings.emplace_back();
    const std::size_t number = line.find_first_not_of(' '), colon = line.find(": \t");
    if (listings.empty() || number == std::string::npos || colon == std::string::npos ||
        colon <= number || line.find_first_not_of("0123456789", number) != colon)
      continue;
    const std::string cells = line.substr(colon + 3);
    listings.back().push_back(cells.substr(0, cells.find('\t')));
  }
  return listings;
}

bool lessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

// A click on the Key header sorts the aliases ascending, the next click descending, and the
// header's right-button menu sorts them either way.
TEST_F(OneKey, TheHeaderSortsTheAliasesAscendingThenDescending) {
  std::istringstream in(
      "list\ncolumn 1000 1\nlist\ncolumn 1000 1\nlist\npoint 1000 30 5 right\n251\nlist\ncancel\n");
  std::ostringstream shown;
  host::ui::TerminalPresenter terminal(in, shown);
  host::ui::setPresenter(&terminal);
  run("OneKey\n");
  host::ui::setPresenter(&host.presenter());
  const std::string said = shown.str();
  // The dialog as it opens, then the four listings asked for.
  auto listings = listedKeys(said);
  ASSERT_EQ(listings.size(), 5u) << said;
  listings.erase(listings.begin());
  ASSERT_GT(listings[0].size(), 3u) << said;
  EXPECT_FALSE(std::is_sorted(listings[0].begin(), listings[0].end(), lessNoCase)) << said;
  for (std::size_t i = 1; i < 4; ++i) {
    auto sorted = listings[0];
    std::stable_sort(sorted.begin(), sorted.end(), lessNoCase);
    if (i == 2) std::reverse(sorted.begin(), sorted.end());
    EXPECT_TRUE(std::is_permutation(listings[i].begin(), listings[i].end(), sorted.begin()));
    if (i == 2)
      EXPECT_TRUE(std::is_sorted(listings[i].rbegin(), listings[i].rend(), lessNoCase)) << i;
    else
      EXPECT_TRUE(std::is_sorted(listings[i].begin(), listings[i].end(), lessNoCase)) << i;
  }
  EXPECT_NE(said.find("[251] Sort ascending"), std::string::npos) << said;
}

// A header item dragged along the header moves its column to where it is let go; let go on
// itself nothing moves.
TEST_F(OneKey, DraggingAHeaderItemMovesItsColumn) {
  // Key 0 to 60, FullCommand 60 to 160, 설명 160 to 340, 분류 340 to 390.
  std::istringstream in(
      "point 1000 100 5 drag 110 5\nlist\npoint 1000 100 5 drag 350 5\nlist\ncancel\n");
  std::ostringstream shown;
  host::ui::TerminalPresenter terminal(in, shown);
  host::ui::setPresenter(&terminal);
  run("OneKey\n");
  host::ui::setPresenter(&host.presenter());
  const std::string said = shown.str();
  const std::size_t first = said.find("\tKey\tFullCommand\t설명\t분류");
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_NE(said.find("\tKey\t설명\tFullCommand\t분류", first), std::string::npos) << said;
}

TEST_F(OneKey, RunningWithoutASelectionKeepsTheDialog) {
  runs("OneKey\n#dialog 129\n#click 1\n#msgbox ok 선택된 명령이 없어서\n#close 2\n");
  EXPECT_TRUE(posted().empty());
}

TEST_F(OneKey, TheSizeIsKeptOnlyOnceTheDialogWasSized) {
  auto hkcu = host::os::Registry::open(host::os::Hive::kCurrentUser);
  runs("OneKey\n#dialog 129\n#close 2\n");
  EXPECT_FALSE(hkcu.query(kSizeKey, "CX").has_value());
  runs("OneKey\n#dialog 129\n#size 500 380\n#close 2\n");
  std::uint32_t cx = 0, cy = 0;
  ASSERT_TRUE(qv::onekey::ResizableDialog::RegQueryDwordValue(host::os::Hive::kCurrentUser,
                                                              kSizeKey, "CX", cx));
  ASSERT_TRUE(qv::onekey::ResizableDialog::RegQueryDwordValue(host::os::Hive::kCurrentUser,
                                                              kSizeKey, "CY", cy));
  EXPECT_EQ(cx, 500u);
  EXPECT_EQ(cy, 380u);
  // A restored size counts as sized: it is written again.
  hkcu.deleteValue(kSizeKey, "CX");
  hkcu.setDword(kSizeKey, "CY", 390);
  hkcu.setDword(kSizeKey, "CX", 510);
  runs("OneKey\n#dialog 129\n#close 2\n");
  ASSERT_TRUE(qv::onekey::ResizableDialog::RegQueryDwordValue(host::os::Hive::kCurrentUser,
                                                              kSizeKey, "CX", cx));
  EXPECT_EQ(cx, 510u);
}

TEST_F(OneKey, TheCategoryViewGroupsTheAliasesUnderTheirHeadings) {
  qv::onekey::OneKeyDlg dialog;
  host.presenter().expectDialog(129).click(1001).close(2);
  dialog.doModal();
  auto* list = dialog.get<host::ui::ReportList>(qv::onekey::OneKeyDlg::kList);
  ASSERT_GT(list->count(), 0);
  EXPECT_EQ(list->itemText(0, 0).rfind("Category: ACAD (", 0), 0u) << list->itemText(0, 0);
  EXPECT_EQ(list->itemText(1, 1), "A");
  EXPECT_FALSE(dialog.control(qv::onekey::OneKeyDlg::kDelete)->visible());
  dialog.OnDestroy();
}

// The dialog paints its size grip in the corner the frame was dragged to, and the grip's square
// answers the hit test as the corner that sizes the window.
TEST_F(OneKey, TheSizeGripFollowsTheFrameAndAnswersTheHitTestAsTheSizingCorner) {
  qv::onekey::OneKeyDlg dialog;
  std::string error;
  for (const char* line : {"#dialog 129", "#size 600 450", "#close 2"})
    ASSERT_TRUE(host::ui::applyDirective(host.presenter(), line, error)) << line << error;
  dialog.doModal();
  EXPECT_TRUE(host.presenter().errors().empty())
      << ::testing::PrintToString(host.presenter().errors());
  using D = qv::onekey::ResizableDialog;
  const host::ui::Control* grip = dialog.control(D::kSizeGripId);
  ASSERT_NE(grip, nullptr);
  EXPECT_EQ(grip->windowRect(), (host::ui::Rect{583, 433, 600, 450}));
  EXPECT_NE(dialog.pictureSvg(std::to_string(D::kSizeGripId)).find("<line"), std::string::npos);
  EXPECT_EQ(dialog.OnNcHitTest(590, 440), qv::onekey::HTBOTTOMRIGHT);
  EXPECT_EQ(dialog.OnNcHitTest(582, 440), qv::onekey::HTCLIENT);
  EXPECT_EQ(dialog.OnNcHitTest(300, 200), qv::onekey::HTCLIENT);
  dialog.OnDestroy();
}

// Anchored controls follow the size; a minimised window's size message moves nothing.
TEST_F(OneKey, AnchorsFollowTheSizeButNotTheMinimisedOne) {
  qv::onekey::OneKeyDlg dialog;
  host.presenter().expectDialog(129).resize(520, 350).minimize(true).minimize(false).close(2);
  dialog.doModal();
  EXPECT_TRUE(host.presenter().errors().empty())
      << ::testing::PrintToString(host.presenter().errors());
  EXPECT_EQ(dialog.control(qv::onekey::OneKeyDlg::kList)->windowRect(),
            (host::ui::Rect{8, 34, 512, 308}));
  EXPECT_EQ(dialog.control(1)->windowRect(), (host::ui::Rect{352, 316, 432, 340}));
  EXPECT_EQ(dialog.control(qv::onekey::OneKeyDlg::kAdd)->windowRect(),
            (host::ui::Rect{36, 316, 60, 340}));
  EXPECT_EQ(dialog.control(qv::onekey::OneKeyDlg::kKinds)->windowRect(),
            (host::ui::Rect{76, 6, 196, 160}));
  // Never smaller than the template.
  host.presenter().expectDialog(129).resize(100, 100).close(2);
  qv::onekey::OneKeyDlg again;
  again.doModal();
  EXPECT_EQ(again.windowWidth(), 420);
  again.OnDestroy();
  dialog.OnDestroy();
}

}  // namespace
}  // namespace libtest
