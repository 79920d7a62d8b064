// LISP points are the drafter's: getpoint, getcorner and getangle answer in the current UCS,
// trans converts between the systems, ssget takes UCS corners, and a point (command ...)
// hands over is drawn where it says even with ortho on.
#include <gtest/gtest.h>

#include <numbers>

#include "host/commands/host_commands.h"
#include "host/db/circle.h"
#include "host/db/line.h"
#include "lisp_fixture.h"

namespace host::lisp {
namespace {

using geom::Point3d;

class UcsPointsTest : public ::testing::Test, public LispFixture {
 protected:
  UcsPointsTest() { commands::registerHostCommands(session); }

  // The UCS with its origin at (1000, 0), turned 90 degrees.
  void turnUcs() {
    for (const char* answer : {"ucs", "o", "1000,0", "ucs", "n", "z", "90"})
      input.push(answer);
    ASSERT_TRUE(session.run());
  }

  const db::Line* lastLine() {
    return dynamic_cast<const db::Line*>(doc->database().peek(doc->database().lastEntity()));
  }
};

TEST_F(UcsPointsTest, CommandPointsAreNotBentByOrtho) {
  EXPECT_EQ(eval("(setvar \"orthomode\" 1)"), "1");
  EXPECT_EQ(eval("(command \"line\" '(0 0) '(500 1000) \"\")"), "nil");
  ASSERT_NE(lastLine(), nullptr);
  EXPECT_EQ(lastLine()->endPoint(), Point3d(500, 1000, 0));
}

TEST_F(UcsPointsTest, CommandPointsAreGivenInTheUcs) {
  turnUcs();
  EXPECT_EQ(eval("(command \"line\" '(0 0) '(100 0) \"\")"), "nil");
  ASSERT_NE(lastLine(), nullptr);
  EXPECT_LT(lastLine()->startPoint().distanceTo(Point3d(1000, 0, 0)), 1e-9);
  EXPECT_LT(lastLine()->endPoint().distanceTo(Point3d(1000, 100, 0)), 1e-9);
}

TEST_F(UcsPointsTest, PromptFunctionsAnswerInTheUcs) {
  turnUcs();
  input.push("30,40");
  EXPECT_EQ(eval("(getpoint \"\\nPoint: \")"), "(30.0 40.0 0.0)");
  input.push("@10,0");
  EXPECT_EQ(eval("(getcorner '(30 40) \"\\nCorner: \")"), "(40.0 40.0 0.0)");
  // Two points along the UCS X axis: no angle in the UCS.
  input.push("0,0");
  input.push("10,0");
  EXPECT_EQ(eval("(getangle \"\\nAngle: \")"), "0.0");
  input.push("");
  EXPECT_EQ(eval("(getpoint)"), "nil");
  EXPECT_EQ(eval("(getcorner)"), "error: too few arguments");
}

TEST_F(UcsPointsTest, TransConvertsBetweenTheSystems) {
  turnUcs();
  struct Case {
    const char* expression;
    Point3d result;
  };
  const Case cases[] = {
      {"(trans '(0 10) 1 0)", {990, 0, 0}},
      {"(trans '(990 0 0) 0 1)", {0, 10, 0}},
      {"(trans '(0 10) 1 0 t)", {-10, 0, 0}},
      {"(trans '(5 6 7) 0 '(0 0 1))", {5, 6, 7}},
      // The entity system of a normal along world X: its X axis is world Y.
      {"(trans '(0 1 0) 0 '(1 0 0))", {1, 0, 0}},
      {"(trans '(1 2 3) 0 2)", {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    Value v;
    std::string error;
    ASSERT_TRUE(evaluate(c.expression, v, &error)) << error;
    ASSERT_TRUE(v.isList() && v.items().size() == 3) << toLispText(v);
    Point3d p(v.items()[0].asReal(), v.items()[1].asReal(), v.items()[2].asReal());
    EXPECT_LT(p.distanceTo(c.result), 1e-9) << toLispText(v);
  }
  EXPECT_EQ(eval("(trans '(1 2) 0 7)"), "nil");
  EXPECT_EQ(eval("(trans '(1 2) 0 '(0 0 0))"), "nil");
  EXPECT_EQ(eval("(trans \"a\" 0 1)"), "error: bad argument type: pointp: \"a\"");
}

TEST_F(UcsPointsTest, TransOfAnEntityTakesItsExtrusion) {
  auto circle = std::make_unique<db::Circle>(Point3d(0, 0, 0), 5);
  circle->setNormal({1, 0, 0});
  db::ObjectId id;
  ASSERT_EQ(doc->database().appendEntity(std::move(circle), id), ErrorStatus::eOk);
  EXPECT_EQ(eval("(trans '(0 1 0) 0 (entlast))"), "(1.0 0.0 0.0)");
}

TEST_F(UcsPointsTest, SsgetCornersAreGivenInTheUcs) {
  ASSERT_EQ(eval("(command \"circle\" '(1000 50) 10)"), "nil");
  turnUcs();
  // (35..65, -15..15) in the UCS is (985..1015, 35..65) in the world.
  EXPECT_EQ(eval("(sslength (ssget \"w\" '(35 -15) '(65 15)))"), "1");
  EXPECT_EQ(eval("(ssget \"w\" '(990 40) '(1010 60))"), "nil");
}

}  // namespace
}  // namespace host::lisp
