// The classic start-up line: what is read from the arguments (switches in any case, the
// drawing, the session's own options beside them, refusals), and sessions it starts: the
// drawing opened and the script run at the terminal before the person types (a window it left
// open handed to the person), a template with the support folders given, missing files named
// with status 1, the recent-drawing list.
#include "apps/qvhost/startup_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "apps/qvhost/commands.h"
#include "host/db/block_reference.h"
#include "host/db/circle.h"
#include "host/db/line.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/editor/command_stack.h"
#include "host/editor/host_record.h"
#include "host/editor/script_reader.h"
#include "host/ui/dialog.h"
#include "host/ui/scripted_presenter.h"
#include "testing/program_run.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kSubcommands{"convert", "info", "run", "install-record"};

TEST(StartupLine, ReadFromTheArguments) {
  struct Case {
    std::vector<std::string> args;
    bool given;
    std::string drawing, templateFile, view, script, folders, profile;
    std::vector<std::string> options;
  };
  const std::vector<Case> cases{
      {{"plan.dxf", "/b", "draw.scr"}, true, "plan.dxf", "", "", "draw.scr", "", "", {}},
      {{"/T", "a.dwt", "/s", "x;y", "/P", "me", "/v", "front"},
       true,
       "",
       "a.dwt",
       "front",
       "",
       "x;y",
       "me",
       {}},
      {{"--load", "QvVersion", "plan.dxf", "-q"},
       true,
       "plan.dxf",
       "",
       "",
       "",
       "",
       "",
       {"--load", "QvVersion", "-q"}},
      {{"--load=QvVersion", "/b", "x.scr"},
       true,
       "",
       "",
       "",
       "x.scr",
       "",
       "",
       {"--load=QvVersion"}},
      {{"run", "x.scr", "--open", "plan.dxf"},
       false,
       "",
       "",
       "",
       "",
       "",
       "",
       {"run", "x.scr", "--open", "plan.dxf"}},
      {{"--open", "plan.dxf", "-q"}, false, "", "", "", "", "", "", {"--open", "plan.dxf", "-q"}},
      // The start program puts the view options after the start-up line: a flag among them
      // takes no value.
      {{"plan.dxf", "/s", "x", "--view-white", "--view", "v.png"},
       true,
       "plan.dxf",
       "",
       "",
       "",
       "x",
       "",
       {"--view-white", "--view", "v.png"}},
      {{"--view-white", "plan.dxf"}, true, "plan.dxf", "", "", "", "", "", {"--view-white"}},
      {{}, false, "", "", "", "", "", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "(nothing)" : c.args[0]);
    StartupLine line;
    std::string error;
    ASSERT_TRUE(readStartupLine(c.args, kSubcommands, line, error)) << error;
    EXPECT_EQ(line.given, c.given);
    EXPECT_EQ(line.drawing, c.drawing);
    EXPECT_EQ(line.templateFile, c.templateFile);
    EXPECT_EQ(line.view, c.view);
    EXPECT_EQ(line.script, c.script);
    EXPECT_EQ(line.supportFolders, c.folders);
    EXPECT_EQ(line.profile, c.profile);
    EXPECT_EQ(line.options, c.options);
  }
  const std::vector<std::pair<std::vector<std::string>, std::string>> refusals{
      {{"plan.dxf", "/b"}, "/b needs a value"},
      {{"/x", "y"}, "unknown switch /x"},
      {{"a.dxf", "b.dxf"}, "one drawing only: a.dxf, b.dxf"},
      {{"/b", "a.scr", "/B", "b.scr"}, "/b given twice"},
      {{"a.dxf", "/t", "t.dwt"}, "a drawing and a template (/t) cannot both be given"},
  };
  for (const auto& [args, message] : refusals) {
    StartupLine line;
    std::string error;
    EXPECT_FALSE(readStartupLine(args, kSubcommands, line, error)) << args[0];
    EXPECT_EQ(error, message);
  }
}

