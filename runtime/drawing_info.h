// The drawing-information file (".dwi" beside a drawing): title-block data and a memo, as an
// INI file with the sections "도면정보" and "메모".
#pragma once

#include <string>
#include <vector>

#include "runtime/write_failure.h"

struct DrawingInfoRecord {
  std::string fileTitle;  // the drawing's file name without folder and extension
  std::string folder;     // the drawing's folder (backslashes read as separators)
  double version = 1.0;
  std::string projCode;
  std::string project;
  std::string building;
  std::string title;
  std::string designer;
  std::string inspector;
  std::string approval;
  std::string dwgNo;
  std::string sheetNo;
  double scale = 0.0;
  std::string classText;  // key "Class"
  std::string memo;       // lines joined by CR LF
};

namespace qv {

// <folder>/<file title>.dwi.
std::string dwgInfoPath(const DrawingInfoRecord& record);
// The start of a value a list shows: at most 254 bytes of its code page 949 form, never cut
// inside a character.
std::string shownDwgInfoText(const std::string& value);
// Keeps the drawing-information file as "<kept title>.dwi" beside it, the information of the
// drawing file kept as "<kept title>.dxf" when another replaced it: moved, or copied when
// `leaveItToo` (the drawing it describes is still the one under its name). `kept` is the kept
// file's path; empty when there is no such file, or when it could not be kept: the result then
// names the kept file and why, the file itself left where it was.
WriteResult keepDwgInfoFileAs(const DrawingInfoRecord& record, const std::string& keptTitle,
                              bool leaveItToo, std::string& kept);

}  // namespace qv

// Fills the record from its file, code page 949 or UTF-8; a missing file gives version 1, empty
// texts, scale 0 and an empty memo. Values are read whole, and the memo keeps its blank and ';'
// lines, a stray byte shown as one replacement mark. Each line with a byte not of the file's
// coding is named ("file:12: ...") in `badLines` when given.
void ReadDwgInfoFile(DrawingInfoRecord& record, std::vector<std::string>* badLines = nullptr);
// Writes the record (Version always 1) in the file's coding (code page 949 for a new file) and
// replaces the memo section; failed, the file left as it was and the reason said, when it
// cannot be read or written (a read-only folder, a full disk) or holds what it cannot keep (a
// value holding a line break, a character a code page 949 file cannot hold).
qv::WriteResult WriteDwgInfoFile(const DrawingInfoRecord& record);
