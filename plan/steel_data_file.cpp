// Creating, reading and writing the steel section file.
#include "plan/steel_data_file.h"

#include "plan/data_file_rows.h"
#include "runtime/headered_data_file.h"
#include "runtime/info_data_file.h"
#include "rxMessageBoxes.h"

namespace qv::plan {

namespace {

// H, B, t1, t2 of the rows a new file gets, in file order.
const char* const kDefaultSteelRows[] = {
    "300,150,6.5,9", "300,300,10,15", "300,305,15,15", "340,250,9,14",  "344,348,10,16",
    "346,174,6,9",   "350,175,7,11",  "350,350,12,19", "388,402,15,15", "390,300,10,16",
    "394,398,11,18", "396,199,7,11",  "400,200,8,13",  "400,400,13,21", "400,408,21,21",
    "414,405,18,28", "428,407,20,35", "440,300,11,18", "446,199,8,12",  "450,200,9,14",
    "458,417,30,50", "482,300,11,15", "488,300,11,18", "496,199,9,14",  "498,432,45,70",
    "500,200,10,16", "506,201,11,19", "582,300,12,17", "588,300,12,20", "594,302,14,23",
    "596,199,10,15", "600,200,11,17", "606,201,12,20", "692,300,13,20", "700,300,13,24",
    "792,300,14,22", "800,300,14,26", "890,299,15,23", "900,300,16,28", "912,302,18,34",
};

}  // namespace

std::filesystem::path steelDataFilePath() {
  return qv::infoDataFilePath("Qv9Steel.Dat");
}

// Uses the header constant that readSteelRows checks and writeSteelRows writes. If it is changed,
// files already on disk read as kWrongHeader.
std::string defaultSteelDataText() {
  return dataFileText(kSteelDataHeader, kDefaultSteelRows);
}

bool ensureSteelDataFileExists(std::string* detail) {
  return qv::ensureHeaderedDataFile(steelDataFilePath(), defaultSteelDataText(), detail);
}

SteelFileRead readSteelRows(std::vector<SteelRow>& rows, std::string* detail) {
  // Cleared first, so a failed read leaves no rows from an earlier call.
  rows.clear();
  std::vector<std::vector<std::string>> fields;
  const std::filesystem::path file = steelDataFilePath();
  // H, B, t1 and t2 in millimetres; decimals such as "6.5" stand.
  static const qv::DataRowShape shape(4, {qv::DataField::kNumber});
  switch (qv::readHeaderedDataFile(file, kSteelDataHeader, fields, detail, &shape)) {
    case DataFileRead::kOk:
      break;
    case DataFileRead::kWrongHeader:
      return SteelFileRead::kWrongHeader;
    // A missing file is an error here and is not created. A caller that wants the default rows
    // calls ensureSteelDataFileExists first.
    case DataFileRead::kMissing:
      if (detail) *detail = file.string() + ": 파일이 없습니다.";
      return SteelFileRead::kError;
    case DataFileRead::kError:
      return SteelFileRead::kError;
  }
  // The width comes from SteelRow, but the 4 in the row shape above and the four fields in
  // steelRowValues are written out, so a change of columns has to touch all three.
  rows = fixedRows<std::tuple_size_v<SteelRow>>(fields);
  return SteelFileRead::kOk;
}

// Rows are written from their texts, so a thickness of "6.5" stays "6.5" in the file.
bool writeSteelRows(const std::vector<SteelRow>& rows, std::string* detail) {
  return qv::writeHeaderedDataFile(steelDataFilePath(), kSteelDataHeader, rowFields(rows), detail);
}

// Decimals are dropped in the result only, and the row keeps its texts: "300,150,6.5,9" gives 300,
// 150, 6, 9.
std::array<int, 4> steelRowValues(const SteelRow& row) {
  return {FieldInt(row[0]), FieldInt(row[1]), FieldInt(row[2]), FieldInt(row[3])};
}

// The steel list dialog shows this for a failed creation and a failed save alike, so only `detail`
// can tell them apart.
void showSteelFileCreateError(const std::string& detail) {
  rxAlertError("철골 데이타 파일 생성 오류\n" + detail);
}

void showSteelFileReadError(const std::string& detail) {
  rxAlertError("철골 데이타 파일 읽기 오류\n" + detail);
}

}  // namespace qv::plan
