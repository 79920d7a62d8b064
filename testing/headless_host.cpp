/*
 * Wraps a host program and a scripted presenter so that tests can load modules, run scripts,
 * evaluate LISP and collect the printed text. The constructor registers the presenter before
 * opening the first document, and the destructor takes it all down.
 */
#include "testing/headless_host.h"

#include "host/editor/script_reader.h"
#include "host/ui/presenter.h"
#include "host/ui/script_directives.h"

namespace qvtest {

HeadlessHost::HeadlessHost() {
  host::ui::setPresenter(&presenter_);
  host::ui::installScriptDirectives(&presenter_);
  program_.modules().setFolder(QV_MODULE_BUILD_DIR);
  program_.session().newDocument();
}

// Modules are unloaded while the presenter is still registered; both registrations are then
// cleared before the presenter_ member they point to is destroyed.
HeadlessHost::~HeadlessHost() {
  program_.modules().unloadAll();
  host::ui::installScriptDirectives(nullptr);
  host::ui::setPresenter(nullptr);
}

std::string HeadlessHost::load(std::string_view module) {
  std::string error;
  if (modules().load(module, &error) != host::ErrorStatus::eOk)
    return error.empty() ? "load failed" : error;
  return {};
}

bool HeadlessHost::runScript(std::string_view text, std::string* error) {
  host::editor::ScriptInput input(text, "test.scr");
  session().pushInput(input);
  bool ok = session().run(error);
  // The input is a local object, so it is popped whether or not the run succeeded.
  session().popInput();
  return ok;
}

std::string HeadlessHost::lisp(const std::string& expression) {
  const auto& eval = session().lispEvaluator();
  if (!eval) return "ERROR: no LISP";
  std::string result;
  if (!eval(expression, result)) return "ERROR: " + result;
  return result;
}

std::string HeadlessHost::takeOutput() {
  std::string text = session().transcript().text();
  session().transcript().clear();
  return text;
}

}  // namespace qvtest
