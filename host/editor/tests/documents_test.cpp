// Several open drawings: the current one, reading another and coming back, per-drawing
// variables, saving and reopening, temporary vectors and dragging.
#include <gtest/gtest.h>
#include <unistd.h>
#include <string>

#include <filesystem>

#include "host/db/line.h"
#include "host/editor/display.h"
#include "host/editor/open_document_search.h"
#include "host/editor/session.h"

namespace host::editor {
namespace {

using geom::Point3d;

TEST(Documents, GuardWalkFindsTheSameCommandInAnotherDrawingAndComesBack) {
  Session s;
  Document& a = s.newDocument();
  Document& b = s.newDocument();
  Document& c = s.newDocument();
  ASSERT_EQ(s.currentDocument(), &c);
  EXPECT_EQ(a.name(), "Drawing1.dwg");
  EXPECT_EQ(c.name(), "Drawing3.dwg");
  // A wall command suspended in B; C runs it again.
  ASSERT_EQ(s.sysvars().set(&b, "CMDNAMES", db::TypedValue(RTSTR, "QVWALLDRAW"), true),
            ErrorStatus::eOk);
  std::string found;
  s.commands().addCommand("QV_TEST", "QvWallDraw", "WallDraw", kCmdModal, [&] {
    Document* here = s.currentDocument();
    std::string mine = s.activeCommand();
    for (Document* other : s.documents()) {
      if (other == here) continue;
      s.setCurrentForReading(*other);
      if (s.activeCommand() == mine) found = other->name();
    }
    s.setCurrentForReading(*here);
  });
  EXPECT_EQ(s.runCommand("wallDRAW"), RTNORM);
  EXPECT_EQ(found, "Drawing2.dwg");
  EXPECT_EQ(s.currentDocument(), &c);
  EXPECT_EQ(s.activeCommand(), "");
  // Variables of one drawing are its own; session variables are shared.
  ASSERT_EQ(s.sysvars().set(&a, "FILEDIA", db::TypedValue(RTSHORT, 0)), ErrorStatus::eOk);
  EXPECT_EQ(s.sysvars().getShort(&c, "FILEDIA", 9), 0);
  EXPECT_EQ(s.sysvars().getString(&b, "CMDNAMES"), "QVWALLDRAW");
  EXPECT_EQ(s.sysvars().getString(&a, "CMDNAMES"), "");
}

// A module loading inside a command registers its group while the command runs.
TEST(Documents, CommandThatRegistersManyCommandsFinishesCleanly) {
  Session s;
  s.newDocument();
  int ran = 0;
  s.commands().addCommand("QV_TEST", "QvLoader", "LOADER", kCmdModal, [&] {
    for (int i = 0; i < 200; ++i)
      s.commands().addCommand("QV_MORE", "QvMore" + std::to_string(i), "MORE" + std::to_string(i),
                              kCmdModal, [] {});
    ++ran;
  });
  EXPECT_EQ(s.runCommand("LOADER"), RTNORM);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(s.runCommand("MORE199"), RTNORM);
}

TEST(Documents, SaveClearsDbmodAndReopensTheSameDrawing) {
  Session s;
  Document& doc = s.newDocument();
  db::ObjectId id;
  ASSERT_EQ(
      doc.database().appendEntity(std::make_unique<db::Line>(Point3d(0, 0), Point3d(5, 5)), id),
      ErrorStatus::eOk);
  EXPECT_TRUE(doc.isModified());
  auto dir =
      std::filesystem::temp_directory_path() / ("qv_documents_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_EQ(s.saveDocument(doc, dir / "plan.dwg"), ErrorStatus::eOk);
  EXPECT_FALSE(doc.isModified());
  EXPECT_EQ(s.sysvars().getShort(&doc, "DBMOD", 9), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "plan.dxf"));
  Document* again = nullptr;
  ASSERT_EQ(s.openDocument(dir / "plan.dwg", again), ErrorStatus::eOk);
  EXPECT_EQ(s.currentDocument(), again);
  EXPECT_EQ(again->database().modelSpaceEntities().size(), 1u);
  EXPECT_EQ(s.documents().size(), 2u);
  ASSERT_EQ(s.closeDocument(*again), ErrorStatus::eOk);
  EXPECT_EQ(s.currentDocument(), &doc);
  Document* missing = nullptr;
  EXPECT_EQ(s.openDocument(dir / "nothing.dwg", missing), ErrorStatus::eFileNotFound);
  std::filesystem::remove_all(dir);
}

// A drawing asked for again by another spelling of its file must be found among the open ones:
// a second copy opened beside it would save over the first.
TEST(Documents, AnOpenDrawingIsFoundByEverySpellingOfItsFile) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("qv_documents_find_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "sub");
  Session s;
  s.newDocument();  // untitled: no file names it
  Document& plan = s.newDocument();
  ASSERT_EQ(s.saveDocument(plan, dir / "A101.dxf"), ErrorStatus::eOk);
  Document& other = s.newDocument();
  ASSERT_EQ(s.saveDocument(other, dir / "A102.dxf"), ErrorStatus::eOk);
  std::filesystem::create_symlink(dir / "A101.dxf", dir / "linked.dxf");
  struct Case {
    std::filesystem::path asked;
    const Document* found;
  };
  const Case cases[] = {
      {dir / "A101.dxf", &plan},   {dir / "A101.dwg", &plan},  {dir / "sub/../A101.dxf", &plan},
      {dir / "linked.dxf", &plan}, {dir / "A102.dwg", &other}, {dir / "A103.dxf", nullptr},
      {"Drawing1.dwg", nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(findOpenDocument(s, c.asked), c.found) << c.asked;
  std::filesystem::remove_all(dir);
}

TEST(Display, TemporaryVectorsUntilRedrawAndDragFollowsTheCursor) {
  Session s;
  Document& doc = s.newDocument();
  QueueInput input{InputToken::of(Point3d(100, 0))};
  s.pushInput(input);
  db::ObjectId id;
  doc.database().appendEntity(std::make_unique<db::Line>(Point3d(0, 0), Point3d(10, 0)), id);
  grDraw(Point3d(0, 0), Point3d(1, 1), 1);
  EXPECT_EQ(doc.tempVectors().all().size(), 1u);
  redraw();
  EXPECT_TRUE(doc.tempVectors().all().empty());

  Point3d cursor;
  int rc = dragEntities(
      {id}, "\nSecond point: ",
      [](const Point3d& p, geom::Matrix3d& m) {
        m = geom::Matrix3d::translation(p - Point3d(0, 0));
        return true;
      },
      cursor);
  EXPECT_EQ(rc, RTNORM);
  EXPECT_EQ(cursor, Point3d(100, 0));
  ASSERT_EQ(doc.tempVectors().all().size(), 4u);
  EXPECT_EQ(doc.tempVectors().all()[0].from, Point3d(100, 0));
  EXPECT_FALSE(isHighlighted(id));
  highlight(id, true);
  EXPECT_TRUE(isHighlighted(id));
}

}  // namespace
}  // namespace host::editor
