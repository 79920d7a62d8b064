// The manager window must show the drawing's layers in name order with the state cells the
// module's pictures number, change a layer by a click on its cell (refusing to freeze the
// current one), create, rename and delete layers with the host's refusals as boxes, run its
// all-but-one menus, follow every change made elsewhere through the reactors, keep its place
// and columns in the registry, refill itself from a drawing loaded, and place its list and Exit
// from the frame's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "host/os/registry.h"
#include "host/render/image.h"
#include "host/ui/presenter.h"
#include "host/ui/terminal_presenter.h"
#include "layers/layer_manager_dialog.h"
#include "layers/layer_manager_window.h"
#include "layers/layer_switch.h"
#include "layers/tests/layers_fixture.h"
#include "runtime/module_frame.h"
#include "runtime/system_colors.h"

namespace layerstest {
namespace {

using W = qv::layers::CLayerManagerDlg;

std::string fromBase64(const std::string& text) {
  std::string out;
  int bits = 0, value = 0;
  for (const char ch : text) {
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* at = std::strchr(digits, ch);
    if (ch == '=' || !at || !*at) break;
    value = value << 6 | int(at - digits);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += char(value >> bits & 0xFF);
    }
  }
  return out;
}

// The pixels of the picture an SVG draws at (x, y), `size` pixels square; none when it draws
// none there.
std::optional<host::render::Image> imageAt(const std::string& svg, int x, int y, int size) {
  const std::string place = "<image x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                            "\" width=\"" + std::to_string(size) + "\" height=\"" +
                            std::to_string(size) +
                            "\" preserveAspectRatio=\"none\" href=\"data:image/bmp;base64,";
  const std::size_t at = svg.find(place);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t from = at + place.size();
  return host::render::decodeBmpFile(fromBase64(svg.substr(from, svg.find('"', from) - from)));
}

// The window's code linked in; the module's reactors made as its load makes them.
class ManagerWindow : public qvtest::DrawingTest {
 protected:
  void SetUp() override {
    // The module's name as its load sets it: the window's pictures are the module's own.
    qv::setModuleName("QvLayerMgr");
    fixtureLine("A", 0, 0, 1000, 0);
    fixtureLine("B", 0, 500, 1000, 500);
    fixtureLine("C", 0, 1000, 1000, 1000);
    qv::layers::attachReactors();
  }
  void TearDown() override {
    qv::layers::detachReactors();
    qv::setModuleName("");
  }

  W& open() {
    LayerMgr();
    EXPECT_NE(qv::layers::managerWindow(), nullptr);
    return *qv::layers::managerWindow();
  }
  W& w() { return *qv::layers::managerWindow(); }
  int visible(int column) {
    for (int c = 0; c < w().List().Window()->columnCount(); ++c)
      if (w().List().GetColumnSubItem(c) == column) return c;
    return -1;
  }
  std::string cell(int row, int column) { return w().List().GetCellText(row, visible(column)); }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int r = 0; r < w().List().Window()->count(); ++r)
      out.push_back(cell(r, W::kColName));
    return out;
  }
  int row(const std::string& name) {
    const auto all = names();
    auto it = std::find(all.begin(), all.end(), name);
    return it == all.end() ? -1 : int(it - all.begin());
  }
  // A click as a person makes it on the cell of a layer's row.
  void click(const std::string& layer, int column, bool right = false) {
    host::ui::PointerEvent e;
    e.right = right;
    ASSERT_TRUE(w().clickCell(std::to_string(W::kList), row(layer), visible(column), e))
        << layer << " " << column;
  }
  void rename(const std::string& layer, const std::string& text) {
    CGfxListControl& list = w().List();
    ASSERT_NE(list.EditCell(row(layer), visible(W::kColName)), nullptr) << layer;
    list.EditorType(text);
    list.EditorKey(qv::kKeyReturn);
  }
  const host::db::LayerTableRecord* layer(const std::string& name) {
    return dynamic_cast<const host::db::LayerTableRecord*>(
        host.db().peek(host.db().findRecord(host::db::Database::kLayerTable, name)));
  }
  void setState(const std::string& name, bool off, bool frozen, bool locked) {
    host::db::LayerTableRecord* l = nullptr;
    ASSERT_EQ(host.db().open(l, host.db().findRecord(host::db::Database::kLayerTable, name),
                             host::db::OpenMode::kForWrite),
              host::ErrorStatus::eOk);
    l->setOff(off);
    (void)l->setFrozen(frozen);
    l->setLocked(locked);
    l->close();
  }
  bool posted(const std::string& text) {
    const auto& p = host.session().postedTexts();
    return std::find(p.begin(), p.end(), text) != p.end();
  }
  void expectNoFailure() {
    EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
  }
};

