// DCL dialogs driven through a presenter: action callbacks and their $key/$value/$reason, tile
// values and modes, lists, images, nested dialogs and the statuses startDialog gives back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "host/base/status.h"
#include "host/ui/dcl_functions.h"
#include "host/ui/key_event.h"
#include "host/ui/presenter.h"

namespace host::ui {
namespace {

constexpr const char* kDcl = R"(// Dialogs of the DCL tests.
@include "base.dcl"
names_list : list_box { height = 6; width = 20; }
main : dialog {
  label = "Main";
  : edit_box { key = "name"; label = "Name:"; edit_limit = 5; value = "old"; }
  : names_list { key = "names"; list = "alpha\nbeta\ngamma"; }
  : list_box { key = "multi"; multiple_select = true; list = "a\nb\nc\nd"; }
  : popup_list { key = "style"; list = "STANDARD\nHAN"; }
  : toggle { key = "keep"; label = "Keep"; }
  : radio_row { key = "side";
    : radio_button { key = "left"; label = "Left"; }
    : radio_button { key = "right"; label = "Right"; value = "1"; }
  }
  : image_button { key = "pic"; width = 20; aspect_ratio = 1; color = 0; }
  : image { key = "logo"; width = 10; height = 4; color = 252; }
  : slider { key = "size"; min_value = 1; max_value = 100; }
  : button { key = "more"; label = "More..."; }
  : button { key = "other"; label = "Other"; }
  ok_cancel;
  errtile;
}
sub : dialog {
  label = "Sub";
  : edit_box { key = "code"; }
  ok_cancel;
}
)";

// Plays a script per dialog name on the dialog it is shown, then leaves it.
class DrivingPresenter : public Presenter {
 public:
  std::map<std::string, std::function<void(DialogView&)>> scripts;
  std::vector<std::string> shown;

  int runModal(DialogView& dialog) override {
    shown.push_back(dialog.name());
    log_.push_back("dialog " + dialog.name());
    if (auto it = scripts.find(dialog.name()); it != scripts.end()) it->second(dialog);
    return IDCANCEL;
  }
  int messageBox(const std::string& text, const std::string&, int) override {
    log_.push_back("message " + text);
    return IDOK;
  }
  bool fileDialog(const FileDialogRequest&, std::string&) override { return false; }
  bool colorDialog(int, bool, int&) override { return false; }
  const std::vector<std::string>& log() const override { return log_; }

 private:
  std::vector<std::string> log_;
};

const ControlView* control(const std::vector<ControlView>& controls, const std::string& key) {
  for (const ControlView& c : controls)
    if (c.key == key) return &c;
  return nullptr;
}

class DclDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("dcl_dialog_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "Tests.dcl") << kDcl;
    setPresenter(&presenter_);
    setDclFolders({std::filesystem::path(QV_SOURCE_DIR) / "data" / "Lisp"});
    id_ = loadDialog((dir_ / "tests.dcl").string());  // found ignoring case
    ASSERT_GT(id_, 0) << lastDclError().text();
  }
  void TearDown() override {
    unloadDialog(id_);
    setPresenter(nullptr);
    setDclFolders({});
    std::filesystem::remove_all(dir_);
  }
  int run(DclHandle d) {
    int status = -99;
    EXPECT_EQ(startDialog(d, status), RTNORM);
    return status;
  }

  std::filesystem::path dir_;
  DrivingPresenter presenter_;
  int id_ = 0;
};

