// Drawings written by other programs: each fixture reads (or fails naming its line), warns
// about what it had to repair, and what it holds survives a write and a second read.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "host/db/attribute.h"
#include "host/db/attribute_definition.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/dictionary.h"
#include "host/db/dim_style_table_record.h"
#include "host/db/dimension.h"
#include "host/db/hatch.h"
#include "host/db/line.h"
#include "host/db/linetype_table_record.h"
#include "host/db/mtext.h"
#include "host/db/text.h"
#include "host/db/text_style_table_record.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/geom/angle.h"

namespace host::dxf {
namespace {

using db::ObjectId;
using geom::Point3d;

const std::filesystem::path kFixtures =
    std::filesystem::path(QV_SOURCE_DIR) / "host/dxf/tests/fixtures/interop";

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<const db::Entity*> entitiesIn(const db::Database& db, ObjectId block) {
  std::vector<const db::Entity*> out;
  if (auto* btr = dynamic_cast<const db::BlockTableRecord*>(db.peek(block)))
    for (ObjectId id : btr->entities())
      if (auto* e = dynamic_cast<const db::Entity*>(db.peek(id)); e && !e->isErased())
        out.push_back(e);
  return out;
}

template <class T>
const T* first(const db::Database& db) {
  for (const db::Entity* e : entitiesIn(db, db.modelSpaceId()))
    if (auto* t = dynamic_cast<const T*>(e)) return t;
  return nullptr;
}

std::string allWarnings(const ReadResult& r) {
  std::string out;
  for (const std::string& w : r.warnings)
    out += w + "\n";
  return out;
}

struct Fixture {
  const char* file;
  std::vector<std::string> warnings;  // each found in the warnings; none when empty
  std::function<void(const db::Database&)> check;
  std::size_t errorLine = 0;  // a file that must be refused: its line and message
  const char* error = nullptr;
};

const Point3d kLineEnd(100, 50, 0);

// What ezdxf wrote (binary R12 and R2000, ASCII R2018): layers, far coordinates, texts, an
// insert, and in R2000 and later a true colour and extended data.
void holdsEzdxfDrawing(const db::Database& db, bool r12, bool r2018) {
  auto model = entitiesIn(db, db.modelSpaceId());
  ASSERT_EQ(model.size(), r12 ? 5u : 7u);
  auto* far = dynamic_cast<const db::Line*>(model[0]);
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->layer(), "벽");
  EXPECT_EQ(far->startPoint(), Point3d(0.1, 0.2, 0));
  EXPECT_EQ(far->endPoint(), Point3d(1e6 + 0.3, 2.5e7, 0));
  auto* text = dynamic_cast<const db::Text*>(model[2]);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->textString(), "평면도 Straße");
  auto* door = dynamic_cast<const db::BlockReference*>(model[3]);
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->blockName(), "DOOR");
  EXPECT_EQ(entitiesIn(db, door->blockTableRecord()).size(), 2u);
  if (r12) return;
  auto* colored = dynamic_cast<const db::Line*>(model[5]);
  ASSERT_NE(colored, nullptr);
  // R2000 files have no true colours.
  EXPECT_EQ(colored->trueColor(), r2018 ? 0x0C22C8 : -1);
  EXPECT_EQ(colored->transparency(), r2018 ? 0x020000FF : -1);
  const db::TypedValues* xdata = colored->xdata().find("QV_TEST");
  ASSERT_NE(xdata, nullptr);
  EXPECT_EQ(*xdata, (db::TypedValues{db::TypedValue(1000, std::string("kept")),
                                     db::TypedValue(1040, 0.1), db::TypedValue(1070, 7)}));
  auto* mtext = dynamic_cast<const db::MText*>(model[6]);
  ASSERT_NE(mtext, nullptr);
  EXPECT_EQ(mtext->contents(), "둘째\\P줄");
}

std::vector<std::string> kindsIn(const db::Database& db, ObjectId block) {
  std::vector<std::string> kinds;
  for (const db::Entity* e : entitiesIn(db, block))
    kinds.push_back(e->dxfName());
  return kinds;
}

void hasOneLine(const db::Database& db) {
  auto* line = first<db::Line>(db);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->endPoint(), kLineEnd);
}

