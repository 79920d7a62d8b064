#include "runtime/lah_table.h"

#include <chrono>
#include <map>
#include <utility>

#include "host/base/blanks.h"
#include "host/editor/session.h"

#include "host/os/paths.h"
#include "host/os/text_columns.h"
#include "runtime/info_data_file.h"
#include "runtime/quarvent_location.h"
#include "runtime/shared_text_file.h"

namespace qv {

namespace {

constexpr std::string_view kBlanks = " \t\n\r";

bool isBlank(char c) {
  return kBlanks.find(c) != std::string_view::npos;
}

std::filesystem::path& overridePath() {
  static std::filesystem::path p;
  return p;
}

}  // namespace

std::vector<std::string> splitLahPieces(std::string_view bytes, std::vector<std::size_t>* skipped) {
  std::vector<std::string> pieces;
  std::size_t pos = 0, lineNumber = 0;
  while (pos < bytes.size()) {
    // Each line end is found once: a line of megabytes cut into pieces is one search.
    std::size_t newline = bytes.find('\n', pos);
    const std::size_t next = newline == std::string_view::npos ? bytes.size() : newline + 1;
    std::string line(bytes.substr(pos, next - pos));
    pos = next;
    ++lineNumber;
    if (line.size() >= 2 && line[line.size() - 2] == '\r' && line.back() == '\n')
      line.erase(line.size() - 2, 1);
    if (line.size() > kLahLineLimit) {
      if (skipped) skipped->push_back(lineNumber);
      continue;
    }
    pieces.push_back(std::move(line));
  }
  return pieces;
}

std::string trimBlanks(std::string_view text) {
  return std::string(host::trimmedOf(text, kBlanks));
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
  // The table is read again only when the file changed: commands look rows up on every call.
  struct Cached {
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    std::vector<LahRow> rows;
  };
  static std::map<std::pair<std::string, bool>, Cached> cache;
  std::error_code ec;
  const auto modified = std::filesystem::last_write_time(found, ec);
  const std::uintmax_t size = ec ? 0 : std::filesystem::file_size(found, ec);
  const auto key = std::make_pair(found.string(), keepLeadingBlanks);
  // A file changed within the clock's step of its last read keeps its time: one written in the
  // last two seconds is read again (as git treats racy files).
  const bool settled =
      !ec && std::filesystem::file_time_type::clock::now() - modified > std::chrono::seconds(2);
  if (auto it = cache.find(key);
      settled && it != cache.end() && it->second.modified == modified && it->second.size == size)
    return it->second.rows;
  std::string bytes;
  if (readTextFileAsCp949(found, bytes) != SharedTextRead::kOk) return std::nullopt;
  std::vector<LahRow> rows;
  std::vector<std::size_t> skipped;
  for (const std::string& piece : splitLahPieces(bytes, &skipped))
    rows.push_back(parseLahRow(piece, keepLeadingBlanks));
  if (!skipped.empty() && host::editor::Session::exists())
    host::editor::Session::current().print(
        "\n" + found.string() + ": " + std::to_string(skipped.front()) + "번째 줄" +
        (skipped.size() > 1 ? " 외 " + std::to_string(skipped.size() - 1) + "줄" : std::string()) +
        "이 " + std::to_string(kLahLineLimit) + "바이트보다 길어 읽지 않았습니다.");
  if (settled) cache[key] = Cached{modified, size, rows};
  return rows;
}

std::filesystem::path infoLahPath() {
  std::string info = GetQuarventLocation(kRoleInfo);
  if (info.empty()) return {};  // no install record: no table to read
  return infoDataFilePath("Default.lah");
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
