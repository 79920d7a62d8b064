// Messages between programs of one user: named local endpoints in place of windows found by
// title, with synchronous sends (a number, two parameters and copied bytes, like
// WM_COPYDATA) answered by the receiver's handler, and posts that get no answer.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/status.h"

namespace host::os {

// Message numbers keep their Windows values.
inline constexpr std::uint32_t kCopyDataMessage = 0x004A;
inline constexpr std::uint32_t kUserMessageBase = 0x0400;

struct ChannelMessage {
  std::uint32_t number = 0;
  std::int64_t wparam = 0;
  std::int64_t lparam = 0;
  std::uint64_t dataTag = 0;   // dwData of WM_COPYDATA
  std::string bytes;           // the copied data, any bytes
  std::int32_t senderPid = 0;  // filled in on receipt
};

struct ChannelOptions {
  // The per-user folder of the endpoints; empty means defaultChannelFolder().
  std::filesystem::path folder;
  // Bound on connecting, on each transfer and on waiting for an answer.
  std::chrono::milliseconds timeout{5000};
  // Larger messages are refused by the sender and by the receiver.
  std::size_t maxMessageBytes = std::size_t(1) << 20;
};

// $XDG_RUNTIME_DIR/quarvent, or /tmp/quarvent-<uid> when that variable is not set.
std::filesystem::path defaultChannelFolder();

// Creates the folder (mode 0700) when missing and checks that it is open to the user alone: a
// real folder (not a link) owned by this user, with no group or other permission bits.
// eFileAccessErr when it is not, eFileNotFound when it cannot be created.
ErrorStatus prepareChannelFolder(const std::filesystem::path& folder, std::string* error = nullptr);

// The address of an endpoint, as found by title or by handle.
struct EndpointInfo {
  std::string title;
  std::filesystem::path socket;
  std::int64_t handle = 0;
  std::int32_t pid = 0;
};

enum class TitleMatch {
  kExact,            // the whole title, byte for byte
  kExactIgnoreCase,  // the whole title, ASCII letters in any case
  kPrefix,           // titles that begin with the text
};

// The live endpoints whose title matches, oldest first (so the last is the newest). Endpoints
// whose process has ended are left out and their files removed, whatever their title.
std::vector<EndpointInfo> findEndpoints(std::string_view text,
                                        TitleMatch match = TitleMatch::kExact,
                                        const ChannelOptions& options = {});

// The live endpoint with this handle; eKeyNotFound when there is none. Removes the files of
// ended endpoints as findEndpoints does.
ErrorStatus findEndpointByHandle(std::int64_t handle, EndpointInfo& out,
                                 const ChannelOptions& options = {});

// Sends and waits for the receiver's handler to answer; its result goes to `result`.
// eFileNotFound: no such endpoint. eFileAccessErr: nobody listens, the receiver went away or did
// not answer in time. eInvalidInput: the message is larger than either side accepts.
// eNotApplicable: the receiver or the sender belongs to another user.
ErrorStatus sendMessage(const EndpointInfo& target, const ChannelMessage& message,
                        std::int64_t& result, const ChannelOptions& options = {},
                        std::string* error = nullptr);

// Hands the message to the receiver's queue and returns without an answer. A large message
// waits (up to the timeout) until the receiver takes it. Same errors as sendMessage, except
// those only the receiver can report.
ErrorStatus postMessage(const EndpointInfo& target, const ChannelMessage& message,
                        const ChannelOptions& options = {}, std::string* error = nullptr);

// The receiver's window procedure: its result is the sender's answer (ignored for posts).
using MessageHandler = std::function<std::int64_t(const ChannelMessage&)>;

// A named endpoint that receives messages. Messages are handled only inside poll, pump and
// serveOne, on the calling thread, one at a time. Sending to an endpoint of the same thread
// from its handler cannot be answered and ends in the timeout.
class Endpoint {
 public:
  Endpoint();
  ~Endpoint();
  Endpoint(Endpoint&& other) noexcept;
  Endpoint& operator=(Endpoint&& other) noexcept;
  Endpoint(const Endpoint&) = delete;
  Endpoint& operator=(const Endpoint&) = delete;

  // Makes the endpoint `title` (any UTF-8 text). Files left by endpoints whose process has
  // ended, and by dead endpoints of the same title, are removed first. Errors of
  // prepareChannelFolder, or eInvalidInput for an empty title or a folder path too long for a
  // socket address.
  ErrorStatus open(std::string_view title, MessageHandler handler,
                   const ChannelOptions& options = {}, std::string* error = nullptr);
  // Stops listening and removes the endpoint's files.
  void close();

  bool isOpen() const;
  const EndpointInfo& info() const;
  // A number that names this endpoint to other programs (e.g. on a command line).
  std::int64_t handle() const { return info().handle; }
  // The listening socket, readable when a message waits, for an outer event loop.
  int descriptor() const;
  // What an outer event loop waits on: the listening socket first, then the connections of
  // messages under way (a send is answered over several exchanges).
  std::vector<int> descriptors() const;

  // Waits up to timeoutMs (negative: without end) for a message, then handles every message
  // waiting; returns how many were handled.
  int poll(int timeoutMs);
  // Handles the messages already waiting.
  int pump() { return poll(0); }
  // Waits up to timeoutMs (negative: without end) until one message has been handled;
  // eFileAccessErr when none came in time.
  ErrorStatus serveOne(int timeoutMs = -1);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Credentials of the process at the other end of a connection.
struct PeerCredentials {
  std::uint32_t uid = 0;
  std::int32_t pid = 0;
};
// Whose credentials are read: a receiver checks the sender, a sender checks the receiver.
enum class PeerRole { kSender, kReceiver };
using PeerCredentialsSource =
    std::function<std::optional<PeerCredentials>(int descriptor, PeerRole role)>;

// Replaces the reading of the peer's credentials (SO_PEERCRED) so that tests can present
// another user; an empty function restores the real one. Every peer must still have this
// process's user.
void setPeerCheckForTesting(PeerCredentialsSource source);

}  // namespace host::os
