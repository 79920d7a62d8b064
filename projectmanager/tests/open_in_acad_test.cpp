// Opening a drawing in the host: the drawing must reach a running host's link or a host that is
// started with it, the memo written first; the program ends only then, and stays with the
// reason when the host has no link, is too busy to answer, or its install record is incomplete.
#include "projectmanager/open_in_acad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "host/os/message_channel.h"
#include "host/os/registry.h"
#include "projectmanager/project_message.h"
#include "projectmanager/tests/project_fixture.h"
#include "runtime/install_record.h"

namespace qv::pm::testing {
namespace {

using host::os::Hive;
using host::os::Registry;

constexpr const char* kRelease = "SOFTWARE\\AUTODESK\\AutoCAD\\R14.0";

// How the link of a running host answers.
enum class Link {
  kNone,     // not loaded
  kServing,  // takes one drawing
  kBusy,     // the host works on and looks at its messages only when it ends
};

// A running host on a thread of its own: its frame endpoint, and the link's endpoint.
class FakeHost {
 public:
  explicit FakeHost(Link how, std::function<void()> onReceipt = {}) {
    const bool withLink = how != Link::kNone;
    std::promise<void> ready;
    std::future<void> opened = ready.get_future();
    thread_ = std::thread([this, how, withLink, onReceipt, &ready] {
      host::os::Endpoint frame, link;
      frame.open("AutoCAD 2000 (qvhost)", [](const host::os::ChannelMessage&) { return 0; });
      if (withLink)
        link.open("QvProjectMsgDlg", [&](const host::os::ChannelMessage& m) {
          number = m.number;
          tag = m.dataTag;
          path = m.bytes.substr(0, m.bytes.find('\0'));
          if (onReceipt) onReceipt();
          return std::int64_t(1);
        });
      ready.set_value();
      if (how == Link::kServing) link.serveOne(5000);
      stop_.get_future().wait();
      if (how == Link::kBusy) link.pump();
    });
    opened.wait();
  }
  ~FakeHost() {
    stop_.set_value();
    thread_.join();
  }

  std::uint32_t number = 0;
  std::uint64_t tag = 0;
  std::string path;

