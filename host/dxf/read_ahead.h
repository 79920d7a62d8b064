// Reading a file ahead on a thread of its own: the next piece is read while the last one is
// parsed, so that the parser never waits for the system's copy.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

namespace host::dxf {

class ReadAhead {
 public:
  // Takes the file (closed at the end); reads it in pieces of pieceBytes.
  explicit ReadAhead(std::FILE* file, std::size_t pieceBytes = std::size_t(256) << 10);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Copies up to capacity bytes of the file to out, in order; 0 at its end (or a read error).
  std::size_t read(char* out, std::size_t capacity);

 private:
  void run();

  std::FILE* file_;
  const std::size_t pieceBytes_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Two pieces: one read into while the other is handed out (never cleared: a piece is
  // written by the read before it is handed out).
  std::unique_ptr<char[]> pieces_[2];
  const char* ready_ = nullptr;  // the piece read, handed out from readyPos_
  std::size_t readySize_ = 0;
  std::size_t readyPos_ = 0;
  bool hasReady_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace host::dxf
