// The patch program in the headless host: notes, the copy of Data into the install folder with
// its progress and titles, the patch level recorded only after a whole copy, the refusals of a
// broken installation, links and case on both sides, pause and stop, and the backdrop.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <regex>
#include <thread>

#include "host/os/codepage.h"
#include "launcher/patch/patch_files.h"
#include "launcher/patch/patch_main_dialog.h"
#include "launcher/patch/patch_progress_dialog.h"
#include "launcher/patch/patch_strings.h"
#include "launcher/tests/launcher_fixture.h"

namespace qv::patch {
namespace {

namespace fs = std::filesystem;

using Args = std::vector<std::string>;
using launch::testing::LookingPresenter;

const std::string kSuccess = "QUARVENT 2002 Patch 설치에 성공하였습니다.";

// Each test starts with an empty Data folder, an empty install folder and patch level 0.9, so a
// level of 1.0 afterwards proves that the run itself recorded it, and 0.9 that it held back.
class PatchInstall : public launch::testing::LauncherFixture {
 protected:
  void SetUp() override {
    LauncherFixture::SetUp();
    medium = dir() / "medium";
    data = medium / "Data";
    install = dir() / "install";
    fs::create_directories(data);
    fs::create_directories(install);
    writeInstallRecord(install.string());
    machine().setString(kProductKey, "Patch", "0.9");
    setPatchMedium(medium.string());
    host::ui::setPresenter(&presenter);
  }
  void TearDown() override {
    // The host holds a plain pointer to a member of this fixture, so it must let go before the
    // fixture is destroyed.
    host::ui::setPresenter(nullptr);
    setPatchMedium("");
    LauncherFixture::TearDown();
  }

