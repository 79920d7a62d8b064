// The project link beside a person at the host's terminal: a drawing handed over while a
// command's prompt waits must be answered at once and open when the command ends, without
// answering that prompt; the project manager must get a terminal of its own (a tmux window, a
// terminal window) instead of sharing the host's keyboard, or be left for the person to start;
// and a start that fails at once must be reported instead of the loading line.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "forms/project_link.h"
#include "forms/tests/forms_fixture.h"
#include "host/editor/session.h"
#include "host/editor/terminal_input.h"
#include "host/os/message_channel.h"

namespace formstest {

using qv::forms::kOpenDrawingTag;
using qv::forms::kProjectManagerProgram;
using qv::forms::kProjectMsgDlgTitle;

namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back.
class Environment {
 public:
  ~Environment() {
    for (const auto& [name, value] : saved_)
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
  }
  // An empty value unsets the variable.
  void set(const std::string& name, const std::string& value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value.empty())
      ::unsetenv(name.c_str());
    else
      ::setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    out.push_back(line);
  return out;
}

class ProjectManagerTerminalTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    fs::create_directories(bin());
    env.set("XDG_STATE_HOME", (install.root() / "state").string());
    for (const char* name : {"TMUX", "DISPLAY", "WAYLAND_DISPLAY"})
      env.set(name, "");
    // Only the stand-ins are found on PATH (this machine may have a real tmux).
    env.set("PATH", bin().string());
  }

  fs::path bin() const { return install.root() / "bin"; }
  fs::path program() const { return install.root() / kProjectManagerProgram; }

  // A program that writes down its arguments, its standard input and its folder, then runs
  // `body`.
  void standIn(const fs::path& file, const std::string& body = {}) {
    const std::string base = (install.root() / file.filename()).string();
    std::ofstream(file) << "#!/bin/sh\n/bin/readlink /proc/$$/fd/0 > '" << base
                        << ".stdin'\npwd > '" << base << ".pwd'\nprintf '%s\\n' \"$@\" > '" << base
                        << ".tmp'\n/bin/mv '" << base << ".tmp' '" << base << ".args'\n"
                        << body << "\n";
    fs::permissions(file, fs::perms::owner_all);
  }
  // What the stand-in of that name wrote ("" when it did not run).
  std::string written(const std::string& name, const std::string& what) {
    return qvtest::readBytes(install.root() / (name + "." + what));
  }
  // The arguments the stand-in got, waiting a while for it; none when it did not run.
  std::vector<std::string> startedWith(const std::string& name) {
    for (int i = 0; i < 300 && written(name, "args").empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return linesOf(written(name, "args"));
  }

  // Runs the session on what a person typed; its transcript.
  std::string typed(const std::string& text) {
    int keys[2];
    EXPECT_EQ(::pipe(keys), 0);
    EXPECT_EQ(::write(keys[1], text.data(), text.size()), ssize_t(text.size()));
    ::close(keys[1]);
    host::editor::Session& session = host.session();
    host::editor::TerminalInput input(keys[0], nullptr);
    input.setIdleWatch(session.idleWatch());
    session.pushInput(input);
    EXPECT_TRUE(session.run());
    session.popInput();
    ::close(keys[0]);
    return host.takeOutput();
  }

  std::string handles() {
    auto found = host::os::findEndpoints(kProjectMsgDlgTitle);
    EXPECT_EQ(found.size(), 1u);
    return std::to_string(host.session().mainFrameHandle()) + "," +
           std::to_string(found.empty() ? 0 : found.front().handle);
  }

  Environment env;
};