const std::vector<Fixture>& fixtures() {
  static const std::vector<Fixture> table = {
      {"r2_comment.dxf", {}, hasOneLine},
      {"binary_r12.dxf", {}, [](const db::Database& db) { holdsEzdxfDrawing(db, true, false); }},
      {"binary_r2000.dxf", {}, [](const db::Database& db) { holdsEzdxfDrawing(db, false, false); }},
      {"ezdxf_r2018.dxf", {}, [](const db::Database& db) { holdsEzdxfDrawing(db, false, true); }},
      {"comments_everywhere.dxf",
       {},
       [](const db::Database& db) {
         auto* line = first<db::Line>(db);
         ASSERT_NE(line, nullptr);
         EXPECT_EQ(line->startPoint(), Point3d(1, 2, 0));
         EXPECT_EQ(line->endPoint(), Point3d(3, 4, 0));
         EXPECT_EQ(db.header().integer("INSUNITS", 0), 4);
       }},
      {"r1_shape_style.dxf",
       {},
       [](const db::Database& db) {
         hasOneLine(db);
         ObjectId shape = db.findRecord(db::Database::kTextStyleTable, "");
         auto* style = dynamic_cast<const db::TextStyleTableRecord*>(db.peek(shape));
         ASSERT_NE(style, nullptr);
         EXPECT_TRUE(style->isShapeFile());
         EXPECT_FALSE(db.findRecord(db::Database::kTextStyleTable, "STANDARD").isNull());
       }},
      {"shape_style_linetype.dxf",
       {},
       [](const db::Database& db) {
         auto* lt = dynamic_cast<const db::LinetypeTableRecord*>(
             db.peek(db.findRecord(db::Database::kLinetypeTable, "BATTING")));
         ASSERT_NE(lt, nullptr);
         ASSERT_EQ(lt->numDashes(), 2);
         EXPECT_EQ(lt->dashes()[0].style, db.idFromHandle(db::Handle(0x41)));
         EXPECT_EQ(db.recordName(lt->dashes()[0].style), "");
         EXPECT_EQ(first<db::Line>(db)->linetype(), "BATTING");
       }},
      {"r3_layer_plotstyle_F.dxf",
       {"핸들 F이 가리키는 개체가 파일에 없어 그 참조를 지웠습니다"},
       hasOneLine},
      {"r3_owner_absent.dxf",
       {"핸들 1F이 가리키는 개체가 파일에 없어"},
       [](const db::Database& db) {
         hasOneLine(db);
         EXPECT_EQ(first<db::Line>(db)->ownerId(), db.modelSpaceId());
       }},
      {"dangling_pointers.dxf",
       {"DXF 21행: 핸들 98이", "핸들 99이", "핸들 97이", "핸들 96이", "핸들 95이"},
       [](const db::Database& db) {
         auto* line = first<db::Line>(db);
         ASSERT_NE(line, nullptr);
         EXPECT_TRUE(line->extensionDictionary().isNull());
         EXPECT_TRUE(line->persistentReactors().empty());
         EXPECT_EQ(line->ownerId(), db.modelSpaceId());
         // The orphan record is kept, under the named-object dictionary.
         const db::DbObject* orphan = db.peek(db.idFromHandle(db::Handle(0x31)));
         ASSERT_NE(orphan, nullptr);
         EXPECT_EQ(orphan->ownerId(), db.namedObjectsDictionaryId());
         auto* nod = dynamic_cast<const db::Dictionary*>(db.peek(db.namedObjectsDictionaryId()));
         ASSERT_NE(nod, nullptr);
         ObjectId kept;
         EXPECT_EQ(nod->getAt("KEEP", kept), ErrorStatus::eOk);
         EXPECT_EQ(kept, db.idFromHandle(db::Handle(0x30)));
       }},
      {"r2b_dimstyle_340_name.dxf", {"그룹 코드 340의 값 (\"Standard\")"}, hasOneLine},
      {"dimstyle_style_names.dxf",
       {"그룹 코드 340의 값 (\"NO SUCH STYLE\")"},
       [](const db::Database& db) {
         auto* plan = dynamic_cast<const db::DimStyleTableRecord*>(
             db.peek(db.findRecord(db::Database::kDimStyleTable, "PLAN")));
         ASSERT_NE(plan, nullptr);
         EXPECT_EQ(plan->id("DIMTXSTY"), db.findRecord(db::Database::kTextStyleTable, "ROMANS"));
         EXPECT_FALSE(plan->id("DIMTXSTY").isNull());
         EXPECT_DOUBLE_EQ(plan->real("DIMTXT"), 3.5);
       }},
      {"c1_mtext_embedded_object.dxf",
       {},
       [](const db::Database& db) {
         auto* m = first<db::MText>(db);
         ASSERT_NE(m, nullptr);
         EXPECT_EQ(m->location(), Point3d(25.5, 59.8, 0));
         EXPECT_DOUBLE_EQ(m->textHeight(), 2.0);
         EXPECT_DOUBLE_EQ(m->width(), 48.3);
         EXPECT_DOUBLE_EQ(m->rotation(), 0.0);
         EXPECT_EQ(m->contents(), "OUTLINE OF\\PSEPARATE ENTITIES");
       }},
      {"mtext_embedded_xdata.dxf",
       {},
       [](const db::Database& db) {
         auto* m = first<db::MText>(db);
         ASSERT_NE(m, nullptr);
         EXPECT_EQ(m->location(), Point3d(25.5, 59.8, 0));
         EXPECT_DOUBLE_EQ(m->textHeight(), 2.0);
         EXPECT_EQ(m->contents(), "첫째 줄\\P둘째");
         const db::TypedValues* note = m->xdata().find("QV_NOTE");
         ASSERT_NE(note, nullptr);
         EXPECT_EQ(*note, (db::TypedValues{db::TypedValue(1000, std::string("kept"))}));
       }},
      {"c3_no_codepage_1252.dxf",
       {"ANSI_1252로 읽었습니다"},
       [](const db::Database& db) {
         auto* t = first<db::Text>(db);
         ASSERT_NE(t, nullptr);
         EXPECT_EQ(t->textString(), "ABCÄÜÖ");
         EXPECT_EQ(db.header().string("DWGCODEPAGE"), "ANSI_1252");
       }},
      {"undefined_codepage_1252.dxf",
       {"ANSI_1252로 읽었습니다"},
       [](const db::Database& db) {
         auto* t = first<db::Text>(db);
         ASSERT_NE(t, nullptr);
         EXPECT_EQ(t->textString(), "Straße ½ € ©");
         EXPECT_EQ(t->layer(), "Légende");
       }},
      {"korean_no_codepage.dxf",
       {},
       [](const db::Database& db) {
         auto* t = first<db::Text>(db);
         ASSERT_NE(t, nullptr);
         EXPECT_EQ(t->textString(), "평면도");
         EXPECT_EQ(t->layer(), "벽");
       }},
      {"insert_undefined_block.dxf",
       {"DXF 91행: 블록 DOOR이 정의되어 있지 않아 빈 블록으로"},
       [](const db::Database& db) {
         auto model = entitiesIn(db, db.modelSpaceId());
         ASSERT_EQ(model.size(), 2u);
         auto* door = dynamic_cast<const db::BlockReference*>(model[1]);
         ASSERT_NE(door, nullptr);
         EXPECT_EQ(door->blockTableRecord(), db.findRecord(db::Database::kBlockTable, "DOOR"));
         EXPECT_FALSE(door->blockTableRecord().isNull());
         EXPECT_TRUE(entitiesIn(db, door->blockTableRecord()).empty());
         // The insert inside OUTER names a block defined after it: no warning, resolved.
         auto outer = entitiesIn(db, db.findRecord(db::Database::kBlockTable, "OUTER"));
         ASSERT_EQ(outer.size(), 1u);
         EXPECT_EQ(static_cast<const db::BlockReference*>(outer[0])->blockTableRecord(),
                   db.findRecord(db::Database::kBlockTable, "INNER"));
       }},
      {"blank_lines_first.dxf", {}, hasOneLine},
      {"nan_coordinate.dxf",
       {},
       nullptr,
       21,
       "그룹 코드 11의 좌표 값이 유한한 수가 아닙니다 (\"nan\")"},
      {"negative_code.dxf", {}, nullptr, 13, "그룹 코드가 음수입니다 (\"-3\")"},
      {"cut_in_handle.dxf", {}, nullptr, 31, "파일이 LINE 레코드 중간에서 끝납니다"},
      // GDAL writes a pen width as any number: each polyline holds the nearest lineweight
      // (the thinner of two as near), a negative one not BYBLOCK or DEFAULT is BYLAYER.
      {"gdal_lineweights.dxf",
       {},
       [](const db::Database& db) {
         std::vector<int> weights;
         for (const db::Entity* e : entitiesIn(db, db.modelSpaceId()))
           weights.push_back(e->lineWeight());
         EXPECT_EQ(weights, (std::vector<int>{9, 5, 211, -1}));
       }},
      // The entities of the ENTITIES section name a record the file lacks (or paper space's
      // without group 67): each goes to its space by group 67, with one warning.
      {"r14_owner_missing.dxf",
       {"DXF 129행: ENTITIES 섹션의 엔티티 5개가 모델 공간도 도면 공간도 아닌 소유자를",
        "핸들 1F이 가리키는 개체가 파일에 없어"},
       [](const db::Database& db) {
         EXPECT_EQ(kindsIn(db, db.modelSpaceId()),
                   (std::vector<std::string>{"LINE", "CIRCLE", "TEXT", "ARC"}));
         EXPECT_EQ(kindsIn(db, db.paperSpaceId()), std::vector<std::string>{"LINE"});
         for (ObjectId space : {db.modelSpaceId(), db.paperSpaceId()})
           for (const db::Entity* e : entitiesIn(db, space))
             EXPECT_EQ(e->ownerId(), space);
       }},
      // A block nothing uses is the file's all the same, whichever record its BLOCK names.
      {"unused_arrow_block.dxf",
       {"블록 _OPEN의 BLOCK이 블록 *Model_Space의 레코드를 가리켜 이름으로 찾았습니다"},
       [](const db::Database& db) {
         ObjectId arrow = db.findRecord(db::Database::kBlockTable, "_OPEN");
         ASSERT_FALSE(arrow.isNull());
         EXPECT_EQ(kindsIn(db, arrow), std::vector<std::string>{"SOLID"});
         EXPECT_EQ(kindsIn(db, db.modelSpaceId()), std::vector<std::string>{"INSERT"});
       }},
      {"solid_hatch_scale_angle.dxf",
       {},
       [](const db::Database& db) {
         auto* hatch = first<db::Hatch>(db);
         ASSERT_NE(hatch, nullptr);
         EXPECT_TRUE(hatch->isSolidFill());
         EXPECT_DOUBLE_EQ(hatch->patternScale(), 64.0);
         EXPECT_DOUBLE_EQ(hatch->patternAngle(), geom::kPi / 4);
       }},
      // The first piece ends with the backslash of \U+043c.
      {"mtext_cut_escape.dxf",
       {},
       [](const db::Database& db) {
         auto* m = first<db::MText>(db);
         ASSERT_NE(m, nullptr);
         EXPECT_EQ(m->contents(), "Format A4 " + std::string(218, 'x') + "размеров");
       }},
      {"r2013_version.dxf",
       {},
       [](const db::Database& db) {
         EXPECT_EQ(kindsIn(db, db.modelSpaceId()), (std::vector<std::string>{"LINE", "TEXT"}));
       }},
      // A caret's caret form reads as a caret.
      {"caret_spellings.dxf",
       {},
       [](const db::Database& db) {
         ASSERT_NE(first<db::Text>(db), nullptr);
         EXPECT_EQ(first<db::Text>(db)->textString(), "abc^def");
         ASSERT_NE(first<db::MText>(db), nullptr);
         EXPECT_EQ(first<db::MText>(db)->contents(),
                   "{\\fArial|b0|i0|c0|p34;\\C1;Plan \\S1^2;\\P\\H0.7x;x^2}");
         ASSERT_NE(first<db::Dimension>(db), nullptr);
         EXPECT_EQ(first<db::Dimension>(db)->textOverride(), "<>{\\H0.7x;\\S+0.01^-0.02;}");
       }},
      // Later holders of a handle get new ones; references go to the first.
      {"duplicate_handles.dxf",
       {"DXF 49행: 핸들 10이 두 번 쓰여 뒤의 개체에 새 핸들을 주었습니다", "핸들 30이 두 번",
        "핸들 31이 두 번"},
       [](const db::Database& db) {
         EXPECT_FALSE(db.findRecord(db::Database::kLayerTable, "WALL").isNull());
         auto model = entitiesIn(db, db.modelSpaceId());
         ASSERT_EQ(kindsIn(db, db.modelSpaceId()),
                   (std::vector<std::string>{"LINE", "CIRCLE", "TEXT", "TEXT"}));
         std::set<std::uint64_t> handles;
         for (const db::Entity* e : model)
           handles.insert(e->handle().value);
         EXPECT_EQ(handles.size(), 4u);
         EXPECT_EQ(db.peek(db.idFromHandle(db::Handle(0x31))), model[2]);
         EXPECT_EQ(model[1]->layer(), "WALL");
         EXPECT_EQ(static_cast<const db::Text*>(model[3])->textString(), "SECOND");
       }},
  };
  return table;
}

