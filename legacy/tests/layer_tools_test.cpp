// The old layer switch tools must switch the layers of the objects or of the list entries they
// are given, in the order given, treat the current layer by its rule, and touch nothing when
// the selection or the list gives nothing.
#include <string>

#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/symbol_table.h"
#include "host/lisp/builtins.h"
#include "host/lisp/functions.h"
#include "legacy/layertools/layer_switch_tools.h"
#include "legacy/tests/legacy_fixture.h"
#include "runtime/pick_list.h"
#include "rxSymbolTables.h"

namespace legacytest {
namespace {

// Layers A and B and the current layer C, with a line on each where a test asks for one.
class LayerTools : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    for (const char* name : {"A", "B", "C"})
      ASSERT_EQ(rxMakeLayer(name, 1, "CONTINUOUS"), host::ErrorStatus::eOk);
    ASSERT_EQ(rxSetCurrentLayer("C"), host::ErrorStatus::eOk);
  }
  // A line on `layer` along y = `y`, picked at (50, y).
  void lineOn(const char* layer, double y) { fixtureLine(layer, 0, y, 100, y); }

  const host::db::LayerTableRecord& layer(const char* name) { return record(name); }
  host::db::LayerTableRecord& record(const char* name) {
    const auto* table =
        host::db::objectCast<host::db::SymbolTable>(host.db().peek(host.db().layerTableId()));
    host::db::ObjectId id;
    EXPECT_EQ(table->getAt(name, id), host::ErrorStatus::eOk) << name;
    return *dynamic_cast<host::db::LayerTableRecord*>(host.db().peekMutable(id));
  }
};

TEST_F(LayerTools, OffSwitchesTheSelectedLayersAndAsksForTheCurrentOneEachTime) {
  lineOn("A", 0);
  lineOn("B", 100);
  lineOn("C", 200);
  lineOn("C", 300);
  const std::string said = run("(c:lyoff)\nall\n\nYes\nNo\n");
  EXPECT_EQ(qvtest::Occurrences(said, "현재 레이어를 끄시겠습니까 ?"), 2u) << said;
  EXPECT_TRUE(layer("A").isOff());
  EXPECT_TRUE(layer("B").isOff());
  EXPECT_TRUE(layer("C").isOff());
  EXPECT_EQ(sysString("CLAYER"), "C");
}

TEST_F(LayerTools, OffEndsOnEscapeWithoutAList) {
  lineOn("A", 0);
  run("(c:lyoff)\n#break\n");
  EXPECT_FALSE(layer("A").isOff());
  EXPECT_FALSE(host.presenter().failed());
}

TEST_F(LayerTools, FreezeRefusesTheCurrentLayerAndFreezesTheOthers) {
  lineOn("A", 0);
  lineOn("C", 200);
  const std::string said = run("(c:lyfrz)\nall\n\n");
  EXPECT_TRUE(layer("A").isFrozen());
  EXPECT_FALSE(layer("C").isFrozen());
  EXPECT_NE(said.find("\n<*ERROR*> C 레이어는 현재 레이어이기 때문에 Freeze될 수 없습니다."),
            std::string::npos)
      << said;
}

TEST_F(LayerTools, FreezeOpensItsListOnEscape) {
  lineOn("A", 0);
  // The list of layers not frozen: 0, A, B, C; entry 1 is A.
  run("#dialog mlayer\n#set layer_lst 1\n#close ok\n(c:lyfrz)\n#break\n");
  EXPECT_TRUE(layer("A").isFrozen());
  EXPECT_FALSE(layer("B").isFrozen());
}

