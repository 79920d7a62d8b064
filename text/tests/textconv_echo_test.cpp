// A person at the terminal who picks a new font for one row of the font conversion's style list
// must be told that one row changed; the echo counted the whole list ("(3 rows)"), which reads
// as three styles changed.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "host/db/database.h"
#include "host/db/symbol_table.h"
#include "host/db/text_style_table_record.h"
#include "host/ui/presenter.h"
#include "host/ui/terminal_presenter.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace texttest {
namespace {

TEST(TextConvEcho, AFontChosenForOneRowSaysOneRowChanged) {
  qvtest::TempInstall install;
  qvtest::HeadlessHost host;
  ASSERT_EQ(host.load("QvTextConv"), "");
  host::db::Database& db = host.db();
  for (const char* name : {"가", "나"}) {
    auto style = std::make_unique<host::db::TextStyleTableRecord>();
    style->setName(name);
    style->setFileName("missing.shx");
    ASSERT_FALSE(host::db::addRecordTo(db, db.textStyleTableId(), std::move(style)).isNull());
  }
  // Every style listed (three rows), the second chosen, then the second font of the list.
  std::istringstream typed("click 1009\nselect 1000 1\nselect 1004 1\nend\n");
  std::ostringstream out;
  host::ui::TerminalPresenter person(typed, out);
  host::ui::setPresenter(&person);
  std::string error;
  const bool opened = host.runScript("TextConv\n", &error);
  const bool acted = person.actOnWindow("129");
  host::ui::setPresenter(&host.presenter());
  ASSERT_TRUE(opened) << error;
  ASSERT_TRUE(acted) << out.str();
  // The echo's line of the list after the font was chosen: its row, and how many changed.
  std::string changed;
  std::istringstream said(out.str());
  for (std::string line; std::getline(said, line);)
    if (line.find("  1000 = ") != std::string::npos) changed = line;
  EXPECT_NE(changed.find("가 | missing.shx->"), std::string::npos) << out.str();
  EXPECT_TRUE(changed.ends_with(" (1 row changed)")) << changed;
  EXPECT_TRUE(host.runScript("quit\n"));
}

}  // namespace
}  // namespace texttest
