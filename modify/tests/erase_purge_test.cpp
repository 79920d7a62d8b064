// The erase and purge tool: dialog 129 on its own (first run, category switches, the
// questions on OK), erasing by each kind of name through the headless host, purging with the
// names the host kept reported.
#include <algorithm>
#include <filesystem>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "modify/erase_purge.h"
#include "modify/tests/modify_tools_fixture.h"
#include "rxSymbolTables.h"

namespace modifytest {
namespace {

using qv::modify::EraseMatcher;
using qv::modify::ErasePurgeDialog;
using qv::modify::erasePurgeNames;
using qv::modify::ErasePurgeSettings;
using qv::modify::kByBlock;
using qv::modify::kByColor;
using qv::modify::kByDimStyle;
using qv::modify::kByLayer;
using qv::modify::kByLinetype;
using qv::modify::kByTextStyle;

using host::db::TypedValue;

// Tests the tool at two levels: show() runs the dialog alone and records its state, while
// eraseOrPurge() sends the whole command with the dialog answered in advance. Both queue their
// answers before the dialog opens, and choose() turns names into the list positions those answers
// need. The tests then look at the entities, layers and blocks that are left.
class ErasePurge : public ModifyToolsTest {
 protected:
  void SetUp() override {
    ModifyToolsTest::SetUp();
    loadModule("Qv90Modify2");
  }
  // The dialog on its own; its list, enabled colour radio and checked radios after it ended.
  int show(ErasePurgeSettings& s, const std::string& directives) {
    // The answers must be waiting before DoModal runs, and they have to end the dialog, either by
    // closing it or by an OK answered with yes.
    queueDialog("#dialog 129\n" + directives);
    ErasePurgeDialog dialog(s);
    const int code = dialog.DoModal();
    auto* list = dialog.get<host::ui::ListBox>(ErasePurgeDialog::kNames);
    // A test may call show() several times, so entries from the previous run are dropped first.
    listed.clear();
    for (int i = 0; i < list->count(); ++i)
      listed.push_back(list->itemText(i));
    selected = list->selectedItems();
    colorEnabled = dialog.control(ErasePurgeDialog::kColor)->enabled();
    chosen = dialog.chosen();
    return code;
  }
  // "#select" lines choosing these names of the category's list.
  static std::string choose(int category, const std::vector<std::string>& names) {
    // Positions count from 0 in the list as it is at this moment, so layers, linetypes and blocks
    // must exist before choose() is called; a name made later would shift them.
    const std::vector<std::string> all = erasePurgeNames(category);
    std::string out;
    for (const std::string& n : names) {
      auto at = std::find(all.begin(), all.end(), n);
      // A missing name fails the test here; otherwise its position would be one past the last
      // entry.
      EXPECT_NE(at, all.end()) << n;
      out += "#select 413 " + std::to_string(at - all.begin()) + "\n";
    }
    return out;
  }
  // The command with the dialog answered: category radio, names, OK and Yes.
  std::string eraseOrPurge(int modeRadio, int categoryRadio, int category,
                           const std::vector<std::string>& names, const std::string& after) {
    // The order matters: the purge mode can move the category away from colour, and clicking a
    // category clears the selection, so mode comes first, then category, then names. In `after`
    // stand the answers to the entity selection; purging asks for none, so its callers pass an
    // empty string.
    return run("#dialog 129\n#click " + std::to_string(modeRadio) + "\n#click " +
               std::to_string(categoryRadio) + "\n" + choose(category, names) +
               "#click 1\n#msgbox yes\nErasePurgeTools\n" + after);
  }
  // Sorted, so a test can compare without knowing the order of the entities; a layer appears once
  // per item on it.
  std::vector<std::string> layersOf(const std::vector<Item>& all) {
    std::vector<std::string> out;
    for (const Item& i : all)
      out.push_back(i.layer);
    std::sort(out.begin(), out.end());
    return out;
  }