TEST_F(ManagerWindow, RowsInNameOrderWithTheirStateCells) {
  setState("B", true, true, true);
  setString("CLAYER", "C");
  open();
  EXPECT_EQ(names(), (std::vector<std::string>{"0", "A", "B", "C"}));
  struct Row {
    const char* layer;
    const char* current;
    const char* on;
    const char* freeze;
    const char* lock;
    const char* color;
  } rows[] = {{"0", "7", "0", "2", "4", "7"},
              {"B", "7", "1", "3", "5", "2"},
              {"C", "6", "0", "2", "4", "2"}};
  for (const Row& r : rows) {
    const int at = row(r.layer);
    EXPECT_EQ(cell(at, W::kColCurrent), r.current) << r.layer;
    EXPECT_EQ(cell(at, W::kColOn), r.on) << r.layer;
    EXPECT_EQ(cell(at, W::kColFreeze), r.freeze) << r.layer;
    EXPECT_EQ(cell(at, W::kColLock), r.lock) << r.layer;
    EXPECT_EQ(cell(at, W::kColColor), r.color) << r.layer;
  }
  EXPECT_EQ(w().title(), "Layer Manager");
  EXPECT_TRUE(w().keepsFocus());
}

TEST_F(ManagerWindow, FreezeCellOfTheCurrentLayerIsRefusedWithTheBox) {
  setString("CLAYER", "A");
  open();
  host.presenter().answerMessageBox(host::ui::IDOK, "Current Layer는 FREEZE할 수 없습니다.");
  click("A", W::kColFreeze);
  EXPECT_FALSE(layer("A")->isFrozen());
  click("B", W::kColFreeze);
  EXPECT_TRUE(layer("B")->isFrozen());
  EXPECT_EQ(cell(row("B"), W::kColFreeze), "3");
  expectNoFailure();
}

TEST_F(ManagerWindow, CurrentCellOfAFrozenLockedOffLayerMakesItUsableAndCurrent) {
  setState("B", true, true, true);
  open();
  click("B", W::kColCurrent);
  EXPECT_FALSE(layer("B")->isFrozen() || layer("B")->isLocked() || layer("B")->isOff());
  EXPECT_EQ(sysString("CLAYER"), "B");
  EXPECT_EQ(cell(row("B"), W::kColCurrent), "6");
  EXPECT_EQ(cell(row("0"), W::kColCurrent), "7");
  EXPECT_TRUE(posted("QvLayerRegen "));
}

TEST_F(ManagerWindow, OnAndLockCellsToggleAndTheColourCellAsksTheColour) {
  open();
  click("A", W::kColOn);
  click("A", W::kColLock);
  EXPECT_TRUE(layer("A")->isOff());
  EXPECT_TRUE(layer("A")->isLocked());
  click("A", W::kColOn);
  EXPECT_FALSE(layer("A")->isOff());
  host.presenter().answerColor(5);
  click("A", W::kColColor);
  EXPECT_EQ(layer("A")->colorIndex(), 5);
  EXPECT_EQ(cell(row("A"), W::kColColor), "5");
  expectNoFailure();
}

TEST_F(ManagerWindow, CreateTakesTheFirstFreeNumberAndItsRowComesThroughTheReactor) {
  run("-layer\nn\nLayer1,layer2\n\n");
  open();
  ASSERT_TRUE(w().click(std::to_string(W::kCreate)));
  const auto* made = layer("Layer3");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->colorIndex(), 7);
  EXPECT_EQ(host.db().recordName(made->linetypeId()), "CONTINUOUS");
  EXPECT_GE(row("Layer3"), 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"0", "A", "B", "C", "Layer1", "layer2", "Layer3"}));
}

