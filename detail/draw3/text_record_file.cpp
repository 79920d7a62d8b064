#include "detail/draw3/text_record_file.h"

#include "host/os/codepage.h"
#include "host/os/paths.h"
#include "host/os/text_columns.h"
#include "runtime/dcl_helpers.h"
#include "runtime/info_data_file.h"
#include "runtime/shared_text_file.h"
#include "runtime/text_lines.h"

namespace qv::detail {

namespace draw3 {

const RecordLayout& leaderLibraryLayout() {
  static const RecordLayout layout{"LTLIB.DAT", 51, 3, 3, 10, 9, "L", "3", "HGTXT"};
  return layout;
}

const RecordLayout& textLibraryLayout() {
  static const RecordLayout layout{"TLIB.DAT", 31, 3, 3, 9, 9, "M", "4", "HGTXT"};
  return layout;
}

PhraseRecord::PhraseRecord(const RecordLayout& layout, const std::string& text,
                           const std::string& just, const std::string& height,
                           const std::string& style) {
  rewrite(layout, text, just, height, style);
}

PhraseRecord PhraseRecord::fromBytes(std::string bytes, std::vector<char32_t> unheld) {
  PhraseRecord r;
  r.bytes_ = std::move(bytes);
  r.unheld_ = std::move(unheld);
  return r;
}

std::string PhraseRecord::field(std::size_t start, std::size_t width) const {
  return host::os::Cp949Line::fromBytes(bytes_).field(start, width);
}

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
  using host::os::padField;
  const std::string tail = bytes_.size() > l.recordWidth() ? bytes_.substr(l.recordWidth()) : "";
  bytes_ = padField(text, l.textWidth) + padField(just, l.justWidth) +
           padField(height, l.heightWidth) + padField(style, l.styleWidth) + tail;
}

std::filesystem::path recordFilePath(const RecordLayout& layout) {
  return qv::infoDataFilePath(layout.fileName);
}

bool readRecordFile(const std::filesystem::path& file, PhraseList& out) {
  std::string text;
  if (qv::readSharedTextFile(file, text) != qv::SharedTextRead::kOk) return false;
  out.clear();
  for (const std::string& line : qv::textLines(text)) {
    if (line.empty()) continue;
    std::string bytes;
    std::vector<char32_t> unheld;
    host::os::utf8ToCp949(line, bytes, &unheld);
    out.push_back(PhraseRecord::fromBytes(std::move(bytes), std::move(unheld)));
  }
  return true;
}

bool writeRecordFile(const std::filesystem::path& file, const PhraseList& list,
                     std::string* detail) {
  std::vector<char32_t> unheld;
  std::string text, line;
  for (const PhraseRecord& r : list) {
    unheld.insert(unheld.end(), r.unheld().begin(), r.unheld().end());
    host::os::cp949ToUtf8(r.bytes(), line);
    text += line + "\n";
  }
  qv::WriteResult written =
      unheld.empty() ? qv::writeSharedTextFile(file, text)
                     : qv::WriteResult::refused(file, qv::unsavableCharactersReason(unheld));
  if (written.ok()) return true;
  if (!detail) return written.report();
  *detail = written.message();
  return written.shown();
}

}  // namespace draw3

}  // namespace qv::detail
