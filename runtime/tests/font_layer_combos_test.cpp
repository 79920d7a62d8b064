// Font, big-font and layer combos: what they list (TrueType families, shape fonts by their
// first line, table rows and drawing layers), what they select, and the messages they send.
#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "host/db/layer_table_record.h"
#include "host/editor/session.h"
#include "host/editor/sysvars.h"
#include "host/os/codepage.h"
#include "host/os/text_columns.h"
#include "host/ui/dialog.h"
#include "runtime/font_combos.h"
#include "runtime/layer_combo.h"
#include "runtime/system_colors.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

// Runs the font, big font and layer combos inside one headless dialog and checks what they list,
// select and send. A test first writes shape files or a layer table into a temporary install, then
// attaches a combo to its dialog control with SubclassItem, fills it, and reads the control back.
// The dialog writes the messages it receives into one vector of strings, so their order can be
// compared as well as their content. User picks are queued on the presenter and played while
// doModal runs.
constexpr int kFont = 1300, kBigFont = 1301, kLayer = 1302, kSwatch = 1303, kLabel = 1304;

// The handlers registered here capture this, so the dialog has to stay at one address; the fixture
// holds it through a unique_ptr. The combo members start unattached and work on the controls made
// in the constructor once SubclassItem has been called.
struct ComboDialog : host::ui::Dialog {
  ComboDialog() : Dialog(500) {
    addCombo(kFont);
    addCombo(kBigFont);
    addCombo(kLayer);
    addButton(kSwatch, "").setSize(40, 20);
    addStatic(kLabel, "");
    onMessage(qv::kMsgFontChosen, record("font"));
    onMessage(qv::kMsgBigFontChosen, record("bigfont"));
    onMessage(qv::kMsgLayerChosen, record("layer"));
    // The colour arrives as the number itself in the second parameter, not as a pointer to text,
    // so it cannot go through record().
    onMessage(qv::kMsgColorShown, [this](std::uintptr_t, std::intptr_t l) {
      messages.push_back("color " + std::to_string(l));
      return 0;
    });
  }
  // The second parameter carries a pointer to the chosen text. It is copied into the string at
  // once, so the sender's buffer has to live only as long as the call. The label is captured by
  // value because the argument is a temporary.
  MessageHandler record(const std::string& what) {
    return [this, what](std::uintptr_t, std::intptr_t l) {
      messages.push_back(what + " " + reinterpret_cast<const char*>(l));
      return 0;
    };
  }
  std::vector<std::string> messages;
  CFontCombo font;
  CBigFontCombo bigFont;
  CLayerCombo layer;
};

class CombosTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves this helper, not the test that called it.
  void setPrefix(const std::string& prefix) {
    auto& s = host::editor::Session::current();
    ASSERT_EQ(s.sysvars().set(nullptr, "ACADPREFIX",
                              host::db::TypedValue(host::editor::RTSTR, prefix), true),
              host::ErrorStatus::eOk);
  }
  // Writes one shape file of each kind and returns their folder. The kind stands in the first line
  // alone, and the names mix upper and lower case because the lists are expected to show them in
  // lower case. Binary mode keeps the CR LF and the bytes after it as written.
  std::filesystem::path shapes(const std::string& folder) {
    const auto dir = install_.root() / folder;
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const char* first) {
      std::ofstream(dir / name, std::ios::binary) << first << "\r\n\x1A\x01\x02";
    };
    write("Uni.shx", "AutoCAD-86 UNIFONT 1.0");
    write("BIGKOR.SHX", "AutoCAD-86 bigfont 1.0");
    write("simplex.shx", "AutoCAD-86 shapes 1.0");
    return dir;
  }
  ComboDialog& dialog() { return *dialog_; }
  void attach() {
    ASSERT_TRUE(dialog().font.SubclassItem(kFont, dialog()));
    ASSERT_TRUE(dialog().bigFont.SubclassItem(kBigFont, dialog()));
  }

  // Members are built in this order and destroyed in reverse, so the dialog goes before the host,
  // and the host before the install folder.
  qvtest::TempInstall install_;
  qvtest::HeadlessHost host_;
  std::unique_ptr<ComboDialog> dialog_ = std::make_unique<ComboDialog>();
};

