// Functions defined per document by function code: dispatch with the call's code, arguments
// and typed results; definitions going with their document; symbols per document; calling
// functions by name, the host's own included.
#include <gtest/gtest.h>

#include "host/ui/presenter.h"
#include "host/ui/scripted_presenter.h"

#include "host/lisp/functions.h"
#include "lisp_fixture.h"

namespace host::lisp {
namespace {

// A module's table in the manner of the main module: codes by block, checked argument types,
// nil for wrong or missing arguments, an error for a code without a row.
int sampleDispatch(int code) {
  // The dispatcher receives only the code. Arguments are fetched from the call in progress and the
  // result is left with a ret function; the returned status says only whether the call worked.
  ResBufList args = arguments();
  switch (code) {
    case 0:
      retVoid();
      return RTNORM;
    case 10:  // setlayer: layer code -> layer name
      // Returning RTNORM with no result set is what the caller sees as nil, so a wrong argument
      // raises no LISP error.
      if (!argumentsMatch(args, {RTSTR})) return RTNORM;
      retStr("LAYER-" + args[0].text());
      return RTNORM;
    case 30:  // MSGTable: message number -> text
      if (!argumentsMatch(args, {RTSHORT})) return RTNORM;
      retStr("message " + std::to_string(args[0].integer()));
      return RTNORM;
    case 50:  // bkin: string, string, integer, string -> nil
      if (!argumentsMatch(args, {RTSTR, RTSTR, RTSHORT, RTSTR})) return RTNORM;
      retNil();
      return RTNORM;
    case 60:  // a list of strings
      retList({ResBuf::str("A"), ResBuf::str("B")});
      return RTNORM;
    case 61:
      // The markers spell out one dotted pair, and it arrives as (8 . "W") with no further list
      // around it; the two bare strings of code 60 are made into a list.
      retList({ResBuf::listBegin(), ResBuf::shortInt(8), ResBuf::dot(), ResBuf::str("W"),
               ResBuf::listEnd()});
      return RTNORM;
    case 62:
      retPoint({1, 2, 3});
      return RTNORM;
    case 63:
      retInt(int(args.size()));
      return RTNORM;
    default:
      // Reported to LISP as "function failed" with the function's name, which (broken) relies on.
      return RTERROR;
  }
}

class LispFunctionsTest : public ::testing::Test, public LispFixture {
 protected:
  // The dispatcher is registered under a name and not with the session or a document, so the
  // destructor has to clear it for the next test.
  LispFunctionsTest() { setDispatcher("main", sampleDispatch); }
  ~LispFunctionsTest() override { setDispatcher("main", nullptr); }

