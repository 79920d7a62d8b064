// The line clean-up commands through the headless host: collinear pieces joined whatever
// their order, centre-line and same-layer variants, arcs made circles, a cancelled selection.
#include "modify/multi_joint.h"

#include <cmath>
#include <csignal>
#include <cstdint>
#include <numbers>
#include <utility>

#include "host/base/interrupt.h"
#include "host/db/database_reactor.h"
#include "modify/tests/modify_tools_fixture.h"
#include "rxSymbolTables.h"
#include "testing/same_geometry.h"

namespace modifytest {
namespace {

using qv::modify::joinCollinearLines;
using qv::modify::JoinLine;

using host::geom::Point3d;

class MultiJoint : public ModifyToolsTest {
 protected:
  void SetUp() override {
    ModifyToolsTest::SetUp();
    loadModule("Qv90Modify2");
  }
};

struct Line4 {
  double x1, y1, x2, y2;
};

TEST_F(MultiJoint, CollinearPiecesBecomeOneLineInAnyOrder) {
  struct Case {
    const char* name;
    std::vector<Line4> drawn;  // in selection order
    std::vector<Line4> left;
  } cases[] = {
      {"end to start", {{0, 0, 100, 0}, {100, 0, 250, 0}}, {{0, 0, 250, 0}}},
      {"opposite direction with a gap", {{0, 0, 100, 0}, {300, 0, 200, 0}}, {{0, 0, 300, 0}}},
      {"parallel", {{0, 0, 100, 0}, {0, 10, 100, 10}}, {{0, 0, 100, 0}, {0, 10, 100, 10}}},
      {"shorter inside, shorter first", {{100, 0, 200, 0}, {0, 0, 300, 0}}, {{0, 0, 300, 0}}},
      {"shorter inside, longer first", {{0, 0, 300, 0}, {100, 0, 200, 0}}, {{0, 0, 300, 0}}},
      {"sharing a start", {{0, 0, 100, 0}, {0, 0, -100, 0}}, {{100, 0, -100, 0}}},
      {"many pieces, slanted",
       {{0, 0, 10, 10}, {30, 30, 20, 20}, {10, 10, 20, 20}, {-5, -5, -20, -20}},
       {{-20, -20, 30, 30}}},
      {"crossing, not collinear",
       {{0, 0, 100, 0}, {50, -50, 50, 50}},
       {{0, 0, 100, 0}, {50, -50, 50, 50}}},
  };
  for (double site : {0.0, 1e7}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (site ? " at site" : ""));
      offset = site;
      freshDrawing();
      for (const Line4& l : c.drawn)
        line("WALL", l.x1, l.y1, l.x2, l.y2);
      std::string out = run("MultiJoint\nall\n\n");
      EXPECT_NE(out.find("\n>> Multi Joint"), std::string::npos) << out;
      std::vector<Seg> expected;
      for (const Line4& l : c.left)
        expected.push_back(seg("WALL", l.x1, l.y1, l.x2, l.y2));
      EXPECT_TRUE(walltest::SameLines(lines(), expected, site ? 1e-6 : 1e-9));
    }
  }
}

// The first line of the selection is the one kept: its layer, colour and handle stay.
TEST_F(MultiJoint, FirstLineIsKeptAndTheOthersErased) {
  host::db::ObjectId first = line("A", 0, 0, 100, 0);
  host::db::ObjectId second = line("B", 100, 0, 200, 0);
  run("MultiJoint\nall\n\n");
  EXPECT_FALSE(first.isErased());
  EXPECT_TRUE(second.isErased());
  EXPECT_TRUE(walltest::SameLines(lines(), {seg("A", 0, 0, 200, 0)}, 1e-9));
  // One undo step brings both back.
  run("undo\n1\n");
  EXPECT_TRUE(
      walltest::SameLines(lines(), {seg("A", 0, 0, 100, 0), seg("B", 100, 0, 200, 0)}, 1e-9));
}

TEST_F(MultiJoint, ThousandsOfPiecesHaveNoLimit) {
  std::vector<JoinLine> pieces;
  for (int i = 0; i < 500; ++i) {
    JoinLine l;
    l.start = Point3d(i * 10.0, 0, 0);
    l.end = Point3d(i * 10.0 + 10, 0, 0);
    pieces.push_back(l);
  }
  joinCollinearLines(pieces, false);
  EXPECT_FALSE(pieces[0].deleted);
  for (std::size_t i = 1; i < pieces.size(); ++i)
    EXPECT_TRUE(pieces[i].deleted);
  EXPECT_TRUE(qvtest::SamePoints({pieces[0].start, pieces[0].end}, {{0, 0, 0}, {5000, 0, 0}}));
}

