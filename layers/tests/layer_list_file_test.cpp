// Layer list files: rows written in their byte columns, lines read whole with blank lines
// skipped, overlong values refused instead of shifting the columns, and the shipped tables read
// alike by the layer tools and the drafting look-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "host/dxf/linetype_file.h"
#include "host/os/codepage.h"
#include "host/os/text_columns.h"
#include "layers/layer_list_file.h"
#include "runtime/lah_table.h"
#include "runtime/layer_setup.h"
#include "rxSymbolTables.h"
#include "testing/drawing_test.h"
#include "testing/temp_install.h"

namespace layerstest {
namespace {

using qv::layerconv::LayerListRow;
namespace fs = std::filesystem;

std::string cp949(const std::string& utf8) {
  std::string out;
  host::os::utf8ToCp949(utf8, out);
  return out;
}

LayerListRow parse(const std::string& cp949Line) {
  LayerListRow row;
  row.layerFrom = "LEFT-OVER";
  qv::layerconv::ParseLayerListLine(cp949Line, row, false);
  return row;
}

class LayerListFile : public qvtest::DrawingTest {
 protected:
  // Writes a list file of cp949 bytes into the install folder.
  void writeList(const std::string& file, const std::string& bytes) {
    install.writeFile(file, bytes);
  }
};

TEST_F(LayerListFile, ARowIsWrittenInItsByteColumns) {
  LayerListRow row{"C04", "벽체선", "WALL", "A-WALL", "CONTINUOUS", 2};
  const std::string line = qv::layerconv::formatLayerListLine(row);
  EXPECT_EQ(line, "C04" + cp949("벽체선") + std::string(27, ' ') + "WALL" + std::string(11, ' ') +
                      "2" + std::string(11, ' ') + "CONTINUOUS\r\n");
  ASSERT_TRUE(
      qv::layerconv::WriteLayerList("Default", {row, {"C05", "", "SPACE", "", "", 255}}).ok());
  EXPECT_EQ(install.readFile("Default.LAH").substr(0, line.size()), line);
  const auto back = qv::layerconv::ReadLayerList("default", false);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].description, "벽체선");
  EXPECT_EQ(back[0].layer, "WALL");
  EXPECT_EQ(back[0].layerFrom, "");  // sources never go to the file
  EXPECT_EQ(back[0].color, 2);
  EXPECT_EQ(back[1].color, 255);
  EXPECT_EQ(back[1].linetype, "");
}

TEST(LayerListLine, FieldsAreCutAtTheirColumnsWithTrailingBlanksOnly) {
  const std::string full = cp949("C12 마감선") + std::string(26, ' ') + "FINISH" +
                           std::string(9, ' ') + "8" + std::string(11, ' ') + "DASHED  ";
  struct Case {
    std::string line;
    std::string description, layer, linetype;
    int color;
  } cases[] = {
      {full, " 마감선", "FINISH", "DASHED", 8},
      {full.substr(0, 60), " 마감선", "FINISH", "", 8},  // short of the linetype
      {full.substr(0, 50), " 마감선", "FINISH", "", 0},  // short of the colour
      {full.substr(0, 51) + "RED" + std::string(9, ' ') + "HIDDEN", " 마감선", "FINISH", "HIDDEN",
       0},
      {full.substr(0, 51) + "12ab" + std::string(8, ' ') + "HIDDEN", " 마감선", "FINISH", "HIDDEN",
       12},
      {"", "", "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const LayerListRow row = parse(c.line);
    EXPECT_EQ(row.description, c.description);
    EXPECT_EQ(row.layer, c.layer);
    EXPECT_EQ(row.linetype, c.linetype);
    EXPECT_EQ(row.color, c.color);
    EXPECT_EQ(row.layerFrom, "");
  }
}

// An empty line ended the list, and saving it lost every row after it; a line over 99 bytes
// was cut into a bogus second row.
TEST_F(LayerListFile, EmptyLinesAreSkippedAndLongLinesReadWhole) {
  const std::string c01 =
      qv::layerconv::formatLayerListLine({"C01", "중심선", "CEN", "", "CENTER", 1});
  std::string c04 = qv::layerconv::formatLayerListLine({"C04", "벽선", "WAL", "", "CONTINUOUS", 2});
  c04.insert(c04.size() - 2, std::string(140 - (c04.size() - 2), ' '));
  const std::string c07 =
      qv::layerconv::formatLayerListLine({"C07", "문", "DOOR", "", "CONTINUOUS", 5});
  writeList("Work.lah", c01 + "\r\n" + c04 + "  \r\n" + c07);
  auto rows = qv::layerconv::ReadLayerList("WORK", false);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].code, "C04");
  EXPECT_EQ(rows[1].linetype, "CONTINUOUS");
  EXPECT_EQ(rows[2].layer, "DOOR");
  ASSERT_TRUE(qv::layerconv::WriteLayerList("WORK", rows).ok());
  EXPECT_EQ(install.readFile("Work.lah"), c01 + qv::layerconv::formatLayerListLine(rows[1]) + c07);
  EXPECT_FALSE(fs::exists(install.root() / "WORK.LAH"));  // the file kept its own name
}