  // State left by the latest show(), read from the controls after the dialog ended.
  std::vector<std::string> listed, chosen;
  std::vector<int> selected;
  bool colorEnabled = false;
};

TEST_F(ErasePurge, FirstRunListsLayersAndPurgeMovesColourToDimensionStyles) {
  // Made in the reverse of the expected order, so a list in order of creation would fail below.
  rxMakeLayer("b-wall", 1, "CONTINUOUS");
  rxMakeLayer("A-WALL", 1, "CONTINUOUS");
  // One settings object serves the whole test, so what a run stores on OK is what the next one
  // starts from.
  ErasePurgeSettings s;
  EXPECT_EQ(show(s, "#close 2\n"), host::ui::IDCANCEL);
  EXPECT_EQ(listed, erasePurgeNames(kByLayer));
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(),
                             [](auto& a, auto& b) { return rxMbsCompare(a, b, false) < 0; }));
  EXPECT_LT(std::find(listed.begin(), listed.end(), "A-WALL"),
            std::find(listed.begin(), listed.end(), "b-wall"));
  EXPECT_TRUE(selected.empty());
  EXPECT_TRUE(colorEnabled);

  // Colour, then purge: dimension styles; Cancel keeps the settings as they were.
  show(s, "#click 409\n#click 488\n#close 2\n");
  EXPECT_EQ(listed, erasePurgeNames(kByDimStyle));
  // Colour can be chosen for erasing but not for purging, as entities have colours while a drawing
  // holds no colour records to purge.
  EXPECT_FALSE(colorEnabled);
  EXPECT_EQ(s.mode, 0);

  // Colours listed 1 to 256 in numeric order; "전체 선택" selects them all, kept on OK.
  show(s, "#click 409\n#click 407\n#click 1\n#msgbox yes\n");
  ASSERT_EQ(listed.size(), 256u);
  // Tells numeric order from text order, which would put "10" second.
  EXPECT_EQ(listed[1], "2");
  EXPECT_EQ(listed[255], "256");
  EXPECT_EQ(selected.size(), 256u);
  // OK writes the category and the select-all state back to the settings, unlike the cancelled run
  // before.
  EXPECT_EQ(s.category, kByColor);
  EXPECT_EQ(s.selectAll, 1);
  // A category clicked clears it.
  show(s, "#click 411\n#close 2\n");
  EXPECT_TRUE(selected.empty());
}

TEST_F(ErasePurge, OkAsksAndOnlyYesCloses) {
  ErasePurgeSettings s;
  // The message boxes are answered in sequence. OK with nothing selected gives a notice and leaves
  // the dialog open; with an entry selected it asks, and both no and cancel return to the dialog
  // with the selection intact. The last yes ends it.
  const int code = show(s,
                        "#click 1\n#msgbox ok 선택된 항목이 하나도 없습니다.\n"
                        "#select 413 0\n"
                        "#click 1\n#msgbox no 정말로 삭제하시겠습니까 ?\n"
                        "#click 1\n#msgbox cancel\n"
                        "#click 1\n#msgbox yes\n");
  EXPECT_EQ(code, host::ui::IDOK);
  EXPECT_EQ(chosen, (std::vector<std::string>{"0"}));
  // Nothing left in the queue means that each expected box really appeared.
  EXPECT_EQ(host.presenter().pending(), 0u);
}

TEST_F(ErasePurge, EraseByLayerTakesEveryChosenName) {
  line("A", 0, 0, 100, 0);
  line("B", 0, 10, 100, 10);
  line("C", 0, 20, 100, 20);
  // A circle on a chosen layer goes too: the layer decides, not the kind of entity.
  circleOn("A", 0, 0, 50);
  std::string out = eraseOrPurge(406, 411, kByLayer, {"A", "B"}, "all\n\n");
  EXPECT_NE(out.find("\n>> Erase Purge Tools"), std::string::npos) << out;
  EXPECT_EQ(layersOf(items()), (std::vector<std::string>{"C"}));
}

