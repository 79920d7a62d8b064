// The window protocol with the project manager: the newest program window (its title in any
// case) is told the host's frame and the link's endpoint, a missing program is started with
// them or reported, and a drawing handed over opens once as a new document (or, open already,
// is made current), while a path that does not fit or a message of another kind is refused. Each of
// the typed SAVE, QSAVE and END writes the drawing's .dwi from its object.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "forms/project_link.h"
#include "forms/tests/forms_fixture.h"
#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "host/os/registry.h"
#include "testing/small_disk.h"
#include "testing/temp_install.h"

namespace formstest {

using qv::forms::kOpenDrawingTag;
using qv::forms::kProjectManagerProgram;
using qv::forms::kProjectManagerTitle;
using qv::forms::kProjectMsgDlgTitle;
using qv::forms::WriteQvDwgInfoObject;

namespace {

namespace fs = std::filesystem;
using host::os::ChannelMessage;
using host::os::Endpoint;

class ProjectLinkTest : public FormsTest {
 protected:
  host::os::EndpointInfo linkEndpoint() {
    auto found = host::os::findEndpoints(kProjectMsgDlgTitle);
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? host::os::EndpointInfo{} : found.front();
  }

  // Sends the drawing path as the project manager does and lets the host serve it; the answer.
  std::int64_t handOver(const std::string& bytes, std::uint64_t tag = kOpenDrawingTag) {
    std::int64_t answer = -1;
    const host::os::EndpointInfo target = linkEndpoint();
    std::thread peer([&] {
      ChannelMessage m;
      m.number = host::os::kCopyDataMessage;
      m.dataTag = tag;
      m.bytes = bytes;
      host::os::sendMessage(target, m, answer);
    });
    for (int i = 0; i < 100 && host.session().serveWatched(50) == 0; ++i) {
    }
    peer.join();
    return answer;
  }

  // A drawing file whose full path is `length` bytes long.
  std::string drawingOfLength(std::size_t length) {
    std::string path = work().string() + "/";
    while (length - path.size() > 110)
      path += std::string(100, 'd') + "/";
    path += std::string(length - path.size() - 4, 'p') + ".dwg";
    fs::create_directories(fs::path(path).parent_path());
    host::editor::Session& s = host.session();
    EXPECT_EQ(s.saveDocument(*s.currentDocument(), fs::path(path).replace_extension(".dxf")),
              host::ErrorStatus::eOk);
    return path;
  }

  // A new drawing made current, the one that was current closed: the files it was saved as are
  // open no more.
  void closeForANewDrawing() {
    host::editor::Document* saved = host.session().currentDocument();
    freshDrawing();
    ASSERT_EQ(host.session().closeDocument(*saved), host::ErrorStatus::eOk);
  }

  std::vector<std::string> documentPaths() {
    std::vector<std::string> out;
    for (host::editor::Document* d : host.session().documents())
      out.push_back(d->path().string());
    return out;
  }
};

TEST_F(ProjectLinkTest, TheNewestProgramWindowInAnyCaseIsToldTheFrameAndTheEndpoint) {
  Endpoint older, newer;
  std::vector<ChannelMessage> toOlder, toNewer;
  auto keep = [](std::vector<ChannelMessage>& into) {
    return [&into](const ChannelMessage& m) {
      into.push_back(m);
      return std::int64_t(0);
    };
  };
  ASSERT_EQ(older.open(kProjectManagerTitle, keep(toOlder)), host::ErrorStatus::eOk);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(newer.open("quarvent portavo for autocad r14", keep(toNewer)), host::ErrorStatus::eOk);
  std::thread program([&] { newer.serveOne(5000); });
  const std::string said = run("PROJECT\n");
  program.join();
  EXPECT_EQ(older.pump(), 0);
  EXPECT_TRUE(toOlder.empty());
  ASSERT_EQ(toNewer.size(), 1u);
  EXPECT_EQ(toNewer[0].number, 1147u);
  EXPECT_EQ(toNewer[0].wparam, host.session().mainFrameHandle());
  EXPECT_EQ(toNewer[0].lparam, linkEndpoint().handle);
  EXPECT_NE(said.find("\n>> 잠시 기다리십시요.. QvProject를 Loading중 입니다.."),
            std::string::npos);
  // The frame is found as the program side looks for it.
  auto frames = host::os::findEndpoints("AutoCAD", host::os::TitleMatch::kPrefix);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].handle, toNewer[0].wparam);
}

