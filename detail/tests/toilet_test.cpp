// The toilet command: the dialog on first use, washbowl and urinal rows with their counters
// and spacing, cubicle rows of lines and of panels with doors and side panels, refused rows,
// the style dialog, and the way the command ends.
#include <cmath>
#include <filesystem>

#include "detail/tests/draw2_fixture.h"
#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "host/ui/dcl_dialog.h"
#include "host/ui/dcl_image.h"
#include "host/ui/scripted_presenter.h"

namespace draw2test {
namespace {

using host::editor::InputToken;

// The layer expected in the dialog and on the fixtures, though no test sets it: the command fills
// in its layer setting itself on first use.
constexpr const char* kLayer = "TOILET";
// Enter at the start point shows the dialog again; cancelling it ends the command.
constexpr const char* kAgainAndCancel = "\n#dialog dtoil\n#click cancel\n";

// Hands every dialog to the scripted presenter after noting its controls and pictures as the
// dialog opened.
class SpyPresenter : public host::ui::Presenter {
 public:
  // The inner presenter is held by reference and must outlive the spy.
  explicit SpyPresenter(host::ui::ScriptedPresenter& inner) : inner_(inner) {}
  // The controls are copied, so clicks made later in the dialog do not change what was noted.
  struct Opened {
    std::string name;
    std::vector<host::ui::ControlView> controls;
    std::string picture;  // the last slide drawn in toil_img
  };
  std::vector<Opened> opened;

  // The state is noted before the call is passed on, because the scripted clicks run inside the
  // inner presenter and would alter the controls and the picture.
  int runModal(host::ui::DialogView& d) override {
    Opened o{d.name(), d.controls(), ""};
    // Only a DCL dialog has image operations to read; for another kind of dialog, or one with no
    // toil_img drawing, the picture stays empty.
    if (auto* dcl = dynamic_cast<host::ui::DclDialog*>(&d))
      if (const auto* ops = dcl->imageOps("toil_img"))
        for (const auto& op : *ops)
          if (op.kind == host::ui::DclImageOp::Kind::kSlide) o.picture = op.slideName;
    opened.push_back(std::move(o));
    return inner_.runModal(d);
  }
  int messageBox(const std::string& t, const std::string& c, int f) override {
    return inner_.messageBox(t, c, f);
  }
  bool fileDialog(const host::ui::FileDialogRequest& r, std::string& p) override {
    return inner_.fileDialog(r, p);
  }
  bool colorDialog(int i, bool a, int& c) override { return inner_.colorDialog(i, a, c); }
  const std::vector<std::string>& log() const override { return inner_.log(); }

  // The pointer leads into `opened`, so it holds only until another dialog is noted. A dialog
  // number that was not reached throws, and an unknown key gives nullptr.
  const host::ui::ControlView* control(std::size_t dialog, const std::string& key) const {
    for (const auto& c : opened.at(dialog).controls)
      if (c.key == key) return &c;
    return nullptr;
  }

