// The reset tool: stacked dimensions must land one spacing apart beyond their base, those on
// the other side must stay as they are, every rebuilt dimension must follow the current
// settings while keeping its placement and (on request) the ends it showed, and a refused
// rebuild must never lose the old dimension.
#include <string>
#include <unordered_set>

#include "dimensions/dimension_makers.h"
#include "dimensions/dimension_reset.h"
#include "dimensions/end_blocks.h"
#include "dimensions/tests/dimension_fixture.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/os/ini_file.h"
#include "runtime/host_calls.h"

namespace qv::dim {
namespace {

using dimtest::has;
using host::db::Dimension;
using host::geom::Point3d;

class DimensionReset : public dimtest::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    // DLI 10 at scale 50: a spacing of 500.
    run("#dialog 128\n#set 1046 10\n#set 1059 50\n#click 1\nQvDimSetup\n");
    run(dimtest::kDimensionCommand);
  }
  ObjectId rotated(double x1, double x2, double y) {
    return MakeRotatedDim({x1, 0, 0}, {x2, 0, 0}, {x2, y, 0}, 0);
  }
  const Dimension& dim(ObjectId id) { return *static_cast<const Dimension*>(host.db().peek(id)); }
  std::unordered_set<ObjectId> ids() {
    std::unordered_set<ObjectId> out;
    for (const dimtest::Drawn& d : dimensions())
      out.insert(d.id);
    return out;
  }
  // The block names of the picture's two inserts and the dimension's own DIMBLK1 and DIMBLK2.
  std::string ends(ObjectId id) {
    std::string out;
    for (ObjectId insert : pictureInserts(host.db(), dim(id)))
      out +=
          static_cast<const host::db::BlockReference*>(host.db().peek(insert))->blockName() + " ";
    for (int code : {343, 344}) {
      auto value = dim(id).dimVarOverride(code);
      out += value ? host.db().recordName(value->id()) : std::string("-");
      out += code == 343 ? " " : "";
    }
    return out;
  }
  // The launcher's start and end blocks, made the drawing's by a command.
  void setArrows(int start, int end) {
    const auto file = install.info() / "QVCFG.INI";
    host::os::writeProfileString("MENSOR", "STARTARROW", std::to_string(start), file);
    host::os::writeProfileString("MENSOR", "ENDARROW", std::to_string(end), file);
    run(dimtest::kDimensionCommand);
  }
};

TEST_F(DimensionReset, ManualSpacingAwayFromThePickedBase) {
  const ObjectId base = rotated(0, 4000, 1000);
  const ObjectId a = rotated(0, 1000, 1800);
  const ObjectId b = rotated(1000, 3000, 2500);
  const ObjectId c = rotated(3000, 4000, 2500);
  const ObjectId below = rotated(0, 2000, -500);
  const std::string out = run("QvDimReset\n\nM\n2000,1000\nall\n\n");
  EXPECT_NE(out.find("\n>> Dimension Reset..."), std::string::npos) << out;
  EXPECT_NE(out.find("\n화살표 모양 유지 ? <예(Y)>/아니오(N): "), std::string::npos) << out;
  EXPECT_NE(out.find("\n수동(M)/<자동(A)>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n수정할 치수선들을 선택."), std::string::npos) << out;
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 5u) << out;
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {1000, 0, 0}, {0, 1500, 0}, 0));
  EXPECT_TRUE(has(drawn, {1000, 0, 0}, {3000, 0, 0}, {0, 2000, 0}, 0));
  EXPECT_TRUE(has(drawn, {3000, 0, 0}, {4000, 0, 0}, {0, 2000, 0}, 0));
  const auto now = ids();
  // The base and the one on the other side are untouched; the three are new.
  EXPECT_TRUE(now.count(base));
  EXPECT_TRUE(now.count(below));
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {4000, 0, 0}, {0, 1000, 0}, 0));
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {2000, 0, 0}, {0, -500, 0}, 0));
  for (ObjectId old : {a, b, c})
    EXPECT_FALSE(now.count(old));
}

TEST_F(DimensionReset, AutomaticPutsTheTotalOneSpacingBeyondTheChain) {
  rotated(0, 1000, 1000);
  rotated(1000, 3000, 1000);
  rotated(0, 3000, 1200);
  const auto before = ids();
  const std::string out = run("QvDimReset\n\nA\nall\n\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 3u) << out;
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}, 0));
  EXPECT_TRUE(has(drawn, {1000, 0, 0}, {3000, 0, 0}, {0, 1000, 0}, 0));
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {3000, 0, 0}, {0, 1500, 0}, 0));
  for (const dimtest::Drawn& d : drawn)
    EXPECT_FALSE(before.count(d.id));
}

