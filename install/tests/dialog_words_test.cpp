// A person at the installed host's terminal must read what each dialog's pictures show and
// which of its choices is current: no picture listed as "bitmap N" or by a bare slide name, the
// current tool or method marked, a style switch and a moved focus echoed; and `picture` must
// draw a dialog whole: long field labels, names under their previews, the current tool framed.
#include <regex>

#include "install/tests/installed_fixture.h"

namespace installtest {
namespace {

struct WordsCase {
  const char* name;
  std::string typed;                // the person's lines after the host starts, QUIT added
  std::vector<std::string> said;    // each somewhere in the session's output
  std::vector<std::string> unsaid;  // none of these anywhere in it
};

class DialogWords : public Installed, public ::testing::WithParamInterface<WordsCase> {};

TEST_P(DialogWords, TheListingSaysWhatThePicturesShowAndWhatIsChosen) {
  const WordsCase& c = GetParam();
  const Result r = run(quoted(root() / "qvhost"), c.typed + "QUIT\nN\n");
  EXPECT_EQ(r.status, 0) << r.output;
  for (const std::string& said : c.said)
    EXPECT_NE(r.output.find(said), std::string::npos) << said << "\n" << r.output;
  for (const std::string& unsaid : c.unsaid)
    EXPECT_EQ(r.output.find(unsaid), std::string::npos) << unsaid << "\n" << r.output;
  // No picture of these dialogs is named by its number alone.
  EXPECT_FALSE(std::regex_search(r.output, std::regex("\"bitmap [0-9]+\""))) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogWords,
    ::testing::Values(
        WordsCase{"ToiletStyles",
                  "QvToiletDraw\nclick s_style\ncancel\ncancel\n",
                  {"세면기 열 (평면, 단선, 카운터)", "대변기 칸 3 (평면, 두께 있는 칸막이)",
                   "소변기 2 열 (입면)"},
                  {"QUAR4("}},
        WordsCase{"InsulationKinds",
                  "QvInsulationOpenMarkDraw\ncancel\n",
                  {"단열재 블록 1 띠", "개구부 표시: 두 대각선"},
                  {"QUAR2("}},
        WordsCase{"UnitTableKinds",
                  "QvUnitPlanDraw\ncancel\n",
                  {"실 면적표", "세대 면적 상자"},
                  {"quar3(", "QUAR3("}},
        WordsCase{"HatchMethodAndPatternPage",
                  "QvHatchDraw\nclick 2\nclick hat_pat\ncancel\ncancel\n",
                  {"showing \"경계 해치\" (highlighted)", "  2 highlighted", "  0 not highlighted"},
                  {"acad(", "QUAR1("}},
        WordsCase{"LightingLegendAndItsColourDialog",
                  "LUMARKLEGEND\nclick 1017\ncancel\ncancel\n",
                  {"조명기기 범례표 예", "  [1006] colorstrip: "},
                  {}},
        WordsCase{"DoorStyleAndFocus",
                  "QvDoorPlanDraw\nclick 1076\nfocus 1078\n1078 = 1000\nkey Enter\ncancel\n",
                  {"showing \"Detail/Simple 변환: Detail: ",
                   "1076 showing \"Detail/Simple 변환: Simple: ", "  focus "},
                  {}}),
    [](const ::testing::TestParamInfo<WordsCase>& info) { return info.param.name; });

struct PictureCase {
  const char* name;
  std::string typed;                 // lines that end with "picture dialog.svg", QUIT added
  std::vector<std::string> drawn;    // each somewhere in the picture
  std::vector<std::string> undrawn;  // none of these in it
};

class DialogPictures : public Installed, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(DialogPictures, ThePictureDrawsTheDialogAsItReads) {
  const PictureCase& c = GetParam();
  const Result r = run(quoted(root() / "qvhost"), c.typed + "QUIT\nN\n");
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string svg = readFile(work() / "dialog.svg");
  ASSERT_FALSE(svg.empty()) << r.output;
  for (const std::string& drawn : c.drawn)
    EXPECT_NE(svg.find(drawn), std::string::npos) << drawn << "\n" << svg;
  for (const std::string& undrawn : c.undrawn)
    EXPECT_EQ(svg.find(undrawn), std::string::npos) << undrawn << "\n" << svg;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogPictures,
    ::testing::Values(PictureCase{"BalconyLabels",
                                  "QvBalconyDraw\npicture dialog.svg\ncancel\n",
                                  {">벽 두께(T):<", ">난간 높이 차:<", ">폭(W):<"},
                                  {}},
                      PictureCase{"CurrentModifyToolFramed",
                                  "ModifyTools\npicture dialog.svg\ncancel\n",
                                  {"stroke=\"#2b4f81\" stroke-width=\"3\""},
                                  {}}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

// The old wall tool's type editor drew its preview, yet `picture` showed it as a black 64 x 48
// box: every image tile named its clip alike, and a viewer clipped the preview by the first
// joint style tile's box. Modified at the installed host's terminal, the preview shows the
// type's lines after the edits, clipped by its own 240 x 224 box.
TEST_F(Installed, TheWallTypeEditorsPreviewShowsTheTypesLinesAfterEdits) {
  const Result r = run(quoted(root() / "qvhost") + " --load legacy/QUARVENT",
                       "(c:wfd)\nclick modify\nthick1 = 300\nlay2_1 = 1\npicture wall.svg\n"
                       "picture wall.png\ncancel\ncancel\nQUIT\nN\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("  thick1 = 300"), std::string::npos) << r.output;
  const std::string svg = readFile(work() / "wall.svg");
  const std::size_t at = svg.find("width=\"240\" height=\"224\" viewBox");
  ASSERT_NE(at, std::string::npos) << svg;
  const std::string preview = svg.substr(at, svg.find("</svg>", at) - at);
  // The shipped EX200 after the edits: line 1 moved out by the thicker first gap, line 2 in the
  // finish layer's grey, line 3 in the wall line's yellow, over the path corner in red.
  for (const char* line : {"<line x1=\"84\" y1=\"214\" x2=\"84\" y2=\"98\" stroke=\"#808080\"/>",
                           "<line x1=\"54\" y1=\"214\" x2=\"54\" y2=\"68\" stroke=\"#808080\"/>",
                           "<line x1=\"38\" y1=\"214\" x2=\"38\" y2=\"52\" stroke=\"#ffff00\"/>",
                           "<line x1=\"60\" y1=\"74\" x2=\"60\" y2=\"134\" stroke=\"#ff0000\"/>"})
    EXPECT_NE(preview.find(line), std::string::npos) << line << "\n" << preview;
  // The clip the preview names is, where a viewer looks first, its own box.
  std::smatch clip;
  ASSERT_TRUE(std::regex_search(preview, clip, std::regex("clip-path=\"url\\(#([^)]+)\\)\"")))
      << preview;
  const std::string named = " id=\"" + clip[1].str() + "\"><rect x=\"0\" y=\"0\" ";
  const std::size_t first = svg.find(" id=\"" + clip[1].str() + "\"");
  ASSERT_NE(first, std::string::npos) << svg;
  EXPECT_EQ(svg.compare(first, named.size() + 24, named + "width=\"240\" height=\"224\""), 0)
      << svg.substr(first, 80);
  EXPECT_TRUE(fs::file_size(work() / "wall.png") > 0) << r.output;
}
}  // namespace
}  // namespace installtest
