// The footing command: one footing at a point (outline, column, piles), sizes and pile
// patterns from the dialog, the column cleared and crossing lines trimmed, the selection mode,
// repeat, the preview, the help pages and the refusals.
#include <filesystem>
#include <sstream>

#include "detail/footing.h"
#include "detail/tests/draw2_fixture.h"
#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "host/geom/segment_crossings.h"
#include "host/ui/dcl_dialog.h"
#include "host/ui/dcl_functions.h"
#include "host/ui/presenter.h"
#include "host/ui/terminal_presenter.h"
#include "rxSymbolTables.h"
#include "testing/stand_in_presenter.h"

namespace draw2test {
namespace {

using host::editor::InputToken;

// Expected coordinates in these tests follow from the dialog left as it opens: a 2000 square
// footing centred on the given point, a 600 square column on the same centre, and four piles of
// radius 100 set in 300 from the footing's sides.
class Footing : public Draw2Test {
 protected:
  // Directives wait for the dialog to open, so this text goes ahead of the command that opens it.
  // The accept click comes last, after the fields have been changed; a click on a toggle flips
  // whatever state the dialog opened with.
  static std::string dialog(const std::string& directives = "") {
    return "#dialog fot\n" + directives + "#click accept\n";
  }
  // A circle's first point is its centre. The order of the input is kept, so the expected lists
  // must follow the order in which the piles were drawn.
  static std::vector<Point3d> centres(const std::vector<Shape>& circles) {
    std::vector<Point3d> out;
    for (const Shape& c : circles)
      out.push_back(c.points[0]);
    return out;
  }
};

TEST_F(Footing, DefaultsAtAPoint) {
  // The blank line after the point answers the repeated base point prompt and ends the command.
  std::string out = run(dialog() + "FootingDraw\n5000,5000\n\n");
  EXPECT_NE(out.find("\n>>  Footing Draw"), std::string::npos) << out;
  auto plines = onLayer("LWPOLYLINE", "WAL");
  ASSERT_EQ(plines.size(), 2u);
  EXPECT_TRUE(plines[0].closed && plines[1].closed);
  // Outlines start at the bottom right corner and run anticlockwise: for the footing 5000 + 1000
  // and 5000 - 1000 give (6000, 4000) first. The footing comes before the column, which other
  // tests rely on when they read plines[0].
  EXPECT_TRUE(SamePoints(plines[0].points,
                         {{6000, 4000, 0}, {6000, 6000, 0}, {4000, 6000, 0}, {4000, 4000, 0}}));
  EXPECT_TRUE(SamePoints(plines[1].points,
                         {{5300, 4700, 0}, {5300, 5300, 0}, {4700, 5300, 0}, {4700, 4700, 0}}));
  auto piles = onLayer("CIRCLE", "WAL");
  ASSERT_EQ(piles.size(), 4u);
  for (const Shape& p : piles)
    EXPECT_DOUBLE_EQ(p.radius, 100);
  // Right-hand piles come first, each side from the bottom up: x is 6000 - 300 = 5700, then 4000 +
  // 300 = 4300.
  EXPECT_TRUE(SamePoints(centres(piles),
                         {{5700, 4300, 0}, {5700, 5700, 0}, {4300, 4300, 0}, {4300, 5700, 0}}));
  EXPECT_EQ(sysInt("OSMODE"), 0);
}

// Piles are spread evenly between the 300 insets, and a count of one goes to the middle of its
// direction. With three along y the step is (5700 - 4300) / 2 = 700, giving 4300, 5000 and 5700.
// Zero in one direction gives no piles even though the other count is left alone.
TEST_F(Footing, SizesAndPilePatterns) {
  struct Case {
    const char* name;
    std::string directives;
    std::vector<Point3d> outline, piles;
  } cases[] = {
      {"wider footing re-centred",
       "#set fot_h_foot 3000\n",
       {{6500, 4000, 0}, {6500, 6000, 0}, {3500, 6000, 0}, {3500, 4000, 0}},
       {{6200, 4300, 0}, {6200, 5700, 0}, {3800, 4300, 0}, {3800, 5700, 0}}},
      {"three piles on the vertical middle",
       "#set fot_p_nx 1\n#set fot_p_ny 3\n",
       {{6000, 4000, 0}, {6000, 6000, 0}, {4000, 6000, 0}, {4000, 4000, 0}},
       {{5000, 4300, 0}, {5000, 5000, 0}, {5000, 5700, 0}}},
      {"a row on the horizontal middle",
       "#set fot_p_nx 3\n#set fot_p_ny 1\n",
       {{6000, 4000, 0}, {6000, 6000, 0}, {4000, 6000, 0}, {4000, 4000, 0}},
       {{5700, 5000, 0}, {5000, 5000, 0}, {4300, 5000, 0}}},
      {"one pile",
       "#set fot_p_nx 1\n#set fot_p_ny 1\n",
       {{6000, 4000, 0}, {6000, 6000, 0}, {4000, 6000, 0}, {4000, 4000, 0}},
       {{5000, 5000, 0}}},
      {"no piles",
       "#set fot_p_nx 0\n",
       {{6000, 4000, 0}, {6000, 6000, 0}, {4000, 6000, 0}, {4000, 4000, 0}},
       {}},
      {"shifted by d1 and d2",
       "#set fot_d1 500\n#set fot_d2 1500\n",
       {{5500, 3500, 0}, {5500, 5500, 0}, {3500, 5500, 0}, {3500, 3500, 0}},
       {{5200, 3800, 0}, {5200, 5200, 0}, {3800, 3800, 0}, {3800, 5200, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Dialog settings carry over from one run to the next, so the module is reloaded along with
    // the drawing; otherwise a pile count set by one case would reach the next.
    freshDrawing();
    reloadModule();
    run(dialog(c.directives) + "FootingDraw\n5000,5000\n\n");
    auto plines = shapes("LWPOLYLINE");
    ASSERT_EQ(plines.size(), 2u);
    EXPECT_TRUE(SamePoints(plines[0].points, c.outline));
    EXPECT_TRUE(SamePoints(centres(shapes("CIRCLE")), c.piles));
  }
}

// Three lines, three outcomes: the centre line on CEN passes through untouched, the finish line
// lies wholly within the column (4800 to 5200 inside 4700 to 5300) and is erased, and the line on
// layer 0 is cut at the footing's outline.
TEST_F(Footing, ColumnClearedAndCrossingLinesTrimmed) {
  const auto centre = line("CEN", {5000, 0, 0}, {5000, 10000, 0});
  const auto finish = line("FINISH", {4800, 5100, 0}, {5200, 5100, 0});
  line("0", {0, 5200, 0}, {10000, 5200, 0});
  run(dialog() + "FootingDraw\n5000,5000\n\n");
  auto all = shapes("LINE");
  EXPECT_TRUE(HasLine(all, {5000, 0, 0}, {5000, 10000, 0}));
  EXPECT_TRUE(centre.isErased() == false);
  EXPECT_TRUE(finish.isErased());
  // The cut falls at the footing's sides, x = 4000 and x = 6000, not at the column's 4700 and
  // 5300.
  EXPECT_TRUE(HasLine(all, {0, 5200, 0}, {4000, 5200, 0}));
  EXPECT_TRUE(HasLine(all, {6000, 5200, 0}, {10000, 5200, 0}));
  // The uncut centre line plus the two pieces of the trimmed line.
  EXPECT_EQ(all.size(), 3u);
  // The footing's own outlines and piles stay whole.
  EXPECT_EQ(shapes("LWPOLYLINE").size(), 2u);
  EXPECT_EQ(shapes("CIRCLE").size(), 4u);
}

TEST_F(Footing, LayerAndColourFromTheDialog) {
  rxMakeLayer("PILE", 5, "CONTINUOUS");
  // The layer button opens a second dialog, so the script nests that dialog's own directives and
  // accept before going on with the footing's colour.
  run(dialog("#click fot_l_name1\n#dialog slayer\n#set layer_name PILE\n#click accept\n"
             "#click fot_lay_image\n#color 3\n") +
      "FootingDraw\n5000,5000\n\n");
  auto all = shapes();
  // Two outlines and four piles make six shapes per footing, hence twelve after the second run.
  ASSERT_EQ(all.size(), 6u);
  for (const Shape& s : all) {
    EXPECT_EQ(s.layer, "PILE") << s.kind;
    EXPECT_EQ(s.color, 3) << s.kind;
  }
  // A new layer picked goes back to BYLAYER.
  run(dialog("#click fot_l_name1\n#dialog slayer\n#set layer_name PILE\n#click accept\n") +
      "FootingDraw\n9000,5000\n\n");
  auto later = shapes();
  ASSERT_EQ(later.size(), 12u);
  // 256 is the colour number for BYLAYER. The earlier colour 3 would still show here if picking a
  // layer did not reset it.
  EXPECT_EQ(later.back().color, 256);
}

TEST_F(Footing, TrimOffLeavesCrossingLines) {
  line("0", {0, 5200, 0}, {10000, 5200, 0});
  // Trimming is on when the dialog opens, so a single click turns it off.
  run(dialog("#click fot_b_cut\n") + "FootingDraw\n5000,5000\n\n");
  EXPECT_TRUE(HasLine(shapes("LINE"), {0, 5200, 0}, {10000, 5200, 0}));
}

TEST_F(Footing, SelectionModePlacesAtCrossings) {
  line("CEN", {5000, 0, 0}, {5000, 10000, 0});
  line("CEN", {0, 5000, 0}, {10000, 5000, 0});
  // A third line through the same point: three lines make three pairs, and each pair places its
  // own footing.
  line("CEN", {0, 0, 0}, {10000, 10000, 0});
  // Two lines that would meet beyond their ends give nothing.
  line("CEN", {20000, 0, 0}, {21000, 0, 0});
  // The two lines would meet at (22000, 0), which is 1000 past the end of the level one.
  line("CEN", {22000, -1000, 0}, {22000, 1000, 0});
  std::string out = run(dialog("#click fot_s_draw\n#click fot_repeat\n") + "FootingDraw\nall\n\n");
  EXPECT_NE(out.find("\n중심선 선택....."), std::string::npos) << out;
  auto plines = shapes("LWPOLYLINE");
  // Three coincident footings of two outlines each. The loop below steps by two to look at the
  // footing outlines and pass over the columns between them.
  ASSERT_EQ(plines.size(), 6u);
  for (std::size_t i = 0; i < plines.size(); i += 2)
    EXPECT_TRUE(SamePoints(plines[i].points,
                           {{6000, 4000, 0}, {6000, 6000, 0}, {4000, 6000, 0}, {4000, 4000, 0}}));
}

// A T whose stem starts a hair above its bar (or below it) is a crossing, as one that starts on
// it: the boxes of the two lines did not meet, so the pair was never tried.
TEST_F(Footing, SelectionModePlacesAtANearTouchingT) {
  for (double stem : {3000.0, 3000.0000001, 2999.9999999}) {
    SCOPED_TRACE(stem);
    freshDrawing();
    reloadModule();
    line("CEN", {0, 3000, 0}, {6000, 3000, 0});
    line("CEN", {3000, stem, 0}, {3000, 9000, 0});
    std::string out =
        run(dialog("#click fot_s_draw\n#click fot_repeat\n") + "FootingDraw\nall\n\n");
    auto plines = shapes("LWPOLYLINE");
    // One footing, centred on the joint at (3000, 3000), for a stem that touches, stops 1e-7 short
    // or overshoots by 1e-7.
    ASSERT_EQ(plines.size(), 2u) << out;
    EXPECT_TRUE(SamePoints(plines[0].points,
                           {{4000, 2000, 0}, {4000, 4000, 0}, {2000, 4000, 0}, {2000, 2000, 0}}));
  }
}

// The crossings of the selection mode are those of trying every pair (i < j) in their order:
// a grid with diagonals (several lines through a point), lines ending on others and touching
// ends, level and upright pieces whose boxes only touch, and a point.
TEST(FootingCrossings, AreThoseOfTryingEveryPairInTheirOrder) {
  using qv::detail::LineEnds;
  // Lines are spaced 400 apart and several kinds share points on purpose: the short upright piece
  // starts on a diagonal at (400k + 200, 200) and ends on the next level line, where the short
  // sloping piece begins.
  std::vector<LineEnds> lines;
  for (int k = 0; k < 25; ++k) {
    lines.push_back({{-100, k * 400.0, 0}, {10000, k * 400.0, 0}});
    lines.push_back({{k * 400.0, 10000, 0}, {k * 400.0, -100, 0}});
    lines.push_back({{k * 400.0, 0, 0}, {k * 400.0 + 3000, 3000, 0}});
    lines.push_back({{k * 400.0 + 200, 200, 0}, {k * 400.0 + 200, 400, 0}});
    lines.push_back({{k * 400.0 + 200, 400, 0}, {k * 400.0 + 300, 500, 0}});
  }
  // A line of zero length, placed where a level line, an upright one and a diagonal already meet.
  lines.push_back({{800, 800, 0}, {800, 800, 0}});
  // The plain double loop is the reference. The height of a crossing is interpolated along the
  // first line of the pair, so swapping i and j could change the result for lines that are not
  // level.
  std::vector<Point3d> expected;
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      host::geom::Point2d x;
      double along = 0;
      if (host::geom::segmentsCross({lines[i].a.to2d(), lines[i].b.to2d()},
                                    {lines[j].a.to2d(), lines[j].b.to2d()}, x, &along))
        expected.emplace_back(x.x, x.y, lines[i].a.z + (lines[i].b.z - lines[i].a.z) * along);
    }
  const std::vector<Point3d> found = qv::detail::SegmentCrossings(lines);
  ASSERT_EQ(found.size(), expected.size());
  // Guards against two short lists agreeing by accident: the 25 by 25 grid alone gives 625
  // crossings, and the diagonals add the rest.
  EXPECT_GT(found.size(), 700u);
  for (std::size_t i = 0; i < found.size(); ++i)
    EXPECT_TRUE(found[i] == expected[i]) << i;
}

TEST_F(Footing, RepeatAsksUntilEnter) {
  std::string out = run(dialog() + "FootingDraw\n0,0\n10000,0\n20000,0\n\n");
  EXPECT_EQ(shapes("LWPOLYLINE").size(), 6u);
  // Three points and the blank answer make four prompts.
  EXPECT_EQ(Occurrences(out, "\n기준점: "), 4u);

  // Repeat was on, so this click turns it off: one point finishes the command with no blank line
  // after it, adding two outlines to the six.
  run(dialog("#click fot_repeat\n") + "FootingDraw\n0,0\n");
  EXPECT_EQ(shapes("LWPOLYLINE").size(), 8u);
}

TEST_F(Footing, PromptFailureOtherThanCancel) {
  run(dialog());
  // The dialog directives were queued by the run above; here the base point prompt is handed a
  // number instead of a point, a failure that is not a cancel and so must be reported.
  host::editor::QueueInput input{InputToken::typed("FootingDraw"), InputToken::of(2.5)};
  host.session().pushInput(input);
  std::string error;
  host.session().run(&error);
  host.session().popInput();
  std::string out = host.takeOutput();
  EXPECT_NE(out.find("\n<*ERROR*> 교차점을 찾을 수 없습니다."), std::string::npos) << out;
  EXPECT_TRUE(shapes("LWPOLYLINE").empty());
}

// Plays the dialog: records the preview and the help pages shown.
class FootingPresenter : public qvtest::StandInPresenter {
 public:
  // Called while the footing dialog is still open, so a test can read its tiles or click its
  // buttons.
  std::function<void(host::ui::DialogView&)> onFooting;
  std::vector<std::string> shown;
  std::vector<std::string> captions;
  // Clicking help inside the callback brings this method in again for the help dialog before the
  // outer call returns, so names are recorded on entry to keep the order of opening. A dialog that
  // nothing has ended is cancelled, and the command then draws nothing.
  int runModal(host::ui::DialogView& dialog) override {
    shown.push_back(dialog.name());
    if (dialog.name() == "fot" && onFooting) onFooting(dialog);
    if (dialog.name() == "slide_help")
      for (const auto& c : dialog.controls())
        if (c.key == "text1" || c.key == "text2") captions.push_back(c.value);
    if (!dialog.isEnded()) dialog.close(host::ui::IDCANCEL);
    return dialog.endCode();
  }
};

TEST_F(Footing, PreviewIsUprightAndScaledToTheTile) {
  FootingPresenter user;
  std::vector<host::ui::DclImageOp> ops;
  int w = 0, h = 0;
  user.onFooting = [&](host::ui::DialogView& d) {
    auto* dcl = dynamic_cast<host::ui::DclDialog*>(&d);
    ASSERT_NE(dcl, nullptr);
    // The drawing operations are copied out here because the dialog is gone by the time they are
    // checked.
    ops = *dcl->imageOps("fot_image");
    host::ui::dimensionsTile(dcl, "fot_image", w, h);
  };
  host::ui::setPresenter(&user);
  run("FootingDraw\n");
  // The fixture's presenter is put back before the local one goes out of scope.
  host::ui::setPresenter(&host.presenter());
  // The tile is 1.8 times as wide as it is high.
  ASSERT_EQ(w * 10, h * 18);
  std::size_t vectors = 0, crossHairs = 0;
  for (const auto& op : ops) {
    if (op.kind != host::ui::DclImageOp::Kind::kVector) continue;
    ++vectors;
    if (op.color == 1) ++crossHairs;
  }
  EXPECT_EQ(crossHairs, 2u);
  // Two cross hairs, four sides for each of the two outlines, and 180 short vectors for each of
  // the four pile circles: 730 in all.
  EXPECT_EQ(vectors, 2u + 8u + 4u * 180u);
  // The footing's bottom right corner (F2) is drawn low in the tile, its top left high up: the
  // first footing side runs from F2 upward.
  const auto* side = &ops[0];
  for (const auto& op : ops)
    if (op.kind == host::ui::DclImageOp::Kind::kVector && op.color != 1) {
      side = &op;
      break;
    }
  // Tile y grows downward, so a side running up has the larger y at its start.
  EXPECT_GT(side->y1, side->y2);
  // Scaled v x h / (3 HF): the footing spans a third of the tile's height.
  EXPECT_NEAR(side->y1 - side->y2, h / 3.0, 1.0);
}

TEST_F(Footing, HelpShowsTheFourPages) {
  FootingPresenter user;
  user.onFooting = [](host::ui::DialogView& d) { d.click("help"); };
  host::ui::setPresenter(&user);
  std::string out = run("FootingDraw\n");
  host::ui::setPresenter(&host.presenter());
  ASSERT_EQ(user.shown, (std::vector<std::string>{"fot", "slide_help"})) << out;
  ASSERT_EQ(user.captions.size(), 2u);
  EXPECT_EQ(user.captions[0], "   1.1 Point Option");
  EXPECT_EQ(user.captions[1], "    1.2 Result ");
}

TEST_F(Footing, MissingDialogFiles) {
  std::filesystem::remove(install.lisp() / "fot.dcl");
  // OSMODE is set to 5 first so that the check at the end can tell that neither refusal changed
  // it.
  std::string out = run("osmode\n5\nFootingDraw\n");
  EXPECT_NE(out.find("\n<*ERROR*> 'FOT.DCL' 파일을 찾을 수 없습니다."), std::string::npos) << out;
  // The file now exists but holds no dialog named fot, which leads to the second message instead
  // of the first.
  install.writeFile("Lisp/fot.dcl", "other : dialog { ok_cancel; }\n");
  out = run("FootingDraw\n");
  EXPECT_NE(out.find("\n<*ERROR*> 대화상자를 초기화 할 수 없습니다."), std::string::npos) << out;
  EXPECT_EQ(sysInt("OSMODE"), 5);
  EXPECT_TRUE(shapes("LWPOLYLINE").empty());
}

TEST_F(Footing, TrimmedAtSiteCoordinates) {
  // The same crossing line as in the trimming test, moved out by thirty million, where a tolerance
  // that suits small coordinates could miss the cuts at 4000 and 6000.
  const double o = 3e7;
  line("0", {o, o + 5200, 0}, {o + 10000, o + 5200, 0});
  char script[96];
  std::snprintf(script, sizeof script, "FootingDraw\n%.1f,%.1f\n\n", o + 5000, o + 5000);
  run(dialog() + script);
  auto lines = shapes("LINE");
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_TRUE(HasLine(lines, {o, o + 5200, 0}, {o + 4000, o + 5200, 0}));
  EXPECT_TRUE(HasLine(lines, {o + 6000, o + 5200, 0}, {o + 10000, o + 5200, 0}));
  EXPECT_EQ(shapes("CIRCLE").size(), 4u);
}

// At the terminal the footing's two boxes each listed a "가로:" and a "세로:" with nothing to
// say which belonged to the footing and which to the column.
TEST_F(Footing, TheDialogAtTheTerminalHeadsEachBoxWithItsLabel) {
  std::istringstream typed("cancel\n");
  std::ostringstream said;
  host::ui::TerminalPresenter person(typed, said);
  host::ui::setPresenter(&person);
  run("FootingDraw\n");
  host::ui::setPresenter(&host.presenter());
  const std::string out = said.str();
  // Each string joins a box heading to the first field listed under it, so the match fails if the
  // heading is missing or stands over another field.
  for (const char* listed :
       {"  -- 기초 --\n  [fot_h_foot] edit \"가로:\"",
        "  -- 기둥 --\n  [fot_h_colu] edit \"가로:\"", "  -- 파일 --\n  [fot_p_size] edit",
        "  -- 배치 --\n  [fot_p_draw] radio"})
    EXPECT_NE(out.find(listed), std::string::npos) << listed << "\n" << out;
}

}  // namespace
}  // namespace draw2test
