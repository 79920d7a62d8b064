// Reading whole drawings: old and new versions, code pages, the defaults a file may lack, and
// the faults a file may have.
#include "host/dxf/dxf_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>

#include <cstdio>
#include <filesystem>
#include <set>

#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/dictionary.h"
#include "host/db/dimension.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/linetype_table_record.h"
#include "host/db/polyline.h"
#include "host/db/proxy_object.h"
#include "host/db/text.h"
#include "host/db/undo_journal.h"
#include "host/dxf/dxf_writer.h"
#include "host/dxf/tests/ezdxf_runner.h"
#include "host/dxf/tests/sample_drawing.h"

namespace host::dxf {
namespace {

using db::ObjectId;
using geom::Point3d;

// Group/value pairs written one per line, as hand-written files are.
std::string dxf(std::initializer_list<std::pair<int, std::string>> tags) {
  std::string out;
  for (const auto& [code, value] : tags)
    out += std::to_string(code) + "\n" + value + "\n";
  return out;
}

std::vector<const db::DbObject*> entitiesOf(const db::Database& db, ObjectId block) {
  std::vector<const db::DbObject*> out;
  if (auto* btr = dynamic_cast<const db::BlockTableRecord*>(db.peek(block)))
    for (ObjectId id : btr->entities())
      out.push_back(db.peek(id));
  return out;
}

// R12: no handles, no BLOCK_RECORD table, no OBJECTS; Korean in code page 949.
const std::string kR12 =
    dxf({{0, "SECTION"},    {2, "HEADER"},   {9, "$ACADVER"},   {1, "AC1009"},  {9, "$HANDLING"},
         {70, "0"},         {9, "$CLAYER"},  {8, "\xBA\xAE"},   {0, "ENDSEC"},  {0, "SECTION"},
         {2, "TABLES"},     {0, "TABLE"},    {2, "LTYPE"},      {70, "1"},      {0, "LTYPE"},
         {2, "CONTINUOUS"}, {70, "0"},       {3, "Solid line"}, {72, "65"},     {73, "0"},
         {40, "0.0"},       {0, "ENDTAB"},   {0, "TABLE"},      {2, "LAYER"},   {70, "2"},
         {0, "LAYER"},      {2, "0"},        {70, "0"},         {62, "7"},      {6, "CONTINUOUS"},
         {0, "LAYER"},      {2, "\xBA\xAE"}, {70, "0"},         {62, "3"},      {6, "CONTINUOUS"},
         {0, "ENDTAB"},     {0, "ENDSEC"},   {0, "SECTION"},    {2, "BLOCKS"},  {0, "BLOCK"},
         {8, "0"},          {2, "DOOR"},     {70, "0"},         {10, "1.0"},    {20, "2.0"},
         {30, "0.0"},       {3, "DOOR"},     {0, "LINE"},       {8, "0"},       {10, "0.0"},
         {20, "0.0"},       {30, "0.0"},     {11, "9.0"},       {21, "0.0"},    {31, "0.0"},
         {0, "ENDBLK"},     {8, "0"},        {0, "ENDSEC"},     {0, "SECTION"}, {2, "ENTITIES"},
         {0, "LINE"},       {8, "\xBA\xAE"}, {10, "0.0"},       {20, "0.0"},    {30, "0.0"},
         {11, "100.0"},     {21, "50.0"},    {31, "0.0"},       {0, "INSERT"},  {8, "0"},
         {2, "DOOR"},       {10, "20.0"},    {20, "20.0"},      {30, "0.0"},    {0, "POLYLINE"},
         {8, "0"},          {66, "1"},       {10, "0.0"},       {20, "0.0"},    {30, "0.0"},
         {70, "1"},         {0, "VERTEX"},   {8, "0"},          {10, "0.0"},    {20, "0.0"},
         {30, "0.0"},       {0, "VERTEX"},   {8, "0"},          {10, "10.0"},   {20, "0.0"},
         {30, "0.0"},       {0, "VERTEX"},   {8, "0"},          {10, "10.0"},   {20, "5.0"},
         {30, "0.0"},       {0, "SEQEND"},   {8, "0"},          {0, "LINE"},    {8, "0"},
         {67, "1"},         {10, "0.0"},     {20, "0.0"},       {11, "1.0"},    {21, "1.0"},
         {0, "ENDSEC"},     {0, "EOF"}});

TEST(DxfReader, ReadsAnR12FileAndMakesWhatItLacks) {
  ReadResult r = readDxf(kR12);
  ASSERT_FALSE(r.error) << r.error->text();
  db::Database& db = *r.db;
  EXPECT_FALSE(db.findRecord(db::Database::kLayerTable, "벽").isNull());
  EXPECT_EQ(db.header().string("CLAYER"), "벽");
  for (const char* lt : {"BYLAYER", "BYBLOCK", "CONTINUOUS"})
    EXPECT_FALSE(db.findRecord(db::Database::kLinetypeTable, lt).isNull()) << lt;
  EXPECT_FALSE(db.findRecord(db::Database::kTextStyleTable, "STANDARD").isNull());
  EXPECT_FALSE(db.modelSpaceId().isNull());
  EXPECT_FALSE(db.paperSpaceId().isNull());
  EXPECT_NE(dynamic_cast<const db::Dictionary*>(db.peek(db.namedObjectsDictionaryId())), nullptr);

  ObjectId door = db.findRecord(db::Database::kBlockTable, "DOOR");
  auto* btr = dynamic_cast<const db::BlockTableRecord*>(db.peek(door));
  ASSERT_NE(btr, nullptr);
  EXPECT_EQ(btr->origin(), Point3d(1, 2, 0));
  ASSERT_EQ(entitiesOf(db, door).size(), 1u);
  EXPECT_EQ(entitiesOf(db, door)[0]->ownerId(), door);

  auto model = entitiesOf(db, db.modelSpaceId());
  ASSERT_EQ(model.size(), 3u);
  EXPECT_STREQ(model[0]->dxfName(), "LINE");
  EXPECT_EQ(static_cast<const db::Entity*>(model[0])->layer(), "벽");
  auto* insert = dynamic_cast<const db::BlockReference*>(model[1]);
  ASSERT_NE(insert, nullptr);
  EXPECT_EQ(insert->blockTableRecord(), door);
  auto* pline = dynamic_cast<const db::Polyline*>(model[2]);
  ASSERT_NE(pline, nullptr);
  EXPECT_EQ(pline->vertices().size(), 3u);
  EXPECT_FALSE(pline->seqEnd().isNull());
  EXPECT_EQ(entitiesOf(db, db.paperSpaceId()).size(), 1u);

  // Every object got its own handle, and new ones come after them.
  std::set<std::uint64_t> handles;
  for (std::uint32_t s = 1; s < db.slotCount(); ++s)
    if (const db::DbObject* o = db.peek(ObjectId(&db, s))) {
      EXPECT_FALSE(o->handle().isNull());
      EXPECT_TRUE(handles.insert(o->handle().value).second) << o->handle().toHex();
    }
  EXPECT_GT(db.handleSeed().value, *handles.rbegin());
  EXPECT_TRUE(db.undo().isRecording());
  EXPECT_TRUE(db.isIndexing());
}

TEST(DxfReader, R12BlocksOfTheSpacesAreTheSpaces) {
  // R12 writers put empty blocks $MODEL_SPACE and $PAPER_SPACE first: they name the spaces, not
  // blocks of their own.
  std::string text = kR12;
  text.insert(text.find("BLOCKS\n") + 7, dxf({{0, "BLOCK"},
                                              {8, "0"},
                                              {2, "$Model_Space"},
                                              {70, "0"},
                                              {10, "0.0"},
                                              {20, "0.0"},
                                              {30, "0.0"},
                                              {3, "$Model_Space"},
                                              {0, "ENDBLK"},
                                              {8, "0"},
                                              {0, "BLOCK"},
                                              {67, "1"},
                                              {8, "0"},
                                              {2, "$PAPER_SPACE"},
                                              {70, "0"},
                                              {10, "0.0"},
                                              {20, "0.0"},
                                              {30, "0.0"},
                                              {3, "$PAPER_SPACE"},
                                              {0, "ENDBLK"},
                                              {67, "1"},
                                              {8, "0"}}));
  ReadResult r = readDxf(text);
  ASSERT_FALSE(r.error) << r.error->text();
  std::string written;
  writeDxf(*r.db, written);
  ReadResult again = readDxf(written);
  ASSERT_FALSE(again.error) << again.error->text();
  for (const db::Database* db : {r.db.get(), again.db.get()}) {
    for (const char* space : {"$MODEL_SPACE", "$PAPER_SPACE"})
      EXPECT_TRUE(db->findRecord(db::Database::kBlockTable, space).isNull()) << space;
    EXPECT_EQ(entitiesOf(*db, db->modelSpaceId()).size(), 3u);
    EXPECT_EQ(entitiesOf(*db, db->paperSpaceId()).size(), 1u);
  }
}

TEST(DxfReader, R12KindsKeptAsReadAreWrittenUnderTheirSubclass) {
  // Later versions need the kind's marker before its groups; readers that look for it find the
  // face's corners after it.
  std::string text = kR12;
  text.insert(text.find("ENTITIES\n") + 9,
              dxf({{0, "3DFACE"}, {8, "0"},    {10, "1.0"},  {20, "2.0"}, {30, "3.0"}, {11, "4.0"},
                   {21, "5.0"},   {31, "6.0"}, {12, "7.0"},  {22, "8.0"}, {32, "9.0"}, {13, "7.0"},
                   {23, "8.0"},   {33, "9.0"}, {0, "SHAPE"}, {8, "0"},    {10, "1.0"}, {20, "1.0"},
                   {30, "0.0"},   {40, "2.5"}, {2, "DOT"}}));
  ReadResult r = readDxf(text);
  ASSERT_FALSE(r.error) << r.error->text();
  std::string first, second;
  writeDxf(*r.db, first);
  EXPECT_NE(first.find("3DFACE\n  5\n"), std::string::npos);
  EXPECT_NE(first.find("100\nAcDbFace\n 10\n1.0\n"), std::string::npos) << first;
  EXPECT_NE(first.find("100\nAcDbShape\n 10\n1.0\n"), std::string::npos);
  ReadResult again = readDxf(first);
  ASSERT_FALSE(again.error) << again.error->text();
  writeDxf(*again.db, second);
  EXPECT_EQ(first, second);
}

TEST(DxfReader, LinetypeKeepsThePatternLengthItsFileStates) {
  // Common linetype files state 2.54 for dashes that sum to 2.541.
  std::string text = kR12;
  text.insert(text.find("\n0\nENDTAB\n") + 1, dxf({{0, "LTYPE"},
                                                   {2, "CENTER2"},
                                                   {70, "0"},
                                                   {3, "Center (.5x)"},
                                                   {72, "65"},
                                                   {73, "4"},
                                                   {40, "2.54"},
                                                   {49, "1.587"},
                                                   {49, "-0.318"},
                                                   {49, "0.318"},
                                                   {49, "-0.318"}}));
  ReadResult r = readDxf(text);
  ASSERT_FALSE(r.error) << r.error->text();
  std::string written;
  writeDxf(*r.db, written);
  EXPECT_NE(written.find("CENTER2\n 70\n0\n  3\nCenter (.5x)\n 72\n65\n 73\n4\n 40\n2.54\n"),
            std::string::npos)
      << written;
  // New dashes state their own length.
  auto* center = dynamic_cast<db::LinetypeTableRecord*>(
      r.db->peekMutable(r.db->findRecord(db::Database::kLinetypeTable, "CENTER2")));
  ASSERT_NE(center, nullptr);
  db::LinetypeDash dash, gap;
  dash.length = 10;
  gap.length = -5;
  center->setDashes({dash, gap});
  writeDxf(*r.db, written);
  EXPECT_NE(written.find(" 73\n2\n 40\n15.0\n"), std::string::npos);
}

TEST(DxfReader, R12FileWritesAndReadsBack) {
  ReadResult r = readDxf(kR12);
  ASSERT_FALSE(r.error) << r.error->text();
  std::string first, second;
  writeDxf(*r.db, first);
  ReadResult again = readDxf(first);
  ASSERT_FALSE(again.error) << again.error->text();
  writeDxf(*again.db, second);
  EXPECT_EQ(first, second);
}

TEST(DxfReader, DecodesStringsByVersionAndCodePage) {
  struct Case {
    const char* version;
    const char* codePage;
    std::string raw;       // TEXT value as in the file
    std::string expected;  // UTF-8
  };
  const Case cases[] = {
      {"AC1027", "ANSI_1252", "\xED\x95\x9C\xEA\xB8\x80 UTF-8", "한글 UTF-8"},
      {"AC1015", "ANSI_949", "\xC7\xD1\xB1\xDB", "한글"},
      {"AC1015", "ANSI_1252", "Caf\xE9", "Café"},
      {"AC1015", "ANSI_949", "\\U+2460 \\U+D55C", "① 한"},
  };
  for (const Case& c : cases) {
    std::string file = dxf({{0, "SECTION"}, {2, "HEADER"},       {9, "$ACADVER"},
                            {1, c.version}, {9, "$DWGCODEPAGE"}, {3, c.codePage},
                            {0, "ENDSEC"},  {0, "SECTION"},      {2, "ENTITIES"},
                            {0, "TEXT"},    {5, "2A"},           {100, "AcDbEntity"},
                            {8, "0"},       {100, "AcDbText"},   {10, "0.0"},
                            {20, "0.0"},    {30, "0.0"},         {40, "2.5"},
                            {1, c.raw},     {0, "ENDSEC"},       {0, "EOF"}});
    ReadResult r = readDxf(file);
    ASSERT_FALSE(r.error) << c.version << " " << r.error->text();
    auto model = entitiesOf(*r.db, r.db->modelSpaceId());
    ASSERT_EQ(model.size(), 1u);
    auto* text = dynamic_cast<const db::Text*>(model[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textString(), c.expected) << c.version << " " << c.codePage;
    EXPECT_EQ(text->handle(), db::Handle(0x2A));
  }
}

TEST(DxfReader, ForwardReferencesResolveAndUnknownKindsStayAsProxies) {
  std::string file = dxf({{0, "SECTION"},
                          {2, "CLASSES"},
                          {0, "CLASS"},
                          {1, "ACME_THING"},
                          {2, "AcmeThing"},
                          {3, "ACME"},
                          {90, "0"},
                          {280, "0"},
                          {281, "0"},
                          {0, "ENDSEC"},
                          {0, "SECTION"},
                          {2, "ENTITIES"},
                          {0, "LINE"},
                          {5, "20"},
                          {102, "{ACAD_XDICTIONARY"},
                          {360, "30"},
                          {102, "}"},
                          {100, "AcDbEntity"},
                          {8, "0"},
                          {100, "AcDbLine"},
                          {10, "0.0"},
                          {20, "0.0"},
                          {30, "0.0"},
                          {11, "1.0"},
                          {21, "0.0"},
                          {31, "0.0"},
                          {0, "ACME_WIDGET"},
                          {5, "21"},
                          {100, "AcDbEntity"},
                          {8, "0"},
                          {90, "12"},
                          {0, "ENDSEC"},
                          {0, "SECTION"},
                          {2, "OBJECTS"},
                          {0, "DICTIONARY"},
                          {5, "C"},
                          {330, "0"},
                          {100, "AcDbDictionary"},
                          {3, "ACME"},
                          {350, "31"},
                          {0, "DICTIONARY"},
                          {5, "30"},
                          {330, "20"},
                          {100, "AcDbDictionary"},
                          {0, "ACME_THING"},
                          {5, "31"},
                          {330, "C"},
                          {100, "AcmeThing"},
                          {1, "kept"},
                          {340, "20"},
                          {0, "ENDSEC"},
                          {0, "EOF"}});
  ReadResult r = readDxf(file);
  ASSERT_FALSE(r.error) << r.error->text();
  db::Database& db = *r.db;
  const db::DbObject* line = db.peek(db.idFromHandle(db::Handle(0x20)));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->extensionDictionary(), db.idFromHandle(db::Handle(0x30)));
  EXPECT_EQ(db.peek(line->extensionDictionary())->ownerId(), line->objectId());
  EXPECT_EQ(db.namedObjectsDictionaryId(), db.idFromHandle(db::Handle(0xC)));
  auto* thing = dynamic_cast<const db::ProxyObject*>(db.peek(db.idFromHandle(db::Handle(0x31))));
  ASSERT_NE(thing, nullptr);
  EXPECT_EQ(thing->proxyClass().className, "AcmeThing");
  EXPECT_NE(dynamic_cast<const db::ProxyEntity*>(db.peek(db.idFromHandle(db::Handle(0x21)))),
            nullptr);

  // They are written back with their groups and their class.
  std::string out;
  writeDxf(db, out);
  EXPECT_NE(out.find("  0\nCLASS\n  1\nACME_THING\n  2\nAcmeThing\n  3\nACME\n"),
            std::string::npos);
  EXPECT_NE(out.find("ACME_WIDGET"), std::string::npos);
  EXPECT_NE(out.find("  1\nkept\n340\n20\n"), std::string::npos) << out;
}

struct BadCase {
  const char* name;
  std::string text;
  std::size_t line;
  const char* message;
};

TEST(DxfReader, BadFilesGiveAnErrorAndNoDrawing) {
  const std::string header = dxf({{0, "SECTION"}, {2, "ENTITIES"}});
  const std::string line20 =
      dxf({{0, "LINE"}, {5, "1A"}, {8, "0"}, {10, "0.0"}, {20, "0.0"}, {11, "1.0"}, {21, "1.0"}});
  const BadCase cases[] = {
      {"empty", "", 1, "파일이 비어 있습니다"},
      {"blank lines only", "\n\n  \n", 1, "파일이 비어 있습니다"},
      {"binary sentinel without its NUL", "AutoCAD Binary DXF\r\n\x1a", 1,
       "그룹 코드가 숫자가 아닙니다"},
      {"not a section", dxf({{0, "LINE"}}), 1, "SECTION 또는 EOF가 필요합니다"},
      {"section without name", dxf({{0, "SECTION"}, {0, "ENTITIES"}}), 3, "섹션 이름이 필요합니다"},
      {"group code not a number", header + "abc\nLINE\n", 5, "그룹 코드가 숫자가 아닙니다"},
      {"odd number of lines", header + "0\n", 5, "다음에 값 줄이 없습니다"},
      {"truncated in an entity", header + "0\nLINE\n8\n0\n10\n1.0\n", 9, "Y 좌표"},
      {"cut after a record", header + line20, 19, "파일이 LINE 레코드 중간에서 끝납니다"},
      {"cut inside a handle", header + line20 + dxf({{0, "LINE"}, {8, "0"}}) + "5\n1A", 25,
       "파일이 LINE 레코드 중간에서 끝납니다"},
      {"cut inside a table record's handle",
       dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {5, "2"}, {0, "LAYER"}}) +
           "5\n",
       13, "그룹 코드 5 다음에 값 줄이 없습니다"},
      {"cut inside an INSERT", header + dxf({{0, "INSERT"}, {2, "B"}, {5, "1"}}), 11,
       "파일이 INSERT 레코드 중간에서 끝납니다"},
      {"negative group code", header + dxf({{0, "LINE"}, {-1, "1A"}}), 7, "그룹 코드가 음수입니다"},
      {"infinite coordinate",
       header + dxf({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "inf"}, {21, "0"}}), 13,
       "그룹 코드 11의 좌표 값이 유한한 수가 아닙니다 (\"inf\")"},
      {"not a number", header + dxf({{0, "CIRCLE"}, {8, "0"}, {40, "nan"}}), 9,
       "그룹 코드 40의 실수 값이 유한한 수가 아닙니다 (\"nan\")"},
      {"no ENDSEC before the next section", header + line20 + dxf({{0, "SECTION"}}), 19,
       "ENDSEC가 없습니다"},
      {"no EOF", header + dxf({{0, "ENDSEC"}}), 7, "EOF가 없습니다"},
      {"wrong group in header", dxf({{0, "SECTION"}, {2, "HEADER"}, {10, "1.0"}, {20, "2.0"}}), 5,
       "헤더 변수 이름"},
      {"no ENDTAB", dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "ENDSEC"}}),
       9, "ENDTAB이 없습니다"},
      {"no ENDBLK", dxf({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "ENDSEC"}}), 9,
       "ENDBLK가 없습니다"},
      {"control character in a record name", header + "  0\nTE\x01XT\n", 5,
       "개체 이름이 잘못되었습니다"},
      {"record name whose escape spells a Korean letter", header + "  0\n\\U+BCBD\n", 5,
       "개체 이름이 잘못되었습니다"},
      {"bad number", header + dxf({{0, "LINE"}, {40, "1.2.3"}}), 7, "실수 값이 잘못되었습니다"},
      // Neither space keeps one of its entities (sub-entities without their parent).
      {"no entity of the section kept",
       header + dxf({{0, "VERTEX"}, {8, "0"}, {0, "SEQEND"}, {8, "0"}, {0, "ENDSEC"}, {0, "EOF"}}),
       5, "ENTITIES 섹션의 엔티티 2개 가운데 도면에 남은 것이 없습니다"},
  };
  // From memory and streamed from a file, the same fault at the same line.
  // A name of this process's own: test programs of other builds run at the same time.
  auto file = std::filesystem::temp_directory_path() /
              ("qv_dxf_bad_case_" + std::to_string(getpid()) + ".dxf");
  for (const BadCase& c : cases) {
    {
      std::FILE* f = std::fopen(file.c_str(), "wb");
      std::fwrite(c.text.data(), 1, c.text.size(), f);
      std::fclose(f);
    }
    ReadResult results[] = {readDxf(c.text), readDxfFile(file)};
    for (const ReadResult& r : results) {
      ASSERT_TRUE(r.error) << c.name;
      EXPECT_EQ(r.db, nullptr) << c.name;
      EXPECT_NE(r.error->message.find(c.message), std::string::npos)
          << c.name << ": " << r.error->text();
      EXPECT_EQ(r.error->line, c.line) << c.name << ": " << r.error->text();
    }
  }
  std::filesystem::remove(file);
}

