// The ENTITIES section decoded on several threads gives the drawing, the warnings and the
// faults (with their lines) of a reading on one thread, from memory and from a file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/db/line.h"
#include "host/db/linetype_table_record.h"
#include "host/db/polyline.h"
#include "host/db/regapp_table_record.h"
#include "host/db/text_style_table_record.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/dxf/tests/sample_drawing.h"

namespace host::dxf {
namespace {

constexpr ReadOptions kOneThread{std::size_t(-1), 0, 0};
// Every record a piece of its own, on more threads than pieces wait.
constexpr ReadOptions kPiecePerRecord{0, 3, 1};
// Pieces of a few records, streamed.
constexpr ReadOptions kFewRecordsStreamed{0, 2, 4096};

std::filesystem::path threadedTempFile() {
  return std::filesystem::temp_directory_path() /
         ("qv_threaded_read_" + std::to_string(::getpid()) + ".dxf");
}

std::string writtenText(const ReadResult& r) {
  std::string out;
  if (r.db) {
    EXPECT_EQ(writeDxf(*r.db, out), ErrorStatus::eOk);
  }
  return out;
}

// Where two texts part, for failure messages.
std::string whereTextsPart(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i])
    ++i;
  std::size_t from = i > 80 ? i - 80 : 0;
  return "at byte " + std::to_string(i) + ":\n" + a.substr(from, 160) + "\n--- vs ---\n" +
         b.substr(from, 160);
}

void expectSameRead(const ReadResult& one, const ReadResult& many, const std::string& what) {
  ASSERT_EQ(bool(one.error), bool(many.error)) << what;
  if (one.error) {
    EXPECT_EQ(one.error->text(), many.error->text()) << what;
  }
  EXPECT_EQ(one.warnings, many.warnings) << what;
  ASSERT_EQ(bool(one.db), bool(many.db)) << what;
  const std::string a = writtenText(one), b = writtenText(many);
  EXPECT_TRUE(a == b) << what << " " << whereTextsPart(a, b);
}

// Reads text on one thread, and on threads from memory and streamed from a file; gives the
// reading on one thread.
ReadResult readEveryWay(const std::string& text, const std::string& what) {
  ReadResult one = readDxf(text, kOneThread);
  expectSameRead(one, readDxf(text, kPiecePerRecord), what + " (a piece per record)");
  const std::filesystem::path path = threadedTempFile();
  std::ofstream(path, std::ios::binary) << text;
  expectSameRead(one, readDxfFile(path, kFewRecordsStreamed), what + " (streamed)");
  std::filesystem::remove(path);
  return one;
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A plan of many records of every kind, sub-entities and Korean text among them.
const std::string& generatedPlanText() {
  static const std::string text = [] {
    testing::SampleDrawing sample = testing::makeSampleDrawing();
    db::Database& db = *sample.db;
    for (int i = 0; i < 800; ++i) {
      const double x = 1000.0 * i;
      for (const testing::KindSample& k : testing::kindSamples())
        if (auto e = db::makeEntity(k.dxfName, k.groups, &db)) testing::append(db, std::move(e));
      testing::append(db, std::make_unique<db::Line>(geom::Point3d(x, 0, 0),
                                                     geom::Point3d(x + 0.1 * i, 3600.25, 0)));
      if (i % 50 == 0) {
        ObjectId plineId = testing::append(db, std::make_unique<db::Polyline>(1));
        db::Polyline* pline = nullptr;
        EXPECT_EQ(db.open(pline, plineId, db::OpenMode::kForWrite), ErrorStatus::eOk);
        for (geom::Point3d p : {geom::Point3d(x, 0, 0), geom::Point3d(x + 30, 0, 0)}) {
          ObjectId v;
          EXPECT_EQ(pline->appendVertex(std::make_unique<db::Vertex>(p, 0.25), v),
                    ErrorStatus::eOk);
        }
        pline->close();
      }
    }
    std::string out;
    EXPECT_EQ(writeDxf(db, out), ErrorStatus::eOk);
    return out;
  }();
  return text;
}

TEST(ThreadedRead, InteropFixturesReadAlike) {
  const std::filesystem::path fixtures =
      std::filesystem::path(QV_SOURCE_DIR) / "host/dxf/tests/fixtures/interop";
  int read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
    if (entry.path().extension() != ".dxf") continue;
    readEveryWay(fileText(entry.path()), entry.path().filename().string());
    ++read;
  }
  EXPECT_GT(read, 0);
}