// Overlong values were written whole and shifted every later column for every reader.
TEST_F(LayerListFile, ValuesLongerThanTheirColumnsAreRefusedAndNothingIsWritten) {
  writeList("Work.lah", "C01\r\n");
  struct Case {
    LayerListRow row;
    bool fits;
  } cases[] = {
      {{"C01", "", "ABCDEFGHIJKLMNOPQRST", "", "", 7}, false},  // 20 bytes of layer
      {{"C01", "", "ABCDEFGHIJKLMNO", "", "", 7}, true},
      {{"C01", "", "가나다라마바사아", "", "", 7}, false},  // 16 bytes
      {{"C01", "", "가나다라마바사A", "", "", 7}, true},
      {{"C01", "가나다라마바사아가나다라마바사아가", "L", "", "", 7}, false},  // 34 bytes
      {{"C01", "가나다라마바사아가나다라마바사아A", "L", "", "", 7}, true},    // 33 bytes
      {{"C100", "", "L", "", "", 7}, false},
      {{"C01", "", "L", "", "", 0}, false},  // colours run from 1 to 255
      {{"C01", "", "L", "", "", 256}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.layer + "|" + c.row.description);
    EXPECT_EQ(qv::layerconv::columnOverflow(c.row).empty(), c.fits);
    qv::WriteResult written = qv::layerconv::WriteLayerList("Work", {c.row});
    EXPECT_EQ(written.ok(), c.fits);
    written.shown();
    if (!c.fits) {
      EXPECT_EQ(install.readFile("Work.lah"), "C01\r\n");
    }
    writeList("Work.lah", "C01\r\n");
  }
}

// Deleting every row and saving kept the old file while reporting nothing.
TEST_F(LayerListFile, AnEmptyListIsWrittenEmpty) {
  writeList("Work.lah", "C01\r\n");
  EXPECT_TRUE(qv::layerconv::WriteLayerList("WORK", {}).ok());
  EXPECT_EQ(install.readFile("Work.lah"), "");
}

TEST_F(LayerListFile, ListsAreOfferedByUpperCaseTitleAndOpenedByThatName) {
  writeList("floor.lah", qv::layerconv::formatLayerListLine({"C01", "", "FL", "", "", 3}));
  writeList("notes.txt", "");
  const auto names = qv::layerconv::layerListNames();
  EXPECT_EQ(names, (std::vector<std::string>{"DEFAULT", "FLOOR"}));
  const auto rows = qv::layerconv::ReadLayerList("FLOOR", false);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].layer, "FL");
}