TEST(DxfInterop, FixturesReadRepairWithAWarningOrFailNamingTheLine) {
  for (const Fixture& f : fixtures()) {
    SCOPED_TRACE(f.file);
    const std::filesystem::path path = kFixtures / f.file;
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string bytes = slurp(path);
    // From memory and streamed from the file, the same result.
    ReadResult results[] = {readDxf(bytes), readDxfFile(path)};
    for (const ReadResult& r : results) {
      if (f.error) {
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.db, nullptr);
        EXPECT_EQ(r.error->line, f.errorLine) << r.error->text();
        EXPECT_NE(r.error->message.find(f.error), std::string::npos) << r.error->text();
        continue;
      }
      ASSERT_FALSE(r.error) << r.error->text();
      ASSERT_NE(r.db, nullptr);
      const std::string warnings = allWarnings(r);
      if (f.warnings.empty()) {
        EXPECT_EQ(warnings, "");
      }
      for (const std::string& w : f.warnings)
        EXPECT_NE(warnings.find(w), std::string::npos) << w << " not in:\n" << warnings;
      if (f.check) f.check(*r.db);
    }
    EXPECT_EQ(results[0].warnings, results[1].warnings);
  }
}

TEST(DxfInterop, WhatAFixtureHoldsSurvivesAWriteAndASecondRead) {
  for (const Fixture& f : fixtures()) {
    if (f.error) continue;
    SCOPED_TRACE(f.file);
    ReadResult r = readDxf(slurp(kFixtures / f.file));
    ASSERT_FALSE(r.error) << r.error->text();
    std::string written;
    ASSERT_EQ(writeDxf(*r.db, written), ErrorStatus::eOk);
    ReadResult again = readDxf(written);
    ASSERT_FALSE(again.error) << again.error->text();
    EXPECT_EQ(allWarnings(again), "");
    if (f.check) f.check(*again.db);
    // From then on the file stays the same (the first write may spell a record name the way
    // the table does).
    std::string rewritten, third;
    ASSERT_EQ(writeDxf(*again.db, rewritten), ErrorStatus::eOk);
    ReadResult last = readDxf(rewritten);
    ASSERT_FALSE(last.error) << last.error->text();
    ASSERT_EQ(writeDxf(*last.db, third), ErrorStatus::eOk);
    EXPECT_EQ(third, rewritten);
  }
}

