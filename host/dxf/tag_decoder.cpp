/*
 * Turns raw tags into typed values: the group code picks a Kind from a table, and decode() parses
 * the text by that kind, drawing further tags from the reader for a point's Y and Z. next() looks
 * first for a pushed back value, then for a kept fault, then to the threads decoding ahead, and
 * last to the reader itself. A group 0 sets state that governs the tags after it (whether text
 * stays raw, which counts may pass 16 bits), so the tags of a record must be decoded in file
 * order, after its group 0.
 */
#include "host/dxf/tag_decoder.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "host/dxf/decimal_double.h"
#include "host/dxf/raw_spellings.h"
#include "host/dxf/threaded_tags.h"

namespace host::dxf {

namespace {

// The ways decode() can treat a tag's text. Handles and object ids share one kind, while code 5
// has its own because its empty value stays text.
enum class Kind : std::uint8_t {
  kString,
  kPoint,
  kDouble,
  kInt16,
  kInt32,
  kInt64,
  kBool,
  kHandle,
  kHandleOrString,
  kBinary,
};

// The order of the tests matters: isPointCode() comes before the value type, so a code that
// valueTypeOf() counts as a point but isPointCode() does not is read as a lone real, with no Y or
// Z looked for.
Kind kindFromValueType(int code) {
  if (code < 0) return Kind::kString;  // negative codes do not occur in files; kept as text
  if (code == 5) return Kind::kHandleOrString;
  if (db::isPointCode(code)) return Kind::kPoint;
  switch (db::valueTypeOf(code)) {
    case db::ValueType::kPoint:
    case db::ValueType::kDouble:
      return Kind::kDouble;
    case db::ValueType::kInt16:
      return Kind::kInt16;
    case db::ValueType::kInt32:
      return Kind::kInt32;
    case db::ValueType::kInt64:
      return Kind::kInt64;
    case db::ValueType::kBool:
      return Kind::kBool;
    case db::ValueType::kHandle:
    case db::ValueType::kObjectId:
      return Kind::kHandle;
    case db::ValueType::kBinary:
      return Kind::kBinary;
    case db::ValueType::kString:
    case db::ValueType::kUnknown:
      return Kind::kString;
  }
  return Kind::kString;
}

// Made once as the library loads: no guard to test on every tag.
const std::array<Kind, TagReader::kMaxCode - TagReader::kMinCode + 1> kKinds = [] {
  std::array<Kind, TagReader::kMaxCode - TagReader::kMinCode + 1> kinds{};
  for (int c = TagReader::kMinCode; c <= TagReader::kMaxCode; ++c)
    kinds[std::size_t(c - TagReader::kMinCode)] = kindFromValueType(c);
  return kinds;
}();

// There is no range check: the code must lie from kMinCode to kMaxCode, and the subtraction puts
// kMinCode at index 0.
Kind kindOf(int code) {
  return kKinds[std::size_t(code - TagReader::kMinCode)];
}

// Gives a view into the same buffer, empty when the text is all blanks. A carriage return is
// dropped at the end only.
std::string_view trimmedField(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The number must use up the whole trimmed text: "2.5" passes, "2.5x" and an empty field do not.
bool parseDouble(std::string_view text, double& out) {
  text = trimmedField(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  auto result = decimalToDouble(text.data(), end, out);
  return result.ec == std::errc() && result.ptr == end && !text.empty();
}

// A real of the file: a number, and a finite one (other readers refuse inf and nan).
enum class Real { kOk, kBad, kNotFinite };
Real parseReal(std::string_view text, double& out) {
  if (!parseDouble(text, out)) return Real::kBad;
  return std::isfinite(out) ? Real::kOk : Real::kNotFinite;
}

bool parseInteger(std::string_view text, std::int64_t& out) {
  text = trimmedField(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, out);
  if (result.ec == std::errc() && result.ptr == end && !text.empty()) return true;
  // Some writers put integers as reals ("1.0").
  double real;
  // A whole real is taken, "1.5" is not. The bound lies below 2^63 (about 9.22e18), so the cast
  // cannot overflow; infinity equals its own trunc() and is stopped by the bound, NaN by the
  // comparison. An integer too long for 64 bits also lands here and is refused by the same bound.
  if (parseDouble(text, real) && real == std::trunc(real) && std::fabs(real) < 9.0e18) {
    out = std::int64_t(real);
    return true;
  }
  return false;
}

bool parseHandle(std::string_view text, db::Handle& out) {
  text = trimmedField(text);
  // Zero padding is dropped but one digit stays: "001F" becomes "1F", and "000" becomes "0" rather
  // than an empty reference.
  while (text.size() > 1 && text.front() == '0')
    text.remove_prefix(1);
  if (text.empty()) {
    out = db::Handle();  // an empty reference is a null one
    return true;
  }
  auto handle = db::Handle::fromHex(text);
  if (!handle) return false;
  out = *handle;
  return true;
}

// Two hex digits make a byte: "1F" gives 1 * 16 + 15 = 31. An empty field is a valid chunk of no
// bytes. On a bad digit, out holds the bytes before it.
bool parseBinary(std::string_view text, db::Binary& out) {
  text = trimmedField(text);
  if (text.size() % 2 != 0) return false;
  out.clear();
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int high = db::hexDigitValue(text[i]);
    int low = db::hexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) return false;
    out.push_back(std::uint8_t(high * 16 + low));
  }
  return true;
}

// Record kinds whose 16-bit count groups announce the groups or records that follow them (a
// table's entries, a spline's knots, a polyface mesh's vertices): other programs write these
// past 16 bits, and what follows is what counts, so they are read in 32 bits.
struct CountGroups {
  std::string_view record;
  // Unused places are 0, which matches nothing looked up: isCountGroup() is asked about 16-bit
  // codes, and group 0 is a string.
  std::array<int, 4> codes;
};
// Entry 0 stands for records without counts, so an index into this table also serves decode() as a
// yes or no.
constexpr std::array<CountGroups, 10> kCountGroups = {{
    {"", {}},
    {"TABLE", {70}},
    {"LTYPE", {73}},
    {"HATCH", {78, 79}},
    {"MLINE", {72, 73, 74, 75}},
    {"SPLINE", {72, 73, 74}},
    {"LEADER", {76}},
    {"POLYLINE", {71, 72}},
    {"MLINESTYLE", {71}},
    {"SPATIAL_FILTER", {70}},
}};

// The kind's place in kCountGroups, 0 for a kind without counts.
std::uint8_t countGroupsOf(std::string_view name) {
  // The lengths of the names in kCountGroups, from TABLE (5) to SPATIAL_FILTER (14), to turn most
  // names away without comparing. An entry with a name of another length needs its case here, or
  // it is never found.
  switch (name.size()) {
    case 5:
    case 6:
    case 8:
    case 10:
    case 14:
      break;
    default:
      return 0;
  }
  for (std::uint8_t i = 1; i < kCountGroups.size(); ++i)
    if (sameIgnoringAsciiCase(name, kCountGroups[i].record)) return i;
  return 0;
}

bool isCountGroup(std::uint8_t record, int code) {
  for (int c : kCountGroups[record].codes)
    if (c == code) return true;
  return false;
}

std::string codeText(int code) {
  return "그룹 코드 " + std::to_string(code);
}

// Gives the value's T to write into, keeping one already held so that a string or byte buffer can
// reuse its memory. What it held before is still there, so the caller must overwrite it in full.
template <class T>
T& slot(db::TypedValue& value) {
  if (auto* held = std::get_if<T>(&value.value)) return *held;
  return value.value.template emplace<T>();
}

}  // namespace

bool keepsTextRaw(std::string_view recordName) {
  return sameIgnoringAsciiCase(recordName, "MTEXT");
}

TagDecoder::TagDecoder(std::string_view data, Encoding encoding)
    : reader_(data), encoding_(encoding) {}

TagDecoder::TagDecoder(ByteSource source, Encoding encoding)
    : reader_(std::move(source)), encoding_(encoding) {}

TagDecoder::TagDecoder(std::string_view piece, std::size_t firstLine, std::size_t endLine,
                       Encoding encoding)
    : reader_(piece, firstLine), pieceEnd_(endLine), encoding_(encoding) {}

// Defined here, where ThreadedTags is a complete type, as the unique_ptr needs that to delete it;
// the header only declares the class.
TagDecoder::~TagDecoder() = default;

void TagDecoder::decodeAhead(unsigned workers, std::size_t pieceBytes,
                             const RecordBuilder* builder) {
  // error() covers this decoder's own fault and the reader's.
  if (ahead_ || hasPending_ || error() || reader_.isBinary()) return;
  ahead_ = std::make_unique<ThreadedTags>(reader_, encoding_, guessing_, workers, pieceBytes,
                                          builder, spellings_);
}

std::size_t TagDecoder::cutThrough() const {
  return ahead_ ? ahead_->cutThrough() : reader_.offset();
}

BuiltRecord* TagDecoder::takeBuilt() {
  // A value pushed back is the tag next() gave last, so its place in the run still tells.
  return ahead_ && !hasPending_ ? ahead_->takeBuilt() : nullptr;
}

// Null while a value is pushed back, as next() must give that value before the record that
// follows.
BuiltRecord* TagDecoder::nextBuilt() {
  return ahead_ && !hasPending_ ? ahead_->nextBuilt() : nullptr;
}

std::size_t TagDecoder::nextLine() const {
  return ahead_ ? ahead_->nextLine() : reader_.nextLine();
}

// Keeps the first fault and ignores later ones. The pushed back value is dropped because next()
// looks there before it looks at error_. The result is always false, so callers can return it
// directly.
bool TagDecoder::fail(std::size_t line, std::string message) {
  if (!error_) error_ = DxfError{line, std::move(message)};
  hasPending_ = false;
  return false;
}

// There is room for one value: a second call before next() replaces the first.
void TagDecoder::pushBack(db::TypedValue value, std::size_t line) {
  pending_ = std::move(value);
  pendingLine_ = line;
  hasPending_ = true;
}

bool TagDecoder::next(db::TypedValue& value, std::size_t* line) {
  if (hasPending_) {
    value = std::move(pending_);
    hasPending_ = false;
    if (line) *line = pendingLine_;
    return true;
  }
  if (error_) return false;
  if (ahead_) {
    if (DecodedTag* tag = ahead_->next()) {
      value = std::move(tag->value);
      if (line) *line = tag->line;
      // Taken over for points only: a tag of another type carries the flag as its own decoder had
      // it, which is false in a piece that has met no point yet, and would wipe out what the last
      // point said.
      if (value.isPoint()) lastPointHadZ_ = tag->pointHadZ;
      // The flag is raised at the tag whose string failed, not when a thread found it, so callers
      // see it at the same place as when reading without threads.
      guessFailed_ = guessFailed_ || tag->guessFailed;
      return true;
    }
    // The fault belongs to ahead_, so it is copied out before any reset. From then on error_ ends
    // each call early.
    if (ahead_->error()) return fail(ahead_->error()->line, ahead_->error()->message);
    ahead_.reset();  // the reader is back, at the tag after the last piece
  }
  RawTag tag;
  if (!reader_.next(tag)) return false;
  if (line) *line = tag.line;
  return decode(tag, value);
}

void TagDecoder::nextAll(std::vector<DecodedTag>& out) {
  while (nextTag(out)) {
  }
}

bool TagDecoder::nextTag(std::vector<DecodedTag>& out) {
  RawTag raw;
  if (error_ || !reader_.next(raw)) return false;
  DecodedTag& tag = out.emplace_back();
  tag.line = raw.line;
  // Only the tag that turns the flag from false to true is marked; tags after it get false, and
  // next() adds the marks up again.
  const bool guessFailed = guessFailed_;
  // The value is decoded in place in the vector, so a failed one is taken off again.
  if (!decode(raw, tag.value)) {
    out.pop_back();
    return false;
  }
  tag.pointHadZ = lastPointHadZ_;
  tag.guessFailed = guessFailed_ && !guessFailed;
  return true;
}

bool TagDecoder::nextInRecord(db::TypedValue& value, std::size_t& line) {
  RawTag raw;
  if (error_ || !reader_.next(raw)) return false;
  if (raw.code == 0) {
    // The tag goes back undecoded, so keepingText_ and countedRecord_ still describe the record
    // just read until next() takes the new group 0.
    reader_.pushBack(raw);
    return false;
  }
  line = raw.line;
  return decode(raw, value);
}

// The reader's place alone would not do: the group 0 that set keepingText_ and countedRecord_ may
// lie before it and is not decoded again.
void TagDecoder::rewind(const Place& place) {
  reader_.rewind(place.reader);
  guessFailed_ = place.guessFailed;
  keepingText_ = place.keepingText;
  countedRecord_ = place.countedRecord;
  error_.reset();
}

bool TagDecoder::decode(const RawTag& tag, db::TypedValue& value) {
  value.code = tag.code;
  switch (kindOf(tag.code)) {
    case Kind::kString:
      // An escape may be cut between two of these groups, so they wait for decodeKeptText().
      if (keepingText_ && (tag.code == 1 || tag.code == 3)) {
        slot<std::string>(value).assign(tag.value);
        return true;
      }
      decodeText(tag.value, slot<std::string>(value));
      if (tag.code == 0) {
        keepingText_ = keepsTextRaw(value.str());
        // Record and section names are plain ASCII words, also once their escapes (\U+) are
        // decoded; anything else would not survive a save.
        std::string_view name = trimmedField(value.str());
        bool plain = !name.empty();
        // Refuses inner blanks, control characters and bytes from 0x80 on: where char is signed
        // those are negative and fail the first test, elsewhere the second.
        for (char c : name)
          plain = plain && c > ' ' && c < 0x7F;
        if (!plain) return fail(tag.line, "개체 이름이 잘못되었습니다 " + quotedFound(tag.value));
        countedRecord_ = countGroupsOf(name);
      }
      return true;
    case Kind::kPoint:
      return decodePoint(tag, value);
    case Kind::kDouble:
      switch (parseReal(tag.value, slot<double>(value))) {
        case Real::kOk:
          return true;
        case Real::kBad:
          return fail(tag.line,
                      codeText(tag.code) + "의 실수 값이 잘못되었습니다 " + quotedFound(tag.value));
        case Real::kNotFinite:
          // The infinity or NaN already sits in the slot.
          if (acceptNonFinite_) return true;
          return fail(tag.line, codeText(tag.code) + "의 실수 값이 유한한 수가 아닙니다 " +
                                    quotedFound(tag.value));
      }
      return true;
    case Kind::kInt16:
    case Kind::kInt32:
    case Kind::kInt64:
    case Kind::kBool: {
      // Each integer kind is parsed in 64 bits and then held to its own range, so a value too
      // large is told apart from text that is no number.
      std::int64_t number = 0;
      if (!parseInteger(tag.value, number)) {
        return fail(tag.line,
                    codeText(tag.code) + "의 정수 값이 잘못되었습니다 " + quotedFound(tag.value));
      }
      Kind kind = kindOf(tag.code);
      bool inRange = kind == Kind::kInt16   ? (number >= std::numeric_limits<std::int16_t>::min() &&
                                             number <= std::numeric_limits<std::int16_t>::max())
                     : kind == Kind::kInt32 ? (number >= std::numeric_limits<std::int32_t>::min() &&
                                               number <= std::numeric_limits<std::int32_t>::max())
                                            : true;
      // A SPLINE's 72 of 40000 is past 32767, but countedRecord_ is 5 and that entry lists 72, so
      // the 32-bit range applies. The same 40000 in a 16-bit code not listed fails.
      if (!inRange && kind == Kind::kInt16 && countedRecord_ &&
          isCountGroup(countedRecord_, tag.code)) {
        inRange = number >= std::numeric_limits<std::int32_t>::min() &&
                  number <= std::numeric_limits<std::int32_t>::max();
      }
      if (!inRange) {
        return fail(tag.line, codeText(tag.code) + "의 정수 값이 범위를 벗어났습니다 " +
                                  quotedFound(tag.value));
      }
      // Any number but 0 becomes 1; booleans have no range to fail.
      if (kind == Kind::kBool) number = number != 0;
      slot<std::int64_t>(value) = number;
      return true;
    }
    case Kind::kHandle:
    case Kind::kHandleOrString: {
      db::Handle handle;
      // An empty code 5 stays an empty string, while an empty reference such as a 330 goes to
      // parseHandle() and becomes the null handle.
      bool asText = kindOf(tag.code) == Kind::kHandleOrString && trimmedField(tag.value).empty();
      if (!asText && parseHandle(tag.value, handle)) {
        slot<db::Handle>(value) = handle;
        return true;
      }
      // Some writers put a name where a reference belongs; the document reader looks it up.
      decodeText(tag.value, slot<std::string>(value));
      return true;
    }
    case Kind::kBinary:
      if (!parseBinary(tag.value, slot<db::Binary>(value))) {
        return fail(tag.line, codeText(tag.code) + "의 이진 데이터가 16진수 쌍이 아닙니다 " +
                                  quotedFound(tag.value));
      }
      return true;
  }
  return true;
}

// A string that does not fit the encoding is no fault: the text is kept and reading goes on. It
// counts against the guess only while cp949 is both guessed and in use.
void TagDecoder::decodeText(std::string_view raw, std::string& out) {
  if (!decodeTagText(raw, encoding_, out) && guessing_ && encoding_ == Encoding::kCp949)
    guessFailed_ = true;
  if (spellings_) spellings_->note(raw, out, encoding_);
}

// Decodes the joined text in one go; the piece lengths serve only the note of how the file spelled
// it.
void TagDecoder::decodeKeptText(std::string_view raw, std::vector<std::size_t> pieces,
                                std::string& out) {
  if (!decodeTagText(raw, encoding_, out) && guessing_ && encoding_ == Encoding::kCp949)
    guessFailed_ = true;
  if (spellings_) spellings_->notePieces(raw, std::move(pieces), out, encoding_);
}

bool TagDecoder::decodePoint(const RawTag& x, db::TypedValue& value) {
  // Read in place: a point copied whole right after its coordinates were stored one by one
  // waits for the stores.
  geom::Point3d& point = slot<geom::Point3d>(value);
  // The slot may hold an earlier point, and Z may have no tag to overwrite it.
  point.z = 0;
  auto coordinate = [this](const RawTag& tag, double& out) {
    switch (parseReal(tag.value, out)) {
      case Real::kOk:
        return true;
      case Real::kBad:
        return fail(tag.line,
                    codeText(tag.code) + "의 좌표 값이 잘못되었습니다 " + quotedFound(tag.value));
      case Real::kNotFinite:
        if (acceptNonFinite_) return true;
        return fail(tag.line, codeText(tag.code) + "의 좌표 값이 유한한 수가 아닙니다 " +
                                  quotedFound(tag.value));
    }
    return false;
  };
  if (!coordinate(x, point.x)) return false;

  RawTag y;
  if (!reader_.next(y) || y.code != x.code + 10) {
    // The reader's own fault stands, as error() gives it when error_ is empty.
    if (reader_.error()) return false;
    std::size_t line = y.code != x.code + 10 && y.line != 0 ? y.line : x.line;
    if (y.line == 0 && pieceEnd_ != 0) line = pieceEnd_;  // the file goes on with a group 0
    return fail(
        line, codeText(x.code) + " 다음에 Y 좌표(" + std::to_string(x.code + 10) + ")가 없습니다");
  }
  if (!coordinate(y, point.y)) return false;

  lastPointHadZ_ = false;
  RawTag z;
  // Z is optional: after 10 and 20 only a 30 is taken, and any other tag goes back to the reader
  // for the next call. Running out of tags here leaves a valid point with Z 0; only a reader's
  // fault fails it.
  if (reader_.next(z)) {
    if (z.code == x.code + 20) {
      if (!coordinate(z, point.z)) return false;
      lastPointHadZ_ = true;
    } else {
      reader_.pushBack(z);
    }
  } else if (reader_.error()) {
    return false;
  }
  return true;
}

}  // namespace host::dxf