TEST_F(ProjectLinkTest, WithoutAProgramWindowTheInstalledProgramIsStartedWithBothNumbers) {
  const fs::path program = install.root() / kProjectManagerProgram;
  std::ofstream(program) << "#!/bin/sh\necho \"$1\" > started.txt\npwd >> started.txt\n";
  fs::permissions(program, fs::perms::owner_all);
  const std::string said = run("QVPROJECT\n");
  EXPECT_NE(said.find("QvProject를 Loading중 입니다.."), std::string::npos) << said;
  const fs::path started = install.root() / "started.txt";
  for (int i = 0; i < 500 && qvtest::readBytes(started).find('\n', 1) == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::string expected = std::to_string(host.session().mainFrameHandle()) + "," +
                               std::to_string(linkEndpoint().handle) + "\n" +
                               fs::canonical(install.root()).string() + "\n";
  EXPECT_EQ(qvtest::readBytes(started), expected);
}

TEST_F(ProjectLinkTest, AProgramThatCannotBeStartedIsReportedInsteadOfLoading) {
  const std::string said = run("QVPROJECT\n");
  EXPECT_NE(said.find("<*ERROR*>"), std::string::npos) << said;
  EXPECT_EQ(said.find("Loading중"), std::string::npos) << said;
}

TEST_F(ProjectLinkTest, WithoutTheInstallRecordOnlyTheBoxIsShown) {
  host::os::Registry::open(host::os::Hive::kLocalMachine).deleteKey("SOFTWARE\\VELNOX\\Quarvent");
  const std::string said = run("#msgbox ok 쿼벤트 설치 정보가 없습니다\nQVPROJECT\n");
  EXPECT_FALSE(host.presenter().failed());
  EXPECT_EQ(said.find("Loading"), std::string::npos) << said;
  EXPECT_EQ(said.find("ERROR"), std::string::npos) << said;
}

TEST_F(ProjectLinkTest, AHandedOverPathOfTheLongestLengthOpensAsANewDocument) {
  const std::string path = drawingOfLength(259);
  ASSERT_EQ(path.size(), 259u);
  closeForANewDrawing();
  EXPECT_EQ(handOver(path + '\0'), 1);
  EXPECT_EQ(host.session().postedTexts().back(), "QvpOpenDwg ");
  const std::string said = run("");
  auto paths = documentPaths();
  ASSERT_EQ(paths.size(), 2u);
  const std::string opened = host.session().currentDocument()->path().string();
  EXPECT_EQ(fs::path(opened).replace_extension(".dwg"), fs::path(path));
  // Opened beside the others, it is said to be the current drawing.
  EXPECT_NE(said.find("\n>> QvProject에서 넘겨받은 " + opened +
                      " 도면을 열었습니다. 이제 이 도면이 현재 도면입니다 (열린 도면 2개, "
                      "목록과 전환은 DRAWINGS)."),
            std::string::npos)
      << said;
}

TEST_F(ProjectLinkTest, APathThatDoesNotFitOrAnotherKindOfDataIsRefused) {
  const std::string path = drawingOfLength(260);
  EXPECT_EQ(handOver(path + '\0'), 0);
  EXPECT_EQ(handOver((work() / "a.dwg").string(), 2), 0);
  const std::string said = host.takeOutput();
  EXPECT_NE(said.find("너무 깁니다"), std::string::npos) << said;
  EXPECT_NE(said.find("알 수 없습니다"), std::string::npos) << said;
  EXPECT_TRUE(host.session().postedTexts().empty());
}

TEST_F(ProjectLinkTest, TwoHandOversOpenTheLastPathOnceThenShowTheProjectManager) {
  saveAs("first");
  const std::string second = saveAs("second");
  closeForANewDrawing();
  EXPECT_EQ(handOver((work() / "first.dwg").string()), 1);
  EXPECT_EQ(handOver(second), 1);
  run("");
  auto paths = documentPaths();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(fs::path(paths.back()).stem(), "second");
  auto posted = host.session().postedTexts();
  EXPECT_EQ(posted, (std::vector<std::string>{"QvpOpenDwg ", "QvpOpenDwg ", "PROJECT "}));
}

// Each copy of one file would save over the other: a drawing the host has open already is
// made current, and the person is told so.
TEST_F(ProjectLinkTest, AHandedOverDrawingOpenAlreadyIsMadeCurrentNotOpenedAgain) {
  const std::string path = saveAs("A101");
  host::editor::Document* open = host.session().currentDocument();
  freshDrawing();
  EXPECT_EQ(handOver(path), 1);
  const std::string said = run("");
  EXPECT_EQ(documentPaths().size(), 2u);
  EXPECT_EQ(host.session().currentDocument(), open);
  EXPECT_NE(said.find("\n>> QvProject에서 넘겨받은 " + open->path().string() +
                      " 도면은 이미 열려 있어서 다시 열지 않고 현재 도면으로 했습니다 (열린 도면 "
                      "2개, 목록과 전환은 DRAWINGS)."),
            std::string::npos)
      << said;
}

TEST_F(ProjectLinkTest, QvpOpenDwgWithNothingPendingShowsTheProjectManager) {
  run("QVPOPENDWG\n");
  ASSERT_FALSE(host.session().postedTexts().empty());
  EXPECT_EQ(host.session().postedTexts().front(), "PROJECT ");
}

TEST_F(ProjectLinkTest, TypedSaveQsaveAndEndEachWriteTheDwiOfTheDrawingSaved) {
  struct Case {
    const char* typed;
    const char* drawing;
    const char* dwi;  // the drawing's own name
  };
  // END ends the session: it comes last.
  const Case cases[] = {
      {"SAVE", "Save", "Save"}, {"qsave", "Qsave", "Qsave"}, {"_End", "End", "End"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    freshDrawing();
    WriteQvDwgInfoObject(sampleRecord());
    const fs::path dxf = fs::path(saveAs(c.drawing)).replace_extension(".dxf");
    fs::remove(dxf);
    run(std::string(c.typed) + "\n");
    DrawingInfoRecord file;
    file.folder = work().string();
    file.fileTitle = c.dwi;
    ASSERT_TRUE(fs::exists(work() / (file.fileTitle + ".dwi")));
    ReadDwgInfoFile(file);
    EXPECT_EQ(file.title, sampleRecord().title);
    EXPECT_EQ(file.memo, sampleRecord().memo);
    EXPECT_TRUE(fs::exists(dxf)) << "the command saved the drawing";
  }
  EXPECT_TRUE(host.session().quitRequested());
}

// The save took the file's values past a stray byte without a word: the line holding it is
// named, once, and the object takes what the other lines hold.
TEST_F(ProjectLinkTest, TheSaveNamesTheInformationFilesLineWithAStrayByteOnce) {
  freshDrawing();
  WriteQvDwgInfoObject(sampleRecord());
  saveAs("Stray");
  std::string section, title;
  ASSERT_TRUE(host::os::utf8ToCp949("[도면정보]", section));
  ASSERT_TRUE(host::os::utf8ToCp949("Title=2층 평면도", title));
  const fs::path dwi = work() / "Stray.dwi";
  std::ofstream(dwi, std::ios::binary) << section << "\r\nDwgNo=A-\xFF"
                                       << "1\r\n"
                                       << title << "\r\n";
  const std::string out = run("qsave\n");
  const std::string named = dwi.string() + ":2: ";
  const std::size_t at = out.find(named);
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_NE(out.find("0xFF", at), std::string::npos) << out;
  EXPECT_EQ(out.find(named, at + 1), std::string::npos) << out;
  EXPECT_EQ(objectRecord().title, "2층 평면도");
}

// The information file of a drawing saved into a folder that takes no writes was a warning, and
// the run went on to end well: the file and the reason are said and the session's run fails.
TEST_F(ProjectLinkTest, AnInformationFileTheSaveCannotWriteIsSaidWithItsReasonAndFailsTheRun) {
  const fs::path folder = work() / "sync";
  fs::create_directories(folder);
  const fs::path dwi = folder / "Sync.dwi";
  for (const qv::testing::DiskFault fault :
       {qv::testing::DiskFault::kReadOnly, qv::testing::DiskFault::kFull}) {
    const bool full = fault == qv::testing::DiskFault::kFull;
    SCOPED_TRACE(full ? "full disk" : "read-only folder");
    freshDrawing();
    WriteQvDwgInfoObject(sampleRecord());
    host::editor::Session& s = host.session();
    ASSERT_EQ(s.saveDocument(*s.currentDocument(), folder / "Sync.dxf"), host::ErrorStatus::eOk);
    std::error_code ec;
    fs::remove(dwi, ec);
    const std::string said = dwi.string() + ": 파일을 쓸 수 없습니다: " +
                             (full ? "디스크가 가득 찼습니다." : "읽기 전용 파일입니다.");
    // The child's code: 1 when it was not said, 2 when the run keeps no failure, 4 when the
    // file was written after all.
    const int code = qv::testing::onFaultyDisk(folder, fault, [&] {
      // The script stops at the drawing's own failed save, after the sync.
      std::string error;
      host.runScript("qsave\n", &error);
      const std::string out = host.takeOutput();
      bool kept = false;
      for (const std::string& failure : host.session().startFailures())
        kept = kept || failure.find(said) != std::string::npos;
      return (out.find("<*ERROR*> " + said) != std::string::npos ? 0 : 1) + (kept ? 0 : 2) +
             (fs::exists(dwi) ? 4 : 0);
    });
    if (code == -1) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(code, 0) << said;
  }
}

}  // namespace
}  // namespace formstest
