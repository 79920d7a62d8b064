// Messages between endpoints: answered sends, posts, finding by title, bounds, dead peers and
// refusals of other users and of folders open to them.
#include "host/os/message_channel.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/os/atomic_file.h"
#include "host/os/file_descriptor.h"

namespace host::os {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kManagerTitle[] = "QUARVENT Project Manager";
constexpr char kLinkTitle[] = "QvProject Message Window";

// Gives a test a folder, options and a record of its own. received_ has no lock: the handler
// appends to it on the thread that pumps the endpoint, so a test reads it after pumping itself or
// after joining the pumping thread.
class MessageChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test runs apart and the counter keeps tests within one run
    // apart. A folder left under a reused process id is removed before the test starts.
    static int counter = 0;
    root_ = fs::temp_directory_path() /
            ("qvmc-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root_);
    fs::create_directories(root_);
    // The parent exists but "ch" does not, so opening an endpoint has to cope with a missing
    // channel folder.
    options_.folder = root_ / "ch";
    options_.timeout = 3s;
  }
  void TearDown() override {
    // The check is shared by the whole process. Left installed, it would falsify credentials in
    // later tests and keep a reference to a case that has gone out of scope.
    setPeerCheckForTesting(nullptr);
    // The overload taking an error code does not throw on a file system error, so failed cleanup
    // does not fail the test.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // The folder must exist by now: the iterator throws on a missing one.
  std::set<std::string> folderEntries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(options_.folder))
      names.insert(entry.path().filename());
    return names;
  }

  // Opens an endpoint that records what it receives and answers with `answer`.
  void openRecorder(Endpoint& endpoint, const std::string& title, std::int64_t answer = 0,
                    const ChannelOptions* options = nullptr) {
    std::string error;
    // A failed ASSERT leaves this helper but not the calling test, which then goes on with an
    // endpoint that did not open. The handler keeps `this`, so an endpoint must not be pumped
    // after the fixture is gone; the tests hold theirs as locals.
    ASSERT_EQ(endpoint.open(
                  title,
                  [this, answer](const ChannelMessage& m) {
                    // The message is copied so that it can be examined after the handler has
                    // returned.
                    received_.push_back(m);
                    return answer;
                  },
                  options ? *options : options_, &error),
              ErrorStatus::eOk)
        << error;
  }

  // Runs the endpoint's pump on another thread until the sender is done.
  template <class Sender>
  void withReceiverThread(Endpoint& endpoint, Sender sender) {
    // Read by the receiver while the test's thread sets it, hence atomic. The short poll lets the
    // loop notice the flag soon after the last message.
    std::atomic<bool> done{false};
    std::thread receiver([&] {
      while (!done)
        endpoint.poll(10);
    });
    // The sender runs on the test's own thread, so an ASSERT that returns from the lambda still
    // reaches the join below.
    sender();
    done = true;
    // After the join no handler is running, and what it wrote to received_ can be read without a
    // lock.
    receiver.join();
  }

  fs::path root_;
  ChannelOptions options_;
  std::vector<ChannelMessage> received_;
};

