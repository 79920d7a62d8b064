/*
 * Splits DXF data, held in memory or streamed through a growing buffer, into tags of a group code
 * and a value. The constructors for whole files skip the sentinel or byte order mark and settle
 * between text and the two binary forms. next() then gives one tag at a time, text going through
 * usualTag and, where that declines, nextText. The unread data is [pos_, end_), and line_ is the
 * line at pos_. refill moves that range, so pointers into the buffer must be taken anew after it.
 * takeTags passes over long runs of whole tags, which a second reader can go through.
 */
#include "host/dxf/tag_reader.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

namespace host::dxf {

namespace {

// The length is given because the NUL at the end belongs to the sentinel: 18 letters and spaces,
// CR, LF, ^Z and NUL make 22.
constexpr std::string_view kBinarySentinel("AutoCAD Binary DXF\r\n\x1A\0", 22);
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kCommentCode = 999;

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// How a binary file stores the value of a group code.
enum class BinaryValue { kString, kDouble, kInt16, kInt32, kInt64, kBool, kChunk };

// Codes outside the listed ranges are strings: 1004 is a chunk, 1005 a string. A wrong kind would
// take the wrong number of bytes and put the tags after it out of step.
BinaryValue binaryValueOf(int code) {
  auto in = [code](int lo, int hi) { return code >= lo && code <= hi; };
  if (in(10, 59) || in(110, 149) || in(210, 239) || in(460, 469) || in(1010, 1059))
    return BinaryValue::kDouble;
  if (in(60, 79) || in(170, 179) || in(270, 289) || in(370, 389) || in(400, 409) || in(1060, 1070))
    return BinaryValue::kInt16;
  if (in(90, 99) || in(420, 429) || in(440, 459) || code == 1071) return BinaryValue::kInt32;
  if (in(160, 169)) return BinaryValue::kInt64;
  if (in(290, 299)) return BinaryValue::kBool;
  if (in(310, 319) || code == 1004) return BinaryValue::kChunk;
  return BinaryValue::kString;
}

// A little-endian integer of N bytes.
template <class T>
T littleEndian(const char* p) {
  // Runs from the last byte, the highest, down to the first: 34 12 becomes 0x1234. The work is
  // unsigned and the final cast brings the sign back, so FF FF is -1 as a 16-bit integer.
  std::make_unsigned_t<T> v = 0;
  for (std::size_t i = sizeof(T); i-- > 0;)
    v = decltype(v)((v << 8) | static_cast<unsigned char>(p[i]));
  return static_cast<T>(v);
}

double littleEndianDouble(const char* p) {
  return std::bit_cast<double>(littleEndian<std::uint64_t>(p));
}

int byteAt(const char* p) {
  return static_cast<unsigned char>(*p);
}

}  // namespace

TagReader::TagReader(std::string_view data)
    : begin_(data.data()), pos_(data.data()), end_(data.data() + data.size()) {
  checkStart();
}

// Reads a piece of a larger text, such as a span from takeTags, counting lines on from firstLine.
// As started_ is set, a blank first line is not skipped as it would be at the start of a file.
TagReader::TagReader(std::string_view piece, std::size_t firstLine)
    : begin_(piece.data()),
      pos_(piece.data()),
      end_(piece.data() + piece.size()),
      line_(firstLine),
      started_(true) {}

TagReader::TagReader(ByteSource source, std::size_t bufferSize)
    : source_(std::move(source)), sourceDone_(false) {
  // With at least 64 bytes, the 24 that checkStart asks for fit without growing the buffer.
  bufferSize_ = std::max<std::size_t>(bufferSize, 64);
  buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize_);
  begin_ = pos_ = end_ = buffer_.get();
  refill();
  checkStart();
}

// Finds the next line feed, or null when the buffer holds no more. The cursor is kept between
// calls and goes on only if from is the byte after the last line feed found; otherwise a new one
// is made. linesFrom_ must be cleared when the buffer moves, or an old cursor would run over new
// text.
[[gnu::always_inline]] inline const char* TagReader::endOfLine(const char* from) {
  if (from != linesFrom_) lines_ = NewlineCursor(from, end_);
  const char* end = lines_.next();
  linesFrom_ = end ? end + 1 : nullptr;
  return end;
}