// Strings another program wrote go back as it wrote them when nothing edited them: carets it
// spelled "^ " came back bare, and a text, an MTEXT's stacked fraction and a dimension's
// tolerances changed bytes. Each string of the fixture that holds a caret is in the file written,
// as its group code line and value line.
TEST(DxfInterop, StringsReadAndNotEditedGoBackByteForByte) {
  const std::string original = slurp(kFixtures / "caret_spellings.dxf");
  // Read tag by tag, and on threads with a piece per record.
  for (const ReadOptions& options : {ReadOptions{}, ReadOptions{0, 3, 1}}) {
    SCOPED_TRACE(options.threads);
    ReadResult r = readDxf(original, options);
    ASSERT_TRUE(r.db) << r.error->text();
    std::string written;
    ASSERT_EQ(writeDxf(*r.db, written), ErrorStatus::eOk);
    std::istringstream lines(original);
    std::size_t carets = 0;
    for (std::string code, value; std::getline(lines, code) && std::getline(lines, value);) {
      if (value.find('^') == std::string::npos) continue;
      ++carets;
      EXPECT_NE(written.find("\n" + code + "\n" + value + "\n"), std::string::npos) << value;
    }
    EXPECT_EQ(carets, 3u);
  }
}

// Other spellings than the encoder's went back changed: an MTEXT long enough to be written in
// pieces lost the blank of its stack's "^ ", an escape of a character the code page holds came
// back as the raw byte, a control byte came back in caret form, and a record of a kind the host
// does not know gained a Z for its flat point. Each file's own lines come back among the lines
// written, in the order it held them.
TEST(DxfInterop, OthersSpellingsOfStringsAndPointsGoBackAsTheyWere) {
  auto file = [](const std::string& codePage, const std::string& tables,
                 const std::string& entities) {
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\n" +
           codePage + "\n  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n" + tables +
           "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
  };
  const std::string longText = std::string(240, 'x') + "\\S1^ 2;" + std::string(20, 'y');
  const std::string appid =
      "  0\nTABLE\n  2\nAPPID\n 70\n1\n  0\nAPPID\n  2\nQV_NOTE\n 70\n0\n  0\nENDTAB\n";
  const struct {
    const char* name;
    std::string file;
    std::vector<std::string> kept;  // lines of the file that come back as they are
  } cases[] = {
      {"a stack in a long MTEXT",
       file("ANSI_949", "",
            "  0\nMTEXT\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.5\n  3\n" +
                longText.substr(0, 250) + "\n  1\n" + longText.substr(250) + "\n"),
       {"\\S1^ 2;"}},
      {"an escape of a character ANSI_1252 holds",
       file("ANSI_1252", "",
            "  0\nTEXT\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.5\n  1\nCr\\U+00e8me\n"),
       {"  1\nCr\\U+00e8me\n"}},
      {"control bytes in a layer name and an extended data string",
       file("ANSI_949",
            "  0\nTABLE\n  2\nLAYER\n 70\n1\n  0\nLAYER\n  2\nA\x01"
            "B\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n  0\nENDTAB\n" +
                appid,
            "  0\nLINE\n  8\nA\x01"
            "B\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n"
            "1001\nQV_NOTE\n1000\nC\x02"
            "D\n"),
       {"  2\nA\x01"
        "B\n",
        "  8\nA\x01"
        "B\n",
        "1000\nC\x02"
        "D\n"}},
      {"a flat point of a kind without a class",
       file("ANSI_949", "",
            "  0\nQV_MARK\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbMark\n 10\n1.5\n 20\n2.5\n"
            " 40\n3.0\n"),
       {" 10\n1.5\n 20\n2.5\n 40\n3.0\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const ReadOptions& options : {ReadOptions{}, ReadOptions{0, 3, 1}}) {
      ReadResult r = readDxf(c.file, options);
      ASSERT_TRUE(r.db) << r.error->text();
      std::string written;
      ASSERT_EQ(writeDxf(*r.db, written), ErrorStatus::eOk);
      // An MTEXT's pieces may be cut elsewhere: compared joined.
      std::string joined;
      std::istringstream lines(written);
      bool piece = false;
      for (std::string code, value; std::getline(lines, code) && std::getline(lines, value);) {
        joined += piece && code == "  1" ? value + "\n"
                  : code == "  3"        ? value
                                         : code + "\n" + value + "\n";
        piece = code == "  3";
      }
      for (const std::string& kept : c.kept)
        EXPECT_NE(joined.find(kept), std::string::npos) << kept << " not in:\n" << written;
    }
  }
}

// Drawings in the other Windows code pages read their texts and are written back in the same
// code page, byte for byte; a character the page cannot hold is written as an escape.
TEST(DxfInterop, OtherCodePagesReadAndWriteBack) {
  struct Case {
    const char* codePage;
    std::string bytes;  // the text as the file holds it
    std::string text;
  };
  const Case cases[] = {
      {"ANSI_1251", "\xCF\xEB\xE0\xED", "План"},
      {"ANSI_1250", "\xB3\xB9\x8E", "łąŽ"},
      {"ANSI_932", "\x95\xBD\x96\xCA\x90\x7D", "平面図"},
      {"ANSI_936", "\xC6\xBD\xC3\xE6", "平面"},
      {"ANSI_950", "\xA5\xAD\xAD\xB1", "平面"},
      {"ANSI_1253", "\xD3\xF7\xE5\xE4\xE9\xEF", "Σχεδιο"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    const std::string file =
        std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n") +
        "  9\n$DWGCODEPAGE\n  3\n" + c.codePage +
        "\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n0\n" +
        " 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.5\n  1\n" + c.bytes + "\n  0\nENDSEC\n  0\nEOF\n";
    ReadResult r = readDxf(file);
    ASSERT_FALSE(r.error) << r.error->text();
    EXPECT_EQ(allWarnings(r), "");
    ASSERT_EQ(r.db->modelSpaceEntities().size(), 1u);
    auto* text = db::objectCast<db::Text>(r.db->peek(r.db->modelSpaceEntities()[0]));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textString(), c.text);

    std::string out;
    ASSERT_EQ(writeDxf(*r.db, out), ErrorStatus::eOk);
    EXPECT_NE(out.find(std::string("$DWGCODEPAGE\n  3\n") + c.codePage + "\n"), std::string::npos);
    EXPECT_NE(out.find("\n" + c.bytes + "\n"), std::string::npos);

    // Korean in a drawing of another code page survives as an escape.
    db::Text* open = nullptr;
    ASSERT_EQ(r.db->open(open, text->objectId(), db::OpenMode::kForWrite), ErrorStatus::eOk);
    open->setTextString(c.text + " 평면도");
    open->close();
    ASSERT_EQ(writeDxf(*r.db, out), ErrorStatus::eOk);
    ReadResult again = readDxf(out);
    ASSERT_FALSE(again.error) << again.error->text();
    auto* back = db::objectCast<db::Text>(again.db->peek(again.db->modelSpaceEntities()[0]));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->textString(), c.text + " 평면도");
  }
}

