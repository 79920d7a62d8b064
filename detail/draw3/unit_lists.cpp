// The unit plan's list files in the Info folder: one entry a line, code page 949.
#include <filesystem>

#include "detail/draw3/unit_plan.h"
#include "host/os/paths.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/info_data_file.h"
#include "runtime/shared_text_file.h"
#include "runtime/text_lines.h"
#include "runtime/write_failure.h"

namespace qv::detail {

namespace draw3 {

namespace {

std::filesystem::path unitFile(const char* name) {
  return qv::infoDataFilePath(name);
}

void setLines(const std::string& text, std::vector<std::string>& out) {
  out.clear();
  for (std::string& line : qv::textLines(text))
    if (!line.empty()) out.push_back(std::move(line));
}

// The file's lines whole (a CR before a line end dropped, a last line without one kept); a line
// with a stray byte, which a save gives back, is named.
bool readLines(const char* name, std::vector<std::string>& out) {
  std::string text;
  std::vector<std::string> badLines;
  if (qv::readSharedTextFile(unitFile(name), text, &badLines) != qv::SharedTextRead::kOk)
    return false;
  for (const std::string& line : badLines)
    qv::print("\n" + line);
  setLines(text, out);
  return true;
}

// Saves the list, keeping the rows another session saved meanwhile: `lines` then shows them.
bool writeLines(const char* name, std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  if (!qv::writeSharedTextFile(unitFile(name), text).report()) return false;
  setLines(text, lines);
  return true;
}

}  // namespace

void readUnitLists() {
  UnitPlanState& s = unitPlanState();
  if (!readLines("unit_tmp.dat", s.rooms))
    qv::print("\n<*ERROR*> 'UNIT_TMP.DAT' 파일을 열 수 없습니다.");
  if (!readLines("unit.dat", s.units)) qv::print("\n<*ERROR*> 'UNIT.DAT' 파일을 열 수 없습니다.");
}

bool writeRoomList() {
  if (writeLines("unit_tmp.dat", unitPlanState().rooms)) return true;
  qv::print("\n<*ERROR*> 'UNIT_TMP.DAT' 파일을 열 수 없습니다.");
  return false;
}

bool writeUnitList(const char* failure) {
  if (writeLines("unit.dat", unitPlanState().units)) return true;
  qv::print(failure);
  return false;
}

std::vector<std::string> RoomFields(const std::string& row) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (start <= row.size()) {
    std::size_t end = row.find('\t', start);
    if (end == std::string::npos) end = row.size();
    if (end > start) fields.push_back(row.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

}  // namespace draw3

}  // namespace qv::detail
