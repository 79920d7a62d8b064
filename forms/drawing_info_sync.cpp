#include "forms/drawing_info_sync.h"

#include <filesystem>
#include <string>
#include <vector>

#include "forms/dwg_info_object.h"
#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "host/os/paths.h"
#include "runtime/host_calls.h"

namespace qv::forms {

std::string dwgInfoFileOf(const std::string& drawingPath) {
  // A file kept under another case (an older "plan.dwi" of Plan.dwg) is the same file, not a
  // second one.
  return host::os::resolveCaseInsensitive(
             host::os::joinPath(host::os::toHostPath(host::os::folderOf(drawingPath)),
                                host::os::fileTitle(drawingPath) + ".dwi"))
      .string();
}

void SyncDrawingInfo() {
  // An unnamed drawing ("Drawing1.dwg") has no folder of its own to keep a file in.
  if (qv::sysInt("DWGTITLED") == 0) return;
  const std::string drawing = GetCurrentDrawingPath();
  if (qv::sysString("DWGPREFIX").empty() || host::os::fileTitle(drawing).empty()) return;
  const std::string file = dwgInfoFileOf(drawing);
  std::error_code ec;
  const bool fileExists = std::filesystem::is_regular_file(host::os::findCaseInsensitive(file), ec);

  DrawingInfoRecord record;
  SetDrawingInfoDefaults(record);
  const bool hasObject = ReadQvDwgInfoObject(record);
  record.fileTitle = host::os::fileTitle(file);
  record.folder = host::os::folderOf(file);
  if (fileExists) {
    // The file wins; only a file without memo lines keeps the object's memo.
    const std::string objectMemo = record.memo;
    std::vector<std::string> badLines;
    ReadDwgInfoFile(record, &badLines);
    for (const std::string& line : badLines)
      qv::print("\n" + line);
    if (record.memo.empty()) record.memo = objectMemo;
    WriteQvDwgInfoObject(record);
  } else if (hasObject) {
    // The save goes on when the folder cannot be written; the failure is said with its reason.
    WriteDwgInfoFile(record).report();
  }
}

void ProjectLinkReactor::commandWillStart(const std::string& name) {
  using host::sameIgnoringAsciiCase;
  if (sameIgnoringAsciiCase(name, "save") || sameIgnoringAsciiCase(name, "qsave") ||
      sameIgnoringAsciiCase(name, "end"))
    SyncDrawingInfo();
}

}  // namespace qv::forms