TEST_F(ManagerWindow, DeleteRefusesStandardAndUsedLayersAndRemovesAnEmptyOnesRow) {
  run("-layer\nn\nEMPTY,Defpoints\n\n");
  open();
  auto& p = host.presenter();
  p.answerMessageBox(host::ui::IDOK, "[ 0 ] Layer는 기본 Layer이므로 삭제할 수 없습니다.");
  p.answerMessageBox(host::ui::IDOK, "[ Defpoints ] Layer는 기본 Layer이므로 삭제할 수 없습니다.");
  p.answerMessageBox(host::ui::IDOK, "[ A ] Layer에 부속된 Entitiy가 있어서 삭제할 수 없습니다.");
  for (const char* name : {"0", "Defpoints", "A", "EMPTY"}) {
    w().List().SelectRow(row(name));
    ASSERT_TRUE(w().click(std::to_string(W::kDelete))) << name;
  }
  EXPECT_EQ(layer("EMPTY"), nullptr);
  EXPECT_EQ(row("EMPTY"), -1);
  EXPECT_GE(row("A"), 0);
  expectNoFailure();
}

// A row picked by #select is the row Delete acts on, whichever cell was clicked before, and
// with no click at all.
TEST_F(ManagerWindow, DeleteErasesTheRowPickedBySelectNotTheLastClickedOne) {
  run("-layer\nn\nAAA,BBB,CCC\n\n");
  open();
  const std::string lock = std::to_string(visible(W::kColLock));
  std::string error;
  ASSERT_TRUE(host.runScript("#window 129\n#cell 1000 " + std::to_string(row("BBB")) + "," + lock +
                                 "\n#cell 1000 " + std::to_string(row("BBB")) + "," + lock +
                                 "\n#select 1000 " + std::to_string(row("AAA")) +
                                 "\n#click 1007\n#end\n",
                             &error))
      << error;
  EXPECT_EQ(layer("AAA"), nullptr);
  ASSERT_NE(layer("BBB"), nullptr);
  EXPECT_FALSE(layer("BBB")->isLocked());
  // A fresh window, no cell clicked: the picked row goes.
  LayerMgr();
  open();
  ASSERT_TRUE(host.runScript(
      "#window 129\n#select 1000 " + std::to_string(row("CCC")) + "\n#click 1007\n#end\n", &error))
      << error;
  EXPECT_EQ(layer("CCC"), nullptr);
  EXPECT_NE(layer("BBB"), nullptr);
  expectNoFailure();
}

// The list's keys: Right and Left move the focused cell, Enter opens the focused cell's editor,
// which then takes the keys typed and ends at Enter.
TEST_F(ManagerWindow, ArrowKeysMoveTheFocusedCellAndEnterEditsIt) {
  open();
  const std::string a = std::to_string(row("A"));
  std::string error;
  ASSERT_TRUE(host.runScript("#window 129\n#select 1000 " + a +
                                 "\n#key Right\n#key Right\n#key Left\n#key Enter\n#key W\n"
                                 "#key 2\n#key Enter\n#end\n",
                             &error))
      << error;
  EXPECT_EQ(w().List().FocusedColumn(), visible(W::kColName));
  EXPECT_NE(layer("W2"), nullptr);
  EXPECT_EQ(layer("A"), nullptr);
  expectNoFailure();
}

// The pointer resting on a name the cell cuts off shows the whole name in a tip; on a name that
// fits it shows none.
TEST_F(ManagerWindow, APointerOverACutOffNameShowsItsTip) {
  const std::string name = "아주긴이름의도면층입니다";
  run("-layer\nn\n" + name + "\n\n");
  open();
  const host::ui::Rect cut = w().List().CellRect(row(name), visible(W::kColName));
  const host::ui::Rect fits = w().List().CellRect(row("A"), visible(W::kColName));
  auto over = [&](const host::ui::Rect& cell) {
    std::string error;
    EXPECT_TRUE(host.runScript("#window 129\n#point 1000 " + std::to_string(cell.left + 10) + " " +
                                   std::to_string(cell.top + 5) + " move\n#end\n",
                               &error))
        << error;
    return w().List().Window()->shownTip();
  };
  EXPECT_EQ(over(cut), name);
  EXPECT_EQ(over(fits), "");
  expectNoFailure();
}

