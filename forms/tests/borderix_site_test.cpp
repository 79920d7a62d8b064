// The form module at site coordinates, with the UCS turned 30 degrees about a far point and
// ORTHOMODE on: the form and its titles stay in the world, boxes typed, relative, polar or
// picked are the world corners meant, Escape stores nothing, and U gives the drawing back one
// command or window action at a time.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "forms/form_box_file.h"
#include "forms/tests/borderix_fixture.h"
#include "host/db/block_reference.h"
#include "host/db/text.h"
#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "runtime/profile_settings.h"

namespace formstest {
namespace {

using host::editor::InputToken;
using host::geom::Point3d;

const double kTurn = 30 * std::numbers::pi / 180;
// Millions of units away, so that a point taken in the wrong coordinate system lands far outside
// the tolerances used below.
const Point3d kUcsOrigin{5e6, 3e6, 0};

// A world point in the turned UCS.
Point3d inUcs(double x, double y) {
  // Shift to the UCS origin, then turn back by 30 degrees. The origin itself gives 0,0, and world
  // 1000,500 gives about -5829010.99,-98143.20.
  const double dx = x - kUcsOrigin.x, dy = y - kUcsOrigin.y;
  return {dx * std::cos(kTurn) + dy * std::sin(kTurn), -dx * std::sin(kTurn) + dy * std::cos(kTurn),
          0};
}
// Typed in full, as a person copying coordinates would.
InputToken typed(double x, double y) {
  const Point3d p = inUcs(x, y);
  char buf[96];
  // 17 significant digits carry a double through text and back unchanged, so typing adds no error
  // of its own to the comparison.
  std::snprintf(buf, sizeof buf, "%.17g,%.17g", p.x, p.y);
  return InputToken::typed(buf);
}
// Handed over as a point instead of text, the way a click arrives; its coordinates are UCS ones
// just like the typed ones.
InputToken picked(double x, double y) {
  return InputToken::of(inUcs(x, y));
}
// An empty text stands for Enter, any other is a command name or a relative or polar coordinate.
InputToken word(const char* text) {
  return InputToken::typed(text);
}
// "%lf,%lf,%lf,%lf" of two world corners at scale 100.
std::string boxAt100(double x1, double y1, double x2, double y2) {
  // %lf gives six decimals, so corners 1000,500 and 5000,1500 become
  // "10.000000,5.000000,50.000000,15.000000".
  char buf[160];
  std::snprintf(buf, sizeof buf, "%lf,%lf,%lf,%lf", x1 / 100, y1 / 100, x2 / 100, y2 / 100);
  return buf;
}

// What is expected of one block reference: rotation in radians, and the X scale factor for the
// scale.
struct Placed {
  Point3d position;
  double rotation, scale;
};
// The alignment point is compared because for a centred title it is the middle of the box.
struct Written {
  std::string text;
  Point3d alignment;
};

struct SiteCase {
  const char* what;
  // The form's boxes before, the window's steps, then the answers of what it queued and of
  // the commands typed after it.
  const char* boxes;
  // Each string is one script block; what a block queued runs before the next block starts.
  std::vector<std::string> window;
  std::vector<InputToken> answers;
  // The Project box stored after, the references and titles in the world.
  std::string box;
  std::vector<Placed> references;
  std::vector<Written> titles;
};
// GoogleTest finds this by argument-dependent lookup and names the case by its sentence instead of
// dumping the bytes of the struct.
void PrintTo(const SiteCase& c, std::ostream* os) {
  *os << c.what;
}

const char* const kBoxes = "Project=10,10,110,30\r\n";
const std::string kInsert = "#set 108 가\n#set 115 100\n#click 1\n";
// Two blocks, so the form is in the drawing before the pick of the Project box is asked for.
const std::vector<std::string> kPick{kInsert, "#click 123\n"};
const std::string kBoxBefore = "10,10,110,30";
const Placed kForm{{0, 0, 0}, 0, 100};
// The box 10,10,110,30 at scale 100 spans 1000..11000 by 1000..3000, so its middle is 6000,2000.
const Written kTitle{"가", {6000, 2000, 0}};

// Picking a box leaves the title already drawn where it was, so the pick cases still expect
// kTitle. U works on the drawing alone, so a stored box outlives it. An insertion posts a zoom
// after it, which is why two U's are needed to take the form back.
std::vector<SiteCase> siteCases() {
  // Turns UCS offsets into world ones. "@4000,1000" from 1000,500 moves by 2964.10,2866.03 to
  // 3964.10,3366.03; "@4000<90" moves by -2000,3464.10 to -1000,3964.10.
  const double c = std::cos(kTurn), s = std::sin(kTurn);
  return {
      {"the window inserts the form at the world origin unturned, its title in the world box",
       kBoxes,
       {kInsert},
       {},
       kBoxBefore,
       {kForm},
       {kTitle}},
      {"a box far out at site coordinates takes its title without losing precision",
       "Project=1000000.12,500000.34,1000040.56,500010.78\r\n",
       {kInsert},
       {},
       "1000000.12,500000.34,1000040.56,500010.78",
       {kForm},
       {{"가", {100002034, 50000556, 0}}}},
      {"corners typed in the UCS are stored as the world corners",
       kBoxes,
       kPick,
       {typed(1000, 500), typed(5000, 1500)},
       boxAt100(1000, 500, 5000, 1500),
       {kForm},
       {kTitle}},
      {"a relative corner is measured along the UCS axes",
       kBoxes,
       kPick,
       {typed(1000, 500), word("@4000,1000")},
       boxAt100(1000, 500, 1000 + 4000 * c - 1000 * s, 500 + 4000 * s + 1000 * c),
       {kForm},
       {kTitle}},
      {"a polar corner's angle is measured in the UCS",
       kBoxes,
       kPick,
       {typed(1000, 500), word("@4000<90")},
       boxAt100(1000, 500, 1000 - 4000 * s, 500 + 4000 * c),
       {kForm},
       {kTitle}},
      {"picked corners at site coordinates are not bent by ortho",
       kBoxes,
       kPick,
       {picked(1e8 + 1000, 5e7 + 500), picked(1e8 + 5000, 5e7 + 1500)},
       boxAt100(1e8 + 1000, 5e7 + 500, 1e8 + 5000, 5e7 + 1500),
       {kForm},
       {kTitle}},
      {"Escape after the first corner stores nothing",
       kBoxes,
       kPick,
       {typed(1000, 500), InputToken::cancel()},
       kBoxBefore,
       {kForm},
       {kTitle}},
      {"Enter at the first corner stores nothing",
       kBoxes,
       kPick,
       {word("")},
       kBoxBefore,
       {kForm},
       {kTitle}},
      {"inserting again puts the form where the window put it, where the boxes are",
       kBoxes,
       {kInsert},
       {word("QvBorderixInsert")},
       kBoxBefore,
       {kForm, kForm},
       {kTitle}},
      {"U after inserting again takes that insert back",
       kBoxes,
       {kInsert},
       {word("QvBorderixInsert"), word("U")},
       kBoxBefore,
       {kForm},
       {kTitle}},
      {"U after the window's insertion (and its zoom) takes the form and its titles back",
       kBoxes,
       {kInsert},
       {word("U"), word("U")},
       kBoxBefore,
       {},
       {}},
      {"U after a box is picked takes back the pick alone, and the next U the zoom",
       kBoxes,
       kPick,
       {typed(1000, 500), typed(5000, 1500), word("U"), word("U")},
       boxAt100(1000, 500, 5000, 1500),
       {kForm},
       {kTitle}},
      {"U after titles written again gives the titles before",
       kBoxes,
       {kInsert, "#set 108 나\n#click 3000\n"},
       {word("U")},
       kBoxBefore,
       {kForm},
       {kTitle}},
  };
}

class BorderixSite : public BorderixTest, public ::testing::WithParamInterface<SiteCase> {
 protected:
  void SetUp() override {
    BorderixTest::SetUp();
    form = makeForm("A3FORM");
    registerForms({form}, form);
    auto& header = host.db().header();
    header.set("UCSORG", host::db::TypedValue(10, kUcsOrigin));
    // Both axis directions follow from kTurn and have to agree with inUcs, or the typed points
    // would miss the world corners they stand for.
    header.set("UCSXDIR", host::db::TypedValue(10, Point3d(std::cos(kTurn), std::sin(kTurn), 0)));
    header.set("UCSYDIR", host::db::TypedValue(10, Point3d(-std::sin(kTurn), std::cos(kTurn), 0)));
    run("ORTHOMODE\n1\n");
  }
  // Returns the text as stored, so a box never touched ("10,10,110,30") can be told from one
  // written again with six decimals.
  std::string storedBox() {
    std::string value;
    ReadIniString("FORM", "Project", value, "<none>", qv::forms::formBoxFileOf(form));
    return value;
  }
  std::string form;
};

TEST_P(BorderixSite, TheFormBoxesAndTitlesAreWhereTheyWereMeant) {
  const SiteCase& c = GetParam();
  writeBoxes(form, c.boxes);
  run("BORDERIX\n");
  std::string error;
  // What the window queues runs between its steps, as when a person is at it.
  for (std::size_t i = 0; i < c.window.size(); ++i)
    ASSERT_TRUE(host.runScript(
        "#window 101\n" + c.window[i] + "#end\n" + (i + 1 < c.window.size() ? "\n" : ""), &error))
        << error;
  // The last window block ran without a blank line after it, so the command it queued is still
  // waiting and takes these tokens as its answers; what is left over is typed as commands.
  host::editor::QueueInput answers;
  for (const InputToken& t : c.answers)
    answers.push(t);
  host.session().pushInput(answers);
  host.session().run(&error);
  host.session().popInput();
  const std::string said = host.takeOutput();

  EXPECT_EQ(storedBox(), c.box) << said;
  // Asserted, because the next line goes through the pointer.
  ASSERT_NE(window(), nullptr);
  EXPECT_TRUE(window()->isWindowVisible());

  // Gathered here and not through the fixture's lists, which carry neither rotation nor normal.
  std::vector<Placed> refs;
  std::vector<Written> texts;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const host::db::DbObject* o = host.db().peek(id);
    if (const auto* r = host::db::objectCast<host::db::BlockReference>(o)) {
      refs.push_back({r->position(), r->rotation(), r->scaleFactors().x});
      EXPECT_EQ(r->normal(), host::geom::Vector3d(0, 0, 1));
    } else if (const auto* t = host::db::objectCast<host::db::Text>(o)) {
      texts.push_back({t->textString(), t->alignmentPoint()});
      EXPECT_EQ(t->rotation(), 0) << t->textString();
      // A text height of 3 form units at scale 100.
      EXPECT_EQ(t->height(), 300) << t->textString();
    }
  }
  // The drawing's scales go with the form; ortho is the drafter's again.
  EXPECT_EQ(sysReal("LTSCALE"), c.references.empty() ? 1 : 100);
  EXPECT_EQ(sysInt("ORTHOMODE"), 1);
  // The counts must agree before the lists are walked side by side by index.
  ASSERT_EQ(refs.size(), c.references.size()) << said;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    EXPECT_LT(refs[i].position.distanceTo(c.references[i].position), 1e-6) << i;
    // The remainder folds the difference into -pi..pi, so a rotation stored as a full turn counts
    // the same as 0.
    EXPECT_NEAR(std::remainder(refs[i].rotation - c.references[i].rotation, 2 * std::numbers::pi),
                0, 1e-12)
        << i;
    EXPECT_EQ(refs[i].scale, c.references[i].scale) << i;
  }
  ASSERT_EQ(texts.size(), c.titles.size()) << said;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].text, c.titles[i].text);
    EXPECT_LT(texts[i].alignment.distanceTo(c.titles[i].alignment), 1e-6)
        << texts[i].alignment.x << "," << texts[i].alignment.y;
  }
}

INSTANTIATE_TEST_SUITE_P(UcsTurnedAtSiteWithOrtho, BorderixSite, ::testing::ValuesIn(siteCases()),
                         [](const ::testing::TestParamInfo<SiteCase>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // sentences cannot serve; the rows run from row0 to row12 in table
                           // order.
                           return "row" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace formstest
