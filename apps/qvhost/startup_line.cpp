#include "apps/qvhost/startup_line.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "host/commands/view_state.h"
#include "host/db/view_table_record.h"
#include "host/editor/host_record.h"
#include "host/editor/script_reader.h"
#include "host/os/file_search.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"

namespace qvhost {

namespace fs = std::filesystem;
namespace editor = host::editor;

namespace {

// "/t" and the like: a slash and one letter.
bool isSwitch(std::string_view arg) {
  return arg.size() == 2 && arg[0] == '/' && std::isalpha(static_cast<unsigned char>(arg[1]));
}

// The terminal session's options that take no value.
bool isFlag(std::string_view arg) {
  return arg == "-q" || arg == "--quiet" || arg == "-h" || arg == "--help" || arg == "--view-white";
}

std::string fromStartFolder(const std::string& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

}  // namespace

bool readStartupLine(const std::vector<std::string>& args,
                     const std::vector<std::string>& subcommands, StartupLine& out,
                     std::string& error) {
  out = StartupLine();
  std::vector<std::string> bare;
  std::vector<std::pair<char, std::string>> switches;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (isSwitch(arg)) {
      if (i + 1 == args.size()) {
        error = arg + " needs a value";
        return false;
      }
      switches.emplace_back(char(std::tolower(static_cast<unsigned char>(arg[1]))), args[++i]);
    } else if (arg.size() > 1 && arg[0] == '-') {
      out.options.push_back(arg);
      if (!isFlag(arg) && arg.find('=') == std::string::npos && i + 1 < args.size())
        out.options.push_back(args[++i]);
    } else {
      for (const std::string& name : subcommands)
        if (arg == name) {
          out = StartupLine();
          out.options = args;
          return true;
        }
      bare.push_back(arg);
    }
  }
  if (bare.empty() && switches.empty()) {
    out.options = args;
    return true;
  }
  out.given = true;
  if (bare.size() > 1) {
    error = "one drawing only: " + bare[0] + ", " + bare[1];
    return false;
  }
  if (!bare.empty()) out.drawing = bare[0];
  for (const auto& [letter, value] : switches) {
    std::string* slot = letter == 't'   ? &out.templateFile
                        : letter == 'v' ? &out.view
                        : letter == 'b' ? &out.script
                        : letter == 's' ? &out.supportFolders
                        : letter == 'p' ? &out.profile
                                        : nullptr;
    if (!slot) {
      error = std::string("unknown switch /") + letter;
      return false;
    }
    if (!slot->empty()) {
      error = std::string("/") + letter + " given twice";
      return false;
    }
    *slot = value;
  }
  if (!out.drawing.empty() && !out.templateFile.empty()) {
    error = "a drawing and a template (/t) cannot both be given";
    return false;
  }
  return true;
}

bool applyStartupLine(const StartupLine& line, SessionOptions& options) {
  if (!line.drawing.empty()) options.open = fromStartFolder(line.drawing);
  if (!line.templateFile.empty()) options.templateFile = fromStartFolder(line.templateFile);
  options.namedView = line.view;
  options.profile = line.profile;
  std::string folders;
  for (const fs::path& folder : host::os::splitFolderList(line.supportFolders)) {
    if (!folders.empty()) folders += ';';
    folders += fromStartFolder(folder.string());
  }
  options.supportFolders = folders;
  if (!line.script.empty()) {
    // A bare name is looked for as the host looks for files: the working folder, the drawing's
    // folder, the support path's folders in order, the program's folder.
    std::error_code ec;
    std::vector<fs::path> along{fs::current_path(ec)};
    if (!options.open.empty()) along.push_back(fs::path(options.open).parent_path());
    for (const fs::path& folder : host::os::splitFolderList(folders))
      along.push_back(folder);
    if (fs::path program = host::os::programFolder(); !program.empty()) along.push_back(program);
    const fs::path found = host::os::findFileAlong(line.script, along);
    options.startScript = found.empty() ? fromStartFolder(line.script) : found.string();
    if (!fs::is_regular_file(options.startScript, ec)) {
      std::fprintf(stderr, "qvhost: %s: 스크립트 파일이 없습니다\n", options.startScript.c_str());
      return false;
    }
  }
  return true;
}

bool applyHostRecord(editor::Session& session, const SessionOptions& options) {
  std::string why;
  const bool profileMade =
      options.profile.empty() ||
      editor::setCurrentProfile(options.profile, &why) == host::ErrorStatus::eOk;
  if (!profileMade)
    std::fprintf(stderr, "qvhost: 프로필을 바꾸지 못했습니다: %s: %s\n", options.profile.c_str(),
                 why.c_str());
  const std::optional<editor::HostRecord> record = editor::readHostRecord();
  session.sysvars().set(
      nullptr, "CPROFILE",
      host::db::TypedValue(editor::RTSTR, record ? record->profile : editor::kDefaultProfile),
      true);
  std::string path = options.supportFolders;
  if (path.empty() && !std::getenv("QV_ACADPREFIX") && record) path = record->supportPath;
  // The start program's folders come before the host record's, which repeats some of them.
  path = host::os::withoutRepeatedFolders(path);
  if (!path.empty())
    session.sysvars().set(nullptr, "ACADPREFIX", host::db::TypedValue(editor::RTSTR, path), true);
  return profileMade;
}

void showNamedView(editor::Session& session, std::string_view name) {
  editor::Document* doc = session.currentDocument();
  host::db::Database* db = doc ? &doc->database() : nullptr;
  const auto* view = db ? host::db::objectCast<host::db::ViewTableRecord>(
                              db->peek(db->findRecord(host::db::Database::kViewTable, name)))
                        : nullptr;
  if (!view) {
    session.print("\nView \"" + std::string(name) + "\" not found.");
    return;
  }
  host::geom::Point2d center = view->centerPoint();
  host::commands::settings::setView(host::geom::Point3d(center.x, center.y, 0), view->height());
}

// The script's presenter, telling the person of the windows as they come and go, so that those
// the script leaves open are the person's.
class ScriptAnswers::Beside : public host::ui::ScriptedPresenter {
 public:
  explicit Beside(host::ui::Presenter& person) : person_(person) {}
  void modelessShown(host::ui::DialogView& dialog) override {
    // The person is told first: the script's steps may close it at once.
    person_.modelessShown(dialog);
    ScriptedPresenter::modelessShown(dialog);
  }
  void modelessClosed(host::ui::DialogView& dialog) override {
    ScriptedPresenter::modelessClosed(dialog);
    person_.modelessClosed(dialog);
  }
  void modelessHidden(host::ui::DialogView& dialog) override {
    ScriptedPresenter::modelessHidden(dialog);
    person_.modelessHidden(dialog);
  }

