// The headered data files of the drafting commands (wall types, steel sections, parking
// stalls): a fixed first line naming the table, then one row of fields per line, code page
// 949 (a file in UTF-8 is read as such), line feeds. Runs of commas and blanks separate fields.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// What one field of a row must hold: any text, an integer or a number (steel sizes such as
// "6.5"), numbers within [min, max]. A field that may be missing at the end of a row reads as
// empty text, or 0 for a number.
struct DataField {
  enum Kind { kText, kInteger, kNumber } kind = kText;
  double min = 0, max = 100000;
  bool mayBeMissing = false;
};
// The fields of a row of one kind of file, in order.
using DataRowShape = std::vector<DataField>;

enum class DataFileRead { kOk, kMissing, kWrongHeader, kError };

// The rows after the header, each split into its fields; a blank line holds no row. With a
// shape, a row missing fields the shape needs, one with more fields than the shape, or a number
// out of its range refuses the whole file:
// kError, with `detail` naming the file, the line and the field, so that a row that did not
// read cleanly is never written back changed. kWrongHeader (no rows) when the first line is not
// `header` exactly.
DataFileRead readHeaderedDataFile(const std::filesystem::path& file, const std::string& header,
                                  std::vector<std::vector<std::string>>& rows,
                                  std::string* detail = nullptr,
                                  const DataRowShape* shape = nullptr);

// The same over the file's text (UTF-8); `name` stands for the file in `detail`.
DataFileRead parseHeaderedDataText(std::string_view text, const std::string& header,
                                   std::vector<std::vector<std::string>>& rows,
                                   const std::string& name, std::string* detail = nullptr,
                                   const DataRowShape* shape = nullptr);

// Writes the header and the rows (fields joined by ", ") in one step: the file is complete or
// untouched. Rows another session saved since this one read the file are kept. False with
// `detail` (the file and the reason) on a failure (a character code page 949 cannot hold among
// them), which fails the run as well: printed here when no `detail` is asked for.
bool writeHeaderedDataFile(const std::filesystem::path& file, const std::string& header,
                           const std::vector<std::vector<std::string>>& rows,
                           std::string* detail = nullptr);

// Creates `file` with `text` (UTF-8, written in code page 949) when it does not exist; false
// with `detail` when it could not be made, failing the run as writeHeaderedDataFile does.
bool ensureHeaderedDataFile(const std::filesystem::path& file, const std::string& text,
                            std::string* detail = nullptr);

// The value of a field of kind `field` (an integer: digits with an optional sign; a number: a
// finite decimal), nullopt when it is none or out of range.
std::optional<double> dataFieldValue(std::string_view text, const DataField& field);
// Why `text` does not fit `field`, as a message names it: "0에서 100000 사이의 정수".
std::string dataFieldExpectation(const DataField& field);
// The integer of a field as C atoi reads it (sign and leading digits; else 0), as the dialogs
// take a typed or listed number.
int FieldInt(const std::string& text);

}  // namespace qv
