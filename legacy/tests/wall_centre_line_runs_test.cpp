// Walls along picked centre lines must run from corner to corner and end as the drafter answers:
// a corner taken at the wrong end of a line, a corner below the origin taken for none, a run
// closed where it should ask (or asking where it should close), or a refused pick that still
// draws shows here.
#include <array>
#include <string>
#include <vector>

#include "legacy/tests/wall_engine_fixture.h"
#include "legacy/walltool/centre_line_runs.h"
#include "legacy/walltool/wall_methods.h"
#include "testing/same_geometry.h"

namespace legacytest {
namespace {

using qvtest::Seg;

constexpr const char* kCapOrClose = "\n> [CA]p/[CL]ose : ";
constexpr const char* kCapOrCloseLonger = "\n>> [CA]p/[CL]ose : ";
constexpr const char* kCapNo = "\n>> Cap <No> ? [Y]es/[N]o : ";

class CentreLineRuns : public WallEngineTest {
 protected:
  void SetUp() override {
    WallEngineTest::SetUp();
    qv::legacy::wfdSettings().setupDone = 1;
  }
  // The method run with `answers` (picks, then the replies); the prompts it asked.
  std::deque<std::string> pickAndAnswer(const std::vector<std::string>& answers) {
    return drive(answers, [] { qv::legacy::WallCenterLineSelectDraw(); });
  }
  std::size_t asked(const std::deque<std::string>& prompts, const char* prompt) {
    std::size_t n = 0;
    for (const std::string& p : prompts)
      n += p == prompt;
    return n;
  }
  // The polygon's edges on `layer`, in local coordinates.
  std::vector<Seg> polygon(const char* layer, const std::vector<std::array<double, 2>>& v) {
    std::vector<Seg> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const auto& a = v[i];
      const auto& b = v[(i + 1) % v.size()];
      out.push_back(seg(layer, a[0], a[1], b[0], b[1]));
    }
    return out;
  }
};

// Two lines meeting at (5000,1000): the first picked at x 2000 runs east to the corner, the
// second, picked above it, runs north from it; W150 puts the faces 75 to each side.
TEST_F(CentreLineRuns, TwoLinesAtARightAngleAskToCapOrClose) {
  const std::vector<Seg> open = {{"WAL", {1000, 925, 0}, {5075, 925, 0}},
                                 {"WAL", {1000, 1075, 0}, {4925, 1075, 0}},
                                 {"WAL", {5075, 925, 0}, {5075, 4000, 0}},
                                 {"WAL", {4925, 1075, 0}, {4925, 4000, 0}}};
  std::vector<Seg> capped = open;
  capped.push_back({"WORK", {1000, 925, 0}, {1000, 1075, 0}});
  capped.push_back({"WORK", {4925, 4000, 0}, {5075, 4000, 0}});
  // Closed back to (1000,1000): the faces of the triangle, the hypotenuse 75 to each side.
  std::vector<Seg> closed = polygon("WAL", {{5075, 925}, {775, 925}, {5075, 4150}});
  for (const Seg& s : polygon("WAL", {{4925, 1075}, {1225, 1075}, {4925, 3850}}))
    closed.push_back(s);
  const struct {
    std::vector<std::string> replies;
    std::size_t questions;
    const std::vector<Seg>& drawn;
  } cases[] = {{{"", "XX", "ca"}, 3, capped}, {{}, 1, open}, {{"CL"}, 1, closed}};
  for (const auto& c : cases) {
    freshDrawing();
    qv::legacy::InitWallLayers();
    fixtureLine("CEN", 1000, 1000, 5000, 1000);
    fixtureLine("CEN", 5000, 500, 5000, 4000);
    std::vector<std::string> answers = {"2000,1000", "5000,3000", ""};
    answers.insert(answers.end(), c.replies.begin(), c.replies.end());
    const std::deque<std::string> prompts = pickAndAnswer(answers);
    EXPECT_EQ(asked(prompts, kCapOrClose), c.questions) << c.replies.size();
    std::vector<Seg> drawn = linesOn("WAL");
    for (const Seg& s : linesOn("WORK"))
      drawn.push_back(s);
    EXPECT_TRUE(qvtest::SameLines(drawn, c.drawn)) << c.replies.size();
  }
}

// A 3-4-5 triangle closes at the corner of its last line with the first and asks nothing,
// wherever it lies and however it is turned: around the origin (corners with no coordinate
// above 0), first line at one radian, at site coordinates.
TEST_F(CentreLineRuns, ATriangleClosesAtItsLastCornerWithoutAQuestion) {
  const struct {
    double offset, turn;
  } places[] = {{0, 0}, {-2000, 0}, {0, 57.295779513082323}, {1e7, 30}, {5e7, 200}};
  for (const auto& p : places) {
    offset = p.offset;
    turn = p.turn;
    freshDrawing();
    qv::legacy::InitWallLayers();
    fixtureLine("CEN", 0, 0, 4000, 0);
    fixtureLine("CEN", 4000, 0, 0, 3000);
    fixtureLine("CEN", 0, 3000, 0, 0);
    const std::deque<std::string> prompts =
        pickAndAnswer({at(2000, 0), at(2000, 1500), at(0, 1500), ""});
    EXPECT_EQ(asked(prompts, kCapOrClose) + asked(prompts, kCapOrCloseLonger), 0u);
    std::vector<Seg> expected = polygon("WAL", {{-75, -75}, {4225, -75}, {-75, 3150}});
    for (const Seg& s : polygon("WAL", {{75, 75}, {3775, 75}, {75, 2850}}))
      expected.push_back(s);
    EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), expected, 1e-6 * (1 + p.offset / 1e4)))
        << "offset " << p.offset << " turn " << p.turn;
  }
}

