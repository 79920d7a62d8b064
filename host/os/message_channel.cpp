#include "host/os/message_channel.h"

#include "host/os/file_descriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "host/os/atomic_file.h"

namespace host::os {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Frames on the wire. A request is its header followed by `length` bytes; a send is answered
// by one reply. Both ends run on the same machine, so numbers travel in host byte order.
constexpr std::uint32_t kRequestMagic = 0x434D5651;  // "QVMC"
constexpr std::uint32_t kReplyMagic = 0x524D5651;    // "QVMR"
enum FrameKind : std::uint32_t { kSendFrame = 1, kPostFrame = 2 };
enum ReplyStatus : std::uint32_t { kHandled = 0, kTooLarge = 1, kRefused = 2, kReady = 3 };
// A send is handled only when its sender still waits: the receiver, holding the whole request,
// answers kReady; the sender answers with this word and from then on waits for the handler's
// reply however long it takes. A sender that has given up never sends it, and the message is
// dropped unhandled: a send is either handled and answered, or reported as failed.
constexpr std::uint32_t kGoMagic = 0x474D5651;  // "QVMG"

}  // namespace

// The fixed part of a request on the wire; outside the file-local namespace because a
// receiving Connection holds one.
struct RequestHeader {
  std::uint32_t magic;
  std::uint32_t kind;
  std::uint32_t number;
  std::uint32_t length;
  std::int64_t wparam;
  std::int64_t lparam;
  std::uint64_t dataTag;
};
static_assert(sizeof(RequestHeader) == 40);

namespace {

struct Reply {
  std::uint32_t magic;
  std::uint32_t status;
  std::int64_t result;
};
static_assert(sizeof(Reply) == 16);

constexpr int kHandleSequenceBits = 20;

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Peer credentials.

std::mutex peerSourceMutex;
PeerCredentialsSource peerSource;

std::optional<PeerCredentials> socketPeerCredentials(int fd) {
  struct ucred cred {};
  socklen_t size = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0) return std::nullopt;
  return PeerCredentials{std::uint32_t(cred.uid), std::int32_t(cred.pid)};
}

std::optional<PeerCredentials> peerCredentials(int fd, PeerRole role) {
  {
    std::lock_guard lock(peerSourceMutex);
    if (peerSource) return peerSource(fd, role);
  }
  return socketPeerCredentials(fd);
}

bool isSameUser(const std::optional<PeerCredentials>& peer) {
  return peer && peer->uid == std::uint32_t(::geteuid());
}

// Transfers with a deadline.

int millisecondsLeft(Clock::time_point deadline) {
  if (deadline == Clock::time_point::max()) return -1;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return int(std::clamp<std::int64_t>(left.count(), 0, 1 << 30));
}

// Waits for `events` on fd until the deadline; false on timeout or error.
bool waitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    int n = ::poll(&p, 1, millisecondsLeft(deadline));
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno != EINTR) return false;
  }
}

enum class Transfer { kDone, kTimeout, kClosed, kFailed };

Transfer writeAllBefore(int fd, const char* data, std::size_t size, Clock::time_point deadline) {
  while (size > 0) {
    ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n > 0) {
      data += n;
      size -= std::size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitFor(fd, POLLOUT, deadline)) return Transfer::kTimeout;
      continue;
    }
    return (errno == EPIPE || errno == ECONNRESET) ? Transfer::kClosed : Transfer::kFailed;
  }
  return Transfer::kDone;
}

// Reads exactly size bytes; kClosed when the peer closes first (`got` tells how far it came).
Transfer readAll(int fd, char* data, std::size_t size, Clock::time_point deadline,
                 std::size_t* got = nullptr) {
  std::size_t done = 0;
  Transfer outcome = Transfer::kDone;
  while (done < size) {
    ssize_t n = ::recv(fd, data + done, size - done, 0);
    if (n > 0) {
      done += std::size_t(n);
      continue;
    }
    if (n == 0) {
      outcome = Transfer::kClosed;
      break;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!waitFor(fd, POLLIN, deadline)) {
        outcome = Transfer::kTimeout;
        break;
      }
      continue;
    }
    outcome = errno == ECONNRESET ? Transfer::kClosed : Transfer::kFailed;
    break;
  }
  if (got) *got = done;
  return outcome;
}

