// Layer set-up from the layer assignment table: rows read by byte columns of code page 949,
// a code's layer created and made current, frozen layers, the whole table created, the
// module variants' look-ups, and the current layer kept by its record.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "host/os/text_columns.h"
#include "runtime/lah_table.h"
#include "runtime/layer_setup.h"
#include "runtime/layer_variants.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

using host::db::LayerTableRecord;

// One row in the table's layout, in code page 949.
std::string row(const char* code, const char* description, const char* layer, int color,
                const char* linetype) {
  // Pads the fields to 3, 33, 15, 12 and 10 bytes, so a row is 73 bytes and its line end makes 75.
  // The tests on byte counts below rest on these widths.
  return host::os::padField(code, 3) + host::os::padField(description, 33) +
         host::os::padField(layer, 15) + host::os::padField(std::to_string(color), 12) +
         host::os::padField(linetype, 10) + "\r\n";
}

// Gives a test its own install and headless host, with a small assignment table in place of the
// shipped one, so the expected layers and colours are the four rows written in SetUp.
class LayerSetupTest : public ::testing::Test {
 protected:
  // LASTROW stands at the end on purpose: a look-up that ran off the table and kept its last row
  // would show up as that layer.
  void SetUp() override {
    install_.writeFile("Info/Default.lah", row("C01", "중심선", "CEN", 1, "CENTER") +
                                               row("C04", "벽선", "WALL", 2, "CONTINUOUS") +
                                               row("C12", "마감선", "FINISH", 8, "CONTINUOUS") +
                                               row("C30", "마지막 줄", "LASTROW", 7, "CONTINUOUS"));
    // The flag lives outside the fixture, so it is put back before and after a test; otherwise a
    // test that sets it would change how later ones load linetypes.
    qv::setProductLinetypesRead(false);
  }
  void TearDown() override { qv::setProductLinetypesRead(false); }

  // Gives null when the drawing has no such layer, which the tests use to check that nothing was
  // created.
  const LayerTableRecord* layer(const std::string& name) {
    auto& db = host_.db();
    return host::db::objectCast<LayerTableRecord>(
        db.peek(db.findRecord(host::db::Database::kLayerTable, name)));
  }
  // Asks for the current document at the time of the call, so it stays right after a test opens a
  // new drawing.
  std::string clayer() {
    auto& s = host_.session();
    return s.sysvars().getString(s.currentDocument(), "CLAYER");
  }
  // The layer must exist: its record is used without a null check.
  std::string linetypeOf(const std::string& name) {
    return host_.db().recordName(layer(name)->linetypeId());
  }
  // Creates the layer through the command, then sets its flags on the record itself, so any mix of
  // frozen and locked can be prepared without more prompts.
  void addLayer(const std::string& name, bool frozen, bool locked) {
    host_.session().command(
        {host::editor::InputToken::typed("-layer"), host::editor::InputToken::typed("n"),
         host::editor::InputToken::typed(name), host::editor::InputToken::enter()});
    auto& db = host_.db();
    auto* rec = host::db::objectCast<LayerTableRecord>(
        db.peekMutable(db.findRecord(host::db::Database::kLayerTable, name)));
    rec->setFrozen(frozen);
    rec->setLocked(locked);
  }

  // Declared before the host, so the install is there when the host is built and is removed after
  // the host is gone.
  qvtest::TempInstall install_;
  qvtest::HeadlessHost host_;
};

TEST(LahTable, ReadsByteColumnsOfKoreanRowsAndLongLinesWhole) {
  std::string longLine = row("C05", "공간벽", "WALL-SPACE", 4, "CONTINUOUS");
  // Goes in before the two line-end bytes: 73 + 20 = 93. The piece checked below has 94, so one
  // byte of the line end stays with it.
  longLine.insert(longLine.size() - 2, std::string(20, ' '));  // 93 bytes before the line end
  auto pieces = qv::splitLahPieces(row("c04", "벽선 설명", "WALL", 2, "HIDDEN") + longLine);
  ASSERT_EQ(pieces.size(), 2u);
  qv::LahRow first = qv::parseLahRow(pieces[0]);
  EXPECT_EQ(first.code, "c04");
  EXPECT_EQ(first.description, "벽선 설명");
  EXPECT_EQ(first.layer, "WALL");
  EXPECT_EQ(first.color, "2");
  EXPECT_EQ(first.linetype, "HIDDEN");
  // A row of 93 bytes is one row, as the layer lists' reader reads it: no bogus row of its rest.
  EXPECT_EQ(pieces[1].size(), 94u);
  EXPECT_EQ(qv::parseLahRow(pieces[1]).layer, "WALL-SPACE");
  EXPECT_EQ(qv::parseLahRow(pieces[1]).linetype, "CONTINUOUS");

  // With the second argument true, the description keeps its two leading blanks.
  EXPECT_EQ(qv::parseLahRow(std::string(3, ' ') + "  lead", true).description, "  lead");
  EXPECT_EQ(qv::firstWord("  DOT SPACE "), "DOT");
}

