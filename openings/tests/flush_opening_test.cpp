// A door or window flush with a wall's end must leave one line across that end (the cap, or
// the jamb where there is no cap), no line of no length and nothing past the wall, by every
// placement method, on a plain and a two-leaf wall, straight at the origin and turned at site
// coordinates.
#include <algorithm>
#include <string>
#include <vector>

#include "openings/tests/door_fixture.h"
#include "openings/tests/window_fixture.h"

namespace openingtest {
namespace {

constexpr double kWallLength = 5000;

struct Site {
  double turn, offset;
};
const Site kSites[] = {{0, 0}, {30, 1.2e7}};

// How one opening is placed at the end x = `end` (0 or the wall's length): its script and
// whether the method closes a flush uncapped end with a jamb (the two-point cut closes only
// what is left of the faces).
struct Placing {
  const char* name;
  int method;
  const char* dialogSteps;  // besides the method and the kind
  bool jambAtTheEnd;
  std::string (*script)(const qvtest::DrawingTest& t, double end, const std::string& dialog);
};

// Turned so that x runs along the wall and 0 is the far end when `end` is 0.
double into(double end, double d) {
  return end == 0 ? d : kWallLength - d;
}

std::string line(const std::string& a) {
  return a + "\n";
}

// The faces at y 0 and 200, with the inner pair at 50 and 150 when `cavity`; caps across
// both ends when `capped`.
template <class T>
void drawWall(T& t, bool cavity, bool capped) {
  t.wall("WAL", 0, 0, kWallLength, 0);
  t.wall("WAL", 0, 200, kWallLength, 200);
  if (cavity) {
    t.wall("WALL-SPACE", 0, 50, kWallLength, 50);
    t.wall("WALL-SPACE", 0, 150, kWallLength, 150);
  }
  if (capped) {
    t.wall("WAL", 0, 0, 0, 200);
    t.wall("WAL", kWallLength, 0, kWallLength, 200);
  }
}

// The wall lines an opening of `width` flush with `end` leaves.
std::vector<Seg> expectedWall(const qvtest::DrawingTest& t, double end, double width, bool cavity,
                              bool capped, bool jambAtTheEnd) {
  const double edge = into(end, width), far = kWallLength - end;
  std::vector<Seg> out = {t.seg("WAL", edge, 0, far, 0), t.seg("WAL", edge, 200, far, 200),
                          t.seg("WAL", edge, 0, edge, 200)};
  if (capped || jambAtTheEnd) out.push_back(t.seg("WAL", end, 0, end, 200));
  if (capped) out.push_back(t.seg("WAL", far, 0, far, 200));
  if (cavity) {
    // The inner pair is set back 100 from the opening's edge; past the wall's end nothing.
    const double back = into(end, width + 100);
    out.push_back(t.seg("WALL-SPACE", back, 50, far, 50));
    out.push_back(t.seg("WALL-SPACE", back, 150, far, 150));
    out.push_back(t.seg("WALL-SPACE", back, 50, back, 150));
  }
  return out;
}

// No line of no length anywhere in the drawing.
::testing::AssertionResult NoEmptyLines(const std::vector<Seg>& lines, double tol) {
  for (const Seg& s : lines)
    if (s.a.distanceTo(s.b) <= tol)
      return ::testing::AssertionFailure() << "a line of no length on " << s.layer;
  return ::testing::AssertionSuccess();
}

std::vector<Seg> wallLines(qvtest::DrawingTest& t) {
  std::vector<Seg> out = t.linesOn("WAL"), inner = t.linesOn("WALL-SPACE");
  out.insert(out.end(), inner.begin(), inner.end());
  return out;
}

// Runs every placing at both ends, capped and not, on both make-ups and both sites.
template <class T>
void checkFlushOpenings(T& t, const std::vector<Placing>& placings, double width,
                        std::string (*dialog)(T&, const Placing&)) {
  for (const Site& site : kSites) {
    for (const Placing& p : placings) {
      for (double end : {0.0, kWallLength}) {
        for (bool capped : {false, true}) {
          for (bool cavity : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << p.name << " at x " << end << (capped ? ", capped" : "")
                         << (cavity ? ", two leaves" : "") << ", turned " << site.turn << " at "
                         << site.offset);
            t.turn = site.turn;
            t.offset = site.offset;
            t.freshDrawing();
            drawWall(t, cavity, capped);
            t.run(p.script(t, end, dialog(t, p)));
            const double tol = std::max(1e-6, site.offset * 1e-12);
            EXPECT_TRUE(SameLines(
                wallLines(t), expectedWall(t, end, width, cavity, capped, p.jambAtTheEnd), tol));
            EXPECT_TRUE(NoEmptyLines(t.lines(), tol));
          }
        }
      }
    }
  }
}

class FlushDoor : public DoorTest {
 public:
  // The method in Simple.
  static std::string dialog(FlushDoor& t, const Placing& p) {
    return t.DoorDialog(p.method, true, p.dialogSteps);
  }
};

class FlushWindow : public WindowTest {
 public:
  // The method with type 9 in Simple.
  static std::string dialog(FlushWindow& t, const Placing& p) {
    return t.WindowDialog(p.method, 9, true, p.dialogSteps);
  }
};

TEST_F(FlushDoor, ADoorFlushWithAWallEndLeavesOneLineThereAndNothingPastIt) {
  const std::vector<Placing> placings = {
      {"one point from the wall's end", 0, "#set 1000 1\n#set 1086 0\n", true,
       [](const qvtest::DrawingTest& t, double end, const std::string& d) {
         return d + "doorPlanDraw\n" + line(t.at(into(end, 300), 0)) + "\n";
       }},
      {"hinge and direction toward the end", 1, "", true,
       [](const qvtest::DrawingTest& t, double end, const std::string& d) {
         return d + "doorPlanDraw\n" + line(t.at(into(end, 900), 0)) + line(t.at(end, 0)) + "0\n\n";
       }},
      {"two points across the wall", 2, "#set 1000 1\n#set 1086 0\n", false,
       [](const qvtest::DrawingTest& t, double end, const std::string& d) {
         return d + "doorPlanDraw\n" + line(t.at(into(end, 300), -100)) +
                line(t.at(into(end, 300), 300)) + "\n";
       }},
  };
  checkFlushOpenings<FlushDoor>(*this, placings, 900, &FlushDoor::dialog);
}

TEST_F(FlushWindow, AWindowFlushWithAWallEndLeavesOneLineThereAndNothingPastIt) {
  const std::vector<Placing> placings = {
      {"one point from the wall's end", 1, "#set 234 1\n#set 251 0\n", true,
       [](const qvtest::DrawingTest& t, double end, const std::string& d) {
         return d + "windowPlanDraw\n" + line(t.at(into(end, 300), 0)) + "\n";
       }},
      {"one point in the middle", 1, "#set 234 0\n", true,
       [](const qvtest::DrawingTest& t, double end, const std::string& d) {
         return d + "windowPlanDraw\n" + line(t.at(into(end, 600), 0)) + "\n";
       }},
      {"reference and direction toward the end", 2, "", true,
       [](const qvtest::DrawingTest& t, double end, const std::string& d) {
         return d + "windowPlanDraw\n" + line(t.at(into(end, 1200), 0)) +
                line(t.at(into(end, 500), 0)) + "0\n\n";
       }},
      {"two points across the wall", 3, "#set 234 1\n#set 251 0\n", false,
       [](const qvtest::DrawingTest& t, double end, const std::string& d) {
         return d + "windowPlanDraw\n" + line(t.at(into(end, 300), -100)) +
                line(t.at(into(end, 300), 300)) + "\n";
       }},
  };
  checkFlushOpenings<FlushWindow>(*this, placings, 1200, &FlushWindow::dialog);
}

}  // namespace
}  // namespace openingtest
