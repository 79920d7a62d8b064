// Command-line and dialog utilities: world points, point lists with their temporary vectors,
// selection by handle, symbol-name questions, yes/no, typing into the command line, texts,
// temporary arcs and the list fillers.
#include "rxCommandLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/answer_channel.h"
#include "host/editor/document.h"
#include "host/editor/temp_vectors.h"
#include "host/os/paths.h"
#include "input_fixture.h"
#include "rxStrList.h"
#include "rxStringList.h"

namespace {

using host::db::ObjectId;
using host::editor::InputToken;
using host::geom::Point2d;
using host::geom::Point3d;

class CommandLineTest : public qvtest::InputFixture {
 protected:
  const std::vector<host::editor::TempVector>& vectors() { return doc.tempVectors().all(); }
  ObjectId addLine(Point3d a, Point3d b) {
    ObjectId id;
    EXPECT_EQ(doc.database().appendEntity(std::make_unique<host::db::Line>(a, b), id),
              host::ErrorStatus::eOk);
    return id;
  }
  void setVar(const char* name, const host::db::TypedValue& v) {
    ASSERT_EQ(session.sysvars().set(&doc, name, v, true), host::ErrorStatus::eOk) << name;
  }
};

TEST_F(CommandLineTest, ValueTexts) {
  struct ColorCase {
    int color;
    bool names;
    const char* text;
  };
  const ColorCase colors[] = {
      {-3, true, "GREEN"},      {3, false, "3"},        {9, true, "9"},
      {-9, false, "9"},         {256, true, "BYLAYER"}, {256, false, "BYLAYER"},
      {-256, false, "BYLAYER"}, {0, true, "BYBLOCK"},   {1, true, "RED"},
      {7, true, "WHITE"},       {8, true, "8"},
  };
  std::string text;
  for (const ColorCase& c : colors)
    EXPECT_EQ(rxColorText(c.color, text, c.names), c.text) << c.color;
  EXPECT_EQ(rxBoolText(1, text), "True");
  EXPECT_EQ(rxBoolText(2, text), "False");
  EXPECT_EQ(rxBoolText(0, text), "False");
  EXPECT_EQ(rxIntText(-42, text), "-42");
  EXPECT_EQ(rxPoint3dText(Point3d(1, 2.5, -3), text, 2, 2), "(1.00, 2.50, -3.00)");
  EXPECT_EQ(text, "(1.00, 2.50, -3.00)");  // the given string holds it too
  EXPECT_EQ(rxPoint2dText(Point2d(0.125, 4), text, 2, 3), "(0.125, 4.000)");
  EXPECT_EQ(rxDistText(12.5, text, 2, 1), "12.5");
  EXPECT_EQ(rxAngleText(std::acos(-1) / 2, text, 0, 0), "90");

  ObjectId line = addLine({0, 0}, {1, 0});
  host::db::Entity* e = rxOpenEntity(line, host::db::OpenMode::kForRead);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(rxHandleText(*e, text), rxIdHandleText(line));
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(rxClassName(*e), "AcDbLine");
  e->close();

  printed();
  rxPrintNotImplemented("WALLJOIN");
  EXPECT_EQ(printed(), "\nNot Implemented Yet: WALLJOIN");
}

TEST_F(CommandLineTest, MessageBoxesCarryTheirIconsAndDefaultButtons) {
  using namespace host::ui;
  constexpr int kSecond = 0x100, kThird = 0x200;  // the host's default-button bits
  struct Case {
    std::function<void()> show;
    const char* text;
    int flags;
  };
  const Case cases[] = {
      {[] { rxAlertWarning("w"); }, "w", MB_OK | MB_ICONWARNING},
      {[] { rxAlertError("e"); }, "e", MB_OK | MB_ICONERROR},
      {[] { rxAlertInfo("i"); }, "i", MB_OK | MB_ICONINFORMATION},
      {[] { rxShowNotImplemented("WALLJOIN"); }, "Not Implemented Yet: WALLJOIN",
       MB_OK | MB_ICONINFORMATION},
      {[] { rxYesNoBox("q", 6); }, "q", MB_YESNO | MB_ICONQUESTION},
      {[] { rxYesNoBox("q", 7); }, "q", MB_YESNO | MB_ICONQUESTION | kSecond},
      {[] { rxYesNoBox("q", 2); }, "q", MB_YESNO | MB_ICONQUESTION | kSecond},
      {[] { rxYesNoCancelBox("q", 6); }, "q", MB_YESNOCANCEL | MB_ICONQUESTION},
      {[] { rxYesNoCancelBox("q", 7); }, "q", MB_YESNOCANCEL | MB_ICONQUESTION | kSecond},
      {[] { rxYesNoCancelBox("q", 2); }, "q", MB_YESNOCANCEL | MB_ICONQUESTION | kThird},
  };
  for (const Case& c : cases) {
    presenter.boxes.clear();
    c.show();
    ASSERT_EQ(presenter.boxes.size(), 1u) << c.text;
    EXPECT_EQ(presenter.boxes[0].text, c.text);
    EXPECT_EQ(presenter.boxes[0].flags, c.flags) << c.text;
  }
  // The answer of the box comes back.
  presenter.answers = {IDYES, IDCANCEL};
  EXPECT_EQ(rxYesNoBox("q", 7), IDYES);
  EXPECT_EQ(rxYesNoCancelBox("q", 6), IDCANCEL);
}

// The vectors left on the screen: a vector drawn twice in the complement ink cancels.
std::vector<std::pair<Point3d, Point3d>> visibleComplementVectors(
    const std::vector<host::editor::TempVector>& all) {
  std::map<std::pair<std::tuple<double, double, double>, std::tuple<double, double, double>>, int>
      count;
  for (const auto& v : all) {
    EXPECT_EQ(v.color, -1);
    ++count[{{v.from.x, v.from.y, v.from.z}, {v.to.x, v.to.y, v.to.z}}];
  }
  std::vector<std::pair<Point3d, Point3d>> left;
  for (const auto& [key, n] : count) {
    if (n % 2 == 0) continue;
    auto [a, b] = key;
    left.push_back({Point3d(std::get<0>(a), std::get<1>(a), std::get<2>(a)),
                    Point3d(std::get<0>(b), std::get<1>(b), std::get<2>(b))});
  }
  return left;
}

TEST_F(CommandLineTest, PointListDrawsWhilePickingAndWipesAtTheEnd) {
  setVar("ORTHOMODE", host::db::TypedValue(5003, 1));
  answer({P(0, 0), P(10, 1), P(10, 8), T("")});
  RxPoint3dArray points;
  ASSERT_EQ(rxGetPointList(points), 0);
  // Each request after the first rubber-bands from the last point (ortho bends the picks).
  const RxPoint3dArray expected = {{0, 0, 0}, {10, 0, 0}, {10, 8, 0}};
  EXPECT_EQ(points, expected);
  EXPECT_EQ(vectors().size(), 4u);
  EXPECT_TRUE(visibleComplementVectors(vectors()).empty());
  EXPECT_EQ(input.prompts().front(), "\nPoint: ");

  // One point is not a list: the message, 3, and the point is still handed back.
  doc.tempVectors().clear();
  printed();
  answer({P(1, 1), T("")});
  RxPoint3dArray one;
  EXPECT_EQ(rxGetPointList(one), 3);
  EXPECT_EQ(one.size(), 1u);
  EXPECT_NE(printed().find("\nThere must be at least 2 points."), std::string::npos);
  EXPECT_TRUE(vectors().empty());

  // A cancel ends the list like Enter.
  answer({P(0, 0), P(0, 5), Cancel()});
  RxPoint3dArray two;
  EXPECT_EQ(rxGetPointList(two), 0);
  EXPECT_TRUE(visibleComplementVectors(vectors()).empty());
}

TEST_F(CommandLineTest, SelectEntityOrHandle) {
  ObjectId line = addLine({0, 0}, {10, 0});
  std::string handle = rxIdHandleText(line);
  ASSERT_FALSE(handle.empty());

  ObjectId id;
  answer({InputToken::of(line)});
  EXPECT_TRUE(rxSelectEntityOrHandle(id));
  EXPECT_EQ(id, line);

  id = ObjectId();
  answer({T(""), InputToken::typed(handle)});
  EXPECT_TRUE(rxSelectEntityOrHandle(id));
  EXPECT_EQ(id, line);
  EXPECT_EQ(input.prompts().back(), "\nHandle of database object: ");

  id = ObjectId();
  answer({T(""), T("FFFFF")});
  EXPECT_FALSE(rxSelectEntityOrHandle(id));
  EXPECT_TRUE(id.isNull());
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].text, "Couldn't find that handle!");

  answer({T(""), T("")});  // no handle typed
  EXPECT_FALSE(rxSelectEntityOrHandle(id));
  answer({Cancel()});
  EXPECT_FALSE(rxSelectEntityOrHandle(id));
  EXPECT_EQ(presenter.boxes.size(), 1u);
  EXPECT_TRUE(input.empty());
}

