#include "runtime/lah_table.h"

#include <fstream>
#include <sstream>

#include "host/os/paths.h"
#include "host/os/text_columns.h"
#include "runtime/quarvent_location.h"

namespace qv {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::filesystem::path& overridePath() {
  static std::filesystem::path p;
  return p;
}

}  // namespace

std::vector<std::string> splitLahPieces(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
  std::vector<std::string> pieces;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    end = end == std::string::npos ? text.size() : end + 1;
    if (end - pos > kLahReadLimit) end = pos + kLahReadLimit;
    pieces.emplace_back(text.substr(pos, end - pos));
    pos = end;
  }
  return pieces;
}

std::string trimBlanks(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b]))
    ++b;
  while (e > b && isBlank(text[e - 1]))
    --e;
  return std::string(text.substr(b, e - b));
}

std::string trimTrailingBlanks(std::string_view text) {
  std::size_t e = text.size();
  while (e > 0 && isBlank(text[e - 1]))
    --e;
  return std::string(text.substr(0, e));
}

std::string firstWord(std::string_view text) {
  std::string t = trimBlanks(text);
  std::size_t e = 0;
  while (e < t.size() && !isBlank(t[e]))
    ++e;
  return t.substr(0, e);
}

LahRow parseLahRow(std::string_view cp949Piece, bool keepLeadingBlanks) {
  host::os::Cp949Line line = host::os::Cp949Line::fromBytes(std::string(cp949Piece));
  auto cut = [&](std::size_t start, std::size_t width) {
    std::string f = line.field(start, width);
    return keepLeadingBlanks ? trimTrailingBlanks(f) : trimBlanks(f);
  };
  LahRow row;
  row.code = cut(kLahCodeStart, kLahCodeWidth);
  row.description = cut(kLahDescriptionStart, kLahDescriptionWidth);
  row.layer = cut(kLahLayerStart, kLahLayerWidth);
  row.color = cut(kLahColorStart, kLahColorWidth);
  row.linetype = cut(kLahLinetypeStart, kLahLinetypeWidth);
  return row;
}

std::optional<std::vector<LahRow>> readLahTable(const std::filesystem::path& file,
                                                bool keepLeadingBlanks) {
  if (file.empty()) return std::nullopt;
  std::filesystem::path found = host::os::findCaseInsensitive(file);
  if (found.empty()) return std::nullopt;
  std::ifstream in(found, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::vector<LahRow> rows;
  for (const std::string& piece : splitLahPieces(bytes.str()))
    rows.push_back(parseLahRow(piece, keepLeadingBlanks));
  return rows;
}

std::filesystem::path infoLahPath() {
  std::string info = GetQuarventLocation(kRoleInfo);
  if (info.empty()) return {};  // no install record: no table to read
  return std::filesystem::path(host::os::toHostPath(info)) / "Default.lah";
}

std::filesystem::path lahTablePath() {
  return overridePath().empty() ? infoLahPath() : overridePath();
}

void setLahTablePath(std::filesystem::path path) {
  overridePath() = std::move(path);
}

const LahRow* findLahRow(const std::vector<LahRow>& rows, std::string_view code) {
  for (const LahRow& row : rows)
    if (host::os::compareCp949NoCase(row.code, code) == 0) return &row;
  return nullptr;
}

}  // namespace qv
