// Typed DXF tags: raw tags converted to group-code values, with the X/Y/Z tags of a point joined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "host/db/typed_value.h"
#include "host/dxf/dxf_error.h"
#include "host/dxf/tag_encoding.h"
#include "host/dxf/tag_reader.h"

namespace host::dxf {

class RawSpellings;
class RecordBuilder;
class ThreadedTags;
struct BuiltRecord;
struct DecodedTag;

// Gives each tag as the type its group code carries:
// - points (10-18, 110-112, 210, 1010-1013): X, Y (code + 10) and an optional Z (code + 20)
//   joined into one Point3d under the X code; other codes of the point ranges are doubles;
// - doubles, integers (range checked for 16- and 32-bit codes, but for the 16-bit counts of
//   the groups or records that follow them, as a table's entries or a spline's knots, which
//   are read in 32 bits; booleans as 0 or 1);
// - handles (5, 105, 1005) and references (320-369, 390-399, 480-481) as db::Handle, which the
//   document reader resolves to ids; a value that is not hexadecimal (an R12 dimension style's
//   arrow block, a text style named where its handle belongs) stays a string;
// - reals and coordinates only when finite;
// - binary chunks (310-319, 1004) as db::Binary;
// - strings in UTF-8, decoded from the current encoding with their \U+ and \M+ escapes, but
//   for an MTEXT's text (groups 3 and 1), which is given as the file holds it: its pieces are
//   decoded once joined (decodeKeptText), as an escape may be cut between two of them.
// The first fault ends the reading and is kept in error(), with its line.
class TagDecoder {
 public:
  explicit TagDecoder(std::string_view data, Encoding encoding = Encoding::kCp949);
  // Streams the file from a source (see TagReader).
  explicit TagDecoder(ByteSource source, Encoding encoding = Encoding::kCp949);
  // A piece of a text file (see TagReader::takeTags) whose lines run from firstLine to endLine,
  // where the file's next tag starts.
  TagDecoder(std::string_view piece, std::size_t firstLine, std::size_t endLine, Encoding encoding);
  ~TagDecoder();
  TagDecoder(const TagDecoder&) = delete;
  TagDecoder& operator=(const TagDecoder&) = delete;

  // Decodes the tags that follow on `workers` threads of their own, cut into pieces of about
  // pieceBytes (0: a size for the number of workers) before group 0 tags, up to a group 0 of
  // ENDSEC, SECTION or EOF (or anything that needs the reading tag by tag); next() gives the same
  // values, lines and faults as without. Does nothing for a binary file, with a value pushed back
  // or while decoding ahead. With a builder (which must outlive this decoder) the threads build the
  // records it can.
  void decodeAhead(unsigned workers, std::size_t pieceBytes,
                   const RecordBuilder* builder = nullptr);
  bool isDecodingAhead() const { return bool(ahead_); }
  // How far the file is read, in bytes, or while decoding ahead how far it is cut into pieces
  // (SIZE_MAX once the run is).
  std::size_t cutThrough() const;
  // The record whose group 0 next() gave last, when a decoding thread built it: next() then
  // goes on after the record. Valid until the following next().
  BuiltRecord* takeBuilt();
  // The record that follows, when a decoding thread built it (not always: null tells nothing
  // more); next() then goes on after it.
  BuiltRecord* nextBuilt();

  // The encoding of the strings that follow; the document reader switches it once the header
  // has told ($ACADVER, $DWGCODEPAGE).
  void setEncoding(Encoding encoding) { encoding_ = encoding; }
  Encoding encoding() const { return encoding_; }

  // The next value, and the line of its group code; false at the end or at an error.
  bool next(db::TypedValue& value, std::size_t* line = nullptr);
  // Appends every value that follows to `out` as next() gives them, each with its line, whether
  // a point had its Z and whether its string proved the guessed cp949 wrong; stops at the end
  // or at an error. For a decoder of a piece, neither decoding ahead nor holding a pushed value.
  void nextAll(std::vector<DecodedTag>& out);
  // Appends the next value to `out` as nextAll() does; false, with nothing added, at the end or
  // at an error.
  bool nextTag(std::vector<DecodedTag>& out);
  // The next value of the record being read, and the line of its group code; false at a group 0
  // (which next() then gives), at the end or at an error. For a decoder of a piece.
  bool nextInRecord(db::TypedValue& value, std::size_t& line);

  // A place in a piece to decode from again (see TagReader::Place); rewinding also forgets a
  // fault met since and a failed guess found since.
  struct Place {
    TagReader::Place reader;
    bool guessFailed = false;
    bool keepingText = false;
    std::uint8_t countedRecord = 0;
  };
  Place place() const { return {reader_.place(), guessFailed_, keepingText_, countedRecord_}; }
  void rewind(const Place& place);
  // Makes value the next one next() gives (one value of lookahead).
  void pushBack(db::TypedValue value, std::size_t line = 0);

  // Infinite and NaN reals pass while set (values the reader checks itself and can do without).
  void setAcceptNonFinite(bool accept) { acceptNonFinite_ = accept; }

  // The UTF-8 form of text next() gave as the file holds it (groups 3 and 1 of a record
  // keepsTextRaw names, joined; `pieces` the lengths of all but the last), as next() decodes
  // any other string.
  void decodeKeptText(std::string_view raw, std::vector<std::size_t> pieces, std::string& out);

  // Whether the last point next() gave had its Z tag in the file (LWPOLYLINE vertices do not).
  bool lastPointHadZ() const { return lastPointHadZ_; }

  // Where the strings decoded from now on note how the file spelled them (see RawSpellings);
  // null for nowhere. It must outlive this decoder.
  void setRawSpellings(RawSpellings* spellings) { spellings_ = spellings; }

  // A file that does not name its code page is read as cp949 on a guess; guessFailed() tells
  // when a string was not cp949 (the file is then better read as ANSI_1252).
  void setGuessing(bool guessing) { guessing_ = guessing; }
  bool guessFailed() const { return guessFailed_; }
  bool isBinary() const { return reader_.isBinary(); }

  const std::optional<DxfError>& error() const { return error_ ? error_ : reader_.error(); }
  // The line after the last tag read.
  std::size_t nextLine() const;
  // How far the file has been read, in bytes (while decoding ahead, as far as it was cut).
  std::size_t offset() const { return reader_.offset(); }

 private:
  bool decode(const RawTag& tag, db::TypedValue& value);
  bool decodePoint(const RawTag& x, db::TypedValue& value);
  void decodeText(std::string_view raw, std::string& out);
  bool fail(std::size_t line, std::string message);

  TagReader reader_;
  std::unique_ptr<ThreadedTags> ahead_;
  std::size_t pieceEnd_ = 0;  // a piece's: the line of the tag after it
  Encoding encoding_;
  RawSpellings* spellings_ = nullptr;
  std::optional<DxfError> error_;
  db::TypedValue pending_;
  std::size_t pendingLine_ = 0;
  bool hasPending_ = false;
  bool lastPointHadZ_ = false;
  bool guessing_ = false;
  bool guessFailed_ = false;
  bool acceptNonFinite_ = false;
  bool keepingText_ = false;        // the last group 0 named a record keepsTextRaw names
  std::uint8_t countedRecord_ = 0;  // the last group 0's kind of counts, when it has them
};

// Whether a record's text (groups 3 and 1) is given as the file holds it: MTEXT's.
bool keepsTextRaw(std::string_view recordName);

}  // namespace host::dxf