TEST_F(DclDialogTest, CallbacksSeeKeyValueAndReason) {
  DclHandle d = newDialog("main", id_);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->title(), "Main");
  std::vector<std::string> calls;
  int marker = 0;
  void* seenData = nullptr;
  auto record = [&](const DclCallbackPacket& p) {
    calls.push_back(p.key + "|" + p.value + "|" + std::to_string(p.reason));
    if (p.key == "keep") seenData = p.clientData;
  };
  for (const char* key : {"name", "names", "multi", "style", "keep", "side", "size", "pic"})
    EXPECT_EQ(actionTile(d, key, record), RTNORM);
  EXPECT_EQ(clientDataTile(d, "keep", &marker), RTNORM);
  std::string captured;
  actionTile(d, "accept", [&](const DclCallbackPacket& p) {
    getTile(p.dialog, "name", captured);
    doneDialog(p.dialog, 7);
  });
  presenter_.scripts["main"] = [](DialogView& v) {
    EXPECT_TRUE(v.setValue("name", "abcdefgh"));  // edit_limit 5
    EXPECT_TRUE(v.select("names", 2));
    EXPECT_TRUE(v.doubleClick("names", 1));
    EXPECT_TRUE(v.select("multi", 3));
    EXPECT_TRUE(v.select("multi", 1));
    EXPECT_TRUE(v.select("multi", 3));  // toggles off again
    EXPECT_TRUE(v.select("style", 1));
    EXPECT_TRUE(v.click("keep"));
    EXPECT_TRUE(v.click("left"));  // the radio row's action, with the button's key
    EXPECT_TRUE(static_cast<DclDialog&>(v).drag("size", "40"));
    EXPECT_TRUE(v.setValue("size", "50"));
    EXPECT_FALSE(v.setValue("size", "500"));  // beyond max_value
    EXPECT_TRUE(v.doubleClick("pic", 0));
    EXPECT_FALSE(v.select("names", 9));
    EXPECT_FALSE(v.setValue("names", "0 1"));  // not a multiple-select list
    EXPECT_FALSE(v.click("nothing"));
    EXPECT_FALSE(v.setValue("other", "x"));
    v.close(IDOK);  // Enter: the default button
  };
  EXPECT_EQ(run(d), 7);
  EXPECT_EQ(captured, "abcde");
  EXPECT_EQ(seenData, &marker);
  EXPECT_EQ(calls, (std::vector<std::string>{"name|abcde|2", "names|2|1", "names|1|4", "multi|3|1",
                                             "multi|1 3|1", "multi|1|1", "style|1|1", "keep|1|1",
                                             "side|left|1", "size|40|3", "size|50|1", "pic||4"}));
  EXPECT_EQ(presenter_.shown, std::vector<std::string>{"main"});
}