TEST_F(CommandLineTest, SelectEntityOpensThePick) {
  ObjectId line = addLine({0, 0}, {10, 0});
  answer({InputToken::of(line), Cancel()});
  host::db::Entity* e = rxSelectEntity(nullptr, host::db::OpenMode::kForWrite);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->objectId(), line);
  EXPECT_TRUE(e->isWriteEnabled());
  e->close();
  EXPECT_EQ(rxSelectEntity(nullptr, host::db::OpenMode::kForRead), nullptr);
  EXPECT_EQ(input.prompts().front(), "\n>> Select an entity: ");
}

TEST_F(CommandLineTest, SymbolNamePrompts) {
  printed();
  answer({T("A*B"), T("0"), T("WALL"), Cancel()});
  std::string name = "unchanged";
  ASSERT_EQ(rxGetNewSymbolName("New layer name", "AcDbLayerTableRecord", name), 3);
  EXPECT_EQ(name, "WALL");
  EXPECT_EQ(printed(),
            "\nNew layer name: A*B\n\"A*B\" is not a valid symbol name."
            "\nNew layer name: 0\nSymbol \"0\" already exists.\nNew layer name: WALL");
  EXPECT_EQ(rxGetNewSymbolName("New layer name", "AcDbLayerTableRecord", name), 0);
  EXPECT_EQ(name, "WALL");

  answer({T("X|Y"), T("NOPE"), T("0")});
  ASSERT_EQ(rxGetExistingSymbolName("Layer", "AcDbLayerTableRecord", name, false), 3);
  EXPECT_EQ(name, "0");
  std::string out = printed();
  EXPECT_NE(out.find("\n\"X|Y\" is not a valid symbol name."), std::string::npos) << out;
  EXPECT_NE(out.find("\nSymbol \"NOPE\" does not exist."), std::string::npos) << out;

  // With the pipe allowed an xref-dependent name is valid (and here missing).
  answer({T("X|Y"), Cancel()});
  EXPECT_EQ(rxGetExistingSymbolName("Layer", "AcDbLayerTableRecord", name, true), 0);
  EXPECT_NE(printed().find("\nSymbol \"X|Y\" does not exist."), std::string::npos);
}

