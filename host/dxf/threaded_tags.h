// Decoding a long run of a text file's tags on several threads: one thread cuts the text into
// pieces before group 0 tags (record boundaries), workers decode the pieces, and the reader
// takes the tags back in file order, with the lines and faults a reading tag by tag gives. With
// a record builder the workers also build the records they can (see record_builder.h).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/db/typed_value.h"
#include "host/dxf/dxf_error.h"
#include "host/dxf/record_builder.h"
#include "host/dxf/tag_encoding.h"
#include "host/dxf/tag_reader.h"

namespace host::dxf {

class RawSpellings;
class TagDecoder;

class ThreadedTags {
 public:
  // Takes the reader's tags with TagReader::takeTags until its run ends; the reader is this
  // object's until it is destroyed (or next() has said the run is over).
  // The builder and the spellings noted (either may be null) must outlive this object.
  // pieceBytes 0: a size chosen for the number of workers.
  ThreadedTags(TagReader& reader, Encoding encoding, bool guessing, unsigned workers,
               std::size_t pieceBytes, const RecordBuilder* builder = nullptr,
               RawSpellings* spellings = nullptr);
  ~ThreadedTags();
  ThreadedTags(const ThreadedTags&) = delete;
  ThreadedTags& operator=(const ThreadedTags&) = delete;

  // The next tag in file order, valid until the following call; null at the end of the run or
  // at the first fault (error()).
  DecodedTag* next();
  const std::optional<DxfError>& error() const { return error_; }
  // The record whose group 0 next() gave last, when a worker built it; its other tags are then
  // passed over. Valid until the following next().
  BuiltRecord* takeBuilt();
  // The record that follows, when a worker built it and it lies in the same piece: its tags
  // are passed over unread. Valid until the following next().
  BuiltRecord* nextBuilt();
  // The line the next tag starts on.
  std::size_t nextLine() const;
  // How far the file is cut into pieces, in bytes; SIZE_MAX once the run is cut to its end.
  std::size_t cutThrough();

 private:
  enum class State { kFree, kCut, kDecoding, kDecoded };
  struct Piece {
    State state = State::kFree;
    std::string copy;  // a streamed piece's text
    std::string_view text;
    std::size_t firstLine = 0;
    std::size_t lines = 0;
    bool last = false;
    std::vector<DecodedTag> tags;
    std::optional<DxfError> error;
    std::vector<BuiltRecord> built;  // in file order
  };

  void cutPieces();
  void decodePieces();
  void decode(Piece& piece) const;
  void decodeAndBuild(TagDecoder& decoder, Piece& piece) const;
  // The built record of the current piece starting at tag `first`; the reading goes on after it.
  BuiltRecord* builtAt(std::size_t first);

  TagReader& reader_;
  const Encoding encoding_;
  const bool guessing_;
  const std::size_t pieceBytes_;
  const bool streamed_;
  const RecordBuilder* const builder_;
  RawSpellings* const spellings_;
  std::vector<Piece> ring_;  // piece n lives in ring_[n % size]

  std::mutex mutex_;
  // Each side waits on its own, so that a piece wakes only the thread it concerns.
  std::condition_variable freed_;    // the cutter: a piece to cut into
  std::condition_variable cutOne_;   // the workers: a piece to decode
  std::condition_variable decoded_;  // the reader: the piece it reads next
  std::size_t cut_ = 0;              // pieces cut
  std::size_t decodeNext_ = 0;       // the next piece a worker takes
  bool cutAll_ = false;
  std::size_t cutThrough_ = 0;
  bool stopping_ = false;

  // The reader's side.
  std::size_t readNext_ = 0;  // the piece read from
  Piece* current_ = nullptr;
  std::size_t position_ = 0;
  std::size_t builtNext_ = 0;  // the first of current_->built not passed yet
  std::size_t nextLine_ = 0;
  bool over_ = false;
  std::optional<DxfError> error_;

  std::thread cutter_;
  std::vector<std::thread> workers_;
};

}  // namespace host::dxf