// A line of two million bytes made the example plan take 44 s: each line end is found once, a
// line past the limit is skipped and said once, and the table is kept until the file changes.
TEST(LahTable, AnOverlongLineIsSkippedAndSaidOnceAndTheTableIsKeptUntilItChanges) {
  qvtest::TempInstall install;
  qvtest::HeadlessHost host;
  const std::filesystem::path file = install.info() / "Big.lah";
  // Sets the file's time by hand, 60 and then 30 minutes back, so that the two versions differ in
  // time however quickly the test writes them.
  auto write = [&](const std::string& text, int minutesAgo) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    std::filesystem::last_write_time(
        file, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
  };
  const std::string text = row("C04", "벽선", "WALL", 2, "CONTINUOUS") +
                           std::string(2'000'000, 'x') + "\r\n" +
                           row("C05", "공간벽", "SPACE", 4, "CONTINUOUS");
  std::vector<std::size_t> skipped;
  EXPECT_EQ(qv::splitLahPieces(text, &skipped).size(), 2u);
  // Line numbers count from 1: the long line is the second, and the rows on either side of it are
  // still returned.
  EXPECT_EQ(skipped, std::vector<std::size_t>{2});

  write(text, 60);
  // Reads the unchanged file twice, so a second message would appear in the transcript if the
  // table were read afresh.
  for (int read = 0; read < 2; ++read) {
    auto rows = qv::readLahTable(file);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[1].layer, "SPACE");
  }
  const std::string said = "2번째 줄이 4096바이트보다 길어 읽지 않았습니다.";
  const std::string transcript = host.session().transcript().text();
  // Equal first and last positions mean no more than one message. They are also equal when there
  // is none, so the next check is needed too.
  EXPECT_EQ(transcript.find(said), transcript.rfind(said)) << transcript;
  EXPECT_NE(transcript.find(said), std::string::npos) << transcript;

  write(row("C06", "창", "WINDOW", 3, "CONTINUOUS"), 30);
  auto changed = qv::readLahTable(file);
  ASSERT_TRUE(changed);
  ASSERT_EQ(changed->size(), 1u);
  EXPECT_EQ((*changed)[0].layer, "WINDOW");
}

// A table a UTF-8 editor saved was cut at code page 949 byte columns through its UTF-8
// characters: its Korean layer names were lost.
TEST(LahTable, ATableSavedInUtf8IsReadInItsColumns) {
  qvtest::TempInstall install;
  const std::string cp949 =
      row("C04", "벽선", "벽체", 2, "CONTINUOUS") + row("C05", "공간벽", "공간벽", 4, "HIDDEN");
  std::string utf8;
  ASSERT_TRUE(host::os::cp949ToUtf8(cp949, utf8));
  // The same two rows in three encodings: code page 949, UTF-8, and UTF-8 with a byte order mark.
  for (const std::string& bytes : {cp949, utf8, "\xEF\xBB\xBF" + utf8}) {
    // Named by size so that the forms don't share a file: 150 bytes in code page 949, 160 in UTF-8
    // (ten Korean syllables of three bytes instead of two), 163 with the mark.
    const std::filesystem::path file =
        install.info() / ("T" + std::to_string(bytes.size()) + ".lah");
    std::ofstream(file, std::ios::binary) << bytes;
    auto rows = qv::readLahTable(file);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].code, "C04");
    EXPECT_EQ((*rows)[0].layer, "벽체");
    EXPECT_EQ((*rows)[1].description, "공간벽");
    EXPECT_EQ((*rows)[1].layer, "공간벽");
    EXPECT_EQ((*rows)[1].color, "4");
    EXPECT_EQ((*rows)[1].linetype, "HIDDEN");
  }
}

TEST(LahTable, ShippedTableHoldsTheSystemCodes) {
  qvtest::TempInstall install;
  auto rows = qv::readLahTable(install.info() / "default.LAH");  // any case
  ASSERT_TRUE(rows);
  for (int n = 1; n <= 30; ++n) {
    char code[16];
    std::snprintf(code, sizeof code, "C%02d", n);
    const qv::LahRow* r = qv::findLahRow(*rows, code);
    // Must stop the test here, since the checks below read through the pointer.
    ASSERT_TRUE(r) << code;
    EXPECT_FALSE(r->layer.empty()) << code;
    EXPECT_FALSE(r->description.empty()) << code;
    // atoi gives 0 for an empty or non-numeric field, so this catches a missing colour as well as
    // a zero one.
    EXPECT_GT(std::atoi(r->color.c_str()), 0) << code;
  }
  // Wall lines and the wall faces the door, window and wall tools look for are one layer.
  EXPECT_EQ(qv::findLahRow(*rows, "c04")->layer, "WAL");
  EXPECT_EQ(qv::findLahRow(*rows, "C02")->layer, "WAL");
  EXPECT_EQ(qv::findLahRow(*rows, "C12")->layer, "FINISH");
  EXPECT_EQ(qv::findLahRow(*rows, "C05")->description, "공간벽 (중공벽의 안쪽 면)");
}

