/*
 * Opens, fills, edits and reads the area list window for the tests. The window and the settings
 * are globals of the area module, so they are dropped both before and after a test to keep its
 * state from reaching the next. The helpers for rows and cells use that global window, so open has
 * to run first.
 */
#include "area/tests/area_fixture.h"

#include "area/area_commands.h"
#include "area/area_config.h"
#include "area/area_records.h"
#include "host/db/database.h"
#include "host/db/text.h"
#include "host/ui/host_dialogs.h"
#include "runtime/entity_helpers.h"

namespace areatest {

using qv::area::AppendPieceItem;
using qv::area::CAreaListDlg;
using qv::area::g_pAreaListDlg;
using qv::area::refillAreaRows;

void AreaTest::SetUp() {
  qv::area::dropAreaListWindow();
  qv::area::areaConfig.reset();
}

void AreaTest::TearDown() {
  qv::area::dropAreaListWindow();
  qv::area::areaConfig.reset();
}

CAreaListDlg& AreaTest::open() {
  QvArvex();
  EXPECT_NE(g_pAreaListDlg, nullptr);
  return *g_pAreaListDlg;
}

void AreaTest::row(int number, const std::string& formula, double area, host::db::ObjectId text) {
  // The record goes into the list first; the refill then brings the window's rows in line with it.
  AppendPieceItem(number, formula, area, text);
  refillAreaRows();
}

// Turns a column id into its present position in the window, or -1 when no shown column carries
// it.
int AreaTest::visible(int column) {
  host::ui::ReportList* list = g_pAreaListDlg->List().Window();
  for (int c = 0; c < list->columnCount(); ++c)
    if (g_pAreaListDlg->List().GetColumnSubItem(c) == column) return c;
  return -1;
}

std::string AreaTest::cell(int row, int column) {
  return g_pAreaListDlg->List().GetCellText(row, visible(column));
}

void AreaTest::edit(int row, int column, const std::string& text) {
  CGfxListControl& list = g_pAreaListDlg->List();
  // A failed assertion leaves this helper before typing, but the calling test goes on.
  ASSERT_NE(list.EditCell(row, visible(column)), nullptr) << "row " << row << " column " << column;
  list.EditorType(text);  // replaces the selected cell text
  list.EditorKey(qv::kKeyReturn);
}

host::db::ObjectId AreaTest::numberText(const std::string& text) {
  host::db::ObjectId id;
  EXPECT_EQ(AddTextEntity(id, text, {0, 0, 0}, 2.5, 0, 1, 2), host::ErrorStatus::eOk);
  return id;
}

host::db::ObjectId AreaTest::line() {
  host::db::ObjectId id;
  EXPECT_EQ(AddLineEntity(id, {0, 0, 0}, {10, 0, 0}, 256), host::ErrorStatus::eOk);
  return id;
}

bool AreaTest::erased(host::db::ObjectId id) {
  return id.isErased();
}

std::string AreaTest::textOf(host::db::ObjectId id) {
  // The "?" makes a comparison fail readably when the entity is not a text.
  const auto* t = dynamic_cast<const host::db::Text*>(id.database()->peek(id));
  return t ? t->textString() : "?";
}

}  // namespace areatest