TEST(DxfReader, HugeClaimedCountsReserveNothing) {
  std::string file =
      dxf({{0, "SECTION"},     {2, "TABLES"},     {0, "TABLE"},       {2, "LAYER"},
           {70, "32767"},      {0, "ENDTAB"},     {0, "ENDSEC"},      {0, "SECTION"},
           {2, "ENTITIES"},    {0, "LWPOLYLINE"}, {8, "0"},           {90, "2147483647"},
           {10, "0.0"},        {20, "0.0"},       {10, "1.0"},        {20, "1.0"},
           {0, "HATCH"},       {8, "0"},          {91, "2147483647"}, {92, "2"},
           {93, "2147483647"}, {0, "ENDSEC"},     {0, "EOF"}});
  ReadResult r = readDxf(file);  // an error or a drawing, but no crash and no huge allocation
  if (r.error) {
    EXPECT_EQ(r.db, nullptr);
  }
}

TEST(DxfReader, ReadsAFileFromDisk) {
  auto dir =
      std::filesystem::temp_directory_path() / ("qv_dxf_reader_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  testing::SampleDrawing sample = testing::makeSampleDrawing();
  ASSERT_EQ(writeDxfFile(*sample.db, dir / "a.dxf"), ErrorStatus::eOk);
  std::string written;
  ASSERT_EQ(writeDxf(*sample.db, written), ErrorStatus::eOk);
  ReadResult r = readDxfFile(dir / "a.dxf");
  ASSERT_FALSE(r.error) << r.error->text();
  std::string again;
  ASSERT_EQ(writeDxf(*r.db, again), ErrorStatus::eOk);
  EXPECT_EQ(again, written);
  ReadResult missing = readDxfFile(dir / "missing.dxf");
  ASSERT_TRUE(missing.error);
  EXPECT_NE(missing.error->message.find("파일이 없습니다"), std::string::npos);
  std::filesystem::remove_all(dir);
}

// A FIFO named like a drawing hung `qvhost info` and `--open` in the open: what is not a
// regular file is refused at once.
TEST(DxfReader, AFifoIsRefusedWithoutWaiting) {
  const std::filesystem::path fifo =
      std::filesystem::temp_directory_path() / ("qv_fifo_" + std::to_string(::getpid()) + ".dxf");
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ReadResult read = readDxfFile(fifo);
  std::filesystem::remove(fifo);
  EXPECT_FALSE(read.db);
  ASSERT_TRUE(read.error);
  EXPECT_NE(read.error->text().find("not a regular file"), std::string::npos) << read.error->text();
}

// A module's object that reads its groups in a fixed order and says through the filer's status
// when they come out of order or are of a newer version than it knows.
class VersionedNote : public db::CustomObject {
 public:
  const char* dxfName() const override { return "QV_NOTE"; }
  const char* className() const override { return "QvNote"; }
  std::unique_ptr<db::DbObject> clone() const override {
    return std::unique_ptr<db::DbObject>(new VersionedNote(*this));
  }
  void dxfOutFields(db::DxfFiler& filer) const override {
    filer.write(100, "QvNote");
    filer.write(40, 1.0);
    filer.write(1, text);
  }
  void dxfInFields(db::DxfFiler& filer) override {
    db::TypedValue v;
    if (!filer.next(v) || v.code != 100 || v.str() != "QvNote")
      return filer.setFilerStatus(ErrorStatus::eBadDxfSequence);
    if (!filer.next(v) || v.code != 40) {
      filer.reportError("\n>> Error: expected group code 40");
      return filer.setFilerStatus(ErrorStatus::eInvalidDxfCode);
    }
    if (v.real() > 1.0) return filer.setFilerStatus(ErrorStatus::eMakeMeProxy);
    if (filer.next(v) && v.code == 1) text = v.str();
  }
  std::string text;
};

TEST(DxfReader, ACustomObjectThatAsksForAProxyOrFailsIsKeptUnchanged) {
  ASSERT_EQ(db::registerCustomClass<VersionedNote>("QV_NOTE", "QvNote", "QV_TEST"),
            ErrorStatus::eOk);
  auto file = [](const char* second, const char* value) {
    return dxf({{0, "SECTION"},
                {2, "OBJECTS"},
                {0, "DICTIONARY"},
                {5, "C"},
                {330, "0"},
                {100, "AcDbDictionary"},
                {3, "NOTE"},
                {350, "31"},
                {0, "QV_NOTE"},
                {5, "31"},
                {330, "C"},
                {100, "QvNote"},
                {std::atoi(second), value},
                {1, "memo"},
                {0, "ENDSEC"},
                {0, "EOF"}});
  };
  struct Case {
    const char* code;
    const char* value;
    bool proxy;
    const char* warning;
  } cases[] = {{"40", "1.0", false, nullptr},
               {"40", "1.5", true, nullptr},
               {"1", "x", true, ">> Error: expected group code 40"}};
  for (const Case& c : cases) {
    ReadResult r = readDxf(file(c.code, c.value));
    ASSERT_FALSE(r.error) << r.error->text();
    const db::DbObject* o = r.db->peek(r.db->idFromHandle(db::Handle(0x31)));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(dynamic_cast<const db::ProxyObject*>(o) != nullptr, c.proxy) << c.value;
    bool warned = false;
    for (const std::string& w : r.warnings)
      warned = warned || (c.warning && w.find(c.warning) != std::string::npos);
    EXPECT_EQ(warned, c.warning != nullptr) << c.value;
    EXPECT_EQ(r.objectErrors.size(), c.warning ? 1u : 0u);
    if (!c.proxy) {
      EXPECT_EQ(static_cast<const VersionedNote*>(o)->text, "memo");
      continue;
    }
    // The proxy writes back what was read, under the class's own names.
    std::string out;
    writeDxf(*r.db, out);
    const std::string kept = std::string(c.code) == "40" ? " 40\n1.5\n" : "  1\nx\n";
    EXPECT_NE(out.find("100\nQvNote\n" + kept + "  1\nmemo\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  1\nQV_NOTE\n  2\nQvNote\n  3\nQV_TEST\n"), std::string::npos);
  }
  db::unregisterCustomClass("QV_NOTE");
}

// Dimensions of a file that lacks their picture blocks (another program's file with duplicate
// handles lost them) keep the names the file gave, as other readers keep them, on empty blocks of
// those names: a name left unresolved would be taken by the next picture block made under it.
TEST(DxfReader, DimensionsKeepPictureBlockNamesTheFileLacks) {
  auto dimension = [](const char* handle, const char* block) {
    return std::string("  0\nDIMENSION\n  5\n") + handle +
           "\n100\nAcDbEntity\n  8\n0\n100\nAcDbDimension\n  2\n" + block +
           "\n 10\n10.0\n 20\n5.0\n 30\n0.0\n 11\n5.0\n 21\n6.0\n 31\n0.0\n 70\n0\n"
           "  3\nSTANDARD\n100\nAcDbAlignedDimension\n 13\n0.0\n 23\n0.0\n 33\n0.0\n"
           " 14\n10.0\n 24\n0.0\n 34\n0.0\n100\nAcDbRotatedDimension\n";
  };
  const std::string file = "  0\nSECTION\n  2\nENTITIES\n" + dimension("2A", "*D7") +
                           dimension("2B", "*D7") + dimension("2C", "*D9") +
                           "  0\nENDSEC\n  0\nEOF\n";
  auto namesOf = [](const db::Database& db) {
    std::vector<std::string> names;
    for (ObjectId id : db.modelSpaceEntities())
      if (auto* d = dynamic_cast<const db::Dimension*>(db.peek(id))) {
        EXPECT_FALSE(d->dimBlock().isNull());
        names.push_back(d->dimBlockName());
      }
    return names;
  };
  ReadResult read = readDxf(file);
  ASSERT_TRUE(read.db) << read.error->text();
  EXPECT_EQ(namesOf(*read.db), (std::vector<std::string>{"*D7", "*D7", "*D9"}));
  EXPECT_EQ(read.warnings,
            (std::vector<std::string>{
                "DXF 5행: 치수의 블록 *D7이 파일에 없어 빈 블록으로 정의했습니다",
                "DXF 93행: 치수의 블록 *D9이 파일에 없어 빈 블록으로 정의했습니다"}));

  std::string bytes;
  ASSERT_EQ(writeDxf(*read.db, bytes), ErrorStatus::eOk);
  ReadResult again = readDxf(bytes);
  ASSERT_TRUE(again.db) << again.error->text();
  EXPECT_EQ(namesOf(*again.db), (std::vector<std::string>{"*D7", "*D7", "*D9"}));
  EXPECT_EQ(again.warnings, std::vector<std::string>{});

  if (!testing_ezdxf::ezdxfAvailable()) return;
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("qv_dim_blocks_" + std::to_string(::getpid()) + ".dxf");
  ASSERT_EQ(writeDxfFile(*read.db, path), ErrorStatus::eOk);
  const std::string script =
      "import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "auditor = doc.audit()\n"
      "print(len(auditor.fixes), len(auditor.errors), "
      "[d.dxf.geometry for d in doc.modelspace().query('DIMENSION')])\n";
  const std::string out = testing_ezdxf::commandOutput(std::string(testing_ezdxf::kPython) +
                                                       " -c \"" + script + "\" " + path.string());
  std::filesystem::remove(path);
  EXPECT_EQ(out, "0 0 ['*D7', '*D7', '*D9']\n");
}

// Two dimensions of a file naming one "*D1": the first listed owns it, so that editing the other
// (its points changed, or moved) draws that one into a block of its own and leaves the first's
// picture as it was, whichever is edited first; the owner redraws "*D1" in place.
TEST(DxfReader, ASharedPictureBlockBelongsToTheFirstDimensionNamingIt) {
  auto dimension = [](const char* handle) {
    return std::string("  0\nDIMENSION\n  5\n") + handle +
           "\n100\nAcDbEntity\n  8\n0\n100\nAcDbDimension\n  2\n*D1\n"
           " 10\n10.0\n 20\n5.0\n 30\n0.0\n 11\n5.0\n 21\n6.0\n 31\n0.0\n 70\n32\n"
           "  3\nSTANDARD\n100\nAcDbAlignedDimension\n 13\n0.0\n 23\n0.0\n 33\n0.0\n"
           " 14\n10.0\n 24\n0.0\n 34\n0.0\n100\nAcDbRotatedDimension\n";
  };
  const std::string file =
      dxf({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "0"},     {2, "*D1"},  {70, "1"},
           {10, "0.0"},    {20, "0.0"},   {30, "0.0"},  {3, "*D1"},   {0, "LINE"}, {8, "0"},
           {10, "0.0"},    {20, "5.0"},   {30, "0.0"},  {11, "10.0"}, {21, "5.0"}, {31, "0.0"},
           {0, "ENDBLK"},  {8, "0"},      {0, "ENDSEC"}}) +
      "  0\nSECTION\n  2\nENTITIES\n" + dimension("2A") + dimension("2B") +
      "  0\nENDSEC\n  0\nEOF\n";
  auto lineOf = [](const db::Database& db, ObjectId block) {
    std::vector<std::string> out;
    auto* btr = dynamic_cast<const db::BlockTableRecord*>(db.peek(block));
    for (ObjectId id : btr ? btr->entities() : std::vector<ObjectId>{})
      if (auto* l = dynamic_cast<const db::Line*>(db.peek(id)); l && !l->isErased())
        out.push_back(std::to_string(int(l->startPoint().y)) + "/" +
                      std::to_string(int(l->endPoint().x)));
    return out;
  };
  enum class Edit { kPoints, kMove };
  for (Edit edit : {Edit::kPoints, Edit::kMove}) {
    for (bool ownerFirst : {false, true}) {
      SCOPED_TRACE(std::string(edit == Edit::kPoints ? "points" : "move") +
                   (ownerFirst ? ", the owner first" : ", the other first"));
      ReadResult read = readDxf(file);
      ASSERT_TRUE(read.db) << read.error->text();
      db::Database& db = *read.db;
      std::vector<ObjectId> dims;
      for (ObjectId id : db.modelSpaceEntities())
        if (dynamic_cast<const db::Dimension*>(db.peek(id))) dims.push_back(id);
      ASSERT_EQ(dims.size(), 2u);
      const ObjectId shared = static_cast<const db::Dimension*>(db.peek(dims[0]))->dimBlock();
      ASSERT_EQ(lineOf(db, shared), std::vector<std::string>{"5/10"});
      auto editOne = [&](ObjectId id) {
        db::Dimension* d = nullptr;
        ASSERT_EQ(db.open(d, id, db::OpenMode::kForWrite), ErrorStatus::eOk);
        if (edit == Edit::kPoints) {
          d->setPoint(14, {40, 0, 0});
          d->setPoint(10, {40, 20, 0});
        } else {
          ASSERT_EQ(d->transformBy(geom::Matrix3d::translation({0, 1000, 0})), ErrorStatus::eOk);
        }
        d->close();
      };
      const auto& first = *static_cast<const db::Dimension*>(db.peek(dims[0]));
      const auto& second = *static_cast<const db::Dimension*>(db.peek(dims[1]));
      if (ownerFirst) {
        editOne(dims[0]);
        EXPECT_EQ(first.dimBlock(), shared);
        EXPECT_NE(lineOf(db, shared), std::vector<std::string>{"5/10"});
      } else {
        editOne(dims[1]);
        EXPECT_EQ(first.dimBlock(), shared);
        EXPECT_NE(second.dimBlock(), shared);
        EXPECT_EQ(second.dimBlockName().substr(0, 2), "*D");
        EXPECT_EQ(lineOf(db, shared), std::vector<std::string>{"5/10"});
      }
    }
  }
}

}  // namespace
}  // namespace host::dxf