TEST_F(ManagerWindow, RenameRefusesAnotherLayersNameInAnyCaseButTakesACaseChange) {
  setString("CLAYER", "B");
  open();
  host.presenter().answerMessageBox(host::ui::IDOK,
                                    "[ c ]Layer는 이미 존재하오니 다른 이름으로 입력하십시요.");
  rename("B", "c");
  EXPECT_NE(layer("B"), nullptr);
  EXPECT_EQ(cell(row("B"), W::kColName), "B");
  rename("B", "b");
  EXPECT_EQ(layer("b")->name(), "b");
  EXPECT_EQ(cell(row("b"), W::kColName), "b");
  // The current layer keeps being current under its new name.
  EXPECT_EQ(sysString("CLAYER"), "b");
  expectNoFailure();
}

TEST_F(ManagerWindow, SizingTheFramePlacesTheListAndExitAndKeepsTheButtonsWidth) {
  open();
  struct Case {
    const char* size;
    int width, height;  // what the window takes
  } cases[] = {
      {"400 300", 400, 300},
      {"250 500", 250, 500},
      // Narrower than the eight picture buttons of 24 and 12 more: set back to that.
      {"120 260", 8 * 24 + 12, 260},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::string error;
    ASSERT_TRUE(host.runScript(std::string("#window 129\n#size ") + c.size + "\n#end\n", &error))
        << error;
    EXPECT_EQ(w().windowWidth(), c.width);
    EXPECT_EQ(w().windowHeight(), c.height);
    const host::ui::Rect list = w().control(W::kList)->windowRect();
    EXPECT_EQ(list.left, 1);
    EXPECT_EQ(list.top, 25);
    EXPECT_EQ(list.width(), c.width - 10);
    EXPECT_EQ(list.height(), c.height - 28);
    const host::ui::Rect exit = w().control(W::kExit)->windowRect();
    EXPECT_EQ(exit.right, c.width - 9);
    EXPECT_EQ(exit.bottom, c.height - 3);
  }
  expectNoFailure();
}

// The state cells named their image numbers where the module's pictures belong: the picture a
// person writes at the terminal has each cell's image of bitmap 139, its white the cell's colour.
TEST_F(ManagerWindow, StateCellsShowTheirImagesInTheWindowsPicture) {
  setState("B", true, true, true);
  setString("CLAYER", "C");
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / "layer_manager_cells.svg";
  std::filesystem::remove(file);
  std::istringstream in("picture " + file.string() + "\nend\n");
  std::ostringstream shown;
  host::ui::TerminalPresenter terminal(in, shown);
  host::ui::setPresenter(&terminal);
  // The module's pictures, as its load registers them.
  const std::filesystem::path pictures =
      std::filesystem::path(QV_SOURCE_DIR) / "layers" / "QvLayerMgr" / "bitmaps";
  host::editor::resources().addBitmap("QvLayerMgr", W::kStateImages, pictures / "139.bmp");
  open();
  const bool acted = terminal.actOnWindow("Layer Manager");
  host::ui::setPresenter(&host.presenter());
  ASSERT_TRUE(acted) << shown.str();
  std::ifstream read(file);
  const std::string svg{std::istreambuf_iterator<char>(read), {}};
  ASSERT_FALSE(svg.empty()) << shown.str();

  const std::optional<host::render::Image> strip = host::render::readBmpFile(pictures / "139.bmp");
  ASSERT_TRUE(strip);
  struct Case {
    const char* layer;
    int column, image;
  } cases[] = {{"B", W::kColCurrent, 7}, {"B", W::kColOn, 1},      {"B", W::kColFreeze, 3},
               {"B", W::kColLock, 5},    {"C", W::kColCurrent, 6}, {"C", W::kColOn, 0},
               {"C", W::kColFreeze, 2},  {"C", W::kColLock, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer) + " " + std::to_string(c.column));
    const int at = row(c.layer);
    const host::ui::Rect cellRect = w().List().CellRect(at, visible(c.column));
    const std::optional<host::render::Image> image =
        imageAt(svg, cellRect.left + (cellRect.width() - 16) / 2,
                cellRect.top + (cellRect.height() - 16) / 2, 16);
    ASSERT_TRUE(image) << svg;
    const host::ui::Rgb behind = host::ui::fromColorRef(
        qv::GetSysColor(w().List().IsSelected(at) ? qv::COLOR_HIGHLIGHT : qv::COLOR_WINDOW));
    int differing = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        host::render::Rgb want = strip->at(16 * c.image + x, y);
        if (want == host::render::Rgb{255, 255, 255}) want = {behind.r, behind.g, behind.b};
        differing += !(image->at(x, y) == want);
      }
    EXPECT_EQ(differing, 0);
  }
  expectNoFailure();
}