TEST_F(DclDialogTest, TilesSetGetAttributesAndModes) {
  DclHandle d = newDialog("main", id_);
  ASSERT_NE(d, nullptr);
  auto tile = [&](const std::string& key) {
    std::string v = "?";
    EXPECT_EQ(getTile(d, key, v), RTNORM) << key;
    return v;
  };
  EXPECT_EQ(tile("name"), "old");
  EXPECT_EQ(tile("side"), "right");
  EXPECT_EQ(tile("right"), "1");
  EXPECT_EQ(tile("left"), "0");
  EXPECT_EQ(tile("style"), "0");
  EXPECT_EQ(tile("names"), "");
  EXPECT_EQ(tile("size"), "1");
  EXPECT_EQ(tile("keep"), "0");

  EXPECT_EQ(setTile(d, "side", "left"), RTNORM);
  EXPECT_EQ(tile("left"), "1");
  EXPECT_EQ(tile("right"), "0");
  EXPECT_EQ(setTile(d, "right", "1"), RTNORM);
  EXPECT_EQ(tile("side"), "right");
  EXPECT_EQ(setTile(d, "name", "new"), RTNORM);
  EXPECT_EQ(setTile(d, "error", "Name is taken"), RTNORM);
  EXPECT_EQ(setTile(d, "nowhere", "1"), RTERROR);

  std::string attr;
  EXPECT_EQ(getAttr(d, "name", "value", attr), RTNORM);
  EXPECT_EQ(attr, "old");  // as written in the file, not the tile's value
  EXPECT_EQ(getAttr(d, "name", "edit_limit", attr), RTNORM);
  EXPECT_EQ(attr, "5");
  EXPECT_EQ(getAttr(d, "names", "height", attr), RTNORM);
  EXPECT_EQ(attr, "6");  // from the prototype
  EXPECT_EQ(getAttr(d, "name", "no_such", attr), RTNORM);
  EXPECT_EQ(attr, "");
  EXPECT_EQ(getAttr(d, "nowhere", "label", attr), RTERROR);

  EXPECT_EQ(modeTile(d, "other", 1), RTNORM);
  EXPECT_EQ(modeTile(d, "side", 1), RTNORM);  // the cluster disables its buttons
  EXPECT_EQ(modeTile(d, "name", 3), RTNORM);
  EXPECT_EQ(modeTile(d, "logo", 4), RTNORM);
  EXPECT_EQ(modeTile(d, "pic", 4), RTNORM);
  EXPECT_EQ(modeTile(d, "pic", 4), RTNORM);
  EXPECT_EQ(modeTile(d, "name", 9), RTERROR);
  EXPECT_EQ(d->focusKey(), "name");
  EXPECT_TRUE(d->isTextSelected("name"));
  EXPECT_TRUE(d->isHighlighted("logo"));
  EXPECT_FALSE(d->isHighlighted("pic"));

  presenter_.scripts["main"] = [](DialogView& v) {
    std::vector<ControlView> c = v.controls();
    ASSERT_NE(control(c, "name"), nullptr);
    EXPECT_EQ(control(c, "name")->kind, "edit");
    EXPECT_EQ(control(c, "name")->label, "Name:");
    EXPECT_EQ(control(c, "name")->value, "new");
    EXPECT_EQ(control(c, "error")->label, "Name is taken");
    EXPECT_EQ(control(c, "keep")->kind, "check");
    EXPECT_EQ(control(c, "side")->kind, "radio_group");
    EXPECT_EQ(control(c, "style")->kind, "combo");
    EXPECT_EQ(control(c, "style")->items, (std::vector<std::string>{"STANDARD", "HAN"}));
    EXPECT_FALSE(control(c, "other")->enabled);
    EXPECT_FALSE(control(c, "left")->enabled);
    EXPECT_TRUE(control(c, "more")->enabled);
    EXPECT_FALSE(v.click("other"));
    EXPECT_FALSE(v.click("left"));
    EXPECT_FALSE(v.setValue("side", "left"));
    EXPECT_TRUE(v.click("cancel"));
  };
  EXPECT_EQ(run(d), 0);
}

TEST_F(DclDialogTest, ListsAreStartedChangedAndAppended) {
  DclHandle d = newDialog("main", id_);
  ASSERT_NE(d, nullptr);
  auto items = [&](const std::string& key) { return control(d->controls(), key)->items; };
  using Rows = std::vector<std::string>;
  EXPECT_EQ(items("names"), (Rows{"alpha", "beta", "gamma"}));

  EXPECT_EQ(startList(d, "names"), RTNORM);
  for (const char* s : {"one", "two", "three"})
    EXPECT_EQ(addList(s), RTNORM);
  EXPECT_EQ(endList(), RTNORM);
  EXPECT_EQ(items("names"), (Rows{"one", "two", "three"}));
  setTile(d, "names", "2");

  startList(d, "names", kDclListChange, 1);
  addList("TWO");
  endList();
  startList(d, "names", kDclListAppend);
  addList("four");
  endList();
  EXPECT_EQ(items("names"), (Rows{"one", "TWO", "three", "four"}));
  std::string value;
  getTile(d, "names", value);
  EXPECT_EQ(value, "2");

  startList(d, "names", kDclListNew);
  addList("only");
  endList();
  getTile(d, "names", value);
  EXPECT_EQ(value, "");  // the picked row is gone

  startList(d, "style", kDclListNew);
  addList("A");
  endList();
  getTile(d, "style", value);
  EXPECT_EQ(value, "0");  // a popup list always shows a row

  EXPECT_EQ(addList("stray"), RTERROR);
  EXPECT_EQ(endList(), RTERROR);
  EXPECT_EQ(startList(d, "name"), RTERROR);
  EXPECT_EQ(startList(d, "names", 4), RTERROR);
  EXPECT_EQ(termDialog(), RTNORM);
  EXPECT_EQ(run(d), -1);
}

