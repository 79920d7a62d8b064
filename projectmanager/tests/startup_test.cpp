// Start-up must read the link's window handles as atol reads them without opening the argument,
// title the main window and its message endpoint alike, take message 1147, and keep the
// window's placement as the profile's ten numbers.
#include <thread>

#include "host/os/message_channel.h"
#include "projectmanager/tests/project_fixture.h"
#include "runtime/window_position.h"

namespace qv::pm::testing {
namespace {

TEST(ProjectStartArgument, FieldsReadAsAtolReadsThem) {
  struct Case {
    const char* argument;
    std::int64_t frame, messageWindow;
  } cases[] = {{"1234,5678", 1234, 5678}, {"1234", 1234, 0}, {"", 0, 0}, {"abc", 0, 0},
               {"12x,-7,99", 12, -7},     {",5", 0, 5}};
  for (const Case& c : cases) {
    const CadWindows w = CProjectApp::parseStartArgument(c.argument);
    EXPECT_EQ(w.frame, c.frame) << c.argument;
    EXPECT_EQ(w.messageWindow, c.messageWindow) << c.argument;
  }
}

TEST_F(ProjectTest, StartsWithTheHandlesTitleAndEndpointAndNoDocumentOpened) {
  start({"1234,5678"});
  EXPECT_EQ(app_->Windows().frame, 1234);
  EXPECT_EQ(app_->Windows().messageWindow, 5678);
  EXPECT_EQ(frame().title(), kMainTitle);
  // The work folder is the program's current folder; the recent tab shows first.
  EXPECT_EQ(app_->Store().Folder(), fs::current_path().string());
  EXPECT_EQ(app_->Store().mode, DrawingStore::kRecent);
  EXPECT_EQ(rows().count(), 0);
  ASSERT_TRUE(app_->messageEndpoint().isOpen()) << app_->endpointError();
  EXPECT_EQ(app_->messageEndpoint().info().title, kMainTitle);
  EXPECT_EQ(frame().Banner().empty(), false);
}

TEST_F(ProjectTest, Message1147ReplacesBothHandlesThroughTheEndpoint) {
  start({"1234"});
  EXPECT_EQ(app_->Windows().messageWindow, 0);
  const auto found = host::os::findEndpoints(kMainTitle);
  ASSERT_EQ(found.size(), 1u);
  std::int64_t answer = -1;
  host::ErrorStatus sent = host::ErrorStatus::eNotImplemented;
  std::thread link([&] {
    host::os::ChannelMessage m;
    m.number = kMsgAcadWindows;
    m.wparam = 777;
    m.lparam = 888;
    sent = host::os::sendMessage(found.front(), m, answer);
  });
  for (int i = 0; i < 100 && app_->pumpMessages() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  link.join();
  EXPECT_EQ(sent, host::ErrorStatus::eOk);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(app_->Windows().frame, 777);
  EXPECT_EQ(app_->Windows().messageWindow, 888);
}

// QvProject typed in the host again found the program waiting for a line: nobody answered its
// message until the person typed one there, and the program's window stayed where it was.
TEST_F(ProjectTest, Message1147IsAnsweredWhileTheProgramWaitsAndBringsItsTmuxWindowForward) {
  const fs::path bin = dir() / "bin";
  fs::create_directories(bin);
  const std::string args = (dir() / "tmux.args").string();
  writeFile(bin / "tmux", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + args + "'\n");
  fs::permissions(bin / "tmux", fs::perms::owner_all);
  save("PATH", bin);
  save("TMUX", "/tmp/tmux-1/default,1,0");
  save("TMUX_PANE", "%7");
  start({"1234"});
  const auto found = host::os::findEndpoints(kMainTitle);
  ASSERT_EQ(found.size(), 1u);
  host::os::ChannelMessage m;
  m.number = kMsgAcadWindows;
  m.wparam = 777;
  m.lparam = 888;
  std::int64_t answer = -1;
  host::os::ChannelOptions soon;
  soon.timeout = std::chrono::milliseconds(3000);
  EXPECT_EQ(host::os::sendMessage(found.front(), m, answer, soon), host::ErrorStatus::eOk);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(readFile(args), "select-window\n-t\n%7\n");
  // The handles reach the frame on the program's own thread, before its next command.
  EXPECT_EQ(app_->Windows().frame, 1234);
  EXPECT_EQ(app_->pumpMessages(), 1);
  EXPECT_EQ(app_->Windows().frame, 777);
  EXPECT_EQ(app_->Windows().messageWindow, 888);
}

TEST_F(ProjectTest, WindowPlacementKeptAsTenNumbers) {
  // Nine numbers are ignored.
  applicationProfile().WriteString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,10,20,810").report();
  start();
  const host::ui::Rect untouched = frame().placement().normal;
  EXPECT_EQ(untouched, host::ui::WindowPlacement().normal);

  // Maximised at close: flags 2; the next start opens at the normal rectangle, not maximised.
  host::ui::WindowPlacement p = frame().placement();
  p.normal = {10, 20, 810, 620};
  p.showCmd = 3;
  frame().setPlacement(p);
  app_->ExitInstance();
  const std::string stored = applicationProfile().ReadString("Settings", "WindowPos", "");
  EXPECT_EQ(stored, "2,3,-1,-1,-1,-1,10,20,810,620");
  app_.reset();
  start();
  EXPECT_EQ(frame().placement().normal, (host::ui::Rect{10, 20, 810, 620}));
  EXPECT_FALSE(frame().isZoomed());

  // A normal window is stored with flags 0.
  app_->ExitInstance();
  EXPECT_EQ(applicationProfile().ReadString("Settings", "WindowPos", "").substr(0, 4), "0,1,");
}

TEST_F(ProjectTest, BarsToggleAndCommandsFollowTheirRules) {
  start();
  for (int bar : {CMainFrame::kToolBar, CMainFrame::kStatusBar, CMainFrame::kProjectBar,
                  CMainFrame::kPreviewBar, CMainFrame::kMemoBar}) {
    EXPECT_TRUE(frame().updateCommand(bar).checked) << bar;
    frame().OnCommand(bar);
    EXPECT_FALSE(frame().updateCommand(bar).checked) << bar;
    EXPECT_FALSE(frame().isBarVisible(bar));
    frame().OnCommand(bar);
    EXPECT_TRUE(frame().isBarVisible(bar));
  }
  // Folder commands only in work-folder mode; the preview window and the file commands only
  // with a row chosen; "Find Acad Window" never.
  EXPECT_FALSE(frame().updateCommand(CMainFrame::kNewFolder).enabled);
  EXPECT_FALSE(frame().updateCommand(CMainFrame::kPreviewWindow).enabled);
  EXPECT_FALSE(frame().updateCommand(CSuperGridView::kOpenInAcad).enabled);
  EXPECT_FALSE(frame().updateCommand(CMainFrame::kFindAcadWindow).enabled);
  drawing(dir() / "work", "a.dwg");
  openFolder(dir() / "work");
  EXPECT_TRUE(frame().updateCommand(CMainFrame::kDeleteFolder).enabled);
  view().SelectRow(0);
  EXPECT_TRUE(frame().updateCommand(CMainFrame::kPreviewWindow).enabled);
  EXPECT_TRUE(frame().updateCommand(CSuperGridView::kDeleteFiles).enabled);
  EXPECT_TRUE(frame().updateCommand(CSuperGridView::kNewDrawing).enabled);
  view().OnCommand(CSuperGridView::kCategoryView);
  EXPECT_FALSE(frame().updateCommand(CSuperGridView::kNewDrawing).enabled);
  EXPECT_FALSE(frame().updateCommand(CSuperGridView::kMemoView).enabled);
}

}  // namespace
}  // namespace qv::pm::testing
