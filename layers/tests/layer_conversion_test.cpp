// The conversion run of LayerConv: sources renamed or merged into the row's layer with its
// colour and linetype, the block definitions of moved inserts followed one level, and a source
// erased only when nothing is left on it; the convert page's assignments kept per list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/editor/document_lock.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "host/os/ini_file.h"
#include "host/ui/presenter.h"
#include "host/ui/terminal_presenter.h"
#include "layers/layer_control_sheet.h"
#include "layers/tests/layer_control_fixture.h"
#include "testing/temp_install.h"

namespace layerstest {
namespace {

using host::db::Database;
using host::db::ObjectId;
using qv::layerconv::CLayerControlDlg;
using qv::layerconv::CLayerConvertDlg;
namespace fs = std::filesystem;

// Row 3 of the shipped list is C04 (layer WAL, colour 2, CONTINUOUS).
constexpr int kRowC04 = 3;

class LayerConversion : public LayerControlTest {
 protected:
  void assign(const std::string& code, const std::string& sources) {
    host::os::writeProfileString("Default", code, sources, settingsFile());
  }
  int linesOnLayer(const std::string& name) { return static_cast<int>(linesOn(name).size()); }
  std::string entityLayer(ObjectId id) {
    const auto* e = dynamic_cast<const host::db::Entity*>(host.db().peek(id));
    return e ? e->layer() : std::string();
  }
  // A block of its own lines on `layer`, with `nested` inserted in it when given.
  ObjectId block(const std::string& name, const std::string& layer,
                 const std::string& nested = {}) {
    Database& db = host.db();
    auto record = std::make_unique<host::db::BlockTableRecord>();
    record->setName(name);
    const ObjectId id = host::db::addRecordTo(db, db.blockTableId(), std::move(record));
    ObjectId line;
    auto l = std::make_unique<host::db::Line>(host::geom::Point3d(0, 0, 0),
                                              host::geom::Point3d(10, 0, 0));
    EXPECT_EQ(db.appendEntity(std::move(l), line, id), host::ErrorStatus::eOk);
    setLayerOf(line, layer);
    lastBlockLine = line;
    if (!nested.empty()) insert(nested, layer, id);
    return id;
  }
  ObjectId insert(const std::string& name, const std::string& layer, ObjectId owner = {}) {
    Database& db = host.db();
    const ObjectId block = db.findRecord(Database::kBlockTable, name);
    ObjectId id;
    EXPECT_EQ(
        db.appendEntity(std::make_unique<host::db::BlockReference>(block, host::geom::Point3d()),
                        id, owner),
        host::ErrorStatus::eOk);
    setLayerOf(id, layer);
    return id;
  }
  void setLayerOf(ObjectId id, const std::string& name) {
    host::db::Entity* e = nullptr;
    ASSERT_EQ(host.db().open(e, id, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
    EXPECT_EQ(e->setLayer(name), host::ErrorStatus::eOk);
    e->close();
  }
  void lock(const std::string& name, bool on) {
    host::db::LayerTableRecord* l = nullptr;
    ASSERT_EQ(host.db().open(l, host.db().findRecord(Database::kLayerTable, name),
                             host::db::OpenMode::kForWrite),
              host::ErrorStatus::eOk);
    l->setLocked(on);
    l->close();
  }
  static constexpr const char* kRun = "#dialog 도면층 제어기\n#click 1011\nLayerConv\n";
  ObjectId lastBlockLine;
};

TEST_F(LayerConversion, TheFirstSourceIsRenamedAndTheNextMergedIntoTheRowsLayer) {
  fixtureLine("A-WALL", 0, 0, 1000, 0);
  fixtureLine("A-WALL", 0, 100, 1000, 100);
  fixtureLine("WALL-OLD", 0, 200, 1000, 200);
  fixtureLine("NOTE", 0, 300, 1000, 300);
  setString("CLAYER", "NOTE");
  // The drawing list runs in descending order: WALL-OLD, NOTE, A-WALL.
  const std::string out = play(
      "#dialog 도면층 제어기\n#select 1000 3\n#select 1003 0\n#select 1003 2\n#click 1004\n"
      "#click 1011\nLayerConv\n");
  EXPECT_EQ(kept("Default", "C04"), "WALL-OLD,A-WALL");
  EXPECT_NE(out.find("\n>>> WALL-OLD Layer를 WAL Layer로 변환....\n>>> rename layer WALL-OLD -> "
                     "WAL성공."),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\n>>> A-WALL Layer를 WAL로 변환....\n>>> delete layer A-WALL:성공."),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\n>>> Layer 변환 완료.."), std::string::npos);
  EXPECT_EQ(layer("A-WALL"), nullptr);
  EXPECT_EQ(layer("WALL-OLD"), nullptr);
  ASSERT_NE(layer("WAL"), nullptr);
  EXPECT_EQ(linesOnLayer("WAL"), 3);
  EXPECT_EQ(layer("WAL")->colorIndex(), 2);
  EXPECT_EQ(linetypeOf("WAL"), "CONTINUOUS");
  EXPECT_EQ(sysString("CLAYER"), "NOTE");
  // The document was locked for the run only.
  EXPECT_EQ(host::editor::documentLockCount(*host.session().currentDocument()), 0);
}

TEST_F(LayerConversion, MissingSourcesAreSkippedAndTheCurrentSourceIsConvertedToo) {
  fixtureLine("WAL", 0, 0, 1000, 0);
  fixtureLine("A-WALL", 0, 100, 1000, 100);
  fixtureLine("FIN-OLD", 0, 200, 1000, 200);
  setString("CLAYER", "A-WALL");
  assign("C04", "GHOST,A-WALL");
  assign("C12", " FIN-OLD ");  // typed with blanks
  const std::string out = play(kRun);
  EXPECT_EQ(out.find("GHOST"), std::string::npos) << out;
  EXPECT_EQ(layer("A-WALL"), nullptr);  // "0" was current during the run
  EXPECT_EQ(linesOnLayer("WAL"), 2);
  EXPECT_EQ(sysString("CLAYER"), "0");
  EXPECT_NE(layer("FINISH"), nullptr);
  EXPECT_EQ(layer("FINISH")->colorIndex(), 8);
}

// The merge skipped entities on locked layers and in nested blocks but still erased the
// source, and said "성공." when the erase failed.
TEST_F(LayerConversion, ASourceStillUsedStaysWithAFailureAndBlocksAreFollowedOneLevel) {
  fixtureLine("WAL", 0, 0, 1000, 0);
  fixtureLine("SRC", 0, 100, 1000, 100);
  block("INNER", "SRC");
  const ObjectId innerLine = lastBlockLine;
  block("OUTER", "SRC", "INNER");
  const ObjectId outerLine = lastBlockLine;
  const ObjectId ref = insert("OUTER", "SRC");
  fixtureLine("LOCKED", 0, 200, 1000, 200);
  lock("LOCKED", true);
  assign("C04", "SRC,LOCKED");
  const std::string out = play(kRun);
  EXPECT_EQ(entityLayer(ref), "WAL");
  EXPECT_EQ(entityLayer(outerLine), "WAL");
  EXPECT_EQ(entityLayer(innerLine), "SRC");  // a nested block is not followed
  EXPECT_NE(layer("SRC"), nullptr);
  EXPECT_NE(layer("LOCKED"), nullptr);
  EXPECT_EQ(linesOnLayer("LOCKED"), 1);
  EXPECT_EQ(linesOnLayer("WAL"), 2);
  EXPECT_NE(out.find("\n>>> SRC Layer를 WAL로 변환....실패."), std::string::npos) << out;
  EXPECT_NE(out.find("\n>>> LOCKED Layer를 WAL로 변환....실패."), std::string::npos) << out;
  EXPECT_EQ(out.find("성공."), std::string::npos) << out;
}

TEST_F(LayerConversion, OnlyTheRunButtonConvertsAndItNeedsAnAssignment) {
  fixtureLine("A-WALL", 0, 0, 1000, 0);
  assign("C04", "A-WALL");
  play("#dialog 도면층 제어기\n#close 1\nLayerConv\n");
  EXPECT_NE(layer("A-WALL"), nullptr);
  EXPECT_EQ(layer("WAL"), nullptr);

  assign("C04", "");
  play(
      "#dialog 도면층 제어기\n#click 1011\n#msgbox ok 변환할 도면층 정보가 없습니다.\n#close 2\n"
      "LayerConv\n");
  EXPECT_EQ(boxes("변환할 도면층 정보가 없습니다."), 1);
  EXPECT_NE(layer("A-WALL"), nullptr);
}

// A person at the terminal reads the page's rows: the listing gives each row's cells as the
// page gives them (code, description, layer, sources, colour, linetype), and the picture draws
// the row list at its own size with those texts.
TEST_F(LayerConversion, APersonReadsTheRowsInWordsAndInTheSheetsPicture) {
  fixtureLine("A-WALL", 0, 0, 1000, 0);
  assign("C04", "A-WALL");
  const fs::path file = install.root() / "conversion.svg";
  std::istringstream in("list\npicture " + file.string() + "\ncancel\n");
  std::ostringstream shown;
  host::ui::TerminalPresenter terminal(in, shown);
  host::ui::setPresenter(&terminal);
  run("LayerConv\n");
  host::ui::setPresenter(&host.presenter());
  const std::string said = shown.str();
  const std::size_t row = said.find("      3: \tC04\t");
  ASSERT_NE(row, std::string::npos) << said;
  EXPECT_NE(said.substr(row, said.find('\n', row) - row).find("\tWAL\tA-WALL\t2\tCONTINUOUS"),
            std::string::npos)
      << said;
  std::ifstream read(file);
  const std::string svg{std::istreambuf_iterator<char>(read), {}};
  EXPECT_NE(svg.find("scale(1)\">\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"460\" "
                     "height=\"220\""),
            std::string::npos)
      << svg;
  for (const char* text : {">C04</text>", ">WAL</text>", ">A-WALL</text>"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  EXPECT_NE(layer("A-WALL"), nullptr);  // cancelled: nothing converted
}

TEST_F(LayerConversion, AssignmentsAreKeptPerListAcrossSwitchesAndRuns) {
  fixtureLine("A-WALL", 0, 0, 1000, 0);
  fixtureLine("B-WALL", 0, 100, 1000, 100);
  fixtureLine("WAL", 0, 200, 1000, 200);
  writeList("floor.lah", {{"C04", "바닥", "FLOOR", "", "CONTINUOUS", 3}});
  // Drawing list: B-WALL, A-WALL (WAL is a row's layer).
  play(
      "#dialog 도면층 제어기\n#select 1000 3\n#select 1003 1\n#click 1004\n#set 1013 FLOOR\n"
      "#set 1013 DEFAULT\n#select 1000 3\n#select 1003 0\n#click 1004\n#close 1\nLayerConv\n");
  EXPECT_EQ(kept("Default", "C04"), "A-WALL,B-WALL");
  EXPECT_EQ(kept("FLOOR", "C04"), "");

  CLayerControlDlg sheet;
  host.presenter()
      .expectDialog("도면층 제어기")
      .click(CLayerConvertDlg::kClearAll)
      .answerMessageBox(host::ui::IDNO, "변환 정보를 다 소각하시겠습니까?")
      .close(host::ui::IDOK);
  sheet.doModal();
  EXPECT_FALSE(host.presenter().failed());
  const auto& rows = sheet.convertPage().Rows();
  ASSERT_GT(rows.size(), 3u);
  EXPECT_EQ(rows[kRowC04].layerFrom, "A-WALL,B-WALL");
  // Taken names and the row layers never show in the drawing list.
  EXPECT_TRUE(sheet.convertPage().DrawingLayerNames().empty());
  EXPECT_EQ(kept("Default", "C04"), "A-WALL,B-WALL");
}

// An assignment the settings file could not take was lost without a word: the file and why are
// said once, and a sheet closed without a change says nothing.
TEST_F(LayerConversion, AnAssignmentTheSettingsFileCannotTakeIsSaidWithItsReason) {
  fixtureLine("A-WALL", 0, 0, 1000, 0);
  assign("C05", "OLD");
  const std::string before = qvtest::readBytes(settingsFile());
  fs::permissions(settingsFile(), fs::perms::owner_read, fs::perm_options::replace);
  const std::string said =
      "<*ERROR*> " + settingsFile().string() + ": 파일을 쓸 수 없습니다: 읽기 전용 파일입니다.";
  const std::string quiet = play("#dialog 도면층 제어기\n#close 1\nLayerConv\n");
  const std::string out = play(
      "#dialog 도면층 제어기\n#select 1000 3\n#select 1003 0\n#click 1004\n#close 1\n"
      "LayerConv\n");
  fs::permissions(settingsFile(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(quiet.find("파일을 쓸 수 없습니다"), std::string::npos) << quiet;
  const std::size_t at = out.find(said);
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.find(said, at + 1), std::string::npos) << out;
  EXPECT_EQ(qvtest::readBytes(settingsFile()), before);
}

TEST_F(LayerConversion, ARowShowsTheDrawingLayersLookAndNoListGivesNoRows) {
  fixtureLine("WAL", 0, 0, 1000, 0);  // colour 2 by the fixture
  setString("CLAYER", "0");
  run("-layer\nc\n6\nWAL\n\n");
  {
    CLayerControlDlg sheet;
    host.presenter().expectDialog("도면층 제어기").close(host::ui::IDOK);
    sheet.doModal();
    ASSERT_GT(sheet.convertPage().Rows().size(), 3u);
    EXPECT_EQ(sheet.convertPage().Rows()[kRowC04].color, 6);
  }
  fs::remove(install.root() / "Default.LAH");
  CLayerControlDlg sheet;
  host.presenter().expectDialog("도면층 제어기").close(host::ui::IDOK);
  sheet.doModal();
  EXPECT_TRUE(sheet.convertPage().Rows().empty());
  EXPECT_EQ(sheet.convertPage().get<host::ui::ComboBox>(CLayerConvertDlg::kListCombo)->count(), 0);
}

TEST_F(LayerConversion, TheModuleRegistersItsCommandAndPictures) {
  EXPECT_TRUE(host.session().commands().hasGroup("ACRX_QVLAYERCONV"));
  EXPECT_EQ(qv::layerconv::GetModuleFolder("QvLayerConv.ARX"),
            (install.root() / "2000").string() + "/");
  for (int id : {132, 134, 140, 141, 143, 144, 145, 163, 164, 165})
    EXPECT_NE(host::editor::resources().bitmap("QvLayerConv", id), nullptr) << id;
}

}  // namespace
}  // namespace layerstest
