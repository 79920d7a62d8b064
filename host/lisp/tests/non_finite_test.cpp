// Infinite and NaN numbers never reach the drawing: typed and relative points past the range
// of numbers, LISP arithmetic that overflows, entity data lists carrying them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/editor/tests/person_input.h"
#include "lisp_commands_fixture.h"

namespace host::lisp {
namespace {

using geom::Point3d;

using host::editor::PersonInput;

class NonFiniteTest : public LispCommandsTest {};

TEST_F(NonFiniteTest, PointAnswersPastTheRangeOfNumbersAreRefused) {
  struct Case {
    const char* answer;
  } cases[] = {{"1e999,0"}, {"@1e308,0"}, {"@1e308<0"}, {"@-1e308,1e999"}};
  for (const Case& c : cases) {
    editor::QueueInput person;
    session.pushInput(person);
    for (const char* a : {"line", "1e308,0"})
      person.push(a);
    person.push(c.answer);
    for (const char* a : {"0,0", ""})
      person.push(a);
    std::string error;
    session.run(&error);
    session.popInput();
    bool refused = error.find("Invalid point.") != std::string::npos ||
                   error.find("Point or option keyword required.") != std::string::npos;
    EXPECT_TRUE(refused) << c.answer << ": " << error;
  }
  EXPECT_TRUE(lines().empty());
  // A point LISP arithmetic carried past the range of numbers.
  eval("(command \"line\" (list (* 1e308 10.0) 0.0) '(1 1) \"\")");
  EXPECT_TRUE(lines().empty());
}

TEST_F(NonFiniteTest, EntityDataListsAndDistancesRefuseThem) {
  EXPECT_EQ(
      eval("(entmake (list '(0 . \"LINE\") (list 10 (* 1e308 10) 0.0 0.0) '(11 1.0 0.0 0.0)))"),
      "nil");
  EXPECT_EQ(eval("(entmake (list '(0 . \"CIRCLE\") '(10 0.0 0.0 0.0) (cons 40 (* 1e308 10))))"),
            "nil");
  EXPECT_EQ(eval("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))") != "nil", true);
  EXPECT_EQ(eval("(entmod (subst (list 11 (* 1e308 10) 0.0 0.0) (assoc 11 (entget (entlast))) "
                 "(entget (entlast))))"),
            "nil");
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0]->endPoint(), Point3d(1, 0, 0));

  // A person's distance answer that overflows is asked again.
  PersonInput person;
  session.pushInput(person);
  for (const char* a : {"circle", "0,0", "1e999", "5"})
    person.push(a);
  EXPECT_TRUE(session.run());
  session.popInput();
  EXPECT_NE(session.transcript().text().find("Requires numeric"), std::string::npos);
}

}  // namespace
}  // namespace host::lisp