// Moves the unread bytes to the front of the buffer and lets the source fill the space behind
// them. If they already fill the buffer, it is doubled first, up to kMaxLineBytes. False means
// that nothing was added.
bool TagReader::refill() {
  if (sourceDone_) return false;
  linesFrom_ = nullptr;  // the buffer moves
  std::size_t keep = std::size_t(end_ - pos_);
  consumed_ += std::size_t(pos_ - begin_);
  if (keep > 0 && pos_ != buffer_.get()) std::memmove(buffer_.get(), pos_, keep);
  if (keep == bufferSize_) {
    if (bufferSize_ >= kMaxLineBytes) {
      // Set before failing, so that loops waiting for more data end.
      sourceDone_ = true;
      begin_ = pos_ = buffer_.get();
      end_ = pos_ + keep;
      fail(line_, "줄이 너무 깁니다 (" + std::to_string(kMaxLineBytes >> 20) + "MB를 넘습니다)");
      return false;
    }
    auto larger = std::make_unique_for_overwrite<char[]>(2 * bufferSize_);
    std::memcpy(larger.get(), buffer_.get(), keep);
    buffer_ = std::move(larger);
    bufferSize_ *= 2;
  }
  std::size_t got = source_(buffer_.get() + keep, bufferSize_ - keep);
  if (got == 0) sourceDone_ = true;
  begin_ = pos_ = buffer_.get();
  end_ = pos_ + keep + got;
  return got > 0;
}

// Reads on until a whole tag, two line ends, lies after pos_ or the source is done. The search
// starts over each time because refill moves the text.
void TagReader::ensureTwoLines() {
  while (!sourceDone_) {
    const char* first = static_cast<const char*>(std::memchr(pos_, '\n', std::size_t(end_ - pos_)));
    if (first && std::memchr(first + 1, '\n', std::size_t(end_ - first - 1))) return;
    if (!refill() && !sourceDone_) return;
  }
}

bool TagReader::ensureBytes(std::size_t count) {
  while (std::size_t(end_ - pos_) < count) {
    if (!source_ || !refill()) return std::size_t(end_ - pos_) >= count;
  }
  return true;
}

void TagReader::checkStart() {
  // The two bytes after the sentinel are needed as well, since they tell the binary forms apart.
  if (source_) ensureBytes(kBinarySentinel.size() + 2);
  std::string_view start(pos_, std::size_t(end_ - pos_));
  if (start.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
    pos_ += kBinarySentinel.size();
    // Later versions write two bytes for each group code, so the first tag starts 0 0; R12
    // writes one.
    bool twoBytes = start.size() >= kBinarySentinel.size() + 2 &&
                    start[kBinarySentinel.size()] == 0 && start[kBinarySentinel.size() + 1] == 0;
    binary_ = twoBytes ? BinaryForm::kTwoByteCodes : BinaryForm::kOneByteCodes;
    if (pos_ >= end_) fail(1, "파일이 비어 있습니다");
    return;
  }
  if (start.substr(0, kByteOrderMark.size()) == kByteOrderMark) pos_ += kByteOrderMark.size();
  if (restIsBlank()) fail(1, "파일이 비어 있습니다");
}

// Keeps the first error, so a message that follows from it does not replace it. Emptying the
// unread range stops later reads, and the false result lets callers return the call itself.
bool TagReader::fail(std::size_t line, std::string message) {
  if (!error_) error_ = DxfError{line, std::move(message)};
  pos_ = end_;
  hasPending_ = false;
  return false;
}

// When streaming, this may drop blank lines and move the buffer, so callers must not use older
// pointers afterwards. line_ is put back only when the answer is true.
bool TagReader::restIsBlank() {
  const std::size_t line = line_;
  std::size_t checked = 0;  // bytes from pos_ already found blank
  for (;;) {
    for (const char* p = pos_ + checked; p < end_; ++p) {
      if (!isBlank(*p) && *p != '\n' && *p != '\x1A') return false;  // ^Z: old DOS end of file
    }
    if (sourceDone_ || error_) {
      line_ = line;
      return true;
    }
    // Streaming: the blank part read so far can go; its lines still count when more follows.
    // From the line of a ^Z on the text stays: should a tag follow, that line is the fault, as
    // it is in memory.
    const char* keep = end_;
    if (const auto* z =
            static_cast<const char*>(std::memchr(pos_, '\x1A', std::size_t(end_ - pos_)))) {
      keep = z;
      while (keep > pos_ && keep[-1] != '\n')
        --keep;
    }
    for (const char* p = pos_; p < keep; ++p)
      line_ += *p == '\n';
    // The kept bytes move to the front together with pos_, so this offset still holds after the
    // refill.
    checked = std::size_t(end_ - keep);
    pos_ = keep;
    refill();
  }
}

