// The unit plan: its lists and files, the dialog's refusals, the room area table and the unit
// area box, and the area measured by points or by an inside point.
#include <cmath>
#include <filesystem>

#include "detail/draw3/tests/draw3_fixture.h"

namespace draw3test {
namespace {

using host::ui::DclDialog;

// The usual course of a test here is to write the two list files, queue one handler for each
// opening of the "unit" dialog, play the command with its typed answers, and then compare the
// files and the drawn shapes.
class UnitPlan : public Draw3Test {
 protected:
  void SetUp() override {
    Draw3Test::SetUp();
    makeStyle("HGTXT");
  }
  // Sets the three room fields and adds the room.
  static void addRoom(DclDialog& d, const char* name, const char* area, const char* pyeong) {
    d.setValue("k_un_akey1", name);
    d.setValue("k_un_akey2", area);
    d.setValue("k_un_akey3", pyeong);
    d.click("k_un_add1");
  }
  std::vector<TextShape> textsOn(const std::string& layer) {
    std::vector<TextShape> out;
    for (const TextShape& t : texts())
      if (t.layer == layer) out.push_back(t);
    return out;
  }
  // The first match is copied into a static, so the pointer stays good after the loop, but the
  // next successful call overwrites what it points to: finish with one result before asking for
  // another. The comparison is exact, leading blanks included, and null means that no text
  // matches.
  const TextShape* findText(const std::string& text) {
    static TextShape found;
    for (const TextShape& t : texts())
      if (t.text == text) return &(found = t);
    return nullptr;
  }
};

TEST_F(UnitPlan, FirstRunAddsRoomsAndUnitsWithTheirRefusals) {
  // With neither file there, both lists open empty and the command prints one error line for each,
  // checked after the run.
  std::filesystem::remove(install.info() / "unit.dat");
  std::filesystem::remove(install.info() / "unit_tmp.dat");
  user.then("unit", [this](DclDialog& d) {
    EXPECT_TRUE(Tile(d, "k_un_lst1").items.empty());
    EXPECT_TRUE(Tile(d, "k_un_lst2").items.empty());
    addRoom(d, "Living", "24.5", "7.41");
    EXPECT_EQ(readInfo("unit_tmp.dat"), "Living\t24.5\t7.41\n");
    // The list row parts its fields with two tabs and ends with two more, while the line in the
    // file has single tabs and none at the end.
    EXPECT_EQ(Tile(d, "k_un_lst1").items, std::vector<std::string>{"Living\t\t24.5\t\t7.41\t\t"});
    addRoom(d, "Living", "1", "1");
    // Names are compared without regard to case: LIVING is refused against Living just as the
    // exact repeat is, and so is 84a against 84A below.
    addRoom(d, "LIVING", "1", "1");
    addRoom(d, "", "1", "1");
    d.setValue("k_un_akey", "");
    d.click("k_un_add");
    d.setValue("k_un_akey", "84A");
    d.click("k_un_add");
    d.setValue("k_un_akey", "84a");
    d.click("k_un_add");
    // Read while the dialog is still open, so an added unit is in the file at once. The refused
    // empty name and 84a left no line.
    EXPECT_EQ(readInfo("unit.dat"), "84A\n");
    EXPECT_EQ(Tile(d, "k_un_lst2").value, "0");
  });
  std::string out = play("UnitPlanDraw\n");
  EXPECT_NE(out.find("\n>> Units Draw"), std::string::npos);
  EXPECT_NE(out.find("\n<*ERROR*> 'UNIT_TMP.DAT' 파일을 열 수 없습니다."), std::string::npos)
      << out;
  EXPECT_NE(out.find("\n<*ERROR*> 'UNIT.DAT' 파일을 열 수 없습니다."), std::string::npos) << out;
  // One message for each of the five refused clicks, in click order; the two accepted additions
  // say nothing.
  EXPECT_EQ(user.messages,
            (std::vector<std::string>{"Already exist Room name...", "Already exist Room name...",
                                      "Please input Room name...", "ADD Item  Empty!!",
                                      "ADD Item  already!!"}));
  EXPECT_EQ(readInfo("unit_tmp.dat"), "Living\t24.5\t7.41\n");
}

TEST_F(UnitPlan, DeletingARoomWritesTheOthersInOrder) {
  struct Case {
    int selected;
    const char* left;
    const char* index;
  } cases[] = {{0, "B\t2\t2\nC\t3\t3\n", "0"}, {2, "A\t1\t1\nB\t2\t2\n", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    writeInfo("unit_tmp.dat", "A\t1\t1\nB\t2\t2\nC\t3\t3\n");
    // The handler holds c by reference, which is good because play() runs it within the same turn
    // of the loop.
    user.then("unit", [&c](DclDialog& d) {
      d.select("k_un_lst1", c.selected);
      d.click("k_un_del1");
      EXPECT_EQ(Tile(d, "k_un_lst1").value, c.index);
      // The room field must follow the new selection. The expected letter is cut from the lines
      // left: character 0 for index 0, character 6 for index 1, since "A\t1\t1\n" is six
      // characters long. Both cases give B.
      EXPECT_EQ(Tile(d, "k_un_akey1").value, std::string(1, c.left[c.index[0] == '0' ? 0 : 6]));
    });
    play("UnitPlanDraw\n");
    EXPECT_EQ(readInfo("unit_tmp.dat"), c.left);
  }
}

// Two sessions adding rooms at once lost each other's rows: a save keeps what another session
// saved since the list was read, and the list shows it; a list saved in UTF-8 is read as such
// and saved back in code page 949.
TEST_F(UnitPlan, RoomsAnotherSessionAddedMeanwhileAreKept) {
  install.writeFile("Info/unit_tmp.dat", "안방\t1\t1\n");  // saved by a UTF-8 editor
  user.then("unit", [this](DclDialog& d) {
    // This write falls after the dialog has read its list and before it saves, as a write by
    // another session would.
    writeInfo("unit_tmp.dat", "안방\t1\t1\nB\t2\t2\n");
    addRoom(d, "침실", "3", "3");
    EXPECT_EQ(Tile(d, "k_un_lst1").items.size(), 3u);
  });
  play("UnitPlanDraw\n");
  // The rows this session holds come first, its new one included; the row found only in the file
  // follows, and the one in both is not doubled.
  EXPECT_EQ(readInfo("unit_tmp.dat"), "안방\t1\t1\n침실\t3\t3\nB\t2\t2\n");
}

TEST_F(UnitPlan, SizesBelowOneFallBackToTheirDefaults) {
  for (const char* typed : {"0", "-4"}) {
    SCOPED_TRACE(typed);
    user.then("unit", [typed](DclDialog& d) {
      d.setValue("k_un_row", typed);
      // The tile is checked right after the value is set, so the correction may not wait for
      // accept. The defaults 8, 3 and 20 times LTSCALE 50 give the row height 400, text height 150
      // and column width 1000 of the table test.
      EXPECT_EQ(Tile(d, "k_un_row").value, "8");
      d.setValue("k_un_size", typed);
      EXPECT_EQ(Tile(d, "k_un_size").value, "3");
      d.setValue("k_un_col", typed);
      EXPECT_EQ(Tile(d, "k_un_col").value, "20");
    });
    play("UnitPlanDraw\n");
  }
}

// LTSCALE 50: h 150, rH 400, cW 1000.
TEST_F(UnitPlan, RoomAreaTable) {
  writeInfo("unit_tmp.dat", "Living\t24.5\t7.41\n침실\t12\t3.63\n");
  setReal("LTSCALE", 50);
  user.then("unit", [](DclDialog& d) { d.click("accept"); });
  // The dialog opens again after the drawing, so the second opening needs a handler of its own,
  // here an empty one.
  user.then("unit", {});
  // The first point is the table's top left corner. The empty answer after it leaves the table
  // there; EmptyRoomListAndAPickedPlace gives a second point instead and the table moves.
  std::string out = play("UnitPlanDraw\n10000,5000\n\n");
  EXPECT_NE(out.find("\n위치: "), std::string::npos) << out;
  EXPECT_TRUE(shapes("POINT").empty());
  std::vector<double> ys, xs;
  for (const Shape& l : onLayer("LINE", "UNITTABLE")) {
    const Point3d &a = l.points[0], &b = l.points[1];
    // Equal y values mark a horizontal rule, 3 columns x 1000 = 3000 long; the others are
    // vertical, 5 rows x 400 = 2000. The min and max let a line run in either direction.
    if (a.y == b.y) {
      EXPECT_DOUBLE_EQ(std::fabs(b.x - a.x), 3000);
      EXPECT_DOUBLE_EQ(std::min(a.x, b.x), 10000);
      ys.push_back(a.y);
    } else {
      EXPECT_DOUBLE_EQ(std::fabs(b.y - a.y), 2000);
      EXPECT_DOUBLE_EQ(std::max(a.y, b.y), 5000);
      xs.push_back(a.x);
    }
  }
  std::sort(ys.begin(), ys.end());
  std::sort(xs.begin(), xs.end());
  // Six rules bound five rows: the heads, two rooms, an empty row from 3800 to 3400 and the total,
  // so the bottom is 5000 - 5 x 400 = 3000.
  EXPECT_EQ(ys, (std::vector<double>{3000, 3400, 3800, 4200, 4600, 5000}));
  EXPECT_EQ(xs, (std::vector<double>{10000, 11000, 12000, 13000}));

  // Room names stand in the middle of their cell (mode 4), and the numbers end 200 before its
  // right edge (mode 2): 12000 - 200 = 11800. Areas are padded to 7 characters and pyeong to 9,
  // hence the leading blanks. The totals are 24.5 + 12 = 36.50 and 7.41 + 3.63 = 11.04.
  const struct {
    const char* text;
    Point3d at;
    int horizontal;
  } expected[] = {
      {"세대별 면적표", {10300, 5075, 0}, 0},  // start point 2h right of the square
      {"실 명", {10500, 4800, 0}, 4},
      {"M", {11500, 4800, 0}, 2},
      {"평", {12500, 4800, 0}, 4},
      {"Living", {10500, 4400, 0}, 4},
      {"  24.50", {11800, 4400, 0}, 2},
      {"     7.41", {12800, 4400, 0}, 2},
      {"침실", {10500, 4000, 0}, 4},
      {"합 계", {10500, 3200, 0}, 4},
      {"  36.50", {11800, 3200, 0}, 2},
      {"    11.04", {12800, 3200, 0}, 2},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.text);
    const TextShape* t = findText(e.text);
    ASSERT_NE(t, nullptr) << out;
    EXPECT_EQ(t->layer, "TEX");
    EXPECT_DOUBLE_EQ(t->height, 150);
    EXPECT_EQ(t->horizontal, e.horizontal);
    // A text with mode 0 is placed by its position, the others by their alignment point, so the
    // point to compare depends on the mode.
    EXPECT_TRUE(SamePoints({e.horizontal ? t->alignment : t->position}, {e.at}));
  }
  // The exponent of the square metre is a text of its own at half height, 75, starting 75 to the
  // right of where the M ends: 11500 + 75 = 11575.
  const TextShape* square = findText("2");
  ASSERT_NE(square, nullptr);
  EXPECT_DOUBLE_EQ(square->height, 75);
  EXPECT_TRUE(SamePoints({square->position}, {{11575, 4800, 0}}));
  EXPECT_EQ(onLayer("SOLID", "TEX").size(), 1u);
}

TEST_F(UnitPlan, EmptyRoomListAndAPickedPlace) {
  writeInfo("unit_tmp.dat", "");
  setReal("LTSCALE", 50);
  user.then("unit", [](DclDialog& d) { d.click("accept"); });
  user.then("unit", {});
  play("UnitPlanDraw\n0,0\n5000,1000\n");
  // Moved by (5000, 1000): three rows, the total row with empty sums.
  std::vector<double> ys;
  for (const Shape& l : onLayer("LINE", "UNITTABLE"))
    if (l.points[0].y == l.points[1].y) ys.push_back(l.points[0].y);
  std::sort(ys.begin(), ys.end());
  EXPECT_EQ(ys, (std::vector<double>{-200, 200, 600, 1000}));
  const TextShape* total = findText("   0.00");
  ASSERT_NE(total, nullptr);
  // The sum ends 200 before the right edge of the second column, 5000 + 2000 - 200 = 6800, and
  // stands midway in the last row, between -200 and 200.
  EXPECT_TRUE(SamePoints({total->alignment}, {{6800, 0, 0}}));
  EXPECT_NE(findText("     0.00"), nullptr);
}

// Captions a UTF-8 editor saved were drawn as the replacement characters of their bytes.
TEST_F(UnitPlan, CaptionsSavedInUtf8AreDrawnAsSaved) {
  // One caption a line: the title, the head of the room column, the head of the last column and
  // the label of the total row.
  install.writeFile("Info/upd.dat", "세대별 면적표\n실 명\n평\n합 계\n");
  writeInfo("unit_tmp.dat", "Living\t24.5\t7.41\n");
  user.then("unit", [](DclDialog& d) { d.click("accept"); });
  user.then("unit", {});
  const std::string out = play("UnitPlanDraw\n0,0\n\n");
  for (const char* caption : {"세대별 면적표", "실 명", "평", "합 계"})
    EXPECT_NE(findText(caption), nullptr) << caption << out;
}

TEST_F(UnitPlan, MissingCaptionsDrawNoTable) {
  std::filesystem::remove(install.info() / "upd.dat");
  user.then("unit", [](DclDialog& d) { d.click("accept"); });
  user.then("unit", {});
  // No point is typed, because the missing captions stop the command before anything is drawn.
  std::string out = play("UnitPlanDraw\n");
  EXPECT_NE(out.find("upd.dat' 파일을 찾을 수 없습니다."), std::string::npos) << out;
  EXPECT_TRUE(shapes().empty());
}

TEST_F(UnitPlan, RoomAreaMeasuredByPointsAndByAnInsidePoint) {
  writeInfo("unit_tmp.dat", "Living\t1\t1\n");
  // The list's only room takes the area although no handler selects it. The click ends this
  // opening of the dialog, and the next one shows the measured values.
  user.then("unit", [](DclDialog& d) { d.click("k_un_area1"); });
  user.then("unit", [](DclDialog& d) {
    // 8495 x 10000 square millimetres are 84.95 square metres; at about 0.3025 pyeong to the
    // square metre that is 25.70.
    EXPECT_EQ(Tile(d, "k_un_akey2").value, "84.95");
    EXPECT_EQ(Tile(d, "k_un_akey3").value, "25.70");
  });
  // The p asks for measuring by points, and the empty line after the fourth corner ends the
  // outline.
  play("UnitPlanDraw\np\n0,0\n8495,0\n8495,10000\n0,10000\n\n");
  EXPECT_EQ(readInfo("unit_tmp.dat"), "Living\t84.95\t25.70\n");

  // A room of lines: its boundary measured and erased, the lines kept.
  line("A", {0, 0, 0}, {5000, 0, 0});
  line("A", {5000, 0, 0}, {5000, 4000, 0});
  line("A", {5000, 4000, 0}, {0, 4000, 0});
  line("A", {0, 4000, 0}, {0, 0, 0});
  user.then("unit", [](DclDialog& d) { d.click("k_un_area1"); });
  user.then("unit", {});
  // An empty answer takes the inside point, as b does further down. 5000 x 4000 gives 20.00 square
  // metres, or 6.05 pyeong.
  play("UnitPlanDraw\n\n2500,2000\n");
  EXPECT_EQ(readInfo("unit_tmp.dat"), "Living\t20.00\t6.05\n");
  EXPECT_EQ(shapes().size(), 4u);

  // No boundary around the point: nothing measured, the last line not erased.
  user.then("unit", [](DclDialog& d) { d.click("k_un_area1"); });
  user.then("unit", {});
  std::string out = play("UnitPlanDraw\nb\n90000,90000\n");
  EXPECT_NE(out.find("경계를 찾을 수 없습니다"), std::string::npos) << out;
  EXPECT_EQ(shapes().size(), 4u);
  EXPECT_EQ(readInfo("unit_tmp.dat"), "Living\t20.00\t6.05\n");
}

// The area button with no room to take the area: nothing is measured, the user is told to
// choose a room, and the name typed stays to be added.
TEST_F(UnitPlan, AreaWithoutAChosenRoomAsksForOneAndKeepsWhatWasTyped) {
  std::filesystem::remove(install.info() / "unit_tmp.dat");
  const std::string out =
      run("#dialog unit\n#set k_un_akey1 거실\n#click k_un_area1\n"
          "#msgbox ok 면적을 넣을 실을 먼저 선택하십시오.\n#click k_un_add1\n#click cancel\n"
          "UnitPlanDraw\n");
  // The point prompt must not appear at all, which shows that the command stopped before
  // measuring.
  EXPECT_EQ(out.find("좌표 입력"), std::string::npos) << out;
  // The room is saved with its two area fields empty, so only their tabs follow the name.
  EXPECT_EQ(readInfo("unit_tmp.dat"), "거실\t\t\n");
}

// A point that no boundary holds is told once, in the command's words: the host's own refusal
// of the point stays out of the conversation.
TEST_F(UnitPlan, NoBoundaryIsToldOnceInKorean) {
  writeInfo("unit_tmp.dat", "Living\t1\t1\n");
  // A single line encloses nothing, so the search for a boundary has to fail.
  line("A", {0, 0, 0}, {5000, 0, 0});
  const std::string out =
      run("#dialog unit\n#click k_un_area1\n#dialog unit\n#click cancel\n"
          "UnitPlanDraw\nb\n90000,90000\n");
  const std::string prompt = "\n내부점 입력: ";
  // Takes what follows the last inside point prompt. The rest of the prompt's own line is then
  // skipped, and the remainder must equal the one message, so any further line fails the test.
  const std::string said = out.substr(out.rfind(prompt) + prompt.size());
  EXPECT_EQ(said.substr(said.find('\n')), "\n<*ERROR*> 내부점 둘레에서 경계를 찾을 수 없습니다.")
      << out;
  EXPECT_EQ(readInfo("unit_tmp.dat"), "Living\t1\t1\n");
}

TEST_F(UnitPlan, ARoomWithAnIslandMeasuresItsOutlineAndLeavesNoBoundary) {
  writeInfo("unit_tmp.dat", "Living\t1\t1\n");
  const host::geom::Point3d room[] = {{0, 0, 0}, {5000, 0, 0}, {5000, 4000, 0}, {0, 4000, 0}};
  const host::geom::Point3d column[] = {
      {1000, 1000, 0}, {1400, 1000, 0}, {1400, 1400, 0}, {1000, 1400, 0}};
  for (int k = 0; k < 4; ++k) {
    // The remainder joins the last corner to the first: k = 3 draws from corner 3 to corner 0.
    line("A", room[k], room[(k + 1) % 4]);
    line("A", column[k], column[(k + 1) % 4]);
  }
  user.then("unit", [](DclDialog& d) { d.click("k_un_area1"); });
  user.then("unit", {});
  play("UnitPlanDraw\n\n2500,2000\n");
  // The column of 400 x 400 is not taken off: the area stays 20.00 and does not become 19.84.
  EXPECT_EQ(readInfo("unit_tmp.dat"), "Living\t20.00\t6.05\n");
  EXPECT_EQ(shapes().size(), 8u) << "the boundaries of the room and of the column are erased";
}

TEST_F(UnitPlan, UnitAreaBox) {
  writeInfo("unit.dat", "84A\n59B\n");
  setReal("LTSCALE", 50);
  user.then("unit", [](DclDialog& d) {
    d.select("k_un_lst2", 1);
    // This click before accept makes the command draw the box of the selected unit, 59B, in place
    // of the room table.
    d.click("unit_02");
    d.click("accept");
  });
  user.then("unit", {});
  // The four corners are measured first; 100,100 is then the top left corner of the box.
  play("UnitPlanDraw\np\n0,0\n8495,0\n8495,10000\n0,10000\n\n100,100\n");
  const auto lines = onLayer("LINE", "UNITTABLE");
  ASSERT_EQ(lines.size(), 7u);
  // The box is 2000 wide with two rows of 400. The middle rule divides only the lower row, from
  // -300 to -700, as the name takes the whole upper one.
  EXPECT_TRUE(draw2test::HasLine(lines, {1100, -300, 0}, {1100, -700, 0}));
  EXPECT_TRUE(draw2test::HasLine(lines, {2100, 100, 0}, {2100, -700, 0}));
  // The anchors are cell centres: the name at 100 + 1000 = 1100, the two areas at 600 and 1600,
  // halfway across each lower cell.
  const struct {
    const char* text;
    Point3d at;
  } expected[] = {
      {"59B", {1100, -100, 0}}, {"  84.95", {600, -500, 0}}, {"  25.70", {1600, -500, 0}}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.text);
    const TextShape* t = findText(e.text);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->layer, "TEX");
    EXPECT_TRUE(SamePoints({t->alignment}, {e.at}));
  }
}

