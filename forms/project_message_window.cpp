/*
 * Receives drawing paths from the project manager and turns each accepted one into a queued
 * command. OnCopyData stores the path and posts QvpOpenDwg, which later fetches it through
 * takePath. The window and the session reactor live in one shared ProjectLink, made by
 * createProjectLink and taken down by destroyProjectLink.
 */
#include <cstring>
#include <memory>

#include "forms/drawing_info_sync.h"
#include "forms/dwg_info_object.h"
#include "forms/project_link.h"
#include "host/editor/session.h"
#include "runtime/host_calls.h"

namespace qv::forms {

using host::editor::Session;

namespace {

struct ProjectLink {
  std::unique_ptr<CProjectMsgDlg> window;
  std::unique_ptr<ProjectLinkReactor> reactor;
};

// Built on the first call, so it does not depend on the order in which static objects are set up
// at load.
ProjectLink& link() {
  static ProjectLink state;
  return state;
}

}  // namespace

CProjectMsgDlg::~CProjectMsgDlg() {
  Destroy();
}

// The handler keeps `this`, so the object must stay at its address while the endpoint is open.
bool CProjectMsgDlg::Create(std::string* error) {
  if (endpoint_.open(
          kProjectMsgDlgTitle, [this](const host::os::ChannelMessage& m) { return OnCopyData(m); },
          {}, error) != host::ErrorStatus::eOk)
    return false;
  if (Session::exists()) watch_ = Session::current().watchEndpoint(endpoint_);
  return true;
}

void CProjectMsgDlg::Destroy() {
  // The session stops watching before the endpoint closes. A watch_ of 0 means there is none, so a
  // second call, as from the destructor, does not unwatch twice.
  if (watch_ && Session::exists()) Session::current().unwatchEndpoint(watch_);
  watch_ = 0;
  endpoint_.close();
}

std::string CProjectMsgDlg::takePath() {
  std::string path = path_;
  path_[0] = '\0';
  return path;
}

std::int64_t CProjectMsgDlg::OnCopyData(const host::os::ChannelMessage& message) {
  if (message.number != host::os::kCopyDataMessage) return 0;
  if (message.dataTag != kOpenDrawingTag) {
    qv::print("\n<*ERROR*> 프로젝트 관리기가 보낸 자료를 알 수 없습니다.");
    return 0;
  }
  // The text runs to its terminator; it must fit the buffer with it.
  const std::string text = message.bytes.substr(0, message.bytes.find('\0'));
  // The longest path taken is 259 bytes, which leaves one for the terminator.
  if (text.size() >= kProjectPathSize) {
    qv::print("\n<*ERROR*> 프로젝트 관리기가 보낸 도면 경로가 너무 깁니다.");
    return 0;
  }
  std::memcpy(path_, text.c_str(), text.size() + 1);
  if (Session::exists()) Session::current().postCommand("QvpOpenDwg ");
  return 1;
}

CProjectMsgDlg* projectMessageWindow() {
  return link().window.get();
}

void createProjectLink() {
  ProjectLink& state = link();
  state.reactor = std::make_unique<ProjectLinkReactor>();
  RegisterQvDwgInfoClass();
  if (Session::exists()) Session::current().focusCommandLine();
  auto window = std::make_unique<CProjectMsgDlg>();
  if (window->Create())
    state.window = std::move(window);
  else
    qv::print("\n<*ERROR*> Unable to create a QvProject Message Dialog.");
  if (Session::exists()) Session::current().addReactor(state.reactor.get());
}

void destroyProjectLink() {
  ProjectLink& state = link();
  // The session holds a bare pointer to the reactor, so it is removed there before the reactor is
  // freed below.
  if (state.reactor && Session::exists()) Session::current().removeReactor(state.reactor.get());
  state.window.reset();
  unregisterQvDwgInfoClass();
  state.reactor.reset();
}

}  // namespace qv::forms