TEST_F(LayerSetupTest, CodeCreatesItsLayerAndMakesItCurrent) {
  std::string name;
  EXPECT_TRUE(setlayer("c04", &name));
  EXPECT_EQ(name, "WALL");
  ASSERT_TRUE(layer("WALL"));
  EXPECT_EQ(layer("WALL")->colorIndex(), 2);
  EXPECT_EQ(clayer(), "WALL");
  // CENTER is not loaded: it is loaded from the linetype file for the layer.
  EXPECT_TRUE(setlayer("C01", &name));
  // Compared in capitals, so the case in which the linetype's name was loaded doesn't matter.
  EXPECT_EQ(host::os::upperCp949(linetypeOf("CEN")), "CENTER");
  EXPECT_EQ(host_.takeOutput().find("<*ERROR*>"), std::string::npos);
}

// A row whose linetype the linetype file lacks says so; its layer is still made, solid.
TEST_F(LayerSetupTest, ALinetypeFoundNowhereIsReported) {
  // Replaces the table from SetUp; the row with the missing linetype comes first, so CEN below
  // shows that the later rows are still handled.
  install_.writeFile("Info/Default.lah", row("C18", "숨은선", "HID", 8, "NOSUCHLT") +
                                             row("C01", "중심선", "CEN", 1, "CENTER"));
  EXPECT_TRUE(setlayer("C18"));
  EXPECT_EQ(host::os::upperCp949(linetypeOf("HID")), "CONTINUOUS");
  EXPECT_EQ(layer("HID")->colorIndex(), 8);
  EXPECT_NE(host_.takeOutput().find("\n<*ERROR*> Linetype을 올리지 못했습니다.("),
            std::string::npos);
  host_.session().newDocument();
  EXPECT_EQ(CreateLahLayers(), 1);
  EXPECT_NE(host_.takeOutput().find("Linetype을 올리지 못했습니다."), std::string::npos);
  EXPECT_EQ(host::os::upperCp949(linetypeOf("CEN")), "CENTER");
  host_.session().newDocument();
  // With the flag set, the same table with its missing linetype makes the whole call answer 0
  // instead of 1.
  qv::setProductLinetypesRead(true);
  EXPECT_EQ(CreateLahLayers(), 0);
}

TEST_F(LayerSetupTest, UnknownCodeGivesNoLayerRatherThanTheLastRowsLayer) {
  // Makes WALL current first, so the unknown code can be seen to leave the current layer alone.
  setlayer("C04");
  std::string name = "before";
  // An unknown code still answers true but empties the name; a missing table, tested next, answers
  // false and leaves the name as it was.
  EXPECT_TRUE(setlayer("C99", &name));
  EXPECT_EQ(name, "");
  EXPECT_FALSE(layer("LASTROW"));
  EXPECT_EQ(clayer(), "WALL");
  EXPECT_NE(host_.takeOutput().find("[C99]"), std::string::npos);
  EXPECT_EQ(LookupLahLayer("C99"), "");
  EXPECT_EQ(GetLahLayerName("C99"), "");
  EXPECT_EQ(LookupLahLayer("c12"), "FINISH");
}

TEST_F(LayerSetupTest, MissingTableChangesNothing) {
  std::filesystem::remove(install_.info() / "Default.lah");
  std::string name = "kept";
  EXPECT_FALSE(setlayer("C04", &name));
  EXPECT_EQ(name, "kept");
  // The message names where the table was looked for.
  const std::string said = host_.takeOutput();
  EXPECT_NE(said.find("\n<*ERROR*> default.lah 파일을 열지 못했습니다"), std::string::npos);
  EXPECT_NE(said.find("레지스트리 저장소: " + install_.registryFolder().string()),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("설치 폴더: "), std::string::npos) << said;
  EXPECT_EQ(CreateLahLayers(), 0);
  EXPECT_NE(host_.takeOutput().find("defalut.lah"), std::string::npos);
  EXPECT_EQ(GetLahLayerName("C04"), "");
  EXPECT_NE(host_.takeOutput().find(" file not found."), std::string::npos);
}

