// Lists that share their tail: consing onto a list changes no list already made from it, a list
// made an item of itself is given back whole, and consing takes one item's memory at any length.
#include <gtest/gtest.h>

#include "host/lisp/lisp_limits.h"
#include "lisp_fixture.h"

namespace host::lisp {
namespace {

class SharedListsTest : public ::testing::Test, public LispFixture {};

TEST_F(SharedListsTest, ListsMadeFromOneAnotherKeepTheirItems) {
  struct Case {
    const char* code;
    const char* result;
  } cases[] = {
      {"(setq a '(1 2)) (setq b (cons 0 a) c (cons 9 a)) (list a b c)", "((1 2) (0 1 2) (9 1 2))"},
      {"(setq a '(1 2 3)) (setq b (cons 0 (cdr a)) c (cons 8 a)) (list a b c)",
       "((1 2 3) (0 2 3) (8 1 2 3))"},
      {"(setq a nil) (repeat 5 (setq a (cons (length a) a))) (setq b (cddr a))"
       " (setq a (cons 'x a) b (cons 'y b)) (list a b (member 1 a))",
       "((X 4 3 2 1 0) (Y 2 1 0) (1 0))"},
      {"(setq a '(2 . 3)) (list (cons 1 a) (cons 0 a) a)", "((1 2 . 3) (0 2 . 3) (2 . 3))"},
      {"(setq a '(3 4)) (setq b (append '(1 2) a) c (append '(0) a)) (list a b c (append a))",
       "((3 4) (1 2 3 4) (0 3 4) (3 4))"},
      {"(setq a (list 1 2)) (setq a (cons a a)) (setq a (cons a a)) a", "(((1 2) 1 2) (1 2) 1 2)"},
      {"(setq a '(1)) (setq b (list a)) (setq a (cons 2 a)) (list a b)", "((2 1) ((1)))"},
      {"(setq a nil) (foreach x '(1 2 3) (setq a (cons x a))) (setq r (reverse a))"
       " (foreach x r (setq r (cons (* 10 x) r))) (list a r)",
       "((3 2 1) (30 20 10 1 2 3))"},
      {"(setq a '(1 2 3)) (list (nth 2 a) (last a) (length (cdr a)) (equal (cdr a) '(2 3)))",
       "(3 3 2 T)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(eval(c.code), c.result) << c.code;
}

TEST_F(SharedListsTest, ConsingAddsOneItemWhateverTheLength) {
  eval("(setq a nil) (repeat 10000 (setq a (cons 1 a)))");
  const std::size_t before = lispHeapInUse();
  EXPECT_EQ(eval("(setq a (cons 2 a) b (cdr a) c (member 1 a)) (length a)"), "10001");
  EXPECT_LE(lispHeapInUse() - before, 16 * sizeof(Value));
  EXPECT_EQ(eval("(setq a nil b nil c nil)"), "nil");
  EXPECT_LT(lispHeapInUse(), before);
}

TEST_F(SharedListsTest, ListsHoldingThemselvesAreGivenBack) {
  const std::size_t before = lispHeapInUse();
  for (const char* code : {
           "(setq a (list 1)) (repeat 20 (setq a (cons a a)))",
           "(setq a (list 1)) (setq b (list a)) (repeat 20 (setq a (cons b a)))",
           "(setq a (list 1)) (repeat 20 (setq a (append (list a) a)))",
           "(setq a (list 1)) (setq f (eval (cons 'lambda (cons nil a)))) (setq a (cons f a))",
       }) {
    eval(code);
    eval("(setq a nil b nil f nil)");
    EXPECT_EQ(lispHeapInUse(), before) << code;
  }
}

TEST_F(SharedListsTest, StoresHoldEachOtherNoDeeperThanListsMayNest) {
  // Each round keeps a one-item list of the last store, which holds a deep list past it.
  EXPECT_EQ(eval("(setq deep 1) (repeat 990 (setq deep (list deep)))"
                 " (setq s (list 0)) (repeat 20 (setq s (cons deep s) s (list (cdr s)))) 'ok"),
            "error: lists nested too deep");
  eval("(setq deep nil s nil)");
}

}  // namespace
}  // namespace host::lisp