TEST_F(DclDialogTest, NestedDialogResultReachesTheOuterAction) {
  DclHandle outer = newDialog("main", id_);
  ASSERT_NE(outer, nullptr);
  int nestedStatus = -99;
  std::string nestedCode;
  actionTile(outer, "more", [&](const DclCallbackPacket& p) {
    DclHandle sub = newDialog("sub", id_);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(currentDialog(), sub);
    setTile(sub, "code", "A1");
    actionTile(sub, "accept", [&](const DclCallbackPacket& q) {
      getTile(q.dialog, "code", nestedCode);
      doneDialog(q.dialog, 5);
    });
    EXPECT_EQ(startDialog(sub, nestedStatus), RTNORM);
    EXPECT_EQ(currentDialog(), p.dialog);
    EXPECT_EQ(doneDialog(sub, 1), RTERROR);  // gone once shown
    setTile(p.dialog, "name", "after");
  });
  presenter_.scripts["main"] = [](DialogView& v) {
    EXPECT_TRUE(v.click("more"));
    EXPECT_FALSE(v.isEnded());
    EXPECT_EQ(control(v.controls(), "name")->value, "after");
    EXPECT_TRUE(v.click("accept"));
  };
  presenter_.scripts["sub"] = [](DialogView& v) {
    EXPECT_EQ(v.title(), "Sub");
    EXPECT_EQ(control(v.controls(), "code")->value, "A1");
    EXPECT_TRUE(v.setValue("code", "B2"));
    v.close(IDOK);
  };
  EXPECT_EQ(run(outer), 1);
  EXPECT_EQ(nestedStatus, 5);
  EXPECT_EQ(nestedCode, "B2");
  EXPECT_EQ(presenter_.shown, (std::vector<std::string>{"main", "sub"}));
  EXPECT_EQ(currentDialog(), nullptr);
}

TEST_F(DclDialogTest, HowTheDialogEndsGivesItsStatus) {
  struct Case {
    const char* what;
    std::function<void(DialogView&)> script;
    int status;
  };
  const Case cases[] = {
      {"OK button", [](DialogView& v) { v.click("accept"); }, 1},
      {"Cancel button", [](DialogView& v) { v.click("cancel"); }, 0},
      {"Enter", [](DialogView& v) { v.close(IDOK); }, 1},
      {"Escape", [](DialogView& v) { v.close(IDCANCEL); }, 0},
      {"presenter gives up", nullptr, 0},
      {"done_dialog 3 from an action", [](DialogView& v) { v.click("more"); }, 3},
      {"term_dialog from an action", [](DialogView& v) { v.click("other"); }, -1},
  };
  for (const Case& c : cases) {
    DclHandle d = newDialog("main", id_);
    ASSERT_NE(d, nullptr);
    actionTile(d, "more", [](const DclCallbackPacket& p) { doneDialog(p.dialog, 3); });
    actionTile(d, "other", [](const DclCallbackPacket&) { termDialog(); });
    presenter_.scripts.erase("main");
    if (c.script) presenter_.scripts["main"] = c.script;
    EXPECT_EQ(run(d), c.status) << c.what;
  }
  setPresenter(nullptr);  // the refusing presenter cancels
  EXPECT_EQ(run(newDialog("main", id_)), 0);

  EXPECT_EQ(newDialog("missing", id_), nullptr);
  EXPECT_EQ(newDialog("names_list", id_), nullptr);  // not a dialog
  EXPECT_EQ(newDialog("main", 999), nullptr);
  int status = 0;
  EXPECT_EQ(startDialog(nullptr, status), RTERROR);
}

