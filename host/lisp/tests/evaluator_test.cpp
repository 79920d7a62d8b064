// The evaluator: arithmetic, lists, strings, setq and defun, control forms, errors and limits.
#include <gtest/gtest.h>

#include "lisp_fixture.h"

namespace host::lisp {
namespace {

struct Case {
  const char* expression;
  const char* result;  // prin1 form, or "error: ..."
};

// Each test gets its own session, while the expressions within one test share it, so symbols and
// functions set by one are there for the next.
class LispEvaluatorTest : public ::testing::Test, public LispFixture {
 protected:
  // Rows run in the order given, and some tables rely on that. EXPECT and not ASSERT is used so
  // that a failed row does not hide those after it; the expression is printed to tell which one
  // failed.
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases)
      EXPECT_EQ(eval(c.expression), c.result) << c.expression;
  }
};

// Integers stay integers until a real takes part: (/ 7 2) is 3 but (/ 7 2.0) is 3.5. Integer
// division drops the fraction toward zero, so (/ -7 2) is -3 and not -4, and sums wrap at 32 bits,
// so 2147483647 + 1 gives -2147483648.
TEST_F(LispEvaluatorTest, Arithmetic) {
  // Comparisons with several arguments hold only if each neighbouring pair does: (< 1 3 2) fails
  // at 3 and 2. or gives T and not the value that satisfied it, and equal with a third argument
  // allows that much difference, 0.05 against 0.1 here.
  check({
      {"(+ 1 2 3)", "6"},
      {"(+)", "0"},
      {"(- 10 4 1)", "5"},
      {"(- 5)", "-5"},
      {"(* 2 3.5)", "7.0"},
      {"(/ 7 2)", "3"},
      {"(/ 7 2.0)", "3.5"},
      {"(/ -7 2)", "-3"},
      {"(1+ 1)", "2"},
      {"(1- 1.5)", "0.5"},
      {"(+ 2147483647 1)", "-2147483648"},
      {"(rem 7 3)", "1"},
      {"(abs -4)", "4"},
      {"(max 1 3.0 2)", "3.0"},
      {"(min 4 2 3)", "2"},
      {"(fix 3.7)", "3"},
      {"(float 2)", "2.0"},
      {"(sqrt 16)", "4.0"},
      {"(= 1 1.0)", "T"},
      {"(= \"a\" \"a\")", "T"},
      {"(/= 1 2)", "T"},
      {"(< 1 2 3)", "T"},
      {"(< 1 3 2)", "nil"},
      {"(>= 3 3 1)", "T"},
      {"(<= 2 1)", "nil"},
      {"(> \"b\" \"a\")", "T"},
      {"(not nil)", "T"},
      {"(and 1 nil)", "nil"},
      {"(and)", "T"},
      {"(or nil 2)", "T"},
      {"(or)", "nil"},
      {"(equal '(1 (2 \"x\")) (list 1 (list 2 \"x\")))", "T"},
      {"(equal 1.0 1.05 0.1)", "T"},
  });
}

// nil is the empty list throughout: it has length 0, its car is nil, and append passes over it.
// Running past the end with nth gives nil and no error.
TEST_F(LispEvaluatorTest, Lists) {
  // cons onto a list or nil makes a longer list, but onto another value it makes a dotted pair,
  // whose cdr is the value itself and not a list. mapcar stops at the shortest list, so 1+10 and
  // 2+20 are formed and 30 is left over; subst replaces both 2s.
  check({
      {"(list 1 \"a\" 'b)", "(1 \"a\" B)"},
      {"(list)", "nil"},
      {"(car '(1 2 3))", "1"},
      {"(cdr '(1 2 3))", "(2 3)"},
      {"(cdr '(8 . \"WALL\"))", "\"WALL\""},
      {"(car nil)", "nil"},
      {"(cadr '(1 2 3))", "2"},
      {"(caddr '(1 2 3))", "3"},
      {"(cddr '(1 2 3))", "(3)"},
      {"(cons 0 '(1 2))", "(0 1 2)"},
      {"(cons 8 \"WALL\")", "(8 . \"WALL\")"},
      {"(cons 1 nil)", "(1)"},
      {"(append '(1) nil '(2 3))", "(1 2 3)"},
      {"(length '(1 2 3))", "3"},
      {"(length nil)", "0"},
      {"(nth 1 '(a b c))", "B"},
      {"(nth 5 '(a b c))", "nil"},
      {"(last '(1 2 3))", "3"},
      {"(reverse '(1 2 3))", "(3 2 1)"},
      {"(assoc 8 '((0 . \"LINE\") (8 . \"0\")))", "(8 . \"0\")"},
      {"(assoc 9 '((0 . \"LINE\")))", "nil"},
      {"(member 2 '(1 2 3))", "(2 3)"},
      {"(member 4 '(1 2 3))", "nil"},
      {"(mapcar '1+ '(1 2 3))", "(2 3 4)"},
      {"(mapcar '+ '(1 2) '(10 20 30))", "(11 22)"},
      {"(mapcar (lambda (x) (* x x)) '(1 2 3))", "(1 4 9)"},
      {"(apply '+ '(1 2 3))", "6"},
      {"(subst 9 2 (list 1 2 3 2))", "(1 9 3 9)"},
      {"(listp nil)", "T"},
      {"(atom '(1))", "nil"},
  });
}