 private:
  host::ui::ScriptedPresenter& inner_;
};

class Toilet : public Draw2Test {
 protected:
  // Clicks that open the style dialog must bring its own "#dialog s_style" block with them, placed
  // right after the click, since the script is read in order.
  static std::string dialog(const std::string& clicks = "") {
    return "#dialog dtoil\n" + clicks + "#click accept\n";
  }
  // A row drawn with the dialog's clicks; `answers` follow the two points.
  std::string row(const std::string& clicks, const std::string& p, const std::string& q,
                  const std::string& answers) {
    // Each answer ends its own line, so the newline that opens kAgainAndCancel is an Enter at the
    // next start point. That brings the dialog back, and the cancel ends the command.
    return run(dialog(clicks) + "ToiletDraw\n" + p + "\n" + q + "\n" + answers + kAgainAndCancel);
  }
  std::vector<Shape> inserts() { return shapes("INSERT"); }
};

TEST_F(Toilet, FirstUseShowsTheLayerAndTheWashbowl) {
  SpyPresenter spy(host.presenter());
  host::ui::setPresenter(&spy);
  run("#dialog dtoil\n#click cancel\nToiletDraw\n");
  // The host's presenter must be back in place before the spy goes out of scope.
  host::ui::setPresenter(&host.presenter());
  ASSERT_EQ(spy.opened.size(), 1u);
  EXPECT_EQ(spy.opened[0].picture, "QUAR4(s0)");
  EXPECT_EQ(spy.control(0, "dtoil_lay_txt")->value, kLayer);
  EXPECT_EQ(spy.control(0, "washbowl")->value, "1");
  // The panel thickness is shown even for a washbowl, but its field is disabled.
  EXPECT_EQ(spy.control(0, "p_thk")->value, "30");
  EXPECT_FALSE(spy.control(0, "cu_box")->enabled);
  EXPECT_FALSE(spy.control(0, "p_thk")->enabled);
  EXPECT_NE(sysString("CLAYER"), kLayer);  // the layer current before comes back
}

TEST_F(Toilet, WashbowlAndUrinalRows) {
  // The expected bases keep 450 free at each end: 3000 - 900 = 2100 is three steps of 700, so four
  // fixtures from 450 to 2550. In 2000 the two bowls would stand 1100 apart; they are held to 900
  // and centred, at 550 and 1450. A given spacing leaves its remainder at the far end: 800 in 3500
  // ends at 2850.
  struct Case {
    const char* name;
    const char* clicks;
    const char* q;
    const char* answers;
    const char* block;
    std::vector<Point3d> bases;
    double degrees;
    const char* message;
  } cases[] = {
      {"washbowls, automatic",
       "",
       "3000,0",
       "0,1000\n\n",
       "1p-t117",
       {{450, 270, 0}, {1150, 270, 0}, {1850, 270, 0}, {2550, 270, 0}},
       90,
       nullptr},
      {"washbowls, automatic, wider than 900",
       "",
       "2000,0",
       "0,1000\n\n",
       "1p-t117",
       {{550, 270, 0}, {1450, 270, 0}},
       90,
       "\n<*ERROR*> Washbowls 사이의 폭은 900mm 이하이어야 합니다."},
      {"washbowls on the right",
       "",
       "3000,0",
       "0,-1000\n\n",
       "1p-t117",
       {{450, -270, 0}, {1150, -270, 0}, {1850, -270, 0}, {2550, -270, 0}},
       -90,
       nullptr},
      {"spacing 650 taken as 700",
       "",
       "3500,0",
       "0,1000\n650\n",
       "1p-t117",
       {{450, 270, 0}, {1150, 270, 0}, {1850, 270, 0}, {2550, 270, 0}},
       90,
       "\n<*ERROR*> Washbowl 사이의 폭은 700~900mm이어야 합니다."},
      {"spacing 800 as given",
       "",
       "3500,0",
       "0,1000\n800\n",
       "1p-t117",
       {{450, 270, 0}, {1250, 270, 0}, {2050, 270, 0}, {2850, 270, 0}},
       90,
       nullptr},
      {"urinals on the left of the line",
       "#click urinal\n",
       "3000,0",
       "\n",
       "1p-t206",
       {{450, 270, 0}, {1150, 270, 0}, {1850, 270, 0}, {2550, 270, 0}},
       0,
       nullptr},
      {"one urinal in the middle",
       "#click urinal\n",
       "1200,0",
       "\n",
       "1p-t206",
       {{600, 270, 0}},
       0,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    // The dialog's settings are kept between runs, and the cases without clicks rely on the
    // washbowl of a first use.
    reloadModule();
    // Washbowls ask for a side point and then the spacing; urinals ask for the spacing alone, so
    // their answers are a single Enter.
    const std::string out = row(c.clicks, "0,0", c.q, c.answers);
    if (c.message) {
      EXPECT_NE(out.find(c.message), std::string::npos) << out;
    } else {
      // A case without a message must print no error at all, not just a different one.
      EXPECT_EQ(out.find("<*ERROR*>"), std::string::npos) << out;
    }
    auto blocks = inserts();
    std::vector<Point3d> bases;
    for (const Shape& b : blocks) {
      EXPECT_EQ(b.name, c.block);
      EXPECT_EQ(b.layer, kLayer);
      EXPECT_DOUBLE_EQ(b.scale, 1);
      // The remainder compares angles modulo 360, so a stored 270 matches the expected -90.
      EXPECT_NEAR(std::remainder(b.angle - c.degrees, 360), 0, 1e-9);
      bases.push_back(b.points[0]);
    }
    EXPECT_TRUE(SamePoints(bases, c.bases));
  }
}

TEST_F(Toilet, WashbowlCounters) {
  // The side point lies below the line, so the counter reaches from the line down to -540. The
  // bowls of such a row stand at -270, half its depth.
  row("", "0,0", "3000,0", "0,-1000\n\n");
  auto counters = onLayer("LWPOLYLINE", kLayer);
  ASSERT_EQ(counters.size(), 1u);
  EXPECT_TRUE(counters[0].closed);
  EXPECT_TRUE(
      SamePoints(counters[0].points, {{0, 0, 0}, {3000, 0, 0}, {3000, -540, 0}, {0, -540, 0}}));

  freshDrawing();
  // The e0 tile is an elevation: no side point is asked for, and the one Enter accepts the
  // spacing. The counter is then a band from 610 to 780 above the line with a further line at 730.
  row("#click s_style\n#dialog s_style\n#click e0\n#click accept\n", "0,0", "3000,0", "\n");
  counters = shapes("LWPOLYLINE");
  ASSERT_EQ(counters.size(), 1u);
  EXPECT_TRUE(
      SamePoints(counters[0].points, {{0, 610, 0}, {3000, 610, 0}, {3000, 780, 0}, {0, 780, 0}}));
  EXPECT_TRUE(HasLine(shapes("LINE"), {0, 730, 0}, {3000, 730, 0}));
  ASSERT_FALSE(inserts().empty());
  EXPECT_EQ(inserts()[0].name, "2e-t111");
}

// The width is automatic: 2550 / 850 gives three cubicles 850 wide, with partitions at 850 and
// 1700.
TEST_F(Toilet, LineCubicles) {
  struct Case {
    const char* name;
    const char* depth;
    double side;     // +1 left of P to Q, -1 right
    // The line from Q back to P points at 180 degrees and the leaf turns 30 from it into the
    // cubicle: 210 when the depth is on the left, 150 on the right.
    double degrees;  // of the door leaf from its hinge
  } cases[] = {
      {"Enter: 1200 on the left", "", 1, 210},
      {"depth point square to the right", "0,-1200", -1, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    const std::string out =
        row("#click cubicle\n#click all\n", "0,0", "2550,0", std::string(c.depth) + "\n\n");
    const double y = 1200 * c.side;
    auto lines = shapes("LINE");
    for (double x : {850.0, 1700.0})
      EXPECT_TRUE(HasLine(lines, {x, 0, 0}, {x, y, 0})) << x;
    EXPECT_TRUE(HasLine(lines, {0, 0, 0}, {0, y, 0}));        // side panel at the start
    EXPECT_TRUE(HasLine(lines, {2550, 0, 0}, {2550, y, 0}));  // and at the end
    // The first front panel is the width less 650, 850 - 650 = 200.
    EXPECT_TRUE(HasLine(lines, {0, y, 0}, {200, y, 0}));      // the first front panel
    // The hinge stands one door of 550 beyond that panel, at 750.
    const Point3d hinge(750, y, 0);
    const double a = c.degrees * M_PI / 180;
    EXPECT_TRUE(HasLine(lines, hinge, {750 + 550 * std::cos(a), y + 550 * std::sin(a), 0}));
    EXPECT_EQ(shapes("ARC").size(), 3u);
    std::vector<Point3d> toilets;
    for (const Shape& b : inserts()) {
      EXPECT_EQ(b.name, "1p-t214");
      // The toilet's rotation is the depth direction plus 90 degrees: 90 + 90 = 180 on the left,
      // -90 + 90 = 0 on the right.
      EXPECT_NEAR(std::remainder(b.angle - (c.side > 0 ? 180 : 0), 360), 0, 1e-9);
      toilets.push_back(b.points[0]);
    }
    EXPECT_TRUE(SamePoints(toilets, {{425, 0, 0}, {1275, 0, 0}, {2125, 0, 0}}));
  }
}

TEST_F(Toilet, PanelCubiclesWithSidePanels) {
  row("#click s_style\n#dialog s_style\n#click d3\n#click accept\n#click all\n#set p_thk 30\n",
      "0,0", "2550,0", "\n\n");
  auto plines = shapes("LWPOLYLINE");
  // Two partitions, two side panels, a front panel and a door leaf for each of the three cubicles,
  // and the front panel that closes the row: 2 + 2 + 6 + 1 = 11.
  EXPECT_EQ(plines.size(), 11u);
  const auto has = [&](std::vector<Point3d> points) {
    for (const Shape& p : plines)
      if (p.closed && SamePoints(p.points, points)) return true;
    return false;
  };
  // The partition is centred on 850, so 30 of thickness spans 835 to 865. It stops at 1170 because
  // the front panel takes the last 30 of the depth.
  EXPECT_TRUE(has({{835, 0, 0}, {835, 1170, 0}, {865, 1170, 0}, {865, 0, 0}}));
  // The side panels lie wholly inside the row, 0 to 30 here and 2520 to 2550 at the other end, not
  // centred on P and Q.
  EXPECT_TRUE(has({{0, 0, 0}, {0, 1170, 0}, {30, 1170, 0}, {30, 0, 0}}));
  EXPECT_TRUE(has({{2520, 0, 0}, {2520, 1170, 0}, {2550, 1170, 0}, {2550, 0, 0}}));
  // The first front panel, 30 thick inside the front line.
  EXPECT_TRUE(has({{0, 1200, 0}, {200, 1200, 0}, {200, 1170, 0}, {0, 1170, 0}}));
  ASSERT_EQ(inserts().size(), 3u);
  EXPECT_EQ(inserts()[0].name, "2p-t214");
}

TEST_F(Toilet, RefusedCubicleRows) {
  // In 800 not one cubicle of 850 fits, and a width of 0 gives no count either, so both get the
  // same message. A depth of 1000 passes that check and fails the minimum of 1050.
  struct Case {
    const char* name;
    const char* q;
    const char* answers;
    const char* message;
  } cases[] = {
      {"800 with automatic width", "800,0", "\n\n",
       "\n<*ERROR*> Cubicles 사이의 폭이 너무 큽니다."},
      {"width 0", "2550,0", "\n0\n", "\n<*ERROR*> Cubicles 사이의 폭이 너무 큽니다."},
      {"depth 1000", "2550,0", "0,1000\n\n",
       "\n<*ERROR*> Cubicle 크기는 850mm X 1050mm보다 커야 합니다."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    // A refused row goes back to the start point prompt, so the same closing Enter and cancel fit
    // here too.
    const std::string out = row("#click cubicle\n", "0,0", c.q, c.answers);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_TRUE(shapes().empty());
  }
}

TEST_F(Toilet, UrinalStylesRememberedFromTheStyleDialog) {
  // Going to the washbowl and back to the urinal shows that the urinal's style is remembered apart
  // from the kind now chosen.
  row("#click s_style\n#dialog s_style\n#click s2\n#click accept\n#click washbowl\n#click urinal\n",
      "0,0", "3000,0", "\n");
  ASSERT_FALSE(inserts().empty());
  EXPECT_EQ(inserts()[0].name, "1p-t205");
  freshDrawing();
  // The s2 of the first half is still remembered here, so s1 has to replace it.
  row("#click s_style\n#dialog s_style\n#click s1\n#click accept\n#click washbowl\n#click urinal\n",
      "0,0", "3000,0", "\n");
  ASSERT_FALSE(inserts().empty());
  EXPECT_EQ(inserts()[0].name, "1p-t206");
}

TEST_F(Toilet, EnterReopensTheDialogAndCancelEnds) {
  // The Enter right after the command name reopens the dialog; its second showing has no clicks,
  // so the urinals drawn prove that the kind was kept.
  std::string out = run(dialog("#click urinal\n") + "ToiletDraw\n\n" + dialog() +
                        "0,0\n3000,0\n\n" + kAgainAndCancel);
  ASSERT_EQ(inserts().size(), 4u);
  EXPECT_EQ(inserts()[0].name, "1p-t206");  // the kind kept
  EXPECT_FALSE(host.presenter().failed());

  // A cancel at the start point, unlike Enter, must end the command without showing the dialog
  // again.
  host::editor::QueueInput input{InputToken::typed("ToiletDraw"), InputToken::cancel()};
  // This only queues one dialog; the command itself comes from the input pushed below.
  run(dialog());
  host.session().pushInput(input);
  host.session().run();
  host.session().popInput();
  // Nothing pending means the one queued dialog was used, and the unchanged four inserts show that
  // nothing more was drawn.
  EXPECT_EQ(host.presenter().pending(), 0u);
  EXPECT_EQ(inserts().size(), 4u);
}

TEST_F(Toilet, MissingFilesAreReported) {
  std::filesystem::remove(install.libr() / "toil" / "1p-t206.dxf");
  std::string out = run(dialog("#click urinal\n") +
                        "ToiletDraw\n0,0\n3000,0\n\n0,5000\n3000,5000\n\n" + kAgainAndCancel);
  // The prompt comes for each of the two rows and for the closing Enter, so a missing block does
  // not end the command.
  EXPECT_EQ(Occurrences(out, "\n시작점: "), 3u) << out;
  EXPECT_TRUE(inserts().empty());

  // Without its dialog file the command can only report and stop, so no answers follow its name.
  std::filesystem::remove(install.lisp() / "dtoil.dcl");
  out = run("ToiletDraw\n");
  EXPECT_NE(out.find("\nUnable to load dialog box."), std::string::npos) << out;
}

}  // namespace
}  // namespace draw2test
