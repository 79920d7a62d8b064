// The drawing form module as the host loads it: its three commands gone and its window closed
// at unload; the window's fields read from the drawing's .dwi or object, written back to both
// with the titles (other .dwi keys and the memo kept), a drawing never saved left alone, and
// without the project link the .dwi alone with one warning.
#include <filesystem>
#include <fstream>

#include "forms/borderix_dialog.h"
#include "forms/drawing_info_sync.h"
#include "forms/tests/borderix_fixture.h"
#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "runtime/profile_settings.h"

namespace formstest {

using qv::forms::dwgInfoFileOf;
using qv::forms::WriteQvDwgInfoObject;

namespace {

namespace fs = std::filesystem;

// The local date in the form field 114 shows it, such as 2001-02-03.
std::string todayText() {
  const std::time_t now = std::time(nullptr);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", std::localtime(&now));
  return buf;
}

std::string dwiValue(const std::string& file, const char* key) {
  std::string v;
  ReadIniString("도면정보", key, v, "<none>", file);
  return v;
}

TEST_F(BorderixTest, UnloadingClosesTheWindowAndRemovesTheThreeCommands) {
  run("BORDERIX\n");
  ASSERT_NE(window(), nullptr);
  ASSERT_EQ(host.modules().unload("QvBorderix"), host::ErrorStatus::eOk);
  EXPECT_TRUE(host.presenter().windows().empty());
  for (const char* name : {"QvBorderix", "Borderix", "QvBorderixBoxPoint", "QvBorderixInsert"}) {
    std::string error;
    // Each name is typed as a command, and a script that fails shows the host no longer knows it.
    EXPECT_FALSE(host.runScript(std::string(name) + "\n", &error)) << name;
  }
}

TEST_F(BorderixTest, TheFieldsComeFromTheDwiFileElseTheObjectAndTheDateIsToday) {
  const std::string drawing = saveAs("plan");
  DrawingInfoRecord object = sampleRecord();
  // A blank in the record has to show as a blank field, which the check of control 109 below
  // relies on.
  object.building = "";
  WriteQvDwgInfoObject(object);
  run("BORDERIX\n");
  EXPECT_EQ(control(108).value, "쿼벤트 주택");
  EXPECT_EQ(control(109).value, "");
  EXPECT_EQ(control(117).value, "P-01");
  EXPECT_EQ(control(114).value, todayText());
  // The window is closed here so that the next BORDERIX opens it anew, after the sources have
  // changed.
  act("#close cancel\n");

  const std::string dwi = dwgInfoFileOf(drawing);
  WriteIniString("도면정보", "Project", "파일의 공사", dwi);
  WriteIniString("도면정보", "Scale", "30", dwi);
  // The .dwi says 30 and the drawing variable 40; the field is expected to show 40, so the
  // drawing's own scale wins over the file.
  setReal("LTSCALE", 40);
  run("BORDERIX\n");
  EXPECT_EQ(control(108).value, "파일의 공사");
  // The object still holds P-01, but once there is a .dwi the fields come from it alone: a key it
  // lacks leaves the field empty instead of falling back to the object.
  EXPECT_EQ(control(117).value, "");
  EXPECT_EQ(control(115).value, "40");
  EXPECT_EQ(control(114).value, todayText());
}

TEST_F(BorderixTest, ADrawingNeverSavedShowsOnlyTheDateAndGetsNoDwiNorObject) {
  const std::string a3 = makeForm("A3FORM");
  registerForms({a3}, a3);
  writeBoxes(a3, "Project=10,10,110,30\r\n");
  // The object is filled in advance, so the empty field 108 below shows that it is not read for an
  // unsaved drawing, and the later check shows that it is not overwritten.
  WriteQvDwgInfoObject(sampleRecord());
  run("BORDERIX\n");
  EXPECT_EQ(control(108).value, "");
  EXPECT_EQ(control(114).value, todayText());
  act("#set 108 공사\n#set 115 100\n#click 1\n");
  // The title itself is still drawn in its box; only the record keeping is left out.
  EXPECT_EQ(titles().size(), 1u);
  bool found = false;
  EXPECT_EQ(objectRecord(&found).project, "쿼벤트 주택");
  // The whole list is compared: the zoom is posted and no "_qsave " comes with it.
  EXPECT_EQ(host.session().postedTexts(), (std::vector<std::string>{"zoom e "}));
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(work()))
    EXPECT_NE(e.path().extension(), ".dwi") << e.path();
}

TEST_F(BorderixTest, WrittenTitlesReachTheObjectAndTheDwiKeepingItsOtherKeysAndMemo) {
  const std::string a3 = makeForm("A3FORM");
  registerForms({a3}, a3);
  writeBoxes(a3, "Project=10,10,110,30\r\n");
  const std::string drawing = saveAs("plan");
  const std::string dwi = dwgInfoFileOf(drawing);
  std::string bytes;
  // The file is laid down as CP949 bytes, with a key the window has no part in (Class) and a memo
  // line that is not a key=value pair; both have to survive the rewrite.
  ASSERT_TRUE(host::os::utf8ToCp949(
      "[도면정보]\r\nClass=A\r\nDesigner=old\r\nBuilding=old\r\n[메모]\r\n첫 줄\r\n", bytes));
  std::ofstream(dwi, std::ios::binary) << bytes;
  run("BORDERIX\n");
  // Building is left untouched here, so the value read at opening is what gets written back.
  act("#set 108 새 공사\n#set 111 김설계\n#set 115 50\n#click 1\n");
  EXPECT_EQ(dwiValue(dwi, "Version"), "1");
  EXPECT_EQ(dwiValue(dwi, "Project"), "새 공사");
  EXPECT_EQ(dwiValue(dwi, "Designer"), "김설계");
  EXPECT_EQ(dwiValue(dwi, "Building"), "old");  // as the window read it
  EXPECT_EQ(dwiValue(dwi, "Scale"), "50");
  EXPECT_EQ(dwiValue(dwi, "Class"), "A");
  std::string text;
  // The raw bytes are decoded again because a memo line without a key cannot be asked for through
  // the ini reader.
  ASSERT_TRUE(host::os::cp949ToUtf8(qvtest::readBytes(dwi), text));
  EXPECT_NE(text.find("[메모]\r\n첫 줄"), std::string::npos) << text;
  bool found = false;
  DrawingInfoRecord r = objectRecord(&found);
  ASSERT_TRUE(found);
  EXPECT_EQ(r.project, "새 공사");
  EXPECT_EQ(r.designer, "김설계");
  EXPECT_EQ(r.scale, 50);
  // The save comes last, after the titles and the object are in the drawing, so the saved file
  // holds them.
  EXPECT_EQ(host.session().postedTexts().back(), "_qsave ");
}

// A drawing opened as 84A평면도.dxf: the titles' save ends its line before the Esc the closing
// window posts echoes, and the .dwi keeps the drawing's spelling unless a file of that name in
// another case is there already.
TEST_F(BorderixTest, InsertingIntoAnOpenedDrawingSavesItAndKeepsItsNameInTheDwi) {
  const std::string a3 = makeForm("A3FORM");
  registerForms({a3}, a3);
  writeBoxes(a3, "Project=10,10,110,30\r\n");
  const fs::path dxf = work() / "84A평면도.dxf";
  // With no .dwi beforehand the drawing's spelling is used; with 84a평면도.dwi there, that file is
  // written and no 84A평면도.dwi appears next to it.
  struct Case {
    const char* existing;  // a .dwi there before
    const char* written;
  } cases[] = {
      {nullptr, "84A평면도.dwi"},
      {"84a평면도.dwi", "84a평면도.dwi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    // Clears what the case before left behind; otherwise the second case would start with
    // 84A평면도.dwi and find that one.
    for (const fs::directory_entry& e : fs::directory_iterator(work()))
      if (e.path().extension() == ".dwi") fs::remove(e.path());
    if (c.existing) WriteIniString("도면정보", "Class", "A", (work() / c.existing).string());
    freshDrawing();
    // Saved and then opened again, so that the current document is one that came from a file of
    // this name.
    ASSERT_EQ(host.session().saveDocument(*host.session().currentDocument(), dxf),
              host::ErrorStatus::eOk);
    host::editor::Document* opened = nullptr;
    ASSERT_EQ(host.session().openDocument(dxf, opened), host::ErrorStatus::eOk);
    run("BORDERIX\n");
    const std::string said = act("#set 108 공사\n#set 115 50\n#click 1\n#close cancel\n");
    EXPECT_NE(said.find("\nDrawing saved as " + dxf.string() + ".\n"), std::string::npos) << said;
    EXPECT_EQ(said.find(".dxf.*Cancel*"), std::string::npos) << said;
    std::vector<std::string> dwis;
    for (const fs::directory_entry& e : fs::directory_iterator(work()))
      if (e.path().extension() == ".dwi") dwis.push_back(e.path().filename().string());
    // Comparing the full list also catches a second .dwi that differs only in case.
    EXPECT_EQ(dwis, std::vector<std::string>{c.written});
    EXPECT_EQ(dwiValue((work() / c.written).string(), "Project"), "공사");
  }
}

TEST_F(BorderixTest, WithoutTheProjectLinkTheDwiAloneIsWrittenWithOneWarning) {
  const std::string a3 = makeForm("A3FORM");
  registerForms({a3}, a3);
  writeBoxes(a3, "Project=10,10,110,30\r\n");
  const std::string drawing = saveAs("plan");
  ASSERT_EQ(host.modules().unload("QvProjectArx"), host::ErrorStatus::eOk);
  // Drops what unloading printed, so that the warnings counted below belong to the window.
  host.takeOutput();
  const std::string opened = run("BORDERIX\n");
  EXPECT_EQ(qvtest::Occurrences(opened, "프로젝트 연결 모듈"), 1u) << opened;
  // The warning is counted per action: once when the window opens and once more when the titles
  // are written.
  const std::string said = act("#set 108 공사\n#set 115 50\n#click 1\n");
  EXPECT_EQ(qvtest::Occurrences(said, "프로젝트 연결 모듈"), 1u) << said;
  EXPECT_EQ(dwiValue(dwgInfoFileOf(drawing), "Project"), "공사");
  // Starts as true so that the check passes only if objectRecord itself sets it to false.
  bool found = true;
  objectRecord(&found);
  EXPECT_FALSE(found);
  EXPECT_EQ(titles().size(), 1u);
}

}  // namespace
}  // namespace formstest