TEST_F(LispEvaluatorTest, Strings) {
  // substr counts from 1: from 2 for 3 letters QUARVENT gives UAR, and a start past the end gives
  // an empty string. atoi takes the leading digits and gives 0 if there are none, and atof does
  // not read "inf" as infinity.
  check({
      {"(strcat \"ab\" \"cd\" \"\")", "\"abcd\""},
      {"(strcat)", "\"\""},
      {"(substr \"QUARVENT\" 2 3)", "\"UAR\""},
      {"(substr \"QUARVENT\" 5)", "\"VENT\""},
      {"(substr \"abc\" 9)", "\"\""},
      {"(strlen \"abc\")", "3"},
      {"(strcase \"Wall\")", "\"WALL\""},
      {"(strcase \"Wall\" T)", "\"wall\""},
      {"(atoi \"42abc\")", "42"},
      {"(atoi \"x\")", "0"},
      {"(atof \"2.5\")", "2.5"},
      {"(atof \"inf\")", "0.0"},
      {"(itoa -12)", "\"-12\""},
      {"(read \"(a . 1)\")", "(A . 1)"},
      {"(read \"\")", "nil"},
      {"(ascii \"A\")", "65"},
      {"(chr 66)", "\"B\""},
  });
}

// The rows build on each other: a is set to 1 in the first and read again after (shadow 99) to
// show that a parameter hides the symbol only during the call. tmp is checked the same way for a
// local named after the slash.
TEST_F(LispEvaluatorTest, SetqDefunAndControlForms) {
  // setq assigns pair by pair, so b already sees the new a and becomes 2. A cond clause without a
  // body gives the value of its test, here (3). The while loop adds i before raising it: 0+1+2+3+4
  // is 10. pause is a string of one backslash, which prin1 prints doubled.
  check({
      {"(setq a 1 b (+ a 1))", "2"},
      {"(list a b)", "(1 2)"},
      {"(setq)", "error: too few arguments"},
      {"(setq a)", "error: too few arguments"},
      {"(setq 1 2)", "error: bad argument type: symbolp: 1"},
      {"(defun sq (x) (* x x))", "SQ"},
      {"(sq 7)", "49"},
      {"(defun fact (n) (if (<= n 1) 1 (* n (fact (1- n)))))", "FACT"},
      {"(fact 10)", "3628800"},
      {"(defun uses-local (/ tmp) (setq tmp 5) tmp)", "USES-LOCAL"},
      {"(setq tmp 'outer)", "OUTER"},
      {"(uses-local)", "5"},
      {"tmp", "OUTER"},
      {"(defun shadow (a) a)", "SHADOW"},
      {"(shadow 99)", "99"},
      {"a", "1"},
      {"(if nil 1)", "nil"},
      {"(if T 1 2)", "1"},
      {"(cond ((= 1 2) 'a) ((= 1 1) 'b) (T 'c))", "B"},
      {"(cond ((member 3 '(1 3))))", "(3)"},
      {"(progn (setq i 0 s 0) (while (< i 5) (setq s (+ s i) i (1+ i))) s)", "10"},
      {"(progn (setq n 0) (repeat 4 (setq n (+ n 2))) n)", "8"},
      {"(progn (setq s \"\") (foreach w '(\"a\" \"b\") (setq s (strcat s w))) s)", "\"ab\""},
      {"((lambda (x y) (+ x y)) 1 2)", "3"},
      {"(quote (1 2))", "(1 2)"},
      {"pi", "3.14159"},
      {"pause", "\"\\\\\""},
  });
}