  // The document is a parameter because some tests define the same functions in two documents. A
  // failed ASSERT here leaves only this helper, not the test that called it.
  void defineSample(editor::Document& d) {
    // The code 99 has no case in sampleDispatch and is there to reach its default branch. The c:
    // prefix makes ddstart a command as well as a function.
    for (auto [name, code] : {std::pair{"c:ddstart", 0},
                              {"setlayer", 10},
                              {"MSGTable", 30},
                              {"bkin", 50},
                              {"get_layer", 60},
                              {"pair", 61},
                              {"where", 62},
                              {"count", 63},
                              {"broken", 99}})
      ASSERT_EQ(defineFunction(d, name, code, "main"), RTNORM);
  }
};

TEST_F(LispFunctionsTest, DispatchByCodeWithTypedResults) {
  defineSample(*doc);
  // SETLAYER and msgtable are written in another case than their definitions and must still be
  // found. In (count 1 '(2 3) "x") the list arrives as a single argument, hence 3. (c:ddstart)
  // prints nothing because retVoid() is not the same as nil.
  struct Case {
    const char* expression;
    const char* result;
  } cases[] = {
      {"(setlayer \"C21\")", "\"LAYER-C21\""},
      {"(SETLAYER 21)", "nil"},  // wrong type: nil, no message
      {"(setlayer)", "nil"},     // short list: nil
      {"(msgtable 7)", "\"message 7\""},
      {"(msgtable \"7\")", "nil"},
      {"(bkin \"a\" \"b\" 1 \"c\")", "nil"},
      {"(bkin \"a\" \"b\" \"1\" \"c\")", "nil"},
      {"(get_layer \"x\" \"y\" \"S\")", "(\"A\" \"B\")"},
      {"(pair)", "(8 . \"W\")"},
      {"(where)", "(1.0 2.0 3.0)"},
      {"(count 1 '(2 3) \"x\")", "3"},
      {"(c:ddstart)", ""},
      {"(broken)", "error: function failed: BROKEN"},
      {"(type setlayer)", "EXRXSUBR"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(eval(c.expression), c.result) << c.expression;
}

TEST_F(LispFunctionsTest, TheCallInProgressIsSeenOnlyInsideTheDispatcher) {
  std::vector<int> codes;
  std::vector<ResBufList> args;
  // The lambda refers to the two local vectors, so it must be unregistered before the test
  // returns. It sets no result, and the calls below therefore give nil.
  setDispatcher("probe", [&](int code) {
    codes.push_back(functionCode());
    args.push_back(arguments());
    return RTNORM;
  });
  defineFunction(*doc, "probe", 77, "probe");
  EXPECT_EQ(eval("(probe \"a\" 2 '(1 2))"), "nil");
  EXPECT_EQ(eval("(probe)"), "nil");
  EXPECT_EQ(codes, (std::vector<int>{77, 77}));
  // A list of two numbers is handed over as a 2D point and not as list markers around integers.
  EXPECT_EQ(args[0], (ResBufList{ResBuf::str("a"), ResBuf::shortInt(2), ResBuf::point({1, 2})}));
  EXPECT_TRUE(args[1].empty());
  // Once the call is over there is no code to report and no place for a result: functionCode()
  // gives -1 and retStr() refuses.
  EXPECT_EQ(functionCode(), -1);
  EXPECT_EQ(retStr("x"), RTERROR);
  setDispatcher("probe", nullptr);
  // The definition was not removed, yet without its dispatcher the name is treated as never
  // defined.
  EXPECT_EQ(eval("(probe)"), "error: no function definition: PROBE");
}

TEST_F(LispFunctionsTest, DefinitionsBelongToTheirDocument) {
  defineSample(*doc);
  // A new document becomes the current one, so the eval below runs in it and does not see what was
  // defined in the first.
  editor::Document& other = session.newDocument();
  EXPECT_EQ(eval("(setlayer \"C1\")"), "error: no function definition: SETLAYER");
  session.activateDocument(*doc);
  EXPECT_EQ(eval("(setlayer \"C1\")"), "\"LAYER-C1\"");
  EXPECT_EQ(undefineFunction(*doc, "setlayer", 11), RTERROR);  // the code must match
  EXPECT_EQ(undefineFunction(*doc, "SetLayer", 10), RTNORM);
  EXPECT_EQ(eval("(setlayer \"C1\")"), "error: no function definition: SETLAYER");
  EXPECT_EQ(findFunction(other, "msgtable"), nullptr);
  // Removes in one call what is still defined through "main", where undefineFunction() takes one
  // name with its code.
  undefineFunctions(*doc, "main");
  EXPECT_TRUE(definedFunctions(*doc).empty());
}

TEST_F(LispFunctionsTest, LispCommandsGoWhenTheirLastDocumentCloses) {
  defineSample(*doc);
  // The command goes by the function's name without the c: prefix.
  ASSERT_NE(session.commands().lookup("DDSTART"), nullptr);
  editor::Document& other = session.newDocument();
  defineSample(other);
  ASSERT_TRUE(ok(session.closeDocument(other)));
  EXPECT_NE(session.commands().lookup("DDSTART"), nullptr);  // still defined in the first
  // This closes the fixture's own document, so doc is not used again; the last check asks only the
  // session.
  ASSERT_TRUE(ok(session.closeDocument(*doc)));
  EXPECT_EQ(session.commands().lookup("DDSTART"), nullptr);
}

TEST_F(LispFunctionsTest, ALispCommandRunsTheFunctionOfTheCurrentDocument) {
  int calls = 0;
  setDispatcher("cmd", [&](int) {
    ++calls;
    return RTNORM;
  });
  // The two commands come by different routes, one from function code and one from defun, and both
  // are typed without the C: prefix.
  defineFunction(*doc, "C:QVTEST", 0, "cmd");
  EXPECT_EQ(eval("(defun c:hello () (princ \"hello\"))"), "C:HELLO");
  input.push("QVTEST");
  input.push("hello");
  ASSERT_TRUE(session.run());
  // Exactly one: QVTEST reaches the dispatcher, while hello runs its LISP body and does not.
  EXPECT_EQ(calls, 1);
  EXPECT_NE(session.transcript().text().find("hello"), std::string::npos);
  setDispatcher("cmd", nullptr);
}

TEST_F(LispFunctionsTest, SymbolsArePerDocument) {
  ASSERT_EQ(putSym("wall_width", {ResBuf::real(200)}), RTNORM);
  ResBufList v;
  ASSERT_EQ(getSym("WALL_WIDTH", v), RTNORM);
  EXPECT_EQ(v, (ResBufList{ResBuf::real(200)}));
  EXPECT_EQ(eval("wall_width"), "200.0");

  editor::Document& other = session.newDocument();
  ASSERT_EQ(getSym("wall_width", v), RTNORM);
  // A symbol with no value in this document is no failure: getSym() succeeds and gives a single
  // nil in place of the earlier 200.
  EXPECT_EQ(v, (ResBufList{ResBuf::nil()}));
  // Several items at the top level are stored as one list and a single item as the value itself,
  // so pts is a list of a point and a string while wall_width is just 200.0.
  ASSERT_EQ(putSym("pts", {ResBuf::point3d({1, 2, 3}), ResBuf::str("x")}), RTNORM);
  EXPECT_EQ(eval("pts"), "((1.0 2.0 3.0) \"x\")");
  session.activateDocument(*doc);
  EXPECT_EQ(eval("pts"), "nil");
  (void)other;
}

TEST_F(LispFunctionsTest, InvokeCallsAnyFunctionByName) {
  defineSample(*doc);
  // The three calls cover a function defined by code, one of the host's own and one made with
  // defun; invoke() treats them alike and finds each in any case.
  ResBufList result;
  ASSERT_EQ(invoke("setlayer", {ResBuf::str("C04")}, result), RTNORM);
  EXPECT_EQ(result, (ResBufList{ResBuf::str("LAYER-C04")}));
  ASSERT_EQ(invoke("strcat", {ResBuf::str("a"), ResBuf::str("b")}, result), RTNORM);
  EXPECT_EQ(result, (ResBufList{ResBuf::str("ab")}));
  eval("(defun pairup (a b) (cons a b))");
  ASSERT_EQ(invoke("PAIRUP", {ResBuf::shortInt(8), ResBuf::str("W")}, result), RTNORM);
  // A pair comes back in the same marker form that a dispatcher uses to return one.
  EXPECT_EQ(result, (ResBufList{ResBuf::listBegin(), ResBuf::shortInt(8), ResBuf::dot(),
                                ResBuf::str("W"), ResBuf::listEnd()}));
  session.transcript().clear();
  EXPECT_EQ(invoke("nosuch", {}, result), RTERROR);
  // The failure is both returned and printed, and the text is compared whole, hence the clear()
  // before the call.
  EXPECT_EQ(session.transcript().text(), "\n; error: no function definition: NOSUCH");
}

TEST_F(LispFunctionsTest, HostFunctionsColourDialog) {
  // The colour dialog is the presenter's.
  ui::ScriptedPresenter presenter;
  // The presenter is a local held by pointer, so it is unset before the test returns.
  ui::setPresenter(&presenter);
  // The answers are used up in order: the first call picks colour 3 and the second is cancelled.
  presenter.answerColor(3).cancelColor();
  ResBufList result;
  ASSERT_EQ(invoke("acad_colordlg", {ResBuf::shortInt(1)}, result), RTNORM);
  EXPECT_EQ(result, (ResBufList{ResBuf::shortInt(3)}));
  ASSERT_EQ(invoke("acad_colordlg", {ResBuf::shortInt(1)}, result), RTNORM);
  // Cancelling is a normal outcome: the status is still RTNORM and only the nil tells the caller
  // that no colour was chosen.
  EXPECT_EQ(result, (ResBufList{ResBuf::nil()}));
  ui::setPresenter(nullptr);
  EXPECT_FALSE(presenter.failed());
}

}  // namespace
}  // namespace host::lisp
