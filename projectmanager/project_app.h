// CProjectApp: the project manager's start-up: the profile, the CAD-side windows from the
// argument, the main frame with its drawing list, the main window's title and the message
// endpoint of that title through which the project link reaches the program.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/os/message_channel.h"
#include "projectmanager/drawing_store.h"
#include "projectmanager/main_frame.h"

namespace qv::pm {

class CProjectApp {
 public:
  // The argument "%ld,%ld": each field as atol reads it (further fields ignored).
  static CadWindows ParseStartArgument(const std::string& argument);

  // The first argument holds the CAD-side windows; it is never opened as a file. False with
  // `error` when the main frame cannot be made.
  bool InitInstance(const std::vector<std::string>& args, std::string& error);
  // Pending edits written, placement and columns saved, the endpoint closed.
  void ExitInstance();
  // Handles the messages waiting at the endpoint.
  int PumpMessages();

  CMainFrame* MainFrame() const { return frame_.get(); }
  DrawingStore& Store() { return store_; }
  const CadWindows& Windows() const { return windows_; }
  const host::os::Endpoint& MessageEndpoint() const { return endpoint_; }
  // Why the endpoint could not be opened (the program works without it).
  const std::string& EndpointError() const { return endpointError_; }

 private:
  CadWindows windows_;
  DrawingStore store_;
  std::unique_ptr<CMainFrame> frame_;
  host::os::Endpoint endpoint_;
  std::string endpointError_;
  bool ended_ = false;
};

}  // namespace qv::pm