// Down, east and up: the first and the last line are parallel, so the walk ends at the last
// corner and asks; CL closes the run into a square, picked at either end of its lines.
TEST_F(CentreLineRuns, ParallelFirstAndLastLinesAskAndCloseIntoASquare) {
  const struct {
    double offset;
    bool reversed;
  } cases[] = {{0, false}, {-2000, true}};
  for (const auto& c : cases) {
    offset = c.offset;
    freshDrawing();
    qv::legacy::InitWallLayers();
    fixtureLine("CEN", 0, 4000, 0, 0);
    if (c.reversed)
      fixtureLine("CEN", 4000, 0, 0, 0);
    else
      fixtureLine("CEN", 0, 0, 4000, 0);
    fixtureLine("CEN", 4000, 0, 4000, 4000);
    const std::deque<std::string> prompts =
        pickAndAnswer({at(0, 3000), at(1000, 0), at(4000, 3000), "", "XX", "CL"});
    EXPECT_EQ(asked(prompts, kCapOrCloseLonger), 2u) << c.offset;
    EXPECT_EQ(asked(prompts, kCapOrClose), 0u);
    std::vector<Seg> expected =
        polygon("WAL", {{-75, -75}, {4075, -75}, {4075, 4075}, {-75, 4075}});
    for (const Seg& s : polygon("WAL", {{75, 75}, {3925, 75}, {3925, 3925}, {75, 3925}}))
      expected.push_back(s);
    EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), expected)) << c.offset;
  }
}

// A closed square of CAV250: style 1 only mitres, style 2 also shuts the cavity at each corner,
// the closing corner's two cross lines made by the closing of the inner layers.
TEST_F(CentreLineRuns, ASquareOfCavityWallClosesItsInnerLayersAtTheLastCorner) {
  use(shipped("CAV250"));
  for (const int style : {1, 2}) {
    freshDrawing();
    qv::legacy::InitWallLayers();
    qv::legacy::wfdSettings().ctmMode = static_cast<std::uint16_t>(style);
    fixtureLine("CEN", 0, 0, 4000, 0);
    fixtureLine("CEN", 4000, 0, 4000, 4000);
    fixtureLine("CEN", 4000, 4000, 0, 4000);
    fixtureLine("CEN", 0, 4000, 0, 0);
    pickAndAnswer({"2000,0", "4000,2000", "2000,4000", "0,2000", ""});
    EXPECT_EQ(linesOn("WAL").size(), 8u) << style;
    EXPECT_TRUE(closedRings("WAL")) << style;
    EXPECT_TRUE(closedRings("FINISH")) << style;
    EXPECT_EQ(linesOn("WALL-SPACE").size(), style == 1 ? 8u : 16u);
    EXPECT_TRUE(closedRings("WALL-SPACE")) << style;
  }
}

TEST_F(CentreLineRuns, OneLineDrawsOneWallAndAsksNothing) {
  fixtureLine("CEN", 1000, 1000, 5000, 1000);
  const std::deque<std::string> prompts = pickAndAnswer({"3000,1000", ""});
  EXPECT_EQ(prompts.size(), 2u);
  EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), {{"WAL", {1000, 925, 0}, {5000, 925, 0}},
                                                 {"WAL", {1000, 1075, 0}, {5000, 1075, 0}}}));
}

// A run with a single corner: one segment along the first line, then only the Y/N question.
TEST_F(CentreLineRuns, ASingleCornerDrawsTheFirstLineAndAsksForCaps) {
  const struct {
    const char* reply;
    std::size_t caps;
  } cases[] = {{"y", 2}, {"N", 0}, {"maybe", 0}};
  for (const auto& c : cases) {
    freshDrawing();
    qv::legacy::InitWallLayers();
    qv::legacy::WallEngineState& e = qv::legacy::wallEngine();
    e.CentreLineList = {{{1000, 1000, 0}, {5000, 1000, 0}, {3000, 1000, 0}}};
    e.CornerList = {qv::legacy::EnginePoint(Point3d(5000, 1000, 0))};
    const std::deque<std::string> prompts =
        drive({c.reply}, [] { qv::legacy::DrawCentreLineRun(); });
    ASSERT_EQ(prompts.size(), 1u) << c.reply;
    EXPECT_EQ(prompts[0], kCapNo);
    EXPECT_EQ(linesOn("WAL").size(), 2u) << c.reply;
    EXPECT_EQ(linesOn("WORK").size(), c.caps) << c.reply;
  }
}

class CentreLineMethod : public LegacyTest {};

TEST_F(CentreLineMethod, RefusesWhatIsNoCentreLineAndRunsAsCWcl) {
  fixtureLine("CEN", 1000, 1000, 5000, 1000);
  fixtureLine("0", 1000, 3000, 5000, 3000);
  fixtureLine("CEN", 5000, 500, 5000, 4000);
  const std::string said =
      run("#dialog fwall_data\n#set list1 1\n#click accept\n#msgbox ok\n(c:wcl)\n"
          "3000,3000\n2000,1000\n5000,3000\n\nCA\n");
  const std::vector<std::string>& log = host.presenter().log();
  std::string shown;
  for (const std::string& l : log)
    shown += l + "\n";
  EXPECT_NE(shown.find("Please select 'Center' layer line."), std::string::npos) << shown;
  EXPECT_EQ(linesOn("WAL").size(), 4u) << said;
  EXPECT_EQ(linesOn("WORK").size(), 2u) << said;
  EXPECT_EQ(linesOn("0").size(), 1u);
}

}  // namespace
}  // namespace legacytest
