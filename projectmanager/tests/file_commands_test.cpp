// The drawing list's file commands: new drawing, copy, cut, paste, delete and rename act on the
// drawing and its information file together and keep the list in step.
#include <gtest/gtest.h>

#include "host/os/ini_file.h"
#include "host/os/registry.h"
#include "projectmanager/tests/project_fixture.h"

namespace qv::pm::testing {
namespace {

using host::os::Hive;
using host::os::Registry;
using host::ui::IDCANCEL;
using host::ui::IDNO;
using host::ui::IDYES;

constexpr const char* kVersion = "Software\\Autodesk\\AutoCAD\\R14.0\\QVHOST-1";

class FileCommandsTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    Registry::open(Hive::kLocalMachine)
        .setString("Software\\Autodesk\\AutoCAD\\R14.0", "CurVer", "QVHOST-1");
  }
  void templates() {
    Registry user = Registry::open(Hive::kCurrentUser);
    user.setString(std::string(kVersion) + "\\Profiles\\<<Unnamed Profile>>\\General",
                   "TemplatePath", (dir() / "tmpl").string());
    user.setString(std::string(kVersion) + "\\FixedProfile\\General", "LastTemplate", "a.dxf");
    writeFile(dir() / "tmpl" / "a.dxf", "template");
  }
  std::vector<std::string> titles() {
    std::vector<std::string> out;
    for (int r = 0; r < rows().count(); ++r)
      out.push_back(cell(r, 3));
    return out;
  }
  void command(int id) { frame().OnCommand(id); }
  void expectBox(int answer, const std::string& text) { presenter_.answerMessageBox(answer, text); }
  void done() {
    EXPECT_EQ(presenter_.pending(), 0u);
    EXPECT_FALSE(presenter_.failed()) << presenter_.errors().front();
  }
};

TEST_F(FileCommandsTest, NewDrawingCopiesTheTemplateAndAsksBeforeReplacing) {
  const fs::path w = dir() / "w";
  drawing(w, "plan.dwg");
  start();
  expectBox(host::ui::IDOK, "최근도면 목록에서는 새 도면을 등록할 수 없습니다.");
  command(CSuperGridView::kNewDrawing);  // recent mode
  done();
  openFolder(w);
  expectBox(host::ui::IDOK, "AutoCAD 템플레이트 디렉토리를 찿을 수 없습니다.!");
  command(CSuperGridView::kNewDrawing);
  templates();
  command(CSuperGridView::kNewDrawing);
  EXPECT_EQ(readFile(w / "Drawing.dxf"), "template");
  EXPECT_EQ(titles(), (std::vector<std::string>{"plan", "Drawing"}));
  EXPECT_EQ(view().selectedFocusedRow(), 1);
  EXPECT_EQ(view().currentEntry()->kind, 1);
  // The second time: asked; No takes the next free name.
  expectBox(IDNO, "Drawing 파일명이 기존에 있습니다.");
  command(CSuperGridView::kNewDrawing);
  EXPECT_TRUE(fs::exists(w / "Drawing1.dxf"));
  EXPECT_EQ(titles().back(), "Drawing1");
  // A new drawing cannot be copied; nothing is held.
  expectBox(host::ui::IDOK, "새 도면은 copy할 수 없습니다.!");
  command(CSuperGridView::kCopy);
  EXPECT_EQ(view().held(), nullptr);
  // Its information is written when the row changes.
  view().SelectRow(0);
  EXPECT_TRUE(fs::exists(w / "Drawing1.dwi"));
  done();
}

TEST_F(FileCommandsTest, PasteTakesAFreeNameOnNoAndKeepsTheEntryOnCancel) {
  const fs::path src = dir() / "src", w = dir() / "w";
  drawing(src, "plan.dwg", "계획", "1층 평면도");
  drawing(w, "plan.dwg");
  drawing(w, "plan1.dwg");
  start();
  openFolder(src);
  view().SelectRow(0);
  command(CSuperGridView::kCopy);
  openFolder(w);
  expectBox(IDCANCEL, "plan 파일명이 기존에 있습니다. 덮어 쓰기 할 까요.?");
  command(CSuperGridView::kPaste);
  ASSERT_NE(view().held(), nullptr);
  expectBox(IDNO, "plan 파일명이");
  command(CSuperGridView::kPaste);
  EXPECT_EQ(titles(), (std::vector<std::string>{"plan", "plan1", "plan2"}));
  EXPECT_EQ(stored(w, "plan2").title, "1층 평면도");
  EXPECT_TRUE(fs::exists(src / "plan.dwg"));
  EXPECT_EQ(view().held(), nullptr);
  command(CSuperGridView::kPaste);  // nothing held: nothing happens
  EXPECT_EQ(rows().count(), 3);
  done();
}