// What the user did in a run stays for the whole run: a deleted unit does not come back after
// a measurement, and a cancel leaves unit.dat as it was.
TEST_F(UnitPlan, ListsStayAsEditedForTheWholeRun) {
  writeInfo("unit.dat", "84A\n59B\n");
  writeInfo("unit_tmp.dat", "Living\t1\t1\n");
  user.then("unit", [](DclDialog& d) {
    d.select("k_un_lst2", 0);
    d.click("k_un_del");
    d.select("k_un_lst1", 0);
    d.setValue("k_un_akey1", "거실");
    d.click("k_un_up1");
    d.click("k_un_area1");
  });
  // The second opening must show the edited lists, not the ones in the files: unit.dat still holds
  // 84A at the end.
  user.then("unit", [](DclDialog& d) {
    EXPECT_EQ(Tile(d, "k_un_lst2").items, std::vector<std::string>{"59B"});
    EXPECT_EQ(Tile(d, "k_un_akey1").value, "거실");
  });
  // The three points make a triangle of half a square metre, 0.50, which is 0.15 pyeong.
  play("UnitPlanDraw\np\n0,0\n1000,0\n1000,1000\n\n");
  EXPECT_EQ(readInfo("unit.dat"), "84A\n59B\n");
  // Unlike the unit deletion, the new room name and its area are saved without an accept.
  EXPECT_EQ(readInfo("unit_tmp.dat"), "거실\t0.50\t0.15\n");
}

}  // namespace
}  // namespace draw3test
