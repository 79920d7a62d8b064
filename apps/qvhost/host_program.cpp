/*
 * Sets up a session with commands, LISP and product modules, opens the drawing asked for and saves
 * the results. The constructor links module loading to LISP, start applies the options in a fixed
 * order with the document last, and save writes the drawing before its pictures. Problems go to
 * stderr, and a false result tells the caller to stop.
 */
#include "apps/qvhost/host_program.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "apps/qvhost/commands.h"
#include "apps/qvhost/startup_line.h"
#include "apps/qvhost/view_picture_command.h"
#include "host/commands/host_commands.h"
#include "host/commands/session_commands.h"
#include "host/editor/host_record.h"
#include "host/lisp/functions.h"
#include "host/lisp/install.h"
#include "host/lisp/lisp_limits.h"
#include "host/os/atomic_file.h"
#include "host/os/paths.h"
#include "host/os/registry.h"
#include "host/render/render.h"
#include "runtime/install_record.h"

namespace qvhost {

using host::ErrorStatus;
namespace editor = host::editor;

namespace {

// What a person started without the product is told: every product command would be unknown.
std::string missingProduct() {
  return "쿼벤트 설치 정보가 없습니다: 레지스트리 저장소 " +
         host::os::Registry::defaultFolder().string() + "에 설치 기록(HKEY_LOCAL_MACHINE\\" +
         qv::kProductKey +
         ")이 없어 제품 모듈 없이 시작합니다 (no install record). 설치를 기록한 저장소를 "
         "QV_REGISTRY로, 함께 기록한 Windows 폴더를 QV_WINDOWS_DIR로 지정하거나 "
         "'qvhost install-record <설치 폴더>'로 기록하십시오.";
}

}  // namespace

HostProgram::HostProgram() : modules_(session_) {
  host::commands::registerHostCommands(session_);
  host::lisp::installLisp(session_);
  // A module's LISP functions are called through its entry point.
  modules_.onModuleLoaded([this](const std::string& name) {
    // The name is captured by value because the dispatcher runs long after this callback has
    // returned. Its number argument is not used: the module's entry point is invoked with the LISP
    // request, and its answer becomes RTNORM or RTERROR.
    host::lisp::setDispatcher(name, [this, name](int) {
      return modules_.invoke(name, editor::kInvokeLispFunction) == editor::kModuleOk
                 ? host::RTNORM
                 : host::RTERROR;
    });
  });
  modules_.onModuleUnloading([this](const std::string& name) {
    // The functions are undefined in the open documents before the dispatcher is emptied, so no
    // LISP name is left leading to a module that is going.
    for (editor::Document* doc : session_.documents())
      host::lisp::undefineFunctions(*doc, name);
    host::lisp::setDispatcher(name, {});
  });
  addViewPictureCommand(session_, view_);
}

HostProgram::~HostProgram() {
  // Done in the destructor body, while the modules, the view and the other members still exist for
  // whatever closing a document calls. Members are destroyed after the body.
  session_.closeAllDocuments();
}

// Settings and modules come before the document, so that they are in place when it opens. A
// refused startup module is just noted, while a module asked for by name or a drawing that cannot
// be loaded ends the start with false.
bool HostProgram::start(const SessionOptions& o) {
  host::lisp::LispLimits limits = host::lisp::lispLimits();
  // Zero means not given, and the limit in force stays.
  if (o.lispMaxString) limits.maxString = o.lispMaxString;
  if (o.lispMaxHeap) limits.maxHeap = o.lispMaxHeap;
  host::lisp::setLispLimits(limits);
  profileRefused_ = !applyHostRecord(session_, o);
  if (const auto record = editor::readHostRecord(); record && !record->menuFile.empty())
    session_.sysvars().set(nullptr, "MENUNAME",
                           host::db::TypedValue(editor::RTSTR, record->menuFile), true);
  // The aliases of the first acad.pgp along the support path just set.
  host::commands::loadCommandAliases(session_);
  if (o.rememberDrawings) session_.addReactor(&recent_);
  if (!o.moduleDir.empty())
    modules_.setFolder(o.moduleDir);
  else if (modules_.folder().empty()) {
    // A recorded install whose module folder is gone is said, not passed over in silence.
    std::string why;
    // Two cases are told apart: a filled reason is printed as it is, while an empty reason with no
    // folder means nothing is installed, which is said if the options ask for it.
    modules_.setFolder(qv::installedModuleFolder(&why));
    if (!why.empty())
      std::fprintf(stderr, "qvhost: %s\n", why.c_str());
    else if (modules_.folder().empty() && o.tellMissingProduct)
      std::fprintf(stderr, "qvhost: %s\n", missingProduct().c_str());
  }
  std::vector<std::string> failures;
  const std::filesystem::path list = modules_.loadStartupList(&failures);
  startupModuleRefused_ = !failures.empty();
  for (const std::string& failure : failures)
    std::fprintf(stderr, "qvhost: %s: 모듈을 불러오지 못했습니다: %s\n", list.c_str(),
                 failure.c_str());
  for (const std::string& name : o.load) {
    // The startup list may have loaded it already.
    if (modules_.isLoaded(name)) continue;
    std::string error;
    if (modules_.load(name, &error) != ErrorStatus::eOk) {
      std::fprintf(stderr, "qvhost: 모듈을 불러오지 못했습니다: %s\n", error.c_str());
      return false;
    }
  }
  if (!o.view.empty())
    session_.sysvars().set(nullptr, "VIEWFILE", host::db::TypedValue(editor::RTSTR, o.view));
  view_.setWhite(o.whiteView);
  // With neither a drawing nor a template the session starts on an empty document, and a named
  // view is not looked for.
  if (o.open.empty() && o.templateFile.empty()) {
    session_.newDocument();
    view_.write();
    return true;
  }
  editor::Document* doc = nullptr;
  std::string error;
  // A drawing to open wins over a template when both are given. The error message below names
  // whichever was used.
  const std::string& file = o.open.empty() ? o.templateFile : o.open;
  ErrorStatus es = o.open.empty() ? session_.openTemplate(file, doc, &error)
                                  : session_.openDocument(file, doc, &error);
  if (es != ErrorStatus::eOk) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(),
                 error.empty() ? host::statusText(es) : error.c_str());
    return false;
  }
  if (!o.namedView.empty()) showNamedView(session_, o.namedView);
  // Written after the named view is shown, so the picture has that view.
  view_.write();
  return true;
}

