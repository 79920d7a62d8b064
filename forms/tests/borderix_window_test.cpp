// The form window: its form list kept in the registry (slots never reused, missing files
// dropped for good), registration through the picker, the insertion of the current form at the
// drawing scale, and the refusals that leave the drawing as it was.
#include <filesystem>
#include <memory>

#include "forms/borderix_dialog.h"
#include "forms/borderix_settings.h"
#include "forms/tests/borderix_fixture.h"
#include "host/base/ascii_case.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/dictionary.h"
#include "host/db/line.h"
#include "host/db/symbol_table.h"
#include "host/db/xrecord.h"
#include "host/dxf/dxf_writer.h"
#include "host/editor/session.h"

namespace formstest {

using qv::forms::CBorderixDlg;

namespace {

namespace fs = std::filesystem;

// Status text while the window has no current form. Registered forms alone do not change it: the
// case with A3FORM and B2FORM listed but the current one gone still expects this prompt.
constexpr const char* kRegisterPrompt = "   [폼 도면 등록] 버튼을 누르고 폼을 등록 하십시요.!";
constexpr const char* kInsertPrompt = "   [도면폼올리기] 버튼을 누르고 폼을 insert하십시요.!";

// The two spellings, BORDERIX and QvBorderix, must reach the same window. Pointer equality
// together with a presenter count of one rules out both a second window and a replaced one.
TEST_F(BorderixTest, BorderixWhileTheWindowIsOpenShowsItAgainWithoutASecondWindow) {
  run("BORDERIX\n");
  host::ui::Dialog* first = window();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->title(), "QuarVent Drawing Form Dialog");
  // Taken as a baseline after the first opening, so the check below measures just what the second
  // command adds: one move of the focus to the command line.
  const int focused = host.session().commandLineFocusCount();
  run("QvBorderix\n");
  EXPECT_EQ(host.presenter().windows().size(), 1u);
  EXPECT_EQ(window(), first);
  EXPECT_EQ(host.session().commandLineFocusCount(), focused + 1);
}

// Each case writes slots and current form to the registry, opens the window, compares what it
// shows, closes it and reads the registry back. The window's current form and the stored one are
// checked separately because they can differ: with slots {"", b2} and no stored current form, the
// window takes b2 while the stored value stays empty. A stored current form whose file is gone
// gets no such replacement; both end up empty.
TEST_F(BorderixTest, TheFormListOpensAsTheRegistryHoldsIt) {
  const std::string a3 = makeForm("A3FORM"), b2 = makeForm("B2FORM");
  const std::string gone = (forms() / "GONE.dwg").string();
  struct Case {
    const char* what;
    std::vector<std::string> slots;
    std::string current;
    std::vector<std::string> listed;
    std::string expectedCurrent;  // as the window keeps it
    const char* status;
    std::vector<std::string> slotsAfter;
    std::string currentAfter;  // "CurForm" afterwards
  } cases[] = {
      {"nothing registered", {}, "", {}, "", kRegisterPrompt, {}, ""},
      {"a slot whose file is gone",
       {a3, gone, b2},
       b2,
       {"A3FORM", "B2FORM"},
       b2,
       kInsertPrompt,
       {a3, "", b2},
       b2},
      {"the current form gone",
       {a3, b2},
       gone,
       {"A3FORM", "B2FORM"},
       "",
       kRegisterPrompt,
       {a3, b2},
       ""},
      {"no current form", {"", b2}, "", {"B2FORM"}, b2, kInsertPrompt, {"", b2}, ""},
  };
  for (const Case& c : cases) {
    // The registry has to be filled before the command runs, since the list is built from it as
    // the window opens.
    registerForms(c.slots, c.current);
    run("BORDERIX\n");
    auto* w = dynamic_cast<CBorderixDlg*>(window());
    ASSERT_NE(w, nullptr) << c.what;
    EXPECT_EQ(formsListed(), c.listed) << c.what;
    EXPECT_EQ(w->currentForm(), c.expectedCurrent) << c.what;
    EXPECT_EQ(status(), c.status) << c.what;
    EXPECT_FALSE(control(123).enabled) << c.what;
    // Closing lets the next case open a new window on its own registry contents; the command given
    // while one is open would just show that one again.
    act("#close cancel\n");
    // What was found missing is blanked for good.
    for (std::size_t i = 0; i < c.slotsAfter.size(); ++i)
      EXPECT_EQ(formSlot(int(i)), c.slotsAfter[i]) << c.what;
    EXPECT_EQ(currentForm(), c.currentAfter) << c.what;
  }
}

// Two registrations through the picker cover both outcomes: a title that begins no listed entry is
// added and made current, while one that begins a listed entry moves the selection and leaves
// registry and current form alone.
TEST_F(BorderixTest, RegisteringTakesANewSlotOrSelectsTheEntryItsTitleBegins) {
  const std::string a3b = makeForm("A3FORM-B");
  makeForm("A3FORM");
  makeForm("B2FORM");
  registerForms({a3b}, a3b);
  run("BORDERIX\n");
  // The picker lists A3form-b.dxf, A3form.dxf, B2form.dxf.
  act("#click 121\n#dialog 102\n#select 127 2\n#close ok\n");
  // Item 2 counts from 0, so it is the third file. The stored path is spelled as the picker lists
  // it, B2form.dxf, not as the name given to makeForm.
  const std::string b2 = (forms() / "B2form.dxf").string();
  // Slot 0 holds A3FORM-B, so the new form goes to slot 1 and the count rises from 1 to 2.
  EXPECT_EQ(formSlot(1), b2);
  EXPECT_EQ(formCount(), 2);
  EXPECT_EQ(currentForm(), b2);
  EXPECT_EQ(formsListed(), (std::vector<std::string>{"A3FORM-B", "B2form"}));
  // The list's value is the index of the selected entry as text, so "1" means the newly added
  // B2form.
  EXPECT_EQ(control(122).value, "1");
  EXPECT_EQ(status(), "");

  // "A3form" begins the listed "A3FORM-B", whose path is another: selected, not made current.
  act("#click 121\n#dialog 102\n#select 127 1\n#close ok\n");
  // Selection and current form part here: the list points at entry 0, A3FORM-B, while window and
  // registry both keep B2form.
  EXPECT_EQ(control(122).value, "0");
  EXPECT_EQ(dynamic_cast<CBorderixDlg*>(window())->currentForm(), b2);
  EXPECT_EQ(formCount(), 2);
  EXPECT_EQ(currentForm(), b2);
}

TEST_F(BorderixTest, AMissingPickerIsReportedAndNothingChanges) {
  const std::string a3 = makeForm("A3FORM");
  registerForms({a3}, a3);
  fs::remove(install.root() / "QvPlanvel.so");
  // Matching on the stem removes the module whatever extension it has on this platform. The
  // removal above does no harm when no such file exists, because fs::remove then just returns
  // false.
  for (const fs::directory_entry& e : fs::directory_iterator(install.root()))
    if (e.path().stem() == "QvPlanvel") fs::remove(e.path());
  run("BORDERIX\n");
  act("#click 121\n#msgbox ok QvPlanvel.Dll 파일을 열지 못했습니다\n");
  EXPECT_EQ(formCount(), 1);
}

// The window lists only forms registered in it; a form of the install's library that the
// drawing start placed is named on the command line with how to register it.
TEST_F(BorderixTest, AnUnregisteredFormOfTheLibraryInTheDrawingIsNamedWithHowToRegisterIt) {
  // Control case: OTHER lies outside the install's library, so placing it must not bring up the
  // notice.
  const std::string other = makeForm("OTHER");
  // The lines after the path answer the insertion prompts in order: the point, the X scale, the Y
  // scale and the rotation.
  run("-insert\n" + other + "\n0,0\n1\n1\n0\n");
  std::string out = run("BORDERIX\n");
  EXPECT_EQ(out.find("<*알림*>"), std::string::npos) << out;
  // The window has to go before the next part, so that the second BORDERIX opens it afresh with
  // A2FORM in the drawing.
  act("#close 2\n");

  const fs::path library = install.root() / "Libr" / "FORM";
  run("-insert\n" + (library / "A2FORM.dxf").string() + "\n0,0\n100\n100\n0\n");
  out = run("BORDERIX\n");
  // The notice goes to the command line; the window's own status still shows the ordinary prompt
  // for an empty list.
  EXPECT_EQ(status(), kRegisterPrompt);
  EXPECT_NE(out.find("\n<*알림*> 이 도면에 올린 폼 A2FORM은(는) 폼 목록에 없습니다. [폼 도면 등록] "
                     "버튼을 누르고 " +
                     library.string() + " 폴더의 A2FORM.dxf을(를) 고르면 제목을 쓸 수 있습니다."),
            std::string::npos)
      << out;
}

// With no form registered, the picker opens where the product's forms lie: the install's
// Libr/FORM, whose first drawing it selects.
TEST_F(BorderixTest, TheFirstRegistrationOpensThePickerAtTheInstallsFormLibrary) {
  run("BORDERIX\n");
  // The picker is confirmed without a selection, so the result shows both the folder it opened at
  // and the item it selected itself.
  act("#click 121\n#dialog 102\n#close ok\n");
  const std::string a1 = (install.root() / "Libr" / "FORM" / "A1form.dxf").string();
  EXPECT_EQ(formSlot(0), a1);
  EXPECT_EQ(currentForm(), a1);
}

// Slots are followed through a deletion, a new registration and the deletion of what is left.
// After the first two steps they read "", b2, A3form.dxf, and the count is 3 although two forms
// are listed.
TEST_F(BorderixTest, DeletingRegistrationsNeverReusesASlot) {
  const std::string a3 = makeForm("A3FORM"), b2 = makeForm("B2FORM");
  registerForms({a3, b2}, a3);
  run("BORDERIX\n");
  // Answering no must leave both entries; the same click answered yes then deletes the selected
  // form, A3FORM.
  act("#click 181\n#msgbox no\n");
  EXPECT_EQ(formsListed().size(), 2u);
  act("#click 181\n#msgbox yes [ " + a3 + " ] 폼을 등록에서 삭제하겠습니까 ?\n");
  EXPECT_EQ(formsListed(), (std::vector<std::string>{"B2FORM"}));
  EXPECT_EQ(formSlot(0), "");
  // The deleted form was the current one, so the remaining B2FORM takes its place in the registry.
  EXPECT_EQ(currentForm(), b2);
  // A new registration takes slot 2.
  act("#click 121\n#dialog 102\n#select 127 0\n#close ok\n");
  EXPECT_EQ(formSlot(2), (forms() / "A3form.dxf").string());
  EXPECT_EQ(formCount(), 3);

  // Deleting every registration leaves no current form; the count stays.
  act("#click 181\n#msgbox yes\n#click 181\n#msgbox yes\n");
  EXPECT_TRUE(formsListed().empty());
  EXPECT_EQ(dynamic_cast<CBorderixDlg*>(window())->currentForm(), "");
  EXPECT_EQ(currentForm(), "");
  // The count is the number of slots ever handed out, not of live forms. If it fell with
  // deletions, the next registration would land in a used slot.
  EXPECT_EQ(formCount(), 3);
}

// Scale 1 is allowed after a question, while 0 and negative scales get a plain refusal. Either way
// nothing is inserted or posted, and the focus returns to the scale box.
TEST_F(BorderixTest, InsertingAtScaleOneAsksFirstAndNoLeavesEverything) {
  const std::string a3 = makeForm("A3FORM");
  registerForms({a3}, a3);
  run("BORDERIX\n");
  act("#set 115 1\n#click 1\n#msgbox no 현재 도면 축척이 1 입니다\n");
  EXPECT_TRUE(references().empty());
  EXPECT_EQ(window()->focusId(), CBorderixDlg::kScaleEdit);
  // A scale of 0 or less is refused outright.
  for (const char* scale : {"0", "-50"}) {
    // The focus is moved away first; otherwise it would still be in the scale box from the step
    // before and the check below would prove nothing.
    window()->setFocus(CBorderixDlg::kUpdate);
    act(std::string("#set 115 ") + scale +
        "\n#click 1\n#msgbox ok 도면 축척은 0보다 커야 합니다.\n");
    EXPECT_TRUE(references().empty()) << scale;
    EXPECT_EQ(window()->focusId(), CBorderixDlg::kScaleEdit) << scale;
  }
  EXPECT_TRUE(host.session().postedTexts().empty());
}

// Builds a form whose single line carries an Xrecord in its extension dictionary, saves it,
// inserts it into another drawing, then follows the copy from block to entity to dictionary to
// record.
TEST_F(BorderixTest, WhatHangsInAFormEntitysExtensionDictionaryGoesIntoTheBlock) {
  freshDrawing();
  const host::db::ObjectId line = fixtureLine("0", 0, 0, 420, 297);
  host::db::Entity* e = nullptr;
  ASSERT_EQ(host.db().open(e, line, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
  ASSERT_EQ(e->createExtensionDictionary(), host::ErrorStatus::eOk);
  // The id is read while the line is still open; the dictionary is an object of its own and is
  // opened through this id.
  const host::db::ObjectId dictId = e->extensionDictionary();
  e->close();
  host::db::Dictionary* dict = nullptr;
  ASSERT_EQ(host.db().open(dict, dictId, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
  auto record = std::make_unique<host::db::Xrecord>();
  record->setData({{1, "A3 제목란"}});
  host::db::ObjectId recordId;
  ASSERT_EQ(dict->setAt("QVFORM", std::move(record), recordId), host::ErrorStatus::eOk);
  dict->close();
  // The registered path ends in .dwg while the drawing is saved as .dxf. The insertion still has
  // to find it, as the block looked up below proves.
  const std::string form = (forms() / "XFORM.dwg").string();
  ASSERT_EQ(host.session().saveDocument(*host.session().currentDocument(), forms() / "XFORM.dxf"),
            host::ErrorStatus::eOk);
  // A new drawing keeps the source line out of the target, so whatever the block holds must have
  // come from the file.
  freshDrawing();
  registerForms({form}, form);
  run("BORDERIX\n");
  act("#set 115 10\n#click 1\n");
  // The block takes its name from the form file without folder or extension.
  const host::db::ObjectId block = host.db().findRecord(host::db::Database::kBlockTable, "XFORM");
  const auto* btr = host::db::objectCast<host::db::BlockTableRecord>(host.db().peek(block));
  ASSERT_NE(btr, nullptr);
  ASSERT_EQ(btr->entities().size(), 1u);
  const host::db::DbObject* copy = host.db().peek(btr->entities()[0]);
  const auto* copied =
      host::db::objectCast<host::db::Dictionary>(host.db().peek(copy->extensionDictionary()));
  ASSERT_NE(copied, nullptr);
  host::db::ObjectId found;
  ASSERT_EQ(copied->getAt("QVFORM", found), host::ErrorStatus::eOk);
  const auto* xrec = host::db::objectCast<host::db::Xrecord>(host.db().peek(found));
  ASSERT_NE(xrec, nullptr);
  EXPECT_EQ(xrec->data().at(0).str(), "A3 제목란");
}

// Follows one insertion through its effects: the reference, the two scale variables, the posted
// commands, the status and the enabled button. Repeats at the same and at another scale then show
// when a new reference is added.
TEST_F(BorderixTest, InsertingPlacesTheFormAtTheOriginAtTheScaleOnce) {
  const std::string a3 = makeForm("A3FORM");
  registerForms({a3}, a3);
  saveAs("plan");
  setString("CLAYER", "0");
  // The layer command's Make option leaves WORK current, so finding the reference on layer "0"
  // shows that the insertion does not simply use the current layer.
  run("-layer\nm\nWORK\n\n");
  run("BORDERIX\n");
  EXPECT_EQ(status(), kInsertPrompt);
  act("#set 115 100\n#click 1\n");
  auto refs = references();
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_TRUE(host::sameIgnoringAsciiCase(refs[0].block, "A3FORM")) << refs[0].block;
  EXPECT_EQ(refs[0].scale, 100);
  EXPECT_EQ(refs[0].layer, "0");
  EXPECT_EQ(refs[0].position, host::geom::Point3d(0, 0, 0));
  EXPECT_EQ(sysReal("LTSCALE"), 100);
  EXPECT_EQ(sysReal("DIMSCALE"), 100);
  const auto& posted = host.session().postedTexts();
  // The order matters: the zoom comes before the save, so the saved drawing has the zoomed view.
  // The trailing space ends each entry as Enter would.
  EXPECT_EQ(posted, (std::vector<std::string>{"zoom e ", "_qsave "}));
  EXPECT_EQ(currentForm(), a3);
  EXPECT_EQ(status(), "   CheckBox에 check되지 않은 것은 아직 글자 위치가 설정되지 않은 것 입니다");
  // This button is disabled when the window opens and becomes available once the form is in the
  // drawing.
  EXPECT_TRUE(control(123).enabled);

  // The same scale again adds nothing; another adds a second reference beside the first.
  act("#click 1\n");
  EXPECT_EQ(references().size(), 1u);
  // The scale decides whether a reference is new: 100 after 100 adds nothing, 50 after 100 adds
  // one and leaves the first at 100.
  act("#set 115 50\n#click 1\n");
  refs = references();
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0].scale, 100);
  EXPECT_EQ(refs[1].scale, 50);
}

TEST_F(BorderixTest, AFormWithAnEmptyModelSpaceInsertsNothing) {
  const std::string empty = makeForm("EMPTYFORM", 0);
  registerForms({empty}, empty);
  run("BORDERIX\n");
  act("#set 115 50\n#click 1\n#msgbox ok No entities found in model space of DWG\n");
  EXPECT_TRUE(references().empty());
  // The block table is checked too, because a definition left behind without a reference would not
  // show up in the list of references.
  EXPECT_TRUE(host.db().findRecord(host::db::Database::kBlockTable, "EMPTYFORM").isNull());
  EXPECT_TRUE(host.session().postedTexts().empty());
}

TEST_F(BorderixTest, AFormDrawingPlacingABlockOfItsOwnNameIsRefused) {
  // Its model space places block "SelfForm" (the title in another case): as block SELFFORM it
  // would insert itself.
  host::db::Database file;
  auto record = std::make_unique<host::db::BlockTableRecord>();
  record->setName("SelfForm");
  const host::db::ObjectId inner =
      host::db::addRecordTo(file, file.blockTableId(), std::move(record));
  host::db::ObjectId id;
  // The block's id as last argument puts the line inside SelfForm; the next call omits it, so the
  // reference goes to model space.
  ASSERT_EQ(file.appendEntity(std::make_unique<host::db::Line>(host::geom::Point3d(0, 0, 0),
                                                               host::geom::Point3d(420, 0, 0)),
                              id, inner),
            host::ErrorStatus::eOk);
  ASSERT_EQ(
      file.appendEntity(
          std::make_unique<host::db::BlockReference>(inner, host::geom::Point3d(0, 0, 0)), id),
      host::ErrorStatus::eOk);
  ASSERT_EQ(host::dxf::writeDxfFile(file, forms() / "SELFFORM.dxf"), host::ErrorStatus::eOk);
  const std::string form = (forms() / "SELFFORM.dwg").string();
  registerForms({form}, form);
  run("BORDERIX\n");
  act("#set 115 50\n#click 1\n#msgbox ok insert failed!\n");
  EXPECT_FALSE(host.presenter().failed());
  EXPECT_TRUE(references().empty());
  EXPECT_TRUE(host.db().findRecord(host::db::Database::kBlockTable, "SELFFORM").isNull());
  EXPECT_TRUE(host.session().postedTexts().empty());
  // The scale of 50 was entered but the insertion failed, so the linetype scale must still be 1.
  EXPECT_EQ(sysReal("LTSCALE"), 1);
}

TEST_F(BorderixTest, TheStoredPlacementMovesTheWindowAndClosingStoresItAgain) {
  // The last four numbers of the stored text are the window's normal rectangle, 40, 50, 500, 400,
  // as the placement check below reads them.
  qv::forms::borderixSettings()
      .WriteString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,40,50,500,400")
      .report();
  run("BORDERIX\n");
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(window()->placement().normal, (host::ui::Rect{40, 50, 500, 400}));
  act("#click 2\n");
  EXPECT_EQ(window(), nullptr);
  // The window was not moved, so the text written on closing must equal the one read on opening,
  // the leading fields included.
  EXPECT_EQ(qv::forms::borderixSettings().ReadString("Settings", "WindowPos", ""),
            "0,1,-1,-1,-1,-1,40,50,500,400");
  // Esc went to the command line, for a box prompt that may still wait.
  EXPECT_EQ(host.session().postedTexts(), (std::vector<std::string>{"\x1b"}));
}

}  // namespace
}  // namespace formstest