 private:
  host::ui::Presenter& person_;
};

ScriptAnswers::ScriptAnswers(host::ui::Presenter& person,
                             const std::vector<host::ui::DialogView*>& open)
    : scripted_(std::make_unique<Beside>(person)), person_(person) {
  for (host::ui::DialogView* window : open)
    scripted_->ScriptedPresenter::modelessShown(*window);
  scripted_->handUnansweredTo(&person);
  host::ui::setPresenter(scripted_.get());
  // The directives are queued as the script is read, so the handler comes first.
  host::ui::installScriptDirectives(scripted_.get());
}

ScriptAnswers::~ScriptAnswers() {
  host::ui::installScriptDirectives(nullptr);
  host::ui::setPresenter(&person_);
}

host::ui::ScriptedPresenter& ScriptAnswers::scripted() {
  return *scripted_;
}

bool runStartScript(editor::Session& session, const std::string& script,
                    host::ui::Presenter& person) {
  ScriptAnswers answers(person, {});
  host::ui::ScriptedPresenter& scripted = answers.scripted();

  std::unique_ptr<editor::ScriptInput> input;
  std::string error;
  if (editor::ScriptInput::open(script, input, &error) != host::ErrorStatus::eOk) {
    std::fprintf(stderr, "qvhost: %s\n", error.c_str());
    return false;
  }
  session.pushInput(*input);
  const bool ranToEnd = session.run(&error);
  session.popInput();
  // A script of directive lines alone leaves its steps for what runs next, which is the person:
  // they go unused.
  if (ranToEnd && scripted.pending() > 0) {
    const host::ui::ScriptStep& left = scripted.steps().front();
    scripted.failStep(left, left.describe() + " was never used");
  }
  // A directive line that cannot be read is a warning and a failure of the same words; the
  // failure that stopped the script is one of the steps' failures when a step made it.
  std::vector<std::string> messages = input->warnings();
  messages.insert(messages.end(), scripted.errors().begin(), scripted.errors().end());
  if (!ranToEnd) messages.push_back(error);
  std::vector<std::string> told;
  for (const std::string& message : messages)
    if (std::find(told.begin(), told.end(), message) == told.end()) told.push_back(message);
  // A line it could not read and skipped is only a warning, as in a run.
  const bool ranWhole = ranToEnd && scripted.errors().empty();
  if (told.empty()) return ranWhole;
  std::fflush(stdout);
  std::fputs("\n", stderr);
  for (const std::string& message : told)
    std::fprintf(stderr, "qvhost: %s\n", message.c_str());
  return ranWhole;
}

}  // namespace qvhost