// Depends on the record of the last atomic write, so it must be called right after the failure,
// before another write replaces the reason.
std::string saveFailure(ErrorStatus es) {
  switch (host::os::lastWriteFailure()) {
    case host::os::WriteFailure::kDiskFull:
      return "디스크가 가득 찼습니다: disk full";
    case host::os::WriteFailure::kReadOnly:
      return "읽기 전용 파일입니다: read-only";
    case host::os::WriteFailure::kDenied:
      return "쓰기 권한이 없습니다: permission denied";
    default:
      return host::statusText(es);
  }
}

bool HostProgram::save(const SessionOptions& o) {
  editor::Document* doc = session_.currentDocument();
  if (!doc) {
    // Having no document is an error only when some output was asked for.
    if (o.save.empty() && o.svg.empty() && o.png.empty()) return true;
    std::fprintf(stderr, "qvhost: 저장할 도면이 없습니다\n");
    return false;
  }
  if (!o.save.empty()) {
    // If saving fails, the pictures are not attempted.
    ErrorStatus es = session_.saveDocument(*doc, o.save);
    if (es != ErrorStatus::eOk) {
      std::fprintf(stderr, "%s: 저장하지 못했습니다 (%s)\n", o.save.c_str(),
                   saveFailure(es).c_str());
      return false;
    }
  }
  return writePictures(doc->database(), o.svg, o.png, o.width);
}

}  // namespace qvhost