TEST_F(DclDialogTest, TermDialogEndsNestedAndOuterDialogs) {
  DclHandle outer = newDialog("main", id_);
  int nestedStatus = 0;
  actionTile(outer, "more", [&](const DclCallbackPacket&) {
    DclHandle sub = newDialog("sub", id_);
    actionTile(sub, "accept", [](const DclCallbackPacket&) { termDialog(); });
    startDialog(sub, nestedStatus);
  });
  presenter_.scripts["main"] = [](DialogView& v) {
    v.click("more");
    EXPECT_TRUE(v.isEnded());
    EXPECT_FALSE(v.click("accept"));  // an ended dialog takes no more actions
  };
  presenter_.scripts["sub"] = [](DialogView& v) { v.click("accept"); };
  EXPECT_EQ(run(outer), -1);
  EXPECT_EQ(nestedStatus, -1);
}

TEST_F(DclDialogTest, OwnActionThenStandardButtonsThenDefaultAction) {
  std::vector<std::string> defaults;
  DclHandle d = newDialog(
      "main", id_, [&](const DclCallbackPacket& p) { defaults.push_back(p.key + "|" + p.value); });
  actionTile(d, "more", [](const DclCallbackPacket&) {});
  presenter_.scripts["main"] = [](DialogView& v) {
    v.click("more");
    v.click("other");
    v.click("keep");
    v.select("style", 1);
    v.click("accept");
  };
  EXPECT_EQ(run(d), 1);
  EXPECT_EQ(defaults, (std::vector<std::string>{"other|", "keep|1", "style|1"}));
}

TEST_F(DclDialogTest, ImageTilesRecordDrawingAndRenderSlides) {
  { std::ofstream(dir_ / "Plain.sld") << "QVSLIDE 1\nsize 10 10\nv 0 0 10 10 2\n"; }
  DclHandle d = newDialog("main", id_);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(dimXTile(d, "pic"), 160);
  EXPECT_EQ(dimYTile(d, "pic"), 160);  // aspect_ratio 1
  EXPECT_EQ(dimXTile(d, "logo"), 80);
  EXPECT_EQ(dimYTile(d, "logo"), 64);
  EXPECT_EQ(dimXTile(d, "name"), -1);
  EXPECT_EQ(fillImage(0, 0, 1, 1, 1), RTERROR);  // no image started

  int w = dimXTile(d, "pic"), h = dimYTile(d, "pic");
  ASSERT_EQ(startImage(d, "pic"), RTNORM);
  vectorImage(0, 0, 10, 10, 1);
  fillImage(0, 0, w, h, 0);  // covers the tile: what came before is gone
  vectorImage(0, 0, w - 1, h - 1, 1);
  EXPECT_EQ(slideImage(0, 0, w, h, "QVSLIDES(door1)"), RTNORM);
  // A missing slide answers RTERROR, so that the caller may draw another.
  EXPECT_EQ(slideImage(0, 0, w, h, "qvslides(NOPE)"), RTERROR);
  EXPECT_TRUE(d->imageOps("pic")->empty());  // shown at end_image
  EXPECT_EQ(endImage(), RTNORM);
  startImage(d, "logo");
  slideImage(0, 0, 80, 64, "plain");  // beside the .dcl file
  endImage();

  const std::vector<DclImageOp>& ops = *d->imageOps("pic");
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[0].kind, DclImageOp::Kind::kFill);
  EXPECT_EQ(ops[0].x2, w);
  EXPECT_EQ(ops[1].kind, DclImageOp::Kind::kVector);
  EXPECT_EQ(ops[1].color, 1);
  ASSERT_NE(ops[2].slide, nullptr);
  EXPECT_EQ(ops[2].slide->name, "door1");
  EXPECT_EQ(ops[3].slide, nullptr);
  ASSERT_NE(d->imageOps("logo")->at(0).slide, nullptr);

  std::string svg = d->imageSvg("pic");
  std::size_t lines = 0;
  for (std::size_t p = svg.find("<line"); p != std::string::npos; p = svg.find("<line", p + 1))
    ++lines;
  std::size_t doorVectors = 0;
  for (const SlideItem& i : ops[2].slide->items)
    doorVectors += i.kind == SlideItem::Kind::kVector;
  EXPECT_EQ(lines, 1 + doorVectors);
  EXPECT_NE(svg.find("width=\"160\" height=\"160\""), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"#ff0000\""), std::string::npos);
  // The slide (10 x 10) fills the 80 x 64 tile's height, centred: 64 wide from x = 8.
  EXPECT_NE(d->imageSvg("logo").find("x1=\"8\" y1=\"64\" x2=\"72\" y2=\"0\""), std::string::npos);
  EXPECT_EQ(d->imageSvg("name"), "");
  termDialog();
  int status = 0;
  startDialog(d, status);
}

