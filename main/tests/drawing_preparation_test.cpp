// Every drawing is prepared for the product as it opens (the text style HGTXT, the layers of the
// layer table). Fault guarded against: that preparation counted as the person's change, so
// that a drawing nobody touched asks to be saved at QUIT.
#include <filesystem>

#include "host/db/symbol_table.h"
#include "host/editor/session.h"
#include "main/tests/main_fixture.h"

namespace qvtest {
namespace {

class DrawingPreparationTest : public MainModuleTest {
 protected:
  bool prepared() {
    return !host.db().findRecord(host::db::Database::kTextStyleTable, "HGTXT").isNull() &&
           !host.db().findRecord(host::db::Database::kLayerTable, "WAL").isNull();
  }
  int dbmod() { return host.session().sysvars().getShort(&doc(), "DBMOD", -1); }
};

TEST_F(DrawingPreparationTest, APreparedDrawingNobodyTouchedHasNoChanges) {
  const std::filesystem::path file = install.root() / "plan.dxf";
  writeBlockDrawing(file, 100);
  struct Case {
    const char* what;
    void (*open)(host::editor::Session&, const std::filesystem::path&);
  } cases[] = {
      {"open when the module loaded", [](host::editor::Session&, const std::filesystem::path&) {}},
      {"a new drawing",
       [](host::editor::Session& s, const std::filesystem::path&) { s.newDocument(); }},
      {"a drawing opened",
       [](host::editor::Session& s, const std::filesystem::path& f) {
         host::editor::Document* opened = nullptr;
         ASSERT_EQ(s.openDocument(f, opened), host::ErrorStatus::eOk);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open(host.session(), file);
    EXPECT_TRUE(prepared());
    EXPECT_FALSE(doc().isModified());
    // What QUIT asks by.
    run("id\n0,0\n");
    EXPECT_EQ(dbmod(), 0);
  }
}

TEST(DrawingPreparation, ADrawingWithChangesKeepsThemThroughThePreparation) {
  TempInstall install;
  HeadlessHost host;
  std::string error;
  ASSERT_TRUE(host.runScript("line\n0,0\n100,0\n\n", &error)) << error;
  ASSERT_EQ(host.load("Qv90Main"), "");
  ASSERT_FALSE(host.db().findRecord(host::db::Database::kTextStyleTable, "HGTXT").isNull());
  ASSERT_TRUE(host.runScript("id\n0,0\n", &error)) << error;
  EXPECT_EQ(host.session().sysvars().getShort(host.session().currentDocument(), "DBMOD", -1), 1);
}

}  // namespace
}  // namespace qvtest