// Endpoint files.

// A file name from any title: FNV-1a of its bytes, so Korean text and blanks never reach the
// file system; the title itself is kept in a side file.
std::string titleKey(std::string_view title) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : title) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

struct EndpointName {
  std::string key;
  std::int32_t pid = 0;
  std::uint32_t sequence = 0;

  std::string stem() const {
    return key + "-" + std::to_string(pid) + "-" + std::to_string(sequence);
  }
  std::int64_t handle() const {
    return (std::int64_t(pid) << kHandleSequenceBits) | std::int64_t(sequence);
  }
};

// Parses "<key>-<pid>-<sequence>" and the suffix of an endpoint's socket or title file.
std::optional<EndpointName> parseEndpointFile(const std::string& name,
                                              std::string_view suffix = ".sock") {
  if (name.size() <= suffix.size() || !name.ends_with(suffix)) return std::nullopt;
  std::string_view stem(name.data(), name.size() - suffix.size());
  std::size_t first = stem.find('-');
  std::size_t second = stem.find('-', first == std::string_view::npos ? first : first + 1);
  if (first != 16 || second == std::string_view::npos) return std::nullopt;
  EndpointName out;
  out.key = std::string(stem.substr(0, first));
  const char* end = stem.data() + stem.size();
  auto pid = std::from_chars(stem.data() + first + 1, stem.data() + second, out.pid);
  auto sequence = std::from_chars(stem.data() + second + 1, end, out.sequence);
  if (pid.ec != std::errc() || pid.ptr != stem.data() + second || sequence.ec != std::errc() ||
      sequence.ptr != end || out.pid <= 0)
    return std::nullopt;
  return out;
}

fs::path titleFileOf(const fs::path& socket) {
  fs::path file = socket;
  file.replace_extension(".title");
  return file;
}

bool processIsAlive(std::int32_t pid) {
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

bool makeAddress(const fs::path& socket, sockaddr_un& address) {
  const std::string& text = socket.native();
  if (text.size() >= sizeof address.sun_path) return false;
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
}

// Connects within the deadline. A full backlog makes a non-blocking connect on a local socket
// fail with EAGAIN rather than wait, so it is retried.
ErrorStatus connectTo(const fs::path& socket, Clock::time_point deadline, FileDescriptor& out,
                      std::string* error) {
  sockaddr_un address;
  if (!makeAddress(socket, address)) {
    setError(error, "endpoint path too long: " + socket.string());
    return ErrorStatus::eInvalidInput;
  }
  for (;;) {
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0) {
      setError(error, std::string("socket: ") + std::strerror(errno));
      return ErrorStatus::eFileAccessErr;
    }
    if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      out = std::move(fd);
      return ErrorStatus::eOk;
    }
    int reason = errno;
    if (reason == EINPROGRESS) {
      int soError = 0;
      socklen_t size = sizeof soError;
      if (waitFor(fd.get(), POLLOUT, deadline) &&
          ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &soError, &size) == 0 && soError == 0) {
        out = std::move(fd);
        return ErrorStatus::eOk;
      }
      reason = soError ? soError : ETIMEDOUT;
    } else if ((reason == EAGAIN || reason == EINTR) && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    if (reason == EAGAIN) reason = ETIMEDOUT;
    setError(error,
             "cannot reach endpoint " + socket.filename().string() + ": " + std::strerror(reason));
    return (reason == ENOENT || reason == ENOTDIR) ? ErrorStatus::eFileNotFound
                                                   : ErrorStatus::eFileAccessErr;
  }
}

