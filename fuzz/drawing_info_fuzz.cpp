// Fuzz entry: the drawing-information file reader over any bytes, written to a file of a
// scratch folder. Values are read whole, and a record written back reads back the same (a value
// in matching quotes loses them, as the INI reader takes one pair off, and blanks at a value's
// ends may go, as values are read trimmed); the memo comes back line for line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz/scratch_folder.h"
#include "host/os/ini_file.h"
#include "runtime/drawing_info.h"

namespace {

const std::string& scratchFolder() {
  return fuzz::scratchFolder("dwi_fuzz");
}

const std::pair<const char*, std::string DrawingInfoRecord::*> kTexts[] = {
    {"ProjCode", &DrawingInfoRecord::projCode}, {"Project", &DrawingInfoRecord::project},
    {"Building", &DrawingInfoRecord::building}, {"Title", &DrawingInfoRecord::title},
    {"Designer", &DrawingInfoRecord::designer}, {"Inspector", &DrawingInfoRecord::inspector},
    {"Approval", &DrawingInfoRecord::approval}, {"DwgNo", &DrawingInfoRecord::dwgNo},
    {"SheetNo", &DrawingInfoRecord::sheetNo},   {"Class", &DrawingInfoRecord::classText}};

std::string trimmed(std::string v) {
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
    v.pop_back();
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
    v.erase(0, 1);
  return v;
}

bool quoted(const std::string& v) {
  return v.size() >= 2 && v.front() == v.back() && (v.front() == '"' || v.front() == '\'');
}

DrawingInfoRecord read() {
  DrawingInfoRecord record;
  record.fileTitle = "drawing";
  record.folder = scratchFolder();
  ReadDwgInfoFile(record);
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(scratchFolder() + "/drawing.dwi", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  const DrawingInfoRecord first = read();
  const host::os::IniFile ini =
      host::os::IniFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  for (auto [key, member] : kTexts)
    if (first.*member != ini.value("도면정보", key).value_or("")) std::abort();
  if (!WriteDwgInfoFile(first).shown()) return 0;
  const DrawingInfoRecord again = read();
  if (again.version != 1.0) std::abort();
  for (auto [key, member] : kTexts)
    if (!quoted(first.*member) && trimmed(again.*member) != trimmed(first.*member)) std::abort();
  if (again.memo != first.memo) std::abort();
  return 0;
}
