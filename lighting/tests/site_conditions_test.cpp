// The lighting commands as outside testers run them: site coordinates near 1e8, the UCS turned
// 30 degrees about a far point, ORTHOMODE on, points typed absolute, relative and polar, Enter
// for the defaults, Escape in the middle and U after the command. Each row is checked against
// positions and angles worked out by hand in the turned UCS.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/text.h"
#include "library/tests/site_ucs.h"
#include "lighting/lumark.h"
#include "lighting/tests/lumark_fixture.h"

namespace lumarktest {
namespace {

using host::geom::Point3d;
using libtest::kSiteTurn;
using libtest::kSiteUcsOrigin;

// The base point of every row, in the turned UCS; far out in the world (about 7.3e7, 6.5e7).
constexpr double kUx = 9e7, kUy = 2e7;
constexpr const char* kBase = "90000000,20000000";

// A point of the turned UCS, `dx`, `dy` from the base, in the world.
Point3d site(double dx, double dy) {
  const double c = std::cos(kSiteTurn), s = std::sin(kSiteTurn);
  const double x = kUx + dx, y = kUy + dy;
  return {kSiteUcsOrigin.x + x * c - y * s, kSiteUcsOrigin.y + x * s + y * c, 0};
}

// A world point as the UCS sees it, from the base.
Point3d fromBase(const Point3d& world) {
  const double c = std::cos(kSiteTurn), s = std::sin(kSiteTurn);
  const double x = world.x - kSiteUcsOrigin.x, y = world.y - kSiteUcsOrigin.y;
  return {x * c + y * s - kUx, -x * s + y * c - kUy, 0};
}

// An insert as it must be found: its block, where it stands from the base in the UCS, its world
// rotation in degrees and its scales.
struct Seen {
  const char* block;
  double dx, dy, rotation;
  double xScale = 1, yScale = 1;
};

struct SiteRow {
  const char* what;
  // Run before the row's script (symbols placed, a legend drawn), its output not checked.
  std::string before;
  std::string script;
  // The symbol inserts of model space afterwards (legend samples left out), in drawing order.
  std::vector<Seen> inserts;
  // Where the legend heading stands from the base in the UCS, when a legend must be there.
  std::optional<host::geom::Vector3d> heading = std::nullopt;
  // A block the drawing must not define afterwards.
  const char* noBlock = nullptr;
};
void PrintTo(const SiteRow& r, std::ostream* os) {
  *os << r.what;
}

std::string placeDL(const std::string& answers, const std::string& directives = "") {
  return LumarkTest::manager(kDL, directives) + "LUMARKMANAGER\n" + answers;
}

// Three DL symbols at 75, 150 and 225 along the UCS x axis from the base, unturned in it.
const std::string kThreeDL = placeDL("2\n" + std::string(kBase) + "\n@300,0\nN\n3\n\n\n");

// The angle of the polar points typed: far out, at most whole angles the length comes back a
// little short.
const double kPolar = 15 * std::numbers::pi / 180;

// A grid of `columns` by `rows` DL symbols, `dx` and `dy` apart, starting `x0`, `y0` from the
// base, unturned in the UCS.
std::vector<Seen> window(int columns, int rows, double dx, double dy, double x0 = 0,
                         double y0 = 0) {
  std::vector<Seen> out;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      out.push_back({"DL", x0 + c * dx, y0 + r * dy, 30});
  return out;
}

// A room of 1000 by 500 drawn from the base along the UCS.
const std::string kRoom = "line\n" + std::string(kBase) + "\n@1000,0\n@0,500\n@-1000,0\nc\n";

std::vector<SiteRow> siteRows() {
  const std::string base = std::string(kBase) + "\n";
  const std::vector<Seen> threeDL = {{"DL", 75, 0, 30}, {"DL", 150, 0, 30}, {"DL", 225, 0, 30}};
  const std::vector<Seen> threeFL = {{"FL", 75, 0, 30}, {"FL", 150, 0, 30}, {"FL", 225, 0, 30}};
  return {
      // One point.
      {"one point, Enter at the angle: the symbol lies along the UCS",
       "",
       placeDL("1\n" + base + "\n\n"),
       {{"DL", 0, 0, 30}}},
      {"one point, the angle by a polar point from the symbol",
       "",
       placeDL("1\n" + base + "@100<90\n\n"),
       {{"DL", 0, 0, 120}}},
      {"one point, the angle by a typed point, which ortho does not bend",
       "",
       placeDL("\n" + base + "90000100,20000100\n\n"),
       {{"DL", 0, 0, 75}}},
      {"one point twice, the second by a relative point",
       "",
       placeDL("1\n" + base + "\n@1000,500\n\n\n"),
       {{"DL", 0, 0, 30}, {"DL", 1000, 500, 30}}},
      // Two points.
      {"two points by a polar second point, spacing 100, centred",
       "",
       placeDL("2\n" + base + "@250<0\nD\n\n\n\n"),
       {{"DL", 25, 0, 30}, {"DL", 125, 0, 30}, {"DL", 225, 0, 30}}},
      {"two points 300 apart by a polar point, spacing 100: both ends take a symbol",
       "",
       placeDL("2\n" + base + "@300<15\nD\n\n\n\n"),
       {{"DL", 0, 0, 30},
        {"DL", 100 * std::cos(kPolar), 100 * std::sin(kPolar), 30},
        {"DL", 200 * std::cos(kPolar), 200 * std::sin(kPolar), 30},
        {"DL", 300 * std::cos(kPolar), 300 * std::sin(kPolar), 30}}},
      {"window between two room corners taken by endpoint snaps: its edges take symbols", kRoom,
       placeDL("W\nend\n90000000.5,20000000.5\nend\n90000999.5,20000499.5\nD\n100\n100\n\n\n"),
       window(11, 6, 100, 100)},
      {"two points along the UCS y axis, the first angle turns the whole pass",
       "",
       placeDL("2\n" + base + "@0,400\nN\n3\n90000010,20000100\n\n"),
       {{"DL", 0, 100, 30}, {"DL", 0, 200, 30}, {"DL", 0, 300, 30}}},
      {"two points, Escape at the first angle: the pass is placed unturned",
       "",
       placeDL("2\n" + base + "@250,0\n\n\n#break\n\n"),
       {{"DL", 25, 0, 30}, {"DL", 125, 0, 30}, {"DL", 225, 0, 30}}},
      {"Escape at the mode prompt places nothing", "", placeDL("#break\n"), {}},
      {"window, Escape at the vertical spacing places nothing",
       "",
       placeDL("W\n" + base + "@1000,500\nD\n300\n#break\n\n"),
       {}},
      {"two points, Escape at the spacing places nothing",
       "",
       placeDL("2\n" + base + "@250,0\nD\n#break\n\n"),
       {}},
      // Window and array.
      {"window by a relative corner, spacings 300", "",
       placeDL("W\n" + base + "@1000,500\nD\n300\n300\n\n\n"), window(4, 2, 300, 300, 50, 100)},
      {"window toward a corner below and left of the first", "",
       placeDL("W\n" + base + "@-1000,-500\nD\n300\n300\n\n\n"),
       window(4, 2, -300, -300, -50, -100)},
      {"array 2 by 2 from the base, spacings 200 and 300",
       "",
       placeDL("A\n" + base + "2\n2\n200\n300\n\n\n"),
       {{"DL", 0, 0, 30}, {"DL", 200, 0, 30}, {"DL", 0, 300, 30}, {"DL", 200, 300, 30}}},
      {"the dialog's angle and scales, turned with the UCS",
       "",
       placeDL("2\n" + base + "@300,0\nN\n1\n\n",
               "#set 1012 2\n#set 1013 3\n#click 1015\n#set 1014 45\n"),
       {{"DL", 150, 0, 75, 2, 3}}},
      // Running object snaps: the points the module hands to the host stay as they were given.
      {"one point with endpoint snaps, the angle by a typed point",
       "OSMODE\n1\n",
       placeDL("1\n" + base + "90000100,20000100\n\n"),
       {{"DL", 0, 0, 75}}},
      {"two points with endpoint snaps, the first angle by a typed point",
       "OSMODE\n1\n",
       placeDL("2\n" + base + "@250<0\nD\n\n90000025,20000100\n\n"),
       {{"DL", 25, 0, 120}, {"DL", 125, 0, 120}, {"DL", 225, 0, 120}}},
      {"two points with angles measured clockwise: the pass turned alike",
       "ANGDIR\n1\n",
       placeDL("2\n" + base + "@250,0\nD\n\n90000025,20000100\n\n"),
       {{"DL", 25, 0, 120}, {"DL", 125, 0, 120}, {"DL", 225, 0, 120}}},
      // Undo.
      {"U after one point twice takes both back",
       "",
       placeDL("1\n" + base + "\n@1000,0\n\n\nU\n"),
       {},
       std::nullopt,
       "DL"},
      {"U after a window takes the whole grid back",
       "",
       placeDL("W\n" + base + "@1000,500\nD\n300\n300\n\n\nU\n"),
       {},
       std::nullopt,
       "DL"},
      // Change.
      {"change every DL, picked by a typed point", kThreeDL,
       "#dialog 133\n#select 1001 5\n#click 1\nLUMARKCHANGE\nA\n90000075,20000000\n", threeFL},
      {"change of the inserts a crossing window in the UCS meets",
       kThreeDL,
       "#dialog 133\n#select 1001 5\n#click 1\nLUMARKCHANGE\nS\nC\n90000300,19999990\n"
       "90000320,20000010\n\n",
       {{"DL", 75, 0, 30}, {"DL", 150, 0, 30}, {"FL", 225, 0, 30}}},
      {"change, Escape at the selection leaves them", kThreeDL,
       "LUMARKCHANGE\nS\n90000075,20000000\n#break\n", threeDL, std::nullopt, "FL"},
      {"change cancelled in the dialog leaves them", kThreeDL,
       "#dialog 133\n#click 2\nLUMARKCHANGE\nA\n90000075,20000000\n", threeDL, std::nullopt, "FL"},
      {"U after a change gives the DL symbols back", kThreeDL,
       "#dialog 133\n#select 1001 5\n#click 1\nLUMARKCHANGE\n\n90000075,20000000\nU\n", threeDL,
       std::nullopt, "FL"},
      // Legend.
      {"legend at the base, the drag kept",
       kThreeDL,
       "#dialog 132\n#click 1\nLUMARKLEGEND\n" + base + "\n",
       threeDL,
       {{0, -4, 0}}},
      {"legend dragged by a relative point in the UCS, lying along it",
       kThreeDL,
       "#dialog 132\n#click 1\nLUMARKLEGEND\n" + base + "@1000,0\n",
       threeDL,
       {{1000, -4, 0}}},
      {"legend, Escape at the drag leaves it at the picked point",
       kThreeDL,
       "#dialog 132\n#click 1\nLUMARKLEGEND\n" + base + "#break\n",
       threeDL,
       {{0, -4, 0}}},
      {"legend, Escape at its point draws nothing", kThreeDL,
       "#dialog 132\n#click 1\nLUMARKLEGEND\n#break\n", threeDL},
      {"U after a legend takes the whole table back", kThreeDL,
       "#dialog 132\n#click 1\nLUMARKLEGEND\n" + base + "\nU\n", threeDL},
  };
}

class SiteConditions : public LumarkTest, public ::testing::WithParamInterface<SiteRow> {
 protected:
  void SetUp() override {
    LumarkTest::SetUp();
    libtest::turnSiteUcs(host.db());
    run("ORTHOMODE\n1\n");
  }
  // The legend heading, when there is one.
  const host::db::Text* heading() {
    for (host::db::ObjectId id : host.db().modelSpaceEntities())
      if (const auto* t = dynamic_cast<const host::db::Text*>(host.db().peek(id));
          t && !id.isErased() && t->textString() == "범례")
        return t;
    return nullptr;
  }
  std::vector<Insert> symbols() {
    std::vector<Insert> out;
    for (host::db::ObjectId id : host.db().modelSpaceEntities())
      if (!id.isErased() && dynamic_cast<const host::db::BlockReference*>(host.db().peek(id)) &&
          !qv::lumark::HasXDataString(id, "XDATA", "LIGHT")) {
        const auto* ref = dynamic_cast<const host::db::BlockReference*>(host.db().peek(id));
        out.push_back({host.db().recordName(ref->blockTableRecord()), ref->layer(),
                       ref->colorIndex(), ref->position(), ref->rotation() * 180 / std::numbers::pi,
                       ref->scaleFactors().x, ref->scaleFactors().y});
      }
    return out;
  }
};

// The world angle in degrees, in [0, 360).
double turned(double degrees) {
  const double a = std::fmod(degrees, 360);
  return a < 0 ? a + 360 : a;
}

TEST_P(SiteConditions, SymbolsStandWhereTheyWereWorkedOutByHand) {
  const SiteRow& row = GetParam();
  run(row.before);
  const std::string out = run(row.script);
  const std::vector<Insert> in = symbols();
  ASSERT_EQ(in.size(), row.inserts.size()) << out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const Seen& want = row.inserts[i];
    const Point3d at = site(want.dx, want.dy);
    EXPECT_EQ(in[i].block, want.block) << i;
    EXPECT_NEAR(in[i].at.x, at.x, 1e-6) << i << out;
    EXPECT_NEAR(in[i].at.y, at.y, 1e-6) << i << out;
    EXPECT_NEAR(turned(in[i].rotationDegrees), turned(want.rotation), 1e-9) << i << out;
    EXPECT_DOUBLE_EQ(in[i].xScale, want.xScale) << i;
    EXPECT_DOUBLE_EQ(in[i].yScale, want.yScale) << i;
  }
  const host::db::Text* text = heading();
  ASSERT_EQ(text != nullptr, row.heading.has_value()) << out;
  if (text) {
    const Point3d at = site(row.heading->x, row.heading->y);
    EXPECT_NEAR(text->position().x, at.x, 1e-6) << out;
    EXPECT_NEAR(text->position().y, at.y, 1e-6) << out;
    EXPECT_DOUBLE_EQ(text->height(), 4);
    EXPECT_NEAR(text->rotation() * 180 / std::numbers::pi, 30, 1e-9);
    // The table under it along the UCS: its top, the heading row, the gap and one row of DL.
    std::vector<double> ys;
    for (const auto& l : lines()) {
      const Point3d a = fromBase(l.a), b = fromBase(l.b);
      if (std::abs(a.y - b.y) < 1e-6) ys.push_back(a.y - row.heading->y);
    }
    std::sort(ys.rbegin(), ys.rend());
    const std::vector<double> want = {-2, -10, -10.4, -16.4};
    ASSERT_EQ(ys.size(), want.size()) << out;
    for (std::size_t i = 0; i < ys.size(); ++i)
      EXPECT_NEAR(ys[i], want[i], 1e-6) << i;
  } else {
    EXPECT_EQ(count("TEXT"), 0) << out;
  }
  // Ortho, the running snaps and the echo are as the drafter left them, also after U.
  EXPECT_EQ(sysInt("ORTHOMODE"), 1);
  EXPECT_EQ(sysInt("CMDECHO"), 1);
  EXPECT_EQ(sysInt("OSMODE"), row.before.rfind("OSMODE\n1\n", 0) == 0 ? 1 : 0);
  if (row.noBlock) {
    EXPECT_TRUE(host.db().findRecord(host::db::Database::kBlockTable, row.noBlock).isNull());
  }
}

INSTANTIATE_TEST_SUITE_P(UcsTurnedAtSiteWithOrtho, SiteConditions, ::testing::ValuesIn(siteRows()),
                         [](const ::testing::TestParamInfo<SiteRow>& info) {
                           return "row" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace lumarktest