TEST_F(LayerSetupTest, FrozenLayersAreThawedAndReallyMadeCurrent) {
  struct Case {
    const char* name;
    bool frozen, locked;
  };
  // The last case has both flag bits set: 1 for frozen and 4 for locked make 5. A test for frozen
  // that compared the whole value with 1 would miss it.
  const Case cases[] = {
      {"PLAIN", false, false}, {"FROZEN", true, false}, {"FROZENLOCKED", true, true}};  // flags 5
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    addLayer(c.name, c.frozen, c.locked);
    EXPECT_EQ(MakeLayerCurrent(c.name), 5100);
    EXPECT_EQ(clayer(), c.name);
    EXPECT_FALSE(layer(c.name)->isFrozen());
    // Thawing must leave the lock as it was.
    EXPECT_EQ(layer(c.name)->isLocked(), c.locked);
  }
}

TEST_F(LayerSetupTest, MissingLayerIsLookedForInTheTable) {
  EXPECT_EQ(MakeLayerCurrent("finish"), 5100);  // created with every row of the table
  EXPECT_TRUE(layer("CEN"));
  EXPECT_TRUE(layer("LASTROW"));
  EXPECT_EQ(layer("FINISH")->colorIndex(), 8);
  // In neither the drawing nor the table: the answer is 5000 and the current layer stays FINISH.
  EXPECT_EQ(MakeLayerCurrent("NOWHERE"), 5000);
  EXPECT_EQ(clayer(), "FINISH");
}

TEST_F(LayerSetupTest, TableLinetypesAreLoadedWithTheirLayers) {
  // Runs with the flag both ways; the new drawing in each pass keeps the first pass's layers and
  // linetypes from satisfying the second.
  for (bool listRead : {false, true}) {
    SCOPED_TRACE(listRead);
    host_.session().newDocument();  // a fresh drawing
    qv::setProductLinetypesRead(listRead);
    EXPECT_EQ(CreateLahLayers(), 1);
    EXPECT_EQ(host::os::upperCp949(linetypeOf("CEN")), "CENTER");
  }
}

TEST_F(LayerSetupTest, VariantsReadTheConfiguredTable) {
  EXPECT_TRUE(IsLahLayer("wall"));
  EXPECT_FALSE(IsLahLayer("NOPE"));
  FindLahColorByLayer("finish");
  EXPECT_EQ(qv::lahPreviewColor(), 8);
  // An unknown layer leaves the preview colour at the 8 found just before.
  FindLahColorByLayer("NOPE");
  EXPECT_EQ(qv::lahPreviewColor(), 8);

  int color = 0;
  // Knowing the code isn't enough: the colour comes back once SetLahLayer has put the layer in the
  // drawing.
  EXPECT_EQ(GetLahLayerColor("C04", color), -5001);  // not in the drawing yet
  EXPECT_TRUE(SetLahLayer());
  EXPECT_EQ(GetLahLayerColor("C04", color), 5100);
  EXPECT_EQ(color, 2);
  EXPECT_EQ(LayerExists("LASTROW"), 5100);

  EXPECT_EQ(SetCurrentLayer("NEWLT", 256, "NOSUCHLT"), 0);  // linetype missing: nothing made
  EXPECT_EQ(LayerExists("NEWLT"), -5001);
  // Answers 0 as the failed call above does, so success is read from the layer itself. Colour 256
  // is passed in and the layer ends up with 7.
  EXPECT_EQ(SetCurrentLayer("NEWLT", 256, "CONTINUOUS"), 0);
  EXPECT_EQ(layer("NEWLT")->colorIndex(), 7);
  EXPECT_EQ(GetCurrentLayer(), "NEWLT");
}

TEST_F(LayerSetupTest, TheCurrentLayerIsKeptByItsRecordAndLayerColoursAreRead) {
  addLayer("KEEP", false, false);
  // Set in small letters on purpose: restoring by the record's id below gives back the layer's own
  // spelling, KEEP.
  host_.session().sysvars().set(host_.session().currentDocument(), "CLAYER",
                                host::db::TypedValue(host::editor::RTSTR, std::string("keep")));
  const host::db::ObjectId kept = GetCurrentLayerId();
  ASSERT_FALSE(kept.isNull());
  // Moves away from KEEP so that the restore has something to do; it also brings WALL in from the
  // table, whose colour 2 is read further down.
  EXPECT_EQ(MakeLayerCurrent("WALL"), 5100);
  EXPECT_TRUE(SetCurrentLayerId(kept));
  EXPECT_EQ(clayer(), "KEEP");
  EXPECT_FALSE(SetCurrentLayerId(host::db::ObjectId()));
  // A valid id of the wrong kind is refused like the null one, and the current layer is unchanged
  // after both.
  EXPECT_FALSE(SetCurrentLayerId(host_.db().layerTableId()));  // no layer record
  EXPECT_EQ(clayer(), "KEEP");

  EXPECT_EQ(GetLayerColorIndex("wall"), 2);
  EXPECT_EQ(GetLayerColorIndex("NOWHERE"), -1);
  EXPECT_EQ(GetLayerColorIndex(""), -1);
}

}  // namespace