// A person at the terminal reads the rows: the listing gives each row's cells as the window
// gives them (name, state image numbers), and the picture draws the list at its own size with
// the names in it.
TEST_F(ManagerWindow, APersonReadsTheRowsInWordsAndInTheWindowsPicture) {
  setState("B", true, true, true);
  setString("CLAYER", "C");
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / "layer_manager_rows.svg";
  std::filesystem::remove(file);
  std::istringstream in("list\npicture " + file.string() + "\nend\n");
  std::ostringstream shown;
  host::ui::TerminalPresenter terminal(in, shown);
  host::ui::setPresenter(&terminal);
  // The module's pictures and the table of their names beside them, as its load registers them.
  host::editor::resources().addBitmap(
      "QvLayerMgr", W::kStateImages,
      std::filesystem::path(QV_SOURCE_DIR) / "layers" / "QvLayerMgr" / "bitmaps" / "139.bmp");
  open();
  const bool acted = terminal.actOnWindow("Layer Manager");
  host::ui::setPresenter(&host.presenter());
  ASSERT_TRUE(acted) << shown.str();
  const std::string said = shown.str();
  // The state cells are read by their images' names, not the images' numbers.
  for (const char* name : {"0", "A"})
    EXPECT_NE(said.find(std::string(": \t") + name + "\t-\t켜짐\t동결 해제\t잠금 해제\t"),
              std::string::npos)
        << name << "\n"
        << said;
  EXPECT_NE(said.find(": \tB\t-\t꺼짐\t동결\t잠금\t"), std::string::npos) << said;
  EXPECT_NE(said.find(": \tC\t현재 도면층\t켜짐\t동결 해제\t잠금 해제\t"), std::string::npos)
      << said;
  std::ifstream read(file);
  const std::string svg{std::istreambuf_iterator<char>(read), {}};
  const host::ui::Rect list = w().List().Window()->clientRect();
  EXPECT_NE(svg.find("scale(1)\">\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                     std::to_string(list.width()) + "\" height=\"" + std::to_string(list.height()) +
                     "\""),
            std::string::npos)
      << svg;
  for (const char* name : {"A", "B", "C"})
    EXPECT_NE(svg.find(std::string(">") + name + "</text>"), std::string::npos) << name;
  expectNoFailure();
}

TEST_F(ManagerWindow, APersonRenamesInTheNameCellByTheWindowsDirectives) {
  open();
  const std::string a = std::to_string(row("A")), c = std::to_string(row("C"));
  std::string error;
  ASSERT_TRUE(
      host.runScript("#window 129\n"
                     "#edit 1000 " +
                         a +
                         ",1 WALL\n"
                         "#dblclick 1000 " +
                         c +
                         ",1\n#key x\n#key 2\n#key Enter\n"
                         "#end\n",
                     &error))
      << error;
  EXPECT_NE(layer("WALL"), nullptr);
  EXPECT_NE(layer("x2"), nullptr);
  EXPECT_EQ(layer("A"), nullptr);
  EXPECT_EQ(layer("C"), nullptr);
  // Typed text replaces the name; Escape drops the edit and leaves the window open.
  const std::string b = std::to_string(row("B"));
  ASSERT_TRUE(
      host.runScript("#window 129\n"
                     "#dblclick 1000 " +
                         b +
                         ",1\n#set 1000 문\n#key Escape\n"
                         "#dblclick 1000 " +
                         b +
                         ",1\n#set 1000 벽체\n#key Enter\n"
                         "#end\n",
                     &error))
      << error;
  EXPECT_EQ(layer("문"), nullptr);
  EXPECT_NE(layer("벽체"), nullptr);
  EXPECT_EQ(layer("B"), nullptr);
  EXPECT_TRUE(w().isWindowVisible());
  expectNoFailure();
}