TEST_F(ProjectManagerTerminalTest, ADrawingHandedOverDuringLinesPromptOpensWhenLineEnds) {
  const std::string plan = saveAs("plan");
  freshDrawing();
  host::editor::Document* drawn = host.session().currentDocument();
  const host::os::EndpointInfo link = host::os::findEndpoints(kProjectMsgDlgTitle).front();

  int keys[2];
  ASSERT_EQ(::pipe(keys), 0);
  host::editor::TerminalInput input(keys[0], nullptr);
  input.setIdleWatch(host.session().idleWatch());
  // The project manager sends while "Specify next point" waits; the person types on after it
  // was answered.
  std::int64_t answer = -1;
  std::string why;
  std::thread manager([&] {
    const std::string first = "LINE\n0,0\n10,0\n";
    EXPECT_EQ(::write(keys[1], first.data(), first.size()), ssize_t(first.size()));
    host::os::ChannelMessage m;
    m.number = host::os::kCopyDataMessage;
    m.dataTag = kOpenDrawingTag;
    m.bytes = plan + '\0';
    host::os::sendMessage(link, m, answer, {}, &why);
    const std::string rest = "20,0\n\n";
    EXPECT_EQ(::write(keys[1], rest.data(), rest.size()), ssize_t(rest.size()));
    ::close(keys[1]);
  });
  host.session().pushInput(input);
  EXPECT_TRUE(host.session().run());
  host.session().popInput();
  manager.join();
  ::close(keys[0]);
  const std::string said = host.takeOutput();

  EXPECT_EQ(answer, 1) << why;
  EXPECT_EQ(fs::path(host.session().currentDocument()->path()).replace_extension(".dwg"),
            fs::path(plan))
      << said;
  host.session().activateDocument(*drawn);
  EXPECT_EQ(lines().size(), 2u) << said;
}

TEST_F(ProjectManagerTerminalTest, TheProjectManagerGetsATerminalOfItsOwnOrIsLeftToThePerson) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> variables;
    std::vector<std::string> standIns;  // on PATH
    bool person;                        // typed at the terminal, not run by a script
    std::string started;                // the stand-in that ran, "" for none
    std::string notice;
  };
  const std::vector<Case> cases = {
      {"tmux first",
       {{"TMUX", "/tmp/tmux-1/default,1,0"}, {"DISPLAY", ":0"}},
       {"tmux", "x-terminal-emulator"},
       true,
       "tmux",
       "tmux의 새 창"},
      {"a display without tmux",
       {{"TMUX", "/tmp/tmux-1/default,1,0"}, {"DISPLAY", ":0"}},
       {"x-terminal-emulator"},
       true,
       "x-terminal-emulator",
       "새 터미널 창"},
      {"a Wayland display",
       {{"WAYLAND_DISPLAY", "wayland-0"}},
       {"x-terminal-emulator"},
       true,
       "x-terminal-emulator",
       "새 터미널 창"},
      {"a display without a terminal program",
       {{"DISPLAY", ":0"}},
       {"tmux"},
       true,
       "",
       "다른 터미널에서"},
      {"neither", {}, {"tmux", "x-terminal-emulator"}, true, "", "다른 터미널에서"},
      {"a script", {{"TMUX", "/tmp/tmux-1/default,1,0"}}, {"tmux"}, false, "QvProject", ""},
  };
  standIn(program());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"tmux", "x-terminal-emulator", "QvProject"})
      for (const char* what : {".args", ".stdin", ".pwd"})
        fs::remove(install.root() / (std::string(name) + what));
    for (const char* name : {"tmux", "x-terminal-emulator"})
      fs::remove(bin() / name);
    for (const std::string& name : c.standIns)
      standIn(bin() / name);
    for (const char* name : {"TMUX", "DISPLAY", "WAYLAND_DISPLAY"})
      env.set(name, c.variables.count(name) ? c.variables.at(name) : "");

    const std::string said = c.person ? typed("QVPROJECT\n") : run("QVPROJECT\n");
    EXPECT_NE(said.find(c.notice), std::string::npos) << said;
    EXPECT_EQ(said.find("Loading중") != std::string::npos, !c.started.empty()) << said;
    const std::string folder = install.root().string();
    if (c.started == "tmux") {
      const std::vector<std::string> args = startedWith("tmux");
      ASSERT_GE(args.size(), 13u);
      EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + 4),
                (std::vector<std::string>{"new-window", "-n", "QvProject", "-c"}));
      EXPECT_TRUE(fs::equivalent(args[4], install.root())) << args[4];
      EXPECT_EQ(std::vector<std::string>(args.end() - 8, args.end()),
                (std::vector<std::string>{"--", program().string(), handles(), ";", "set-option",
                                          "-w", "remain-on-exit", "failed"}));
      // The window runs with the host's registry and message folder, not the tmux server's.
      const std::vector<std::string> passed(args.begin() + 5, args.end() - 8);
      for (const std::string& variable :
           {"QV_REGISTRY=" + std::string(std::getenv("QV_REGISTRY")),
            "XDG_RUNTIME_DIR=" + std::string(std::getenv("XDG_RUNTIME_DIR"))}) {
        auto at = std::find(passed.begin(), passed.end(), variable);
        ASSERT_NE(at, passed.end()) << variable;
        EXPECT_EQ(*(at - 1), "-e");
      }
      EXPECT_EQ(written("tmux", "stdin"), "/dev/null\n");
    } else if (c.started == "x-terminal-emulator") {
      EXPECT_EQ(startedWith("x-terminal-emulator"),
                (std::vector<std::string>{"-e", program().string(), handles()}));
      EXPECT_EQ(written("x-terminal-emulator", "stdin"), "/dev/null\n");
      EXPECT_EQ(written("x-terminal-emulator", "pwd"), fs::canonical(folder).string() + "\n");
    } else if (c.started == "QvProject") {
      EXPECT_EQ(startedWith("QvProject"), std::vector<std::string>{handles()});
    } else {
      // Left to the person: where the program is and what to give it, with the registry the
      // host reads.
      EXPECT_NE(said.find(program().string() + " " + handles()), std::string::npos) << said;
      EXPECT_NE(said.find("QV_REGISTRY=" + std::string(std::getenv("QV_REGISTRY"))),
                std::string::npos)
          << said;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (const char* name : {"tmux", "x-terminal-emulator", "QvProject"})
      EXPECT_EQ(written(name, "args").empty(), c.started != name) << name;
  }
}

