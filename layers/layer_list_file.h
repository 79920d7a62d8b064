// The layer controller's layer lists: named ".LAH" files of the layer assignment table's fixed
// byte columns in the install folder, read into rows and written back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/write_failure.h"

namespace qv::layerconv {

// One row of a list (UTF-8 texts). `layerFrom` never goes to the list file: it lives in the
// module's settings file.
struct LayerListRow {
  std::string code;
  std::string description;
  std::string layer;      // the conversion target ("LayerTo")
  std::string layerFrom;  // comma-separated drawing layers to convert into `layer`
  std::string linetype;
  int color = 0;
};

// Byte widths of the columns a writer pads to; the linetype runs to the end of the line.
inline constexpr std::size_t kCodeWidth = 3, kDescriptionWidth = 33, kLayerWidth = 15,
                             kColorWidth = 12;
inline constexpr std::size_t kLinetypeStart =
    kCodeWidth + kDescriptionWidth + kLayerWidth + kColorWidth;

// A row's fields as the pages' lists show them (the colour as "%d").
enum class RowField { kNone, kCode, kDescription, kLayer, kLayerFrom, kColor, kLinetype };
std::string rowFieldText(const LayerListRow& row, RowField field);

// The install folder with a trailing separator, or "" without an install record.
std::string GetLayerListFolder();
// The list file of `name` as it lies in the folder (any case), else "<folder><name>.LAH".
std::filesystem::path layerListPath(std::string_view name);
// The titles of the folder's list files in upper case, sorted; empty without a folder.
std::vector<std::string> layerListNames();

// Fills `row` from one line of cp949 bytes: the fields cut at their byte columns, trailing
// blanks removed, the colour's leading digits (0 when none or not a colour 1 to 255). With
// `fromDrawing`, a layer of that name in the working drawing gives its colour and its linetype
// in upper case.
void ParseLayerListLine(std::string_view cp949Line, LayerListRow& row, bool fromDrawing);

// A line of a list file that is no row: blank, longer than kLahLineLimit, a ';' comment, or
// without a colour from 1 to 255. A save writes it back as it was, after the same rows.
struct UnreadLine {
  std::size_t number = 0;    // 1-based line number in the file
  std::size_t afterRow = 0;  // how many rows come before it
  std::string bytes;         // the line's bytes as the file holds them, without its end
};

// The rows of list `name` in file order, whole lines; the lines that are no row go to `unread`
// when given. An unreadable file gives no rows.
std::vector<LayerListRow> ReadLayerList(std::string_view name, bool fromDrawing,
                                        std::vector<UnreadLine>* unread = nullptr);

// One row as the list file holds it, in cp949 with CR LF.
std::string formatLayerListLine(const LayerListRow& row);

// Why a value does not fit its column ("" when it fits): a code, description or layer name
// longer in cp949 bytes than its column would shift every later column for every reader, and
// a colour outside 1 to 255 would not be read back.
std::string columnOverflow(const LayerListRow& row);

// Writes the rows (an empty list writes an empty file) by temporary file and rename, each of
// the `kept` lines after its row (at the end when the rows are fewer now), in the file's own
// coding and line ends (code page 949 and CR LF for a new file), the lines not changed in their
// bytes; refused, the file unchanged, when a row overflows its columns (the overflow the
// reason), a code page 949 file cannot hold a character (the characters named) or the file
// cannot be written.
qv::WriteResult WriteLayerList(std::string_view name, const std::vector<LayerListRow>& rows,
                               const std::vector<UnreadLine>& kept = {});

// The lowest code number from 1 up that no row of three characters or more uses.
int nextFreeCode(const std::vector<LayerListRow>& rows);
// Whether the row at `index` is one of the system's own items (C01 to C29; a short code among
// the first 29 rows), which the editor keeps.
bool isProtectedRow(const std::vector<LayerListRow>& rows, std::size_t index);

}  // namespace qv::layerconv