TEST_F(MessageChannelTest, SendIsAnsweredByTheHandlerWithNumberParametersAndBytes) {
  Endpoint link;
  // The answer needs more than 32 bits, so a reply narrowed on its way back would not compare
  // equal.
  openRecorder(link, kLinkTitle, 1234567890123);
  auto targets = findEndpoints(kLinkTitle, TitleMatch::kExact, options_);
  ASSERT_EQ(targets.size(), 1u);

  // A drawing path as the project manager hands it over: cp949 bytes and the terminator.
  std::string path("D:\\work\\\xB5\xB5\xB8\xE9.dwg", 15);
  // The terminator becomes part of the string's size. The comparison of bytes below fails if the
  // payload is handled as a C string and loses it.
  path.push_back('\0');
  ChannelMessage copy{.number = kCopyDataMessage, .lparam = -7, .dataTag = 1, .bytes = path};
  // This value needs 48 bits with its sign. Cut to 32 bits it would arrive as 1, so the check
  // covers both width and sign. The empty payload covers a message that is numbers alone.
  ChannelMessage wake{
      .number = kUserMessageBase + 123, .wparam = 0x1234, .lparam = -0x7FFFFFFFFFFF, .bytes = {}};

  std::int64_t copyResult = 0, wakeResult = 0;
  // Neither send is expected to give this status, so a call that was never made cannot pass for a
  // success.
  ErrorStatus copyStatus = ErrorStatus::eNotImplemented, wakeStatus = copyStatus;
  // A send waits for its answer while the endpoint is served on this thread, so the two sides need
  // separate threads. The sends follow one another, which fixes the order in received_.
  std::thread sender([&] {
    copyStatus = sendMessage(targets[0], copy, copyResult, options_);
    wakeStatus = sendMessage(targets[0], wake, wakeResult, options_);
  });
  EXPECT_EQ(link.serveOne(5000), ErrorStatus::eOk);
  EXPECT_EQ(link.serveOne(5000), ErrorStatus::eOk);
  // The statuses and results are plain variables written by the sender thread; they may be read
  // only after this join.
  sender.join();

  EXPECT_EQ(copyStatus, ErrorStatus::eOk);
  EXPECT_EQ(wakeStatus, ErrorStatus::eOk);
  EXPECT_EQ(copyResult, 1234567890123);
  EXPECT_EQ(wakeResult, 1234567890123);
  ASSERT_EQ(received_.size(), 2u);
  // Written as a number rather than by its constant, so a change of the constant's value is
  // noticed. Likewise 1147 below is kUserMessageBase + 123, which holds the base at 1024.
  EXPECT_EQ(received_[0].number, 0x4Au);
  EXPECT_EQ(received_[0].lparam, -7);
  EXPECT_EQ(received_[0].dataTag, 1u);
  EXPECT_EQ(received_[0].bytes, path);
  EXPECT_EQ(received_[0].senderPid, ::getpid());
  EXPECT_EQ(received_[1].number, 1147u);
  EXPECT_EQ(received_[1].wparam, 0x1234);
  EXPECT_EQ(received_[1].lparam, -0x7FFFFFFFFFFF);
  EXPECT_TRUE(received_[1].bytes.empty());
}

TEST_F(MessageChannelTest, PostsWaitForThePumpAndArriveInOrder) {
  Endpoint manager;
  openRecorder(manager, kManagerTitle);
  // Pumping with nothing queued returns 0 at once instead of waiting for a message.
  EXPECT_EQ(manager.pump(), 0);

  EndpointInfo target = manager.info();
  for (int i = 1; i <= 3; ++i) {
    // Number i carries i in wparam and i bytes: the second is wparam 2 with "xx". A swapped order
    // or a payload attached to the wrong message shows up in the checks below.
    ChannelMessage message{
        .number = kUserMessageBase + 123, .wparam = i, .bytes = std::string(std::size_t(i), 'x')};
    ASSERT_EQ(postMessage(target, message, options_), ErrorStatus::eOk);
  }
  EXPECT_TRUE(received_.empty());  // nothing runs outside the pump
  EXPECT_EQ(manager.pump(), 3);
  ASSERT_EQ(received_.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(received_[i].wparam, i + 1);
    EXPECT_EQ(received_[i].bytes.size(), std::size_t(i + 1));
  }
  // Handled posts have left the queue and are not delivered a second time.
  EXPECT_EQ(manager.pump(), 0);
}