// True when nobody listens on the socket file any more.
bool isStaleSocket(const fs::path& socket, const EndpointName& name) {
  if (!processIsAlive(name.pid)) return true;
  sockaddr_un address;
  if (!makeAddress(socket, address)) return false;
  FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (fd.get() < 0) return false;
  if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return false;
  return errno == ECONNREFUSED || errno == ENOENT;
}

void removeEndpointFiles(const fs::path& socket) {
  std::error_code ec;
  fs::remove(socket, ec);
  fs::remove(titleFileOf(socket), ec);
}

// Removes the files of the endpoint `file` (its socket or its title) belongs to when the
// endpoint's process has ended: a program that crashed or was killed never closes its
// endpoints. True when they were removed.
bool removeIfEnded(const fs::path& file) {
  const std::string fileName = file.filename().string();
  auto name = parseEndpointFile(fileName);
  if (!name) name = parseEndpointFile(fileName, ".title");
  if (!name || processIsAlive(name->pid)) return false;
  fs::path socket = file;
  removeEndpointFiles(socket.replace_extension(".sock"));
  return true;
}

// The files of ended endpoints, and those of endpoints of `key` nobody listens on.
void removeStaleEndpoints(const fs::path& folder, const std::string& key) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (removeIfEnded(entry.path())) continue;
    auto name = parseEndpointFile(entry.path().filename().string());
    if (name && name->key == key && isStaleSocket(entry.path(), *name))
      removeEndpointFiles(entry.path());
  }
}

bool titleMatches(std::string_view title, std::string_view text, TitleMatch match) {
  switch (match) {
    case TitleMatch::kExact:
      return title == text;
    case TitleMatch::kPrefix:
      return title.starts_with(text);
    case TitleMatch::kExactIgnoreCase:
      return title.size() == text.size() &&
             std::equal(title.begin(), title.end(), text.begin(), [](char a, char b) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(a) == lower(b);
             });
  }
  return false;
}

fs::path folderOf(const ChannelOptions& options) {
  return options.folder.empty() ? defaultChannelFolder() : options.folder;
}

// The endpoints whose process runs; the files of those whose process has ended are removed on
// the way.
std::vector<std::pair<fs::file_time_type, EndpointInfo>> liveEndpoints(const fs::path& folder) {
  std::vector<std::pair<fs::file_time_type, EndpointInfo>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (removeIfEnded(entry.path())) continue;
    auto name = parseEndpointFile(entry.path().filename().string());
    if (!name) continue;
    std::string title;
    if (readWholeFile(titleFileOf(entry.path()), title) != ErrorStatus::eOk) continue;
    if (titleKey(title) != name->key) continue;
    auto time = fs::last_write_time(entry.path(), ec);
    if (ec) continue;
    found.push_back({time, EndpointInfo{title, entry.path(), name->handle(), name->pid}});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.handle < b.second.handle;
  });
  return found;
}

// Sending.

