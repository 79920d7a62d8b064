// The block making tools: each way leaves one block or file and one insert dragged from the
// base point, an existing block is redefined from the pieces of its exploded insert and every
// other selected entity, and a name that is empty or holds a forbidden character is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "host/db/block_reference.h"
#include "host/db/circle.h"
#include "host/db/database.h"

#include "library/tests/utility_fixture.h"
#include "library/utility_module.h"
#include "testing/temp_install.h"

namespace libtest {
namespace {

using Kinds = std::vector<std::string>;

class BlockMakeTools : public UtilityTest {
 protected:
  void twoLines() { run("line\n0,0\n100,0\n\nline\n0,0\n0,100\n\n"); }
  // The block DESK of two lines, inserted once at the origin, and a circle.
  void deskWithCircle() {
    twoLines();
    run("block\nDESK\n0,0\nall\n\ninsert\nDESK\n0,0\n\n\n\ncircle\n300,0\n50\n");
  }
  host::geom::Point3d insertPoint() {
    for (host::db::ObjectId id : host.db().modelSpaceEntities())
      if (auto* ref = dynamic_cast<const host::db::BlockReference*>(host.db().peek(id)))
        if (!id.isErased()) return ref->position();
    return {-1, -1, -1};
  }
};

TEST_F(BlockMakeTools, BiMakesTheBlockAndDragsItsOneInsert) {
  twoLines();
  runs("BlockMakeTools\n#dialog blmake\n#set bname DESK\n#click bi\n0,0\nall\n\n500,500\n");
  EXPECT_EQ(blockKinds("DESK"), (Kinds{"LINE", "LINE"}));
  EXPECT_EQ(modelKinds(), Kinds{"INSERT"});
  EXPECT_TRUE(qvtest::SamePoints({insertPoint()}, {{500, 500, 0}}));
  // The name is offered again at the next start.
  runs("BlockMakeTools\n#dialog blmake\n#wait bname DESK\n#click exit\n");
}

TEST_F(BlockMakeTools, BiOnAnExistingBlockTakesEveryPieceOfItsInsertAndTheOthers) {
  deskWithCircle();
  runs(
      "BlockMakeTools\n#dialog blmake\n#set bname DESK\n#click bi\n#dialog b_repl\n#click yes\n"
      "0,0\nall\n\n#dialog b_exists\n#click yes\n500,500\n");
  Kinds kinds = blockKinds("DESK");
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (Kinds{"CIRCLE", "LINE", "LINE"}));
  EXPECT_EQ(modelKinds(), Kinds{"INSERT"});
  EXPECT_TRUE(qvtest::SamePoints({insertPoint()}, {{500, 500, 0}}));
}

TEST_F(BlockMakeTools, AnsweringNoChangesNothing) {
  deskWithCircle();
  runs("BlockMakeTools\n#dialog blmake\n#set bname DESK\n#click bi\n#dialog b_repl\n#click no\n");
  EXPECT_EQ(blockKinds("DESK"), (Kinds{"LINE", "LINE"}));
  EXPECT_EQ(modelKinds(), (Kinds{"INSERT", "CIRCLE"}));
}

TEST_F(BlockMakeTools, AnEmptyOrInvalidNameKeepsTheDialog) {
  twoLines();
  std::string out = runs(
      "BlockMakeTools\n#dialog blmake\n#click bi\n#msgbox ok Block 이름이 올바르지 않습니다.\n"
      "#set bname A B\n#click wbi\n#set bname A#\n#click wxi\n#click exit\n");
  EXPECT_EQ(qvtest::Occurrences(out, "<*ERROR*> 블럭명에 잘못된 문자가 있습니다."), 4u) << out;
  EXPECT_EQ(modelKinds(), (Kinds{"LINE", "LINE"}));
  EXPECT_FALSE(std::filesystem::exists(work() / "A B.dxf"));
}

// Names the module's own check lets through but BLOCK refuses: each is refused at the way with
// its reason, the dialog stays, and the insert of the mended name is what gets dragged, never
// the circle the person did not pick.
TEST_F(BlockMakeTools, ANameBlockRefusesIsRefusedWithItsReasonAndNothingElseMoves) {
  const struct {
    const char* typed;
    const char* reason;
  } cases[] = {
      {"창호:1", "블럭명에 쓸 수 없는 문자 \":\"가 있습니다."},
      {"a/b", "블럭명에 쓸 수 없는 문자 \"/\"가 있습니다."},
      {"a\\nb", "블럭명에 줄바꿈이나 제어 문자가 있습니다."},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string mended = "DESK" + std::to_string(++n);
    run("erase\nall\n\ncircle\n5000,5000\n50\nline\n0,0\n100,0\n\n");
    std::string out = runs(std::string("BlockMakeTools\n#dialog blmake\n#set bname ") + c.typed +
                           "\n#click bi\n#set bname " + mended +
                           "\n#click bi\n0,0\nw\n-10,-10\n110,10\n\n7000,5000\n");
    EXPECT_NE(out.find(std::string("<*ERROR*> ") + c.reason), std::string::npos) << out;
    EXPECT_EQ(out.find("Invalid block name."), std::string::npos) << out;
    EXPECT_EQ(modelKinds(), (Kinds{"CIRCLE", "INSERT"}));
    EXPECT_EQ(blockKinds(mended), Kinds{"LINE"});
    EXPECT_TRUE(qvtest::SamePoints({insertPoint()}, {{7000, 5000, 0}}));
    for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
      if (auto* circle = dynamic_cast<const host::db::Circle*>(host.db().peek(id))) {
        EXPECT_TRUE(qvtest::SamePoints({circle->center()}, {{5000, 5000, 0}}));
      }
    }
  }
}