TEST_F(CombosTest, FontsAreTrueTypeFamiliesAndUnicodeShapeFonts) {
  const auto dir = shapes("fonts");
  setPrefix(dir.string() + ";" + (install_.root() / "missing").string());
  attach();
  dialog().font.FillFonts("uni", kBigFont, dialog());
  auto* font = dialog().get<host::ui::ComboBox>(kFont);
  auto* big = dialog().get<host::ui::ComboBox>(kBigFont);
  const std::vector<std::string> families = qv::TrueTypeFamilies();
  // Of the three shape files just Uni.shx joins the families, hence the one extra item: BIGKOR.SHX
  // belongs to the other combo and the plain shapes file to neither. The missing folder on the
  // path adds nothing and stops nothing.
  ASSERT_EQ(font->count(), int(families.size()) + 1);
  const int uni = font->findStringExact(-1, "uni.shx");
  ASSERT_GE(uni, 0);
  EXPECT_EQ(font->itemData(uni), qv::kShapeFont);
  EXPECT_EQ(font->findStringExact(-1, "simplex.shx"), -1);
  ASSERT_EQ(big->count(), 1);
  EXPECT_EQ(big->itemText(0), "bigkor.shx");
  // Asked for by the start of its name; a shape font leaves the big fonts enabled.
  EXPECT_EQ(font->curSel(), uni);
  EXPECT_EQ(dialog().font.GetSelectedKind(), qv::kShapeFont);
  EXPECT_TRUE(big->enabled());
  EXPECT_TRUE(dialog().messages.empty());  // filling tells nobody

  // A face that is not there: the first item.
  dialog().font.FillFonts("no such face", kBigFont, dialog());
  EXPECT_EQ(font->curSel(), 0);
  // With no TrueType family on the machine the first item is uni.shx, and these two checks would
  // not hold.
  if (!families.empty()) {
    EXPECT_EQ(font->itemData(0), qv::kTrueTypeFont);
    EXPECT_FALSE(big->enabled());
  }
}

TEST_F(CombosTest, PickingAShapeFontEnablesTheBigFontsAndTellsBigFontFirst) {
  setPrefix(shapes("fonts").string());
  attach();
  host_.presenter().expectDialog(500);
  dialog().font.FillFonts("", kBigFont, dialog());
  // The index is looked up because the list also holds the machine's TrueType families, whose
  // number varies.
  const int uni = dialog().get<host::ui::ComboBox>(kFont)->findStringExact(-1, "uni.shx");
  host_.presenter().select(kFont, uni).select(kBigFont, 0).close(host::ui::IDOK);
  dialog().bigFont.SelectFont("", &dialog());
  EXPECT_EQ(dialog().doModal(), host::ui::IDOK);
  // Comparing the whole vector fixes the order too: a big font message stands on either side of
  // the font message.
  EXPECT_EQ(dialog().messages,
            (std::vector<std::string>{"bigfont bigkor.shx", "font uni.shx", "bigfont bigkor.shx"}));
  EXPECT_TRUE(dialog().get<host::ui::ComboBox>(kBigFont)->enabled());
  EXPECT_EQ(dialog().bigFont.GetSelectedText(), "bigkor.shx");
}

TEST_F(CombosTest, AnEmptySupportPathListsNoShapeFonts) {
  setPrefix("");
  attach();
  dialog().font.FillFonts("", kBigFont, dialog());
  // The count is the families alone, without the extra item that Uni.shx gives when its folder is
  // on the path.
  EXPECT_EQ(dialog().get<host::ui::ComboBox>(kFont)->count(), int(qv::TrueTypeFamilies().size()));
  EXPECT_EQ(dialog().get<host::ui::ComboBox>(kBigFont)->count(), 0);
}

// Builds one fixed-width table line. The fields are 3, 33, 15, 12 and 10 wide, so the layer name
// starts at offset 36, the colour at 51 and the linetype at 63.
std::string row(const char* code, const char* layer, int color) {
  return host::os::padField(code, 3) + host::os::padField("", 33) + host::os::padField(layer, 15) +
         host::os::padField(std::to_string(color), 12) + host::os::padField("CONTINUOUS", 10) +
         "\r\n";
}

void addLayer(host::db::Database& db, const std::string& name, int color) {
  auto layer = std::make_unique<host::db::LayerTableRecord>();
  layer->setName(name);
  layer->setColorIndex(color);
  layer->setLinetypeId(db.continuousLinetype());
  host::db::addRecordTo(db, db.layerTableId(), std::move(layer));
}

// Joins text and item data as "WAL:5", so one comparison covers names, colours and order.
std::vector<std::string> items(const host::ui::ComboBox& combo) {
  std::vector<std::string> out;
  for (int i = 0; i < combo.count(); ++i)
    out.push_back(combo.itemText(i) + ":" + std::to_string(combo.itemData(i)));
  return out;
}