TEST_F(ProjectManagerTerminalTest, AStartThatFailsAtOnceIsReportedInsteadOfLoading) {
  struct Case {
    const char* what;
    bool person;
    std::string failing;  // the stand-in that fails
    std::string expected;
  };
  const std::string loader =
      "QvProject: error while loading shared libraries: libqvui.so.1: cannot open shared "
      "object file: No such file or directory";
  const std::vector<Case> cases = {
      {"the loader ends the program", false, "QvProject",
       "<*ERROR*> QvProject를 시작하지 못했습니다 (" + program().string() + "): "},
      {"tmux cannot make the window", true, "tmux",
       "<*ERROR*> QvProject를 시작하지 못했습니다 (" + (bin() / "tmux").string() +
           "): no server running on /tmp/tmux-1/default (exit status 1)"},
  };
  env.set("TMUX", "/tmp/tmux-1/default,1,0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standIn(program(), "echo '" + loader + "' >&2; exit 127");
    standIn(bin() / "tmux", "echo 'no server running on /tmp/tmux-1/default' >&2; exit 1");
    const std::string said = c.person ? typed("QVPROJECT\n") : run("QVPROJECT\n");
    EXPECT_NE(said.find(c.expected), std::string::npos) << said;
    EXPECT_NE(said.find("(exit status "), std::string::npos) << said;
    EXPECT_EQ(said.find("Loading"), std::string::npos) << said;
  }
  // What tmux wrote is kept for the person in the state folder.
  EXPECT_NE(qvtest::readBytes(install.root() / "state" / "quarvent" / "QvProject.log")
                .find("no server running"),
            std::string::npos);
}

}  // namespace
}  // namespace formstest
