// "wall.dfs": one wall type a line, 31 comma-ended fields, kept in code page 949.
#include <algorithm>
#include <charconv>
#include <climits>

#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/paths.h"
#include "host/os/text_file_form.h"
#include "host/ui/dcl_functions.h"
#include "legacy/walltool/wall_tool.h"
#include "runtime/headered_data_file.h"
#include "runtime/host_calls.h"
#include "runtime/install_record.h"
#include "runtime/shared_text_file.h"
#include "runtime/write_failure.h"

namespace qv::legacy {

namespace {

constexpr int kFields = 31;

// The record's fields in file order.
template <class Record, class Visit>
void forEachField(Record& r, Visit visit) {
  visit(r.name, false);
  visit(r.pathOffset, false);
  visit(r.ctm, false);
  visit(r.totalThickness, false);
  for (int k = 1; k <= 5; ++k) {
    visit(r.lineOn[k], false);
    visit(r.lineLayer[k], false);
    visit(r.gapThickness[k], false);
    visit(r.hatchPattern[k], false);
    visit(r.hatchScale[k], true);
  }
  visit(r.lineOn[6], false);
  visit(r.lineLayer[6], false);
}

// What each field of a line must hold, in file order; a blank field is always taken.
const qv::DataRowShape& wallTypeShape() {
  using qv::DataField;
  static const qv::DataRowShape shape = [] {
    const DataField text{DataField::kText};
    const DataField flag{DataField::kInteger, 0, 1};
    const DataField size{DataField::kInteger, 0, 100000};
    qv::DataRowShape s{
        text, {DataField::kInteger, -100000, 100000}, {DataField::kInteger, 0, 3}, size};
    for (int k = 1; k <= 5; ++k)
      s.insert(s.end(), {flag, flag, size, text, {DataField::kNumber, 0, 100000}});
    s.insert(s.end(), {flag, flag});
    return s;
  }();
  return shape;
}

// The first field of the line that its shape refuses, as the data files name it, or values
// past the record's 31 that a save would drop; "" when every field reads.
std::string lineProblem(const std::string& line) {
  const qv::DataRowShape& shape = wallTypeShape();
  // A record ends with a comma: blanks after the last one are no value.
  std::size_t values = std::size_t(std::count(line.begin(), line.end(), ',')) + 1;
  if (line.find_first_not_of(" \t", line.rfind(',') + 1) == std::string::npos) --values;
  if (values > shape.size())
    return "값이 " + std::to_string(values) + "개로 " + std::to_string(shape.size()) +
           "개보다 많습니다";
  std::size_t start = 0;
  for (std::size_t i = 0; i < shape.size() && start <= line.size(); ++i) {
    std::size_t comma = line.find(',', start);
    if (comma == std::string::npos) comma = line.size();
    std::string field = line.substr(start, comma - start);
    start = comma + 1;
    const std::size_t b = field.find_first_not_of(" \t");
    field = b == std::string::npos ? std::string()
                                   : field.substr(b, field.find_last_not_of(" \t") - b + 1);
    if (field.empty() || qv::dataFieldValue(field, shape[i])) continue;
    return std::to_string(i + 1) + "번째 값 \"" + field + "\"은(는) " +
           qv::dataFieldExpectation(shape[i]) + "여야 합니다";
  }
  return {};
}

// The file under whatever case it was given ("WALL.DFS" from an older install), so that it is
// read and a save replaces it instead of writing a second file beside it.
std::string wallTypeFilePath(const char* fileName) {
  return host::os::resolveCaseInsensitive(host::os::joinPath(GetInstallFolder(), fileName))
      .string();
}

}  // namespace

int leadingInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  if (i < text.size() && text[i] == '+') ++i;
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) return text[i] == '-' ? INT_MIN : INT_MAX;
  if (ec != std::errc()) return 0;
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
}

std::string FormatWallTypeLine(const WallTypeRecord& record) {
  std::string line;
  forEachField(record, [&line](const std::string& field, bool) {
    line += field.empty() ? std::string(" ") : field;
    line += ',';
  });
  return line + "\n";
}

