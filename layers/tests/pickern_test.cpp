// The layer pick library called by name as an outside program calls it: the initial name picks
// the first layer beginning with it, a cancel leaves the caller's buffer alone, a double click
// answers, and a name never overruns the buffer size the header states.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/os/module_library.h"
#include "host/ui/dialog.h"
#include "host/ui/list_controls.h"
#include "host/ui/presenter.h"
#include "layers/Pickern/pickern.h"
#include "testing/stand_in_presenter.h"

namespace {

using host::ui::Dialog;

// Runs the test's hands on the dialog; what the list showed selected when it opened is kept.
class PickPresenter : public qvtest::StandInPresenter {
 public:
  std::function<void(Dialog&)> hands;
  std::string selectedAtOpening;
  std::string title;
  int runModal(host::ui::DialogView& view) override {
    auto& d = dynamic_cast<Dialog&>(view);
    auto* list = d.get<host::ui::ListBox>(1000);
    selectedAtOpening = list->curSel() < 0 ? "" : list->itemText(list->curSel());
    title = d.title();
    if (hands) hands(d);
    if (!view.isEnded()) view.close(host::ui::IDCANCEL);
    return view.endCode();
  }
};

class Pickern : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_EQ(library.load(QV_MODULE_BUILD_DIR, "Pickern", &error), host::ErrorStatus::eOk)
        << error;
    call = library.findFunction<int(host::db::Database*, const char*, char*)>("CallPickernDlg");
    ASSERT_NE(call, nullptr);
    for (const char* name : {"door", "WALL-B", "wall-a", "Text"})
      addLayer(name);
    host::ui::setPresenter(&user);
  }
  void TearDown() override { host::ui::setPresenter(nullptr); }
  void addLayer(const std::string& name) {
    auto layer = std::make_unique<host::db::LayerTableRecord>();
    ASSERT_EQ(layer->setName(name), host::ErrorStatus::eOk);
    ASSERT_FALSE(host::db::addRecordTo(db, db.layerTableId(), std::move(layer)).isNull());
  }

  host::os::ModuleLibrary library;
  int (*call)(host::db::Database*, const char*, char*) = nullptr;
  host::db::Database db;
  PickPresenter user;
};

TEST_F(Pickern, TheInitialNameSelectsTheFirstLayerBeginningWithItInAnyCase) {
  char buffer[kPickernNameBufferSize] = "untouched";
  user.hands = [](Dialog& d) { d.pressOK(); };
  EXPECT_EQ(call(&db, "WA", buffer), 1);
  EXPECT_EQ(user.selectedAtOpening, "wall-a");
  EXPECT_STREQ(buffer, "wall-a");
  EXPECT_EQ(user.title, "LAYER LIST");
  EXPECT_EQ(call(&db, nullptr, buffer), 1);
  EXPECT_EQ(user.selectedAtOpening, "0");
  EXPECT_EQ(call(&db, "zz", buffer), 0);  // nothing selected: OK does nothing, then Escape
  EXPECT_EQ(user.selectedAtOpening, "");
}

TEST_F(Pickern, EscapeLeavesTheBufferAndADoubleClickAnswers) {
  char buffer[kPickernNameBufferSize] = "untouched";
  user.hands = [](Dialog& d) { d.pressCancel(); };
  EXPECT_EQ(call(&db, "door", buffer), 0);
  EXPECT_STREQ(buffer, "untouched");
  user.hands = [](Dialog& d) { d.doubleClick("1000", 2); };
  EXPECT_EQ(call(&db, nullptr, buffer), 1);
  EXPECT_STREQ(buffer, "Text");
}

TEST_F(Pickern, ALongNameIsCutToTheBufferAtACharacterBoundary) {
  std::string longName;
  while (longName.size() < 254)
    longName += "가";  // 3 bytes each: 255 bytes
  addLayer(longName);
  char buffer[kPickernNameBufferSize + 8];
  std::memset(buffer, 'x', sizeof buffer);
  user.hands = [](Dialog& d) { d.pressOK(); };
  EXPECT_EQ(call(&db, "가", buffer), 1);
  EXPECT_EQ(std::strlen(buffer), 255u);
  EXPECT_EQ(buffer[kPickernNameBufferSize], 'x');
}

}  // namespace
