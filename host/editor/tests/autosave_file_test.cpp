// An autosave file opened as a drawing of its own was saved into itself, and beside its drawing
// two open documents held one file: it opens as the drawing it belongs to, in that drawing's
// place, and its older copies are named so that no autosave writes over them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/db/line.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/editor/autosave_file.h"
#include "host/editor/document.h"
#include "host/editor/session.h"

namespace host::editor {
namespace {

namespace fs = std::filesystem;

TEST(AutosaveFile, TheDrawingOfAnAutosaveFileAndItsOlderNames) {
  const fs::path dir = fs::temp_directory_path() / ("qv_autosave_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Case {
    const char* autosave;
    const char* drawing;
  } cases[] = {
      {"plan.sv$", "plan.dxf"},
      {"plan.SV$", "plan.dxf"},
      {"plan.older.sv$", "plan.dxf"},
      {"plan.older-12.sv$", "plan.dxf"},
      {"plan.olderx.sv$", "plan.olderx.dxf"},
      {"plan.older-.sv$", "plan.older-.dxf"},
      {"1층 평면도.sv$", "1층 평면도.dxf"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(isAutosaveFile(dir / c.autosave)) << c.autosave;
    EXPECT_EQ(drawingOfAutosave(dir / c.autosave), dir / c.drawing) << c.autosave;
  }
  EXPECT_FALSE(isAutosaveFile(dir / "plan.dxf"));
  EXPECT_EQ(autosaveFileOf(dir / "plan.dwg"), dir / "plan.sv$");
  EXPECT_EQ(olderAutosaveName(dir / "plan.sv$"), dir / "plan.older.sv$");
  std::ofstream(dir / "plan.older.sv$") << "kept";
  EXPECT_EQ(olderAutosaveName(dir / "plan.sv$"), dir / "plan.older-2.sv$");
  fs::remove_all(dir);
}

TEST(AutosaveFile, AnAutosaveOpensAsItsDrawingInThePlaceOfTheDrawingOpenWithoutChanges) {
  const fs::path dir =
      fs::temp_directory_path() / ("qv_autosave_open_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Session s;
  Document& first = s.newDocument();
  ASSERT_EQ(s.saveDocument(first, dir / "plan.dxf"), ErrorStatus::eOk);
  db::Database work;
  db::ObjectId id;
  ASSERT_EQ(work.appendEntity(
                std::make_unique<db::Line>(geom::Point3d(0, 0, 0), geom::Point3d(100, 0, 0)), id),
            ErrorStatus::eOk);
  ASSERT_EQ(dxf::writeDxfFile(work, dir / "plan.sv$"), ErrorStatus::eOk);

  Document* opened = nullptr;
  ASSERT_EQ(s.openDocument(dir / "plan.sv$", opened), ErrorStatus::eOk);
  EXPECT_EQ(opened->path(), dir / "plan.dxf");
  EXPECT_EQ(opened->extension<OpenedFromAutosave>().file, dir / "plan.sv$");
  EXPECT_EQ(s.documents(), std::vector<Document*>{opened});
  EXPECT_EQ(opened->database().modelSpaceEntities().size(), 1u);
  // A save puts the work in the drawing's file, not in the autosave.
  ASSERT_EQ(s.saveDocument(*opened), ErrorStatus::eOk);
  EXPECT_EQ(dxf::readDxfFile(dir / "plan.dxf").db->modelSpaceEntities().size(), 1u);

  // With changes not saved, the drawing open is not replaced.
  ASSERT_EQ(opened->database().appendEntity(
                std::make_unique<db::Line>(geom::Point3d(0, 0, 0), geom::Point3d(0, 100, 0)), id),
            ErrorStatus::eOk);
  Document* again = nullptr;
  std::string error;
  EXPECT_EQ(s.openDocument(dir / "plan.sv$", again, &error), ErrorStatus::eWasOpenForWrite);
  EXPECT_NE(error.find("is open with changes not saved"), std::string::npos) << error;
  EXPECT_EQ(s.documents().size(), 1u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace host::editor