class StartupSession : public ::testing::Test {
 protected:
  StartupSession() {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "support");
    ::setenv("QV_REGISTRY", (dir_ / "registry").c_str(), 1);
  }
  ~StartupSession() override {
    ::unsetenv("QV_REGISTRY");
    fs::remove_all(dir_);
  }

  fs::path drawing(const char* name, std::unique_ptr<host::db::Entity> e) {
    host::db::Database db;
    db.ensureDefaultRecords();
    host::db::ObjectId id;
    db.appendEntity(std::move(e), id);
    EXPECT_EQ(host::dxf::writeDxfFile(db, dir_ / name), host::ErrorStatus::eOk);
    return dir_ / name;
  }
  fs::path write(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
    return path;
  }
  // The kinds of the model-space entities of a saved drawing.
  std::vector<std::string> kinds(const fs::path& path) {
    std::vector<std::string> out;
    host::dxf::ReadResult r = host::dxf::readDxfFile(path);
    if (!r.db) return {"<unreadable>"};
    for (host::db::ObjectId id : r.db->modelSpaceEntities())
      out.push_back(r.db->peek(id)->dxfName());
    return out;
  }
  // The terminal session of the line in a child process working in the test's folder, the
  // lines typed (then the input ended), output and errors kept in files; its exit status.
  int run(std::vector<std::string> args, const std::string& typed = {}) {
    write(dir_ / "typed.txt", typed);
    StartupLine line;
    std::string error;
    EXPECT_TRUE(readStartupLine(args, kSubcommands, line, error)) << error;
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = ::fork();
    if (child == 0) {
      std::FILE* in = std::freopen((dir_ / "typed.txt").c_str(), "r", stdin);
      std::FILE* out = std::freopen((dir_ / "out.txt").c_str(), "w", stdout);
      std::FILE* err = std::freopen((dir_ / "err.txt").c_str(), "w", stderr);
      int status = 2;
      if (in && out && err && ::chdir(dir_.c_str()) == 0) {
        SessionOptions options;
        options.rememberDrawings = true;  // as the program's terminal sessions do
        status = applyStartupLine(line, options) ? runTerminal(options) : 1;
      }
      std::fflush(stdout);
      std::fflush(stderr);
      ::_exit(status);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return qvtest::exitCode(status, errors(), "the terminal session");
  }
  std::string errors() { return text(dir_ / "err.txt"); }
  std::string text(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_ =
      fs::temp_directory_path() / ("qvhost_startup_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(StartupSession, OpensTheDrawingAndRunsTheScriptFirst) {
  fs::path plan = drawing("plan.dxf", std::make_unique<host::db::Circle>(host::geom::Point3d(), 5));
  write(dir_ / "draw.scr", "line 0,0 10,0 \nqsave\n");
  ASSERT_EQ(run({plan.string(), "/b", (dir_ / "draw.scr").string()}), 0) << errors();
  EXPECT_EQ(kinds(plan), (std::vector<std::string>{"CIRCLE", "LINE"}));
  EXPECT_EQ(host::editor::recentDrawings(), std::vector<std::string>{plan.string()});
}

TEST_F(StartupSession, StartsFromATemplateWithTheSupportFoldersGiven) {
  fs::path templ =
      drawing("base.dxf", std::make_unique<host::db::Circle>(host::geom::Point3d(), 5));
  drawing("support/door.dxf",
          std::make_unique<host::db::Line>(host::geom::Point3d(), host::geom::Point3d(900, 0)));
  fs::path saved = dir_ / "new.dxf";
  write(dir_ / "save.scr", "insert door 0,0 1  0\nsaveas\n" + saved.string() + "\n");
  ASSERT_EQ(run({"/t", templ.string(), "/s", (dir_ / "support").string(), "/b",
                 (dir_ / "save.scr").string()}),
            0)
      << errors();
  EXPECT_EQ(kinds(saved), (std::vector<std::string>{"CIRCLE", "INSERT"}));
  EXPECT_EQ(kinds(templ), std::vector<std::string>{"CIRCLE"});
  // The template is no drawing of its own; the drawing saved from it is.
  EXPECT_EQ(host::editor::recentDrawings(), std::vector<std::string>{saved.string()});
}

// A drawing started from a template is untitled: QSAVE offers "Drawing1", so that Enter and a
// "y" to the replace question it then never asks cannot write over the template.
TEST_F(StartupSession, ADrawingFromATemplateIsDrawing1AndQsaveLeavesTheTemplate) {
  fs::path templ =
      drawing("base.dxf", std::make_unique<host::db::Circle>(host::geom::Point3d(), 5));
  ASSERT_EQ(run({"/t", "base.dxf"}, "line\n0,0\n10,0\n\nqsave\n\ny\n"), 0) << errors();
  EXPECT_EQ(kinds(templ), std::vector<std::string>{"CIRCLE"});
  EXPECT_EQ(kinds(dir_ / "Drawing1.dxf"), (std::vector<std::string>{"CIRCLE", "LINE"}));
  const std::string out = text(dir_ / "out.txt");
  EXPECT_NE(out.find("<Drawing1.dxf>"), std::string::npos) << out;
  EXPECT_EQ(out.find("already exists"), std::string::npos) << out;
}

TEST_F(StartupSession, AScriptNamedBareIsFoundAlongTheSupportFolders) {
  fs::path plan = drawing("plan.dxf", std::make_unique<host::db::Circle>(host::geom::Point3d(), 5));
  write(dir_ / "support" / "only.scr", "line 0,0 10,0 \nqsave\n");
  ASSERT_EQ(run({plan.string(), "/s", (dir_ / "support").string(), "/b", "only.scr"}), 0)
      << errors();
  EXPECT_EQ(kinds(plan), (std::vector<std::string>{"CIRCLE", "LINE"}));
  EXPECT_EQ(run({plan.string(), "/b", "only.scr"}), 1);  // not along the folders given
  EXPECT_NE(errors().find("only.scr"), std::string::npos) << errors();
}

TEST_F(StartupSession, AMissingDrawingOrScriptIsNamedWithStatusOne) {
  write(dir_ / "ok.scr", "line 0,0 10,0 \n");
  const std::string missingDrawing = (dir_ / "nothere.dxf").string();
  EXPECT_EQ(run({missingDrawing, "/b", (dir_ / "ok.scr").string()}), 1);
  EXPECT_NE(errors().find(missingDrawing), std::string::npos) << errors();
  fs::path plan = drawing("plan.dxf", std::make_unique<host::db::Circle>(host::geom::Point3d(), 5));
  const std::string missingScript = (dir_ / "nothere.scr").string();
  EXPECT_EQ(run({plan.string(), "/b", missingScript}), 1);
  EXPECT_NE(errors().find(missingScript), std::string::npos) << errors();
  EXPECT_EQ(run({"/t", (dir_ / "nothere.dwt").string()}), 1);
  EXPECT_NE(errors().find("nothere.dwt"), std::string::npos) << errors();
}

// A modeless window the start script opened and left open is the person's afterwards: their
// presenter holds it and is told when it closes, and nothing of the script's presenter is left.
TEST_F(StartupSession, AWindowTheStartScriptLeftOpenIsThePersons) {
  HostProgram program;
  ASSERT_TRUE(program.start(SessionOptions()));
  std::unique_ptr<host::ui::Dialog> forms;
  program.session().commands().addCommand(
      "TEST", "FORMSWIN", "FORMSWIN", host::editor::kCmdModal, [&forms] {
        forms = std::make_unique<host::ui::Dialog>(900, "Drawing forms");
        forms->addEdit(1001, "From");
        forms->create();
      });
  write(dir_ / "open.scr", "FORMSWIN\n#window Drawing forms\n#set 1001 Room 1\n#end\n");
  host::ui::ScriptedPresenter person;
  host::ui::setPresenter(&person);
  ::testing::internal::CaptureStderr();
  runStartScript(program.session(), (dir_ / "open.scr").string(), person);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(&host::ui::currentPresenter(), &person);
  EXPECT_EQ(host::editor::directiveHandler(), nullptr);
  ASSERT_NE(forms, nullptr);
  EXPECT_EQ(forms->itemText(1001), "Room 1");
  EXPECT_EQ(person.windows(), std::vector<host::ui::DialogView*>{forms.get()});
  forms.reset();
  EXPECT_TRUE(person.windows().empty());
  host::ui::setPresenter(nullptr);
}

}  // namespace
}  // namespace qvhost
