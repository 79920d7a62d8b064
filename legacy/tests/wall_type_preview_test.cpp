// The wall type picture must put each line at its scaled distance inside or outside the path
// corner, stop at a zero gap after the path, join the free-wall pair by the joint style, and
// colour each line by its layer (white before any layer the table knows).
#include <array>
#include <string>
#include <vector>

#include "host/ui/dcl_functions.h"
#include "legacy/tests/legacy_fixture.h"
#include "legacy/walltool/wall_tool.h"
#include "legacy/walltool/wall_type_preview.h"
#include "runtime/module_state.h"

namespace legacytest {
namespace {

namespace ui = host::ui;
using qv::legacy::WallTypeRecord;
using Vector = std::array<int, 5>;  // x1, y1, x2, y2, colour

WallTypeRecord Record(const std::string& line) {
  return qv::legacy::parseWallTypeLine(line);
}
const WallTypeRecord kPictureEx200 =
    Record("EX200,100,0,200,1,0,20, ,0,1,1,160,ansi31,10,1,1,20, ,0,1,0,0, ,0,0, ,0, ,0,0, ,");
const WallTypeRecord kPictureCav250 = Record(
    "CAV250,125,1,250,1,0,10, ,0,1,1,90,ansi31,10,1,1,50, ,0,1,1,90,ansi31,10,1,1,10, ,0,1,0,");

class WallTypePreview : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    qv::resetModuleStates();
    qv::legacy::WfdSettings& s = qv::legacy::wfdSettings();
    s.finishLayer = "FINISH";
    s.wallLineLayer = "WAL";
    s.freeWallLayer = "WALL-SPACE";
    dclId = ui::loadDialog((install.lisp() / "wall.dcl").string());
    ASSERT_GT(dclId, 0);
    dialog = ui::newDialog("wall_edit", dclId);
    ASSERT_NE(dialog, nullptr);
    ui::dimensionsTile(dialog, "w_image", w, h);
    x1 = w / 4, y1 = h / 3, x2 = w - 10, y2 = h - 10;
  }
  void TearDown() override { ui::termDialog(); }
  // The vectors after the fill and the ten of the path corner.
  std::vector<Vector> lines(const WallTypeRecord* record) {
    qv::legacy::DrawWallTypePreview(dialog, record, 9);
    const auto* ops = dialog->imageOps("w_image");
    std::vector<Vector> out;
    EXPECT_TRUE(ops && ops->size() >= 11);
    if (!ops) return out;
    EXPECT_EQ(ops->front().kind, ui::DclImageOp::Kind::kFill);
    for (std::size_t i = 11; i < ops->size(); ++i) {
      const ui::DclImageOp& op = (*ops)[i];
      out.push_back({op.x1, op.y1, op.x2, op.y2, op.color});
    }
    return out;
  }
  // The plain L of a line `e` pixels inside the corner (negative: outside).
  std::vector<Vector> plainL(int e, int color) const {
    return {{x1 + e, y2, x1 + e, y1 + e, color}, {x1 + e, y1 + e, x2, y1 + e, color}};
  }
  static std::vector<Vector> join(std::vector<std::vector<Vector>> parts) {
    std::vector<Vector> out;
    for (auto& p : parts)
      out.insert(out.end(), p.begin(), p.end());
    return out;
  }
  std::array<std::string, 8> entries() { return qv::legacy::previewOffsets().entries; }

  int dclId = 0;
  ui::DclHandle dialog = nullptr;
  int w = 0, h = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

TEST_F(WallTypePreview, WithoutARecordOnlyThePathCornerIsDrawn) {
  EXPECT_TRUE(lines(nullptr).empty());
  const auto* ops = dialog->imageOps("w_image");
  ASSERT_EQ(ops->size(), 11u);
  const int xm = x1 + (x2 - x1) / 2, ym = y1 + (y2 - y1) / 2;
  EXPECT_EQ((*ops)[1].x1, x1);
  EXPECT_EQ((*ops)[1].y2, ym - 10);
  EXPECT_EQ((*ops)[4].x1, x2);
  EXPECT_EQ((*ops)[4].x2, xm + 10);
  for (std::size_t i = 1; i < ops->size(); ++i)
    EXPECT_EQ((*ops)[i].color, 1) << i;
}

TEST_F(WallTypePreview, LinesLieInsideAndOutsideTheCornerByTheirDistanceFromThePath) {
  EXPECT_EQ(lines(&kPictureEx200),
            join({plainL(10, 8), plainL(8, 2), plainL(-8, 2), plainL(-10, 8)}));
  EXPECT_EQ(entries(), (std::array<std::string, 8>{"-100", "-80", "+80", "+100"}));
  // A new record: its first two positions lie on the path.
  WallTypeRecord fresh;
  fresh.pathOffset = fresh.totalThickness = fresh.ctm = "0";
  fresh.lineLayer[1] = "0";
  EXPECT_EQ(lines(&fresh), join({plainL(0, 8), plainL(0, 8)}));
  EXPECT_EQ(entries(), (std::array<std::string, 8>{"-0", "+0"}));
}

TEST_F(WallTypePreview, ALineOnThePathIsOutsideAndAZeroGapAfterThePathEndsThePicture) {
  WallTypeRecord onPath =
      Record("W150,0,0,150,1,1,150, ,0,1,1,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,");
  EXPECT_EQ(lines(&onPath), join({plainL(15, 2), plainL(0, 2)}));
  EXPECT_EQ(entries(), (std::array<std::string, 8>{"-150", "+0"}));
  WallTypeRecord gapped =
      Record("G,100,0,150,1,1,100, ,0,1,1,0, ,0,1,1,50, ,0,1,1,0, ,0,0, ,0, ,0,0, ,");
  EXPECT_EQ(lines(&gapped).size(), 4u);
  EXPECT_EQ(entries(), (std::array<std::string, 8>{"-50", "+50"}));
}

TEST_F(WallTypePreview, TheJointStyleOpensAndClosesTheFreeWallPair) {
  WallTypeRecord plain = kPictureCav250;
  plain.ctm = "0";
  EXPECT_EQ(lines(&plain), join({plainL(12, 8), plainL(11, 2), plainL(2, 4), plainL(-2, 4),
                                 plainL(-11, 2), plainL(-12, 8)}));
  const int cx = x1 + 12, cy = y1 + 12;  // the first pair line's corner, 10 pixels short
  const std::vector<Vector> pair = {
      {x1 + 2, y2, x1 + 2, y1 + 12, 4}, {x1 + 12, y1 + 2, x2, y1 + 2, 4},
      {x1 - 2, y2, x1 - 2, cy, 4},      {cx, y1 - 2, x2, y1 - 2, 4},
      {x1 - 2, cy, x1 - 2 + 5, cy, 4},  {cx, y1 - 2, cx, y1 - 2 + 5, 4}};
  EXPECT_EQ(lines(&kPictureCav250),
            join({plainL(12, 8), plainL(11, 2), pair, plainL(-11, 2), plainL(-12, 8)}));
}

TEST_F(WallTypePreview, ALayerTheTableLacksKeepsTheColourBeforeItOrWhite) {
  lines(&kPictureEx200);  // leaves the finish colour behind
  qv::legacy::wfdSettings().finishLayer = "NOPE";
  EXPECT_EQ(lines(&kPictureEx200),
            join({plainL(10, 7), plainL(8, 2), plainL(-8, 2), plainL(-10, 2)}));
}

}  // namespace
}  // namespace legacytest
