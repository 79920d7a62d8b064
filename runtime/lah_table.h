// Reader of the layer assignment table (Default.lah): fixed byte columns of code page 949 text,
// read line by line as the drafting commands read it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// One row of the table with every field trimmed of blanks (UTF-8).
struct LahRow {
  std::string code;         // bytes 0-2
  std::string description;  // bytes 3-35
  std::string layer;        // bytes 36-50
  std::string color;        // bytes 51-62, decimal text
  std::string linetype;     // bytes 63-72
};

// Byte columns of a row.
inline constexpr std::size_t kLahCodeStart = 0, kLahCodeWidth = 3;
inline constexpr std::size_t kLahDescriptionStart = 3, kLahDescriptionWidth = 33;
inline constexpr std::size_t kLahLayerStart = 36, kLahLayerWidth = 15;
inline constexpr std::size_t kLahColorStart = 51, kLahColorWidth = 12;
inline constexpr std::size_t kLahLinetypeStart = 63, kLahLinetypeWidth = 10;
// A line longer than this is no row of a table (a damaged or foreign file): it is skipped.
inline constexpr std::size_t kLahLineLimit = 4096;

// The lines of a table, each with its line feed; a CR before a line feed is dropped, as a
// text-mode read does. A line is read whole, so a row longer than 79 bytes stays one row (the
// layer lists' reader reads it so too). Lines longer than kLahLineLimit are left out, their
// 1-based numbers added to `skipped`.
std::vector<std::string> splitLahPieces(std::string_view bytes,
                                        std::vector<std::size_t>* skipped = nullptr);

// Blanks (spaces, tabs, line ends) cut from both ends, or from the end only.
std::string trimBlanks(std::string_view text);
std::string trimTrailingBlanks(std::string_view text);
// The text up to its first blank, after trimming.
std::string firstWord(std::string_view text);

// Cuts one piece (cp949 bytes) into its fields. With keepLeadingBlanks only trailing blanks are
// cut, as the older readers of the measuring module do.
LahRow parseLahRow(std::string_view cp949Piece, bool keepLeadingBlanks = false);

// Every row of a table file in file order; nullopt when the file cannot be read. The path is
// found without regard to case. The rows are kept until the file changes; lines skipped as too
// long are said once, when the file is read.
std::optional<std::vector<LahRow>> readLahTable(const std::filesystem::path& file,
                                                bool keepLeadingBlanks = false);

// "Default.lah" in the Info folder (GetQuarventLocation role 8), as the main module reads it.
std::filesystem::path infoLahPath();
// The table the module variants read: the Info folder's by default; a build that reads the
// install folder's "default.lah" sets its path once at drawing start.
std::filesystem::path lahTablePath();
void setLahTablePath(std::filesystem::path path);  // empty: back to the Info folder's

// The first row whose code equals `code` without regard to case; null when none does.
const LahRow* findLahRow(const std::vector<LahRow>& rows, std::string_view code);

}  // namespace qv
