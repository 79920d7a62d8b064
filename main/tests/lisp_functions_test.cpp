// The main module's LISP functions called from LISP expressions and scripts: dispatch by code
// with argument checks, layers, colours, messages, the auto-scale mark and the name pick list.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/db/entity_data.h"
#include "host/editor/command_stack.h"
#include "host/os/codepage.h"
#include "main/tests/main_fixture.h"

namespace qvtest {
namespace {

using LispFunctionsTest = MainModuleTest;

TEST_F(LispFunctionsTest, SetLayerFromAScriptReturnsTheLayerName) {
  std::string out = run("(setlayer \"C21\")\n(setlayer 21)\n");
  EXPECT_NE(out.find("\"DIM\""), std::string::npos) << out;
  EXPECT_NE(out.find("\nnil"), std::string::npos) << out;
  EXPECT_EQ(sysString("CLAYER"), "DIM");
}

TEST_F(LispFunctionsTest, DispatcherChecksArgumentsAndShapesResults) {
  struct Case {
    const char* expression;
    const char* result;
  } cases[] = {
      {"(col_strtonum \"RED\")", "\"1\""},
      {"(col_strtonum \"bylayer\")", "\"256\""},
      {"(col_strtonum \"ByBlock\")", "\"0\""},
      {"(col_strtonum \"12\")", "\"12\""},
      {"(col_strtonum \"abc\")", "\"0\""},
      {"(col_strtonum \"70000\")", "\"4464\""},  // cut to 16 bits
      {"(col_strtonum 1)", "nil"},
      {"(col_numtostr 256)", "\"BYLAYER\""},
      {"(col_numtostr 0)", "\"BYBLOCK\""},
      {"(col_numtostr 7)", "\"WHITE\""},
      {"(col_numtostr 8)", "\"8\""},
      {"(col_numtostr \"8\")", "nil"},
      {"(MSGTable \"1\")", "nil"},
      {"(setlayer \"C99\")", "\"\""},  // no such code: the empty buffer
      {"(bkin \"DOOR\" \"door-1.dwg\" \"10\" \"C07\")", "nil"},
      // Fewer arguments than the function takes answer nil, as a wrong type does.
      {"(bkin \"DOOR\" \"door-1.dwg\")", "nil"},
      {"(get_layer \"LAYER\" \"0\")", "nil"},
      {"(Make_Clayer \"0\")", "nil"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host.lisp(c.expression), c.result) << c.expression;
  EXPECT_EQ(host.lisp("(PathSeek)"), "\"" + install.root().string() + "\"");
  // No argument list at all fails the call.
  EXPECT_EQ(host.lisp("(setlayer)").rfind("ERROR", 0), 0u);
  EXPECT_EQ(host.lisp("(MSGTable)").rfind("ERROR", 0), 0u);
}

TEST_F(LispFunctionsTest, MessageTableLines) {
  install.writeFile("Info/message.dat",
                    "\"first\" trailing\r\n"
                    "plain line\r\n"
                    "\"last\"\r\n");
  struct Case {
    const char* expression;
    const char* result;
  } cases[] = {
      {"(MSGTable 0)", "\"\\nfirst\""},
      {"(MSGTable 1)", "\"\\nplain line\\r\\n\""},  // no quotes: the line end stays
      {"(MSGTable 2)", "\"\\nlast\""},
      {"(MSGTable 9)", "\"\\nlast\""},  // beyond the end: the last line
  };
  for (const Case& c : cases)
    EXPECT_EQ(host.lisp(c.expression), c.result) << c.expression;
}

TEST_F(LispFunctionsTest, MissingMessageTableGivesNilNotThePreviousMessage) {
  ASSERT_EQ(host.lisp("(MSGTable 0)"), "\"\\n도면 작업을 시작합니다.\"");
  std::filesystem::remove(install.info() / "message.dat");
  host.takeOutput();
  EXPECT_EQ(host.lisp("(MSGTable 0)"), "nil");
  EXPECT_NE(host.takeOutput().find("message.dat 파일을 찾을 수 없습니다."), std::string::npos);
}

// Drafters edit the table in code page 949 or in UTF-8 (with or without its mark): each gives
// the same messages, a line cut by the code page 949 bytes it holds.
TEST_F(LispFunctionsTest, MessageTableReadsTheSameInEachCoding) {
  const std::string forty = [] {
    std::string s;
    for (int i = 0; i < 40; ++i)
      s += "가";
    return s;
  }();  // 80 bytes in code page 949, 120 in UTF-8
  const std::string text = "\"도면 작업\" 끝\r\n\"" + forty + "\"\r\n\"마지막\"\r\n";
  std::string cp949;
  ASSERT_TRUE(host::os::utf8ToCp949(text, cp949));
  for (const std::string& bytes : {cp949, text, "\xEF\xBB\xBF" + text}) {
    install.writeFile("Info/message.dat", bytes);
    EXPECT_EQ(host.lisp("(MSGTable 0)"), "\"\\n도면 작업\"") << bytes;
    EXPECT_EQ(host.lisp("(MSGTable 1)"), "\"\\n" + forty + "\"") << bytes;
    EXPECT_EQ(host.lisp("(MSGTable 2)"), "\"\\n마지막\"") << bytes;
  }
}

// A code page 949 table with one stray byte handed its whole line to LISP undecoded, so that the
// message came out as garbage without a word: the stray byte is one mark, the line is named.
TEST_F(LispFunctionsTest, AStrayByteSpoilsOneCharacterOfItsMessageAndItsLineIsNamed) {
  std::string head, tail;
  ASSERT_TRUE(host::os::utf8ToCp949("\"첫째\"\r\n\"둘째\"\r\n\"셋째\"\r\n\"벽을 ", head));
  ASSERT_TRUE(host::os::utf8ToCp949(" 그립니다.\"\r\n\"끝\"\r\n", tail));
  install.writeFile("Info/message.dat", head + "\xFF" + tail);
  host.takeOutput();
  EXPECT_EQ(host.lisp("(MSGTable 3)"), "\"\\n벽을 \uFFFD 그립니다.\"");
  const std::string said = host.takeOutput();
  EXPECT_NE(said.find("message.dat:4: "), std::string::npos) << said;
  EXPECT_EQ(host.lisp("(MSGTable 4)"), "\"\\n끝\"");
}

// A line over 99 bytes goes on as the next message, cut between syllables, in either coding.
TEST_F(LispFunctionsTest, AMessageTableLineIsCutBetweenSyllables) {
  std::string fifty;
  for (int i = 0; i < 50; ++i)
    fifty += "가";  // 100 bytes in code page 949
  std::string first = fifty;
  first.erase(first.size() - std::string("가").size());
  const std::string text = fifty + "\r\n\"마지막\"\r\n";
  std::string cp949;
  ASSERT_TRUE(host::os::utf8ToCp949(text, cp949));
  for (const std::string& bytes : {cp949, "\xEF\xBB\xBF" + text}) {
    install.writeFile("Info/message.dat", bytes);
    EXPECT_EQ(host.lisp("(MSGTable 0)"), "\"\\n" + first + "\"");
    EXPECT_EQ(host.lisp("(MSGTable 1)"), "\"\\n가\\r\\n\"");  // no quotes: the line end stays
    EXPECT_EQ(host.lisp("(MSGTable 2)"), "\"\\n마지막\"");
  }
}

// The Info folder's files are named without regard to case, as where the installation was made.
TEST_F(LispFunctionsTest, MessageTableIsFoundUnderAnotherCase) {
  std::filesystem::remove(install.info() / "message.dat");
  install.writeFile("Info/MESSAGE.DAT", "\"upper\"\r\n");
  EXPECT_EQ(host.lisp("(MSGTable 0)"), "\"\\nupper\"");
}

TEST_F(LispFunctionsTest, AutoScaleMarkIsPutOnTheLastEntityAndErasedByApplication) {
  EXPECT_EQ(host.lisp("(autoscale_xdata \"ASC_HATCH\")"), "nil");
  EXPECT_TRUE(host.db().findRecord(host::db::Database::kRegAppTable, "ASC_HATCH").isNull());

  run("line\n0,0\n10,0\n\n");
  host::db::ObjectId marked = host.db().lastEntity();
  EXPECT_EQ(host.lisp("(autoscale_xdata \"ASC_HATCH\")"), "nil");
  run("line\n0,5\n10,5\n\n");
  host::db::ObjectId plain = host.db().lastEntity();

  host::db::TypedValues data;
  ASSERT_EQ(host::db::entget(marked, data, {"ASC_HATCH"}), host::ErrorStatus::eOk);
  const host::db::TypedValue* app = host::db::findGroup(data, 1001);
  const host::db::TypedValue* text = host::db::findGroup(data, 1000);
  ASSERT_TRUE(app && text);
  EXPECT_EQ(app->str(), "ASC_HATCH");
  EXPECT_EQ(text->str(), "AUTOSCALE");

  EXPECT_EQ(host.lisp("(autoscale_erase \"ASC_FINISH\")"), "nil");
  EXPECT_FALSE(marked.isErased());
  EXPECT_EQ(host.lisp("(autoscale_erase \"ASC_HATCH\")"), "nil");
  EXPECT_TRUE(marked.isErased());
  EXPECT_FALSE(plain.isErased());
}

// Adds layers named `names` to the drawing.
void addLayers(host::db::Database& db, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    host::db::ObjectId id;
    ASSERT_EQ(host::db::entmake(db, {{0, "LAYER"}, {2, name}, {70, 0}, {62, 7}}, id),
              host::ErrorStatus::eOk)
        << name;
  }
}

TEST_F(LispFunctionsTest, GetLayerPicksSortedNames) {
  // A drawing of these layers alone: without the layer table no layer is prepared in it.
  std::filesystem::remove(install.info() / "Default.lah");
  host.session().newDocument();
  // Sorted on the first character only: names with the same first character keep table order.
  addLayers(host.db(), {"WALL", "B2", "A", "B1"});
  struct Case {
    const char* script;
    const char* result;
  } cases[] = {
      {"#dialog slayer\n#close cancel\n(get_layer \"layer\" \"B1\" \"s\")\n", "(\"B1\")"},
      {"#dialog slayer\n#close ok\n(get_layer \"LAYER\" \"b1\" \"S\")\n", "(\"B1\")"},
      // 0 A B2 B1 WALL
      {"#dialog slayer\n#select layer_lst 2\n#close ok\n(get_layer \"LAYER\" \"0\" \"S\")\n",
       "(\"B2\")"},
      {"#dialog slayer\n#set layer_name wall\n#close ok\n(get_layer \"LAYER\" \"0\" \"S\")\n",
       "(\"WALL\")"},
      // The current name starts selected in the multiple dialog.
      {"#dialog mlayer\n#select layer_lst 1\n#select layer_lst 4\n#close ok\n"
       "(get_layer \"LAYER\" \"0\" \"M\")\n",
       "(\"0\" \"A\" \"WALL\")"},
      // Entity types always come in the multiple dialog: 3DFACE ARC ATTDEF ...
      {"#dialog mentity\n#select et_list 2\n#close ok\n(get_layer \"ENTITY\" \"LINE\" \"S\")\n",
       "(\"ATTDEF\")"},
  };
  for (const Case& c : cases) {
    std::string out = run(c.script);
    EXPECT_NE(out.find(c.result), std::string::npos) << c.script << "\n" << out;
    EXPECT_FALSE(host.presenter().failed()) << c.script;
  }
}

TEST_F(LispFunctionsTest, GetLayerOffersEveryLayerOfABigDrawing) {
  // A drawing of these layers alone: without the layer table no layer is prepared in it.
  std::filesystem::remove(install.info() / "Default.lah");
  host.session().newDocument();
  std::vector<std::string> names;
  for (int i = 0; i < 70; ++i)
    names.push_back("L" + std::to_string(100 + i));
  addLayers(host.db(), names);
  std::string out =
      run("#dialog mlayer\n#select layer_lst 70\n#close ok\n"
          "(get_layer \"LAYER\" \"0\" \"M\")\n");
  EXPECT_NE(out.find("(\"0\" \"L169\")"), std::string::npos) << out;
}

TEST_F(LispFunctionsTest, GetLayerWithoutItsDialogFileGivesTheCurrentName) {
  std::filesystem::remove(install.lisp() / "layer.dcl");
  EXPECT_EQ(host.lisp("(get_layer \"LAYER\" \"KEEP\" \"S\")"), "(\"KEEP\")");
  EXPECT_EQ(host.lisp("(get_layer \"COLOR\" \"KEEP\" \"S\")"), "(\"KEEP\")");
}

TEST_F(LispFunctionsTest, UnloadRemovesTheCommandsAndLoadRegistersThemAgain) {
  auto& commands = host.session().commands();
  ASSERT_NE(commands.lookup("DDSTART"), nullptr);
  ASSERT_NE(commands.lookup("QvHelp"), nullptr);
  // The listing of active commands is there for the product's drawings too.
  EXPECT_NE(run("A_C_L\n").find("\nDrawing1.dwg -- "), std::string::npos);
  ASSERT_EQ(host.modules().unload("Qv90Main"), host::ErrorStatus::eOk);
  EXPECT_EQ(commands.lookup("QvDdStart"), nullptr);
  EXPECT_EQ(commands.lookup("QvHelp"), nullptr);
  EXPECT_EQ(commands.lookup("activeCmdList"), nullptr);
  EXPECT_EQ(host.lisp("(col_numtostr 1)").rfind("ERROR", 0), 0u);
  ASSERT_EQ(host.load("Qv90Main"), "");
  EXPECT_NE(commands.lookup("DDSTART"), nullptr);
  EXPECT_EQ(commands.lookup("QvHelp")->flags, 1);
  EXPECT_EQ(host.lisp("(col_numtostr 1)"), "\"RED\"");
}

}  // namespace
}  // namespace qvtest