ErrorStatus deliver(const EndpointInfo& target, const ChannelMessage& message, FrameKind kind,
                    std::int64_t* result, const ChannelOptions& options, std::string* error) {
  if (message.bytes.size() > options.maxMessageBytes || message.bytes.size() > UINT32_MAX) {
    setError(error, "message of " + std::to_string(message.bytes.size()) +
                        " bytes exceeds the bound of " + std::to_string(options.maxMessageBytes));
    return ErrorStatus::eInvalidInput;
  }
  FileDescriptor fd;
  ErrorStatus status = connectTo(target.socket, Clock::now() + options.timeout, fd, error);
  if (!ok(status)) return status;
  if (!isSameUser(peerCredentials(fd.get(), PeerRole::kReceiver))) {
    setError(error, "endpoint \"" + target.title + "\" belongs to another user");
    return ErrorStatus::eNotApplicable;
  }

  RequestHeader header{
      kRequestMagic,  kind,           message.number, std::uint32_t(message.bytes.size()),
      message.wparam, message.lparam, message.dataTag};
  std::string frame(reinterpret_cast<const char*>(&header), sizeof header);
  frame += message.bytes;
  Transfer sent =
      writeAllBefore(fd.get(), frame.data(), frame.size(), Clock::now() + options.timeout);
  if (sent == Transfer::kTimeout || sent == Transfer::kFailed) {
    setError(error, sent == Transfer::kTimeout ? "endpoint did not take the message in time"
                                               : "cannot write to the endpoint");
    return ErrorStatus::eFileAccessErr;
  }
  // A receiver that refuses a message answers before it closes, so its answer is read even when
  // the write broke off; a post that was written whole gets no answer.
  if (kind == kPostFrame && sent == Transfer::kDone) return ErrorStatus::eOk;

  Reply reply{};
  Transfer answered = readAll(fd.get(), reinterpret_cast<char*>(&reply), sizeof reply,
                              Clock::now() + options.timeout);
  if (answered == Transfer::kDone && reply.magic == kReplyMagic && reply.status == kReady) {
    std::uint32_t go = kGoMagic;
    if (writeAllBefore(fd.get(), reinterpret_cast<const char*>(&go), sizeof go,
                       Clock::now() + options.timeout) != Transfer::kDone) {
      setError(error, "endpoint went away before handling the message");
      return ErrorStatus::eFileAccessErr;
    }
    // Committed: the handler runs now; its answer comes when it is done, or the connection
    // closes when the receiver dies.
    answered =
        readAll(fd.get(), reinterpret_cast<char*>(&reply), sizeof reply, Clock::time_point::max());
  }
  if (answered != Transfer::kDone || reply.magic != kReplyMagic || reply.status == kReady) {
    setError(error, answered == Transfer::kTimeout ? "endpoint did not answer in time"
                                                   : "endpoint went away without answering");
    return ErrorStatus::eFileAccessErr;
  }
  switch (reply.status) {
    case kHandled:
      if (result) *result = reply.result;
      return ErrorStatus::eOk;
    case kTooLarge:
      setError(error, "endpoint refused a message of " + std::to_string(message.bytes.size()) +
                          " bytes as too large");
      return ErrorStatus::eInvalidInput;
    default:
      setError(error, "endpoint refused this user's message");
      return ErrorStatus::eNotApplicable;
  }
}

std::atomic<std::uint32_t> endpointSequence{0};

}  // namespace

fs::path defaultChannelFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return fs::path(runtime) / "quarvent";
  return fs::path("/tmp") / ("quarvent-" + std::to_string(::geteuid()));
}

ErrorStatus prepareChannelFolder(const fs::path& folder, std::string* error) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    setError(error, "cannot create " + folder.string() + ": " + std::strerror(errno));
    return ErrorStatus::eFileNotFound;
  }
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) {
    setError(error, "cannot examine " + folder.string() + ": " + std::strerror(errno));
    return ErrorStatus::eFileAccessErr;
  }
  if (!S_ISDIR(info.st_mode)) {
    setError(error, folder.string() + " is not a folder");
    return ErrorStatus::eFileAccessErr;
  }
  if (info.st_uid != ::geteuid()) {
    setError(error, folder.string() + " belongs to another user");
    return ErrorStatus::eFileAccessErr;
  }
  if ((info.st_mode & 077) != 0) {
    setError(error, folder.string() + " is open to other users");
    return ErrorStatus::eFileAccessErr;
  }
  return ErrorStatus::eOk;
}

std::vector<EndpointInfo> findEndpoints(std::string_view text, TitleMatch match,
                                        const ChannelOptions& options) {
  std::vector<EndpointInfo> out;
  fs::path folder = folderOf(options);
  if (!ok(prepareChannelFolder(folder))) return out;
  for (auto& [time, info] : liveEndpoints(folder))
    if (titleMatches(info.title, text, match)) out.push_back(std::move(info));
  return out;
}

