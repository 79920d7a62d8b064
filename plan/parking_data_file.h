// The stall size file Qv9Parking.Dat of the Info folder: a headered data file whose rows are
// type ("A유형", "B유형"), name, width A, length B and the wheel stop's C, D and E.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace qv::plan {

inline constexpr const char* kParkingDataHeader = "//QUARVENT v9.0 Parking Data File.";
// The size combo of the drawing dialog holds at most this many rows.
inline constexpr int kParkingComboRows = 200;

// The seven fields of a row as they stand in the file.
using ParkingRow = std::array<std::string, 7>;

std::filesystem::path parkingDataFilePath();
// The file's text (UTF-8) exactly as it is created: the header and the four default rows.
std::string defaultParkingDataText();
// Creates the file with the default rows when it does not exist; false with `detail` when it
// could not be made.
bool ensureParkingDataFileExists(std::string* detail = nullptr);

enum class ParkingFileRead { kOk, kMissing, kWrongHeader, kError };
// The rows after the header (a short row padded with empty fields, further fields dropped,
// lines holding no field skipped). kWrongHeader (no rows) when the first line is not the
// header exactly; kError with `detail` when the file cannot be read.
ParkingFileRead readParkingRows(std::vector<ParkingRow>& rows, std::string* detail = nullptr);
// Rewrites the file, each row as "%s, %s, %s, %s, %s, %s, %s": complete or untouched.
bool writeParkingRows(const std::vector<ParkingRow>& rows, std::string* detail = nullptr);

// The texts the size combo shows: the type as it is, the name in 15 columns, A, B and C in 6,
// D and E in 4 (columns of the file's code page; a longer field stays whole).
ParkingRow padParkingRow(const ParkingRow& row);
// 0 for "A유형", 1 for "B유형", -1 for any other type.
int parkingRowType(const std::string& type);

// Whether a cell edit of the set-up list may stand: `message` is the refusal shown (empty for
// a type cell, which is never edited). Equal values pass every comparison.
bool acceptParkingCellEdit(const ParkingRow& row, int column, const std::string& text,
                           std::string& message);

// The message boxes of a failed write and a failed read.
void showParkingFileCreateError(const std::string& detail);
void showParkingFileReadError(const std::string& detail);

}  // namespace qv::plan