 private:
  std::promise<void> stop_;
  std::thread thread_;
};

class OpenInAcadTest : public ProjectTest {
 protected:
  // A complete record: the host's folder with a host that writes its arguments down.
  void installRecord() {
    Registry machine = Registry::open(Hive::kLocalMachine);
    Registry user = Registry::open(Hive::kCurrentUser);
    const std::string product = std::string(kRelease) + "\\QVHOST-1";
    machine.setString(product, "ProductName", "AutoCAD R14.0 (qvhost)");
    machine.setString(product, "AcadLocation", (dir() / "acad").string());
    user.setString(product + "\\Profiles", "", "p");
    user.setString(product + "\\Profiles\\p\\General", "Acad", "/sup");
    machine.setString(qv::kProductKey, "Location", (dir() / "inst").string());
    fs::create_directories(dir() / "inst");
    writeFile(dir() / "acad" / "qvhost", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" +
                                             (dir() / "args.txt").string() + ".tmp\"\nmv \"" +
                                             (dir() / "args.txt").string() + ".tmp\" \"" +
                                             (dir() / "args.txt").string() + "\"\n");
    fs::permissions(dir() / "acad" / "qvhost", fs::perms::owner_exec, fs::perm_options::add);
  }
  // The arguments the stand-in `name` (or the host) got, one a line, waiting a while for them.
  std::string startedWith(const std::string& name = {}) {
    const fs::path file = dir() / (name.empty() ? "args.txt" : name + ".args");
    for (int i = 0; i < 100 && !name.empty() && !fs::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return readFile(file);
  }
  // The work folder with one drawing selected.
  fs::path selectDrawing(const std::vector<std::string>& args = {}) {
    const fs::path w = dir() / "w";
    writeFile(w / "plan.dxf", "0\nEOF\n");
    start(args);
    openFolder(w);
    view().SelectRow(0);
    return w / "plan.dxf";
  }
  void done() {
    EXPECT_EQ(presenter_.pending(), 0u);
    EXPECT_FALSE(presenter_.failed()) << presenter_.errors().front();
  }
};

TEST_F(OpenInAcadTest, DetectionTakesTheFirstR14ProductAndSaysWhatIsMissing) {
  std::string folder, support;
  EXPECT_EQ(DetectAcadR14Install(folder, support), 2);
  Registry machine = Registry::open(Hive::kLocalMachine);
  Registry user = Registry::open(Hive::kCurrentUser);
  const std::string a = std::string(kRelease) + "\\A", b = std::string(kRelease) + "\\B";
  machine.setString(a, "ProductName", "AutoCAD 2000");
  EXPECT_EQ(DetectAcadR14Install(folder, support), 4);
  machine.setString(b, "ProductName", "AutoCAD R14.0");
  EXPECT_EQ(DetectAcadR14Install(folder, support), 6);
  machine.setString(b, "AcadLocation", "/acad");
  EXPECT_EQ(DetectAcadR14Install(folder, support), 7);
  user.setString(b + "\\Profiles", "other", "x");
  EXPECT_EQ(DetectAcadR14Install(folder, support), 8);
  user.setString(b + "\\Profiles", "", "p");
  EXPECT_EQ(DetectAcadR14Install(folder, support), 9);
  // A profile without its support value: an empty support path.
  user.setString(b + "\\Profiles\\p\\General", "Other", "x");
  EXPECT_EQ(DetectAcadR14Install(folder, support), 1);
  EXPECT_EQ(folder, "/acad");
  EXPECT_EQ(support, "");

  const std::pair<int, const char*> texts[] = {
      {2, "AutoCAD R14이 설치되어 있지 않습니다."},
      {3, "AutoCAD R14 레지스트리 정보를 열지 못했습니다."},
      {4, "AutoCAD R14 Version 정보가 없습니다."},
      {6, "AutoCAD R14이 설치된 경로가 등록되어 있지 않습니다."},
      {8, "Profile 정보를 가져오지 못했습니다."},
      {0, "알수 없는 에러 코드 입니다."},
      {10, "알수 없는 에러 코드 입니다."}};
  for (const auto& [code, text] : texts)
    EXPECT_EQ(AcadInstallErrorText(code), text) << code;
  EXPECT_EQ(AcadInstallErrorText(9).rfind("AutoCAD R14 레지스트리 정보를 열지 못했습니다.\n", 0),
            0u);
}

TEST_F(OpenInAcadTest, HandsTheDrawingToARunningHostsLinkAfterWritingTheMemo) {
  const fs::path drawing = selectDrawing();
  frame().setItemText(kMemoEdit, "벽 확인");
  bool infoWritten = false;
  {
    FakeHost host(Link::kServing,
                  [&] { infoWritten = stored(dir() / "w", "plan").memo == "벽 확인"; });
    std::vector<std::string> said;
    view().report = [&said](const std::string& line) { said.push_back(line); };
    frame().OnCommand(CSuperGridView::kOpenInAcad);
    EXPECT_TRUE(frame().Ended());
    EXPECT_EQ(host.number, host::os::kCopyDataMessage);
    EXPECT_EQ(host.tag, 1u);
    EXPECT_EQ(host.path, drawing.string());
    // Before the program ends it says which host took the drawing.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind(formatted(kHandedOver, drawing.string(),
                                      "AutoCAD 2000 (qvhost), 프로세스 " +
                                          std::to_string(::getpid()) + ", 터미널 "),
                            0),
              0u)
        << said[0];
  }
  EXPECT_TRUE(infoWritten);
  done();
}

TEST_F(OpenInAcadTest, AHostWithoutItsLinkIsToldAndTheProgramStays) {
  selectDrawing();
  FakeHost host(Link::kNone);
  presenter_.answerMessageBox(host::ui::IDOK, "QuarVent가 load되지 않아서 지원되지 않습니다.");
  frame().OnCommand(CSuperGridView::kOpenInAcad);
  EXPECT_FALSE(frame().Ended());
  done();
}

TEST_F(OpenInAcadTest, AHostTooBusyToAnswerIsToldInKoreanAndGetsNothingLater) {
  selectDrawing();
  bool handled = false;
  {
    FakeHost host(Link::kBusy, [&] { handled = true; });
    presenter_.answerMessageBox(host::ui::IDOK, kHostBusy);
    frame().OnCommand(CSuperGridView::kOpenInAcad);
    EXPECT_FALSE(frame().Ended());
  }
  // The host that looks at its messages afterwards opens nothing the program gave up on.
  EXPECT_FALSE(handled);
  done();
}

