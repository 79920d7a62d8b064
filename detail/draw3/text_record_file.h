// The phrase record files of the two text libraries: fixed byte columns of code page 949 text,
// one record a line (text, justification, height, style), each field padded with blanks. A file
// a UTF-8 editor saved is read and written by the columns of its code page 949 form all the same
// (a character that code page lacks taking the one byte of the '?' it would be).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace qv::detail {

namespace draw3 {

// The columns of one library's file and the values of a record the editor makes.
struct RecordLayout {
  const char* fileName;  // in the Info folder
  std::size_t textWidth, justWidth, heightWidth, styleWidth;
  std::size_t styleReadWidth;  // the style is read from this many of its columns
  const char* newJust;
  const char* newHeight;
  const char* newStyle;
  std::size_t justStart() const { return textWidth; }
  std::size_t heightStart() const { return textWidth + justWidth; }
  std::size_t styleStart() const { return textWidth + justWidth + heightWidth; }
  std::size_t recordWidth() const { return styleStart() + styleWidth; }
};

// LTLIB.DAT: "%-51s%-3s%-3s%-10s", new records "", "L", "3", "HGTXT".
const RecordLayout& leaderLibraryLayout();
// TLIB.DAT: "%-31s%-3s%-3s%-9s", new records "", "M", "4", "HGTXT".
const RecordLayout& textLibraryLayout();

// One record: its line as the file holds it (UTF-8, without the line end). A line longer than a
// record is kept whole, so nothing of it is lost when the list is written back.
class PhraseRecord {
 public:
  PhraseRecord() = default;
  PhraseRecord(const RecordLayout& layout, const std::string& text, const std::string& just,
               const std::string& height, const std::string& style);
  static PhraseRecord fromLine(std::string line);

  const std::string& line() const { return line_; }
  bool empty() const { return line_.empty(); }

  // The fields in UTF-8 as they stand in the line, filling blanks included.
  std::string text(const RecordLayout& l) const;
  std::string just(const RecordLayout& l) const;
  std::string height(const RecordLayout& l) const;
  std::string style(const RecordLayout& l) const;

  // Rewrites the line with one field changed (cut at a character boundary within its width);
  // what stands past the record's width is kept.
  void setText(const RecordLayout& l, const std::string& value);
  void setJust(const RecordLayout& l, const std::string& value);
  void setHeight(const RecordLayout& l, const std::string& value);
  void setStyle(const RecordLayout& l, const std::string& value);

 private:
  std::string field(std::size_t start, std::size_t width) const;
  void rewrite(const RecordLayout& l, const std::string& text, const std::string& just,
               const std::string& height, const std::string& style);
  std::string line_;
};

using PhraseList = std::vector<PhraseRecord>;

// "<Info>/<fileName>" (GetQuarventLocation role 8).
std::filesystem::path recordFilePath(const RecordLayout& layout);

// Every non-empty line of the file, whole (a last line without a line end included; a CR before
// the line end dropped); a line with a stray byte, which a save gives back, is named. False when
// the file cannot be read.
bool readRecordFile(const std::filesystem::path& file, PhraseList& out);
// Every record line followed by a line end, in list order, in the file's coding and line ends
// (code page 949 for a new file). The records another session saved since this one read the
// file are kept. The old file stays whole when the write fails or a code page 949 file cannot
// hold a character of a record: false, with `detail` naming the file and the reason (the
// characters), and the run fails; without `detail` it is printed here.
bool writeRecordFile(const std::filesystem::path& file, const PhraseList& list,
                     std::string* detail = nullptr);

}  // namespace draw3

}  // namespace qv::detail
