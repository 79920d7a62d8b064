// QVPatch run for real: the medium named on its command line, the answers file, and its exit
// status for a whole installation, a cancel, and a stop in the middle of the copy.
#include <gtest/gtest.h>

#include <regex>

#include "host/os/codepage.h"
#include "launcher/tests/launcher_fixture.h"

namespace qv::launch {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

class PatchProgram : public testing::LauncherFixture {
 protected:
  void SetUp() override {
    LauncherFixture::SetUp();
    fs::create_directories(dir() / "install");
    writeInstallRecord((dir() / "install").string());
    writeFile(dir() / "medium" / "Data" / "Lisp" / "a.lsp", "(new)");
  }
  int run(const Args& answers) {
    return runProgram(QV_PATCH_PROGRAM, {"--medium", (dir() / "medium").string()}, answers);
  }
  // Runs the program at the terminal on what `typing`, a shell command, writes to it over
  // time (a pipe that stays open while it sleeps, as a person's keyboard does).
  int runAtTerminal(const std::string& typing) {
    // The last run's output goes first: the typing waits on what this run shows.
    const std::string command = "cd '" + dir().string() + "' && rm -f out.txt && (" + typing +
                                ") | exec env -u QV_ANSWERS " QV_PATCH_PROGRAM " --medium '" +
                                (dir() / "medium").string() + "' >out.txt 2>err.txt";
    return qvtest::exitCode(std::system(command.c_str()), errors(), "QVPatch");
  }
  // Shell words that wait (a minute at most) until the program has shown `text`, so that what
  // is typed next answers what the person sees, however slowly the machine runs.
  static std::string whenShown(const std::string& text) {
    return "for i in $(seq 600); do grep -qF '" + text +
           "' out.txt 2>/dev/null && break; sleep 0.1; done; ";
  }
  // How many times the prompt `prompt` was written after `from`.
  std::size_t promptsAfter(const std::string& from, const std::string& prompt) {
    const std::string shown = output();
    std::size_t n = 0;
    for (std::size_t at = shown.find(prompt, shown.find(from)); at != std::string::npos;
         at = shown.find(prompt, at + 1))
      ++n;
    return n;
  }
  std::string patchLevel() {
    auto value = machine().query(kProductKey, "Patch");
    return value ? std::string(value->bytes.c_str()) : "<missing>";
  }
};

TEST_F(PatchProgram, AWholeInstallationEndsWithStatusZero) {
  EXPECT_EQ(run({"#dialog 143", "#wait @end 60", "#dialog 1537", "#click 1", "#dialog 137",
                 "#wait @title \"QUARVENT 2002 Patch 설치에 성공하였습니다.\" 60", "#click 1009"}),
            0)
      << errors();
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(text(dir() / "install" / "Lisp" / "a.lsp"), "(new)");
  EXPECT_EQ(patchLevel(), "1.0");
}

// An answers file written in code page 949 or in UTF-8 (with or without its mark) answers the
// same dialogs: its first directive and its Korean texts are read as they were meant.
TEST_F(PatchProgram, AnswersFileReadsTheSameInEachCoding) {
  const std::string text =
      "#dialog 143\n#wait @end 60\n#dialog 1537\n#click 1\n#dialog 137\n"
      "#wait @title \"QUARVENT 2002 Patch 설치를 시작합니다.\" 60\n#click 1008\n"
      "#msgbox yes 설치를 중단할까요?\n";
  std::string cp949;
  ASSERT_TRUE(host::os::utf8ToCp949(text, cp949));
  for (const std::string& bytes : {cp949, text, "\xEF\xBB\xBF" + text}) {
    writeFile(dir() / "answers.txt", bytes);
    EXPECT_EQ(spawn(QV_PATCH_PROGRAM, {"--medium", (dir() / "medium").string()}, "/dev/null", true,
                    nullptr),
              1)
        << bytes << errors();
    EXPECT_EQ(errors(), "") << bytes;
  }
}

TEST_F(PatchProgram, ACancelOrAStopEndsWithStatusOne) {
  EXPECT_EQ(run({"#dialog 143", "#wait @end 60", "#dialog 1537", "#click 2"}), 1) << errors();
  EXPECT_FALSE(fs::exists(dir() / "install" / "Lisp"));
  EXPECT_EQ(run({"#dialog 143", "#wait @end 60", "#dialog 1537", "#click 1", "#dialog 137",
                 "#wait @title \"QUARVENT 2002 Patch 설치를 시작합니다.\" 60", "#click 1008",
                 "#msgbox yes 설치를 중단할까요?"}),
            1)
      << errors();
  EXPECT_EQ(errors(), "");
  EXPECT_NE(patchLevel(), "1.0");
  EXPECT_EQ(runProgram(QV_PATCH_PROGRAM, {"--bogus"}, {}), 1);
}

// The README shows the patch program as it runs: its one option, its status on a cancel, and no
// "--script", which it refuses naming what it takes.
TEST_F(PatchProgram, TheReadmeShowsWhatTheProgramTakes) {
  const std::string readme = text(fs::path(QV_SOURCE_DIR) / "README.md");
  EXPECT_NE(readme.find("./QVPatch [--medium FOLDER]"), std::string::npos);
  EXPECT_NE(readme.find("1 when it is cancelled or fails"), std::string::npos);
  EXPECT_NE(readme.find("take no `--script`"), std::string::npos);
  writeFile(dir() / "script.txt", "");
  EXPECT_EQ(runProgram(QV_PATCH_PROGRAM, {"--script", (dir() / "script.txt").string()}, {}), 1);
  EXPECT_NE(errors().find("QVPatch [--medium"), std::string::npos) << errors();
  EXPECT_EQ(run({"#dialog 143", "#wait @end 60", "#dialog 1537", "#click 2"}), 1) << errors();
}

// The backdrop as a person at the terminal draws it: the version caption white, 10 pixels high,
// bold and italic, ending at the right edge 10 pixels above the bottom; nothing installed.
TEST_F(PatchProgram, TheBackdropsCaptionIsBoldItalicInItsPicture) {
  const fs::path picture = dir() / "backdrop.svg";
  // The input ends before anything is installed: a stop.
  EXPECT_EQ(runTyped(QV_PATCH_PROGRAM, {"--medium", (dir() / "medium").string()},
                     {"picture " + picture.string()}),
            1)
      << errors();
  const std::string svg = text(picture);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      svg, m,
      std::regex("<g font-family=\"[^\"]*\" font-size=\"10\"><text x=\"800\" y=\"([0-9.]+)\" "
                 "fill=\"#ffffff\" text-anchor=\"end\" dominant-baseline=\"central\" "
                 "font-weight=\"bold\" font-style=\"italic\">2002/03/30 Patch v1.0</text></g>")))
      << output() << errors() << svg;
  EXPECT_EQ(m[1], "585");
  // The backdrop is drawn at its own size, its caption readable, not shrunk into a tile.
  EXPECT_NE(svg.find("scale(1)\">\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" "),
            std::string::npos)
      << svg.substr(0, 2000);
  EXPECT_FALSE(fs::exists(dir() / "install" / "Lisp"));
}

