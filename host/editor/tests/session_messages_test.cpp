// Other programs reach a session while it waits for a person: a message sent to a watched
// endpoint must be answered at the command prompt and at a command's prompts alike, what its
// handler posts inside a command must not answer that command's prompt but run after it, the
// main window must be findable by its title and number, and work for the application context
// must wait until the running command ends.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include "host/editor/prompts.h"
#include "host/editor/script_reader.h"
#include "host/editor/session.h"
#include "host/editor/terminal_input.h"
#include "host/os/message_channel.h"

namespace host::editor {
namespace {

namespace fs = std::filesystem;

class SessionMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    // Short: the sockets' addresses must fit.
    root_ = fs::temp_directory_path() / ("qvsm-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_ = old;
    ::setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_.empty())
      ::unsetenv("XDG_RUNTIME_DIR");
    else
      ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
    fs::remove_all(root_);
  }

  // The endpoint "Peer": keeps what it is sent and posts "SAID " for it.
  static void openPeer(Session& session, os::Endpoint& endpoint, std::string& received) {
    ASSERT_EQ(endpoint.open("Peer",
                            [&session, &received](const os::ChannelMessage& m) {
                              received = m.bytes;
                              session.postCommand("SAID ");
                              return std::int64_t(1);
                            }),
              ErrorStatus::eOk);
  }
  // A drawing's path sent to the peer as WM_COPYDATA does; the peer's answer in `answer`.
  static void sendPlan(const os::Endpoint& endpoint, std::int64_t& answer) {
    os::ChannelMessage data;
    data.number = os::kCopyDataMessage;
    data.bytes = "plan.dwg";
    os::sendMessage(endpoint.info(), data, answer);
  }

  fs::path root_;
  std::string saved_;
};

TEST_F(SessionMessages, TheMainWindowIsFoundByItsTitleAndNumber) {
  Session session;
  std::int64_t frame = session.mainFrameHandle();
  ASSERT_NE(frame, 0);
  EXPECT_EQ(session.mainFrameHandle(), frame) << "opened once";
  std::vector<os::EndpointInfo> found = os::findEndpoints("AutoCAD", os::TitleMatch::kPrefix);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].handle, frame);
  EXPECT_EQ(found[0].title, kMainFrameTitle);
  // A program that sends to it gets the answer of a window without a handler.
  std::int64_t answer = -1;
  std::thread peer([&] {
    os::ChannelMessage show;
    show.number = 1147;
    os::sendMessage(found[0], show, answer);
  });
  EXPECT_EQ(session.serveWatched(5000), 1);
  peer.join();
  EXPECT_EQ(answer, 0);
}

TEST_F(SessionMessages, AMessageIsHandledWhileTheSessionWaitsForACommand) {
  Session session;
  session.newDocument();
  os::Endpoint endpoint;
  std::string received;
  openPeer(session, endpoint, received);
  int token = session.watchEndpoint(endpoint);
  std::string said;
  session.commands().addCommand("TEST", "SAID", "SAID", kCmdModal, [&] { said = received; });

  std::int64_t answer = 0;
  std::thread peer([&] { sendPlan(endpoint, answer); });
  // The send waits until the session looks at its endpoints.
  int served = 0;
  for (int i = 0; i < 100 && served == 0; ++i)
    served = session.serveWatched(50);
  EXPECT_EQ(served, 1);
  peer.join();
  EXPECT_EQ(answer, 1);
  ScriptInput none("", "empty.scr");
  session.pushInput(none);
  EXPECT_TRUE(session.run());
  session.popInput();
  EXPECT_EQ(said, "plan.dwg");
  session.unwatchEndpoint(token);
  EXPECT_EQ(session.serveWatched(0), 0);
}

