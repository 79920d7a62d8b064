// The sub-commands of the qvhost program.
#pragma once

#include <string>

#include "apps/qvhost/host_program.h"

namespace qvhost {

struct ConvertOptions {
  std::string input;
  std::string dxf, svg, png;
  bool black = false;
  int width = 1600;
};

int runConvert(const ConvertOptions& options);
int runInfo(const std::string& input);
// Runs a script (".scr") on the drawing; 0 when it ran to its end.
int runScript(const std::string& script, const SessionOptions& options);
// Reads commands from the terminal until the input ends.
int runTerminal(const SessionOptions& options);

}  // namespace qvhost
