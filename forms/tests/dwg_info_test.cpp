// The drawing's information must survive a DXF round trip (Korean texts, a memo of two lines),
// a newer or damaged object must come back unchanged, and a save must leave object and .dwi
// in step: the file wins, a missing file is made again, and nothing is made from nothing.
#include <filesystem>
#include <fstream>

#include "forms/drawing_info_sync.h"
#include "forms/tests/forms_fixture.h"
#include "host/db/dictionary.h"
#include "host/db/proxy_object.h"
#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "host/os/paths.h"
#include "testing/temp_install.h"

namespace formstest {

using qv::forms::QvDwgInfo;
using qv::forms::recordTextOf;
using qv::forms::SyncDrawingInfo;
using qv::forms::WriteQvDwgInfoObject;

namespace {

namespace fs = std::filesystem;
using host::editor::Document;

// recordTextOf turns an index into a member pointer, so one loop covers the texts and a mismatch
// prints its index. Numbers such as scale lie outside it, and the tests check them on their own.
void expectSameTexts(const DrawingInfoRecord& a, const DrawingInfoRecord& b) {
  for (int t = 0; t < QvDwgInfo::kTextCount; ++t)
    EXPECT_EQ(a.*recordTextOf(QvDwgInfo::Text(t)), b.*recordTextOf(QvDwgInfo::Text(t))) << t;
}

// Takes the .dwg path that saveAs returns. The drawing's content is in the DXF of the same name,
// so only the extension is swapped.
std::string dxfOf(const std::string& dwgPath) {
  return qvtest::readBytes(fs::path(dwgPath).replace_extension(".dxf"));
}

// Binary mode leaves CR LF and code page bytes as given. The temporary stream closes at the end of
// the statement, so the file is complete on return.
void writeText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A .dwi as the system writes it, in code page 949.
void writeDwi(const fs::path& file, const std::string& text) {
  std::string bytes;
  // A failed assertion leaves only this helper: the calling test goes on without the file.
  ASSERT_TRUE(host::os::utf8ToCp949(text, bytes));
  writeText(file, bytes);
}

class DwgInfoTest : public FormsTest {
 protected:
  Document& open(const std::string& path) {
    Document* doc = nullptr;
    std::string why;
    EXPECT_EQ(host.session().openDocument(path, doc, &why), host::ErrorStatus::eOk) << why;
    return *doc;
  }
};

TEST_F(DwgInfoTest, TheObjectComesBackFromDxfWithItsTextsMemoAndAScaleOfOne) {
  WriteQvDwgInfoObject(sampleRecord());
  const std::string path = saveAs("roundtrip");
  EXPECT_NE(dxfOf(path).find("^M^J"), std::string::npos) << "the memo's line break as carets";

  open(path);
  bool found = false;
  DrawingInfoRecord back = objectRecord(&found);
  EXPECT_TRUE(found);
  expectSameTexts(back, sampleRecord());
  EXPECT_EQ(back.memo, "첫째 줄\r\n둘째 줄");
  // The sample's scale is 0 and objectRecord presets -1, so a 1 here can only come from reading
  // the object: a scale of 0 reads back as 1.
  EXPECT_EQ(back.scale, 1.0);
  EXPECT_EQ(back.version, 1.0);
}

TEST_F(DwgInfoTest, ATextNeverSetIsWrittenEmptyAndAnEmptyDrawingHasNoObject) {
  // Starts as true, so that the check below proves the read cleared it.
  bool found = true;
  objectRecord(&found);
  EXPECT_FALSE(found);
  DrawingInfoRecord r;
  r.title = "제목";
  r.scale = 100;
  WriteQvDwgInfoObject(r);
  DrawingInfoRecord back = objectRecord(&found);
  EXPECT_TRUE(found);
  EXPECT_EQ(back.title, "제목");
  EXPECT_EQ(back.project, "");
  EXPECT_EQ(back.scale, 100);
}

TEST_F(DwgInfoTest, ANewerOrDamagedObjectIsKeptAsAProxyThroughLoadAndSave) {
  WriteQvDwgInfoObject(sampleRecord());
  const std::string dxf = dxfOf(saveAs("source"));
  // Stops after the version's first digit, so it matches whether the version is written as 1 or as
  // 1.0.
  const std::string marker = "100\nQvDwgInfo\n 40\n1";
  const std::size_t at = dxf.find(marker);
  ASSERT_NE(at, std::string::npos) << dxf;
  // The replaced stretch runs from the " 40" line to the end of the version's value, without its
  // line break. With a version written as 1.0, " 40\n1.0" becomes " 40\n1.5", or "  1\nx" for the
  // damaged case, and the groups after it stay as they were.
  const std::size_t groupsAt = at + std::string("100\nQvDwgInfo\n").size();
  const std::size_t valueEnd = dxf.find('\n', at + marker.size());
  struct Case {
    const char* name;
    std::string groups;  // in place of " 40\n<version>"
    // Null means that the load must not report any error: a newer version is no damage.
    const char* error;
  } cases[] = {{"newer", " 40\n1.5", nullptr},
               {"damaged", "  1\nx", ">> Error: expected group code 40"}};
  for (const Case& c : cases) {
    std::string changed = dxf;
    changed.replace(groupsAt, valueEnd - groupsAt, c.groups);
    const fs::path file = work() / (std::string(c.name) + ".dxf");
    writeText(file, changed);
    // Drops what earlier steps printed, so that the text taken after the load belongs to this case
    // alone.
    host.takeOutput();
    Document& doc = open(file.string());
    const std::string said = host.takeOutput();
    if (c.error)
      EXPECT_NE(said.find(c.error), std::string::npos) << said;
    else
      EXPECT_EQ(said.find("Error"), std::string::npos) << said;

    // The object is there as a proxy that the link reads nothing from.
    bool found = false;
    DrawingInfoRecord back = objectRecord(&found);
    EXPECT_TRUE(found);
    EXPECT_EQ(back.title, "");
    // Saved under another name, so that the bytes read below come from this save and not from the
    // file written by hand above.
    const fs::path again = work() / (std::string(c.name) + "-again.dxf");
    ASSERT_EQ(host.session().saveDocument(doc, again), host::ErrorStatus::eOk);
    const std::string written = qvtest::readBytes(again);
    // The closing line break pins the whole value: 1.5 written back as 1.50 would fail.
    EXPECT_NE(written.find("100\nQvDwgInfo\n" + c.groups + "\n"), std::string::npos) << c.name;
    // The class entry must keep the object's own record, class and application names rather than
    // those of a proxy.
    EXPECT_NE(written.find("QVDWGINFO\n  2\nQvDwgInfo\n  3\nDWGINFO\n"), std::string::npos);
  }
}

TEST_F(DwgInfoTest, QsaveTakesTheFilesValuesIntoTheObject) {
  WriteQvDwgInfoObject(sampleRecord());
  saveAs("Plan");
  // The name is in lower case while the drawing is "Plan", so the file must be found whatever its
  // case. It has no Project key, and its Scale of 0 must reach the object as 1.
  writeDwi(work() / "plan.dwi",
           "[도면정보]\r\nVersion=1\r\nTitle=from file\r\nDwgNo=B-7\r\nScale=0\r\n"
           "[메모]\r\nline one\r\nline two\r\n");
  run("QSAVE\n");
  DrawingInfoRecord back = objectRecord();
  EXPECT_EQ(back.title, "from file");
  EXPECT_EQ(back.dwgNo, "B-7");
  EXPECT_EQ(back.project, "") << "a key the file lacks empties the text";
  EXPECT_EQ(back.scale, 1.0);
  // The break between the two lines stays, while the one that ends the section is not part of the
  // memo.
  EXPECT_EQ(back.memo, "line one\r\nline two");
  // What was saved holds the file's values.
  EXPECT_NE(dxfOf((work() / "Plan.dwg").string()).find("from file"), std::string::npos);
}

TEST_F(DwgInfoTest, QsaveKeepsTheObjectsMemoWhenTheFileHasNone) {
  WriteQvDwgInfoObject(sampleRecord());
  saveAs("memo");
  // There is no memo section at all. Unlike a missing text key, which empties its text, this
  // leaves the object's memo alone.
  writeDwi(work() / "memo.dwi", "[도면정보]\r\nTitle=t\r\n");
  run("QSAVE\n");
  EXPECT_EQ(objectRecord().memo, "첫째 줄\r\n둘째 줄");
}

TEST_F(DwgInfoTest, QsaveMakesAMissingFileUnderTheDrawingsOwnName) {
  DrawingInfoRecord r = sampleRecord();
  // Replaces the sample's 0, which would read back as 1 and could not show that the object's own
  // scale reached the file.
  r.scale = 50;
  WriteQvDwgInfoObject(r);
  saveAs("Plan2");
  run("QSAVE\n");
  ASSERT_TRUE(fs::exists(work() / "Plan2.dwi"));
  // On a file system that tells case apart, this shows that the name was not put into lower case.
  EXPECT_FALSE(fs::exists(work() / "plan2.dwi"));
  DrawingInfoRecord file;
  // ReadDwgInfoFile finds the file by folder and fileTitle, so both are set before the call.
  file.folder = work().string();
  file.fileTitle = "Plan2";
  ReadDwgInfoFile(file);
  expectSameTexts(file, r);
  EXPECT_EQ(file.scale, 50);
  EXPECT_EQ(file.classText, "");
}

TEST_F(DwgInfoTest, NothingIsWrittenWithoutObjectAndFile) {
  saveAs("empty");
  run("QSAVE\n");
  EXPECT_FALSE(fs::exists(work() / "empty.dwi"));
  // True beforehand, so a read that left the flag untouched would fail the test.
  bool found = true;
  objectRecord(&found);
  EXPECT_FALSE(found);
}

TEST_F(DwgInfoTest, OnlyDrawingsNeverSavedAreLeftAlone) {
  // A name holding "drawing" is synchronised like any other.
  WriteQvDwgInfoObject(sampleRecord());
  saveAs("MyDrawing");
  run("QSAVE\n");
  EXPECT_TRUE(fs::exists(work() / "MyDrawing.dwi"));
  // The host's unnamed drawing has no folder of its own.
  freshDrawing();
  WriteQvDwgInfoObject(sampleRecord());
  // A file made from a bare name without a folder would land in the current directory, so that is
  // where the test looks.
  const fs::path here = fs::current_path();
  // Called directly, since QSAVE would first have to give the unnamed drawing a file.
  SyncDrawingInfo();
  EXPECT_FALSE(fs::exists(here / "drawing2.dwi"));
  EXPECT_FALSE(fs::exists(here / "drawing1.dwi"));
}

TEST_F(DwgInfoTest, AFileThatCannotBeWrittenLetsTheSaveGoOn) {
  WriteQvDwgInfoObject(sampleRecord());
  const std::string path = saveAs("blocked");
  // A folder of the same name makes writing the file fail without any change of permissions.
  fs::create_directory(work() / "blocked.dwi");  // where the file would go
  // With the first save's DXF gone, the one found after QSAVE must have been written by it.
  fs::remove(fs::path(path).replace_extension(".dxf"));
  const std::string said = run("QSAVE\n");
  EXPECT_NE(said.find("blocked.dwi"), std::string::npos) << said;
  EXPECT_TRUE(fs::exists(fs::path(path).replace_extension(".dxf")));
  EXPECT_EQ(objectRecord().title, sampleRecord().title) << "the object is left as it was";
}

TEST_F(DwgInfoTest, DeleteRemovesObjectAndFileWhateverTheCaseOfItsName) {
  WriteQvDwgInfoObject(sampleRecord());
  saveAs("Del");
  // The drawing is "Del" and the file "DEL.dwi": a lookup by exact name would leave the file
  // behind.
  writeDwi(work() / "DEL.dwi", "[도면정보]\r\nTitle=t\r\n");
  EXPECT_NE(run("DELETEQVDWGINFO\n").find("\n>>> QVDWGINFO dictionary를 delete하였습니다."),
            std::string::npos);
  EXPECT_FALSE(fs::exists(work() / "DEL.dwi"));
  bool found = true;
  objectRecord(&found);
  EXPECT_FALSE(found);

  // Without the object the file still goes.
  writeDwi(work() / "del.dwi", "[도면정보]\r\nTitle=t\r\n");
  // The command is typed in another case than before, and the reply is the one for a missing
  // dictionary. The file's removal must not depend on finding the object.
  EXPECT_NE(run("DeleteQvDwgInfo\n").find("\n>>> QVDWGINFO dictionary가 없습니다."),
            std::string::npos);
  EXPECT_FALSE(fs::exists(work() / "del.dwi"));
}

}  // namespace
}  // namespace formstest