TEST_F(MessageChannelTest, FindsEndpointsByTitleAndByHandle) {
  const std::string korean = "쿼벤트 프로젝트 관리자";
  // b and d share a title on purpose: titles need not be unique, and the handle is what tells the
  // two apart.
  Endpoint a, b, c, d;
  openRecorder(a, korean);
  openRecorder(b, "QuarVENT Portavo for AutoCAD R15");
  openRecorder(c, "AutoCAD 2000 - [도면1.dwg]");
  openRecorder(d, "QuarVENT Portavo for AutoCAD R15");

  struct Case {
    std::string text;
    TitleMatch match;
    std::vector<std::int64_t> handles;
  };
  // A prefix must stand at the start: "AutoCAD" finds c but not b or d, which have it in
  // mid-title. Ignoring case does not loosen the length: the title ending in "R1" finds nothing
  // although "R15" exists. Handles are compared as a list, so b must come before d, in the order
  // they were opened.
  const Case cases[] = {
      {korean, TitleMatch::kExact, {a.handle()}},
      {"쿼벤트", TitleMatch::kPrefix, {a.handle()}},
      {"쿼벤트", TitleMatch::kExact, {}},
      {"AutoCAD", TitleMatch::kPrefix, {c.handle()}},
      {"quarvent portavo for autocad r15", TitleMatch::kExactIgnoreCase, {b.handle(), d.handle()}},
      {"quarvent portavo for autocad r15", TitleMatch::kExact, {}},
      {"QuarVENT Portavo for AutoCAD R1", TitleMatch::kExactIgnoreCase, {}},
  };
  for (const Case& test : cases) {
    std::vector<std::int64_t> handles;
    for (const EndpointInfo& found : findEndpoints(test.text, test.match, options_))
      handles.push_back(found.handle);
    EXPECT_EQ(handles, test.handles) << test.text;
  }

  // A handle travels on a command line as "%ld" and names its endpoint.
  std::string commandLine = std::to_string(c.handle()) + "," + std::to_string(a.handle());
  EndpointInfo found;
  ASSERT_EQ(findEndpointByHandle(std::stol(commandLine.substr(commandLine.find(',') + 1)), found,
                                 options_),
            ErrorStatus::eOk);
  EXPECT_EQ(found.title, korean);
  EXPECT_EQ(found.socket, a.info().socket);

  // The handle is taken while the endpoint is open, so that the number can still be looked up
  // after the close.
  std::int64_t closedHandle = a.handle();
  a.close();
  EXPECT_EQ(findEndpointByHandle(closedHandle, found, options_), ErrorStatus::eKeyNotFound);
  EXPECT_TRUE(findEndpoints(korean, TitleMatch::kExact, options_).empty());
  EXPECT_EQ(folderEntries().size(), 6u);  // three endpoints left, a socket and a title each
}

TEST_F(MessageChannelTest, MessagesAboveTheBoundAreRefusedBySenderAndReceiver) {
  // The receiver keeps this bound of 1000 throughout, while the sender's bound changes from case
  // to case. That separates a refusal before sending from one on arrival.
  ChannelOptions small = options_;
  small.maxMessageBytes = 1000;
  Endpoint link;
  openRecorder(link, kLinkTitle, 5, &small);

  struct Case {
    std::size_t senderBound;
    std::size_t size;
    ErrorStatus sent;
    ErrorStatus posted;  // a post the receiver refuses unseen by its sender still succeeds
  };
  // The bound is inclusive: 1000 bytes pass and 1001 do not. In the third case 1001 is within the
  // sender's 1048576 but over the receiver's 1000; a send learns this from the reply, while a post
  // does not wait for one. In the last, 2097153 bytes are within the sender's 4194304, but the
  // write is still under way when the receiver refuses, so the post fails too.
  const Case cases[] = {
      {1000, 1000, ErrorStatus::eOk, ErrorStatus::eOk},
      {1000, 1001, ErrorStatus::eInvalidInput, ErrorStatus::eInvalidInput},  // sender refuses
      {1 << 20, 1001, ErrorStatus::eInvalidInput, ErrorStatus::eOk},         // receiver refuses
      // larger than the socket's buffer: the receiver's refusal breaks off the write
      {4 << 20, (2 << 20) + 1, ErrorStatus::eInvalidInput, ErrorStatus::eInvalidInput},
  };
  withReceiverThread(link, [&] {
    for (const Case& test : cases) {
      ChannelOptions sender = options_;
      sender.maxMessageBytes = test.senderBound;
      ChannelMessage message{
          .number = kCopyDataMessage, .dataTag = 1, .bytes = std::string(test.size, 'p')};
      std::int64_t result = 0;
      std::string error;
      EXPECT_EQ(sendMessage(link.info(), message, result, sender, &error), test.sent)
          << test.size << " " << error;
      EXPECT_EQ(postMessage(link.info(), message, sender, &error), test.posted)
          << test.size << " " << error;
    }
  });
  // Only the message within the bound was handled: once sent, once posted.
  ASSERT_EQ(received_.size(), 2u);
  EXPECT_EQ(received_[0].bytes.size(), 1000u);
}

