#include "host/dxf/threaded_tags.h"

#include <algorithm>
#include <cstdint>

#include "host/dxf/tag_decoder.h"

namespace host::dxf {

namespace {

// A piece that finds no group 0 within this many bytes ends the run (the reader goes on).
constexpr std::size_t kLongestPiece = std::size_t(8) << 20;

// The piece size when none is asked: 64 KB for six workers, larger for fewer, which then pass
// pieces to one another less often (each pass can wake a thread on a busy core).
std::size_t chosenPieceBytes(unsigned workers) {
  constexpr std::size_t kSmallest = std::size_t(64) << 10, kLargest = std::size_t(256) << 10;
  return std::clamp(6 * kSmallest / std::max(workers, 1u), kSmallest, kLargest);
}

}  // namespace

ThreadedTags::ThreadedTags(TagReader& reader, Encoding encoding, bool guessing, unsigned workers,
                           std::size_t pieceBytes, const RecordBuilder* builder,
                           RawSpellings* spellings)
    : reader_(reader),
      encoding_(encoding),
      guessing_(guessing),
      pieceBytes_(pieceBytes ? pieceBytes : chosenPieceBytes(workers)),
      streamed_(reader.isStreamed()),
      builder_(builder),
      spellings_(spellings),
      ring_(2 * std::size_t(std::max(workers, 1u)) + 2),
      nextLine_(reader.nextLine()) {
  cutter_ = std::thread([this] { cutPieces(); });
  for (unsigned i = 0; i < std::max(workers, 1u); ++i)
    workers_.emplace_back([this] { decodePieces(); });
}

ThreadedTags::~ThreadedTags() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  freed_.notify_all();
  cutOne_.notify_all();
  decoded_.notify_all();
  cutter_.join();
  for (std::thread& t : workers_)
    t.join();
}

void ThreadedTags::cutPieces() {
  for (std::size_t n = 0;; ++n) {
    Piece& piece = ring_[n % ring_.size()];
    {
      std::unique_lock lock(mutex_);
      freed_.wait(lock, [&] { return stopping_ || piece.state == State::kFree; });
      if (stopping_) return;
    }
    TagReader::Span span = reader_.takeTags(pieceBytes_, pieceBytes_ + kLongestPiece);
    if (streamed_) {
      piece.copy.assign(span.text);
      piece.text = piece.copy;
    } else {
      piece.text = span.text;
    }
    piece.firstLine = span.firstLine;
    piece.lines = span.lines;
    piece.last = span.last;
    const std::size_t through = span.last ? SIZE_MAX : reader_.offset();
    {
      std::lock_guard lock(mutex_);
      cutThrough_ = through;
      piece.state = State::kCut;
      cut_ = n + 1;
      cutAll_ = span.last;
    }
    if (span.last)
      cutOne_.notify_all();
    else
      cutOne_.notify_one();
    if (span.last) return;
  }
}

void ThreadedTags::decodePieces() {
  for (;;) {
    Piece* piece = nullptr;
    std::size_t number = 0;
    {
      std::unique_lock lock(mutex_);
      cutOne_.wait(lock, [&] { return stopping_ || decodeNext_ < cut_ || cutAll_; });
      if (stopping_ || decodeNext_ >= cut_) return;
      number = decodeNext_++;
      piece = &ring_[number % ring_.size()];
      piece->state = State::kDecoding;
    }
    decode(*piece);
    bool awaited;
    {
      std::lock_guard lock(mutex_);
      piece->state = State::kDecoded;
      awaited = number == readNext_;
    }
    if (awaited) decoded_.notify_one();
  }
}

void ThreadedTags::decode(Piece& piece) const {
  piece.tags.clear();
  piece.built.clear();
  piece.error.reset();
  TagDecoder decoder(piece.text, piece.firstLine, piece.firstLine + piece.lines, encoding_);
  decoder.setGuessing(guessing_);
  decoder.setRawSpellings(spellings_);
  if (builder_)
    decodeAndBuild(decoder, piece);
  else
    decoder.nextAll(piece.tags);
  piece.error = decoder.error();
}

void ThreadedTags::decodeAndBuild(TagDecoder& decoder, Piece& piece) const {
  std::vector<DecodedTag>& tags = piece.tags;
  bool more = decoder.nextTag(tags);
  while (more) {
    if (tags.back().value.code != 0) {
      more = decoder.nextTag(tags);
      continue;
    }
    // A record: built straight from the text when the builder can; it is kept when whole (a
    // group 0 follows it in the piece, or the next piece does) and nothing in the piece after
    // it is at fault.
    const std::size_t head = tags.size() - 1;
    const TagDecoder::Place afterHead = decoder.place();
    BuiltRecord record;
    if (builder_->build(tags[head], decoder, record)) {
      more = decoder.nextTag(tags);
      if (!decoder.error() && (more || !piece.last)) {
        record.firstTag = head;
        record.endTag = head + 1;
        piece.built.push_back(std::move(record));
        continue;
      }
      tags.resize(head + 1);
    }
    // Any other record is kept tag by tag, as the reading thread reads it.
    decoder.rewind(afterHead);
    do {
      more = decoder.nextTag(tags);
    } while (more && tags.back().value.code != 0);
  }
}

BuiltRecord* ThreadedTags::builtAt(std::size_t first) {
  std::vector<BuiltRecord>& built = current_->built;
  // Records read tag by tag are passed.
  while (builtNext_ < built.size() && built[builtNext_].firstTag < first)
    ++builtNext_;
  if (builtNext_ == built.size() || built[builtNext_].firstTag != first) return nullptr;
  BuiltRecord* record = &built[builtNext_++];
  position_ = record->endTag;
  return record;
}

BuiltRecord* ThreadedTags::takeBuilt() {
  return current_ && position_ > 0 ? builtAt(position_ - 1) : nullptr;
}

BuiltRecord* ThreadedTags::nextBuilt() {
  return current_ ? builtAt(position_) : nullptr;
}

DecodedTag* ThreadedTags::next() {
  for (;;) {
    if (current_ && position_ < current_->tags.size()) return &current_->tags[position_++];
    if (error_ || over_) return nullptr;
    if (current_) {
      if (current_->error) {
        error_ = current_->error;
        return nullptr;
      }
      nextLine_ = current_->firstLine + current_->lines;
      const bool last = current_->last;
      {
        std::lock_guard lock(mutex_);
        current_->state = State::kFree;
        ++readNext_;
      }
      freed_.notify_one();
      current_ = nullptr;
      if (last) {
        over_ = true;
        return nullptr;
      }
    }
    Piece& piece = ring_[readNext_ % ring_.size()];
    {
      std::unique_lock lock(mutex_);
      decoded_.wait(lock, [&] { return piece.state == State::kDecoded; });
    }
    current_ = &piece;
    position_ = 0;
    builtNext_ = 0;
  }
}

std::size_t ThreadedTags::cutThrough() {
  std::lock_guard lock(mutex_);
  return cutThrough_;
}

std::size_t ThreadedTags::nextLine() const {
  if (current_ && position_ < current_->tags.size()) return current_->tags[position_].line;
  if (current_) return current_->firstLine + current_->lines;
  return nextLine_;
}

}  // namespace host::dxf
