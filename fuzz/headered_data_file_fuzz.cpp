// Fuzz entry: the reader of the wall, parking and steel data files over any bytes, read in the
// coding the files are read in. A file it takes holds only rows of its shape (field count,
// numbers in range, no separator inside a field), which read back the same as the writer writes
// them; a file it refuses gives no rows and names its line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/codepage.h"
#include "runtime/headered_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size), text;
  host::os::textFileToUtf8(bytes, text);
  using qv::DataField;
  const qv::DataRowShape wall{{DataField::kText},
                              {DataField::kInteger},
                              {DataField::kInteger},
                              {DataField::kInteger},
                              {DataField::kInteger}};
  const qv::DataRowShape steel(4, {DataField::kNumber});
  const qv::DataRowShape parking{
      {DataField::kText},    {DataField::kText},    {DataField::kInteger}, {DataField::kInteger},
      {DataField::kInteger}, {DataField::kInteger}, {DataField::kInteger}};
  const std::string header = text.substr(0, text.find_first_of("\r\n"));
  for (const qv::DataRowShape* shape : {&wall, &steel, &parking}) {
    std::vector<std::vector<std::string>> rows;
    std::string detail;
    switch (qv::parseHeaderedDataText(text, header, rows, "F", &detail, shape)) {
      case qv::DataFileRead::kOk:
        for (const auto& row : rows) {
          if (row.size() != shape->size()) std::abort();
          for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i].empty() || row[i].find_first_of(", \t") != std::string::npos) std::abort();
            if (!qv::dataFieldValue(row[i], (*shape)[i])) std::abort();
          }
        }
        {
          // The rows as the writer writes them.
          std::string written = header + "\n";
          for (const auto& row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i)
              written += (i ? ", " : "") + row[i];
            written += "\n";
          }
          std::vector<std::vector<std::string>> again;
          if (qv::parseHeaderedDataText(written, header, again, "F", nullptr, shape) !=
                  qv::DataFileRead::kOk ||
              again != rows)
            std::abort();
        }
        break;
      case qv::DataFileRead::kError:
        if (!rows.empty() || !detail.starts_with("F: ") || detail.find("번째 줄") == detail.npos)
          std::abort();
        break;
      case qv::DataFileRead::kWrongHeader:
      case qv::DataFileRead::kMissing:
        if (!rows.empty()) std::abort();
        break;
    }
  }
  return 0;
}
