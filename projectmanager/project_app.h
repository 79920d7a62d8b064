// CProjectApp: the project manager's start-up: the profile, the CAD-side windows from the
// argument, the main frame with its drawing list, the main window's title and the message
// endpoint of that title through which the project link reaches the program.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/os/message_channel.h"
#include "projectmanager/drawing_store.h"
#include "projectmanager/main_frame.h"

namespace qv::pm {

// The program's window made the one shown: in tmux ($TMUX and $TMUX_PANE), its window becomes
// the current one of its session (tmux select-window), as message 1147 brings it forward.
void bringWindowForward();

class CProjectApp {
 public:
  // The argument "%ld,%ld": each field as atol reads it (further fields ignored).
  static CadWindows parseStartArgument(const std::string& argument);

  CProjectApp() = default;
  ~CProjectApp();
  CProjectApp(const CProjectApp&) = delete;
  CProjectApp& operator=(const CProjectApp&) = delete;

  // The first argument holds the CAD-side windows; it is never opened as a file. False with
  // `error` when the main frame cannot be made.
  bool InitInstance(const std::vector<std::string>& args, std::string& error);
  // Pending edits written, placement and columns saved, the endpoint closed.
  void ExitInstance();
  // Hands the messages the endpoint received to the main frame; how many.
  int pumpMessages();

  CMainFrame* mainFrame() const { return frame_.get(); }
  DrawingStore& Store() { return store_; }
  const CadWindows& Windows() const { return windows_; }
  const host::os::Endpoint& messageEndpoint() const { return endpoint_; }
  // Why the endpoint could not be opened (the program works without it).
  const std::string& endpointError() const { return endpointError_; }

 private:
  CadWindows windows_;
  DrawingStore store_;
  std::unique_ptr<CMainFrame> frame_;
  // Answers the endpoint on a thread of its own, so that the link is answered (and the window
  // brought forward) while the program waits for a line; the frame takes what came in on the
  // program's thread.
  void serve();
  void stopServing();

  host::os::Endpoint endpoint_;
  std::string endpointError_;
  std::thread server_;
  std::atomic<bool> serving_{false};
  std::mutex receivedLock_;
  std::vector<host::os::ChannelMessage> received_;
  bool ended_ = false;
};

}  // namespace qv::pm
