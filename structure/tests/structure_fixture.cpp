/*
 * Runs the structure commands inside the host and reads back what they leave behind. A test first
 * puts lists and settings into Structure.INI, then runs a command, either by script lines or with
 * a function that works the open dialog. Both ways take the host's output, so each run returns its
 * own messages. The drawing is then read from model space, with erased entities skipped, and saved
 * lists are read from the same INI file.
 */
#include "structure/tests/structure_fixture.h"

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/text.h"
#include "host/geom/extents.h"
#include "host/os/ini_file.h"
#include "host/ui/list_controls.h"

namespace structuretest {

// A dialog that the hands leave open is closed as cancelled, so the command always gets an answer.
// One they ended themselves keeps its end code.
int HandsPresenter::runModal(host::ui::DialogView& view) {
  auto* d = dynamic_cast<host::ui::Dialog*>(&view);
  if (d && hands) hands(*d);
  if (!view.isEnded()) view.close(host::ui::IDCANCEL);
  return view.endCode();
}

// The presenter is global to the host, so the usual one is put back before the result is checked,
// and a failed run cannot leave this one in place.
std::string StructureTest::withHands(const std::string& command,
                                     const std::function<void(host::ui::Dialog&)>& hands) {
  user.hands = hands;
  host::ui::setPresenter(&user);
  std::string error;
  const bool ok = host.runScript(command + "\n", &error);
  host::ui::setPresenter(&host.presenter());
  EXPECT_TRUE(ok) << error;
  return host.takeOutput();
}

// Joins the cells of a row with bars, so S1 and A read as "S1|A". A dialog without list 1180 gives
// no rows.
std::vector<std::string> StructureTest::listRows(host::ui::Dialog& d) {
  std::vector<std::string> out;
  const auto* list = d.get<host::ui::ReportList>(1180);
  for (int r = 0; list && r < list->count(); ++r) {
    std::string row;
    for (int c = 0; c < list->columnCount(); ++c)
      row += (c ? "|" : "") + list->itemText(r, c);
    out.push_back(row);
  }
  return out;
}

void StructureTest::SetUp() {
  // An empty string means the module loaded. A fatal failure here keeps the test body from
  // running.
  ASSERT_EQ(host.load("Structure"), "");
}

void StructureTest::writeRows(const std::string& section, const std::vector<std::string>& records) {
  const auto ini = install.info() / "Structure.INI";
  // With neither key nor value the section is cleared, so a shorter list leaves no DATA entries of
  // a longer one behind.
  host::os::writeProfileString(section, std::nullopt, std::nullopt, ini);
  host::os::writeProfileString(section, "COUNT", std::to_string(records.size()), ini);
  for (std::size_t i = 0; i < records.size(); ++i)
    host::os::writeProfileString(section, "DATA" + std::to_string(i), records[i], ini);
}

void StructureTest::writeSetting(const std::string& key, const std::string& value) {
  host::os::writeProfileString("TABLE SETTING", key, value, install.info() / "Structure.INI");
}

std::string StructureTest::setting(const std::string& section, const std::string& key) {
  // A missing key reads as "?", which a check can tell from a value saved empty.
  return host::os::getProfileString(section, key, "?", install.info() / "Structure.INI");
}

std::string StructureTest::script(const std::string& lines) {
  std::string error;
  const bool ok = host.runScript(lines, &error);
  // The output is taken before the checks so that it can go into the failure message. A script can
  // also fail inside a dialog, which the presenter records, so both results are checked.
  const std::string out = host.takeOutput();
  EXPECT_TRUE(ok) << error << out;
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
  return out;
}

std::vector<TextSeen> StructureTest::texts() {
  std::vector<TextSeen> out;
  host::db::Database& db = host.db();
  for (host::db::ObjectId id : db.modelSpaceEntities()) {
    const auto* t = dynamic_cast<const host::db::Text*>(db.peek(id));
    if (!t || t->isErased()) continue;
    // Uses the alignment point, the place the text is justified to, so expected places do not
    // depend on the width of the letters.
    out.push_back(
        {t->textString(), t->alignmentPoint(), t->height(), t->colorIndex(), t->textStyleName()});
  }
  return out;
}

const TextSeen* StructureTest::findText(const std::string& text) {
  // The result points into this list, which the next call replaces. Finish with one text before
  // looking for another.
  static std::vector<TextSeen> seen;
  seen = texts();
  for (const TextSeen& t : seen)
    if (t.text == text) return &t;
  return nullptr;
}

std::vector<InsertSeen> StructureTest::inserts() {
  std::vector<InsertSeen> out;
  host::db::Database& db = host.db();
  for (host::db::ObjectId id : db.modelSpaceEntities()) {
    const auto* b = dynamic_cast<const host::db::BlockReference*>(db.peek(id));
    if (!b || b->isErased()) continue;
    host::geom::Extents3d box;
    b->extents(box);
    out.push_back({b->blockName(), b->position(), b->scaleFactors().x, box.min(), box.max()});
  }
  return out;
}

int StructureTest::countColour(const std::string& kind, int colour) {
  int n = 0;
  host::db::Database& db = host.db();
  for (host::db::ObjectId id : db.modelSpaceEntities()) {
    const auto* e = dynamic_cast<const host::db::Entity*>(db.peek(id));
    if (e && !e->isErased() && e->dxfName() == kind && e->colorIndex() == colour) ++n;
  }
  return n;
}

// The column list dialog run on two columns and two slabs with `steps`, then the names the
// lists saved begin with.
void StructureTest::expectListsAfter(const std::string& steps,
                                     const std::vector<std::string>& columns,
                                     const std::vector<std::string>& slabs) {
  writeRows("COLUMN LIST", {"C1_B_600_800_", "C9_B_"});
  writeRows("SLAB LIST", {"S1_A_150_", "S2_A_150_"});
  script("S_COLUMN_LIST_DRAW\n#dialog 1177\n" + steps);
  // Stops at a wrong count, before any entry is compared.
  ASSERT_EQ(setting("COLUMN LIST", "COUNT"), std::to_string(columns.size()));
  for (std::size_t i = 0; i < columns.size(); ++i)
    EXPECT_EQ(setting("COLUMN LIST", "DATA" + std::to_string(i)).substr(0, columns[i].size()),
              columns[i]);
  ASSERT_EQ(setting("SLAB LIST", "COUNT"), std::to_string(slabs.size()));
  // Slabs are compared by three characters, so the expected names include the separator, as in
  // "S1_". Columns are compared over the length of the expected text.
  for (std::size_t i = 0; i < slabs.size(); ++i)
    EXPECT_EQ(setting("SLAB LIST", "DATA" + std::to_string(i)).substr(0, 3), slabs[i]);
}

}  // namespace structuretest
