// The font conversion's style list must show a cut cell's whole text in a tip while the pointer
// rests on it, hide it when the pointer moves off or a key is pressed, and start the edit of a
// row's label on a click with Alt held, driven as a person at the terminal or a script drives
// the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

namespace fs = std::filesystem;

constexpr const char* kLongFont = "a-very-long-font-file-name-that-is-cut.shx";

// The first row's cells (header 20 pixels, rows 16): Style at x 5 ("LONG" fits its 70
// pixels), UniFont at x 75 (the long font file is cut in its 140).
constexpr const char* kStyleCell = "5 25";
constexpr const char* kFontCell = "75 25";

class TextConvTips : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host_.load("QvTextConv"), "");
    host::db::Database& db = host_.db();
    auto style = std::make_unique<host::db::TextStyleTableRecord>();
    style->setName("LONG");
    style->setFileName(kLongFont);
    ASSERT_FALSE(host::db::addRecordTo(db, db.textStyleTableId(), std::move(style)).isNull());
  }
  // The script's run; its failure, or "".
  std::string run(const std::string& script) {
    std::string error;
    if (!host_.runScript(script, &error)) return error.empty() ? "failed" : error;
    if (host_.presenter().failed()) return host_.presenter().errors().front();
    return "";
  }
  std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  qvtest::TempInstall install_;
  qvtest::HeadlessHost host_;
};

TEST_F(TextConvTips, APersonSeesTheTipUnderThePointerAndAltClickEditsTheLabel) {
  const fs::path shown = install_.root() / "tip.svg", editing = install_.root() / "edit.svg";
  std::istringstream typed(
      std::string("point 1000 ") + kStyleCell + " move\n" + "point 1000 " + kFontCell + " move\n" +
      "picture " + shown.string() + "\n" + "point 1000 " + kStyleCell + " move\n" + "point 1000 " +
      kFontCell + " move\n" + "focus 1000\nkey a\n" + "point 1000 " + kFontCell + " alt\n" +
      "1000 = NEW\n" + "picture " + editing.string() + "\n" + "key Enter\nend\n");
  std::ostringstream out;
  host::ui::TerminalPresenter person(typed, out);
  host::ui::setPresenter(&person);
  const std::string opened = run("TextConv\n");
  const bool acted = person.actOnWindow("129");
  host::ui::setPresenter(&host_.presenter());
  ASSERT_EQ(opened, "");
  ASSERT_TRUE(acted) << out.str();
  const std::string said = out.str();
  // Over a cell that fits nothing shows; over the cut one the tip names the whole file; off it,
  // and with a key pressed, the tip goes.
  const std::string tip = std::string("  1000 tip \"") + kLongFont + "\"\n";
  const std::size_t first = said.find(tip);
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find("129> 129> " + tip), first - 10) << said;  // none over LONG before it
  EXPECT_NE(said.find("129>   1000 tip hidden\n", first), std::string::npos) << said;
  EXPECT_NE(said.find("129> 129>   1000 tip hidden\n"), std::string::npos) << said;  // key a
  EXPECT_EQ(said.find("? "), std::string::npos) << said;
  const std::string svg = read(shown);
  EXPECT_NE(svg.find(std::string(">") + kLongFont + "</text>"), std::string::npos) << svg;
  // Alt with a click opened the row's label for editing, which takes what is typed.
  EXPECT_NE(read(editing).find(">NEW</text>"), std::string::npos) << read(editing);
  EXPECT_EQ(run("quit\n"), "");
}

// Scripts edit a label as a person does: a click with Alt held opens it, typing and Enter end
// it; without Alt nothing is open to type into and the script stops there.
TEST_F(TextConvTips, AScriptOpensTheLabelEditOnlyWithAlt) {
  struct Case {
    const char* click;
    bool edits;
  } cases[] = {{" alt", true}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    const std::string failure = run(std::string("TextConv\n#window 129\n#point 1000 ") + kFontCell +
                                    c.click + "\n#set 1000 NEW\n#key Enter\n#close 1\n#end\n");
    if (c.edits) {
      EXPECT_EQ(failure, "");
    } else {
      EXPECT_NE(failure.find("set 1000"), std::string::npos) << failure;
    }
  }
}

}  // namespace
}  // namespace texttest
