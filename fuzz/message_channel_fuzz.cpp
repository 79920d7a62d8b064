// Fuzz entry: what a receiving endpoint of the message channel makes of any bytes a program of
// the same user sends it. A whole post frame is handled once with the message it holds, a send
// only when its go word follows it; anything else is dropped without handling (once its sender
// closes) and without stopping the receiver.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "host/os/message_channel.h"

namespace {

constexpr std::uint32_t kRequestMagic = 0x434D5651, kGoMagic = 0x474D5651;
constexpr std::size_t kHeader = 40, kLargest = 4096;

std::optional<host::os::ChannelMessage> received;
int handled = 0;

// The receiver, in a folder of its own that goes with it.
struct Receiver {
  Receiver() {
    host::os::ChannelOptions options;
    options.folder = folder;
    options.maxMessageBytes = kLargest;
    auto handler = [](const host::os::ChannelMessage& m) {
      received = m;
      ++handled;
      return std::int64_t(7);
    };
    if (endpoint.open("fuzz", handler, options) != host::ErrorStatus::eOk) std::abort();
  }
  ~Receiver() {
    endpoint.close();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qv_channel_fuzz_" + std::to_string(::getpid()));
  host::os::Endpoint endpoint;
};

std::uint32_t word(const std::uint8_t* at) {
  std::uint32_t w;
  std::memcpy(&w, at, sizeof w);
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  static Receiver receiver;
  host::os::Endpoint& e = receiver.endpoint;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, e.info().socket.c_str(), sizeof address.sun_path - 1);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    std::abort();
  for (std::size_t sent = 0; sent < size;) {
    ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
    if (n <= 0) break;  // the receiver refused what it read so far
    sent += std::size_t(n);
  }
  // Everything sent is there to read: one round of the receiver takes it. The connection stays
  // open meanwhile, as a sender that waits for its answer keeps it.
  received.reset();
  handled = 0;
  e.pump();
  ::close(fd);

  // What the receiver should have made of the bytes.
  bool whole = false, handle = false;
  std::uint32_t length = 0;
  if (size >= kHeader && word(data) == kRequestMagic) {
    const std::uint32_t kind = word(data + 4);
    length = word(data + 12);
    whole = (kind == 1 || kind == 2) && length <= kLargest && size >= kHeader + length;
    handle = whole && (kind == 2 ||
                       (size >= kHeader + length + 4 && word(data + kHeader + length) == kGoMagic));
  }
  if (handled != (handle ? 1 : 0)) std::abort();
  if (handle) {
    std::int64_t wparam;
    std::memcpy(&wparam, data + 16, sizeof wparam);
    if (received->number != word(data + 8) || received->wparam != wparam ||
        received->bytes != std::string(reinterpret_cast<const char*>(data) + kHeader, length))
      std::abort();
  }
  return 0;
}
