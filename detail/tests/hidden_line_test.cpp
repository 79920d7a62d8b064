// The hidden line command: every method's lines on the hidden-line layer with the linetype
// HID and the dialog's scale, mitred double lines, dashes drawn and broken, the dialog kept
// or discarded, Enter back to the dialog within one run, and refused dash sizes.
#include <filesystem>

#include "detail/tests/draw2_fixture.h"
#include "rxSymbolTables.h"

namespace draw2test {
namespace {

// Runs HiddenLineDraw through scripts and compares the resulting shapes with worked coordinates.
// Each script names the dialogs first, as "#" directives in the order they will open, then the
// command and its typed answers. A method that reopens the dialog after drawing therefore needs
// one more dialog queued, which cancelDialog() supplies to end the command. Tests that loop over
// drawing cases start each one on a fresh drawing so that the shape counts hold, and several also
// check that system variables come out as expected.
class HiddenLine : public Draw2Test {
 protected:
  // The dialog with the picture of `kind` (0 to 5) chosen, then OK.
  static std::string dialog(int kind, const std::string& directives = "") {
    // The tile keys count from 1 while `kind` counts from 0, so kind 5, the dashes, clicks hline6.
    // Extra directives come after the picture is chosen and before OK, so they act on the open
    // dialog.
    return "#dialog hline\n#click hline" + std::to_string(kind + 1) + "\n" + directives +
           "#click accept\n";
  }
  static std::string cancelDialog() { return "#dialog hline\n#click cancel\n"; }
  // Shapes on WALL are passed over because the tests draw that line themselves, so it has neither
  // the linetype nor the scale of the command's own output.
  void expectAllHidden(const std::string& layer, double scale) {
    for (const Shape& s : shapes()) {
      if (s.layer == "WALL") continue;
      EXPECT_EQ(s.layer, layer) << s.kind;
      EXPECT_EQ(s.linetype, "HID") << s.kind;
      EXPECT_DOUBLE_EQ(s.ltscale, scale) << s.kind;
    }
  }
};

// Kinds 1 and 2 carry a cancelDialog() trailer because their final Enter leads back to the dialog.
// Kind 3 takes its width first, and kind 4's leading Enter accepts the width offered. The dashes
// of kind 5 have a period of 100 + 50, and 1000 / 150 gives 6 whole ones.
TEST_F(HiddenLine, EveryMethodDrawsHiddenPiecesOnTheLayerOfTheStart) {
  struct Case {
    int kind;
    std::string answers, trailer;
    std::size_t lines, plines;
  } cases[] = {
      {0, "0,0\n1000,0\n1000,1000\n\n", "", 2, 0},
      {1, "0,0\n1000,0\n0,500\n\n", cancelDialog(), 0, 1},
      {2, "0,0\n1000,500\n\n", cancelDialog(), 4, 0},
      {3, "200\n0,0\n1000,0\n1000,1000\n\n", "", 4, 0},
      {4, "\n0,0\n1000,0\n\n", "", 2, 0},
      {5, "D\n0,0\n1000,0\n100\n50\n", "", 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    freshDrawing();
    rxMakeLayer("HIDE", 8, "CONTINUOUS");
    // The current layer is set before the dialog opens, since that is the layer the pieces are
    // expected on; it must still be current afterwards.
    setString("CLAYER", "HIDE");
    std::string out = run(dialog(c.kind) + c.trailer + "HiddenLineDraw\n" + c.answers);
    EXPECT_EQ(shapes("LINE").size(), c.lines) << out;
    EXPECT_EQ(shapes("LWPOLYLINE").size(), c.plines) << out;
    expectAllHidden("HIDE", 5);
    EXPECT_EQ(sysString("CLAYER"), "HIDE");
    // Nothing may be left in the dialog script: a leftover directive would mean that the command
    // opened fewer dialogs than the case expects.
    EXPECT_EQ(host.presenter().pending(), 0u);
  }
}

// The first method gives a closed polyline from a base side and a depth of 500, the second four
// separate lines from two opposite corners. Both runs share one drawing, but the polyline does not
// show up among the LINE shapes checked second.
TEST_F(HiddenLine, DistanceRectangleAndCornerRectangle) {
  run(dialog(1) + cancelDialog() + "HiddenLineDraw\n0,0\n1000,0\n0,500\n\n");
  auto plines = shapes("LWPOLYLINE");
  ASSERT_EQ(plines.size(), 1u);
  EXPECT_TRUE(plines[0].closed);
  EXPECT_TRUE(SamePoints(plines[0].points, {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}, {0, 500, 0}}));

  run(dialog(2) + cancelDialog() + "HiddenLineDraw\n2000,0\n3000,500\n\n");
  auto lines = shapes("LINE");
  EXPECT_TRUE(HasLine(lines, {2000, 0, 0}, {3000, 0, 0}));
  EXPECT_TRUE(HasLine(lines, {3000, 0, 0}, {3000, 500, 0}));
  EXPECT_TRUE(HasLine(lines, {3000, 500, 0}, {2000, 500, 0}));
  EXPECT_TRUE(HasLine(lines, {2000, 500, 0}, {2000, 0, 0}));
  EXPECT_EQ(sysInt("ORTHOMODE"), 0);
}

// Width 200 puts the faces 100 to each side of the path. At the left turn at (1000,0) the inner
// faces meet at (900,100) and the outer ones at (1100,-100), so each pair shares one exact end
// point with no gap or overrun.
TEST_F(HiddenLine, ContinuousDoubleLineCornersMeetExactly) {
  run(dialog(3) + "HiddenLineDraw\n200\n0,0\n1000,0\n1000,1000\n\n");
  auto lines = shapes("LINE");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(HasLine(lines, {0, 100, 0}, {900, 100, 0}));
  EXPECT_TRUE(HasLine(lines, {900, 100, 0}, {900, 1000, 0}));
  EXPECT_TRUE(HasLine(lines, {0, -100, 0}, {1100, -100, 0}));
  EXPECT_TRUE(HasLine(lines, {1100, -100, 0}, {1100, 1000, 0}));
}

// Points are taken in pairs here, so nothing joins (1000,1000) to (2000,0). Half of 300 is 150,
// and across a 45 degree segment that is 150 / sqrt(2), about 106.07, in both X and Y.
TEST_F(HiddenLine, SeparateDoubleLinesAreExactOffsets) {
  run(dialog(4) + "HiddenLineDraw\n300\n0,0\n1000,1000\n2000,0\n3000,0\n\n");
  auto lines = shapes("LINE");
  ASSERT_EQ(lines.size(), 4u);
  const double d = 150 / std::sqrt(2.0);
  EXPECT_TRUE(HasLine(lines, {-d, d, 0}, {1000 - d, 1000 + d, 0}));
  EXPECT_TRUE(HasLine(lines, {d, -d, 0}, {1000 + d, 1000 - d, 0}));
  EXPECT_TRUE(HasLine(lines, {2000, 150, 0}, {3000, 150, 0}));
  EXPECT_TRUE(HasLine(lines, {2000, -150, 0}, {3000, -150, 0}));
  EXPECT_EQ(sysInt("OSMODE"), 0);
}

// With dash 100 and gap 50, drawing stops after six whole dashes, at 850. Centring puts a half
// dash of 50 at each end and whole dashes from 100 on, the last ending at 800. Breaking an
// existing line cuts six gaps out of it, so the remainder from 900 to 1000 stays as a seventh
// piece.
TEST_F(HiddenLine, Dashes) {
  struct Case {
    const char* name;
    std::string answers;
    std::vector<std::pair<double, double>> pieces;
  } cases[] = {
      {"drawn",
       "D\n0,0\n1000,0\n100\n50\n",
       {{0, 100}, {150, 250}, {300, 400}, {450, 550}, {600, 700}, {750, 850}}},
      {"centred",
       "c\n0,0\n1000,0\n100\n50\n",
       {{0, 50}, {950, 1000}, {100, 200}, {250, 350}, {400, 500}, {550, 650}, {700, 800}}},
      {"selected",
       "S\n500,0\n100\n50\n",
       {{0, 100}, {150, 250}, {300, 400}, {450, 550}, {600, 700}, {750, 850}, {900, 1000}}},
      {"selected by Enter",
       "\n500,0\n100\n50\n",
       {{0, 100}, {150, 250}, {300, 400}, {450, 550}, {600, 700}, {750, 850}, {900, 1000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    // Enter at the method prompt means the same as S. Both need a line to pick at (500,0), so one
    // is drawn first; the other methods draw on an empty drawing.
    const bool breaks = c.answers[0] == 'S' || c.answers[0] == '\n';
    if (breaks) line("WALL", {0, 0, 0}, {1000, 0, 0});
    run(dialog(5) + "HiddenLineDraw\n" + c.answers);
    auto lines = shapes("LINE");
    EXPECT_EQ(lines.size(), c.pieces.size());
    for (const auto& [from, to] : c.pieces)
      EXPECT_TRUE(HasLine(lines, {from, 0, 0}, {to, 0, 0})) << from << "-" << to;
    // Broken pieces keep the layer and linetype of the line they came from, while newly drawn
    // dashes take the current layer and HID.
    for (const Shape& s : lines) {
      EXPECT_EQ(s.layer, breaks ? "WALL" : "0");
      EXPECT_EQ(s.linetype, breaks ? "BYLAYER" : "HID");
    }
  }
}

// The test is on the sum, not on each size: 0 + 0 and -50 + 50 give 0, and 10 - 20 gives -10. A
// refusal must leave the picked line whole and add nothing, so the count stays 1 through all the
// cases on the one drawing.
TEST_F(HiddenLine, RefusedDashSizes) {
  line("WALL", {0, 0, 0}, {1000, 0, 0});
  for (const char* answers : {"D\n0,0\n1000,0\n0\n0\n", "S\n500,0\n-50\n50\n",
                              "C\n0,0\n1000,0\n"
                              "10\n-20\n"}) {
    SCOPED_TRACE(answers);
    std::string out = run(dialog(5) + "HiddenLineDraw\n" + answers);
    EXPECT_NE(out.find("\n<*ERROR*> 길이와 간격의 합이 0보다 커야 합니다."), std::string::npos)
        << out;
    EXPECT_EQ(shapes("LINE").size(), 1u);
  }
}

// The cancelled dialog chose the third picture, scale 10 and layer HL. The next run accepts
// without changes and draws one plain line at scale 5, so picture and scale were dropped, whereas
// HL survived the cancel. The current layer is the same after that run as before it.
TEST_F(HiddenLine, CancelKeepsKindAndScaleButNotAPickedLayer) {
  rxMakeLayer("HL", 8, "CONTINUOUS");
  run("#dialog hline\n#click hline3\n#set ll 10\n#click ss\n#dialog slayer\n"
      "#set layer_name HL\n#click accept\n#click cancel\nHiddenLineDraw\n");
  EXPECT_TRUE(shapes().empty());
  const std::string before = sysString("CLAYER");
  run("#dialog hline\n#click accept\nHiddenLineDraw\n0,0\n1000,0\n\n");
  auto lines = shapes("LINE");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].layer, "HL");
  EXPECT_DOUBLE_EQ(lines[0].ltscale, 5);
  EXPECT_EQ(sysString("CLAYER"), before);
}

// Two dialogs are queued: Enter at the start point opens the second, whose scale 2 replaces the
// first one's. Finding the title at the same place from both ends shows that it is not printed
// again, and OSMODE must return to the 5 set beforehand.
TEST_F(HiddenLine, EnterAtTheFirstPromptShowsTheDialogAgainInTheSameRun) {
  run("osmode\n5\n");
  std::string out = run(dialog(0) + dialog(0, "#set ll 2\n") + "HiddenLineDraw\n\n0,0\n1000,0\n\n");
  EXPECT_EQ(out.find(">> Hidden Line Draw"), out.rfind(">> Hidden Line Draw")) << out;
  auto lines = shapes("LINE");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].ltscale, 2);
  EXPECT_EQ(sysInt("OSMODE"), 5);
  EXPECT_EQ(host.presenter().pending(), 0u);
}

// The comparison is with the whole output, so even an added error message would fail it.
TEST_F(HiddenLine, MissingDialogFileDoesNothingQuietly) {
  std::filesystem::remove(install.lisp() / "hline.dcl");
  std::string out = run("HiddenLineDraw\n");
  EXPECT_EQ(out, "\n>> Hidden Line Draw");
}

}  // namespace
}  // namespace draw2test