// The keys of a person: the focus put on a tile or moved by Tab, an edit box entered selecting
// its text so that typing replaces it, its action told ($reason 2) when the focus leaves it or
// at Enter (which then presses the default button), Escape leaving it untold.
TEST_F(DclDialogTest, KeysMoveTheFocusAndTypeIntoTheEditBoxThatHasIt) {
  struct Case {
    std::vector<const char*> keys;
    std::vector<std::string> calls;
    int status;
  };
  const Case cases[] = {
      {{"Shift+Tab", "2", "3", "Backspace", "Tab", "Escape"}, {"code|2|2"}, 0},
      {{"Shift+Tab", "9", "Enter"}, {"code|9|2", "accept|1"}, 1},
      {{"Shift+Tab", "7", "Escape"}, {}, 0},
      // Round from OK by Cancel and the edit box to OK, which Space presses.
      {{"Tab", "Tab", "Tab", "Space"}, {"accept|1"}, 1},
  };
  for (const Case& c : cases) {
    DclHandle d = newDialog("sub", id_);
    ASSERT_NE(d, nullptr);
    std::vector<std::string> calls;
    setTile(d, "code", "1005");
    actionTile(d, "code", [&](const DclCallbackPacket& p) {
      calls.push_back(p.key + "|" + p.value + "|" + std::to_string(p.reason));
    });
    actionTile(d, "accept", [&](const DclCallbackPacket& p) {
      calls.push_back("accept|" + std::to_string(p.reason));
      doneDialog(p.dialog, 1);
    });
    presenter_.scripts["sub"] = [&](DialogView& v) {
      EXPECT_FALSE(v.focus("nosuch"));
      ASSERT_TRUE(v.focus("accept"));
      for (const char* name : c.keys) {
        KeyEvent key;
        ASSERT_TRUE(parseKeyName(name, key)) << name;
        EXPECT_TRUE(v.pressKey(key)) << name;
      }
    };
    EXPECT_EQ(run(d), c.status) << c.keys.size();
    EXPECT_EQ(calls, c.calls) << c.keys.size();
  }
}

TEST_F(DclDialogTest, LoadingFindsFilesAndReportsBadOnes) {
  std::ofstream(dir_ / "bad.dcl") << "bad : dialog {\n  label = \"x\";\n  : nothing { }\n}\n";
  EXPECT_EQ(loadDialog((dir_ / "bad.dcl").string()), -2);
  EXPECT_EQ(lastDclError().text(), "bad.dcl:3: unknown tile 'nothing'");
  EXPECT_EQ(loadDialog((dir_ / "absent.dcl").string()), -1);

  setDclFolders({dir_});
  int id = loadDialog("TESTS");  // no folder, no extension, other case
  EXPECT_GT(id, 0);
  EXPECT_NE(id, id_);
  EXPECT_EQ(unloadDialog(id), RTNORM);
  EXPECT_EQ(unloadDialog(id), RTERROR);
  EXPECT_EQ(newDialog("main", id), nullptr);
}

TEST_F(DclDialogTest, AlertGoesThroughThePresenter) {
  EXPECT_EQ(alert("Select a layer first."), RTNORM);
  EXPECT_EQ(presenter_.log().back(), "message Select a layer first.");
}

}  // namespace
}  // namespace host::ui