TEST(ThreadedRead, GeneratedPlanSplitIntoManyPiecesReadsAlike) {
  const std::string& text = generatedPlanText();
  ASSERT_GT(text.size(), std::size_t(1) << 20);
  ReadResult one = readEveryWay(text, "generated plan");
  ASSERT_TRUE(one.db);
  EXPECT_TRUE(one.warnings.empty());
  // The default pieces split it too.
  expectSameRead(one, readDxf(text, ReadOptions{0, 2}), "default pieces");
}

TEST(ThreadedRead, FaultInALaterPieceNamesItsLine) {
  const std::string& plan = generatedPlanText();
  // The last LINE of the section, far into its pieces.
  const std::size_t entities = plan.find("\nENTITIES\n");
  const std::size_t lastLine = plan.rfind("\n  0\nLINE\n", plan.find("\nENDSEC\n", entities));
  ASSERT_NE(lastLine, std::string::npos);
  ASSERT_GT(lastLine - entities, std::size_t(1) << 20);
  const std::size_t x = plan.find("\n 10\n", lastLine) + 1;  // its start point's X
  const std::size_t codeLine =
      std::size_t(std::count(plan.begin(), plan.begin() + std::ptrdiff_t(x), '\n')) + 1;
  const std::size_t valueEnd = plan.find('\n', x + 4);
  const std::size_t yEnd = plan.find('\n', plan.find('\n', valueEnd + 1) + 1);  // 20 and value

  struct Fault {
    const char* what;
    std::string text;
    std::size_t line;
    const char* message;
  };
  std::string noEndPointY = plan;
  {
    // The end point's Y and Z go: the record ends on its X, before the next group 0.
    const std::size_t endX = plan.find("\n 11\n", x);
    const std::size_t endXValue = plan.find('\n', endX + 5);
    noEndPointY.erase(endXValue, plan.find("\n  0\n", endX) - endXValue);
  }
  const std::size_t nextRecordLine =
      std::size_t(std::count(noEndPointY.begin(),
                             noEndPointY.begin() + std::ptrdiff_t(noEndPointY.find("\n  0\n", x)),
                             '\n')) +
      2;
  const Fault faults[] = {
      {"a coordinate that is no number", plan.substr(0, x + 4) + "12.5x" + plan.substr(valueEnd),
       codeLine, "그룹 코드 10의 좌표 값이 잘못되었습니다"},
      {"a group code that is no number", plan.substr(0, x) + "1O" + plan.substr(x + 3), codeLine,
       "그룹 코드가 숫자가 아닙니다"},
      {"X without its Y", plan.substr(0, valueEnd) + plan.substr(yEnd), codeLine + 2,
       "그룹 코드 10 다음에 Y 좌표(20)가 없습니다"},
      {"a record ending on an X", noEndPointY, nextRecordLine,
       "그룹 코드 11 다음에 Y 좌표(21)가 없습니다"},
  };
  for (const Fault& f : faults) {
    ReadResult one = readEveryWay(f.text, f.what);
    ASSERT_TRUE(one.error) << f.what;
    EXPECT_EQ(one.error->line, f.line) << f.what;
    EXPECT_NE(one.error->message.find(f.message), std::string::npos)
        << f.what << ": " << one.error->message;
  }
}

TEST(ThreadedRead, CutFilesAndSectionsWithoutEndFallBackToOneThread) {
  const std::string& plan = generatedPlanText();
  const std::size_t end = plan.find("\nENDSEC\n", plan.find("\nENTITIES\n"));
  const std::string cases[] = {
      plan.substr(0, end - 3),                                  // cut inside the section
      plan.substr(0, plan.rfind("\n  0\n", end)),               // cut at a record's group 0
      plan.substr(0, end - 4) + "\n\n" + plan.substr(end - 4),  // a blank line in the section
  };
  for (const std::string& text : cases) {
    ReadResult one = readEveryWay(text, "cut at " + std::to_string(text.size()));
    EXPECT_TRUE(one.error);
  }
}