TEST(DxfInterop, DrawingsKeepTheirVersionFamilyAndCodePage) {
  struct Case {
    const char* file;
    const char* version;
    const char* codePage;
  };
  const Case cases[] = {
      {"ezdxf_r2018.dxf", "AC1032", "ANSI_1252"},
      {"r2013_version.dxf", "AC1027", "ANSI_1252"},
      {"binary_r2000.dxf", "AC1015", "ANSI_1252"},
      {"binary_r12.dxf", "AC1015", "ANSI_1252"},
      {"korean_no_codepage.dxf", "AC1015", "ANSI_949"},
      {"c3_no_codepage_1252.dxf", "AC1015", "ANSI_1252"},
      {"r3_owner_absent.dxf", "AC1015", "ANSI_949"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ReadResult r = readDxf(slurp(kFixtures / c.file));
    ASSERT_FALSE(r.error) << r.error->text();
    std::string out;
    ASSERT_EQ(writeDxf(*r.db, out), ErrorStatus::eOk);
    EXPECT_NE(out.find(std::string("$ACADVER\n  1\n") + c.version + "\n"), std::string::npos);
    EXPECT_NE(out.find(std::string("$DWGCODEPAGE\n  3\n") + c.codePage + "\n"), std::string::npos);
  }
  // A drawing made here is R2000 in ANSI_949, characters outside it as \U+ escapes; asked for
  // R2018 it is UTF-8.
  db::Database made;
  auto text = std::make_unique<db::Text>();
  text->setTextString("평면도 ½ 😀");
  ObjectId id;
  ASSERT_EQ(made.appendEntity(std::move(text), id), ErrorStatus::eOk);
  std::string r2000, r2018;
  ASSERT_EQ(writeDxf(made, r2000), ErrorStatus::eOk);
  ASSERT_EQ(writeDxf(made, r2018, DxfVersion::kR2018), ErrorStatus::eOk);
  EXPECT_NE(r2000.find("AC1015"), std::string::npos);
  EXPECT_NE(r2000.find("\xC6\xF2\xB8\xE9\xB5\xB5 \xA8\xF6 \\U+D83D\\U+DE00\n"), std::string::npos);
  EXPECT_NE(r2018.find("AC1032"), std::string::npos);
  EXPECT_NE(r2018.find("평면도 ½ 😀\n"), std::string::npos);
  for (const std::string* file : {&r2000, &r2018}) {
    ReadResult back = readDxf(*file);
    ASSERT_FALSE(back.error) << back.error->text();
    auto* t = first<db::Text>(*back.db);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->textString(), "평면도 ½ 😀");
  }
  EXPECT_EQ(parseDxfVersion("r2018"), DxfVersion::kR2018);
  EXPECT_EQ(parseDxfVersion("2000"), DxfVersion::kR2000);
  EXPECT_EQ(parseDxfVersion("R14"), std::nullopt);
}