// Takes a run of whole tags that ends just before a group 0 tag. last is false only if the cut
// came at or after `bytes`; otherwise the caller goes on with next(). The span is empty if no
// group 0 follows the first tag, or for binary data, a pending tag or an error.
TagReader::Span TagReader::takeTags(std::size_t bytes, std::size_t most) {
  Span span;
  span.firstLine = line_;
  span.last = true;
  // With 0, a group 0 tag right at pos_ would count as far enough and give an empty span that is
  // not the last.
  bytes = std::max<std::size_t>(bytes, 1);
  if (error_ || hasPending_ || binary_ != BinaryForm::kNone) return span;
  // Refilling keeps [pos_, end_): within `most` it never reaches the longest line.
  most = std::min(most, kMaxLineBytes / 4);
  // Streaming: the buffer is topped up first, so that the span's lines can be counted in it.
  if (source_ && !sourceDone_ && std::size_t(end_ - pos_) < bytes && bytes <= bufferSize_ / 2)
    refill();
  // Whole tags from pos_: most of a large span is passed over by counting its line ends. A
  // blank group code among them is found when the span is read, as its tags go on after it.
  std::size_t lines = 0;
  std::size_t scanned = passWholeTags(bytes, lines);
  std::size_t cut = 0, cutLines = 0;  // up to the last group 0 met
  for (;;) {
    // scanned is an offset from pos_, not a pointer, so it survives a refill.
    const char* code = pos_ + scanned;
    const char* codeEnd = endOfLine(code);
    const char* valueEnd = codeEnd ? endOfLine(codeEnd + 1) : nullptr;
    if (!valueEnd) {
      if (!source_ || sourceDone_ || std::size_t(end_ - pos_) >= most) break;
      refill();
      continue;
    }
    auto trimmed = [](const char* b, const char* e) {
      while (b < e && isBlank(*b))
        ++b;
      while (e > b && isBlank(e[-1]))
        --e;
      return std::string_view(b, std::size_t(e - b));
    };
    // Most group codes end in a digit that tells them other than 0 at once.
    const bool otherCode = codeEnd - code >= 2 && codeEnd[-1] >= '0' && codeEnd[-1] <= '9' &&
                           (codeEnd[-1] != '0' || (codeEnd[-2] >= '0' && codeEnd[-2] <= '9'));
    std::string_view codeText = otherCode ? std::string_view() : trimmed(code, codeEnd);
    if (!otherCode && codeText.empty()) break;
    if (!otherCode && codeText == "0") {
      cut = scanned;
      cutLines = lines;
      std::string_view name = trimmed(codeEnd + 1, valueEnd);
      if (name == "ENDSEC" || name == "SECTION" || name == "EOF") break;
      // With bytes 1000 and group 0 tags at 990 and 1040, the cut is at 1040.
      if (scanned >= bytes) {
        span.last = false;
        break;
      }
    }
    scanned = std::size_t(valueEnd + 1 - pos_);
    lines += 2;
    if (scanned >= most) break;
  }
  span.text = std::string_view(pos_, cut);
  span.lines = cutLines;
  pos_ += cut;
  line_ += cutLines;
  return span;
}

// Returns how many bytes of whole tags can be passed over unseen, and their line count, or 0 to
// have takeTags look at each tag. Section names give 0 because a span must stop before them.
std::size_t TagReader::passWholeTags(std::size_t bytes, std::size_t& lines) const {
  constexpr std::size_t kSmallest = 128;
  // The tags of the last few hundred bytes are looked at one by one for the cut.
  constexpr std::size_t kLookedAt = 512;
  if (bytes < kSmallest || std::size_t(end_ - pos_) < bytes) return 0;
  // For 1000 bytes the limit is 750, for 10000 it is 9488.
  const char* limit = pos_ + (bytes - std::min(bytes / 4, kLookedAt));
  const LineEndCount count = countLineEnds(pos_, limit);
  if (count.sectionNames || count.lineEnds < 2) return 0;
  // A tag is two lines: the last whole one ends at an even line end (a few bytes back).
  auto lineEndBefore = [](const char* at) {
    while (*--at != '\n') {
    }
    return at;
  };
  const char* last = lineEndBefore(limit);
  std::size_t ends = count.lineEnds;
  // Seven line ends are three tags and a group code line, so the end moves back to the sixth.
  if (ends % 2 != 0) {
    last = lineEndBefore(last);
    --ends;
  }
  lines = ends;
  return std::size_t(last + 1 - pos_);
}

// Undoes reading, errors included. place.pos is a plain pointer, so a place holds only until a
// refill moves the buffer.
void TagReader::rewind(const Place& place) {
  pos_ = place.pos;
  line_ = place.line;
  pending_ = place.pending;
  hasPending_ = place.hasPending;
  started_ = place.started;
  linesFrom_ = nullptr;
  error_.reset();
}