  // One run of the program; its exit status.
  int run(const Args& answers) {
    // The answers are queued before the program starts, because InitInstance runs the dialogs to
    // their end inside this call and uses them up on the way.
    presenter.answers(answers);
    return CPatchApp::InitInstance();
  }
  // The answers of a run that starts from the notes, then what the installation needs.
  static Args started(const Args& installation) {
    // Button 1 of the notes (1537) goes on to the installation (137); tests that cancel click 2
    // there instead. A run that stops at the notes therefore cannot use this helper.
    Args lines{"#dialog 143", "#wait @end 60", "#dialog 1537", "#click 1", "#dialog 137"};
    lines.insert(lines.end(), installation.begin(), installation.end());
    return lines;
  }
  // Button 1009 appears once the copy has ended, with failures or without, so tests that expect
  // status 1 use this script too.
  static Args finished() { return started({"#wait 1009 @shown 60", "#click 1009"}); }
  void expectScriptDone() {
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(presenter.errors().empty()) << presenter.errors().front();
    // A dialog or box that never came up leaves its lines pending, so this also proves that each
    // expected window was shown.
    EXPECT_EQ(presenter.pending(), 0u);
  }
  std::string patchLevel() {
    auto value = machine().query(kProductKey, "Patch");
    // Going through c_str() cuts the value at its first NUL, so a stored terminator does not spoil
    // the comparison. A missing value stays distinct from an empty one.
    return value ? std::string(value->bytes.c_str()) : "<missing>";
  }
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<missing>";
  }
  // Every path under folder, relative to it.
  static Args tree(const fs::path& folder) {
    Args names;
    // With the error code a folder that does not exist gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; ++it)
      names.push_back(fs::relative(it->path(), folder).string());
    // Folder order is unspecified, so the names are sorted by byte value. Capitals come first:
    // "Lisp/Deep/c.lsp" stands before "Lisp/b.lsp", and both before "a.dat". Expected lists must
    // follow that order.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The title and controls of dialog 137 when its steps have run.
  void watchProgress() {
    // The hook is called for other dialogs too, hence the name check. It copies the values out
    // because the dialog is gone when run() returns; three files copied give a bar of "0..3 at 3".
    presenter.after = [this](host::ui::DialogView& d) {
      if (d.name() != "137") return;
      title = d.title();
      for (const host::ui::ControlView& c : d.controls())
        if (c.key == "1006") bar = c.range + " at " + c.value;
    };
  }

  LookingPresenter presenter;
  fs::path medium, data, install;
  std::string title, bar;
};

TEST_F(PatchInstall, CancelInTheNotesTouchesNothing) {
  writeFile(data / "a.txt", "new");
  EXPECT_EQ(run({"#dialog 143", "#wait @end 10", "#dialog 1537", "#click 2"}), 1);
  expectScriptDone();
  EXPECT_EQ(tree(install), Args{});
  EXPECT_EQ(patchLevel(), "0.9");
}

TEST_F(PatchInstall, TheNotesAreShownLineByLine) {
  struct Case {
    std::string bytes;  // of PatchInfo.txt; "" for no file
    std::string shown;
  } cases[] = {
      {"", "Information file not found."},
      {"", "첫 줄\r\n둘째 줄\r\nthird"},  // code page 949, made below
      {"\xEF\xBB\xBF"
       "UTF-8 줄\r\n끝\r\n",
       "UTF-8 줄\r\n끝"},
      {"표시 없는 UTF-8\n끝\n", "표시 없는 UTF-8\r\n끝"},
  };
  // The bytes are made at run time because this source is UTF-8. They must be in place before the
  // loop, where empty bytes mean that no file is written.
  std::string cp949;
  host::os::utf8ToCp949("첫 줄\r\n둘째 줄\r\nthird\r\n", cp949);
  cases[1].bytes = cp949;
  for (const Case& c : cases) {
    // Without this the case with no file could read notes left by an earlier one.
    fs::remove(data / "PatchInfo.txt");
    if (!c.bytes.empty()) writeFile(data / "PatchInfo.txt", c.bytes);
    std::string shown;
    // Set anew in each round, since it refers to that round's own `shown`.
    presenter.look = [&](host::ui::DialogView& d) {
      for (const host::ui::ControlView& v : d.controls())
        if (d.name() == "1537" && v.key == "1018") shown = v.value;
    };
    EXPECT_EQ(run({"#dialog 143", "#wait @end 10", "#dialog 1537", "#click 2"}), 1);
    // Lone line feeds come out as CR LF and the last line end is dropped: "a\nb\n" would be shown
    // as "a\r\nb".
    EXPECT_EQ(shown, c.shown);
  }
  expectScriptDone();
}

TEST_F(PatchInstall, AWholeCopyRecordsTheLevel) {
  for (const char* name : {"a.dat", "Lisp/b.lsp", "Lisp/Deep/c.lsp"})
    writeFile(data / name, std::string(1500, 'n'));
  fs::remove_all(install);
  // Neither the folder nor its two parents exist, so the copy has to make the whole chain.
  writeInstallRecord((dir() / "missing" / "levels" / "install").string());
  watchProgress();
  EXPECT_EQ(run(finished()), 0);
  expectScriptDone();
  EXPECT_EQ(title, kSuccess);
  // The bar counts files only: the tree below has five entries, but two of them are folders.
  EXPECT_EQ(bar, "0..3 at 3");
  const fs::path made = dir() / "missing" / "levels" / "install";
  EXPECT_EQ(tree(made), (Args{"Lisp", "Lisp/Deep", "Lisp/Deep/c.lsp", "Lisp/b.lsp", "a.dat"}));
  EXPECT_EQ(read(made / "Lisp/Deep/c.lsp"), std::string(1500, 'n'));
  EXPECT_EQ(patchLevel(), "1.0");
}

TEST_F(PatchInstall, AnEmptyDataFolderIsAWholeInstallation) {
  watchProgress();
  EXPECT_EQ(run(finished()), 0);
  expectScriptDone();
  EXPECT_EQ(title, kSuccess);
  // With nothing to copy the range is empty, yet the run counts as whole and the level is
  // recorded.
  EXPECT_EQ(bar, "0..0 at 0");
  EXPECT_EQ(patchLevel(), "1.0");
}

TEST_F(PatchInstall, ExistingFilesAreReplacedWhateverTheirCaseAndPermissions) {
  writeFile(data / "Lisp" / "x.dcl", "new dcl");
  writeFile(data / "readme.txt", "new readme");
  writeFile(install / "LISP" / "X.DCL", "old dcl");
  writeFile(install / "readme.txt", "old readme");
  fs::permissions(install / "readme.txt", fs::perms::owner_read);
  EXPECT_EQ(run(finished()), 0);
  expectScriptDone();
  // The names already installed win: Lisp/x.dcl lands in LISP/X.DCL, and no second folder or file
  // differing only in case appears.
  EXPECT_EQ(tree(install), (Args{"LISP", "LISP/X.DCL", "readme.txt"}));
  EXPECT_EQ(read(install / "LISP" / "X.DCL"), "new dcl");
  EXPECT_EQ(read(install / "readme.txt"), "new readme");
  struct stat info;
  ASSERT_EQ(::stat((install / "readme.txt").c_str(), &info), 0);
  // The old file was read-only for its owner; the replacement must be writable.
  EXPECT_TRUE(info.st_mode & S_IWUSR);
}

TEST_F(PatchInstall, TheSameLevelAsksFirst) {
  writeFile(data / "a.txt", "new");
  // The level already equals the one this patch records, which is what brings up the question.
  machine().setString(kProductKey, "Patch", "1.0");
  // Cancel: the dialog closes by itself, nothing copied.
  EXPECT_EQ(run(started({"#wait @end 5", "#msgbox cancel 이미 같은 버전의 Patch가"})), 1);
  expectScriptDone();
  EXPECT_EQ(tree(install), Args{});
  // OK: everything is copied again.
  writeFile(install / "a.txt", "changed");
  // The box comes up while the wait is running, so its answer stands after the wait line and
  // before the click.
  EXPECT_EQ(
      run(started({"#wait 1009 @shown 30", "#msgbox ok 설치를 계속하시겠습니까?", "#click 1009"})),
      0);
  expectScriptDone();
  EXPECT_EQ(read(install / "a.txt"), "new");
}

TEST_F(PatchInstall, ABrokenInstallationGetsMessage7AndNothingIsWritten) {
  writeFile(data / "a.txt", "new");
  const std::string message7 = "#msgbox ok QUARVENT 설치가 올바르지 않습니다.";
  // No product key: none is made.
  machine().deleteKey(kProductKey);
  EXPECT_EQ(run(started({"#wait @end 5", message7})), 1);
  // Looking up the product must not create its key as a side effect.
  EXPECT_FALSE(machine().keyExists(kProductKey));
  // A key whose Location names no install folder of its own.
  const fs::path cwd = fs::current_path();
  // A relative Location would resolve against the working folder, so that is moved into the test's
  // folder, where a wrongly made "relative" is found below.
  fs::current_path(dir());
  // "/tmp/../" is the root in disguise: a check that only compared the text with "/" would let it
  // through.
  for (const char* location : {"", "relative/install", "/", "/tmp/../"}) {
    writeInstallRecord(location);
    // The key was deleted above, so the level has to be put back before it can be shown to stay
    // unchanged.
    machine().setString(kProductKey, "Patch", "0.9");
    EXPECT_EQ(run(started({"#wait @end 5", message7})), 1) << location;
    EXPECT_EQ(patchLevel(), "0.9");
  }
  // The working folder belongs to the whole process, so later tests would inherit it.
  fs::current_path(cwd);
  expectScriptDone();
  EXPECT_EQ(tree(install), Args{});
  EXPECT_FALSE(fs::exists(dir() / "relative"));
  // Copying to "/" or "/tmp/../" would have put the file here.
  EXPECT_FALSE(fs::exists("/a.txt"));
}

TEST_F(PatchInstall, LinksAreCountedAsFailuresAndNeverFollowed) {
  const fs::path outside = dir() / "outside";
  writeFile(outside / "secret.txt", "secret");
  writeFile(data / "ok.txt", "ok");
  writeFile(data / "Shared" / "x.txt", "x");
  fs::create_symlink(outside, data / "Linked");
  fs::create_symlink(outside, install / "Shared");
  watchProgress();
  EXPECT_EQ(run(finished()), 1);
  expectScriptDone();
  // One failure is the link in Data, the other the folder Shared, whose target in the install
  // folder is a link.
  EXPECT_EQ(title, failedTitle(2));
  EXPECT_EQ(tree(outside), Args{"secret.txt"});
  // A failure does not end the copy: the remaining files still arrive, but the level is withheld.
  EXPECT_EQ(read(install / "ok.txt"), "ok");
  EXPECT_FALSE(fs::exists(install / "Linked"));
  EXPECT_EQ(patchLevel(), "0.9");
}

TEST_F(PatchInstall, ASourceThatCannotBeReadIsAFailure) {
  writeFile(data / "a.txt", "a");
  // Opening a pipe that has no writer blocks, so the program has to turn it away by its kind
  // rather than try to read it.
  ASSERT_EQ(::mkfifo((data / "pipe").c_str(), 0644), 0);
  watchProgress();
  EXPECT_EQ(run(finished()), 1);
  expectScriptDone();
  EXPECT_EQ(title, failedTitle(1));
  EXPECT_EQ(patchLevel(), "0.9");
}

TEST_F(PatchInstall, KeysAndCloseRequestsEndNeitherWindow) {
  writeFile(data / "a.txt", "a");
  // If a key or a close request ended a window early, the clicks after it would stay pending and
  // expectScriptDone would fail.
  EXPECT_EQ(run({"#dialog 143", "#key Enter", "#key Escape", "#close cancel", "#wait @end 60",
                 "#dialog 1537", "#click 1", "#dialog 137", "#key Enter", "#key Escape",
                 "#close cancel", "#wait 1009 @shown 30", "#key Enter", "#click 1009"}),
            0);
  expectScriptDone();
}

TEST_F(PatchInstall, NoToTheStopQuestionGoesOnWithEveryFile) {
  // Each file has its own letter, 'a' for f0 up to 'h' for f7, so a file skipped, cut short or
  // mixed up around the question shows in the comparison.
  for (int i = 0; i < 8; ++i)
    writeFile(data / ("f" + std::to_string(i) + ".dat"), std::string(300000, char('a' + i)));
  EXPECT_EQ(
      run(started({"#wait @title \"QUARVENT 2002 Patch 설치를 시작합니다.\" 30", "#click 1008",
                   "#msgbox no 설치를 중단할까요?", "#wait 1009 @shown 60", "#click 1009"})),
      0);
  expectScriptDone();
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(read(install / ("f" + std::to_string(i) + ".dat")),
              std::string(300000, char('a' + i)));
  EXPECT_EQ(patchLevel(), "1.0");
}

TEST_F(PatchInstall, YesToTheStopQuestionLeavesNoPartialFile) {
  // A large file read as zeros without taking the disk; the old one must survive whole.
  { std::ofstream big(data / "big.dat"); }
  fs::resize_file(data / "big.dat", 200ull * 1024 * 1024);
  writeFile(install / "big.dat", "old");
  EXPECT_EQ(run(started({"#wait @title \"QUARVENT 2002 Patch 설치를 시작합니다.\" 30",
                         "#click 1008", "#msgbox yes 설치를 중단할까요?"})),
            1);
  expectScriptDone();
  const std::string left = read(install / "big.dat");
  // The stop may arrive before or after the file is replaced, so both whole states pass: the old
  // text or all 209715200 bytes. Any size between them is a partial copy.
  EXPECT_TRUE(left == "old" || left.size() == 200ull * 1024 * 1024) << left.size();
  EXPECT_EQ(tree(install), Args{"big.dat"});  // no temporary file
  EXPECT_EQ(patchLevel(), "0.9");
}

TEST_F(PatchInstall, TheLinkIsBlueUnderlinedAndOpensItsAddress) {
  // A stand-in opener on PATH that writes what it got.
  writeFile(dir() / "bin" / "xdg-open",
            "#!/bin/sh\nprintf '%s' \"$1\" > \"" + (dir() / "opened.txt").string() + "\"\n");
  fs::permissions(dir() / "bin" / "xdg-open", fs::perms::owner_all);
  // Copied into a string, because the pointer from getenv may not survive the setenv that follows.
  const std::string path = std::getenv("PATH");
  ::setenv("PATH", ((dir() / "bin").string() + ":" + path).c_str(), 1);
  std::string svg;
  presenter.look = [&](host::ui::DialogView& d) {
    if (d.name() == "1537") svg = d.pictureSvg("1020");
  };
  EXPECT_EQ(run({"#dialog 143", "#wait @end 10", "#dialog 1537", "#click 1020", "#click 2"}), 1);
  ::setenv("PATH", path.c_str(), 1);
  expectScriptDone();
  EXPECT_NE(svg.find("fill=\"#0000ff\" text-anchor=\"start\" dominant-baseline=\"central\">"
                     "https://quarvent.example/patch</text>"),
            std::string::npos)
      << svg;
  // The underline: 30 characters of 6 pixels, in the text's blue.
  EXPECT_NE(svg.find("<line x1=\"0.5\" y1=\"17.5\" x2=\"179.5\" y2=\"17.5\" stroke=\"#0000ff\"/>"),
            std::string::npos)
      << svg;
  // The opener runs as a process of its own and may finish after the dialog, so its file is
  // polled, for 500 times 10 ms or about five seconds at most.
  for (int i = 0; i < 500 && text(dir() / "opened.txt").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(text(dir() / "opened.txt"), kMakerAddress);
}

TEST(PatchBackdrop, TheGradientRunsFromBlue255To7WithThePictureAndCaption) {
  host::ui::Canvas canvas(800, 600);
  FillGradient(canvas, {0, 0, 800, 600});
  // Drawn after the gradient, since later SVG elements cover earlier ones. The text is 10 high and
  // its bottom is at 600 - 10 = 590, so its centre is at y 585.
  DrawVersionCaption(canvas, {0, 0, 800, 600});
  const std::string svg = canvas.svg();
  // The band holding a row: its top, its height and its blue.
  auto bandAt = [&](int row) {
    // Only full-width rectangles without red or green match, which passes over the other shapes in
    // the picture.
    std::regex band(
        "<rect x=\"0\" y=\"([0-9]+)\" width=\"800\" height=\"([0-9]+)\" "
        "fill=\"#0000([0-9a-f]{2})\"/>");
    for (std::sregex_iterator it(svg.begin(), svg.end(), band), end; it != end; ++it) {
      const int top = std::stoi((*it)[1]), height = std::stoi((*it)[2]);
      // A band covers top up to, but not including, top + height, so adjoining bands never both
      // claim a row.
      if (row >= top && row < top + height) return std::stoi((*it)[3], nullptr, 16);
    }
    // No blue is negative, so a row without a band fails the comparison.
    return -1;
  };
  EXPECT_EQ(bandAt(0), 255);
  // Half way down the blue is half way too: (255 + 7) / 2 = 131.
  EXPECT_EQ(bandAt(299), 131);
  EXPECT_EQ(bandAt(599), 7);
  // "2002/03/30 Patch v1.0": 21 characters of 5 pixels, bold and italic, ending at the right
  // edge 10 pixels above the bottom.
  EXPECT_NE(svg.find("font-size=\"10\"><text x=\"800\" y=\"585\" fill=\"#ffffff\" "
                     "text-anchor=\"end\" dominant-baseline=\"central\" font-weight=\"bold\" "
                     "font-style=\"italic\">2002/03/30 Patch v1.0</text></g>"),
            std::string::npos)
      << svg.substr(svg.size() - 400);
}

}  // namespace
}  // namespace qv::patch
