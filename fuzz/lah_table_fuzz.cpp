// Fuzz entry: the layer assignment table reader over any bytes. The reads rebuild the input
// (less the CR of each CR LF and the lines past the line limit), each is one whole line, and every
// field of a row is UTF-8 trimmed as asked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/codepage.h"
#include "runtime/lah_table.h"

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void checkField(const std::string& field, bool keepLeadingBlanks) {
  if (!host::os::isValidUtf8(field)) std::abort();
  if (field.empty()) return;
  if (isBlank(field.back())) std::abort();
  if (!keepLeadingBlanks && isBlank(field.front())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The input less the CR of each CR LF and less the lines past the line limit.
  std::string expected, line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) line += bytes[i];
    if (bytes[i] == '\n' || i + 1 == bytes.size()) {
      if (line.size() <= qv::kLahLineLimit) expected += line;
      line.clear();
    }
  }

  const std::vector<std::string> reads = qv::splitLahPieces(bytes);
  std::string joined;
  for (const std::string& read : reads) {
    if (read.empty() || read.size() > qv::kLahLineLimit) std::abort();
    if (read.find('\n') < read.size() - 1) std::abort();
    joined += read;
  }
  if (joined != expected) std::abort();

  for (bool keep : {false, true}) {
    std::vector<qv::LahRow> rows;
    for (const std::string& read : reads) {
      qv::LahRow row = qv::parseLahRow(read, keep);
      for (const std::string* field :
           {&row.code, &row.description, &row.layer, &row.color, &row.linetype})
        checkField(*field, keep);
      rows.push_back(std::move(row));
    }
    for (const qv::LahRow& row : rows) {
      const qv::LahRow* found = qv::findLahRow(rows, row.code);
      if (!found || found > &row) std::abort();
    }
  }
  return 0;
}