TEST_F(CommandLineTest, YesNoQuestions) {
  struct Case {
    const char* what;
    int defaultAnswer;  // -1: the form without a default
    InputToken answer;
    int result;
    int value;
  };
  const Case cases[] = {
      {"yes", -1, T("y"), 3, 1},
      {"no", -1, T("NO"), 3, 0},
      {"Enter is refused", -1, T(""), 0, -7},
      {"default yes", 1, T(""), 3, 1},
      {"default no", 0, T(""), 3, 0},
      {"typed over the default", 1, T("n"), 3, 0},
      {"cancel", 1, Cancel(), 0, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answer({c.answer});
    int value = -7;
    int result = c.defaultAnswer < 0 ? rxGetYesNo("Break walls", value)
                                     : rxGetYesNoDefault("Break walls", value, c.defaultAnswer);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(value, c.value);
  }
  EXPECT_EQ(input.prompts().at(3), "\nBreak walls<Y>: ");
  EXPECT_EQ(input.prompts().at(4), "\nBreak walls<N>: ");
}

TEST_F(CommandLineTest, SendToCommandLinePostsTheTextAndEnter) {
  rxSendToCommandLine("");
  rxSendToCommandLine("LINE");
  rxSendCancel();
  answer({T("from the queue")});
  host::editor::AnswerChannel& channel = session.outerAnswers();
  InputToken first = channel.read("");
  EXPECT_EQ(first.kind, InputToken::Kind::kText);
  EXPECT_EQ(first.text, "LINE");
  EXPECT_EQ(channel.read("").kind, InputToken::Kind::kCancel);
  EXPECT_EQ(channel.read("").kind, InputToken::Kind::kCancel);
  EXPECT_EQ(channel.read("").text, "from the queue");
}

TEST_F(CommandLineTest, TemporaryArcsAndPolylines) {
  const double deg = std::acos(-1) / 180;
  // Through the top: counter-clockwise from the first point.
  rxDrawTempArc3P(Point3d(10, 0), Point3d(0, 10), Point3d(-10, 0), false);
  ASSERT_EQ(vectors().size(), 18u);
  EXPECT_EQ(vectors().front().from, Point3d(10, 0));
  EXPECT_NEAR(vectors().back().to.x, -10, 1e-9);
  EXPECT_NEAR(vectors().back().to.y, 0, 1e-9);
  for (std::size_t i = 0; i < vectors().size(); ++i) {
    const auto& v = vectors()[i];
    EXPECT_EQ(v.color, 7);
    EXPECT_FALSE(v.highlighted);
    EXPECT_NEAR(std::hypot(v.to.x, v.to.y), 10, 1e-9);
    EXPECT_GE(v.to.y, -1e-9);
    if (i + 1 < vectors().size()) {
      EXPECT_NEAR(std::atan2(v.to.y, v.to.x), (10.0 * (i + 1)) * deg, 1e-9);
    }
  }
  // Through the bottom: from the third point, counter-clockwise to the first.
  doc.tempVectors().clear();
  rxDrawTempArc3P(Point3d(10, 0), Point3d(0, -10), Point3d(-10, 0), true);
  ASSERT_EQ(vectors().size(), 18u);
  EXPECT_EQ(vectors().front().from, Point3d(-10, 0));
  EXPECT_NEAR(vectors().back().to.x, 10, 1e-9);
  for (const auto& v : vectors()) {
    EXPECT_EQ(v.color, 6);
    EXPECT_LE(v.to.y, 1e-9);
  }
  // Collinear points: the two straight pieces.
  doc.tempVectors().clear();
  rxDrawTempArc3P(Point3d(0, 0), Point3d(5, 0), Point3d(10, 0), false);
  ASSERT_EQ(vectors().size(), 2u);
  EXPECT_EQ(vectors()[1].to, Point3d(10, 0));

  doc.tempVectors().clear();
  rxDrawTempPolyline({}, true, false);
  EXPECT_TRUE(vectors().empty());
  rxDrawTempPolyline({{0, 0}, {4, 0}, {4, 3}}, true, false);
  ASSERT_EQ(vectors().size(), 3u);
  EXPECT_EQ(vectors()[2].from, Point3d(0, 0));
  EXPECT_EQ(vectors()[2].to, Point3d(4, 3));
  rxDrawTempPolyline({{0, 0}, {4, 0}, {4, 3}}, false, true);
  EXPECT_EQ(vectors().size(), 5u);
}

TEST_F(CommandLineTest, WorldPointsThroughTheUcs) {
  setVar("UCSORG", host::db::TypedValue(5009, Point3d(100, 50, 0)));
  answer({T("1,2"), T("@3,0"), T("4,0")});
  Point3d p;
  ASSERT_EQ(rxGetPoint3d("\nPoint: ", p), host::RTNORM);
  EXPECT_EQ(p, Point3d(101, 52, 0));
  Point2d q;
  // The base is given in the world and shown in the UCS: "@" counts from the last point.
  ASSERT_EQ(rxGetPoint2dFrom(Point2d(101, 52), "\nTo: ", q), host::RTNORM);
  EXPECT_EQ(q, Point2d(104, 52));
  double d = 0;
  ASSERT_EQ(rxGetDistFrom(Point3d(1, 0, 0), "\nLength: ", d), host::RTNORM);
  EXPECT_DOUBLE_EQ(d, 3);
}

TEST_F(CommandLineTest, FilesAndMarks) {
  presenter.answerFile("/tmp/plan").cancelFile();
  std::string path = "unchanged";
  EXPECT_EQ(rxGetSaveFileName("Save plan", "", "dxf", path, false, false), 0);
  EXPECT_EQ(path, "/tmp/plan.dxf");
  EXPECT_EQ(rxGetOpenFileName("Open plan", "", "dxf", path, false, false), 3);
  EXPECT_EQ(path, "/tmp/plan.dxf");

  EXPECT_EQ(rxFindAcadFile("ACAD.LIN", path), 0);
  EXPECT_EQ(host::os::fileNameOf(path), "acad.lin");
  std::string missing = "kept";
  EXPECT_EQ(rxFindAcadFile("nothere.xyz", missing), 3);
  EXPECT_EQ(missing, "kept");
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].text, "Could not find standard AutoCAD file \"nothere.xyz\".");

  answer({T("")});
  rxMarkPoint(Point3d(5, 5), 2);
  EXPECT_TRUE(input.empty());
  EXPECT_EQ(input.prompts().back(), "");
  int circles = 0;
  for (ObjectId id : doc.database().modelSpaceEntities()) {
    auto* c = host::db::objectCast<host::db::Circle>(doc.database().peek(id));
    if (!c) continue;
    ++circles;
    EXPECT_EQ(c->center(), Point3d(5, 5));
    EXPECT_EQ(c->radius(), 2);
    EXPECT_EQ(c->colorIndex(), 256);
  }
  EXPECT_EQ(circles, 1);
}