TEST_F(LispEvaluatorTest, ErrorsNameTheFaultAndFailTheEvaluation) {
  // A type error names the test that failed and the offending value. An unknown symbol in first
  // place and a value that cannot be a function, such as 1, have different messages. Dividing a
  // real by zero is an error too, not infinity. The defun of two must stay ahead of the calls that
  // miscount its arguments.
  check({
      {"(+ 1 \"a\")", "error: bad argument type: numberp: \"a\""},
      {"(strcat \"a\" 1)", "error: bad argument type: stringp: 1"},
      {"(car 5)", "error: bad argument type: consp: 5"},
      {"(length '(1 . 2))", "error: bad argument type: listp: (1 . 2)"},
      {"(nth \"a\" '(1))", "error: bad argument type: fixnump: \"a\""},
      {"(foo 1)", "error: no function definition: FOO"},
      {"(1 2)", "error: bad function: 1"},
      {"(/ 1 0)", "error: divide by zero"},
      {"(/ 1.0 0)", "error: divide by zero"},
      {"(car)", "error: too few arguments"},
      {"(car '(1) '(2))", "error: too many arguments"},
      {"(defun two (a b) a)", "TWO"},
      {"(two 1)", "error: too few arguments"},
      {"(two 1 2 3)", "error: too many arguments"},
      {"(+ 1 2", "error: malformed list on input"},
      {"(+ 1 2))", "error: extra right paren on input"},
  });
}

TEST_F(LispEvaluatorTest, DeepRecursionFailsWithAnErrorNotAStackOverflow) {
  EXPECT_EQ(eval("(defun down (n) (if (= n 0) 0 (1+ (down (1- n)))))"), "DOWN");
  // down adds 1 for each level it returns through, so the answer 500 also proves that 500 nested
  // calls fit below the limit.
  EXPECT_EQ(eval("(down 500)"), "500");
  EXPECT_EQ(eval("(down 100000)"), "error: internal stack limit reached");
  // The call to itself is the last thing forever does, and it still counts as a level: without
  // that it would loop without end instead of reaching the limit.
  EXPECT_EQ(eval("(defun forever () (forever))"), "FOREVER");
  EXPECT_EQ(eval("(forever)"), "error: internal stack limit reached");
  // The failed call left no bindings and no depth behind.
  EXPECT_EQ(eval("(down 500)"), "500");
  EXPECT_EQ(eval("n"), "nil");
  // Lists built deeper than the printer can walk fail too.
  EXPECT_EQ(eval("(progn (setq x nil) (repeat 5000 (setq x (list x))) 1)"),
            "error: lists nested too deep");
}

TEST_F(LispEvaluatorTest, PrintingGoesToTheTranscript) {
  // The transcript is compared whole below, so anything already in it has to go first.
  session.transcript().clear();
  // princ writes the bare text a"b to the transcript, while eval() returns the same value in prin1
  // form with quotes and escape.
  EXPECT_EQ(eval("(princ \"a\\\"b\")"), "\"a\\\"b\"");
  eval("(prin1 \"q\")");
  eval("(terpri)");
  eval("(print 5)");
  // In order: a"b from princ, "q" with its quotes from prin1, a newline from terpri, then print's
  // own newline, 5 and a space.
  EXPECT_EQ(session.transcript().text(), "a\"b\"q\"\n\n5 ");
  // Without an argument princ gives a value that prints as nothing, which lets a function end
  // without showing a result.
  EXPECT_EQ(eval("(princ)"), "");
}

TEST_F(LispEvaluatorTest, RtosAndSystemVariables) {
  EXPECT_EQ(eval("(rtos 1.5 2 2)"), "\"1.50\"");
  EXPECT_EQ(eval("(setvar \"OSMODE\" 5)"), "5");
  // The name was set in capitals and is read in small letters: system variable names match in any
  // case.
  EXPECT_EQ(eval("(getvar \"osmode\")"), "5");
  EXPECT_EQ(eval("(getvar \"NOSUCHVAR\")"), "nil");
  EXPECT_EQ(eval("(type (getvar \"LTSCALE\"))"), "REAL");
  // Reading an unknown variable gives nil, but setting one is an error that shows the name and the
  // value refused.
  EXPECT_EQ(eval("(setvar \"NOSUCHVAR\" 1)"), "error: variable setting rejected: \"NOSUCHVAR\" 1");
}

}  // namespace
}  // namespace host::lisp
