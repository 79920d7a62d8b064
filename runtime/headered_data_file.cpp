/*
 * Reads and writes tables kept as text: one header line, then rows of fields. Reading passes the
 * file's text to parseHeaderedDataText, which checks the header, splits each line and, given a
 * shape, fills the missing end fields before it tests the row. One bad row empties the result, so
 * a caller gets the whole table or none of it. Writing refuses a relative path first, then hands
 * the complete text to writeSharedTextFile.
 */
#include "runtime/headered_data_file.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "runtime/shared_text_file.h"

namespace qv {
namespace {

// Runs of commas and blanks separate fields.
std::vector<std::string> splitDataFields(std::string_view line) {
  // A field is stored when it is not empty, so "a, b,,c" gives a, b and c. A text holding a blank
  // comes apart into two fields.
  std::vector<std::string> fields;
  std::string field;
  for (char ch : line) {
    if (ch == ',' || ch == ' ' || ch == '\t') {
      if (!field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field += ch;
    }
  }
  // The last field has no separator after it to store it.
  if (!field.empty()) fields.push_back(field);
  return fields;
}

std::string wholeNumberText(double value) {
  // By way of an integer, 100000 reads "100000"; to_string of the double would give
  // "100000.000000".
  return std::to_string(std::int64_t(value));
}

// Fields the shape lets a row leave out, filled in as they read: empty text, or 0.
void fillMissingFields(std::vector<std::string>& fields, const DataRowShape& shape) {
  // Stops at the first field that is required. With four fields of which the last two may be
  // missing, a row of two is filled to four, while a row of one stays at one and fails the count
  // in rowProblem. The size test must come first, as it guards the index.
  while (fields.size() < shape.size() && shape[fields.size()].mayBeMissing)
    fields.push_back(shape[fields.size()].kind == DataField::kText ? "" : "0");
}

// What is wrong with a row, naming the field; empty when it fits the shape.
std::string rowProblem(const std::vector<std::string>& fields, const DataRowShape& shape) {
  if (fields.size() != shape.size())
    return "값이 " + std::to_string(fields.size()) +
           "개 있습니다: " + std::to_string(shape.size()) + "개여야 합니다";
  // The counts are equal by now, so one index serves both lists. The message counts fields from 1.
  for (std::size_t i = 0; i < shape.size(); ++i)
    if (!dataFieldValue(fields[i], shape[i]))
      return std::to_string(i + 1) + "번째 값 \"" + fields[i] + "\"은(는) " +
             dataFieldExpectation(shape[i]) + "여야 합니다";
  return {};
}

// Data files live in the install's Info folder: without an install the path is relative, and
// writing it would leave the file wherever the program was started.
bool refusedOutsideInstall(const std::filesystem::path& file, std::string* detail) {
  if (file.is_absolute()) return false;
  if (detail)
    *detail = file.string() + ": 설치 기록이 없거나 읽을 수 없어 설치 폴더를 알 수 없습니다.";
  return true;
}

// A failed write fails the run either way: printed here, or handed to the caller's box in
// `detail`.
bool saidOrHandedOver(WriteResult written, std::string* detail) {
  if (written.ok()) return true;
  if (!detail) return written.report();
  *detail = written.message();
  return written.shown();
}

}  // namespace

std::optional<double> dataFieldValue(std::string_view text, const DataField& field) {
  // Any text fits; the 0.0 says no more than that the field is valid.
  if (field.kind == DataField::kText) return 0.0;
  // from_chars takes a minus sign but no plus, so "+5" would fail without this.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  double value = 0;
  if (field.kind == DataField::kInteger) {
    std::int64_t n = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    // The whole field must be used up: "12a" stops after 12 and is refused. A number too large for
    // 64 bits sets ec.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    value = double(n);
  } else {
    // The fixed format takes no exponent, so "1e3" stops after the 1 and is refused. It still
    // reads "inf" and "nan", hence the isfinite test; a NaN would pass both range comparisons
    // below.
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
      return std::nullopt;
  }
  // Both limits are allowed: with 0 and 100000, "100000" passes and "-1" does not.
  if (value < field.min || value > field.max) return std::nullopt;
  return value;
}

std::string dataFieldExpectation(const DataField& field) {
  const std::string range =
      wholeNumberText(field.min) + "에서 " + wholeNumberText(field.max) + " 사이의 ";
  switch (field.kind) {
    case DataField::kInteger:
      return range + "정수";
    case DataField::kNumber:
      return range + "수";
    case DataField::kText:
      break;
  }
  return "글자";
}

DataFileRead readHeaderedDataFile(const std::filesystem::path& file, const std::string& header,
                                  std::vector<std::vector<std::string>>& rows, std::string* detail,
                                  const DataRowShape* shape) {
  // Cleared before the read, so a missing or unreadable file leaves none of the caller's old rows
  // behind.
  rows.clear();
  std::string text;
  switch (readSharedTextFile(file, text)) {
    case SharedTextRead::kMissing:
      return DataFileRead::kMissing;
    case SharedTextRead::kError:
      if (detail) *detail = file.string() + ": 읽을 수 없습니다.";
      return DataFileRead::kError;
    case SharedTextRead::kOk:
      break;
  }
  return parseHeaderedDataText(text, header, rows, file.string(), detail, shape);
}

// A file of another kind: the drafter is told which file and what its first line should be.
static DataFileRead wrongHeader(const std::string& name, const std::string& header,
                                std::string* detail) {
  if (detail) *detail = name + ": 첫 줄이 \"" + header + "\"이 아닙니다.";
  return DataFileRead::kWrongHeader;
}

DataFileRead parseHeaderedDataText(std::string_view text, const std::string& header,
                                   std::vector<std::vector<std::string>>& rows,
                                   const std::string& name, std::string* detail,
                                   const DataRowShape* shape) {
  rows.clear();
  std::size_t pos = 0, lineNumber = 0;
  bool first = true;
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, (eol == std::string_view::npos ? text.size() : eol) - pos);
    pos = eol == std::string_view::npos ? text.size() : eol + 1;
    ++lineNumber;
    // Files with CR LF line ends must match the header as well, and the CR would otherwise stick
    // to the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      if (line != header) return wrongHeader(name, header, detail);
      first = false;
      continue;
    }
    std::vector<std::string> fields = splitDataFields(line);
    if (fields.empty()) continue;
    if (shape) {
      fillMissingFields(fields, *shape);
      if (std::string problem = rowProblem(fields, *shape); !problem.empty()) {
        // Drops the good rows read before this one too.
        rows.clear();
        if (detail)
          *detail = name + ": " + std::to_string(lineNumber) + "번째 줄의 " + problem + ".";
        return DataFileRead::kError;
      }
    }
    rows.push_back(std::move(fields));
  }
  // An empty text never enters the loop, so the header is still awaited here.
  if (first) return wrongHeader(name, header, detail);
  return DataFileRead::kOk;
}

bool writeHeaderedDataFile(const std::filesystem::path& file, const std::string& header,
                           const std::vector<std::vector<std::string>>& rows, std::string* detail) {
  if (refusedOutsideInstall(file, detail)) return false;
  std::string text = header + "\n";
  for (const auto& row : rows) {
    // The row {"a", "b"} becomes "a, b", which splitDataFields turns back into the same two
    // fields.
    for (std::size_t i = 0; i < row.size(); ++i)
      text += (i ? ", " : "") + row[i];
    text += "\n";
  }
  return saidOrHandedOver(writeSharedTextFile(file, text), detail);
}

// Has no range or error check: "12a" gives 12 here, where dataFieldValue refuses it.
int FieldInt(const std::string& text) {
  return std::atoi(text.c_str());
}

bool ensureHeaderedDataFile(const std::filesystem::path& file, const std::string& text,
                            std::string* detail) {
  if (refusedOutsideInstall(file, detail)) return false;
  std::error_code ec;
  // An existing file is kept whatever it holds. The error_code form is used so that the test does
  // not throw.
  if (std::filesystem::exists(file, ec)) return true;
  std::string made = text;
  return saidOrHandedOver(writeSharedTextFile(file, made), detail);
}

}  // namespace qv