// Far into the section, where the pieces are cut by counting lines: a section's end, blank
// lines, and the names that end a section written as text, each read alike every way.
TEST(ThreadedRead, SectionEndsAndBlankLinesFarIntoTheSectionReadAlike) {
  const std::string& plan = generatedPlanText();
  const std::size_t entities = plan.find("\nENTITIES\n");
  const std::size_t end = plan.find("\nENDSEC\n", entities);
  const std::size_t mid = plan.find("\n  0\nLINE\n", entities + (end - entities) / 2) + 1;
  const std::size_t afterName = mid + std::string_view("  0\nLINE\n").size();
  auto at = [&](std::size_t where, const std::string& inserted) {
    return plan.substr(0, where) + inserted + plan.substr(where);
  };
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a section's end", at(mid, "  0\nENDSEC\n")},
      {"a blank group code", at(mid, "\n\n")},
      {"blank lines up to a record", at(mid, "\n\n\n\n\n\n")},
      {"a blank group code in CR LF lines", at(mid, "\r\n\r\n")},
      {"the names of a section's end as text", at(afterName, "  1\nENDSEC SECTION EOF\n")},
  };
  for (const auto& c : cases) {
    const ReadResult one = readEveryWay(c.text, c.what);
    expectSameRead(one, readDxf(c.text, ReadOptions{0, 2}), std::string(c.what) + " (default)");
  }
}

// Records the decoding threads build and records they leave to the reading thread, side by
// side: names the tables lack or gain while the section is read, a lower-case kind, a text
// style and a block the tables lack, a grid, an INSERT with its attributes, reactors, extended
// data, an owner the file has not defined yet, a second reference and a handle used twice.
std::string recordsText(const std::string& modelSpace) {
  struct Record {
    const char* kind;
    std::string handle;
    std::string owner;
    std::string groups;  // after the entity's layer
  };
  const std::string line =
      "100\nAcDbLine\n 10\n1.5\n 20\n2.5\n 30\n0.0\n 11\n9.0\n 21\n3.0\n 31\n0.0\n";
  const std::string text =
      "100\nAcDbText\n 10\n5.0\n 20\n6.0\n 30\n0.0\n 40\n2.5\n  1\n문 번호 1\n";
  const Record records[] = {
      {"LINE", "A001", modelSpace, "  8\n새 층\n" + line},  // a layer the table lacks
      {"LINE", "A002", modelSpace, "  8\n새 층\n" + line},  // made by the record before
      {"line", "A003", modelSpace, "  8\nWALL\n" + line},
      {"LINE", "A004", modelSpace, "  8\nwall\n  6\nDASHED\n" + line},
      {"LINE", "A005", modelSpace, "  8\nWALL\n  6\nNO_SUCH_TYPE\n" + line},
      {"TEXT", "A006", modelSpace, "  8\nWALL\n" + text + "  7\nROMANS\n"},
      {"TEXT", "A007", modelSpace, "  8\nWALL\n" + text + "  7\nNO_SUCH_STYLE\n"},
      {"INSERT", "A008", modelSpace,
       "  8\nWALL\n100\nAcDbBlockReference\n 66\n1\n  2\nDOOR\n 10\n7.0\n 20\n8.0\n 30\n0.0\n"},
      {"ATTRIB", "A009", "A008", "  8\nWALL\n" + text + "100\nAcDbAttribute\n  2\nNO\n 70\n0\n"},
      {"SEQEND", "A00A", "A008", "  8\nWALL\n"},
      {"INSERT", "A00B", modelSpace,
       "  8\nWALL\n100\nAcDbBlockReference\n  2\nDOOR\n 10\n1.0\n 20\n1.0\n 30\n0.0\n"
       " 70\n3\n 71\n2\n 44\n10.0\n 45\n12.0\n"},
      {"INSERT", "A00C", modelSpace,
       "  8\nWALL\n100\nAcDbBlockReference\n  2\nNOT_DEFINED\n 10\n1.0\n 20\n1.0\n 30\n0.0\n"},
      {"CIRCLE", "A00D", "B00D",
       "  8\nWALL\n100\nAcDbCircle\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n4.0\n"},
      {"ARC", "A00E", modelSpace,
       "  8\nWALL\n100\nAcDbCircle\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n4.0\n"
       "100\nAcDbArc\n 50\n10.0\n 51\n80.0\n1001\nQV_APP\n1000\n메모\n"},
      {"LWPOLYLINE", "A00F", modelSpace,
       "  8\nWALL\n100\nAcDbPolyline\n 90\n3\n 70\n1\n 10\n0.0\n 20\n0.0\n"
       " 10\n5.0\n 20\n0.0\n 42\n0.5\n 10\n5.0\n 20\n5.0\n"},
      {"POINT", "A010", modelSpace,
       "  8\nWALL\n100\nAcDbPoint\n 10\n3.0\n 20\n4.0\n 30\n0.0\n340\nA00E\n"},
      {"ELLIPSE", "A011", modelSpace,
       "  8\nWALL\n100\nAcDbEllipse\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n8.0\n 21\n0.0\n"
       " 31\n0.0\n 40\n0.5\n"},
      {"LINE", "A012", modelSpace, "102\n{ACAD_REACTORS\n330\nA008\n102\n}\n  8\nWALL\n" + line},
      {"LINE", "A013", modelSpace, "  8\nWALL\n" + line},
      {"LINE", "A001", modelSpace, "  8\nWALL\n" + line},  // a handle used twice
      {"LINE", "A014", modelSpace, "  8\nWALL\n" + line},
  };
  std::string out;
  for (const Record& r : records) {
    out += std::string("  0\n") + r.kind + "\n  5\n" + r.handle + "\n330\n" + r.owner +
           "\n100\nAcDbEntity\n" + r.groups;
  }
  return out;
}

