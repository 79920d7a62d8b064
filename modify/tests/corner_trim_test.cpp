// The corner trim on an L whose walls end short of the corner: wall 1 along X (faces y 0 and
// 200, crossing the box's side through A along Y), wall 2 along Y (faces x 0 and 200); the box
// from A (300, 300) inside the L past the outer corner.
#include "modify/tests/modify_fixture.h"

namespace modifytest {
namespace {

// Draws an L left open at its corner with walls(), runs the modify command on it through corner(),
// and compares the drawing's lines with segments built by l1() and l2(). The drawn lines stop at
// 100, inside the box, so a case where nothing moves is recognised by ends still at 100.
class CornerTrim : public WallModifyTest {
 protected:
  // Wall 1's lines at the heights, wall 2's at the widths, on the layers given.
  void walls(const std::vector<std::pair<const char*, double>>& lines1,
             const std::vector<std::pair<const char*, double>>& lines2) {
    // Wall 1 is drawn towards the corner and wall 2 away from it, so one has its end point in the
    // box and the other its start point. The trim must move the right point in both.
    for (const auto& [layer, y] : lines1)
      wall(layer, 2000, y, 100, y);
    for (const auto& [layer, x] : lines2)
      wall(layer, x, 100, x, 2000);  // drawn from the corner: the start is the box end
  }
  // Wall 1's line at y from x to 2000, wall 2's at x from y to 2000.
  Seg l1(const char* layer, double y, double x) { return seg(layer, x, y, 2000, y); }
  // In l1 and l2 the first number is the line's own position and the second is where it stops:
  // l1(kFinish, 220, 200) lies at y 220 and begins at x 200, l2(kFinish, -20, 0) lies at x -20 and
  // begins at y 0.
  Seg l2(const char* layer, double x, double y) { return seg(layer, x, y, x, 2000); }
  std::string corner(const std::string& dialog, const std::string& pick = "") {
    // The click on 656 comes before the caller's directives, so those act on the dialog as it
    // leaves it. A pick brings its own newline, and the one added here then gives the empty line
    // that ends the picking.
    return run("wallmodifymain\n" + ModifyDialog("#click 656\n" + dialog) +
               box(300, 300, -100, -100) + pick + "\n");
  }
};

// Faces pair by position, 0 with 0 and 200 with 200. A finish with a partner meets it, as at (220,
// 220); one without stops at the other wall's face on its own side, so wall 1's lone finish at y
// 220 ends at x 200.
TEST_F(CornerTrim, PlainLAndFinishesJoinByPosition) {
  const struct {
    const char* name;
    std::vector<std::pair<const char*, double>> wall1, wall2;
    std::vector<Seg> expected;
  } cases[] = {
      {"plain",
       {{kFace, 0}, {kFace, 200}},
       {{kFace, 0}, {kFace, 200}},
       {l1(kFace, 0, 0), l1(kFace, 200, 200), l2(kFace, 0, 0), l2(kFace, 200, 200)}},
      {"finish on the inner side of wall 1",
       {{kFace, 0}, {kFace, 200}, {kFinish, 220}},
       {{kFace, 0}, {kFace, 200}},
       {l1(kFace, 0, 0), l1(kFace, 200, 200), l1(kFinish, 220, 200), l2(kFace, 0, 0),
        l2(kFace, 200, 200)}},
      {"finish on the outer side of wall 2",
       {{kFace, 0}, {kFace, 200}},
       {{kFinish, -20}, {kFace, 0}, {kFace, 200}},
       {l1(kFace, 0, 0), l1(kFace, 200, 200), l2(kFinish, -20, 0), l2(kFace, 0, 0),
        l2(kFace, 200, 200)}},
      {"finishes on both sides of both walls",
       {{kFinish, -20}, {kFace, 0}, {kFace, 200}, {kFinish, 220}},
       {{kFinish, -20}, {kFace, 0}, {kFace, 200}, {kFinish, 220}},
       {l1(kFinish, -20, -20), l1(kFace, 0, 0), l1(kFace, 200, 200), l1(kFinish, 220, 220),
        l2(kFinish, -20, -20), l2(kFace, 0, 0), l2(kFace, 200, 200), l2(kFinish, 220, 220)}},
  };
  for (const auto& c : cases) {
    freshDrawing();
    walls(c.wall1, c.wall2);
    corner("");
    EXPECT_TRUE(SameLines(lines(), c.expected, 1e-6)) << c.name;
  }
}

TEST_F(CornerTrim, DoubleWallsByTrimType) {
  const std::vector<std::pair<const char*, double>> doubled = {
      {kFace, 0}, {kInner, 50}, {kInner, 150}, {kFace, 200}};
  // The faces join the same way whatever the trim type, so the cases list just the inner lines.
  const std::vector<Seg> faces = {l1(kFace, 0, 0), l1(kFace, 200, 200), l2(kFace, 0, 0),
                                  l2(kFace, 200, 200)};
  // An inner line either meets its partner or stops at 200, the other wall's face, where a short
  // line closes the pair. With 660 the line at 150 stops at x 200 while the one at 50 runs on to
  // (50, 50); 661 swaps the two.
  const struct {
    const char* click;
    std::vector<Seg> inner;
  } cases[] = {
      {"#click 658\n",
       {l1(kInner, 150, 150), l1(kInner, 50, 50), l2(kInner, 150, 150), l2(kInner, 50, 50)}},
      {"#click 659\n",
       {l1(kInner, 150, 200), l1(kInner, 50, 200), seg(kInner, 200, 150, 200, 50),
        l2(kInner, 150, 200), l2(kInner, 50, 200), seg(kInner, 150, 200, 50, 200)}},
      {"#click 660\n",
       {l1(kInner, 150, 200), l1(kInner, 50, 50), seg(kInner, 200, 150, 200, 50),
        l2(kInner, 150, 200), l2(kInner, 50, 50), seg(kInner, 150, 200, 50, 200)}},
      {"#click 661\n",
       {l1(kInner, 50, 200), l1(kInner, 150, 150), seg(kInner, 200, 50, 200, 150),
        l2(kInner, 50, 200), l2(kInner, 150, 150), seg(kInner, 50, 200, 150, 200)}},
  };
  for (const auto& c : cases) {
    freshDrawing();
    walls(doubled, doubled);
    corner(c.click);
    std::vector<Seg> expected = faces;
    expected.insert(expected.end(), c.inner.begin(), c.inner.end());
    EXPECT_TRUE(SameLines(lines(), expected, 1e-6)) << c.click;
  }
}

// The kept wall's faces both run to the outer corner at 0, and the other wall's face at 200 stops
// against it at 200. The picks at 1500 lie on a wall line well outside the box.
TEST_F(CornerTrim, KeptWallRunsThroughTheCorner) {
  const struct {
    const char* name;
    std::string pick;
    std::vector<Seg> expected;
  } cases[] = {
      {"wall 1 kept",
       at(1500, 0),
       {l1(kFace, 0, 0), l1(kFace, 200, 0), l2(kFace, 0, 0), l2(kFace, 200, 200)}},
      {"wall 2 kept",
       at(0, 1500),
       {l1(kFace, 0, 0), l1(kFace, 200, 200), l2(kFace, 0, 0), l2(kFace, 200, 0)}},
      {"a pick on no wall line changes nothing",
       at(1000, 1000),
       {l1(kFace, 0, 100), l1(kFace, 200, 100), l2(kFace, 0, 100), l2(kFace, 200, 100)}},
  };
  for (const auto& c : cases) {
    freshDrawing();
    walls({{kFace, 0}, {kFace, 200}}, {{kFace, 0}, {kFace, 200}});
    // Passes through (1000, 1000), so the third pick does land on a line, but one whose layer is
    // no wall layer.
    wall("CEN", 1000, 900, 1000, 1100);
    std::string out = corner("#set 653 1\n", c.pick + "\n");
    // Checked for the third case too: the pick was asked for before the command left the walls
    // alone.
    EXPECT_NE(out.find("\n절단하지 않을 벽체 선택: "), std::string::npos) << c.name << out;
    std::vector<Seg> expected = c.expected;
    expected.push_back(seg("CEN", 1000, 900, 1000, 1100));
    EXPECT_TRUE(SameLines(lines(), expected, 1e-6)) << c.name;
  }
}

TEST_F(CornerTrim, KeptDoubleWallSetsTheOtherInnerPairBack) {
  const std::vector<std::pair<const char*, double>> doubled = {
      {kFace, 0}, {kInner, 50}, {kInner, 150}, {kFace, 200}};
  walls(doubled, doubled);
  // Wall 2's inner pair is set back to y 300, 100 past the kept wall's face at y 200. Wall 1's
  // pair ends at x 100, where it was drawn to, and gains a closing line.
  corner("#set 653 1\n#click 659\n", at(1500, 0) + "\n");
  EXPECT_TRUE(SameLines(lines(),
                        {l1(kFace, 0, 0), l1(kFace, 200, 0), l2(kFace, 0, 0), l2(kFace, 200, 200),
                         l1(kInner, 150, 100), l1(kInner, 50, 100), seg(kInner, 100, 150, 100, 50),
                         l2(kInner, 150, 300), l2(kInner, 50, 300), seg(kInner, 150, 300, 50, 300)},
                        1e-6));
}

// A side crossing one face: the joins that lack a line are left out.
TEST_F(CornerTrim, OneFaceOnASideJoinsWhatThereIs) {
  // Wall 1's single face at y 0 meets wall 2's face at x 200, giving the corner (200, 0). The face
  // at x 0 has no partner and keeps its end at y 100.
  walls({{kFace, 0}}, {{kFace, 0}, {kFace, 200}});
  corner("");
  EXPECT_TRUE(SameLines(lines(), {l1(kFace, 0, 200), l2(kFace, 0, 100), l2(kFace, 200, 0)}, 1e-6));
}

TEST_F(CornerTrim, BoxCrossingNoWallLineWarnsAndChangesNothing) {
  walls({{kFace, 0}, {kFace, 200}}, {{kFace, 0}, {kFace, 200}});
  const std::vector<Seg> before = lines();
  // The box spans 800 to 1200 both ways, clear of the bands from 0 to 200 that the walls occupy.
  // Tolerance 0 below asks for untouched coordinates.
  std::string out = run("wallcornertrim\n" + box(800, 800, 1200, 1200) + "\n");
  EXPECT_NE(out.find("\n>> Wall Corner Trim"), std::string::npos) << out;
  EXPECT_NE(out.find("\n<*WARNING*> 선택된 개체가 하나도 없습니다."), std::string::npos) << out;
  EXPECT_TRUE(SameLines(lines(), before, 0));
}

}  // namespace
}  // namespace modifytest