TEST_F(ManagerWindow, AllButOneMenuMakesTheLayerUsableAndCurrentAndFreezesTheRest) {
  run("-layer\nn\nWALL\nf\nWALL\n\n");
  open();
  host.presenter().answerMenu("[WALL] layer 제외 한 ALL layer FROZEN");
  click("WALL", W::kColFreeze, true);
  EXPECT_FALSE(layer("WALL")->isFrozen());
  EXPECT_EQ(sysString("CLAYER"), "WALL");
  for (const char* other : {"0", "A", "B", "C"})
    EXPECT_TRUE(layer(other)->isFrozen()) << other;
  // Freezing the current layer from its menu shows the cell's box.
  host.presenter().answerMenu(W::kMenuFreeze);
  host.presenter().answerMessageBox(host::ui::IDOK, "Current Layer는 FREEZE할 수 없습니다.");
  click("WALL", W::kColFreeze, true);
  EXPECT_FALSE(layer("WALL")->isFrozen());
  host.presenter().answerMenu("ALL layer THAW");
  click("A", W::kColFreeze, true);
  for (const char* other : {"0", "A", "B", "C", "WALL"})
    EXPECT_FALSE(layer(other)->isFrozen()) << other;
  EXPECT_TRUE(posted("QvLayerRegen "));
  expectNoFailure();
}

TEST_F(ManagerWindow, ChangesMadeElsewhereReachTheirRowOnly) {
  open();
  run("-layer\ns\nC\nlo\nA\n\n");
  EXPECT_EQ(cell(row("C"), W::kColCurrent), "6");
  EXPECT_EQ(cell(row("0"), W::kColCurrent), "7");
  EXPECT_EQ(w().markerRow(), row("C"));
  EXPECT_EQ(cell(row("A"), W::kColLock), "5");
  // Many layers turned off one by one: each notification touches its own row.
  const int before = w().Redraws();
  qv::layers::applyAction(qv::layers::kOff, {"0", "A", "B"});
  EXPECT_EQ(w().Redraws() - before, 3);  // the On cells of 0, A and B
  EXPECT_EQ(cell(row("B"), W::kColOn), "1");
}

TEST_F(ManagerWindow, ClosingKeepsPlaceAndColumnsAndOpeningAgainRestoresThem) {
  open();
  host::ui::WindowPlacement placed = w().placement();
  placed.normal = {40, 50, 300, 420};
  w().setPlacement(placed);
  w().List().MoveColumn(visible(W::kColColor), 2);
  const int colourAt = visible(W::kColColor);
  LayerMgr();
  EXPECT_EQ(qv::layers::managerWindow(), nullptr);
  const host::os::Registry user = host::os::Registry::open(host::os::Hive::kCurrentUser);
  EXPECT_TRUE(user.query(std::string(W::kRegistryKey) + "\\Settings", "WindowPos").has_value());
  open();
  EXPECT_EQ(w().placement().normal, placed.normal);
  EXPECT_EQ(visible(W::kColColor), colourAt);
}

TEST_F(ManagerWindow, ExitQueuesLayerMgrWhichCloses) {
  open();
  w().pressOK();
  EXPECT_TRUE(posted("LayerMgr "));
}

TEST_F(ManagerWindow, ADrawingLoadedRefillsTheRows) {
  open();
  freshDrawing();
  run("-layer\nn\nNEW1\n\n");
  qv::layers::drawingLoaded();
  EXPECT_EQ(names(), (std::vector<std::string>{"0", "NEW1"}));
  // The reactor now listens to the new drawing.
  run("-layer\nn\nNEW2\n\n");
  EXPECT_GE(row("NEW2"), 0);
}

}  // namespace
}  // namespace layerstest