// Connections that stall (opened and silent, or cut inside a request) hold up nobody: other
// senders are answered at once while they sit there.
TEST_F(MessageChannelTest, AStalledConnectionDoesNotHoldUpOthers) {
  Endpoint link;
  openRecorder(link, kLinkTitle, 42);
  // Holds the connections open to the end of the test. Closed descriptors would look like peers
  // that hung up, not like stalled ones.
  std::vector<FileDescriptor> stalled;
  for (std::size_t bytes : {std::size_t(0), std::size_t(10)}) {
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the copy leaves its last byte alone, so the path stays
    // terminated.
    std::strncpy(address.sun_path, link.info().socket.c_str(), sizeof address.sun_path - 1);
    // Connecting succeeds before anyone pumps the endpoint, because the kernel queues the
    // connection on the listening socket. Both stalled connections are therefore ahead of the real
    // senders.
    ASSERT_EQ(::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::string partial(bytes, 'Q');
    ASSERT_EQ(::write(fd.get(), partial.data(), partial.size()), ssize_t(partial.size()));
    stalled.push_back(std::move(fd));
  }
  // Senders that give up well before the receiver would give up on the stalled connections.
  ChannelOptions quick = options_;
  // The link was opened with a timeout of 3 s. If it waited out even one stalled connection before
  // serving others, the first send here would already have failed after 1 s.
  quick.timeout = 1s;
  withReceiverThread(link, [&] {
    for (int i = 0; i < 3; ++i) {
      std::int64_t result = 0;
      std::string error;
      EXPECT_EQ(
          sendMessage(link.info(), ChannelMessage{.number = 7, .bytes = {}}, result, quick, &error),
          ErrorStatus::eOk)
          << error;
      EXPECT_EQ(result, 42);
    }
  });
  EXPECT_EQ(received_.size(), 3u);
}

// A send whose sender stopped waiting is not handled later: it was reported as failed, and a
// retry delivers it once.
TEST_F(MessageChannelTest, ASendIsEitherHandledOrReportedNeverBoth) {
  Endpoint link;
  openRecorder(link, kLinkTitle, 5);
  ChannelOptions brief = options_;
  brief.timeout = 200ms;
  std::int64_t result = 0;
  EXPECT_EQ(sendMessage(link.info(), ChannelMessage{.number = 1, .bytes = {}}, result, brief),
            ErrorStatus::eFileAccessErr);  // nobody pumps in time
  // The abandoned request may still be queued on the socket. Polling must drop it without calling
  // the handler, since its sender has already been told that it failed.
  EXPECT_EQ(link.poll(500), 0);
  EXPECT_TRUE(received_.empty());

  withReceiverThread(link, [&] {
    EXPECT_EQ(sendMessage(link.info(), ChannelMessage{.number = 2, .bytes = {}}, result, brief),
              ErrorStatus::eOk);
  });
  ASSERT_EQ(received_.size(), 1u);
  // The number tells the retry from the first attempt: a single message numbered 1 would mean the
  // abandoned send was handled after all.
  EXPECT_EQ(received_[0].number, 2u);
  EXPECT_EQ(result, 5);
}

// Runs `child` in a forked process; returns its pid. The child reports on `ready` when set up.
template <class Child>
pid_t forkChild(int ready[2], Child child) {
  // Each side closes the pipe end it does not use. With the parent's write end closed, a child
  // that dies before reporting makes the parent's read return 0 instead of blocking. After a
  // failed fork the read ends the same way, and the caller's ASSERT catches it.
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    // The child must end in _exit: returning would run the rest of the test program a second time,
    // and a normal exit would run the fixture's cleanup handlers and flush copied output buffers.
    child(ready[1]);
    ::_exit(0);
  }
  ::close(ready[1]);
  return pid;
}