// The quick path for a tag wholly in the buffer, its code at most four digits after spaces. On
// false, pos_ and line_ are unchanged, so nextText can read the same tag again and accept it or
// report the error: "00010" is declined here and read there as 10.
[[gnu::always_inline]] inline bool TagReader::usualTag(RawTag& tag) {
  if (pos_ >= end_) return false;
  const char* newline = endOfLine(pos_);
  const char* valueEnd = newline ? endOfLine(newline + 1) : nullptr;
  if (!valueEnd) return false;
  const char* p = pos_;
  // Needs no bounds check, as the line feed already found stops it.
  while (*p == ' ')
    ++p;
  const char* digits = p;
  int code = 0;
  for (; p < digits + 4 && *p >= '0' && *p <= '9'; ++p)
    code = code * 10 + (*p - '0');
  if (p == digits || code > kMaxCode || !(p == newline || (*p == '\r' && p + 1 == newline)))
    return false;
  const char* value = newline + 1;
  const char* valueLineEnd = valueEnd > value && valueEnd[-1] == '\r' ? valueEnd - 1 : valueEnd;
  tag.code = code;
  tag.value = std::string_view(value, std::size_t(valueLineEnd - value));
  tag.line = line_;
  pos_ = valueEnd + 1;
  line_ += 2;
  started_ = true;
  return true;
}

bool TagReader::next(RawTag& tag) {
  if (hasPending_) {
    tag = pending_;
    hasPending_ = false;
    return true;
  }
  // A comment read here is already consumed, so falling into the loop skips it.
  if (binary_ == BinaryForm::kNone && !error_ && usualTag(tag) && tag.code != kCommentCode)
    return true;
  for (;;) {
    if (error_) return false;
    if (!(binary_ == BinaryForm::kNone ? nextText(tag) : nextBinary(tag))) return false;
    started_ = true;
    if (tag.code != kCommentCode) return true;
  }
}

bool TagReader::nextText(RawTag& tag) {
  for (;;) {
    if (source_ && pos_ >= end_) refill();
    if (pos_ >= end_) return false;

    // The group code line.
    const std::size_t codeLine = line_;
    const char* newline = endOfLine(pos_);
    const char* valueEnd = newline ? endOfLine(newline + 1) : nullptr;
    if (!valueEnd && source_ && !sourceDone_) {
      // The buffer ends inside this tag: read on, then look again.
      ensureTwoLines();
      // ensureTwoLines may have moved the buffer, which leaves the earlier pointers stale.
      newline = endOfLine(pos_);
      valueEnd = newline ? endOfLine(newline + 1) : nullptr;
    }
    const char* lineEnd = newline ? newline : end_;
    const char* b = pos_;
    const char* e = lineEnd;
    while (b < e && isBlank(*b))
      ++b;
    while (e > b && isBlank(e[-1]))
      --e;
    if (b == e) {
      if (!started_ && newline) {
        // Blank lines before the first tag.
        pos_ = newline + 1;
        ++line_;
        continue;
      }
      if (restIsBlank()) {
        pos_ = end_;
        return false;
      }
      // restIsBlank may have counted further lines while streaming.
      line_ = codeLine;
      return fail(codeLine, "그룹 코드가 숫자가 아닙니다 " + quotedFound(""));
    }

    const char* p = b;
    bool negative = p < e && *p == '-';
    if (negative) ++p;
    int code = 0;
    int digits = 0;
    for (; p < e && *p >= '0' && *p <= '9'; ++p, ++digits) {
      // The value stops growing at six digits, so a long run of digits cannot overflow: "1234567"
      // stays at 123456.
      if (code < 100000) code = code * 10 + (*p - '0');  // large enough to be out of range
    }
    std::string_view codeText(b, std::size_t(e - b));
    if (digits == 0 || p != e) {
      return fail(codeLine, "그룹 코드가 숫자가 아닙니다 " + quotedFound(codeText));
    }
    if (negative) {
      return fail(codeLine, "그룹 코드가 음수입니다 " + quotedFound(codeText));
    }
    if (code > kMaxCode) {
      return fail(codeLine, "그룹 코드가 범위를 벗어났습니다 " + quotedFound(codeText));
    }

    // The value line.
    if (newline == nullptr || newline + 1 >= end_) {
      return fail(codeLine, "그룹 코드 " + std::to_string(code) + " 다음에 값 줄이 없습니다");
    }
    const char* value = newline + 1;
    newline = valueEnd;
    lineEnd = newline ? newline : end_;
    pos_ = newline ? newline + 1 : end_;
    // Only one CR is dropped; other blanks belong to the value.
    if (lineEnd > value && lineEnd[-1] == '\r') --lineEnd;
    line_ += 2;

    tag.code = code;
    tag.value = std::string_view(value, std::size_t(lineEnd - value));
    tag.line = codeLine;
    return true;
  }
}