// Every later line tried against every earlier one, in order: the joining as the command
// defines it, without the search.
void joinEveryPair(std::vector<JoinLine>& lines, bool sameLayer) {
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].deleted) continue;
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      JoinLine& other = lines[j];
      if (other.deleted || (sameLayer && other.layer != lines[i].layer)) continue;
      if (!qv::modify::isCollinearPiece(lines[i], other)) continue;
      // Joining the two alone gives the earlier one's new ends.
      std::vector<JoinLine> pair = {lines[i], other};
      pair[0].deleted = pair[1].deleted = false;
      qv::modify::joinCollinearLines(pair, false);
      other.deleted = true;
      lines[i].start = pair[0].start;
      lines[i].end = pair[0].end;
      lines[i].changed = lines[i].changed || pair[0].changed;
    }
  }
}

// Lines of every kind the joining meets, in a mixed order: pieces of many straight lines
// (level, upright, slanted, turned a hair off a half turn, overlapping, with gaps, either way
// round), pieces a little off their line (inside and outside the tolerance), points, short
// pieces, pieces rising in z, on two layers.
std::vector<JoinLine> mixedLines(double site) {
  std::uint64_t seed = 88172645463325252ull;
  auto next = [&] {  // xorshift: the same numbers on every platform
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return double(seed % 1000003) / 1000003.0;
  };
  const double angles[] = {
      0, std::numbers::pi / 2, 0.3, 2.5, std::numbers::pi - 1e-9, 1e-9, 1.0e-7, 1.2, -0.7};
  std::vector<JoinLine> lines;
  auto add = [&](Point3d a, Point3d b) {
    JoinLine l;
    l.layer = next() < 0.5 ? "A" : "B";
    l.start = Point3d(a.x + site, a.y + site, a.z);
    l.end = Point3d(b.x + site, b.y + site, b.z);
    lines.push_back(l);
  };
  for (int row = 0; row < 60; ++row) {
    const double angle = angles[row % 9];
    const double ux = std::cos(angle), uy = std::sin(angle);
    const double ox = next() * 50000, oy = next() * 50000;
    for (int k = 0; k < 25; ++k) {
      const double t = next() * 20000 - 10000, length = next() < 0.1 ? 0 : next() * 3000;
      // Off the line: mostly on it, some within and some beyond the tolerance.
      const double offs[] = {0, 0, 0, 0, 1e-6, 1e-4, 2e-3, 0.05, 1};
      const double off = offs[static_cast<int>(next() * 9)];
      Point3d a(ox + ux * t - uy * off, oy + uy * t + ux * off, 0);
      Point3d b(a.x + ux * length, a.y + uy * length, 0);
      if (next() < 0.5) std::swap(a, b);
      add(a, b);
    }
  }
  for (int k = 0; k < 200; ++k) {
    const double x = next() * 50000, y = next() * 50000, length = next() * 1e-3;
    const double z = next() < 0.2 ? next() * 100 : 0;
    add(Point3d(x, y, 0), Point3d(x + length, y + length * next(), z));
  }
  // Shuffled.
  for (std::size_t i = lines.size(); i > 1; --i)
    std::swap(lines[i - 1], lines[static_cast<std::size_t>(next() * double(i))]);
  return lines;
}

TEST_F(MultiJoint, SearchJoinsAsTryingEveryPairDoes) {
  for (double site : {0.0, 1e7}) {
    for (bool sameLayer : {false, true}) {
      SCOPED_TRACE(std::to_string(site) + (sameLayer ? " same layer" : ""));
      std::vector<JoinLine> searched = mixedLines(site), everyPair = searched;
      ASSERT_TRUE(joinCollinearLines(searched, sameLayer));
      joinEveryPair(everyPair, sameLayer);
      std::size_t joined = 0;
      for (std::size_t i = 0; i < searched.size(); ++i) {
        SCOPED_TRACE(i);
        joined += searched[i].deleted;
        ASSERT_EQ(searched[i].deleted, everyPair[i].deleted);
        EXPECT_EQ(searched[i].changed, everyPair[i].changed);
        // Bit for bit: the same pieces taken in the same order.
        EXPECT_TRUE(searched[i].start == everyPair[i].start && searched[i].end == everyPair[i].end);
      }
      EXPECT_GT(joined, 300u);  // the fixture does join
    }
  }
}

// The answers of a script that is stopped (SIGTERM, or Ctrl-C at a person's terminal) as its
// last answer is handed over: the command that takes it meets the stop in its own work.
class StoppedAfterLastAnswer : public host::editor::QueueInput {
 public:
  StoppedAfterLastAnswer(int signal, bool person) : signal_(signal), person_(person) {}
  std::optional<host::editor::InputToken> next(const std::string& prompt) override {
    std::optional<host::editor::InputToken> t = QueueInput::next(prompt);
    if (empty() && !std::exchange(stopped_, true)) host::requestInterrupt(signal_);
    return t;
  }
  bool interactive() const override { return person_; }

 private:
  int signal_;
  bool person_;
  bool stopped_ = false;
};

// Counts the objects erased.
struct ErasedCount : host::db::DatabaseReactor {
  int erased = 0;
  void objectErased(const host::db::Database&, const host::db::DbObject&, bool e) override {
    erased += e;
  }
};

