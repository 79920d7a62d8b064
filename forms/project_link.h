// The project link: the message endpoint the project manager hands drawings to, and the
// commands that show the project manager, open what it sent and delete the drawing's
// information.
#pragma once

#include <cstdint>
#include <string>

#include "host/os/message_channel.h"

namespace qv::forms {

// The window protocol with the project manager.
inline constexpr const char* kProjectMsgDlgTitle = "QvProjectMsgDlg";
inline constexpr const char* kProjectManagerTitle = "QuarVENT Portavo for AutoCAD R14";
inline constexpr const char* kProjectManagerProgram = "QvProject";
inline constexpr std::uint32_t kShowProjectManagerMessage = host::os::kUserMessageBase + 123;
inline constexpr std::uint64_t kOpenDrawingTag = 1;
// The path buffer: the host's longest path and its terminator.
inline constexpr std::size_t kProjectPathSize = 260;

// The hidden message window: receives drawing paths and queues "QvpOpenDwg ".
class CProjectMsgDlg {
 public:
  CProjectMsgDlg() = default;
  ~CProjectMsgDlg();
  CProjectMsgDlg(const CProjectMsgDlg&) = delete;
  CProjectMsgDlg& operator=(const CProjectMsgDlg&) = delete;

  // Opens the endpoint and has the session serve it while it waits for commands.
  bool Create(std::string* error = nullptr);
  void Destroy();
  bool isOpen() const { return endpoint_.isOpen(); }
  std::int64_t Handle() const { return endpoint_.handle(); }

  // The path received and not yet opened ("" when nothing is pending); taking it empties it.
  std::string takePath();
  // WM_COPYDATA: the path of a drawing to open; 1 when taken, 0 when refused.
  std::int64_t OnCopyData(const host::os::ChannelMessage& message);

 private:
  host::os::Endpoint endpoint_;
  int watch_ = 0;
  char path_[kProjectPathSize] = "";
};

// The message window of the loaded link; null when it could not be made.
CProjectMsgDlg* projectMessageWindow();
// At load and unload of the link.
void createProjectLink();
void destroyProjectLink();

}  // namespace qv::forms

extern "C" {
void QvProject();
void QvpOpenDwg();
void DeleteQvDwgInfo();
}
