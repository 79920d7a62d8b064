/*
 * Reads a DXF drawing and prints its summary on stdout; a failed read is told on stderr with
 * status 1.
 */
#include <cstdio>

#include "apps/qvhost/commands.h"
#include "apps/qvhost/drawing_summary.h"
#include "host/db/database.h"
#include "host/dxf/dxf_reader.h"

namespace qvhost {

int runInfo(const std::string& input) {
  host::dxf::ReadResult read = host::dxf::readDxfFile(input);
  if (!read.db) {
    // The error pointer may be null even without a database, so a fixed text stands in.
    std::fprintf(stderr, "%s: %s\n", input.c_str(),
                 read.error ? read.error->text().c_str() : "읽지 못했습니다");
    return 1;
  }
  std::printf("파일: %s\n%s", input.c_str(), formatSummary(summarize(*read.db)).c_str());
  return 0;
}

}  // namespace qvhost
