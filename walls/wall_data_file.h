// The headered data files of the drafting commands (a fixed first line naming the table, then
// one row of comma-separated fields per entry, code page 949, line feeds) and the wall type
// file Qv9Wall.Dat with its default rows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

inline constexpr const char* kWallDataHeader = "//QUARVENT v9.0 Wall Data File.";

// One wall type: name, A (B + C + D), B, C, D as texts.
struct WallTypeRow {
  std::string name, a, b, c, d;
};

enum class DataFileRead { kOk, kMissing, kWrongHeader, kError };

// The Info folder's Qv9Wall.Dat.
std::filesystem::path WallDataFilePath();

// The rows after the header, each split into its fields (runs of commas and blanks separate
// them); kWrongHeader when the first line is not `header` exactly, rows then empty. `detail`
// holds what failed for kError and kWrongHeader (the file and what is wrong with it).
DataFileRead ReadHeaderedDataFile(const std::filesystem::path& file, const std::string& header,
                                  std::vector<std::vector<std::string>>& rows,
                                  std::string* detail = nullptr);
// Writes the header and the rows (fields joined by ", ") in one step: the file is complete or
// untouched. False with `detail` on a failure.
bool WriteHeaderedDataFile(const std::filesystem::path& file, const std::string& header,
                           const std::vector<std::vector<std::string>>& rows,
                           std::string* detail = nullptr);

// Creates `file` with `text` (UTF-8, written in code page 949) when it does not exist; false
// with `detail` when it could not be made.
bool EnsureHeaderedDataFile(const std::filesystem::path& file, const std::string& text,
                            std::string* detail = nullptr);

// The default wall type file's text (UTF-8), exactly as it is created.
std::string DefaultWallDataText();
// Creates the file with the default rows when it does not exist; false with `detail` when it
// could not be made.
bool EnsureWallDataFileExists(std::string* detail = nullptr);

// Fields of a row: padded for the wall type combo ("%-15s" name, "%-4s" numbers) or plain.
void SplitWallRow(const std::vector<std::string>& fields, std::string& name, std::string& a,
                  std::string& b, std::string& c, std::string& d);
void SplitWallRowPlain(const std::vector<std::string>& fields, std::string& name, std::string& a,
                       std::string& b, std::string& c, std::string& d);

// The integer of a field as C atoi reads it (sign and leading digits; else 0).
int FieldInt(const std::string& text);
// Index of the first row that is no wall (B 0, or only one of C and D 0); -1 when all are.
int FirstBadWallRow(const std::vector<WallTypeRow>& rows);
// Index of the first row whose name holds a blank or a comma (it would read back as two
// fields); -1 when none does.
int FirstBadWallName(const std::vector<WallTypeRow>& rows);