ErrorStatus findEndpointByHandle(std::int64_t handle, EndpointInfo& out,
                                 const ChannelOptions& options) {
  fs::path folder = folderOf(options);
  if (handle <= 0 || !ok(prepareChannelFolder(folder))) return ErrorStatus::eKeyNotFound;
  for (auto& [time, info] : liveEndpoints(folder)) {
    if (info.handle == handle) {
      out = std::move(info);
      return ErrorStatus::eOk;
    }
  }
  return ErrorStatus::eKeyNotFound;
}

ErrorStatus sendMessage(const EndpointInfo& target, const ChannelMessage& message,
                        std::int64_t& result, const ChannelOptions& options, std::string* error) {
  return deliver(target, message, kSendFrame, &result, options, error);
}

ErrorStatus postMessage(const EndpointInfo& target, const ChannelMessage& message,
                        const ChannelOptions& options, std::string* error) {
  return deliver(target, message, kPostFrame, nullptr, options, error);
}

void setPeerCheckForTesting(PeerCredentialsSource source) {
  std::lock_guard lock(peerSourceMutex);
  peerSource = std::move(source);
}

// The receiving endpoint.

// An accepted connection whose request is still coming in, or whose sender is asked whether it
// still waits. Connections are read as their bytes arrive, so that one that stalls holds up
// nobody; handlers run one at a time on the thread that polls.
struct Connection {
  FileDescriptor fd;
  PeerCredentials peer;
  Clock::time_point deadline;
  std::string bytes;  // received and not yet used
  bool awaitingGo = false;
  RequestHeader header{};
  ChannelMessage message;
};

struct Endpoint::State {
  EndpointInfo info;
  MessageHandler handler;
  ChannelOptions options;
  FileDescriptor listener;
  std::int32_t ownerPid = 0;  // a forked child must not remove its parent's files
  std::vector<Connection> connections;

  // Waits up to waitMs (negative: without end) for something to do, then accepts, reads and
  // handles what is ready; returns how many messages were handled.
  int step(int waitMs);
  void accept();
  // Reads what has arrived on the connection and goes as far as it allows; false when the
  // connection is done with (handled, refused, broken or given up by its sender).
  bool advance(Connection& c, int& handled);
  std::int64_t run(const ChannelMessage& message) { return handler ? handler(message) : 0; }
  void reply(int fd, ReplyStatus status, std::int64_t result = 0) {
    Reply r{kReplyMagic, status, result};
    writeAllBefore(fd, reinterpret_cast<const char*>(&r), sizeof r, Clock::now() + options.timeout);
  }
  void refuse(int fd, ReplyStatus status) {
    reply(fd, status);
    ::shutdown(fd, SHUT_WR);
  }
  void log(const std::string& text) const {
    std::fprintf(stderr, "message channel \"%s\": %s\n", info.title.c_str(), text.c_str());
  }
};

