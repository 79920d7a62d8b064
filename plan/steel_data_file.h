// The steel section file Qv9Steel.Dat of the Info folder: a headered data file whose rows are
// H, B, t1, t2 as texts ("300,150,6.5,9"), numbered from 0 in file order.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace qv::plan {

inline constexpr const char* kSteelDataHeader = "//QUARVENT v9.0 Steel Data File.";

// H, B, t1, t2 as they stand in the file.
using SteelRow = std::array<std::string, 4>;

std::filesystem::path steelDataFilePath();
// The file's text exactly as it is created: the header and the 40 default rows.
std::string defaultSteelDataText();
// Creates the file with the default rows when it does not exist; false with `detail` when it
// could not be made.
bool ensureSteelDataFileExists(std::string* detail = nullptr);

enum class SteelFileRead { kOk, kWrongHeader, kError };
// The rows after the header (a short row padded with empty fields, further fields dropped,
// lines holding no field skipped). kWrongHeader (no rows) when the first line is not the
// header exactly; kError with `detail` when the file cannot be read (a missing file included).
SteelFileRead readSteelRows(std::vector<SteelRow>& rows, std::string* detail = nullptr);
// Rewrites the file, each row as "%s, %s, %s, %s": complete or untouched. False with `detail`.
bool writeSteelRows(const std::vector<SteelRow>& rows, std::string* detail = nullptr);

// H, B, t1, t2 by the integer conversion ("6.5" gives 6).
std::array<int, 4> steelRowValues(const SteelRow& row);

// The message boxes of a failed write and a failed read.
void showSteelFileCreateError(const std::string& detail);
void showSteelFileReadError(const std::string& detail);

}  // namespace qv::plan
