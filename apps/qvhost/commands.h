// The sub-commands of the qvhost program.
#pragma once

#include <string>

namespace qvhost {

struct ConvertOptions {
  std::string input;
  std::string dxf, svg, png;
  bool black = false;
  int width = 1600;
};

int runConvert(const ConvertOptions& options);
int runInfo(const std::string& input);

}  // namespace qvhost