// A stop that comes once the lines are selected ends the command there: nothing joined, no
// line erased (even for a moment), and the drawing as it was.
TEST_F(MultiJoint, StopEndsTheCommandWithTheDrawingAsItWas) {
  struct Case {
    const char* what;
    int signal;
    bool person;
    bool runGoesOn;
  } cases[] = {
      {"SIGTERM in a script", SIGTERM, false, false},
      {"Ctrl-C in a script", SIGINT, false, false},
      {"SIGTERM at a terminal", SIGTERM, true, false},
      {"Ctrl-C at a terminal", SIGINT, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshDrawing();
    for (int i = 0; i < 2000; ++i)
      line(i % 2 ? "A" : "B", i * 10.0, 0, i * 10.0 + 10, 0);
    ErasedCount count;
    host.session().currentDocument()->database().addReactor(&count);
    StoppedAfterLastAnswer input(c.signal, c.person);
    for (const char* answer : {"MultiJoint", "all", ""})
      input.push(answer);
    host.session().pushInput(input);
    std::string error;
    const bool ranToEnd = host.session().run(&error);
    host.session().popInput();
    host.session().currentDocument()->database().removeReactor(&count);
    const int left = host::pendingInterrupt();
    host::clearInterrupt();
    const std::string out = host.takeOutput();
    EXPECT_EQ(ranToEnd, c.runGoesOn) << error;
    // A person's Ctrl-C is taken by the session, which goes on; a stop that ends the run stays.
    EXPECT_EQ(left, c.runGoesOn ? 0 : c.signal);
    if (c.runGoesOn) {
      EXPECT_NE(out.find("*Cancel*"), std::string::npos) << out;
    }
    EXPECT_EQ(count.erased, 0);
    EXPECT_EQ(lines().size(), 2000u);
  }
}

TEST_F(MultiJoint, CenterVariantJoinsOnlyCentreLines) {
  line("CEN", 0, 0, 100, 0);
  line("CEN", 100, 0, 200, 0);
  line("WALL", 0, 50, 100, 50);
  line("WALL", 100, 50, 200, 50);
  run("MultiJointCenter\nall\n\n");
  EXPECT_TRUE(walltest::SameLines(
      lines(),
      {seg("CEN", 0, 0, 200, 0), seg("WALL", 0, 50, 100, 50), seg("WALL", 100, 50, 200, 50)},
      1e-9));
}

TEST_F(MultiJoint, CenterVariantWithoutTheLayerInTheTable) {
  // A table without the centre-line row (code, description, layer, colour, linetype).
  install.writeFile("Info/Default.lah",
                    "C04WALL LINE                        WAL            2           CONTINUOUS\n");
  line("CEN", 0, 0, 100, 0);
  line("CEN", 100, 0, 200, 0);
  std::string out = run("MultiJointCenter\n");
  EXPECT_NE(out.find("\n<*ERROR*> 중심선(CEN) 레이어가 올려지지 않았습니다."), std::string::npos)
      << out;
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(MultiJoint, LayerVariantJoinsOnlyPairsOnOneLayer) {
  line("A", 0, 0, 100, 0);
  line("B", 100, 0, 200, 0);
  line("A", 200, 0, 300, 0);
  run("MultiJointLayer\nall\n\n");
  EXPECT_TRUE(
      walltest::SameLines(lines(), {seg("A", 0, 0, 300, 0), seg("B", 100, 0, 200, 0)}, 1e-9));
}

TEST_F(MultiJoint, CancelledSelectionChangesNothing) {
  line("A", 0, 0, 100, 0);
  line("A", 100, 0, 200, 0);
  for (const char* command : {"MultiJoint", "MultiJointLayer", "ArcToJoint"}) {
    SCOPED_TRACE(command);
    runKeys({command, kEsc});
    EXPECT_EQ(lines().size(), 2u);
  }
}

TEST_F(MultiJoint, ArcBecomesCircleOnItsLayerAndTheCurrentLayerReturns) {
  for (double site : {0.0, 1e7}) {
    SCOPED_TRACE(site);
    offset = site;
    freshDrawing();
    arcOn("WALL", 1000, 2000, 500, 0, 90);
    line("WALL", 0, 0, 100, 0);
    rxMakeLayer("C", 3, "CONTINUOUS");
    const std::string before = sysString("CLAYER");
    std::string out = run("ArcToJoint\nall\n\n");
    EXPECT_NE(out.find("\n>> Arc To Joint"), std::string::npos) << out;
    EXPECT_TRUE(items("ARC").empty());
    auto circles = items("CIRCLE");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].layer, "WALL");
    EXPECT_DOUBLE_EQ(circles[0].radius, 500);
    EXPECT_TRUE(qvtest::SamePoints({circles[0].position}, {{1000 + site, 2000 + site, 0}}));
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(sysString("CLAYER"), before);
  }
}

}  // namespace
}  // namespace modifytest