TEST_F(FileCommandsTest, CutMovesTheDrawingAndNeverDeletesWhatWasNotCopied) {
  const fs::path src = dir() / "src", w = dir() / "w";
  drawing(src, "a.dxf", "계획");
  drawing(src, "b.dwg");
  fs::create_directories(w);
  start();
  openFolder(src);
  view().SelectRow(0);
  command(CSuperGridView::kCut);
  openFolder(w);
  command(CSuperGridView::kPaste);
  EXPECT_TRUE(fs::exists(w / "a.dxf"));
  EXPECT_TRUE(fs::exists(w / "a.dwi"));
  EXPECT_FALSE(fs::exists(src / "a.dxf"));
  EXPECT_FALSE(fs::exists(src / "a.dwi"));
  // Into its own folder under its own name: nothing copied, nothing deleted.
  view().SelectRow(0);
  command(CSuperGridView::kCut);
  expectBox(IDYES, "a 파일명이 기존에 있습니다.");
  command(CSuperGridView::kPaste);
  EXPECT_EQ(readFile(w / "a.dxf"), std::string(10, 'x'));
  EXPECT_EQ(rows().count(), 1);
  // A copy that fails keeps the source.
  openFolder(src);
  view().SelectRow(0);
  command(CSuperGridView::kCut);
  openFolder(w);
  fs::create_directories(w / "b.dwg");  // a folder where the copy goes
  expectBox(host::ui::IDOK, "파일을 복사할 수 없습니다.");
  command(CSuperGridView::kPaste);
  EXPECT_TRUE(fs::is_regular_file(src / "b.dwg"));
  EXPECT_TRUE(fs::is_directory(w / "b.dwg"));
  done();
}

TEST_F(FileCommandsTest, DeleteSelectsTheNextRowAndFollowsTheRecentTab) {
  const fs::path w = dir() / "w";
  drawing(w, "a.dwg", "계획");
  drawing(w, "b.dwg");
  drawing(w, "c.dwg");
  start();
  openFolder(w);
  view().SelectRow(2);
  expectBox(IDNO, "c.dwg 파일을 지우겠습니까.?");
  command(CSuperGridView::kDeleteFiles);
  EXPECT_TRUE(fs::exists(w / "c.dwg"));
  expectBox(IDYES, "c.dwg");
  command(CSuperGridView::kDeleteFiles);
  EXPECT_FALSE(fs::exists(w / "c.dwg"));
  EXPECT_EQ(titles(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(view().selectedFocusedRow(), 1);
  app_.reset();

  host::os::writeProfileString("RECENT FILE", "FILE0", (w / "a.dwg").string(),
                               dir() / "windows" / "Quarvent.ini");
  // The next start opens on the work folder chosen; the recent tab is chosen as a click does.
  start();
  frame().projectBar().selectTab(DrawingStore::kRecent);
  view().SelectRow(0);
  expectBox(IDYES, "a.dwg");
  command(CSuperGridView::kDeleteFiles);
  EXPECT_FALSE(fs::exists(w / "a.dwg"));
  EXPECT_FALSE(fs::exists(w / "a.dwi"));
  EXPECT_EQ(rows().count(), 0);
  EXPECT_EQ(view().currentEntry(), nullptr);
  EXPECT_TRUE(frame().Recent().Items().empty());
  done();
}

TEST_F(FileCommandsTest, RenameMovesBothFilesAndUpdatesTheRecentRecords) {
  const fs::path w = dir() / "w";
  drawing(w, "a.dxf", "계획");
  drawing(w, "b.dwg");
  const fs::path ini = dir() / "windows" / "Quarvent.ini";
  host::os::writeProfileString("RECENT FILE", "FILE0", (w / "a.dwg").string(), ini);
  start();
  openFolder(w);
  edit(0, 3, "A");  // only the case: nothing
  expectBox(host::ui::IDOK, "b.dwg 파일명은 기존에 있습니다.");
  edit(0, 3, "b");
  expectBox(host::ui::IDOK, "파일명에 쓸 수 없는 이름입니다");
  edit(0, 3, "../x");
  EXPECT_EQ(cell(0, 3), "a");
  expectBox(IDNO, "승인하겠습니까");
  edit(0, 3, "site");
  EXPECT_TRUE(fs::exists(w / "a.dxf"));
  expectBox(IDYES, "승인하겠습니까");
  edit(0, 3, "site");
  EXPECT_EQ(cell(0, 3), "site");
  EXPECT_TRUE(fs::exists(w / "site.dxf"));
  EXPECT_FALSE(fs::exists(w / "a.dxf"));
  EXPECT_EQ(stored(w, "site").classText, "계획");
  EXPECT_EQ(host::os::getProfileString("RECENT FILE", "FILE0", "", ini), (w / "site.dwg").string());
  done();
}

}  // namespace
}  // namespace qv::pm::testing
