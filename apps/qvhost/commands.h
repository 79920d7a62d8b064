// The sub-commands of the qvhost program.
#pragma once

#include <memory>
#include <string>

#include "apps/qvhost/host_program.h"

namespace host::db {
class Database;
}

namespace qvhost {

struct ConvertOptions {
  std::string input;
  std::string dxf, svg, png;
  std::string dxfVersion;  // R2000 or R2018; empty: the input's family
  bool black = false;
  int width = 1600;
};

// With `kept`, the drawing read is handed there instead of freed (a process about to exit
// need not free a million objects one by one).
int runConvert(const ConvertOptions& options, std::unique_ptr<host::db::Database>* kept = nullptr);
// Writes the SVG and PNG pictures of a drawing (either path may be empty); false, with the
// reason on stderr, when one could not be written.
bool writePictures(const host::db::Database& db, const std::string& svg, const std::string& png,
                   int width = 1600, bool black = false);
// Why a file could not be written, for "저장하지 못했습니다 (...)": the reason of the last failed
// atomic write (disk full, read-only file), else the status.
std::string saveFailure(host::ErrorStatus es);
int runInfo(const std::string& input);
// Runs a script (".scr") on the drawing; 0 when it ran to its end.
int runScript(const std::string& script, const SessionOptions& options);
// Reads commands from the terminal until the input ends.
int runTerminal(const SessionOptions& options);

}  // namespace qvhost