WallTypeRecord parseWallTypeLine(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (start <= line.size() && int(fields.size()) < kFields) {
    std::size_t comma = line.find(',', start);
    if (comma == std::string::npos) comma = line.size();
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  WallTypeRecord record;
  std::size_t at = 0;
  forEachField(record, [&](std::string& field, bool isScale) {
    const std::string value = at < fields.size() ? fields[at] : std::string();
    ++at;
    field = value.empty() || value == " " ? std::string(isScale ? "0" : "") : value;
  });
  return record;
}

std::shared_ptr<WallTypeRecord> WallTypeAt(const WallTypeList& list, int n) {
  if (list.records.empty()) return nullptr;
  if (n == -1) return list.records.back();
  if (n < 0 || n >= int(list.records.size())) return nullptr;
  return list.records[std::size_t(n)];
}

void UpdateTotalThickness(WallTypeRecord& record) {
  if (wallTypeListState().editMode == kEditDelete) return;
  long long total = 0;
  for (int k = 1; k <= 5; ++k)
    total += leadingInteger(record.gapThickness[k]);
  record.totalThickness = std::to_string(total);
}

bool wallLineExists(const WallTypeRecord& record, int line) {
  return !record.lineOn[line].empty() && record.lineOn[line] != "0";
}

void giveLinesTheirLayers(WallTypeRecord& record) {
  for (int line = 1; line <= 6; ++line)
    if (wallLineExists(record, line) && record.lineLayer[line].empty())
      record.lineLayer[line] = "1";
}

int LoadWallTypes(const char* fileName) {
  const std::string path = wallTypeFilePath(fileName);
  std::string bytes;
  if (host::os::readWholeFile(path, bytes) != host::ErrorStatus::eOk) {
    host::ui::alert(path + " File open failed.");
    return 0;
  }
  // A line not of the file's coding (a stray byte) is named; a save gives its bytes back.
  const host::os::TextFileCoding coding = host::os::textFileCoding(bytes);
  std::vector<host::os::BadLine> bad;
  const std::string text = host::os::textToUtf8ByLine(bytes, coding, &bad);
  for (const host::os::BadLine& line : bad)
    qv::print("\n" + host::os::badLineMessage(path, coding, line));
  // A line that does not read refuses the whole file, so that no save writes it back changed.
  std::vector<std::pair<std::size_t, std::string>> lines;
  std::size_t start = 0, lineNumber = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (const std::string problem = lineProblem(line); !problem.empty()) {
      host::ui::alert(path + ": " + std::to_string(lineNumber) + "번째 줄의 " + problem + ".");
      return 0;
    }
    lines.emplace_back(lineNumber, std::move(line));
  }
  WallTypeList& list = wallTypeList();
  for (const auto& [number, line] : lines) {
    auto record = std::make_shared<WallTypeRecord>(parseWallTypeLine(line));
    giveLinesTheirLayers(*record);
    long long thickness = 0;
    for (int k = 1; k <= 5; ++k)
      thickness += std::max(0, leadingInteger(record->gapThickness[k]));
    // Such a type draws its lines on one another: said, the file kept as it is.
    if (thickness == 0)
      qv::print("\n" + path + ": " + std::to_string(number) + "번째 줄의 벽체 유형 \"" +
                record->name + "\"은(는) 선 사이 두께가 모두 0이어서 두께 없는 벽이 그려집니다.");
    record->index = int(list.records.size());
    list.records.push_back(std::move(record));
  }
  if (!list.records.empty()) {
    list.lastIndex = list.records.back()->index;
    wallTypeListState().lastPage = list.lastIndex / kWallTypesPerPage;
  }
  return 1;
}

bool SaveWallTypes() {
  WallTypeList& list = wallTypeList();
  WallTypeListState& state = wallTypeListState();
  const std::shared_ptr<WallTypeRecord>& current = wfdSettings().currentWallType;
  if (state.editMode == kEditAppend && current) {
    current->index = list.lastIndex + 1;
    list.records.push_back(current);
    list.lastIndex = current->index;
    state.selectedIndex = list.lastIndex;
    state.currentPage = state.lastPage = list.lastIndex / kWallTypesPerPage;
    state.selectedSlot = list.lastIndex % kWallTypesPerPage;
  }
  if (state.editMode != kEditDelete && current) {
    UpdateTotalThickness(*current);
    giveLinesTheirLayers(*current);
  }
  std::string text;
  for (const auto& record : list.records)
    text += FormatWallTypeLine(*record);
  const std::string path = wallTypeFilePath(kWallTypeFileName);
  // The file keeps its coding and line ends, and each line left as it was its bytes.
  std::string was, bytes;
  host::os::readWholeFile(path, was);
  std::vector<char32_t> unheld;
  if (!host::os::encodeLikeFile(was, text, bytes, &unheld))
    return qv::WriteResult::refused(path, qv::unsavableCharactersReason(unheld)).report();
  // The tool's own words, then the file and the reason, which fails a script run.
  qv::WriteResult written = qv::WriteResult::of(path, host::os::writeFileAtomically(path, bytes));
  if (written.ok()) return true;
  qv::print("\n " + path + " not open.");
  return written.report();
}

std::string WallTypeRefusal(const WallTypeRecord& record) {
  const std::string path = wallTypeFilePath(kWallTypeFileName);
  std::string was, bytes;
  host::os::readWholeFile(path, was);
  std::vector<char32_t> unheld;
  if (host::os::encodeLikeFile(was, FormatWallTypeLine(record), bytes, &unheld)) return {};
  return qv::unsavableCharactersDetail(path, unheld);
}

}  // namespace qv::legacy