TEST_F(MessageChannelTest, DeadPeersGiveErrorsAtOnceAndTheirFilesAreCleanedUp) {
  ASSERT_EQ(prepareChannelFolder(options_.folder), ErrorStatus::eOk);
  ChannelOptions patient = options_;
  patient.timeout = 60s;  // a dead peer must be seen, not waited out

  // A child whose handler ends the process in the middle of a send.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The exit status tells how far the child came: 1 for failed setup, 2 if serving returned, 3 if
  // the handler ran.
  pid_t pid = forkChild(ready, [&](int readyFd) {
    Endpoint endpoint;
    if (!ok(endpoint.open(
            kLinkTitle, [](const ChannelMessage&) -> std::int64_t { ::_exit(3); }, options_)))
      ::_exit(1);
    // Sent after the endpoint is open, so the parent's search cannot run before there is something
    // to find.
    char byte = 1;
    if (::write(readyFd, &byte, 1) != 1) ::_exit(1);
    endpoint.serveOne(30000);
    ::_exit(2);
  });
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  auto targets = findEndpoints(kLinkTitle, TitleMatch::kExact, options_);
  ASSERT_EQ(targets.size(), 1u);

  auto start = std::chrono::steady_clock::now();
  std::int64_t result = 0;
  EXPECT_EQ(sendMessage(targets[0],
                        ChannelMessage{.number = kCopyDataMessage, .dataTag = 1, .bytes = "a.dwg"},
                        result, patient),
            ErrorStatus::eFileAccessErr);
  int exitStatus = 0;
  ASSERT_EQ(::waitpid(pid, &exitStatus, 0), pid);
  // Status 3 proves that the message had reached the handler, so the failed send was broken off
  // midway and not refused on connecting.
  EXPECT_EQ(WEXITSTATUS(exitStatus), 3);

  // Its socket file is left behind with nobody listening.
  EXPECT_EQ(sendMessage(targets[0], ChannelMessage{}, result, patient),
            ErrorStatus::eFileAccessErr);
  EXPECT_EQ(postMessage(targets[0], ChannelMessage{}, patient), ErrorStatus::eFileAccessErr);
  // Covers all three calls to the dead peer. Waiting out the timeout in any one of them would take
  // 60 s.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
  // The search that no longer finds it removes its files.
  EXPECT_TRUE(findEndpoints(kLinkTitle, TitleMatch::kExact, options_).empty());
  EXPECT_FALSE(folderEntries().count(targets[0].socket.filename()));

  // A new endpoint of that title removes the leftovers; others' files stay.
  Endpoint other, link;
  openRecorder(other, kManagerTitle);
  openRecorder(link, kLinkTitle);
  // An endpoint owns two files with a common stem, its socket and its title. Comparing the whole
  // set shows both that leftovers are gone and that the other endpoint's files were spared.
  std::set<std::string> expected = {
      other.info().socket.filename(), other.info().socket.stem().string() + ".title",
      link.info().socket.filename(), link.info().socket.stem().string() + ".title"};
  EXPECT_EQ(folderEntries(), expected);

  // A live endpoint that nobody pumps is given up after the timeout.
  ChannelOptions brief = options_;
  brief.timeout = 200ms;
  std::string error;
  EXPECT_EQ(sendMessage(link.info(), ChannelMessage{}, result, brief, &error),
            ErrorStatus::eFileAccessErr);
  // A dead peer gives the same status, so the text is what shows that this failure was a timeout.
  EXPECT_NE(error.find("in time"), std::string::npos) << error;

  // An endpoint whose files are gone.
  EndpointInfo gone = link.info();
  link.close();
  EXPECT_EQ(sendMessage(gone, ChannelMessage{}, result, brief), ErrorStatus::eFileNotFound);
}

