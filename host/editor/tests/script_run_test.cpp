/*
 * Feeds whole scripts to a session, then checks what stays in the drawing and what is reported.
 * run() turns the text into an input source called plan.scr and drives the session over it;
 * lines() then reads the result back from the document that doc points to. A script that goes
 * through must leave its lines and its done messages; one that fails must name the line it stopped
 * at and lose just the lines of the command it broke.
 */
#include <gtest/gtest.h>

#include "host/db/line.h"
#include "host/editor/modules.h"
#include "host/editor/script_reader.h"
#include "host/editor/session.h"

namespace host::editor {
namespace {

// Scripts run with the sample module's HELLO: it draws lines through the points it asks for
// until Enter.
class ScriptRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef QV_SAMPLE_MODULE_DIR
    GTEST_SKIP() << "the sample module is not built";
#else
    modules = std::make_unique<ModuleManager>(session, QV_SAMPLE_MODULE_DIR);
    doc = &session.newDocument();
    ASSERT_EQ(modules->load("QvSample"), ErrorStatus::eOk);
#endif
  }

  // The source is a local variable, so it is popped before the return, whether or not the run
  // succeeded.
  bool run(std::string_view script, std::string* error) {
    ScriptInput in(script, "plan.scr");
    session.pushInput(in);
    bool ok = session.run(error);
    session.popInput();
    return ok;
  }

  // Coordinates are cut to whole numbers, which loses nothing here because the scripts use whole
  // ones: (0,0) to (10,0) becomes "0,0-10,0".
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (db::ObjectId id : doc->database().modelSpaceEntities())
      if (auto* l = dynamic_cast<const db::Line*>(doc->database().peek(id)))
        out.push_back(std::to_string(int(l->startPoint().x)) + "," +
                      std::to_string(int(l->startPoint().y)) + "-" +
                      std::to_string(int(l->endPoint().x)) + "," +
                      std::to_string(int(l->endPoint().y)));
    return out;
  }

  Session session;
  // Built on session and declared after it, so it is destroyed before session is.
  std::unique_ptr<ModuleManager> modules;
  Document* doc = nullptr;
};

TEST_F(ScriptRunTest, RunsAScriptToItsEnd) {
  std::string error;
  ASSERT_TRUE(run("; two lines, then one\nhello 10,0 10,10 \n\nHELLO\n0,5\n\n", &error)) << error;
  EXPECT_EQ(lines(), (std::vector<std::string>{"0,0-10,0", "10,0-10,10", "0,0-0,5"}));
  const std::string& text = session.transcript().text();
  std::size_t first = text.find("\nHELLO done");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find("\nHELLO done", first + 1), std::string::npos) << text;
}

TEST_F(ScriptRunTest, AWrongScriptStopsAtItsLineWithTheDrawingOfTheLastWholeCommand) {
  struct Case {
    const char* name;
    const char* script;
    const char* where;  // how the message starts
    const char* says;   // and what it names
  } cases[] = {
      {"unknown command", "hello 5,0 \nNOSUCH\nhello 7,0 \n", "plan.scr:2: ", "NOSUCH"},
      {"not a point", "hello 5,0 \nhello 1,1 2,2\nabc\n\nhello 7,0 \n", "plan.scr:3: ", "point"},
      {"point in a command line", "hello 5,0 \nhello 1,1 x,y \n", "plan.scr:2: ", "point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // lines() reads doc, so a fresh document keeps one case's lines out of the next.
    doc = &session.newDocument();
    std::string error;
    EXPECT_FALSE(run(c.script, &error));
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // The lines of a command the script made fail are gone; the command before stays.
    EXPECT_EQ(lines(), std::vector<std::string>{"0,0-5,0"});
  }
}

}  // namespace
}  // namespace host::editor
