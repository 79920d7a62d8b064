// A window from the library whose width reaches past a wall's end broke each face into a piece
// running back from beyond the end, and drew its jamb and sill lines out past the wall: the cut
// must stop at the wall's end and close it there as a cut flush with the end does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "library/tests/library_fixture.h"

namespace libtest {
namespace {

using qvtest::Seg;

constexpr double kWallLength = 3000;

class WindowPastWallEnd : public LibraryTest {};

struct Site {
  double turn, offset;
};

// No line of no length anywhere in the drawing.
::testing::AssertionResult NoEmptyLines(const std::vector<Seg>& lines, double tol) {
  for (const Seg& s : lines)
    if (s.a.distanceTo(s.b) <= tol)
      return ::testing::AssertionFailure() << "a line of no length on " << s.layer;
  return ::testing::AssertionSuccess();
}

TEST_F(WindowPastWallEnd, TheCutStopsAtTheWallsEndAndClosesItOnce) {
  // 2P-W101, 1200 wide, cut 500 on from the pick along the wall from its nearer end: from 1400
  // it runs 1900 to 3100, from 1600 (nearer the far end) 1100 back to -100.
  const struct Case {
    const char* name;
    double pickX;
    bool capped, twoLeaves, finished;
  } cases[] = {
      {"past the far end", 1400, false, false, false},
      {"past the start", 1600, false, false, false},
      {"past a capped far end", 1400, true, false, false},
      {"past a capped start", 1600, true, false, false},
      {"past the far end of a two-leaf wall", 1400, false, true, false},
      {"past the capped start of a two-leaf wall", 1600, true, true, false},
      // Flush with the end, the inner pair's set-back alone reaches past it.
      {"flush with the far end of a two-leaf wall", 1300, false, true, false},
      {"past the far end of a wall finished on one side", 1400, false, false, true},
      {"past the capped start of a wall finished on one side", 1600, true, false, true},
  };
  const Site sites[] = {{0, 0}, {30, 0}, {135, 1e6}, {0, 1e8}, {250, 1e7}};
  for (const Site& site : sites) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << c.name << ", turned " << site.turn << " at " << site.offset);
      turn = site.turn;
      offset = site.offset;
      freshDrawing();
      run("dimscale\n100\n");
      fixtureLine("WAL", 0, 0, kWallLength, 0);
      fixtureLine("WAL", 0, 200, kWallLength, 200);
      if (c.twoLeaves) {
        fixtureLine("WALL-SPACE", 0, 50, kWallLength, 50);
        fixtureLine("WALL-SPACE", 0, 150, kWallLength, 150);
      }
      if (c.finished) fixtureLine("FINISH", 0, -30, kWallLength, -30);
      if (c.capped) {
        fixtureLine("WAL", 0, 0, 0, 200);
        fixtureLine("WAL", kWallLength, 0, kWallLength, 200);
      }
      runs("Lib20\n#dialog libr\n#dblclick pica 0\n#dialog 129\n#close 1\n" + at(c.pickX, 0) +
           "\n");
      ASSERT_EQ(inserts().size(), 1u);

      const bool atStart = c.pickX > kWallLength / 2;
      const double edge = atStart ? c.pickX - 500 : c.pickX + 500, end = atStart ? 0 : kWallLength,
                   other = kWallLength - end;
      // The faces kept, the jamb at the opening's edge and one line across the wall's end (its
      // cap, or the jamb where there is none).
      std::vector<Seg> want = {seg("WAL", other, 0, edge, 0), seg("WAL", other, 200, edge, 200),
                               seg("WAL", edge, 0, edge, 200), seg("WAL", end, 0, end, 200)};
      if (c.finished) {
        // The finish opened 25 inside each end of the opening and returned across to the far
        // face, whose first and last 25 it takes over; the sill along the finish and that face.
        const double in = atStart ? -25 : 25, from = edge + in, to = end - in;
        for (const Seg& s : {seg("FINISH", other, -30, from, -30), seg("FINISH", to, -30, end, -30),
                             seg("FINISH", from, -30, from, 200), seg("FINISH", to, -30, to, 200),
                             seg("FINISH", edge, 200, from, 200), seg("FINISH", to, 200, end, 200),
                             seg("FINISH", from, -30, to, -30), seg("FINISH", from, 200, to, 200)})
          want.push_back(s);
      } else {
        // The sill along the faces as far as they went.
        want.push_back(seg("FINISH", edge, 0, end, 0));
        want.push_back(seg("FINISH", edge, 200, end, 200));
      }
      if (c.capped) want.push_back(seg("WAL", other, 0, other, 200));
      if (c.twoLeaves) {
        // Set back 100 from the opening's edge and closed there; nothing at the wall's end.
        const double back = atStart ? edge + 100 : edge - 100;
        want.push_back(seg("WALL-SPACE", other, 50, back, 50));
        want.push_back(seg("WALL-SPACE", other, 150, back, 150));
        want.push_back(seg("WALL-SPACE", back, 50, back, 150));
      }
      const double tol = std::max(1e-6, site.offset * 1e-12);
      EXPECT_TRUE(SameLines(lines(), want, tol));
      EXPECT_TRUE(NoEmptyLines(lines(), tol));
    }
  }
}

// A wall shorter than the distance the cut keeps from the pick: the cut would start at the
// wall's far end and open nothing of it. The wall stays whole and the window goes in at a
// picked point.
TEST_F(WindowPastWallEnd, ACutStartingAtTheWallsEndOpensNothing) {
  for (const Site& site : {Site{0, 0}, Site{30, 1e7}}) {
    SCOPED_TRACE(::testing::Message() << "turned " << site.turn << " at " << site.offset);
    turn = site.turn;
    offset = site.offset;
    freshDrawing();
    run("dimscale\n100\n");
    fixtureLine("WAL", 0, 0, 800, 0);
    fixtureLine("WAL", 0, 200, 800, 200);
    const std::string out = runs("Lib20\n#dialog libr\n#dblclick pica 0\n#dialog 129\n#close 1\n" +
                                 at(300, 0) + "\n" + at(400, 1000) + "\n");
    EXPECT_NE(out.find("\n삽입점: "), std::string::npos) << out;
    const std::vector<Insert> made = inserts();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_LT(made[0].at.distanceTo(pt(400, 1000)), 1e-3);
    const double tol = std::max(1e-6, site.offset * 1e-12);
    EXPECT_TRUE(SameLines(lines(), {seg("WAL", 0, 0, 800, 0), seg("WAL", 0, 200, 800, 200)}, tol));
  }
}

}  // namespace
}  // namespace libtest
