// The wall type file and its rows.
#include "walls/wall_data_file.h"

#include "runtime/info_data_file.h"

namespace qv::walls {

namespace {

// A row with fewer fields than its shape gives an empty string for each missing index, so the
// split functions can fill all five outputs without checking the size first.
std::string field(const std::vector<std::string>& fields, std::size_t i) {
  return i < fields.size() ? fields[i] : std::string();
}

}  // namespace

std::filesystem::path wallDataFilePath() {
  return qv::infoDataFilePath("Qv9Wall.Dat");
}

// The shape is a function-local static, built on the first call and shared by later ones, so the
// reference stays valid for the callers that hand its address to the file reader.
const qv::DataRowShape& wallRowShape() {
  using qv::DataField;
  // A short row reads with its missing thicknesses as 0; the set-up dialog's check then says
  // whether the row makes a wall.
  static const qv::DataRowShape shape{{DataField::kText},
                                      {DataField::kInteger, 0, 100000, true},
                                      {DataField::kInteger, 0, 100000, true},
                                      {DataField::kInteger, 0, 100000, true},
                                      {DataField::kInteger, 0, 100000, true}};
  return shape;
}

// In these rows A is the sum of the other three: 150 + 50 + 150 = 350 for a two-leaf wall, while a
// single-leaf wall has B equal to A and both C and D at 0.
std::string defaultWallDataText() {
  return std::string(kWallDataHeader) +
         "\n"
         "조적조   , 350, 150, 50, 150\n"
         "조적조   , 300, 125, 50, 125\n"
         "콘크리트, 250, 250, 0, 0\n"
         "콘크리트, 200, 200, 0, 0\n"
         "콘크리트, 180, 180, 0, 0\n"
         "콘크리트, 150, 150, 0, 0\n"
         "콘크리트, 120, 120, 0, 0\n"
         "콘크리트, 100, 100, 0, 0\n"
         "콘크리트, 80, 80, 0, 0\n";
}

bool ensureWallDataFileExists(std::string* detail) {
  return qv::ensureHeaderedDataFile(wallDataFilePath(), defaultWallDataText(), detail);
}

void SplitWallRowPlain(const std::vector<std::string>& fields, std::string& name, std::string& a,
                       std::string& b, std::string& c, std::string& d) {
  name = field(fields, 0);
  a = field(fields, 1);
  b = field(fields, 2);
  c = field(fields, 3);
  d = field(fields, 4);
}

void SplitWallRow(const std::vector<std::string>& fields, std::string& name, std::string& a,
                  std::string& b, std::string& c, std::string& d) {
  // The plain split runs first and the padding then works in place on its outputs, so both forms
  // take their fields from the same positions.
  SplitWallRowPlain(fields, name, a, b, c, d);
  name = qv::padCp949Field(name, 15);
  a = qv::padCp949Field(a, 4);
  b = qv::padCp949Field(b, 4);
  c = qv::padCp949Field(c, 4);
  d = qv::padCp949Field(d, 4);
}

int firstBadWallRow(const std::vector<WallTypeRow>& rows) {
  const qv::DataField thickness{qv::DataField::kInteger};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto b = qv::dataFieldValue(rows[i].b, thickness),
               c = qv::dataFieldValue(rows[i].c, thickness),
               d = qv::dataFieldValue(rows[i].d, thickness);
    // The three values are tested for presence before they are dereferenced. C and D must be both
    // zero or both non-zero: 150, 50, 150 and 250, 0, 0 pass, while 150, 50, 0 gives back the
    // row's index. A takes no part.
    if (!b || !c || !d || *b == 0 || (*c == 0) != (*d == 0)) return static_cast<int>(i);
  }
  return -1;
}

int firstBadWallName(const std::vector<WallTypeRow>& rows) {
  // Tabs and empty names are refused as well as blanks and commas.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name.empty() || rows[i].name.find_first_of(" ,\t") != std::string::npos)
      return static_cast<int>(i);
  return -1;
}

}  // namespace qv::walls
