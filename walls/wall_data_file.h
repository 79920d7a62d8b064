// The wall type file Qv9Wall.Dat, a headered data file, with its default rows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/headered_data_file.h"

namespace qv::walls {

inline constexpr const char* kWallDataHeader = "//QUARVENT v9.0 Wall Data File.";

// One wall type: name, A (B + C + D), B, C, D as texts.
struct WallTypeRow {
  std::string name, a, b, c, d;
};

// The Info folder's Qv9Wall.Dat.
std::filesystem::path wallDataFilePath();
// A row: the name, then A, B, C and D, integers from 0 to 100000.
const qv::DataRowShape& wallRowShape();

// The default wall type file's text (UTF-8), exactly as it is created.
std::string defaultWallDataText();
// Creates the file with the default rows when it does not exist; false with `detail` when it
// could not be made.
bool ensureWallDataFileExists(std::string* detail = nullptr);

// Fields of a row: padded for the wall type combo ("%-15s" name, "%-4s" numbers) or plain.
void SplitWallRow(const std::vector<std::string>& fields, std::string& name, std::string& a,
                  std::string& b, std::string& c, std::string& d);
void SplitWallRowPlain(const std::vector<std::string>& fields, std::string& name, std::string& a,
                       std::string& b, std::string& c, std::string& d);

// Index of the first row that is no wall (B 0, or only one of C and D 0, or a thickness that is
// no integer from 0 to 100000); -1 when all are.
int firstBadWallRow(const std::vector<WallTypeRow>& rows);
// Index of the first row whose name holds a blank or a comma (it would read back as two
// fields); -1 when none does.
int firstBadWallName(const std::vector<WallTypeRow>& rows);

}  // namespace qv::walls
