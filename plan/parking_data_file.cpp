// Creating, reading and writing the stall size file, and the checks of an edited cell.
#include "plan/parking_data_file.h"

#include <strings.h>

#include "host/base/ascii_case.h"
#include "plan/data_file_rows.h"
#include "runtime/headered_data_file.h"
#include "runtime/info_data_file.h"
#include "rxMessageBoxes.h"

namespace qv::plan {

namespace {

// Ties the stall size file to the generic headered data file routines and judges edits to its
// rows. Creating, reading and writing share one path and one header constant, so readParkingRows
// accepts the header that writeParkingRows puts down. Rows travel as seven strings: numbers are
// parsed only where they are compared, and padParkingRow pads a copy for display. The functions
// keep no state between calls.
const char* const kDefaultParkingRows[] = {
    "A유형, 자동차1, 2300, 5000, 0, 0, 0",
    "B유형, 자동차2, 2300, 5000, 0, 0, 0",
    "A유형, 자동차1, 2300, 5000, 1700, 100, 750",
    "B유형, 자동차2, 2300, 5000, 1700, 100, 750",
};

}  // namespace

std::filesystem::path parkingDataFilePath() {
  return qv::infoDataFilePath("Qv9Parking.Dat");
}

std::string defaultParkingDataText() {
  return dataFileText(kParkingDataHeader, kDefaultParkingRows);
}

bool ensureParkingDataFileExists(std::string* detail) {
  return qv::ensureHeaderedDataFile(parkingDataFilePath(), defaultParkingDataText(), detail);
}

// The rows are emptied before the file is read, so a result other than kOk leaves the caller with
// none, even if the vector held some before.
ParkingFileRead readParkingRows(std::vector<ParkingRow>& rows, std::string* detail) {
  rows.clear();
  std::vector<std::vector<std::string>> fields;
  using qv::DataField;
  // Type and name, then the stall's A, B and the wheel stop's C, D and E in millimetres.
  static const qv::DataRowShape shape{
      {DataField::kText},    {DataField::kText},    {DataField::kInteger}, {DataField::kInteger},
      {DataField::kInteger}, {DataField::kInteger}, {DataField::kInteger}};
  switch (
      qv::readHeaderedDataFile(parkingDataFilePath(), kParkingDataHeader, fields, detail, &shape)) {
    case DataFileRead::kOk:
      break;
    case DataFileRead::kMissing:
      return ParkingFileRead::kMissing;
    case DataFileRead::kWrongHeader:
      return ParkingFileRead::kWrongHeader;
    case DataFileRead::kError:
      return ParkingFileRead::kError;
  }
  rows = fixedRows<std::tuple_size_v<ParkingRow>>(fields);
  return ParkingFileRead::kOk;
}

bool writeParkingRows(const std::vector<ParkingRow>& rows, std::string* detail) {
  return qv::writeHeaderedDataFile(parkingDataFilePath(), kParkingDataHeader, rowFields(rows),
                                   detail);
}

ParkingRow padParkingRow(const ParkingRow& row) {
  // Column 0 has width 0 so that the type gets no padding: the drawing dialog reads it back from
  // the combo, and parkingRowType needs an exact match. A Hangul syllable takes two columns, so
  // "자동차1" fills 7 of its 15. Each field needs an entry here.
  static const std::size_t kWidths[] = {0, 15, 6, 6, 6, 4, 4};
  ParkingRow padded;
  for (std::size_t i = 0; i < row.size(); ++i)
    padded[i] = qv::padCp949Field(row[i], kWidths[i]);
  return padded;
}

// The match is exact, unlike the one in acceptParkingCellEdit: "a유형" gives -1 here but counts as A
// type there.
int parkingRowType(const std::string& type) {
  return type == "A유형" ? 0 : type == "B유형" ? 1 : -1;
}

// The new text is checked against the other cells of `row`, which must hold their current values.
// The refusal text doubles as the verdict: an empty message at the end accepts the edit, while the
// type cell and unknown columns return false without one.
bool acceptParkingCellEdit(const ParkingRow& row, int column, const std::string& text,
                           std::string& message) {
  message.clear();
  const int value = FieldInt(text);
  const bool typeA = host::sameIgnoringAsciiCase(row[0], "A유형");
  const bool typeB = host::sameIgnoringAsciiCase(row[0], "B유형");
  auto cell = [&row](int c) { return FieldInt(row[std::size_t(c)]); };
  switch (column) {
    case 0:
      return false;
    case 1:
      // A blank or a comma would split the name into two fields when the file is read back.
      if (text.find_first_of(" ,\t") != std::string::npos)
        message = "이름에는 빈칸이나 쉼표를 쓸 수 없습니다.";
      break;
    case 2:
      // In a B row of 2300, 5000, 1700, 100, 750 a new A of 1600 is refused for being below C;
      // 1700 passes.
      if (value <= 0)
        message = "A의 길이는 0보다 커야 합니다.";
      else if (typeB && value < cell(4))
        message = "A의 길이는 C의 길이보다 커야 합니다.";
      break;
    case 3:
      if (value <= 0)
        message = "B의 길이는 0보다 커야 합니다.";
      else if (typeB && value < cell(5))
        message = "B의 길이는 D의 길이보다 커야 합니다.";
      break;
    case 4:
    case 5:
    case 6:
      // The same limits seen from the other cell: in that B row a C of 2400 is refused against the
      // A of 2300.
      if (typeA)
        message = "A유형일 경우에는 값을 입력할 수 없습니다.";
      else if (typeB && column == 4 && cell(2) < value)
        message = "C의 길이는 A의 길이보다 작아야 합니다.";
      else if (typeB && column == 5 && cell(3) < value)
        message = "D의 길이는 B의 길이보다 작아야 합니다.";
      else if (typeB && column == 6 && cell(3) < value)
        message = "E의 길이는 B의 길이보다 작아야 합니다.";
      break;
    default:
      return false;
  }
  return message.empty();
}

void showParkingFileCreateError(const std::string& detail) {
  rxAlertError("주차장 데이타 파일 생성 오류\n" + detail);
}

void showParkingFileReadError(const std::string& detail) {
  rxAlertError("주차장 데이타 파일 읽기 오류\n" + detail);
}

}  // namespace qv::plan
