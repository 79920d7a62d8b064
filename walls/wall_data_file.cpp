// Reading and writing headered data files; the wall type file and its rows.
#include "walls/wall_data_file.h"

#include <cstdlib>

#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/paths.h"
#include "runtime/quarvent_location.h"

namespace {

// Runs of commas and blanks separate fields.
std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (char ch : line) {
    if (ch == ',' || ch == ' ' || ch == '\t') {
      if (!field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field += ch;
    }
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

std::string field(const std::vector<std::string>& fields, std::size_t i) {
  return i < fields.size() ? fields[i] : std::string();
}

// Left-aligned and padded with blanks to `width` bytes of the file's code page.
std::string padded(const std::string& text, std::size_t width) {
  std::string bytes;
  host::os::utf8ToCp949(text, bytes);
  return bytes.size() >= width ? text : text + std::string(width - bytes.size(), ' ');
}

}  // namespace

std::filesystem::path WallDataFilePath() {
  return host::os::resolveCaseInsensitive(
      std::filesystem::path(qv::GetQuarventLocation(qv::kRoleInfo)) / "Qv9Wall.Dat");
}

DataFileRead ReadHeaderedDataFile(const std::filesystem::path& file, const std::string& header,
                                  std::vector<std::vector<std::string>>& rows,
                                  std::string* detail) {
  rows.clear();
  std::string bytes;
  host::ErrorStatus es = host::os::readWholeFile(file, bytes);
  if (es == host::ErrorStatus::eFileNotFound) return DataFileRead::kMissing;
  if (es != host::ErrorStatus::eOk) {
    if (detail) *detail = file.string() + ": 읽을 수 없습니다.";
    return DataFileRead::kError;
  }
  std::string text;
  host::os::cp949ToUtf8(bytes, text);
  auto wrongHeader = [&] {
    if (detail) *detail = file.string() + ": 첫 줄이 \"" + header + "\"이 아닙니다.";
    return DataFileRead::kWrongHeader;
  };
  std::size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    std::string line = text.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos);
    pos = eol == std::string::npos ? text.size() : eol + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      if (line != header) return wrongHeader();
      first = false;
      continue;
    }
    rows.push_back(splitFields(line));
  }
  if (first) return wrongHeader();
  return DataFileRead::kOk;
}

bool WriteHeaderedDataFile(const std::filesystem::path& file, const std::string& header,
                           const std::vector<std::vector<std::string>>& rows, std::string* detail) {
  std::string text = header + "\n";
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i)
      text += (i ? ", " : "") + row[i];
    text += "\n";
  }
  std::string bytes;
  host::os::utf8ToCp949(text, bytes);
  if (host::os::writeFileAtomically(file, bytes) != host::ErrorStatus::eOk) {
    if (detail) *detail = file.string() + ": 쓸 수 없습니다.";
    return false;
  }
  return true;
}

std::string DefaultWallDataText() {
  return std::string(kWallDataHeader) +
         "\n"
         "조적조   , 350, 150, 50, 150\n"
         "조적조   , 300, 125, 50, 125\n"
         "콘크리트, 250, 250, 0, 0\n"
         "콘크리트, 200, 200, 0, 0\n"
         "콘크리트, 180, 180, 0, 0\n"
         "콘크리트, 150, 150, 0, 0\n"
         "콘크리트, 120, 120, 0, 0\n"
         "콘크리트, 100, 100, 0, 0\n"
         "콘크리트, 80, 80, 0, 0\n";
}

bool EnsureHeaderedDataFile(const std::filesystem::path& file, const std::string& text,
                            std::string* detail) {
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return true;
  std::string bytes;
  host::os::utf8ToCp949(text, bytes);
  if (host::os::writeFileAtomically(file, bytes) != host::ErrorStatus::eOk) {
    if (detail) *detail = file.string() + ": 만들 수 없습니다.";
    return false;
  }
  return true;
}

bool EnsureWallDataFileExists(std::string* detail) {
  return EnsureHeaderedDataFile(WallDataFilePath(), DefaultWallDataText(), detail);
}

void SplitWallRowPlain(const std::vector<std::string>& fields, std::string& name, std::string& a,
                       std::string& b, std::string& c, std::string& d) {
  name = field(fields, 0);
  a = field(fields, 1);
  b = field(fields, 2);
  c = field(fields, 3);
  d = field(fields, 4);
}

void SplitWallRow(const std::vector<std::string>& fields, std::string& name, std::string& a,
                  std::string& b, std::string& c, std::string& d) {
  SplitWallRowPlain(fields, name, a, b, c, d);
  name = padded(name, 15);
  a = padded(a, 4);
  b = padded(b, 4);
  c = padded(c, 4);
  d = padded(d, 4);
}

int FieldInt(const std::string& text) {
  return std::atoi(text.c_str());
}

int FirstBadWallRow(const std::vector<WallTypeRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int b = FieldInt(rows[i].b), c = FieldInt(rows[i].c), d = FieldInt(rows[i].d);
    if (b == 0 || (c == 0) != (d == 0)) return static_cast<int>(i);
  }
  return -1;
}

int FirstBadWallName(const std::vector<WallTypeRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name.empty() || rows[i].name.find_first_of(" ,\t") != std::string::npos)
      return static_cast<int>(i);
  return -1;
}