TEST(DxfInterop, NumbersAndFlatPointsComeBackAsTheyWere) {
  ReadResult r = readDxf(slurp(kFixtures / "geodata_mesh.dxf"));
  ASSERT_FALSE(r.error) << r.error->text();
  std::string out;
  ASSERT_EQ(writeDxf(*r.db, out), ErrorStatus::eOk);
  // The mesh points and the north direction are 2-D: no Z groups follow them.
  EXPECT_NE(out.find(" 13\n1.0\n 23\n2.0\n 14\n3.0\n 24\n4.0\n 13\n"), std::string::npos) << out;
  EXPECT_NE(out.find(" 12\n0.0\n 22\n1.0\n 95\n"), std::string::npos);
  EXPECT_NE(out.find(" 10\n1000.5\n 20\n2000.25\n 30\n0.0\n"), std::string::npos);

  // Doubles written in their shortest form read back to the same bits.
  db::Database made;
  const double values[] = {
      0.1, 1.0 / 3.0, 1e-7, 123456789.123456789, 2.5e7 + 0.3, 5e-324, 1.7976931348623157e308, -0.0};
  for (double v : values) {
    auto line = std::make_unique<db::Line>(Point3d(v, -v, v / 3), Point3d(1e8 + v, 0, 0));
    ObjectId id;
    ASSERT_EQ(made.appendEntity(std::move(line), id), ErrorStatus::eOk);
  }
  ASSERT_EQ(writeDxf(made, out), ErrorStatus::eOk);
  ReadResult back = readDxf(out);
  ASSERT_FALSE(back.error) << back.error->text();
  auto lines = entitiesIn(*back.db, back.db->modelSpaceId());
  ASSERT_EQ(lines.size(), std::size(values));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto* line = static_cast<const db::Line*>(lines[i]);
    const double v = values[i];
    EXPECT_EQ(std::bit_cast<std::uint64_t>(line->startPoint().x), std::bit_cast<std::uint64_t>(v));
    EXPECT_EQ(line->startPoint().y, -v);
    EXPECT_EQ(line->startPoint().z, v / 3);
    EXPECT_EQ(line->endPoint().x, 1e8 + v);
  }
}