void Endpoint::State::accept() {
  for (;;) {
    FileDescriptor fd(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (fd.get() < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    auto peer = peerCredentials(fd.get(), PeerRole::kSender);
    if (!isSameUser(peer)) {
      log(peer ? "refused a message from user " + std::to_string(peer->uid) + " (process " +
                     std::to_string(peer->pid) + ")"
               : "refused a message from an unknown user");
      refuse(fd.get(), kRefused);
      continue;
    }
    Connection c;
    c.fd = std::move(fd);
    c.peer = *peer;
    c.deadline = Clock::now() + options.timeout;
    connections.push_back(std::move(c));
  }
}

bool Endpoint::State::advance(Connection& c, int& handled) {
  bool closed = false;
  char chunk[65536];
  for (;;) {
    ssize_t n = ::recv(c.fd.get(), chunk, sizeof chunk, 0);
    if (n > 0) {
      c.bytes.append(chunk, std::size_t(n));
      // Never more than one request and the go word.
      if (c.bytes.size() > sizeof(RequestHeader) + options.maxMessageBytes + sizeof kGoMagic) break;
      continue;
    }
    if (n == 0) closed = true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) closed = true;
    break;
  }
  if (c.awaitingGo) {
    if (c.bytes.size() >= sizeof kGoMagic) {
      std::uint32_t go = 0;
      std::memcpy(&go, c.bytes.data(), sizeof go);
      if (go != kGoMagic) {
        log("dropped a broken message");
        return false;
      }
      reply(c.fd.get(), kHandled, run(c.message));
      ++handled;
      return false;
    }
    if (closed) return false;  // the sender gave up: the message is not handled
    return true;
  }
  if (c.bytes.size() < sizeof(RequestHeader)) {
    if (closed && !c.bytes.empty()) log("dropped a message cut short by its sender");
    return !closed;  // nothing at all and closed: a liveness probe
  }
  std::memcpy(&c.header, c.bytes.data(), sizeof c.header);
  if (c.header.magic != kRequestMagic ||
      (c.header.kind != kSendFrame && c.header.kind != kPostFrame)) {
    log("dropped a broken message");
    return false;
  }
  if (c.header.length > options.maxMessageBytes) {
    log("refused a message of " + std::to_string(c.header.length) + " bytes");
    refuse(c.fd.get(), kTooLarge);
    return false;
  }
  std::size_t whole = sizeof(RequestHeader) + c.header.length;
  if (c.bytes.size() < whole) {
    if (closed) log("dropped a message cut short by its sender");
    return !closed;
  }
  c.message.number = c.header.number;
  c.message.wparam = c.header.wparam;
  c.message.lparam = c.header.lparam;
  c.message.dataTag = c.header.dataTag;
  c.message.senderPid = c.peer.pid;
  c.message.bytes = c.bytes.substr(sizeof(RequestHeader), c.header.length);
  c.bytes.erase(0, whole);
  if (c.header.kind == kPostFrame) {
    run(c.message);
    ++handled;
    return false;
  }
  if (closed) return false;
  // Asks whether the sender still waits, and waits for its word as long as for its request.
  c.awaitingGo = true;
  c.deadline = Clock::now() + options.timeout;
  reply(c.fd.get(), kReady);
  return advance(c, handled);
}

int Endpoint::State::step(int waitMs) {
  std::vector<pollfd> fds;
  fds.push_back({listener.get(), POLLIN, 0});
  Clock::time_point soonest = Clock::time_point::max();
  for (const Connection& c : connections) {
    fds.push_back({c.fd.get(), POLLIN, 0});
    soonest = std::min(soonest, c.deadline);
  }
  if (!connections.empty()) {
    int untilExpiry = millisecondsLeft(soonest);
    waitMs = waitMs < 0 ? untilExpiry : std::min(waitMs, untilExpiry);
  }
  int ready;
  do {
    ready = ::poll(fds.data(), nfds_t(fds.size()), waitMs);
  } while (ready < 0 && errno == EINTR);
  int handled = 0;
  // Connections in the order they came, so that posts are handled in the order they were made.
  std::size_t known = connections.size();
  if (ready > 0 && fds[0].revents) accept();
  std::vector<Connection> kept;
  auto now = Clock::now();
  for (std::size_t i = 0; i < connections.size(); ++i) {
    Connection& c = connections[i];
    bool readable = i >= known || fds[i + 1].revents != 0;
    bool keep = readable ? advance(c, handled) : true;
    if (keep && now >= c.deadline) {
      log(c.awaitingGo ? "dropped a message whose sender stopped waiting"
                       : "dropped a connection that sent nothing in time");
      keep = false;
    }
    if (keep) kept.push_back(std::move(c));
  }
  connections = std::move(kept);
  return handled;
}

Endpoint::Endpoint() = default;
Endpoint::~Endpoint() {
  close();
}
Endpoint::Endpoint(Endpoint&& other) noexcept = default;
Endpoint& Endpoint::operator=(Endpoint&& other) noexcept {
  if (this != &other) {
    close();
    state_ = std::move(other.state_);
  }
  return *this;
}

ErrorStatus Endpoint::open(std::string_view title, MessageHandler handler,
                           const ChannelOptions& options, std::string* error) {
  close();
  if (title.empty()) {
    setError(error, "an endpoint needs a title");
    return ErrorStatus::eInvalidInput;
  }
  fs::path folder = folderOf(options);
  ErrorStatus status = prepareChannelFolder(folder, error);
  if (!ok(status)) return status;

  EndpointName name{titleKey(title), std::int32_t(::getpid()),
                    endpointSequence++ & ((1u << kHandleSequenceBits) - 1)};
  fs::path socket = folder / (name.stem() + ".sock");
  sockaddr_un address;
  if (!makeAddress(socket, address)) {
    setError(error, "folder path too long for an endpoint: " + folder.string());
    return ErrorStatus::eInvalidInput;
  }
  removeStaleEndpoints(folder, name.key);
  // A file of this very name can only be left by an earlier process with this id.
  removeEndpointFiles(socket);

  status = writeFileAtomically(titleFileOf(socket), title);
  if (!ok(status)) {
    setError(error, "cannot write the title of endpoint " + socket.string());
    return status;
  }
  FileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (listener.get() < 0 ||
      ::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(socket.c_str(), 0600) != 0 || ::listen(listener.get(), 64) != 0) {
    setError(error, "cannot listen on " + socket.string() + ": " + std::strerror(errno));
    removeEndpointFiles(socket);
    return ErrorStatus::eFileAccessErr;
  }

  auto state = std::make_unique<State>();
  state->info = EndpointInfo{std::string(title), socket, name.handle(), name.pid};
  state->handler = std::move(handler);
  state->options = options;
  state->listener = std::move(listener);
  state->ownerPid = name.pid;
  state_ = std::move(state);
  return ErrorStatus::eOk;
}

void Endpoint::close() {
  if (!state_) return;
  state_->listener.reset();
  if (state_->ownerPid == ::getpid()) removeEndpointFiles(state_->info.socket);
  state_.reset();
}

bool Endpoint::isOpen() const {
  return state_ != nullptr;
}

const EndpointInfo& Endpoint::info() const {
  static const EndpointInfo none;
  return state_ ? state_->info : none;
}

int Endpoint::descriptor() const {
  return state_ ? state_->listener.get() : -1;
}

std::vector<int> Endpoint::descriptors() const {
  std::vector<int> out;
  if (!state_) return out;
  out.push_back(state_->listener.get());
  for (const Connection& c : state_->connections)
    out.push_back(c.fd.get());
  return out;
}

int Endpoint::poll(int timeoutMs) {
  if (!state_) return 0;
  auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  int handled = 0;
  for (;;) {
    int wait = timeoutMs < 0 ? -1 : millisecondsLeft(deadline);
    handled += state_->step(handled > 0 ? 0 : wait);
    if (handled > 0) {
      // Then every message already waiting.
      while (int more = state_->step(0))
        handled += more;
      return handled;
    }
    if (timeoutMs >= 0 && Clock::now() >= deadline) return 0;
  }
}

ErrorStatus Endpoint::serveOne(int timeoutMs) {
  if (!state_) return ErrorStatus::eFileAccessErr;
  auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    int wait = timeoutMs < 0 ? -1 : millisecondsLeft(deadline);
    if (state_->step(wait) > 0) return ErrorStatus::eOk;
    if (timeoutMs >= 0 && Clock::now() >= deadline) return ErrorStatus::eFileAccessErr;
  }
}

}  // namespace host::os
