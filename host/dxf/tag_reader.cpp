#include "host/dxf/tag_reader.h"

#include <cstring>
#include <string>

namespace host::dxf {

namespace {

constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

TagReader::TagReader(std::string_view data)
    : begin_(data.data()), pos_(data.data()), end_(data.data() + data.size()) {
  checkStart();
}

TagReader::TagReader(ByteSource source, std::size_t bufferSize)
    : source_(std::move(source)), sourceDone_(false) {
  buffer_.resize(std::max<std::size_t>(bufferSize, 64));
  begin_ = pos_ = end_ = buffer_.data();
  refill();
  checkStart();
}

bool TagReader::refill() {
  if (sourceDone_) return false;
  std::size_t keep = std::size_t(end_ - pos_);
  consumed_ += std::size_t(pos_ - begin_);
  if (keep > 0 && pos_ != buffer_.data()) std::memmove(buffer_.data(), pos_, keep);
  if (keep == buffer_.size()) {
    if (buffer_.size() >= kMaxLineBytes) {
      sourceDone_ = true;
      begin_ = pos_ = buffer_.data();
      end_ = pos_ + keep;
      fail(line_, "줄이 너무 깁니다 (" + std::to_string(kMaxLineBytes >> 20) + "MB를 넘습니다)");
      return false;
    }
    buffer_.resize(buffer_.size() * 2);
  }
  std::size_t got = source_(buffer_.data() + keep, buffer_.size() - keep);
  if (got == 0) sourceDone_ = true;
  begin_ = pos_ = buffer_.data();
  end_ = pos_ + keep + got;
  return got > 0;
}

void TagReader::ensureTwoLines() {
  while (!sourceDone_) {
    const char* first = static_cast<const char*>(std::memchr(pos_, '\n', std::size_t(end_ - pos_)));
    if (first && std::memchr(first + 1, '\n', std::size_t(end_ - first - 1))) return;
    if (!refill() && !sourceDone_) return;
  }
}

void TagReader::checkStart() {
  if (source_) ensureTwoLines();
  if (std::string_view(pos_, std::size_t(end_ - pos_)).substr(0, kByteOrderMark.size()) ==
      kByteOrderMark)
    pos_ += kByteOrderMark.size();
  std::string_view rest(pos_, std::size_t(end_ - pos_));
  if (rest.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
    fail(1, "이진 DXF 파일은 지원하지 않습니다. ASCII DXF로 저장해 주십시오");
  } else if (restIsBlank()) {
    fail(1, "파일이 비어 있습니다");
  }
}

bool TagReader::fail(std::size_t line, std::string message) {
  if (!error_) error_ = DxfError{line, std::move(message)};
  pos_ = end_;
  hasPending_ = false;
  return false;
}

bool TagReader::restIsBlank() {
  for (;;) {
    for (const char* p = pos_; p < end_; ++p) {
      if (!isBlank(*p) && *p != '\n' && *p != '\x1A') return false;  // ^Z: old DOS end of file
    }
    if (sourceDone_) return true;
    // Streaming: the blank part read so far can go.
    pos_ = end_;
    refill();
  }
}

void TagReader::pushBack(const RawTag& tag) {
  pending_ = tag;
  hasPending_ = true;
}

bool TagReader::next(RawTag& tag) {
  if (hasPending_) {
    tag = pending_;
    hasPending_ = false;
    return true;
  }
  if (error_) return false;
  if (source_ && pos_ >= end_) refill();
  if (pos_ >= end_) return false;

  // The group code line.
  const std::size_t codeLine = line_;
  const char* newline = static_cast<const char*>(std::memchr(pos_, '\n', std::size_t(end_ - pos_)));
  const char* valueEnd = newline ? static_cast<const char*>(std::memchr(
                                       newline + 1, '\n', std::size_t(end_ - newline - 1)))
                                 : nullptr;
  if (!valueEnd && source_ && !sourceDone_) {
    // The buffer ends inside this tag: read on, then look again.
    ensureTwoLines();
    newline = static_cast<const char*>(std::memchr(pos_, '\n', std::size_t(end_ - pos_)));
    valueEnd = newline ? static_cast<const char*>(
                             std::memchr(newline + 1, '\n', std::size_t(end_ - newline - 1)))
                       : nullptr;
  }
  const char* lineEnd = newline ? newline : end_;
  const char* b = pos_;
  const char* e = lineEnd;
  while (b < e && isBlank(*b))
    ++b;
  while (e > b && isBlank(e[-1]))
    --e;
  if (b == e && restIsBlank()) {
    pos_ = end_;
    return false;
  }

  const char* p = b;
  bool negative = p < e && *p == '-';
  if (negative) ++p;
  int code = 0;
  int digits = 0;
  for (; p < e && *p >= '0' && *p <= '9'; ++p, ++digits) {
    if (code < 100000) code = code * 10 + (*p - '0');  // large enough to be out of range
  }
  std::string_view codeText(b, std::size_t(e - b));
  if (digits == 0 || p != e) {
    return fail(codeLine, "그룹 코드가 숫자가 아닙니다 " + quotedFound(codeText));
  }
  if (negative) code = -code;
  if (code < kMinCode || code > kMaxCode) {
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
  if (lineEnd > value && lineEnd[-1] == '\r') --lineEnd;
  line_ += 2;

  tag.code = code;
  tag.value = std::string_view(value, std::size_t(lineEnd - value));
  tag.line = codeLine;
  return true;
}

}  // namespace host::dxf