TEST(BlockNames, ForbiddenCharactersAreFound) {
  EXPECT_EQ(qv::util::invalidBlockNameCharacter("DESK-1_A"), 0);
  for (const char* bad : {"A B", "A.B", "[A", "A]", "A*", "A\"", "A<", "A|", "A;", "A'"})
    EXPECT_NE(qv::util::invalidBlockNameCharacter(bad), 0) << bad;
}

TEST_F(BlockMakeTools, WbiOverAnExistingFileReplacesItAndInsertsOnce) {
  run("circle\n0,0\n50\nwblock\nDESK\n\n0,0\nall\n\n");
  ASSERT_TRUE(std::filesystem::exists(work() / "DESK.dxf"));
  twoLines();
  runs("BlockMakeTools\n#dialog blmake\n#set bname DESK\n#click wbi\n0,0\nall\n\n500,500\n");
  EXPECT_EQ(blockKinds("DESK"), (Kinds{"LINE", "LINE"}));
  EXPECT_EQ(modelKinds(), Kinds{"INSERT"});
  const std::string file = qvtest::readBytes(work() / "DESK.dxf");
  EXPECT_NE(file.find("LINE"), std::string::npos);
  EXPECT_EQ(file.find("CIRCLE"), std::string::npos);
}

TEST_F(BlockMakeTools, WxiWritesTheFileAndAttachesIt) {
  twoLines();
  runs("BlockMakeTools\n#dialog blmake\n#set bname DESK\n#click wxi\n0,0\nall\n\n500,500\n");
  EXPECT_TRUE(std::filesystem::exists(work() / "DESK.dxf"));
  EXPECT_EQ(xrefPath("DESK"), "DESK");
  EXPECT_EQ(modelKinds(), Kinds{"INSERT"});
  EXPECT_TRUE(qvtest::SamePoints({insertPoint()}, {{500, 500, 0}}));
}

// A file of the name left from before, and no block: the file is written again and attached.
TEST_F(BlockMakeTools, WxiOverAnExistingFileStillAttaches) {
  run("circle\n0,0\n50\nwblock\nDESK\n\n0,0\nall\n\n");
  twoLines();
  runs("BlockMakeTools\n#dialog blmake\n#set bname DESK\n#click wxi\n0,0\nall\n\n500,500\n");
  EXPECT_EQ(xrefPath("DESK"), "DESK");
  EXPECT_EQ(blockKinds("DESK"), (Kinds{"LINE", "LINE"}));
  EXPECT_EQ(modelKinds(), Kinds{"INSERT"});
}

TEST_F(BlockMakeTools, WxiOnAnOrdinaryBlockIsRefused) {
  deskWithCircle();
  std::string out = runs("BlockMakeTools\n#dialog blmake\n#set bname DESK\n#click wxi\n");
  EXPECT_NE(out.find("<*ERROR*> XREF가 이미 올려졌습니다."), std::string::npos) << out;
  EXPECT_EQ(modelKinds(), (Kinds{"INSERT", "CIRCLE"}));
}

}  // namespace
}  // namespace libtest
