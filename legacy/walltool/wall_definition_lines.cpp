// "WALL.DFS" as the engine reads and writes it.
#include "legacy/walltool/wall_definition_lines.h"

#include <algorithm>
#include <cstdlib>

#include "host/os/codepage.h"
#include "host/os/codepage_length.h"
#include "host/os/paths.h"
#include "host/os/text_columns.h"
#include "legacy/walltool/engine_state.h"
#include "legacy/walltool/wall_tool.h"
#include "runtime/host_calls.h"
#include "runtime/install_record.h"
#include "runtime/module_state.h"
#include "runtime/shared_text_file.h"
#include "runtime/write_failure.h"

namespace qv::legacy {

namespace {

constexpr std::size_t kNameWidth = 10;
constexpr std::size_t kFieldWidth = 3;
constexpr std::size_t kLineWidth = 44;
// The table column of each field, in field order.
constexpr std::array<int, 8> kFieldColumn = {1, 2, 3, 6, 5, 4, 0, 7};

// Empty without an install folder, so that nothing is opened.
std::string wallDfsPath() {
  const std::string folder = GetInstallFolder();
  return folder.empty() ? std::string() : host::os::joinPath(folder, kWallDfsFileName);
}

std::string fitted(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

// UTF-8 text in exactly `width` columns of its code page 949 form: cut after the last whole
// character that fits, padded with blanks. A character that code page lacks keeps its place as
// the one column its '?' takes there.
std::string inColumns(const std::string& text, std::size_t width) {
  std::string out = host::os::cutToCp949Bytes(text, width);
  out.append(width - host::os::cp949Length(out), ' ');
  return out;
}

// What follows the first `width` columns of a line; a Korean syllable across the edge goes
// with the columns, as the bytes it shares with them are overwritten.
std::string pastColumns(const std::string& line, std::size_t width) {
  const std::string head = host::os::cutToCp949Bytes(line, width);
  std::string rest = line.substr(head.size());
  if (host::os::cp949Length(head) < width && !rest.empty())
    rest.erase(0, host::os::cutToCp949Bytes(rest, 2).size());
  return rest;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  host::os::eachTextLine(
      text, [&](std::string_view line, std::string_view) { lines.emplace_back(line); });
  return lines;
}

}  // namespace

WallDfsState& wallDfs() {
  static qv::ModuleState<WallDfsState> state;
  return state.get();
}

int LoadWallDfs() {
  const std::string path = wallDfsPath();
  std::string text;
  std::vector<std::string> badLines;
  if (path.empty() || qv::readSharedTextFile(path, text, &badLines) != qv::SharedTextRead::kOk) {
    qv::print("\nWALL.DFS File Open Failed.");
    return 0;
  }
  for (const std::string& line : badLines)
    qv::print("\n" + line);
  wallDfs().lines = linesOf(text);
  return 1;
}

void SaveWallDfs() {
  const std::string path = wallDfsPath();
  std::string text;
  for (const std::string& line : wallDfs().lines)
    text += line + "\n";
  if (path.empty()) {
    qv::print("\nWALL.DFS File Save Failed.");
    return;
  }
  // The file keeps its coding, mark and line ends, and each line left as it was its bytes.
  qv::WriteResult written = qv::writeSharedTextFile(path, text);
  if (written.ok()) {
    wallDfs().lines = linesOf(text);
    return;
  }
  qv::print("\nWALL.DFS File Save Failed.");
  written.report();
}

std::array<int, 8> dfsLineOffsets(const std::string& line) {
  std::array<int, 8> columns{};
  const host::os::Cp949Line columns949(line);
  for (std::size_t k = 0; k < kFieldColumn.size(); ++k) {
    const std::size_t at = kNameWidth + 1 + (kFieldWidth + 1) * k;
    const std::string field = fitted(columns949.field(at, kFieldWidth), kFieldWidth);
    columns[std::size_t(kFieldColumn[k])] =
        field == std::string(kFieldWidth, ' ') ? -1 : std::atoi(field.c_str());
  }
  return columns;
}

void ParseSelectedDfsLine() {
  const WallDfsState& dfs = wallDfs();
  if (dfs.selectedLine < 0 || dfs.selectedLine >= int(dfs.lines.size())) return;
  wallEngine().WallTypeTable[kUserWallType] =
      dfsLineOffsets(dfs.lines[std::size_t(dfs.selectedLine)]);
}

bool SelectedDfsHasTwoInnerLines() {
  ParseSelectedDfsLine();
  if (wfdSettings().standardWall >= kWallTypeRows) return false;
  const WallTypeRow& row = wallEngine().WallTypeTable[wfdSettings().standardWall];
  return std::count_if(row.begin() + 2, row.begin() + 6, [](int offset) { return offset != -1; }) ==
         2;
}

void ClearWallTypeRow() {
  if (wfdSettings().standardWall >= kWallTypeRows) return;
  wallEngine().WallTypeTable[wfdSettings().standardWall].fill(-1);
}

void StoreDfsDefinition() {
  WallDfsState& dfs = wallDfs();
  if (dfs.selectedLine < 0 || dfs.selectedLine >= int(dfs.lines.size())) return;
  // The columns are those of the line's code page 949 form, each text cut at a character.
  std::string text = inColumns(dfs.definitionName, kNameWidth) + ",";
  for (const std::string& field : dfs.definitionFields)
    text += inColumns(field, kFieldWidth) + ",";
  text += ' ';
  std::string& line = dfs.lines[std::size_t(dfs.selectedLine)];
  line = text + pastColumns(line, kLineWidth);
}

int HasNoLetters(const char* text) {
  for (const char* c = text; c && *c; ++c)
    if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z')) return 0;
  return 1;
}

}  // namespace qv::legacy