// Points the reference gives X and Y only get no Z group when written: the drawing limits in
// the header, a raster image's and a wipeout's size and clip boundary, the image file's size
// and pixel size. Points with Z in the reference keep it.
TEST(DxfInterop, PlanePointsOfLimitsImagesAndWipeoutsAreWrittenWithoutZ) {
  ReadResult r = readDxf(slurp(kFixtures / "image_wipeout_limits.dxf"));
  ASSERT_FALSE(r.error) << r.error->text();
  EXPECT_EQ(allWarnings(r), "");
  std::string out;
  ASSERT_EQ(writeDxf(*r.db, out), ErrorStatus::eOk);
  auto record = [&](const std::string& start) {
    std::size_t at = out.find(start);
    return at == std::string::npos ? std::string() : out.substr(at, out.find("  0\n", at + 1) - at);
  };
  const std::string image = record("  0\nIMAGE\n"), wipeout = record("  0\nWIPEOUT\n");
  const struct {
    const std::string& text;
    const char* groups;
  } cases[] = {
      {out, "  9\n$LIMMIN\n 10\n-100.5\n 20\n-200.25\n  9\n"},
      {out, "  9\n$LIMMAX\n 10\n42000.0\n 20\n29700.0\n  9\n"},
      {out, "  9\n$PLIMMAX\n 10\n420.0\n 20\n297.0\n  9\n"},
      {out,
       "100\nAcDbRasterImageDef\n 90\n0\n  1\nsite.png\n 10\n640.0\n 20\n480.0\n 11\n0.01\n"
       " 21\n0.01\n280\n"},
      {image, " 12\n0.0\n 22\n1.0\n 32\n0.0\n 13\n640.0\n 23\n480.0\n340\n"},
      {image, " 14\n-0.5\n 24\n-0.5\n 14\n639.5\n 24\n479.5\n"},
      {wipeout, " 13\n640.0\n 23\n480.0\n340\n"},
      {wipeout, " 14\n-0.5\n 24\n-0.5\n 14\n639.5\n 24\n479.5\n"},
      {out, "  9\n$INSBASE\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"},
  };
  for (const auto& c : cases)
    EXPECT_NE(c.text.find(c.groups), std::string::npos) << c.groups << "not in:\n" << c.text;
  for (const std::string* rec : {&image, &wipeout}) {
    EXPECT_EQ(rec->find(" 33\n"), std::string::npos) << *rec;
    EXPECT_EQ(rec->find(" 34\n"), std::string::npos) << *rec;
  }

  // Read back, the points are the same.
  ReadResult back = readDxf(out);
  ASSERT_FALSE(back.error) << back.error->text();
  EXPECT_EQ(back.db->header().point("LIMMIN"), Point3d(-100.5, -200.25, 0));
  std::string again;
  ASSERT_EQ(writeDxf(*back.db, again), ErrorStatus::eOk);
  EXPECT_EQ(again, out);
}

