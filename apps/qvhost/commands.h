// The sub-commands of the qvhost program.
#pragma once

#include <string>

#include "apps/qvhost/host_program.h"

namespace qvhost {

struct ConvertOptions {
  std::string input;
  std::string dxf, svg, png;
  std::string dxfVersion;  // R2000 or R2018; empty: the input's family
  bool black = false;
  int width = 1600;
};

int runConvert(const ConvertOptions& options);
// Why a file could not be written, for "저장하지 못했습니다 (...)": the reason of the last failed
// atomic write (disk full, read-only file), else the status.
std::string saveFailure(host::ErrorStatus es);
int runInfo(const std::string& input);
// Runs a script (".scr") on the drawing; 0 when it ran to its end.
int runScript(const std::string& script, const SessionOptions& options);
// Reads commands from the terminal until the input ends.
int runTerminal(const SessionOptions& options);

}  // namespace qvhost
