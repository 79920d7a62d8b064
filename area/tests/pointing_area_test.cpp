// Pointing rooms must measure exactly the regions picked, added or subtracted, close every run
// with its subtotal and keep one total; a run that cannot make a boundary measures nothing,
// and every run leaves OSMODE, CMDECHO and the drawing's hatches as they were.
#include <gtest/gtest.h>

#include "area/area_commands.h"
#include "area/area_records.h"
#include "area/tests/area_outline_fixture.h"
#include "host/commands/tests/turned_drawing.h"
#include "host/db/database.h"
#include "host/db/lwpolyline.h"
#include "host/editor/session.h"

namespace areatest {
namespace {

using host::ui::IDOK;
using qv::area::CAreaItem;
using qv::area::CAreaListDlg;
using qv::area::g_AreaList;
using qv::area::g_pAreaListDlg;

class PointingArea : public OutlineTest {
 protected:
  void SetUp() override {
    OutlineTest::SetUp();
    auto& commands = host.session().commands();
    commands.addCommand("ACRX_ARVEX", "QvArvex", "Arvex", 0, QvArvex);
    commands.addCommand("ACRX_ARVEX", "QvPointingArea", "QvPointingArea", 0, QvPointingArea);
    commands.addCommand("ACRX_ARVEX", "QvDrawAreaBox", "QvDrawAreaBox", 0, QvDrawAreaBox);
  }
  // A room of four wall lines, local coordinates.
  void room(double x0, double y0, double x1, double y1, const std::string& layer = "WALLS") {
    fixtureLine(layer, x0, y0, x1, y0);
    fixtureLine(layer, x1, y0, x1, y1);
    fixtureLine(layer, x1, y1, x0, y1);
    fixtureLine(layer, x0, y1, x0, y0);
  }
  std::vector<std::string> boundaries() {
    std::vector<std::string> out;
    for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
      const auto* pl = dynamic_cast<const host::db::LwPolyline*>(host.db().peek(id));
      if (pl && !id.isErased())
        out.push_back(pl->layer() + (pl->isClosed() ? " closed " : " open ") +
                      std::to_string(pl->numVerts()));
    }
    return out;
  }
  void expectNoPendingDialogs() {
    EXPECT_EQ(host.presenter().pending(), 0u);
    EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
  }
};

TEST_F(PointingArea, OneRoomGivesItsPiecesAndASubtotal) {
  open();
  room(0, 0, 12000, 5000);
  const std::string out = run("QvPointingArea\n" + at(0, 2500) + "\n" + at(6000, 2500) + "\n\n");
  EXPECT_NE(out.find("\n[ WALLS ] layer를 Target으로 boundary를  생성 합니다.\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(boundaries(), (std::vector<std::string>{"AREABOUNDARY closed 4"}));
  EXPECT_EQ(count("HATCH"), 0);
  EXPECT_EQ(rows(), (std::vector<std::string>{"1|12.000 X 5.000|60.000000", "0||60.000000"}));
  EXPECT_NE(out.find(">> 소계면적 : 60.000000 M2 \n"), std::string::npos) << out;
  EXPECT_EQ(out.find("합계면적"), std::string::npos) << out;
  EXPECT_EQ(g_pAreaListDlg->List().Window()->count(), 2);
  expectNoPendingDialogs();
}

TEST_F(PointingArea, ASecondRunNumbersOnAndAddsTheTotal) {
  open();
  room(0, 0, 12000, 5000);
  room(20000, 0, 30000, 8000);
  run("QvPointingArea\n" + at(0, 2500) + "\n" + at(6000, 2500) + "\n\n");
  const std::string out =
      run("QvPointingArea\n" + at(20000, 4000) + "\n" + at(25000, 4000) + "\n\n");
  EXPECT_EQ(rows(), (std::vector<std::string>{"1|12.000 X 5.000|60.000000", "0||60.000000",
                                              "2|10.000 X 8.000|80.000000", "0||80.000000",
                                              "-1||140.000000"}));
  EXPECT_NE(out.find(">> 합계면적 : 140.000000 M2 \n"), std::string::npos) << out;
  // A third run replaces the total.
  run("QvPointingArea\n" + at(20000, 4000) + "\n" + at(25000, 4000) + "\n\n");
  EXPECT_EQ(rows().size(), 7u);
  EXPECT_EQ(rows().back(), "-1||220.000000");
  expectNoPendingDialogs();
}

TEST_F(PointingArea, SubtractedAndDismissedRegions) {
  open();
  room(0, 0, 10000, 8000);
  room(4000, 3000, 6000, 5000);
  room(20000, 0, 22000, 2000);
  // The square is subtracted; the third region, dismissed, is hatched until the run ends.
  const std::string out =
      run("QvPointingArea\n" + at(0, 1000) + "\n" + at(1000, 1000) + "\n" + at(5000, 4000) +
          "\n#menu 32772\n" + at(21000, 1000) + "\n#menu 0\n" +
          "(progn (setq hatches (sslength (ssget \"X\" '((0 . \"HATCH\"))))) nil)\n\n");
  EXPECT_EQ(host.lisp("hatches"), "3");
  EXPECT_EQ(count("HATCH"), 0);
  EXPECT_EQ(rows(), (std::vector<std::string>{"1|10.000 X 8.000|80.000000",
                                              "2|-(2.000 X 2.000)|-4.000000", "0||76.000000"}));
  EXPECT_EQ(cell(2, CAreaListDlg::kColArea), "76.00");
  EXPECT_EQ(cell(2, CAreaListDlg::kColPyeong), "22.99");
  expectNoPendingDialogs();
}

TEST_F(PointingArea, ARunWhoseNetIsNotPositiveIsClosedWithItsSubtotal) {
  open();
  room(0, 0, 2000, 2000);
  room(10000, 0, 20000, 8000);
  run("QvPointingArea\n" + at(0, 1000) + "\n" + at(1000, 1000) + "\n" + at(15000, 4000) +
      "\n#menu 32772\n\n");
  EXPECT_EQ(rows(), (std::vector<std::string>{"1|2.000 X 2.000|4.000000",
                                              "2|-(10.000 X 8.000)|-80.000000", "0||-76.000000"}));
  // The next run's subtotal holds its own pieces only.
  run("QvPointingArea\n" + at(0, 1000) + "\n" + at(1000, 1000) + "\n\n");
  EXPECT_EQ(rows()[4], "0||4.000000");
  expectNoPendingDialogs();
}

TEST_F(PointingArea, NoBoundaryMeasuresNothingUnlessTheTargetIsAPolyline) {
  open();
  room(0, 0, 12000, 5000);
  host.presenter().answerMessageBox(IDOK, "Boundary를 생성할 수 없습니다.");
  run("QvPointingArea\n" + at(0, 2500) + "\n" + at(50000, 50000) + "\n\n");
  EXPECT_EQ(g_AreaList.GetCount(), 0);
  EXPECT_EQ(count("HATCH"), 0);
  expectNoPendingDialogs();

  // A closed polyline as the target with no boundary at the point: the polyline is measured.
  run("-layer\nm\nROOMS\n\npline\n" + at(30000, 0) + "\n" + at(34000, 0) + "\n" + at(34000, 3000) +
      "\n" + at(30000, 3000) + "\nc\n");
  run("QvPointingArea\n" + at(30000, 1500) + "\n" + at(50000, 50000) + "\n\n");
  EXPECT_EQ(rows(), (std::vector<std::string>{"1|4.000 X 3.000|12.000000", "0||12.000000"}));
  expectNoPendingDialogs();
}

// A point that no boundary holds is told once, by the command's box: the host's own refusal
// of the point stays out of the conversation.
TEST_F(PointingArea, NoBoundaryIsToldOnceInKorean) {
  open();
  room(0, 0, 12000, 5000);
  const std::string out = run("QvPointingArea\n" + at(0, 2500) + "\n" + at(50000, 50000) +
                              "\n#msgbox ok Boundary를 생성할 수 없습니다.\n");
  const std::string prompt = "\r면적 계산할 부분 내부점 Point:\n";
  const std::string said = out.substr(out.rfind(prompt) + prompt.size());
  EXPECT_EQ(said.find_first_not_of("0123456789.,-"), std::string::npos) << out;
  EXPECT_EQ(g_AreaList.GetCount(), 0);
  expectNoPendingDialogs();
}

// The host commands the run drives keep quiet under its CMDECHO 0: each pick prompt, which
// starts with a carriage return, stands on a line of its own.
TEST_F(PointingArea, EachPickPromptStandsOnALineOfItsOwn) {
  open();
  room(0, 0, 10000, 8000);
  room(20000, 0, 22000, 2000);
  const std::string out = run("QvPointingArea\n" + at(0, 1000) + "\n" + at(1000, 1000) + "\n" +
                              at(21000, 1000) + "\n#menu 32771\n\n");
  const std::string next = "\r다음 면적 계산할 부분 내부점 Point:\n";
  ASSERT_EQ(qvtest::Occurrences(out, next), 2u) << out;
  for (std::size_t pos = out.find(next); pos != std::string::npos; pos = out.find(next, pos + 1))
    EXPECT_EQ(out[pos - 1], '\n') << out;
  EXPECT_EQ(out.find("hatch boundary"), std::string::npos) << out;
  expectNoPendingDialogs();
}

TEST_F(PointingArea, RefusedWithoutTheListWindow) {
  room(0, 0, 12000, 5000);
  const std::string out = run("QvPointingArea\n");
  EXPECT_NE(out.find(">>명령을 실행할 수 없습니다. \n"), std::string::npos) << out;
}

TEST_F(PointingArea, OsmodeAndCmdechoAreKeptOnEveryWayOut) {
  open();
  room(0, 0, 12000, 5000);
  const std::string runs[] = {
      "QvPointingArea\n\n",
      "QvPointingArea\n" + at(0, 2500) + "\n\n",
      "QvPointingArea\n" + at(0, 2500) + "\n" + at(6000, 2500) + "\n\n",
  };
  for (const std::string& script : runs) {
    SCOPED_TRACE(script);
    run("osmode\n37\ncmdecho\n1\n");
    run(script);
    EXPECT_EQ(sysInt("OSMODE"), 37);
    EXPECT_EQ(sysInt("CMDECHO"), 1);
  }
}

TEST_F(PointingArea, ARoomPointedInATurnedUcsFarOffMeasuresAsInTheWorld) {
  std::string ucs;
  for (const char* answer : host::turned_drawing::kTurnedUcs)
    ucs += std::string(answer) + "\n";
  run(ucs);
  turn = 30;
  offset = 1e6;
  open();
  const double l[][2] = {{0, 0}, {8000, 0}, {8000, 3000}, {3000, 3000}, {3000, 6000}, {0, 6000}};
  for (int i = 0; i < 6; ++i)
    fixtureLine("WALLS", l[i][0], l[i][1], l[(i + 1) % 6][0], l[(i + 1) % 6][1]);
  // The points are typed in the UCS: the room's own numbers.
  turn = 0;
  offset = 0;
  run("QvPointingArea\n0,1500\n1000,1000\n\n");
  double sum = 0;
  for (CAreaItem* item = g_AreaList.GoFirst(); item; item = g_AreaList.GoNext())
    sum += item->m_nNumber > 0 ? item->m_dArea : 0;
  EXPECT_NEAR(sum, 33, 1e-9) << ::testing::PrintToString(rows());
  expectNoPendingDialogs();
}

}  // namespace
}  // namespace areatest