TEST_F(LayerListFile, ARowOfADrawingLayerTakesThatLayersColourAndLinetype) {
  ASSERT_TRUE(qv::loadTableLinetype("DASHED"));
  ASSERT_EQ(rxMakeLayer("Wall", 6, "DASHED"), host::ErrorStatus::eOk);
  const std::string line =
      qv::layerconv::formatLayerListLine({"C04", "벽선", "WALL", "", "CONTINUOUS", 2});
  LayerListRow row;
  qv::layerconv::ParseLayerListLine(line, row, true);
  EXPECT_EQ(row.color, 6);
  EXPECT_EQ(row.linetype, "DASHED");
  qv::layerconv::ParseLayerListLine(line, row, false);
  EXPECT_EQ(row.color, 2);
  EXPECT_EQ(row.linetype, "CONTINUOUS");
}

TEST(LayerListCodes, NewCodesFillTheFirstGapAndTheSystemRowsAreKept) {
  std::vector<LayerListRow> rows;
  for (const char* code : {"C01", "C02", "C03", "C04", "C05", "C07"})
    rows.push_back({code, "", "L", "", "", 7});
  EXPECT_EQ(qv::layerconv::nextFreeCode(rows), 6);
  rows.push_back({"C12", "", "L", "", "", 7});
  rows.push_back({"C30", "", "L", "", "", 7});
  rows.push_back({"X", "", "L", "", "", 7});
  EXPECT_TRUE(qv::layerconv::isProtectedRow(rows, 6));
  EXPECT_FALSE(qv::layerconv::isProtectedRow(rows, 7));
  EXPECT_TRUE(qv::layerconv::isProtectedRow(rows, 8));  // a short code among the first rows
  for (int n = 1; n <= 99; ++n) {
    char code[16];
    std::snprintf(code, sizeof code, "C%02d", n);
    rows.push_back({code, "", "L", "", "", 7});
  }
  EXPECT_EQ(qv::layerconv::nextFreeCode(rows), -1);
}

// The install folder's Default.LAH (read by the layer tools and the text tools) and the Info
// folder's Default.lah (read by the drafting modules) hold the same rows, read alike by both
// readers, including a row longer than 79 bytes; every linetype they name is in ACAD.LIN.
TEST(ShippedLayerLists, BothReadersAgreeOnBothTablesAndTheirLinetypesAreShipped) {
  qvtest::TempInstall install;
  ASSERT_TRUE(fs::is_regular_file(install.root() / "Default.LAH"));
  EXPECT_EQ(install.readFile("Default.LAH"), install.readFile("Info/Default.lah"));
  bool longRow = false;
  for (const std::string& line : {install.readFile("Default.LAH")})
    for (std::size_t at = 0, end; at < line.size(); at = end + 1) {
      end = line.find('\n', at);
      if (end == std::string::npos) end = line.size();
      longRow = longRow || (end - at > 80 && end - at < 100);
    }
  EXPECT_TRUE(longRow);

  const auto linetypes = host::dxf::readLinetypeFile(qv::productLinetypeFile());
  ASSERT_TRUE(linetypes);
  std::set<std::string> shipped;
  for (const auto& def : *linetypes)
    shipped.insert(host::os::upperCp949(def.name));

  const auto rows = qv::layerconv::ReadLayerList("Default", false);
  ASSERT_GE(rows.size(), 30u);
  for (const fs::path& table : {install.root() / "Default.LAH", install.info() / "Default.lah"}) {
    const auto drafting = qv::readLahTable(table);
    ASSERT_TRUE(drafting);
    std::size_t coded = 0;
    for (const qv::LahRow& r : *drafting)
      coded += r.code.empty() ? 0 : 1;
    EXPECT_EQ(coded, rows.size()) << table;
    for (const LayerListRow& row : rows) {
      SCOPED_TRACE(row.code);
      const qv::LahRow* found = qv::findLahRow(*drafting, row.code);
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->layer, row.layer);
      EXPECT_EQ(std::atoi(found->color.c_str()), row.color);
      EXPECT_EQ(found->linetype, row.linetype);
      EXPECT_TRUE(shipped.count(host::os::upperCp949(row.linetype))) << row.linetype;
    }
  }
}

}  // namespace
}  // namespace layerstest
