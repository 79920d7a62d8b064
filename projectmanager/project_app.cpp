/*
 * Starts and ends the project manager and passes messages from the project link to the main frame.
 * A separate thread polls the endpoint and queues what arrives in received_, under receivedLock_;
 * pumpMessages hands the queue to the frame on the caller's thread. ExitInstance stops that thread
 * before it closes the frame and the endpoint.
 */
#include "projectmanager/project_app.h"

#include <cstdlib>

#include "host/os/process.h"
#include "projectmanager/project_ids.h"
#include "runtime/registry_settings.h"

namespace qv::pm {

void bringWindowForward() {
  const char* tmux = std::getenv("TMUX");
  const char* pane = std::getenv("TMUX_PANE");
  if (!tmux || !*tmux || !pane || !*pane) return;
  host::os::ProcessOptions options;
  // tmux must neither read the program's input nor write over its screen.
  options.input = "/dev/null";
  options.output = "/dev/null";
  host::os::Process selecting;
  int status = 0;
  if (selecting.start("tmux", {"select-window", "-t", pane}, options) == host::ErrorStatus::eOk)
    selecting.wait(status);
}

CadWindows CProjectApp::parseStartArgument(const std::string& argument) {
  CadWindows windows;
  const std::size_t comma = argument.find(',');
  windows.frame = std::atol(argument.substr(0, comma).c_str());
  if (comma != std::string::npos) {
    const std::size_t next = argument.find(',', comma + 1);
    // Without a second comma `next` is npos, and substr cuts the oversized count to the rest of
    // the text. "12,34,56" gives 12 and 34; "12" leaves messageWindow at its default.
    windows.messageWindow = std::atol(argument.substr(comma + 1, next - comma - 1).c_str());
  }
  return windows;
}

bool CProjectApp::InitInstance(const std::vector<std::string>& args, std::string& error) {
  applicationProfile().SetBaseKey(host::os::Hive::kCurrentUser, kProfileKey);
  if (!args.empty()) windows_ = parseStartArgument(args.front());
  frame_ = std::make_unique<CMainFrame>(store_, windows_);
  if (!frame_->OnCreate()) {
    error = "주 창을 만들 수 없습니다.";
    frame_.reset();
    return false;
  }
  frame_->setTitle(kMainTitle);
  // The project link finds the program by its main window's title.
  const host::ErrorStatus es = endpoint_.open(
      kMainTitle,
      [this](const host::os::ChannelMessage& m) -> std::int64_t {
        if (m.number != std::uint32_t(kMsgAcadWindows)) return 0;
        bringWindowForward();
        // Locked only after the tmux call, so that pumpMessages does not wait for it.
        std::lock_guard<std::mutex> hold(receivedLock_);
        received_.push_back(m);
        return 0;
      },
      {}, &endpointError_);
  if (es != host::ErrorStatus::eOk && endpointError_.empty())
    endpointError_ = "메시지 창을 열 수 없습니다.";
  if (es == host::ErrorStatus::eOk) {
    // Set before the thread starts, or serve could see false and end at once.
    serving_ = true;
    server_ = std::thread([this] { serve(); });
  }
  return true;
}

CProjectApp::~CProjectApp() {
  stopServing();
}

void CProjectApp::serve() {
  while (serving_)
    endpoint_.poll(100);
}

void CProjectApp::stopServing() {
  serving_ = false;
  if (server_.joinable()) server_.join();
}

int CProjectApp::pumpMessages() {
  std::vector<host::os::ChannelMessage> messages;
  {
    std::lock_guard<std::mutex> hold(receivedLock_);
    // Swapped out so that the frame handles the messages without holding the lock.
    messages.swap(received_);
  }
  for (const host::os::ChannelMessage& m : messages)
    if (frame_)
      frame_->sendMessage(kMsgAcadWindows, std::uintptr_t(m.wparam), std::intptr_t(m.lparam));
  return int(messages.size());
}

void CProjectApp::ExitInstance() {
  if (ended_) return;
  ended_ = true;
  stopServing();
  // With the thread joined nothing more can be queued, so this last pump gets everything while the
  // frame is still open.
  pumpMessages();
  if (frame_) frame_->OnClose();
  endpoint_.close();
}

}  // namespace qv::pm
