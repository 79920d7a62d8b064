// Drawings kept open together and the view each one is saved with. Faults guarded against: a
// saved drawing reopening on a fixed square at the origin whatever its view was, a stored view
// that shows none of the drawing kept as it is, and open drawings nobody can list or go back to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/commands/file_commands.h"
#include "host/commands/host_commands.h"
#include "host/db/symbol_table.h"
#include "host/db/viewport_table_record.h"
#include "host/dxf/dxf_reader.h"
#include "host/editor/session.h"

namespace host::commands {
namespace {

namespace fs = std::filesystem;

class OpenDrawingsTest : public ::testing::Test {
 protected:
  OpenDrawingsTest() {
    registerHostCommands(session_);
    registerFileCommands(session_);
    session_.newDocument();
    session_.pushInput(input_);
    dir_ = fs::temp_directory_path() /
           ("qv_open_drawings_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~OpenDrawingsTest() override { fs::remove_all(dir_); }

  std::string at(const std::string& name) { return (dir_ / name).string(); }

  void run(std::vector<std::string> answers) {
    for (std::string& a : answers)
      input_.push(std::move(a));
    std::string error;
    EXPECT_TRUE(session_.run(&error)) << error;
  }
  // What the commands since the last call printed.
  std::string printed() {
    std::string all = session_.transcript().text();
    std::string fresh = all.substr(seen_);
    seen_ = all.size();
    return fresh;
  }

  geom::Point3d viewCenter() {
    return session_.sysvars().getPoint(session_.currentDocument(), "VIEWCTR");
  }
  double viewSize() {
    return session_.sysvars().getReal(session_.currentDocument(), "VIEWSIZE", 0);
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  editor::Session session_;
  editor::QueueInput input_;
  fs::path dir_;
  std::size_t seen_ = 0;
};

TEST_F(OpenDrawingsTest, ADrawingOpensAtTheViewItWasSavedWith) {
  run({"line", "50000,50000", "60000,56000", "", "zoom", "w", "51000,51000", "53000,52500",
       "saveas", at("plan.dxf")});
  // The file keeps the view in its active viewport, 4 wide for 3 high.
  dxf::ReadResult read = dxf::readDxfFile(dir_ / "plan.dxf");
  ASSERT_TRUE(read.db);
  auto* vp = db::objectCast<db::ViewportTableRecord>(
      read.db->peek(read.db->findRecord(db::Database::kViewportTable, "*ACTIVE")));
  ASSERT_TRUE(vp);
  EXPECT_DOUBLE_EQ(vp->centerPoint().x, 52000);
  EXPECT_DOUBLE_EQ(vp->centerPoint().y, 51750);
  EXPECT_DOUBLE_EQ(vp->height(), 1500);
  EXPECT_DOUBLE_EQ(vp->aspectRatio(), 4.0 / 3.0);
  // Saving the view is no change of the drawing.
  EXPECT_EQ(session_.sysvars().getShort(session_.currentDocument(), "DBMOD", -1), 0);

  fs::copy_file(dir_ / "plan.dxf", dir_ / "copy.dxf");
  run({"open", at("copy.dxf")});
  ASSERT_EQ(session_.currentDocument()->path(), dir_ / "copy.dxf");
  EXPECT_DOUBLE_EQ(viewCenter().x, 52000);
  EXPECT_DOUBLE_EQ(viewCenter().y, 51750);
  EXPECT_DOUBLE_EQ(viewSize(), 1500);
  EXPECT_EQ(session_.sysvars().getShort(session_.currentDocument(), "DBMOD", -1), 0);
}

TEST_F(OpenDrawingsTest, AViewShowingNoneOfTheDrawingOrNoViewOpensAtTheExtents) {
  // A view saved away from everything drawn.
  run({"line", "50000,50000", "60000,56000", "", "zoom", "c", "0,0", "100", "saveas",
       at("away.dxf"), "erase", "all", "", "saveas", at("empty.dxf")});
  // Files without tables: a line, and nothing at all.
  write(
      "bare.dxf",
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n");
  write("nothing.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  struct Case {
    const char* file;
    geom::Point3d center;
    double size;
  } cases[] = {
      // The extents 10000 wide and 6000 high, fitted 4 wide for 3 high.
      {"away.dxf", {55000, 53000, 0}, 7500},
      // Nothing drawn: the view it was saved with.
      {"empty.dxf", {0, 0, 0}, 100},
      {"bare.dxf", {50, 25, 0}, 75},
      // Nothing drawn and no view: the host's own.
      {"nothing.dxf", {0, 0, 0}, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::copy_file(dir_ / c.file, dir_ / (std::string("open_") + c.file));
    run({"open", at(std::string("open_") + c.file)});
    ASSERT_EQ(session_.currentDocument()->path(), dir_ / (std::string("open_") + c.file));
    EXPECT_NEAR(viewCenter().x, c.center.x, 1e-9);
    EXPECT_NEAR(viewCenter().y, c.center.y, 1e-9);
    EXPECT_NEAR(viewSize(), c.size, 1e-9);
  }
}

TEST_F(OpenDrawingsTest, DrawingsListsTheOpenDrawingsAndMakesOneCurrent) {
  run({"saveas", at("first.dxf")});
  write("second.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  run({"open", at("second.dxf"), "line", "0,0", "10,0", ""});
  const std::vector<editor::Document*> docs = session_.documents();
  ASSERT_EQ(docs.size(), 2u);
  printed();

  // The list: numbers in the order opened, the current one marked, changes marked; a number.
  run({"drawings", "1"});
  std::string out = printed();
  EXPECT_NE(out.find("\n  1  " + at("first.dxf") + "\n* 2  " + at("second.dxf") +
                     "  (changed)\nDrawing to make current (number or name) <2>: "),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\nCurrent drawing: " + at("first.dxf")), std::string::npos) << out;
  EXPECT_EQ(session_.currentDocument(), docs[0]);

  // A name, in any case and without its extension; one that names none is asked again.
  run({"drawings", "nothing", "7", "SECOND"});
  out = printed();
  EXPECT_NE(out.find("\nNo open drawing is numbered or named nothing."), std::string::npos) << out;
  EXPECT_NE(out.find("\nNo open drawing is numbered or named 7."), std::string::npos) << out;
  EXPECT_EQ(session_.currentDocument(), docs[1]);

  // Enter keeps the current one.
  run({"drawings", ""});
  EXPECT_EQ(printed().find("Current drawing"), std::string::npos);
  EXPECT_EQ(session_.currentDocument(), docs[1]);
}

}  // namespace
}  // namespace host::commands
