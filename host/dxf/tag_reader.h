// The raw tags of a DXF file: group code and value line pairs of an ASCII file, or the typed
// values of a binary one given as the text an ASCII file would hold; nothing more.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/dxf/dxf_error.h"
#include "host/dxf/newline_cursor.h"

namespace host::dxf {

struct RawTag {
  int code = 0;
  std::string_view value;  // the value line without its line end; points into the file
  std::size_t line = 0;    // 1-based line of the group code
};

// Supplies a file's bytes in pieces: copies up to `capacity` bytes to `out` and says how many;
// 0 at the end.
using ByteSource = std::function<std::size_t(char* out, std::size_t capacity)>;

// Splits a file into tags, from memory or streamed from a source through a buffer; both ways
// give the same tags and faults. Tolerates \r\n line ends, blanks around the group code, a
// UTF-8 byte order mark and blank lines before the first tag; a file that ends in blank lines
// ends cleanly. Comments (999) are left out. A binary file (R12's one-byte group codes or the
// two-byte codes of later versions) gives its numbers in their shortest exact text, binary
// chunks in hex, and counts its tags as an ASCII file counts lines. The first fault ends the
// reading and is kept in error().
class TagReader {
 public:
  explicit TagReader(std::string_view data);
  // Streams: the values of tags stay valid until the next call of next().
  explicit TagReader(ByteSource source, std::size_t bufferSize = std::size_t(1) << 20);
  // A piece of a text file cut at tag boundaries (see takeTags), read on its own: its tags carry
  // the file's lines from firstLine on.
  TagReader(std::string_view piece, std::size_t firstLine);
  TagReader(const TagReader&) = delete;
  TagReader& operator=(const TagReader&) = delete;

  // The next tag; false at the end of the file or at an error.
  bool next(RawTag& tag);
  // Makes tag the next one next() gives (one tag of lookahead).
  void pushBack(const RawTag& tag) {
    pending_ = tag;
    hasPending_ = true;
  }

  // A place in text held in memory (not streamed) to read from again, with the reading's state
  // there; rewinding also forgets a fault met since.
  struct Place {
    const char* pos = nullptr;
    std::size_t line = 0;
    RawTag pending;
    bool hasPending = false;
    bool started = false;
  };
  Place place() const { return {pos_, line_, pending_, hasPending_, started_}; }
  void rewind(const Place& place);

  // Raw text of whole tags taken from a text file, and where it lies.
  struct Span {
    std::string_view text;  // valid until the reader goes on (streaming) or with the data
    std::size_t firstLine = 0;
    std::size_t lines = 0;
    bool last = false;  // no span follows: the reader goes on tag by tag from here
  };
  // Takes the tags from here to the first group 0 at least `bytes` further on, so that the text
  // can be read apart (see the piece constructor). The run of spans ends (last) before a group
  // 0 of ENDSEC, SECTION or EOF, a blank group code line, the end of the file, or when no group
  // 0 follows within `most` bytes; the tags left are then read with next() as before. Spans
  // never fault: what is wrong in them is found when they are read.
  Span takeTags(std::size_t bytes, std::size_t most);

  const std::optional<DxfError>& error() const { return error_; }
  // How far the reading has come, in bytes of the file.
  std::size_t offset() const { return consumed_ + std::size_t(pos_ - begin_); }
  // The line the next tag starts on (the line after the last one at the end of the file).
  std::size_t nextLine() const { return line_; }
  bool isBinary() const { return binary_ != BinaryForm::kNone; }
  bool isStreamed() const { return bool(source_); }

  // The smallest and largest group codes a file may hold.
  static constexpr int kMinCode = 0;
  static constexpr int kMaxCode = 1071;
  // The longest line a streamed file may have.
  static constexpr std::size_t kMaxLineBytes = std::size_t(1) << 26;

 private:
  enum class BinaryForm { kNone, kOneByteCodes, kTwoByteCodes };

  bool fail(std::size_t line, std::string message);
  // Whether only blanks follow pos_ (pos_ stays; streaming reads on as far as it must).
  bool restIsBlank();
  void checkStart();
  // The usual tag of a text file (up to four digits after spaces, both lines whole in the
  // buffer), read at once; false, with nothing read, for any other.
  bool usualTag(RawTag& tag);
  bool nextText(RawTag& tag);
  bool nextBinary(RawTag& tag);
  // The end of the line that starts at `from` ('\n', up to end_), or null; lines read in order
  // are found a block of bytes at a time.
  const char* endOfLine(const char* from);
  // For takeTags: the bytes and lines of the whole tags from pos_ that end a little before
  // `bytes`, counted by their line ends; none where the buffer does not hold them or they
  // may hold a section's end (each tag is then looked at).
  std::size_t passWholeTags(std::size_t bytes, std::size_t& lines) const;
  // Streaming: makes the buffer hold two more lines from pos_ when the file has them.
  void ensureTwoLines();
  // Streaming: makes the buffer hold count bytes from pos_ when the file has them.
  bool ensureBytes(std::size_t count);
  // Streaming: keeps [pos_, end_), reads more behind it; false at the end of the source.
  bool refill();

  const char* begin_ = nullptr;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  ByteSource source_;
  // Streaming: the text read ahead; its memory is left as the system gives it until read into.
  std::unique_ptr<char[]> buffer_;
  std::size_t bufferSize_ = 0;
  std::size_t consumed_ = 0;  // bytes of the file before begin_
  bool sourceDone_ = true;
  std::size_t line_ = 1;
  RawTag pending_;
  bool hasPending_ = false;
  bool started_ = false;  // a tag was read
  BinaryForm binary_ = BinaryForm::kNone;
  std::string scratch_;  // a binary value's text
  NewlineCursor lines_;
  const char* linesFrom_ = nullptr;  // where lines_ goes on
  std::optional<DxfError> error_;
};

}  // namespace host::dxf