// An entity by layer counts with its layer's colour, one with its own colour counts with that.
// Colour 1 therefore takes RED but not RED-OWN3 on the same layer, and colour 3 takes RED-OWN3
// together with G. Choosing 256 erases nothing, since by-layer entities are compared by the colour
// they resolve to.
TEST_F(ErasePurge, EraseByColourTakesTheLayerColourOfByLayerEntities) {
  struct Case {
    const char* name;
    std::vector<std::string> left;
  } cases[] = {
      {"1", {"G", "RED-OWN3"}},
      {"3", {"RED"}},
      {"256", {"G", "RED", "RED-OWN3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    rxMakeLayer("R", 1, "CONTINUOUS");
    rxMakeLayer("G", 3, "CONTINUOUS");
    // The item's layer column tells the entities apart: its own colour is in its name.
    host::db::ObjectId red = line("R", 0, 0, 100, 0);
    host::db::ObjectId own = line("R", 0, 10, 100, 10);
    host::db::ObjectId green = line("G", 0, 20, 100, 20);
    // Group -1 names the entity to change and 62 gives it colour 3 in place of its layer's.
    host::db::TypedValues mod = {TypedValue(-1, own), TypedValue(62, 3)};
    ASSERT_EQ(host::db::entmod(mod), host::ErrorStatus::eOk);
    eraseOrPurge(406, 409, kByColor, {c.name}, "all\n\n");
    // The ids are asked because red and own share layer R and could not be told apart by layer.
    std::vector<std::string> left;
    if (!red.isErased()) left.push_back("RED");
    if (!own.isErased()) left.push_back("RED-OWN3");
    if (!green.isErased()) left.push_back("G");
    // The names were added in drawing order, with G last, while the expected lists are
    // alphabetical.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left);
  }
}

// A layer that is off keeps its colour negative in its data list: the sign is not part of it.
TEST_F(ErasePurge, OffLayerColourMatchesWithoutItsSign) {
  rxMakeLayer("OFF", 1, "CONTINUOUS");
  host::db::LayerTableRecord* layer = nullptr;
  ASSERT_EQ(rxOpenLayerRecord(layer, "OFF", host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
  layer->setOff(true);
  // Taken while the record is still open, since the pointer must not be used after close().
  host::db::ObjectId layerId = layer->objectId();
  layer->close();
  host::db::TypedValues data;
  ASSERT_EQ(host::db::entget(layerId, data), host::ErrorStatus::eOk);
  // Confirms the premise of the test: colour 1 on a layer that is off reads as -1 here.
  EXPECT_EQ(host::db::findGroup(data, 62)->integer(), -1);
  EXPECT_EQ(host::db::findGroup(data, 6)->str(), "CONTINUOUS");

  host::db::ObjectId id = line("OFF", 0, 0, 100, 0);
  // The matcher is asked directly, so neither the dialog nor the selection has a part in the
  // answer.
  const auto& e = *host::db::objectCast<host::db::Entity>(host.db().peek(id));
  EXPECT_TRUE(EraseMatcher(kByColor, {"1"}).matches(e));
  // The sign is dropped from the layer's colour and not from the chosen name, so "-1" finds
  // nothing.
  EXPECT_FALSE(EraseMatcher(kByColor, {"-1"}).matches(e));
  EXPECT_TRUE(EraseMatcher(kByLinetype, {"CONTINUOUS"}).matches(e));
}

TEST_F(ErasePurge, EraseByLinetypeOwnOrByLayer) {
  host::db::ObjectId none;
  // The linetype record has to exist before layer D and the line changed below can refer to it.
  ASSERT_EQ(host::db::entmake(host.db(),
                              {TypedValue(0, "LTYPE"), TypedValue(2, "DASHED"), TypedValue(70, 0),
                               TypedValue(3, "__ __"), TypedValue(72, 65), TypedValue(73, 0),
                               TypedValue(40, 0.0)},
                              none),
            host::ErrorStatus::eOk);
  rxMakeLayer("D", 2, "DASHED");
  rxMakeLayer("S", 2, "CONTINUOUS");
  // Four combinations of layer and own linetype. The own one wins where present: `own` is dashed
  // on a continuous layer and goes, `overridden` is continuous on the dashed layer and stays.
  host::db::ObjectId byLayer = line("D", 0, 0, 100, 0);
  host::db::ObjectId own = line("S", 0, 10, 100, 10);
  host::db::ObjectId plain = line("S", 0, 20, 100, 20);
  host::db::ObjectId overridden = line("D", 0, 30, 100, 30);
  ASSERT_EQ(host::db::entmod({TypedValue(-1, own), TypedValue(6, "DASHED")}),
            host::ErrorStatus::eOk);
  ASSERT_EQ(host::db::entmod({TypedValue(-1, overridden), TypedValue(6, "CONTINUOUS")}),
            host::ErrorStatus::eOk);
  eraseOrPurge(406, 412, kByLinetype, {"DASHED"}, "all\n\n");
  EXPECT_TRUE(byLayer.isErased());
  EXPECT_TRUE(own.isErased());
  EXPECT_FALSE(plain.isErased());
  EXPECT_FALSE(overridden.isErased());
}

// A drawing ezdxf wrote spells the linetype records "ByLayer" and "Continuous": its lines by
// layer on the dashed layer are erased with the lines of their own DASHED linetype, as in a
// drawing made here.
TEST_F(ErasePurge, EraseByLinetypeInADrawingAnotherProgramWrote) {
  host::editor::Document* opened = nullptr;
  std::string error;
  ASSERT_EQ(host.session().openDocument(
                std::filesystem::path(QV_SOURCE_DIR) / "modify/tests/fixtures/ezdxf_linetypes.dxf",
                opened, &error),
            host::ErrorStatus::eOk)
      << error;
  // The y of a line identifies it, because several rows share a layer.
  const struct {
    double y;
    const char* layer;
    bool erased;
  } lines[] = {
      {0, "점선", true},    // by layer, no linetype group
      {10, "점선", true},   // by layer
      {20, "실선", true},   // its own DASHED
      {30, "실선", false},  // by layer, Continuous
      {40, "점선", false},  // its own Continuous
  };
  // Start height and layer of the lines still alive; called before and after the erase.
  auto kept = [&] {
    std::vector<std::pair<double, std::string>> out;
    for (host::db::ObjectId id : host.db().modelSpaceEntities())
      if (const auto* line = dynamic_cast<const host::db::Line*>(host.db().peek(id));
          line && !id.isErased())
        out.emplace_back(line->startPoint().y, line->layer());
    return out;
  };
  // Makes sure that the opened drawing is the one being examined and that its five lines are
  // there, so a count of 0 later means erased and not never loaded.
  ASSERT_EQ(kept().size(), std::size(lines));
  eraseOrPurge(406, 412, kByLinetype, {"DASHED"}, "all\n\n");
  const auto after = kept();
  for (const auto& l : lines) {
    SCOPED_TRACE(l.y);
    // Exact comparison of the heights works because they are whole numbers, which a double holds
    // exactly.
    EXPECT_EQ(std::count(after.begin(), after.end(), std::make_pair(l.y, std::string(l.layer))),
              l.erased ? 0 : 1);
  }
}

TEST_F(ErasePurge, EraseByBlockAndByTextStyle) {
  blockAt("0", 0, 0);
  // Shares layer 0 with the block reference, so its survival shows that the block name decided.
  line("0", 0, 0, 100, 0);
  eraseOrPurge(406, 408, kByBlock, {"MARK"}, "all\n\n");
  EXPECT_TRUE(items("INSERT").empty());
  EXPECT_EQ(items("LINE").size(), 1u);

  run("text\n0,0\n100\n0\nabc\n");
  auto texts = items("TEXT");
  // Stops the test before texts[0] is read from an empty list.
  ASSERT_EQ(texts.size(), 1u);
  host::db::TypedValues data;
  ASSERT_EQ(host::db::entget(texts[0].id, data), host::ErrorStatus::eOk);
  // The style name is read from the text's own data, group 7, so the test does not depend on what
  // the drawing's current style is called.
  eraseOrPurge(406, 414, kByTextStyle, {host::db::findGroup(data, 7)->str()}, "all\n\n");
  EXPECT_TRUE(items("TEXT").empty());
  EXPECT_EQ(items("LINE").size(), 1u);
}

TEST_F(ErasePurge, PurgeReportsTheNamesTheHostKept) {
  blockAt("0", 0, 0);  // MARK in use
  host::db::ObjectId none;
  // Three definitions with no reference to them, so nothing prevents their purge. A11 is not
  // chosen; read as a pattern, "A#1" would match it as well.
  for (const char* name : {"UNUSED", "A#1", "A11"}) {
    ASSERT_EQ(host::db::entmake(host.db(),
                                {TypedValue(0, "BLOCK"), TypedValue(2, name),
                                 TypedValue(10, host::geom::Point3d()), TypedValue(70, 0)},
                                none),
              host::ErrorStatus::eOk);
    // ENDBLK completes the definition begun by BLOCK; without it the block would not be added to
    // the drawing.
    ASSERT_EQ(host::db::entmake(host.db(), {TypedValue(0, "ENDBLK")}, none),
              host::ErrorStatus::eOk);
  }
  std::string out = eraseOrPurge(488, 408, kByBlock, {"MARK", "UNUSED", "A#1"}, "");
  EXPECT_FALSE(rxHasBlock("UNUSED"));
  EXPECT_FALSE(rxHasBlock("A#1"));
  // A name is purged as written: "#" is no wildcard here.
  EXPECT_TRUE(rxHasBlock("A11"));
  EXPECT_TRUE(rxHasBlock("MARK"));
  EXPECT_NE(out.find("\n<*WARNING*> [MARK] 항목은 소거되지 않았습니다."), std::string::npos) << out;
  // One warning in total: the two blocks that were purged are not reported.
  EXPECT_EQ(Occurrences(out, "<*WARNING*>"), 1u) << out;
  EXPECT_EQ(items("INSERT").size(), 1u);
}

TEST_F(ErasePurge, PurgeOfLayersKeepsTheCurrentOne) {
  rxMakeLayer("SPARE", 2, "CONTINUOUS");
  // Made last, which leaves it the current layer when the purge runs; swapping the two calls would
  // change which one is kept.
  rxMakeLayer("HERE", 2, "CONTINUOUS");
  std::string out = eraseOrPurge(488, 411, kByLayer, {"HERE", "SPARE"}, "");
  EXPECT_FALSE(rxHasLayer("SPARE"));
  EXPECT_TRUE(rxHasLayer("HERE"));
  EXPECT_NE(out.find("[HERE]"), std::string::npos) << out;
}

// Two ways out: the dialog closed by Cancel, and the dialog confirmed but Esc pressed at the
// selection that follows.
TEST_F(ErasePurge, CancelledDialogOrSelectionErasesNothing) {
  line("A", 0, 0, 100, 0);
  run("#dialog 129\n#close 2\nErasePurgeTools\n");
  EXPECT_EQ(items().size(), 1u);
  // Queued apart from the keys, because runKeys() sends the command and Esc as separate inputs.
  queueDialog("#dialog 129\n" + choose(kByLayer, {"A"}) + "#click 1\n#msgbox yes\n");
  runKeys({"ErasePurgeTools", kEsc});
  EXPECT_EQ(items().size(), 1u);
}

}  // namespace
}  // namespace modifytest