// Reads one binary tag and gives its value as text, so callers see the same kind of value in
// either form. Each tag counts as two lines, as it would take in a text file.
bool TagReader::nextBinary(RawTag& tag) {
  const std::size_t codeLine = line_;
  // Ending between two tags is the normal end, so no error is set.
  if (!ensureBytes(1)) return false;
  auto cut = [&](int code) {
    return fail(codeLine,
                "이진 DXF가 그룹 코드 " + std::to_string(code) + "의 값 중간에서 끝납니다");
  };
  int code = 0;
  // In the one-byte form FF E8 03 is group code 1000: 255 announces the two bytes 0x03E8.
  bool wide = binary_ == BinaryForm::kTwoByteCodes || static_cast<unsigned char>(*pos_) == 255;
  if (binary_ == BinaryForm::kOneByteCodes) {
    if (!wide) code = static_cast<unsigned char>(*pos_);
    ++pos_;  // the byte, or the 255 that says two bytes follow
  }
  if (wide) {
    if (!ensureBytes(2)) return fail(codeLine, "이진 DXF가 그룹 코드 중간에서 끝납니다");
    code = littleEndian<std::int16_t>(pos_);
    pos_ += 2;
  }
  if (code < 0) return fail(codeLine, "그룹 코드가 음수입니다 (\"" + std::to_string(code) + "\")");
  if (code > kMaxCode) {
    return fail(codeLine, "그룹 코드가 범위를 벗어났습니다 (\"" + std::to_string(code) + "\")");
  }

  std::string_view value;
  auto number = [&](auto n) {
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, n).ptr;
    scratch_.assign(text, std::size_t(end - text));
    value = scratch_;
  };
  // A number of `bytes` bytes, as text: false where the file ends before them.
  auto fixed = [&](std::size_t bytes, auto read) {
    // pos_ is read only after ensureBytes, which may move the buffer.
    if (!ensureBytes(bytes)) return false;
    number(read(pos_));
    pos_ += bytes;
    return true;
  };
  switch (binaryValueOf(code)) {
    case BinaryValue::kString: {
      const char* nul = nullptr;
      for (std::size_t from = 0;;) {
        nul =
            static_cast<const char*>(std::memchr(pos_ + from, 0, std::size_t(end_ - pos_) - from));
        if (nul || !source_) break;
        // The next search skips the bytes already looked at, again by offset because refill moves
        // them.
        from = std::size_t(end_ - pos_);
        if (!refill()) break;
      }
      if (!nul) return cut(code);
      value = std::string_view(pos_, std::size_t(nul - pos_));
      pos_ = nul + 1;
      break;
    }
    case BinaryValue::kDouble:
      if (!fixed(8, littleEndianDouble)) return cut(code);
      break;
    case BinaryValue::kInt16:
      if (!fixed(2, littleEndian<std::int16_t>)) return cut(code);
      break;
    case BinaryValue::kInt32:
      if (!fixed(4, littleEndian<std::int32_t>)) return cut(code);
      break;
    case BinaryValue::kInt64:
      if (!fixed(8, littleEndian<std::int64_t>)) return cut(code);
      break;
    case BinaryValue::kBool:
      if (!fixed(1, byteAt)) return cut(code);
      break;
    case BinaryValue::kChunk: {
      static constexpr char kHex[] = "0123456789ABCDEF";
      if (!ensureBytes(1)) return cut(code);
      std::size_t length = static_cast<unsigned char>(*pos_);
      if (!ensureBytes(1 + length)) return cut(code);
      scratch_.clear();
      // A chunk is a length byte and that many bytes, written as hex digits: 02 1F A0 becomes
      // "1FA0".
      for (std::size_t i = 1; i <= length; ++i) {
        auto byte = static_cast<unsigned char>(pos_[i]);
        scratch_ += kHex[byte >> 4];
        scratch_ += kHex[byte & 15];
      }
      value = scratch_;
      pos_ += 1 + length;
      break;
    }
  }
  line_ += 2;
  tag.code = code;
  tag.value = value;
  tag.line = codeLine;
  return true;
}

}  // namespace host::dxf