TEST_F(LayerTools, ListPicksAreSwitchedAndHandedBackToLisp) {
  for (int i = 0; i < 10; ++i)
    ASSERT_EQ(rxMakeLayer("L" + std::to_string(i), 1, "CONTINUOUS"), host::ErrorStatus::eOk);
  ASSERT_EQ(rxMakeLayer("Z", 1, "CONTINUOUS"), host::ErrorStatus::eOk);
  ASSERT_EQ(rxSetCurrentLayer("C"), host::ErrorStatus::eOk);
  // Off layers in table order: A, B, L0 ... L9, Z; the current layer C is on.
  for (const char* name :
       {"A", "B", "L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "Z"})
    record(name).setOff(true);
  run("#dialog mlayer\n#set layer_lst 3 12\n#close ok\n(setq r (c:lyon))\n");
  EXPECT_EQ(host.lisp("r"), "(\"L1\" \"Z\")");
  EXPECT_FALSE(layer("Z").isOff());
  EXPECT_FALSE(layer("L1").isOff());
  EXPECT_TRUE(layer("A").isOff());
}

// The list action on its own, as a LISP function of this program: the pick list's selection
// text is taken in its own order, the current layer by the action's rule.
class LayerListAction : public LayerTools {
 protected:
  void SetUp() override {
    LayerTools::SetUp();
    host::lisp::setDispatcher("TESTS", [](int) {
      qv::legacy::ApplyLayerListAction();
      return host::RTNORM;
    });
    host::lisp::defineFunction(*host.session().currentDocument(), "apply_list", 1, "TESTS");
  }
  void TearDown() override { host::lisp::setDispatcher("TESTS", {}); }
  std::string apply(int action, std::vector<std::string> names, const std::string& picked) {
    qv::pickList().names = std::move(names);
    qv::pickList().pickedText = picked;
    qv::legacy::layerSwitchState().actionMode = action;
    qv::legacy::layerSwitchState().currentLayer = "C";
    return host.lisp("(apply_list)");
  }
};

TEST_F(LayerListAction, EntriesAreHandledInTheOrderOfTheSelectionText) {
  std::vector<std::string> names;
  for (int i = 0; i < 13; ++i)
    names.push_back("N" + std::to_string(i));
  for (const std::string& n : names)
    ASSERT_EQ(rxMakeLayer(n, 1, "CONTINUOUS"), host::ErrorStatus::eOk);
  ASSERT_EQ(rxSetCurrentLayer("C"), host::ErrorStatus::eOk);
  EXPECT_EQ(apply(1, names, "12 3"), "(\"N12\" \"N3\")");
  EXPECT_TRUE(layer("N12").isOff());
  EXPECT_TRUE(layer("N3").isOff());
  EXPECT_FALSE(layer("N4").isOff());
  EXPECT_EQ(qv::legacy::layerSwitchState().appliedCount, 2);
  EXPECT_EQ(qv::pickedIndexes("12 3"), (std::vector<int>{12, 3}));
  EXPECT_EQ(qv::pickedIndexes(""), std::vector<int>{});
}

TEST_F(LayerListAction, ThawLeavesTheCurrentLayerAndFreezeRefusesIt) {
  record("A").setFrozen(true);
  EXPECT_EQ(apply(3, {"A", "C"}, "0 1"), "(\"A\" \"C\")");
  EXPECT_FALSE(layer("A").isFrozen());
  // The thaw is sent for A alone.
  const std::string said = host.takeOutput();
  EXPECT_NE(said.find("to thaw: A"), std::string::npos) << said;
  EXPECT_EQ(said.find("to thaw: C"), std::string::npos) << said;
  apply(4, {"B", "C"}, "0 1");
  EXPECT_TRUE(layer("B").isFrozen());
  EXPECT_FALSE(layer("C").isFrozen());
  EXPECT_NE(host.takeOutput().find("C 레이어는 현재 레이어이기 때문에 Freeze될 수 없습니다."),
            std::string::npos);
}

TEST_F(LayerTools, AListAcceptedWithNothingPickedSwitchesNoLayer) {
  record("A").setOff(true);
  record("B").setOff(true);
  run("#dialog mlayer\n#set layer_lst \n#close ok\n(setq r (c:lyon))\n");
  EXPECT_EQ(host.lisp("r"), "nil");
  EXPECT_TRUE(layer("A").isOff());
  EXPECT_TRUE(layer("B").isOff());
}

TEST_F(LayerTools, OnTurnsTheCurrentLayerOnAndThawThawsThePicks) {
  record("A").setOff(true);
  record("C").setOff(true);
  // Off layers: A, C.
  run("#dialog mlayer\n#set layer_lst 0 1\n#close ok\n(c:lyon)\n");
  EXPECT_FALSE(layer("A").isOff());
  EXPECT_FALSE(layer("C").isOff());

  // Frozen layers, the current one never among them: B.
  record("B").setFrozen(true);
  run("#dialog mlayer\n#set layer_lst 0\n#close ok\n(c:lythaw)\n");
  EXPECT_FALSE(layer("B").isFrozen());
}

TEST_F(LayerTools, SetByPickMakesThePickedLayerCurrent) {
  lineOn("A", 0);
  lineOn("C", 200);
  const std::string said = run("(c:lyset)\n50,200\n");
  EXPECT_NE(said.find("\nC 레이어는 현재 레이어입니다."), std::string::npos) << said;
  run("(c:lyset)\n50,0\n");
  EXPECT_EQ(sysString("CLAYER"), "A");
}

// The layer names the older layer list dialog asks for come from this program, not the host,
// by the code's rule in the layer table's order.
TEST_F(LayerTools, LayerListAnswersEachCodeFromTheModule) {
  EXPECT_EQ(host::lisp::findBuiltin("C:QUAR_LYLIST"), nullptr);
  ASSERT_EQ(rxMakeLayer("D", 1, "CONTINUOUS"), host::ErrorStatus::eOk);
  ASSERT_EQ(rxSetCurrentLayer("C"), host::ErrorStatus::eOk);
  record("A").setOff(true);
  record("B").setFrozen(true);
  record("D").setOff(true);
  ASSERT_EQ(record("D").setFrozen(true), host::ErrorStatus::eOk);
  const struct {
    const char* call;
    const char* names;
  } cases[] = {
      {"(C:QUAR_LYLIST \"LOF\")", "(\"0\" \"B\" \"C\")"},
      {"(c:quar_lylist \"lon\")", "(\"A\" \"D\")"},
      {"(C:QUAR_LYLIST \"LT\")", "(\"B\" \"D\")"},
      {"(C:QUAR_LYLIST \"LF\")", "(\"0\" \"A\" \"C\")"},
      {"(C:QUAR_LYLIST \"XX\")", "(\"0\" \"A\" \"B\" \"C\" \"D\")"},
      {"(C:QUAR_LYLIST)", "(\"0\" \"A\" \"B\" \"C\" \"D\")"},
      {"(C:QUAR_LYLIST nil)", "(\"0\" \"A\" \"B\" \"C\" \"D\")"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(host.lisp(c.call), c.names) << c.call;
  record("A").setOff(false);
  record("D").setOff(false);
  EXPECT_EQ(host.lisp("(C:QUAR_LYLIST \"LON\")"), "nil");
}

// An installation's own definition of the layer list, made before the program loads, is the one
// the dialog calls.
class LayerListDefinedFirst : public qvtest::DrawingTest {};

TEST_F(LayerListDefinedFirst, KeepsTheInstallationsDefun) {
  host.lisp("(defun C:QUAR_LYLIST (code) (list \"MINE\" code))");
  ASSERT_EQ(host.load(kModule), "");
  EXPECT_EQ(host.lisp("(C:QUAR_LYLIST \"LON\")"), "(\"MINE\" \"LON\")");
}

}  // namespace
}  // namespace legacytest