// At the terminal Enter pressed nothing on the notes, where the listing marks the start button
// "(Enter)", and every tick of the installation's timer wrote the prompt again, also below a
// box that waited for its answer.
TEST_F(PatchProgram, AtTheTerminalEnterStartsThePatchAndEachWaitShowsOnePrompt) {
  // Enter on the notes (shown half a second after the backdrop); the installation's exit
  // button once the copy is done.
  EXPECT_EQ(runAtTerminal(whenShown("== 1537:") + "printf '\\n'; " +
                          whenShown("설치에 성공하였습니다.") + "printf 'click 1009\\n'"),
            0)
      << output() << errors();
  EXPECT_NE(output().find("[1] defbutton \"시작(&S)\" (Enter)"), std::string::npos) << output();
  // The notes' icon is named by what it shows, not "bitmap 148".
  EXPECT_NE(output().find("showing \"패치 프로그램 아이콘: 초록 바탕에 흰 테두리"),
            std::string::npos)
      << output();
  EXPECT_EQ(output().find("\"bitmap 148\""), std::string::npos) << output();
  EXPECT_EQ(text(dir() / "install" / "Lisp" / "a.lsp"), "(new)");
  // What the copy changed is shown; the prompt is written once, before it.
  EXPECT_NE(output().find("  title: QUARVENT 2002 Patch 설치에 성공하였습니다.\n"),
            std::string::npos)
      << output();
  EXPECT_EQ(promptsAfter("== 137:", "> "), 1u) << output();

  // The same level again: its question waits three seconds with one prompt, then Cancel stops.
  fs::remove_all(dir() / "install" / "Lisp");
  EXPECT_EQ(runAtTerminal(whenShown("== 1537:") + "printf '\\n'; " + whenShown("이미 같은 버전") +
                          "sleep 4; printf 'cancel\\n'"),
            1)
      << output() << errors();
  EXPECT_NE(output().find("이미 같은 버전의 Patch가 설치되어 있습니다."), std::string::npos)
      << output();
  EXPECT_EQ(promptsAfter("이미 같은 버전", "[ok/cancel] "), 1u) << output();
  EXPECT_EQ(promptsAfter("이미 같은 버전", "> "), 0u) << output();
  EXPECT_FALSE(fs::exists(dir() / "install" / "Lisp"));
}

}  // namespace
}  // namespace qv::launch