TEST_F(CombosTest, LayersOfTheTableAndTheDrawing) {
  // WAL after WAL1, and rows after a blank line, are listed too.
  install_.writeFile("Info/default.lah",
                     row("C01", "WAL1", 2) + "\r\n" + row("C02", "WAL", 3) + row("C03", "DOOR", 4));
  addLayer(host_.db(), "WAL", 5);  // the drawing's colour wins
  addLayer(host_.db(), "HATCH", 8);
  ASSERT_TRUE(dialog().layer.SubclassItem(kLayer, dialog()));
  // Colour 256 means by layer: the swatch shows the colour of the selected layer, here 5, and the
  // label reads "bylayer".
  dialog().layer.FillLayers("WAL", 256, kSwatch, kLabel, dialog());
  auto* combo = dialog().get<host::ui::ComboBox>(kLayer);
  // Table rows come first in file order, then the drawing's layers the table lacks. WAL is in both
  // and is listed once, in its table place.
  EXPECT_EQ(items(*combo),
            (std::vector<std::string>{"WAL1:2", "WAL:5", "DOOR:4", "0:7", "HATCH:8"}));
  // WAL1 stands earlier in the list and begins with the same letters, so the selection has to
  // match the whole name.
  EXPECT_EQ(dialog().layer.GetSelectedLayer(), "WAL");
  EXPECT_EQ(dialog().layer.GetShownColor(), 5);
  EXPECT_TRUE(dialog().control(kLabel)->visible());
  EXPECT_EQ(dialog().control(kLabel)->label(), "bylayer");
  // Filling reports the shown colour but sends no layer message.
  EXPECT_EQ(dialog().messages, (std::vector<std::string>{"color 5"}));
  EXPECT_NE(dialog().paint(kSwatch).svg().find("fill=\"#0000ff\" stroke=\"#000000\""),
            std::string::npos);  // colour 5, blue

  // A colour of its own replaces the layer's: the swatch turns red and the "bylayer" label is
  // hidden.
  dialog().layer.SetLayerColor(1);
  EXPECT_FALSE(dialog().control(kLabel)->visible());
  EXPECT_NE(dialog().paint(kSwatch).svg().find("fill=\"#ff0000\" stroke"), std::string::npos);

  dialog().messages.clear();
  // Index 2 is DOOR with colour 4. The colour message comes before the layer message, and the pick
  // brings the label back.
  host_.presenter().expectDialog(500).select(kLayer, 2).close(host::ui::IDOK);
  EXPECT_EQ(dialog().doModal(), host::ui::IDOK);
  EXPECT_EQ(dialog().messages, (std::vector<std::string>{"color 4", "layer DOOR"}));
  EXPECT_TRUE(dialog().control(kLabel)->visible());
}

TEST_F(CombosTest, KoreanLayersOfATableSavedInUtf8) {
  std::string utf8;
  // The columns are counted in code page 949 bytes. "벽체" takes 4 bytes there and 6 in UTF-8, so
  // the colour sits two bytes further along in this file and must still be read as 2.
  ASSERT_TRUE(host::os::cp949ToUtf8(row("C01", "벽체", 2) + row("C02", "창호", 3), utf8));
  install_.writeFile("Info/default.lah", utf8);
  ASSERT_TRUE(dialog().layer.SubclassItem(kLayer, dialog()));
  dialog().layer.FillLayers("창호", 256, 0, 0, dialog());
  EXPECT_EQ(items(*dialog().get<host::ui::ComboBox>(kLayer)),
            (std::vector<std::string>{"벽체:2", "창호:3", "0:7"}));
  EXPECT_EQ(dialog().layer.GetSelectedLayer(), "창호");
}

// The combo's reading of the table listed a 2 MB line as 20,000 layers and a name cut inside a
// Korean character as bytes that are not UTF-8.
TEST(LayerCombo, OverlongLinesAreNoRowsAndCutCharactersReadAsReplacements) {
  // Eight syllables fill 16 bytes, one more than the 15 of the layer field. Seven fit whole and
  // the eighth is split, giving the replacement character. Its second byte falls at offset 51,
  // where the colour starts, so the colour reads as 0 and not 7.
  const std::string cut =
      host::os::padField("C01", 36) + host::os::padField("가나다라마바사아", 16) + "  7\r\n";
  // The 5000-character line stands between good rows to show that it is dropped whole and reading
  // goes on after it.
  const auto rows = qv::layerComboRows(row("C02", "WAL", 3) + std::string(5000, 'x') + "\r\n" +
                                       cut + row("C03", "DOOR", 4));
  EXPECT_EQ(rows, (std::vector<std::pair<std::string, int>>{
                      {"WAL", 3}, {"가나다라마바사\uFFFD", 0}, {"DOOR", 4}}));
}

TEST(LayerCombo, WithoutAnInstallRecordOnlyTheDrawingsLayers) {
  // This test does without the fixture because the fixture's install is made with a record.
  qvtest::TempInstall install(false);
  qvtest::HeadlessHost host;
  ComboDialog dialog;
  ASSERT_TRUE(dialog.layer.SubclassItem(kLayer, dialog));
  dialog.layer.FillLayers("", 256, 0, 0, dialog);
  EXPECT_EQ(items(*dialog.get<host::ui::ComboBox>(kLayer)), (std::vector<std::string>{"0:7"}));
}

}  // namespace