TEST_F(DimensionReset, OtherKindsFollowTheNewSettingsAndKeepTheirTextPositions) {
  const ObjectId made[] = {
      Make2LineAngularDim({500, 500, 0}, {0, 0, 0}, {1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}),
      Make3PointAngularDim({5600, 600, 0}, {5000, 0, 0}, {6000, 0, 0}, {5000, 1000, 0}),
      MakeRadialDim({10000, 0, 0}, {10500, 0, 0}, 0),
      MakeDiametricDim({14500, 0, 0}, {15500, 0, 0}, 0),
      MakeOrdinateDim({20000, 300, 0}, 1, 0, {20000, 1300, 0}, {0, 0, 0}),
      rotated(30000, 33000, 800),
  };
  for (ObjectId id : made) {
    Dimension* d = nullptr;
    ASSERT_EQ(host.db().open(d, id, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
    d->setTextPosition(d->point(10) + host::geom::Vector3d(77, 99, 0));
    d->close();
  }
  std::vector<Point3d> texts;
  std::vector<Dimension::Type> types;
  for (ObjectId id : made) {
    texts.push_back(dim(id).textPosition());
    types.push_back(dim(id).type());
  }
  run("#dialog 128\n#set 1022 5\n#click 1\nQvDimSetup\n");
  const std::string out = run("QvDimReset\n\n\nall\n\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 6u) << out;
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    SCOPED_TRACE(k);
    const Dimension& d = dim(drawn[k].id);
    EXPECT_NE(drawn[k].id, made[k]);
    EXPECT_EQ(d.type(), types[k]);
    auto height = d.dimVarOverride(140);
    ASSERT_TRUE(height.has_value());
    EXPECT_EQ(height->real(), 5);
    // The linear one goes back to its computed place.
    if (k < 5)
      EXPECT_EQ(d.textPosition(), texts[k]);
    else
      EXPECT_EQ(d.flags() & Dimension::kUserTextPosition, 0);
  }
}

TEST_F(DimensionReset, TheEndsShownAreKeptOnRequestAndOtherwiseFollowTheLauncher) {
  setArrows(2, 2);
  rotated(0, 1000, 1000);
  ASSERT_EQ(ends(dimensions()[0].id), "Z_TICK Z_TICK Z_TICK Z_TICK");
  setArrows(1, 1);
  run("QvDimReset\nY\nA\nall\n\n");
  ASSERT_EQ(dimensions().size(), 1u);
  EXPECT_EQ(ends(dimensions()[0].id), "Z_TICK Z_TICK Z_TICK Z_TICK");
  run("QvDimReset\nN\nA\nall\n\n");
  ASSERT_EQ(dimensions().size(), 1u);
  EXPECT_EQ(ends(dimensions()[0].id), "Z_DOT Z_DOT Z_DOT Z_DOT");
}

// A dimension the host's DIMLINEAR drew with its own filled arrows shows them still after a
// reset answered Y, though the module's ends are Z_DOT; answered N it takes the module's.
TEST_F(DimensionReset, TheHostsOwnArrowsAreKeptOnRequest) {
  run("(setvar \"DIMSAH\" 0)\n(setvar \"DIMTSZ\" 0.0)\ndimlinear\n0,0\n1000,0\n1000,1000\n");
  auto picture = [&] {
    std::string kinds;
    const auto* block = static_cast<const host::db::BlockTableRecord*>(
        host.db().peek(dim(dimensions()[0].id).dimBlock()));
    for (ObjectId id : block->entities()) {
      const std::string kind = host.db().peek(id)->dxfName();
      if (kind == "SOLID" || kind == "INSERT") kinds += kind + " ";
    }
    return kinds;
  };
  ASSERT_EQ(dimensions().size(), 1u);
  ASSERT_EQ(picture(), "SOLID SOLID ");
  run("QvDimReset\nY\nA\nall\n\n");
  ASSERT_EQ(dimensions().size(), 1u);
  EXPECT_EQ(picture(), "SOLID SOLID ");
  run("QvDimReset\nN\nA\nall\n\n");
  ASSERT_EQ(dimensions().size(), 1u);
  EXPECT_EQ(ends(dimensions()[0].id), "Z_DOT Z_DOT Z_DOT Z_DOT");
}

TEST_F(DimensionReset, ACancelledOrEmptyAnswerChangesNothing) {
  rotated(0, 1000, 1000);
  rotated(0, 3000, 1200);
  const auto before = ids();
  for (const char* script :
       {"QvDimReset\n#break\n", "QvDimReset\n\n#break\n", "QvDimReset\n\nA\n#break\n",
        "QvDimReset\n\nM\n9000,9000\n", "QvDimReset\n\nM\n500,1000\n#break\n"}) {
    SCOPED_TRACE(script);
    run(script);
    EXPECT_EQ(ids(), before);
  }
}

TEST_F(DimensionReset, CollectStackSortsByDistanceAndDropsOtherDirections) {
  const ObjectId far = rotated(0, 1000, 2500);
  const ObjectId near = rotated(0, 1000, 1500);
  const ObjectId down = rotated(0, 1000, -1500);
  std::vector<ObjectId> set{far, near, down};
  std::vector<SpacingRecord> records;
  ASSERT_TRUE(CollectStack({0, 0, 0}, {0, 1, 0}, set, records));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].id, near);
  EXPECT_DOUBLE_EQ(records[0].distance, 1500);
  EXPECT_EQ(records[1].id, far);
  EXPECT_EQ(set, (std::vector<ObjectId>{far, near}));
}

}  // namespace
}  // namespace qv::dim