TEST_F(CommandLineTest, ListAndComboFillers) {
  RxSortedStringList strings;
  strings.Add("B");
  strings.Add("A");
  host::ui::ListBox box(10);
  box.addString("old");
  rxFillListBox(strings, box, 1);
  ASSERT_EQ(box.count(), 2);
  EXPECT_EQ(box.itemText(0), "A");
  EXPECT_EQ(box.curSel(), 1);
  RxSortedStringList none;
  rxFillListBox(none, box, 0);
  EXPECT_EQ(box.count(), 0);
  EXPECT_EQ(box.curSel(), -1);

  RxStrList names;
  names.AddTail("벽체", ObjectId());
  names.AddTail("문", ObjectId());
  host::ui::ComboBox combo(11, host::ui::ComboStyle::DropDownList);
  rxFillComboFromStrList(names, combo, 0);
  ASSERT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.itemText(1), "문");
  EXPECT_EQ(combo.curSel(), 0);
  rxFillListBoxFromStrList(names, box, 1);
  EXPECT_EQ(box.itemText(0), "벽체");
  EXPECT_EQ(box.curSel(), 1);

  host::ui::Dialog dialog(129);
  dialog.addCheck(1001, "Auto break");
  rxEnableDlgItem(dialog, 1001, false);
  rxHideDlgItem(dialog, 1001, true);
  rxEnableDlgItem(dialog, 4242, false);  // no such item: nothing happens
  EXPECT_FALSE(dialog.control(1001)->enabled());
  EXPECT_FALSE(dialog.control(1001)->visible());
  rxHideDlgItem(dialog, 1001, false);
  EXPECT_TRUE(dialog.control(1001)->visible());

  host::ui::ReportList rows(12);
  rows.insertColumn(0, "Name");
  rows.insertItem(0, "a");
  rows.insertItem(1, "b");
  EXPECT_EQ(rxFirstSelectedRow(rows), -1);
  rows.selectRow(1);
  EXPECT_EQ(rxFirstSelectedRow(rows), 1);
}

}  // namespace