TEST_F(SessionMessages, ATerminalWaitingAtTheCommandPromptServesTheMessagesThatCome) {
  Session session;
  session.newDocument();
  os::Endpoint endpoint;
  std::string received;
  openPeer(session, endpoint, received);
  session.watchEndpoint(endpoint);
  std::vector<std::string> said;
  session.commands().addCommand("TEST", "SAID", "SAID", kCmdModal,
                                [&] { said.push_back(received); });
  int keys[2];
  ASSERT_EQ(::pipe(keys), 0);
  TerminalInput input(keys[0], nullptr);
  input.setIdleWatch(session.idleWatch());
  // Nothing is typed while the message comes; the input ends only after it was answered.
  std::int64_t answer = 0;
  std::thread peer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sendPlan(endpoint, answer);
    const char typed[] = "SAID\n";
    EXPECT_EQ(::write(keys[1], typed, sizeof typed - 1), ssize_t(sizeof typed - 1));
    ::close(keys[1]);
  });
  session.pushInput(input);
  EXPECT_TRUE(session.run());
  session.popInput();
  peer.join();
  ::close(keys[0]);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(said, (std::vector<std::string>{"plan.dwg", "plan.dwg"}));
}

TEST_F(SessionMessages,
       AMessageComingAtACommandsPromptIsAnsweredAndWhatItPostsRunsAfterTheCommand) {
  Session session;
  session.newDocument();
  os::Endpoint endpoint;
  std::vector<std::string> events;
  ASSERT_EQ(
      endpoint.open("Peer",
                    [&](const os::ChannelMessage& m) {
                      events.push_back("handled " + m.bytes + " in " + session.activeCommand());
                      session.postCommand("SAID ");
                      session.runInApplicationContext(
                          [&] { events.push_back("context in " + session.activeCommand()); });
                      return std::int64_t(1);
                    }),
      ErrorStatus::eOk);
  session.watchEndpoint(endpoint);
  session.commands().addCommand("TEST", "ASK", "ASK", kCmdModal, [&] {
    for (const char* prompt : {"\nFirst: ", "\nSecond: "}) {
      std::string answer;
      getString(false, prompt, answer);
      events.push_back("answer " + answer);
    }
  });
  session.commands().addCommand("TEST", "SAID", "SAID", kCmdModal,
                                [&] { events.push_back("SAID in " + session.activeCommand()); });
  int keys[2];
  ASSERT_EQ(::pipe(keys), 0);
  TerminalInput input(keys[0], nullptr);
  input.setIdleWatch(session.idleWatch());
  // The message comes while "Second: " waits; the second answer is typed once it was answered.
  std::int64_t answer = 0;
  std::thread peer([&] {
    const char first[] = "ASK\none\n";
    EXPECT_EQ(::write(keys[1], first, sizeof first - 1), ssize_t(sizeof first - 1));
    sendPlan(endpoint, answer);
    const char second[] = "two\n";
    EXPECT_EQ(::write(keys[1], second, sizeof second - 1), ssize_t(sizeof second - 1));
    ::close(keys[1]);
  });
  session.pushInput(input);
  EXPECT_TRUE(session.run());
  session.popInput();
  peer.join();
  ::close(keys[0]);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"answer one", "handled plan.dwg in ASK", "answer two",
                                              "context in ", "SAID in SAID"}));
}

TEST_F(SessionMessages, ApplicationContextWorkRunsAfterTheCommand) {
  Session session;
  session.newDocument();
  std::vector<std::string> order;
  session.commands().addCommand("TEST", "LATER", "LATER", kCmdModal, [&] {
    session.runInApplicationContext([&] {
      order.push_back(session.isApplicationContext() ? "context" : "command");
      order.push_back(session.activeCommand());
    });
    order.push_back("handler");
  });
  ScriptInput script("LATER\n", "later.scr");
  session.pushInput(script);
  EXPECT_TRUE(session.run());
  session.popInput();
  EXPECT_EQ(order, (std::vector<std::string>{"handler", "context", ""}));
  EXPECT_FALSE(session.isApplicationContext());
}

}  // namespace
}  // namespace host::editor
