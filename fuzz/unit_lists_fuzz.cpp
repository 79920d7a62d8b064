// Fuzz entry: the unit plan's lists over any bytes in a file of a scratch folder, read and saved
// as the unit plan does. The text read is UTF-8 and each row's fields hold no tab; a save either
// reads back as the rows it saved (less CRs at a row's end, as a CR before a line end goes), or
// is refused naming the file and leaves it as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "detail/draw3/unit_plan.h"
#include "fuzz/scratch_folder.h"
#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "runtime/shared_text_file.h"
#include "runtime/text_lines.h"

namespace {

const std::filesystem::path& listFile() {
  static const std::filesystem::path file =
      std::filesystem::path(fuzz::scratchFolder("unit_list_fuzz")) / "unit_tmp.dat";
  return file;
}

// Rows less the CRs at their ends, the empty ones left out.
std::vector<std::string> withoutEndCrs(std::vector<std::string> rows) {
  std::vector<std::string> out;
  for (std::string& row : rows) {
    while (!row.empty() && row.back() == '\r')
      row.pop_back();
    if (!row.empty()) out.push_back(std::move(row));
  }
  return out;
}

// The list's rows as the unit plan keeps them: the non-empty lines.
std::vector<std::string> rowsOf(const std::filesystem::path& file) {
  std::string text;
  if (qv::readSharedTextFile(file, text) != qv::SharedTextRead::kOk) std::abort();
  if (!host::os::isValidUtf8(text)) std::abort();
  std::vector<std::string> rows;
  for (std::string& line : qv::textLines(text))
    if (!line.empty()) rows.push_back(std::move(line));
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(listFile(), std::ios::binary | std::ios::trunc) << bytes;
  const std::vector<std::string> rows = rowsOf(listFile());
  std::string text;
  for (const std::string& row : rows) {
    for (const std::string& field : qv::detail::draw3::RoomFields(row))
      if (field.empty() || field.find('\t') != std::string::npos) std::abort();
    text += row + "\n";
  }
  qv::WriteResult written = qv::writeSharedTextFile(listFile(), text);
  const std::string detail = written.message();
  written.shown();
  if (detail.empty()) {
    if (withoutEndCrs(rowsOf(listFile())) != withoutEndCrs(rows)) std::abort();
  } else {
    std::string now;
    host::os::readWholeFile(listFile(), now);
    if (now != bytes || !detail.starts_with(listFile().string() + ": ")) std::abort();
  }
  return 0;
}
