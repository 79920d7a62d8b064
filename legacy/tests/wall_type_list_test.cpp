// The wall type list must page nine types at a time, keep its selection, its page and its
// highlight in step through every move, delete and reopening, and land a kept selection inside
// a list that shrank since.
#include <string>

#include "detail/draw3/tests/dialog_playing.h"
#include "legacy/tests/legacy_fixture.h"

namespace legacytest {
namespace {

using draw3test::Tile;
using host::ui::DclDialog;

// n wall types named T0, T1, ... of one line each.
std::string typeFile(int n) {
  std::string text;
  for (int i = 0; i < n; ++i)
    text +=
        "T" + std::to_string(i) + ",0,0,0,1,1,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,\n";
  return text;
}

class WallTypeList : public LegacyTest, public draw3test::DialogPlaying {
 public:
  WallTypeList() : DialogPlaying(this) {}

 protected:
  void TearDown() override { endPlaying(); }
  // The list of n types (first run of the tool), worked by `work` and cancelled.
  void open(int n, std::function<void(DclDialog&)> work) {
    if (n >= 0) install.writeFile("wall.dfs", typeFile(n));
    user.then("fwall_data", [work](DclDialog& d) {
      work(d);
      if (!d.isEnded()) d.click("cancel");
    });
    play("(c:wfd)\n");
  }
  static std::string shownNames(DclDialog& d) {
    std::string names;
    for (int n = 1; n <= 9; ++n)
      names += Tile(d, "text" + std::to_string(n)).value + ";";
    return names;
  }
  static int highlighted(DclDialog& d) {
    int slot = 0;
    for (int n = 1; n <= 9; ++n)
      if (d.isHighlighted("sw" + std::to_string(n))) slot = slot ? -1 : n;
    return slot;
  }
  static bool cleared(DclDialog& d, int n) {
    const auto* ops = d.imageOps("sw" + std::to_string(n));
    return ops && ops->size() == 1 && ops->front().kind == host::ui::DclImageOp::Kind::kFill;
  }
};

TEST_F(WallTypeList, NextAndPrevCrossTheBorderOfAPage) {
  open(10, [](DclDialog& d) {
    EXPECT_EQ(shownNames(d), "T0;T1;T2;T3;T4;T5;T6;T7;T8;");
    EXPECT_EQ(Tile(d, "list1").items.size(), 10u);
    EXPECT_EQ(Tile(d, "list1").items[3], "T3\t0");
    EXPECT_FALSE(Tile(d, "prev").enabled);
    d.click("sw9");
    EXPECT_EQ(Tile(d, "list1").value, "8");
    d.click("next");
    EXPECT_EQ(shownNames(d), "T9;;;;;;;;;");
    for (int n = 2; n <= 9; ++n)
      EXPECT_TRUE(cleared(d, n)) << n;
    EXPECT_FALSE(cleared(d, 1));
    EXPECT_EQ(highlighted(d), 1);
    EXPECT_FALSE(Tile(d, "next").enabled);
    d.click("sw2");  // an empty slot
    EXPECT_EQ(Tile(d, "list1").value, "9");
    d.click("prev");
    EXPECT_EQ(shownNames(d), "T0;T1;T2;T3;T4;T5;T6;T7;T8;");
    EXPECT_EQ(highlighted(d), 9);
    EXPECT_EQ(Tile(d, "list1").value, "8");
  });
}

TEST_F(WallTypeList, TheListBoxShowsThePageOfTheRecordPicked) {
  open(20, [](DclDialog& d) {
    d.select("list1", 17);
    EXPECT_EQ(shownNames(d), "T9;T10;T11;T12;T13;T14;T15;T16;T17;");
    EXPECT_EQ(highlighted(d), 9);
  });
  // Reopened, the list shows the page and selection it was left at.
  open(-1, [](DclDialog& d) {
    EXPECT_EQ(shownNames(d), "T9;T10;T11;T12;T13;T14;T15;T16;T17;");
    EXPECT_EQ(highlighted(d), 9);
    EXPECT_EQ(Tile(d, "list1").value, "17");
  });
  // A kept selection past the end of a list that shrank lands on its last record.
  open(12, [](DclDialog& d) {
    EXPECT_EQ(Tile(d, "list1").value, "11");
    EXPECT_EQ(shownNames(d), "T9;T10;T11;;;;;;;");
    EXPECT_EQ(highlighted(d), 3);
    d.click("end");
    EXPECT_EQ(Tile(d, "list1").value, "11");
    d.click("home");
    EXPECT_EQ(shownNames(d), "T0;T1;T2;T3;T4;T5;T6;T7;T8;");
    EXPECT_EQ(highlighted(d), 1);
  });
}

TEST_F(WallTypeList, DeletingMovesTheSelectionBackAndSavesAtOnce) {
  open(10, [this](DclDialog& d) {
    d.click("delete");
    EXPECT_EQ(Tile(d, "list1").value, "0");
    EXPECT_EQ(Tile(d, "text1").value, "T1");
    EXPECT_EQ(install.readFile("wall.dfs"), typeFile(10).substr(typeFile(1).size()));
    d.click("end");
    EXPECT_EQ(Tile(d, "list1").value, "8");
    EXPECT_EQ(Tile(d, "text9").value, "T9");
    d.click("delete");
    EXPECT_EQ(Tile(d, "list1").value, "7");
    EXPECT_EQ(highlighted(d), 8);
    EXPECT_EQ(Tile(d, "list1").items.size(), 8u);
  });
}

TEST_F(WallTypeList, DeletingTheLastPagesOnlyRecordShowsThePageBefore) {
  open(10, [](DclDialog& d) {
    d.click("end");
    EXPECT_EQ(shownNames(d), "T9;;;;;;;;;");
    d.click("delete");
    EXPECT_EQ(shownNames(d), "T0;T1;T2;T3;T4;T5;T6;T7;T8;");
    EXPECT_EQ(highlighted(d), 9);
    EXPECT_EQ(Tile(d, "list1").value, "8");
    EXPECT_FALSE(Tile(d, "next").enabled);
  });
}

TEST_F(WallTypeList, DeletingTheOnlyRecordEmptiesTheDialogAndTheFile) {
  open(1, [this](DclDialog& d) {
    d.click("home");
    EXPECT_FALSE(Tile(d, "prev").enabled);
    EXPECT_TRUE(Tile(d, "next").enabled);
    d.click("next");
    EXPECT_EQ(Tile(d, "list1").value, "0");
    d.click("delete");
    EXPECT_EQ(shownNames(d), ";;;;;;;;;");
    EXPECT_TRUE(cleared(d, 1));
    EXPECT_EQ(highlighted(d), 0);
    for (const char* tile : {"modify", "delete", "next", "prev", "home", "end"})
      EXPECT_FALSE(Tile(d, tile).enabled) << tile;
    EXPECT_TRUE(Tile(d, "append").enabled);
    EXPECT_EQ(install.readFile("wall.dfs"), "");
  });
}

}  // namespace
}  // namespace legacytest
