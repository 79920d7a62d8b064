// "WALL.DFS" as the engine reads and writes it.
#include "legacy/walltool/wall_definition_lines.h"

#include <algorithm>
#include <cstdlib>

#include "host/os/atomic_file.h"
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

}  // namespace

WallDfsState& wallDfs() {
  static qv::ModuleState<WallDfsState> state;
  return state.get();
}

int LoadWallDfs() {
  const std::string path = wallDfsPath();
  std::string bytes;
  // The columns count code page 949 bytes: a file saved in UTF-8 is read as such.
  if (path.empty() || qv::readTextFileAsCp949(path, bytes) != qv::SharedTextRead::kOk) {
    qv::print("\nWALL.DFS File Open Failed.");
    return 0;
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  wallDfs().lines = std::move(lines);
  return 1;
}

void SaveWallDfs() {
  const std::string path = wallDfsPath();
  std::string bytes;
  for (const std::string& line : wallDfs().lines)
    bytes += line + "\n";
  if (path.empty()) {
    qv::print("\nWALL.DFS File Save Failed.");
    return;
  }
  qv::WriteResult written = qv::WriteResult::of(path, host::os::writeFileAtomically(path, bytes));
  if (written.ok()) return;
  qv::print("\nWALL.DFS File Save Failed.");
  written.report();
}

std::array<int, 8> dfsLineOffsets(const std::string& line) {
  std::array<int, 8> columns{};
  for (std::size_t k = 0; k < kFieldColumn.size(); ++k) {
    const std::size_t at = kNameWidth + 1 + (kFieldWidth + 1) * k;
    const std::string field =
        fitted(at < line.size() ? line.substr(at) : std::string(), kFieldWidth);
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
  // The lines hold the file's code page 949 bytes: the texts go in as such, cut at a character.
  std::string text = host::os::padField(dfs.definitionName, kNameWidth) + ",";
  for (const std::string& field : dfs.definitionFields)
    text += host::os::padField(field, kFieldWidth) + ",";
  text += ' ';
  std::string& line = dfs.lines[std::size_t(dfs.selectedLine)];
  line.replace(0, std::min(line.size(), kLineWidth), text);
}

int HasNoLetters(const char* text) {
  for (const char* c = text; c && *c; ++c)
    if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z')) return 0;
  return 1;
}

}  // namespace qv::legacy
