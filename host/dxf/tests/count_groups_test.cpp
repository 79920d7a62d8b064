// Counts past 16 bits (a table of 40,000 blocks, a spline of 40,000 control points) in files
// we and other programs write must not keep the drawing from opening again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/db/block_table_record.h"
#include "host/db/layer_table_record.h"
#include "host/db/symbol_table.h"
#include "host/db/undo_journal.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/dxf/tag_decoder.h"
#include "host/dxf/tests/ezdxf_runner.h"

namespace host::dxf {
namespace {

namespace fs = std::filesystem;
using db::ObjectId;
using db::TypedValue;

// Counts the records of a table that are present and not erased. The id must be that of a symbol
// table, because the cast is not checked.
std::size_t liveRecords(const db::Database& db, ObjectId table) {
  std::size_t n = 0;
  for (ObjectId r : static_cast<const db::SymbolTable*>(db.peek(table))->records())
    n += db.peek(r) && !db.peek(r)->isErased() ? 1 : 0;
  return n;
}

// The search goes on one character after each match, so overlapping matches count too.
std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

TEST(CountGroups, EachCountOfWhatFollowsReadsPast16BitsAndOtherGroupsStillDoNot) {
  struct Case {
    const char* record;
    int code;
  };
  // Pairs of a record name and a group code that holds a count in that record. The lower-case
  // "spline" checks that the name's case makes no difference.
  const Case counts[] = {
      {"TABLE", 70},    {"LTYPE", 73},    {"HATCH", 78},      {"HATCH", 79},
      {"MLINE", 72},    {"MLINE", 73},    {"MLINE", 74},      {"MLINE", 75},
      {"SPLINE", 72},   {"SPLINE", 73},   {"SPLINE", 74},     {"LEADER", 76},
      {"POLYLINE", 71}, {"POLYLINE", 72}, {"MLINESTYLE", 71}, {"SPATIAL_FILTER", 70},
      {"spline", 72},
  };
  for (const Case& c : counts) {
    SCOPED_TRACE(std::string(c.record) + " " + std::to_string(c.code));
    // 40004 is past a signed 16-bit number but within an unsigned one, 70000 is past both, and
    // 2147483647 is the largest signed 32-bit number.
    for (std::int64_t count : {40004, 70000, 2147483647}) {
      const std::string text = "  0\n" + std::string(c.record) + "\n" + std::to_string(c.code) +
                               "\n" + std::to_string(count) + "\n";
      TagDecoder decoder(text);
      TypedValue value;
      // The first tag is the record's name in group 0, which decides how the decoder takes the
      // code after it; the second is the count itself.
      ASSERT_TRUE(decoder.next(value));
      ASSERT_TRUE(decoder.next(value)) << decoder.error()->text();
      EXPECT_EQ(value.integer(), count);
    }
  }
  // Flags and the counts of other kinds hold 16 bits; no count holds more than 32.
  const char* refused[] = {
      "  0\nLAYER\n 70\n40004\n",      "  0\nTABLE\n 71\n40004\n",
      "  0\nSPLINE\n 70\n40004\n",     "  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n 70\n40004\n",
      "  0\nTABLE\n 70\n2147483648\n", "  0\nSPLINE\n 72\n-2147483649\n",
  };
  // The same code changes meaning with the record: 70 is a count in TABLE but not in SPLINE or
  // LAYER. In the fourth text the LAYER record inside the table ends TABLE's rule. The last two
  // texts lie one past either end of the signed 32-bit range.
  for (const char* text : refused) {
    TagDecoder decoder(text);
    TypedValue value;
    // next() gives false both at the end of the text and at a fault, so the error has to be
    // checked after the loop.
    while (decoder.next(value)) {
    }
    ASSERT_TRUE(decoder.error()) << text;
    // The Korean words say that the value is out of range, so a fault of another kind does not
    // pass for the refusal expected here.
    EXPECT_NE(decoder.error()->message.find("범위를 벗어났습니다"), std::string::npos) << text;
  }
}

TEST(CountGroups, TablesOfMoreRecordsThanTheHeaderCountHoldsSaveAndOpenAgain) {
  // Both numbers exceed 32767, and the layers exceed 65535 as well, so an unsigned 16-bit count
  // would not hold them either.
  const int kBlocks = 40000, kLayers = 70000;
  db::Database db;
  db.undo().setRecording(false);  // each record added would copy its table for undo
  for (int i = 0; i < kBlocks; ++i) {
    auto block = std::make_unique<db::BlockTableRecord>();
    ASSERT_EQ(block->setName("B" + std::to_string(i)), ErrorStatus::eOk);
    ASSERT_FALSE(db::addRecordTo(db, db.blockTableId(), std::move(block)).isNull());
  }
  for (int i = 0; i < kLayers; ++i) {
    auto layer = std::make_unique<db::LayerTableRecord>();
    layer->setName("L" + std::to_string(i));
    layer->setLinetypeId(db.continuousLinetype());
    ASSERT_FALSE(db::addRecordTo(db, db.layerTableId(), std::move(layer)).isNull());
  }
  // Counted from the database instead of taken from kBlocks and kLayers, so that records it holds
  // besides the added ones are compared too.
  const std::size_t blocks = liveRecords(db, db.blockTableId());
  const std::size_t layers = liveRecords(db, db.layerTableId());
  std::string bytes;
  ASSERT_EQ(writeDxf(db, bytes), ErrorStatus::eOk);
  // The header of each large table says the most its group holds.
  EXPECT_EQ(countOf(bytes, "100\nAcDbSymbolTable\n 70\n32767\n"), 2u);
  ReadResult read = readDxf(bytes);
  ASSERT_TRUE(read.db) << read.error->text();
  // Only the header's number is capped; every record is still written, and the reader has to go on
  // past the 32767 announced.
  EXPECT_EQ(liveRecords(*read.db, read.db->blockTableId()), blocks);
  EXPECT_EQ(liveRecords(*read.db, read.db->layerTableId()), layers);
  // The last names added, numbered from 0, show that the ends of the tables came back under their
  // own names.
  EXPECT_FALSE(read.db->findRecord(db::Database::kBlockTable, "B39999").isNull());
  EXPECT_FALSE(read.db->findRecord(db::Database::kLayerTable, "L69999").isNull());
}

TEST(CountGroups, ATableHeadersCountIsOnlyAHint) {
  // Counts above, below and far past the records the tables hold.
  const std::string file =
      "  0\nSECTION\n  2\nTABLES\n"
      "  0\nTABLE\n  2\nLAYER\n 70\n1\n"
      "  0\nLAYER\n  2\nA\n 70\n0\n 62\n1\n  6\nCONTINUOUS\n"
      "  0\nLAYER\n  2\nB\n 70\n0\n 62\n2\n  6\nCONTINUOUS\n"
      "  0\nLAYER\n  2\nC\n 70\n0\n 62\n3\n  6\nCONTINUOUS\n"
      "  0\nENDTAB\n"
      "  0\nTABLE\n  2\nSTYLE\n 70\n50003\n"
      "  0\nSTYLE\n  2\nS1\n 70\n0\n 40\n0.0\n 41\n1.0\n  3\ntxt\n"
      "  0\nENDTAB\n"
      "  0\nTABLE\n  2\nAPPID\n 70\n9\n"
      "  0\nENDTAB\n"
      "  0\nENDSEC\n  0\nEOF\n";
  ReadResult read = readDxf(file);
  ASSERT_TRUE(read.db) << read.error->text();
  // The header announced one layer, yet all three must be there. STYLE announces 50003 and holds
  // one, and APPID announces 9 and holds none; neither may fail the reading.
  for (const char* layer : {"A", "B", "C"})
    EXPECT_FALSE(read.db->findRecord(db::Database::kLayerTable, layer).isNull()) << layer;
  EXPECT_FALSE(read.db->findRecord(db::Database::kTextStyleTable, "S1").isNull());
  // Written back, each header counts what its table holds.
  std::string bytes;
  ASSERT_EQ(writeDxf(*read.db, bytes), ErrorStatus::eOk);
  const std::size_t layerTable = bytes.find("  0\nTABLE\n  2\nLAYER\n");
  ASSERT_NE(layerTable, std::string::npos);
  // The line ends on both sides keep a count of 3 from matching 30 or 13.
  const std::string count =
      "\n 70\n" + std::to_string(liveRecords(*read.db, read.db->layerTableId())) + "\n";
  // Both searches start at the layer table, and the first finds its first group 70 whatever the
  // value. They meet at the same place only if that group holds the right count; a wrong one would
  // send the second search further on or to npos.
  EXPECT_EQ(bytes.find("\n 70\n", layerTable), bytes.find(count, layerTable));
}

// A spline as ezdxf writes it, of `points` control points and points + 4 knots.
std::string splineFile(int points) {
  // Degree 3 needs points + 3 + 1 knots, hence points + 4. Pass at least four points, the fewest a
  // cubic takes.
  std::string text =
      "  0\nSECTION\n  2\nENTITIES\n  0\nSPLINE\n  5\n2A\n100\nAcDbEntity\n  8\n0\n"
      "100\nAcDbSpline\n 70\n8\n 71\n3\n 72\n" +
      std::to_string(points + 4) + "\n 73\n" + std::to_string(points) + "\n 74\n0\n";
  // The end knots repeat four times, so the curve starts and ends on its outer control points.
  // Five points give the nine knots 0 0 0 0 1 2 2 2 2. Below three points the bounds of the clamp
  // would cross.
  for (int k = 0; k < points + 4; ++k)
    text += " 40\n" + std::to_string(std::clamp(k - 3, 0, points - 3)) + "\n";
  // X grows by one per point, so no two coincide, and Y runs through 0 to 6 again and again to
  // keep the curve from being a straight line.
  for (int p = 0; p < points; ++p)
    text += " 10\n" + std::to_string(p) + "\n 20\n" + std::to_string(p % 7) + "\n 30\n0.0\n";
  return text + "  0\nENDSEC\n  0\nEOF\n";
}

TEST(CountGroups, ASplineOfMoreKnotsThan16BitsCountComesBackWhole) {
  ReadResult read = readDxf(splineFile(40000));
  ASSERT_TRUE(read.db) << read.error->text();
  std::string bytes;
  ASSERT_EQ(writeDxf(*read.db, bytes), ErrorStatus::eOk);
  const std::size_t start = bytes.find("  0\nSPLINE\n");
  ASSERT_NE(start, std::string::npos);
  // Cuts out the spline alone, up to the next group 0, so that groups 10 and 40 elsewhere in the
  // drawing are not counted. Searching from start + 1 skips the spline's own group 0.
  const std::string spline = bytes.substr(start, bytes.find("  0\n", start + 1) - start);
  EXPECT_NE(spline.find(" 72\n40004\n 73\n40000\n"), std::string::npos);
  EXPECT_EQ(countOf(spline, "\n 40\n"), 40004u);
  EXPECT_EQ(countOf(spline, "\n 10\n"), 40000u);
  ReadResult again = readDxf(bytes);
  ASSERT_TRUE(again.db) << again.error->text();

  // Without ezdxf the test ends here, with the checks through our own reader already made.
  if (!testing_ezdxf::ezdxfAvailable()) return;
  // ezdxf takes what we wrote back, finds nothing to repair and sees every point.
  const fs::path file =
      fs::temp_directory_path() / ("qv_count_groups_" + std::to_string(::getpid()) + ".dxf");
  ASSERT_EQ(writeDxfFile(*again.db, file), ErrorStatus::eOk);
  // The script is passed to the shell between double quotes, so its Python strings use single
  // ones; a double quote inside would end the argument early.
  const std::string script =
      "import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "auditor = doc.audit()\n"
      "s = doc.modelspace().query('SPLINE')[0]\n"
      "print(len(auditor.fixes), len(auditor.errors), len(s.control_points), len(s.knots))\n";
  const std::string out = testing_ezdxf::commandOutput(std::string(testing_ezdxf::kPython) +
                                                       " -c \"" + script + "\" " + file.string());
  fs::remove(file);
  EXPECT_EQ(out, "0 0 40000 40004\n");
}

}  // namespace
}  // namespace host::dxf
