/*
 * Reads and writes phrase libraries whose lines are fixed-width records: text, justification,
 * height and style, counted in code page 949 columns although the strings are UTF-8. A record
 * keeps only its whole line; the getters cut a field out of it and the setters rebuild it through
 * rewrite(). The layout is not stored in the record, so each call must pass the one that the line
 * was made with.
 */
#include "detail/draw3/text_record_file.h"

#include "host/os/codepage.h"
#include "host/os/codepage_length.h"
#include "host/os/paths.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/info_data_file.h"
#include "runtime/shared_text_file.h"
#include "runtime/text_lines.h"

namespace qv::detail {

namespace draw3 {

namespace {

// Calls each(character, its code page 949 columns) for each character of UTF-8 text.
template <typename Each>
void eachColumnCharacter(std::string_view text, Each each) {
  // Each turn must take at least one byte off the text, or the loop would not end.
  while (!text.empty()) {
    char32_t c;
    const std::size_t length = host::os::decodeUtf8(text, c);
    const std::string_view one = text.substr(0, length);
    each(one, host::os::cp949Length(one));
    text.remove_prefix(length);
  }
}

// The characters of a line wholly within columns [start, start + width), as Cp949Line::field
// cuts a line of code page 949 bytes.
std::string columnField(std::string_view line, std::size_t start, std::size_t width) {
  std::string out;
  std::size_t at = 0;
  eachColumnCharacter(line, [&](std::string_view c, std::size_t columns) {
    // The npos test has to come first: start + npos would wrap round to start - 1 and drop
    // everything. A character that crosses either edge is left out whole: of two Hangul syllables,
    // two columns each, a width of 3 keeps the first.
    if (at >= start && (width == std::string::npos || at + columns <= start + width)) out += c;
    at += columns;
  });
  return out;
}

// Text cut after its last whole character within `width` columns and padded with blanks to it.
std::string paddedField(std::string_view text, std::size_t width) {
  std::string out = columnField(text, 0, width);
  const std::size_t columns = host::os::cp949Length(out);
  // The sizes are unsigned, so the subtraction is made only when there is room left.
  out.append(width > columns ? width - columns : 0, ' ');
  return out;
}

}  // namespace

const RecordLayout& leaderLibraryLayout() {
  static const RecordLayout layout{"LTLIB.DAT", 51, 3, 3, 10, 9, "L", "3", "HGTXT"};
  return layout;
}

// With 31 columns of text the style starts at 31 + 3 + 3 = 37, against 57 in the leader library,
// so the two layouts cannot be exchanged.
const RecordLayout& textLibraryLayout() {
  static const RecordLayout layout{"TLIB.DAT", 31, 3, 3, 9, 9, "M", "4", "HGTXT"};
  return layout;
}

PhraseRecord::PhraseRecord(const RecordLayout& layout, const std::string& text,
                           const std::string& just, const std::string& height,
                           const std::string& style) {
  rewrite(layout, text, just, height, style);
}

// The line is taken unchecked and unpadded. A short one gives short or empty fields until a setter
// rebuilds it at full width.
PhraseRecord PhraseRecord::fromLine(std::string line) {
  PhraseRecord r;
  r.line_ = std::move(line);
  return r;
}

std::string PhraseRecord::field(std::size_t start, std::size_t width) const {
  return columnField(line_, start, width);
}

// Fields come back with their padding blanks; a caller that compares or shows them has to allow
// for that.
std::string PhraseRecord::text(const RecordLayout& l) const {
  return field(0, l.textWidth);
}
std::string PhraseRecord::just(const RecordLayout& l) const {
  return field(l.justStart(), l.justWidth);
}
std::string PhraseRecord::height(const RecordLayout& l) const {
  return field(l.heightStart(), l.heightWidth);
}
std::string PhraseRecord::style(const RecordLayout& l) const {
  return field(l.styleStart(), l.styleReadWidth);
}

void PhraseRecord::setText(const RecordLayout& l, const std::string& value) {
  // The style is carried over at styleWidth and not through style(), which cuts at styleReadWidth,
  // so that changing another field keeps all its columns.
  rewrite(l, value, just(l), height(l), field(l.styleStart(), l.styleWidth));
}
void PhraseRecord::setJust(const RecordLayout& l, const std::string& value) {
  rewrite(l, text(l), value, height(l), field(l.styleStart(), l.styleWidth));
}
void PhraseRecord::setHeight(const RecordLayout& l, const std::string& value) {
  rewrite(l, text(l), just(l), value, field(l.styleStart(), l.styleWidth));
}
void PhraseRecord::setStyle(const RecordLayout& l, const std::string& value) {
  rewrite(l, text(l), just(l), height(l), value);
}

void PhraseRecord::rewrite(const RecordLayout& l, const std::string& text, const std::string& just,
                           const std::string& height, const std::string& style) {
  // Whatever stands beyond the record's columns is kept, and it must be read before line_ is
  // replaced. For a new record line_ is still empty, and so is the tail.
  const std::string tail = field(l.recordWidth(), std::string::npos);
  line_ = paddedField(text, l.textWidth) + paddedField(just, l.justWidth) +
          paddedField(height, l.heightWidth) + paddedField(style, l.styleWidth) + tail;
}

std::filesystem::path recordFilePath(const RecordLayout& layout) {
  return qv::infoDataFilePath(layout.fileName);
}

bool readRecordFile(const std::filesystem::path& file, PhraseList& out) {
  std::string text;
  std::vector<std::string> badLines;
  if (qv::readSharedTextFile(file, text, &badLines) != qv::SharedTextRead::kOk) return false;
  for (const std::string& line : badLines)
    qv::print("\n" + line);
  // Cleared only after a successful read, so a failed one leaves the caller's list as it was.
  out.clear();
  // Empty lines make no record, so the next save drops them from the file.
  for (const std::string& line : qv::textLines(text))
    if (!line.empty()) out.push_back(PhraseRecord::fromLine(line));
  return true;
}

bool writeRecordFile(const std::filesystem::path& file, const PhraseList& list,
                     std::string* detail) {
  std::string text;
  for (const PhraseRecord& r : list)
    text += r.line() + "\n";
  qv::WriteResult written = qv::writeSharedTextFile(file, text);
  if (written.ok()) return true;
  // Without detail the failure is reported here; with it the caller receives the message to show.
  if (!detail) return written.report();
  *detail = written.message();
  return written.shown();
}

}  // namespace draw3

}  // namespace qv::detail