TEST_F(MessageChannelTest, TheNextSearchOrEndpointRemovesTheFilesOfAKilledProgramsEndpoints) {
  // Whatever it looks for or opens: each meets the files of a program killed outright.
  struct Finder {
    const char* name;
    std::function<void(const Endpoint& live)> find;
  };
  const Finder finders[] = {
      {"another title",
       [&](const Endpoint&) {
         EXPECT_TRUE(findEndpoints("QvProjectMsgDlg", TitleMatch::kExact, options_).empty());
       }},
      {"a prefix of the live one",
       [&](const Endpoint& live) {
         auto found = findEndpoints("QUARVENT", TitleMatch::kPrefix, options_);
         ASSERT_EQ(found.size(), 1u);
         EXPECT_EQ(found[0].handle, live.handle());
       }},
      {"the live one's handle",
       [&](const Endpoint& live) {
         EndpointInfo found;
         EXPECT_EQ(findEndpointByHandle(live.handle(), found, options_), ErrorStatus::eOk);
       }},
      // A host started after the crash, whose frame has another title.
      {"a new endpoint of another title",
       [&](const Endpoint&) {
         // This endpoint is destroyed when the lambda returns, and its own files must go with it:
         // the set compared afterwards holds those of the live endpoint alone.
         Endpoint frame;
         openRecorder(frame, "AutoCAD - [Drawing1.dwg]");
       }},
  };
  for (const Finder& finder : finders) {
    SCOPED_TRACE(finder.name);
    // A fresh endpoint for each finder, closed at the end of the round, so that every round starts
    // with the same files.
    Endpoint live;
    openRecorder(live, kManagerTitle);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = forkChild(ready, [&](int readyFd) {
      Endpoint link, frame;
      if (!ok(link.open(kLinkTitle, {}, options_)) ||
          !ok(frame.open("AutoCAD - [plan.dxf]", {}, options_)))
        ::_exit(1);
      // A title written by an endpoint that never came to listen.
      const std::string stem = link.info().socket.stem().string() + "7";
      if (!ok(writeFileAtomically(options_.folder / (stem + ".title"), kLinkTitle))) ::_exit(1);
      char byte = 1;
      if (::write(readyFd, &byte, 1) != 1) ::_exit(1);
      // Keeps the endpoints open until the kill; pause returns after a handled signal, hence the
      // loop.
      for (;;)
        ::pause();
    });
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    // SIGKILL cannot be caught, so no destructor gets to remove the files. Waiting for the child
    // then makes sure its sockets are closed before the search looks at them.
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
    // Two files for the live endpoint, two each for the child's link and frame, and the lone
    // title: 2 + 4 + 1 = 7. This shows the leftovers are there before the finder runs.
    ASSERT_EQ(folderEntries().size(), 7u);

    finder.find(live);
    const std::set<std::string> kept = {live.info().socket.filename(),
                                        live.info().socket.stem().string() + ".title"};
    EXPECT_EQ(folderEntries(), kept);
  }
}

TEST_F(MessageChannelTest, PeersOfAnotherUserAreRefused) {
  Endpoint link;
  openRecorder(link, kLinkTitle, 9);
  const std::uint32_t me = ::geteuid();

  struct Case {
    const char* name;
    PeerRole role;                        // whose credentials are falsified
    // Empty stands for credentials that could not be learned, which must be refused like those of
    // another user.
    std::optional<PeerCredentials> peer;  // what they claim
    ErrorStatus expected;
    bool receiverLogs;
  };
  // The last case has a made-up process id but the right user and is accepted, so the user
  // decides. When the sender rejects the receiver, the receiver logs no refusal.
  const Case cases[] = {
      {"sender of another user", PeerRole::kSender, PeerCredentials{me + 1, 4242},
       ErrorStatus::eNotApplicable, true},
      {"sender unknown", PeerRole::kSender, std::nullopt, ErrorStatus::eNotApplicable, true},
      {"receiver of another user", PeerRole::kReceiver, PeerCredentials{me + 1, 4242},
       ErrorStatus::eNotApplicable, false},
      {"same user", PeerRole::kSender, PeerCredentials{me, 4242}, ErrorStatus::eOk, false},
  };
  for (const Case& test : cases) {
    // Both ends run in this process and ask the same check, so the role picks the end to falsify;
    // the other gets its real credentials.
    setPeerCheckForTesting([&test](int, PeerRole role) -> std::optional<PeerCredentials> {
      if (role == test.role) return test.peer;
      return PeerCredentials{std::uint32_t(::geteuid()), ::getpid()};
    });
    received_.clear();
    std::int64_t result = 0;
    ErrorStatus status = ErrorStatus::eNotImplemented;
    ::testing::internal::CaptureStderr();
    withReceiverThread(link, [&] {
      status = sendMessage(link.info(),
                           ChannelMessage{.number = kCopyDataMessage, .dataTag = 1, .bytes = "x"},
                           result, options_);
    });
    // The receiver thread has been joined by now, so whatever it logged is in the captured text.
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, test.expected) << test.name;
    EXPECT_EQ(received_.size(), ok(test.expected) ? 1u : 0u) << test.name;
    EXPECT_EQ(log.find("refused a message from") != std::string::npos, test.receiverLogs)
        << test.name << ": " << log;
  }
}