TEST(DxfInterop, AttributeSubclassFlagsLeaveTheTextsAlignmentAlone) {
  // Newer files repeat 71 and 72 in the attribute's own subclass as multiline flags (1, 0): the
  // centred, backward text keeps its alignment through a read and a write.
  ReadResult r = readDxf(slurp(kFixtures / "attrib_multiline_flags.dxf"));
  ASSERT_FALSE(r.error) << r.error->text();
  std::string out;
  ASSERT_EQ(writeDxf(*r.db, out), ErrorStatus::eOk);
  ReadResult back = readDxf(out);
  ASSERT_FALSE(back.error) << back.error->text();
  for (const db::Database* db : {r.db.get(), back.db.get()}) {
    auto defs = entitiesIn(*db, db->findRecord(db::Database::kBlockTable, "TAG"));
    ASSERT_EQ(defs.size(), 1u);
    auto* def = dynamic_cast<const db::AttributeDefinition*>(defs[0]);
    ASSERT_NE(def, nullptr);
    auto* insert = first<db::BlockReference>(*db);
    ASSERT_NE(insert, nullptr);
    ASSERT_EQ(insert->attributes().size(), 1u);
    auto* attrib = dynamic_cast<const db::AttributeReference*>(db->peek(insert->attributes()[0]));
    ASSERT_NE(attrib, nullptr);
    EXPECT_EQ(attrib->textString(), "문-01");
    for (const db::AttributeText* t : {static_cast<const db::AttributeText*>(def),
                                       static_cast<const db::AttributeText*>(attrib)}) {
      EXPECT_EQ(t->horizontalMode(), 1);
      EXPECT_EQ(t->generationFlags(), 2);
    }
    EXPECT_EQ(def->alignmentPoint(), Point3d(50, 60, 0));
    EXPECT_EQ(attrib->alignmentPoint(), Point3d(1050, 2060, 0));
  }
}

}  // namespace
}  // namespace host::dxf
