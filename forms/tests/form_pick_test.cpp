// The form picker opens in the folder its start path names, lists drawings as the original
// names them, gives the chosen one's path, and never gives a path once another folder is
// chosen until a drawing is selected again.
#include <filesystem>
#include <fstream>

#include "forms/form_pick_dialog.h"
#include "forms/tests/forms_fixture.h"
#include "host/os/file_search.h"
#include "runtime/system_colors.h"

namespace formstest {

using qv::forms::CFormPickDlg;
using qv::forms::formPickListName;
using qv::forms::formPickStartFolder;

namespace {

namespace fs = std::filesystem;

// Everything after the last separator is cut, and that separator comes back as a forward slash
// while earlier backslashes stay: "C:\\Q\\forms\\A1.dwg" gives "C:\\Q\\forms/". An empty path
// stays empty.
TEST(FormPickStart, TheStartPathNamesTheFolder) {
  struct Case {
    const char* start;
    const char* folder;
  } cases[] = {{"/q/forms/A1.dwg", "/q/forms/"},
               {"/q/forms/", "/q/forms/"},
               {"C:\\Q\\forms\\A1.dwg", "C:\\Q\\forms/"},
               {"", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(formPickStartFolder(c.start), c.folder) << c.start;
}

// The extension is put into lower case too, and a first character that is a digit stays as it is.
TEST(FormPickStart, NamesAreListedInLowerCaseWithACapitalFirstLetter) {
  EXPECT_EQ(formPickListName("A1-FORM.DWG"), "A1-form.dwg");
  EXPECT_EQ(formPickListName("plan.DXF"), "Plan.dxf");
  EXPECT_EQ(formPickListName("1st.dwg"), "1st.dwg");
}

class FormPickTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    fs::create_directories(forms());
    fs::create_directories(other());
    // The text file must not show up in the list, since only drawings are offered. The other
    // folder gets no files here.
    for (const char* name : {"A1-FORM.DWG", "b2.dxf", "notes.txt"})
      std::ofstream(forms() / name) << "";
  }
  fs::path forms() const { return work() / "forms"; }
  fs::path other() const { return work() / "other"; }
  // Reads the rows from the list control itself, in their shown order, so it also checks the
  // sorting.
  std::vector<std::string> listed(CFormPickDlg& d) {
    std::vector<std::string> out;
    auto* list = d.get<host::ui::ReportList>(CFormPickDlg::kFiles);
    for (int i = 0; i < list->count(); ++i)
      out.push_back(list->itemText(i, 0));
    return out;
  }
};

TEST_F(FormPickTest, AFormsPathOrItsFolderOpenThatFolderAndOkGivesTheFirstDrawing) {
  for (const std::string& start : {(forms() / "b2.dxf").string(), forms().string() + "/"}) {
    CFormPickDlg d;
    d.startFolder = formPickStartFolder(start);
    // The answer is queued first because DoModal does not return until the dialog is closed.
    host.presenter().expectDialog(102).close(1);
    ASSERT_EQ(d.DoModal(), host::ui::IDOK);
    EXPECT_EQ(fs::path(d.currentFolder()), forms()) << start;
    EXPECT_EQ(listed(d), (std::vector<std::string>{"A1-form.dwg", "B2.dxf"}));
    // startFolder carries the folder in and the chosen drawing's path out. The path has the name
    // as listed, and it is the first drawing even when the start path named b2.dxf.
    EXPECT_EQ(d.startFolder, (forms() / "A1-form.dwg").string());
  }
}

// The file list is sorted ascending as a list sorts, case ignored: "_zone" before "Zed", which
// the bytes of the capital letter put first.
TEST_F(FormPickTest, TheFilesAreListedInTheListsOrderCaseIgnored) {
  for (const char* name : {"ZED.DWG", "_ZONE.DWG"})
    std::ofstream(other() / name) << "";
  CFormPickDlg d;
  d.startFolder = other().string() + "/";
  // Creates the dialog without running it, so no answer has to be queued and the list can be read
  // at once.
  ASSERT_TRUE(d.create());
  // As bytes, 'Z' (0x5A) comes before '_' (0x5F), but 'z' (0x7A) comes after it, so comparing in
  // lower case puts "_zone" first.
  EXPECT_EQ(listed(d), (std::vector<std::string>{"_zone.dwg", "Zed.dwg"}));
  d.destroy();
}

TEST_F(FormPickTest, AnEmptyStartOpensTheProgramsFolder) {
  CFormPickDlg d;
  host.presenter().expectDialog(102).close(2);
  EXPECT_EQ(d.DoModal(), host::ui::IDCANCEL);
  EXPECT_EQ(fs::path(d.currentFolder()), host::os::programFolder());
}

TEST_F(FormPickTest, ChoosingAnotherFolderEmptiesTheChoiceAndOkThenRefuses) {
  CFormPickDlg d;
  d.startFolder = forms().string() + "/";
  ASSERT_TRUE(d.create());
  // Creating the dialog already selects the first drawing, so there is a choice for the folder
  // change to empty.
  EXPECT_EQ(d.startFolder, (forms() / "A1-form.dwg").string());
  qv::FolderSelection chosen{other().string(), 999};
  // The message carries only the address of the selection, which therefore has to outlive the
  // call.
  d.sendMessage(qv::kMsgFolderSelected, reinterpret_cast<std::uintptr_t>(&chosen), 0);
  EXPECT_EQ(d.startFolder, "");
  EXPECT_TRUE(listed(d).empty());
  // Queued before OK is pressed. The check that nothing is pending afterwards proves that the box
  // was really shown.
  host.presenter().answerMessageBox(host::ui::IDOK, "도면폼이 선택되지 않았습니다.");
  d.pressOK();
  // The refusal leaves the dialog open, so the test has to destroy it itself.
  EXPECT_FALSE(d.isEnded());
  EXPECT_EQ(host.presenter().pending(), 0u);
  d.destroy();
}

}  // namespace
}  // namespace formstest