TEST_F(MessageChannelTest, FoldersOpenToOthersAreRefused) {
  struct Case {
    const char* name;
    fs::perms mode;
    ErrorStatus expected;
  };
  const Case cases[] = {
      {"private", fs::perms::owner_all, ErrorStatus::eOk},
      {"world", fs::perms::all, ErrorStatus::eFileAccessErr},
      {"group read", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
       ErrorStatus::eFileAccessErr},
      {"other execute", fs::perms::owner_all | fs::perms::others_exec, ErrorStatus::eFileAccessErr},
  };
  for (const Case& test : cases) {
    ChannelOptions options = options_;
    options.folder = root_ / test.name;
    fs::create_directory(options.folder);
    // Set explicitly, because the mode of a newly created folder depends on the process's umask.
    fs::permissions(options.folder, test.mode);
    Endpoint endpoint;
    std::string error;
    EXPECT_EQ(endpoint.open(kManagerTitle, nullptr, options, &error), test.expected)
        << test.name << ": " << error;
    // The endpoint is still open here, so the accepted folder yields exactly one match and a
    // refused folder yields none.
    EXPECT_EQ(findEndpoints(kManagerTitle, TitleMatch::kExact, options).size(),
              ok(test.expected) ? 1u : 0u)
        << test.name;
  }

  // A link to a private folder, and a missing folder made private.
  fs::create_symlink(root_ / "private", root_ / "link");
  // The target is the folder accepted above, so it is the link itself that is refused.
  EXPECT_EQ(prepareChannelFolder(root_ / "link"), ErrorStatus::eFileAccessErr);
  ASSERT_EQ(prepareChannelFolder(root_ / "fresh"), ErrorStatus::eOk);
  EXPECT_EQ(fs::status(root_ / "fresh").permissions() & fs::perms::mask, fs::perms::owner_all);

  // A folder of another user, when this test may hand one over.
  fs::create_directory(root_ / "theirs");
  fs::permissions(root_ / "theirs", fs::perms::owner_all);
  // Changing the owner normally needs privileges. Without them the call fails and this check is
  // skipped, not failed.
  if (::chown((root_ / "theirs").c_str(), ::geteuid() + 1, ::getegid()) == 0) {
    EXPECT_EQ(prepareChannelFolder(root_ / "theirs"), ErrorStatus::eFileAccessErr);
  }
}

TEST_F(MessageChannelTest, DefaultFolderIsPerUser) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  // Copied at once, because changing the environment can invalidate the pointer from getenv.
  std::string previous = saved ? saved : "";
  ::setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
  EXPECT_EQ(defaultChannelFolder(), fs::path("/run/user/1000/quarvent"));
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(defaultChannelFolder(), fs::path("/tmp/quarvent-" + std::to_string(::geteuid())));
  // A variable that was not set before stays unset, so later tests find the environment as it was.
  if (saved) ::setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
}

}  // namespace
}  // namespace host::os
