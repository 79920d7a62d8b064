// The host's one search for a file named without a folder (the working folder, the drawing's
// folder, the support path, the program's folder): (findfile) gives the support folder's file
// or nil, INSERT and SCRIPT find a bare name that is only on the support path, a name with a
// folder part is taken as it is, and a name found nowhere is reported and changes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/commands/host_commands.h"
#include "host/db/block_reference.h"
#include "host/db/line.h"
#include "host/dxf/dxf_writer.h"
#include "lisp_fixture.h"

namespace host::lisp {
namespace {

namespace fs = std::filesystem;

class FileSearchTest : public ::testing::Test, public LispFixture {
 protected:
  FileSearchTest() {
    commands::registerHostCommands(session);
    fs::remove_all(root_);
    fs::create_directories(root_ / "empty");
    fs::create_directories(root_ / "support");
    std::ofstream(root_ / "support" / "acad.pat") << "*ANSI31\n45, 0,0, 0,3.175\n";
    std::ofstream(root_ / "support" / "Draw.scr") << "line 0,0 100,0 \n";
    db::Database door;
    door.ensureDefaultRecords();
    db::ObjectId id;
    door.appendEntity(std::make_unique<db::Line>(geom::Point3d(0, 0), geom::Point3d(900, 0)), id);
    EXPECT_EQ(dxf::writeDxfFile(door, root_ / "support" / "door.dxf"), ErrorStatus::eOk);
    std::string path = (root_ / "empty").string() + ";" + (root_ / "support").string();
    EXPECT_EQ(
        session.sysvars().set(nullptr, "ACADPREFIX", db::TypedValue(editor::RTSTR, path), true),
        ErrorStatus::eOk);
  }
  ~FileSearchTest() override { fs::remove_all(root_); }

  bool type(std::initializer_list<const char*> answers) {
    for (const char* a : answers)
      input.push(std::string(a));
    return session.run();
  }
  std::size_t entities() { return doc->database().modelSpaceEntities().size(); }

  fs::path root_ =
      fs::temp_directory_path() / ("qv_lisp_file_search_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(FileSearchTest, FindfileGivesTheFullPathOrNil) {
  const std::string pattern = "\"" + (root_ / "support" / "acad.pat").string() + "\"";
  EXPECT_EQ(eval("(findfile \"acad.pat\")"), pattern);
  EXPECT_EQ(eval("(findfile \"ACAD.PAT\")"), pattern);
  EXPECT_EQ(eval("(findfile \"" + (root_ / "support" / "acad.pat").string() + "\")"), pattern);
  EXPECT_EQ(eval("(findfile \"nothing.pat\")"), "nil");
  // A folder part is taken as it is: the support folders are not searched below it.
  EXPECT_EQ(eval("(findfile \"support\\\\acad.pat\")"), "nil");
  EXPECT_EQ(eval("(findfile \"" + (root_ / "empty").string() + "\")"), "nil");
  EXPECT_EQ(eval("(findfile 1)").substr(0, 6), "error:");
}

TEST_F(FileSearchTest, InsertAndScriptFindABareNameOnTheSupportPath) {
  ASSERT_TRUE(type({"insert", "door", "0,0", "1", "", "0"})) << session.transcript().text();
  ASSERT_EQ(entities(), 1u);
  auto* insert =
      dynamic_cast<const db::BlockReference*>(doc->database().peek(doc->database().lastEntity()));
  ASSERT_NE(insert, nullptr);
  EXPECT_EQ(insert->blockName(), "door");

  ASSERT_TRUE(type({"script", "draw"})) << session.transcript().text();
  EXPECT_EQ(entities(), 2u);
  EXPECT_NE(dynamic_cast<const db::Line*>(doc->database().peek(doc->database().lastEntity())),
            nullptr);
}

TEST_F(FileSearchTest, ANameFoundNowhereIsReportedAndChangesNothing) {
  for (const char* name : {"window", "support\\door"}) {
    SCOPED_TRACE(name);
    session.transcript().clear();
    type({"insert", name});
    EXPECT_NE(session.transcript().text().find(std::string("\"") + name +
                                               "\": Can't find file in search path."),
              std::string::npos)
        << session.transcript().text();
    EXPECT_EQ(entities(), 0u);
    EXPECT_TRUE(doc->database().findRecord(db::Database::kBlockTable, "door").isNull());
  }
}

}  // namespace
}  // namespace host::lisp