TEST(ThreadedRead, RecordsBuiltOnTheDecodingThreadsReadAsOnOne) {
  db::Database db;
  testing::addLayer(db, "WALL", 1);
  auto dashed = std::make_unique<db::LinetypeTableRecord>();
  dashed->setName("DASHED");
  db::addRecordTo(db, db.linetypeTableId(), std::move(dashed));
  auto romans = std::make_unique<db::TextStyleTableRecord>();
  romans->setName("ROMANS");
  db::addRecordTo(db, db.textStyleTableId(), std::move(romans));
  auto app = std::make_unique<db::RegAppTableRecord>();
  app->setName("QV_APP");
  db::addRecordTo(db, db.regAppTableId(), std::move(app));
  auto door = std::make_unique<db::BlockTableRecord>();
  door->setName("DOOR");
  ObjectId doorId = db::addRecordTo(db, db.blockTableId(), std::move(door));
  testing::append(db, std::make_unique<db::Line>(geom::Point3d(0, 0, 0), geom::Point3d(9, 0, 0)),
                  doorId);
  db.setHandleSeed(db::Handle(0x10000));
  std::string plan;
  ASSERT_EQ(writeDxf(db, plan), ErrorStatus::eOk);
  // Before the group 0 of the section's ENDSEC.
  const std::size_t at = plan.find("\nENDSEC\n", plan.find("\nENTITIES\n")) - 3;
  const std::string before = plan.substr(0, at), after = plan.substr(at);
  const std::string records = recordsText(db.modelSpaceId().handle().toHex());
  // The handle used twice (after a built record, before one) is given anew, alike.
  ReadResult one = readEveryWay(before + records + after, "records built or not");
  ASSERT_TRUE(one.db);
  bool renamed = false;
  for (const std::string& w : one.warnings)
    renamed = renamed || w.find("두 번 쓰여 뒤의 개체에 새 핸들을") != std::string::npos;
  EXPECT_TRUE(renamed);

  // A fault in a middle record.
  std::string badHeight = records;
  badHeight.replace(badHeight.find("2.5", badHeight.find("TEXT")), 3, "2.5x");
  ReadResult faulty = readEveryWay(before + badHeight + after, "a fault among the records");
  EXPECT_TRUE(faulty.error);
}

}  // namespace
}  // namespace host::dxf