// Started on the program's own terminal, the host either ended at once for lack of input or
// ran without a terminal the person could reach, taking later hand-overs where nobody saw
// them, and the program ended without a word. It gets a terminal of its own, or is left to
// the person with the command that starts it.
TEST_F(OpenInAcadTest, WithoutAHostOneIsStartedInATerminalOfItsOwnOrLeftToThePerson) {
  installRecord();
  const fs::path bin = dir() / "bin";
  save("PATH", bin);
  save("XDG_STATE_HOME", dir() / "state");
  const std::string acad = (dir() / "acad").string(), host = acad + "/qvhost";
  const std::string inst = (dir() / "inst").string();
  const std::string folders = inst + ";" + inst + "/R14;" + inst + "/Lisp;" + inst + "/Struct;/sup";
  const struct Case {
    const char* what;
    const char *tmux, *display;
    std::vector<std::string> standIns;
    std::string started;  // the stand-in that ran, none when left to the person
  } cases[] = {
      {"in tmux", "/tmp/tmux-1/default,1,0", ":0", {"tmux", "x-terminal-emulator"}, "tmux"},
      {"a display", "", ":0", {"tmux", "x-terminal-emulator"}, "x-terminal-emulator"},
      {"tmux named but not there",
       "/tmp/tmux-1/default,1,0",
       ":0",
       {"x-terminal-emulator"},
       "x-terminal-emulator"},
      {"neither", "", "", {"tmux", "x-terminal-emulator"}, ""},
  };
  save("TMUX", "");
  save("DISPLAY", "");
  save("WAYLAND_DISPLAY", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::setenv("TMUX", c.tmux, 1);
    ::setenv("DISPLAY", c.display, 1);
    fs::remove_all(bin);
    fs::create_directories(bin);
    for (const std::string& name : c.standIns) {
      const std::string base = (dir() / name).string();
      fs::remove(base + ".args");
      writeFile(bin / name, "#!/bin/sh\npwd > '" + base + ".pwd'\nprintf '%s\\n' \"$@\" > '" +
                                base + ".tmp'\n/bin/mv '" + base + ".tmp' '" + base + ".args'\n");
      fs::permissions(bin / name, fs::perms::owner_all);
    }
    const fs::path drawing = selectDrawing({"1234,5678"});
    std::vector<std::string> said;
    view().report = [&said](const std::string& line) { said.push_back(line); };
    // The command to type begins in the host's folder and gives it this program's registry
    // (own_terminal_test checks the rest of it).
    if (c.started.empty())
      presenter_.answerMessageBox(
          host::ui::IDOK, formatted(kStartHostByHand, drawing.string(), "cd " + acad + " && "));
    frame().OnCommand(CSuperGridView::kOpenInAcad);
    done();
    EXPECT_EQ(frame().Ended(), !c.started.empty());
    const std::string args = startedWith(c.started);
    if (c.started == "tmux") {
      EXPECT_EQ(args.rfind("new-window\n-n\nqvhost\n-c\n" + acad + "\n-e\n", 0), 0u) << args;
      // The window runs with this program's registry and message folder.
      for (const std::string& variable :
           {"QV_REGISTRY=" + (dir() / "registry").string(),
            "XDG_RUNTIME_DIR=" + std::string(getenv("XDG_RUNTIME_DIR"))})
        EXPECT_NE(args.find("\n-e\n" + variable + "\n"), std::string::npos) << args;
      EXPECT_TRUE(args.ends_with("\n--\n" + host + "\n" + drawing.string() + "\n/s\n" + folders +
                                 "\n;\nset-option\n-w\nremain-on-exit\nfailed\n"))
          << args;
      EXPECT_EQ(said,
                std::vector<std::string>{formatted(kHostInTmuxWindow, drawing.string(), "qvhost")});
    } else if (c.started == "x-terminal-emulator") {
      EXPECT_EQ(args, "-e\n" + host + "\n" + drawing.string() + "\n/s\n" + folders + "\n");
      EXPECT_EQ(readFile(dir() / "x-terminal-emulator.pwd"), fs::canonical(acad).string() + "\n");
      EXPECT_EQ(said, std::vector<std::string>{formatted(kHostInTerminalWindow, drawing.string())});
    } else {
      EXPECT_TRUE(said.empty());
    }
    // The host itself never runs on the program's terminal.
    EXPECT_FALSE(fs::exists(dir() / "args.txt"));
    for (const std::string& name : c.standIns)
      EXPECT_EQ(fs::exists(dir() / (name + ".args")), c.started == name) << name;
    app_.reset();
  }
}

TEST_F(OpenInAcadTest, AnIncompleteRecordOrNoRowIsToldAndTheProgramStays) {
  start();
  presenter_.answerMessageBox(host::ui::IDOK, "선택된 도면이 없습니다.!");
  frame().OpenSelectedInAcad();
  app_.reset();
  selectDrawing();
  presenter_.answerMessageBox(host::ui::IDOK, "AutoCAD R14이 설치되어 있지 않습니다.");
  frame().OnCommand(CSuperGridView::kOpenInAcad);
  EXPECT_FALSE(frame().Ended());
  // The host's record without the product's: the product's is asked for.
  installRecord();
  Registry::open(Hive::kLocalMachine).deleteKey(qv::kProductKey);
  presenter_.answerMessageBox(host::ui::IDOK, "쿼벤트 설치 정보가 없습니다.[QUARVENT.INI]");
  frame().OnCommand(CSuperGridView::kOpenInAcad);
  EXPECT_FALSE(frame().Ended());
  EXPECT_FALSE(fs::exists(dir() / "args.txt"));
  done();
}

}  // namespace
}  // namespace qv::pm::testing
