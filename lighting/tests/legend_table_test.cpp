// LUMARKLEGEND: the symbols counted (samples of earlier legends and other blocks left out),
// the table's lines, headings, rows and tagged samples where the geometry puts them, the
// heights scaled by LTSCALE, the remark column, the refusals, the drag and the undo step.
#include <algorithm>
#include <filesystem>

#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/text.h"
#include "lighting/legend_table.h"
#include "lighting/lumark.h"
#include "lighting/symbol_info_file.h"
#include "lighting/tests/lumark_fixture.h"

namespace lumarktest {
namespace {

using qvtest::Occurrences;

class LegendTable : public LumarkTest {
 protected:
  void SetUp() override {
    LumarkTest::SetUp();
    for (double x : {0.0, 1000.0, 2000.0})
      place("DL", x, 5000);
    place("FL", 0, 8000);
  }
  host::db::ObjectId place(const std::string& symbol, double x, double y) {
    return qv::lumark::InsertSymbolReference(light(symbol + ".dxf"), {x, y, 0}, "0", 256,
                                             {1, 1, 1});
  }
  // The legend with the dialog's defaults (and `directives`), at `point`, the drag kept.
  std::string legend(const std::string& directives = "", const std::string& point = "0,0") {
    return run("#dialog 132\n" + directives + "#click 1\nLUMARKLEGEND\n" + point + "\n\n");
  }
  std::vector<double> horizontalYs() {
    std::vector<double> ys;
    for (const auto& s : lines())
      if (std::abs(s.a.y - s.b.y) < 1e-9) ys.push_back(s.a.y);
    std::sort(ys.rbegin(), ys.rend());
    return ys;
  }
  int verticalLines() {
    int n = 0;
    for (const auto& s : lines())
      n += std::abs(s.a.x - s.b.x) < 1e-9;
    return n;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (host::db::ObjectId id : host.db().modelSpaceEntities())
      if (const auto* t = dynamic_cast<const host::db::Text*>(host.db().peek(id));
          t && !id.isErased())
        out.push_back(t->textString());
    return out;
  }
  std::vector<host::db::ObjectId> samples() {
    std::vector<host::db::ObjectId> out;
    for (host::db::ObjectId id : host.db().modelSpaceEntities())
      if (!id.isErased() && dynamic_cast<const host::db::BlockReference*>(host.db().peek(id)) &&
          qv::lumark::HasXDataString(id, "XDATA", "light"))
        out.push_back(id);
    return out;
  }
};

TEST_F(LegendTable, CountsDrawnWithTheDefaults) {
  const std::string out = legend();
  EXPECT_EQ(out.rfind("\n>> Make Light Symbol Legend...", 0), 0u) << out;
  EXPECT_NE(out.find("\n위치: "), std::string::npos) << out;
  const std::vector<double> ys = horizontalYs();
  const std::vector<double> want = {-6, -14, -14.4, -20.4, -26.4};
  ASSERT_EQ(ys.size(), want.size());
  for (std::size_t i = 0; i < ys.size(); ++i)
    EXPECT_NEAR(ys[i], want[i], 1e-9);
  EXPECT_EQ(verticalLines(), 5);

  host::db::Database& db = host.db();
  const host::db::Text* heading = nullptr;
  for (host::db::ObjectId id : db.modelSpaceEntities())
    if (const auto* t = dynamic_cast<const host::db::Text*>(db.peek(id));
        t && t->textString() == "범례")
      heading = t;
  ASSERT_NE(heading, nullptr);
  EXPECT_NEAR(heading->position().x, 0, 1e-9);
  EXPECT_NEAR(heading->position().y, -4, 1e-9);
  EXPECT_DOUBLE_EQ(heading->height(), 4);

  const auto t = texts();
  for (const char* s : {"부호", "명칭", "수량", "비고", "매입등", "형광등 1등용", "3", "1"})
    EXPECT_NE(std::find(t.begin(), t.end(), s), t.end()) << s;
  EXPECT_EQ(samples().size(), 2u);
}

TEST_F(LegendTable, ASecondLegendCountsTheSameAndOnlySamplesCountNothing) {
  legend();
  legend("", "0,-100");
  auto t = texts();
  EXPECT_EQ(std::count(t.begin(), t.end(), "3"), 2);
  EXPECT_EQ(samples().size(), 4u);

  freshDrawing();
  // A symbol file is found by its path, not by a bare block name the drawing lacks.
  EXPECT_TRUE(qv::lumark::InsertLegendSample("DL", {0, 0, 0}, 10, 10).isNull());
  const host::db::ObjectId sample = place("DL", 0, 0);
  qv::lumark::AppendXDataString(sample, "XDATA", "LIGHT");
  const std::string out = run("#dialog 132\n#click 1\nLUMARKLEGEND\n");
  EXPECT_NE(out.find("\n<* !!! *> 삽입된 심볼이 하나도 없습니다."), std::string::npos) << out;
}

TEST_F(LegendTable, TitleHeightAndLtscaleSizeTheHeadingRow) {
  setReal("LTSCALE", 2);
  legend("#set 1008 5\n#click 1009\n");
  const std::vector<double> ys = horizontalYs();
  ASSERT_GE(ys.size(), 3u);
  EXPECT_NEAR(ys[0], -15, 1e-9);         // 1.5 H
  EXPECT_NEAR(ys[0] - ys[1], 20, 1e-9);  // 2 H
  EXPECT_NEAR(ys[1] - ys[2], 1, 1e-9);   // H / 10
  EXPECT_EQ(verticalLines(), 4);         // no remark column
}

TEST_F(LegendTable, OnlyBlocksNamedExactlyAsSymbolFilesAreCounted) {
  // Block names ignore case in the drawing, file names do not: "fl" (with no "FL" block) and a
  // block of no symbol file are not counted.
  freshDrawing();
  place("DL", 0, 0);
  host::db::Database& db = host.db();
  for (const char* name : {"fl", "DOOR"}) {
    auto record = std::make_unique<host::db::BlockTableRecord>();
    record->setName(name);
    const host::db::ObjectId block =
        host::db::addRecordTo(db, db.blockTableId(), std::move(record));
    ASSERT_FALSE(block.isNull()) << name;
    host::db::ObjectId id;
    db.appendEntity(
        std::make_unique<host::db::BlockReference>(block, host::geom::Point3d{0, 9000, 0}), id,
        db.modelSpaceId());
  }
  place("DL", 10, 0);
  std::vector<std::string> files;
  qv::lumark::ListSymbolFiles(lightFolder(), files);
  int unreadable = 0;
  const auto records =
      qv::lumark::countSymbolInserts(db.modelSpaceEntities(), files, lightFolder(), unreadable);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].block, "DL");
  EXPECT_EQ(records[0].count, 2);
  EXPECT_EQ(records[0].korean, "매입등");
  EXPECT_EQ(unreadable, 0);
}

TEST_F(LegendTable, InsertsThatCannotBeReadAreSkippedAndSaidOnce) {
  // Two INSERTs of no block: the others are still counted, and the warning comes once.
  host::db::Database& db = host.db();
  for (double y : {9000.0, 9500.0}) {
    host::db::ObjectId id;
    ASSERT_EQ(db.appendEntity(std::make_unique<host::db::BlockReference>(
                                  host::db::ObjectId(), host::geom::Point3d{0, y, 0}),
                              id),
              host::ErrorStatus::eOk);
  }
  const std::string out = legend();
  EXPECT_EQ(Occurrences(out, "\n<*WARNING*> 읽을 수 없는 블럭 삽입은 세지 않았습니다."), 1u) << out;
  const auto t = texts();
  for (const char* s : {"매입등", "3", "1"})
    EXPECT_NE(std::find(t.begin(), t.end(), s), t.end()) << s;

  // An erased insert and an entity that is no insert, handed to the count.
  const host::db::ObjectId erased = place("DL", 0, 7000);
  host::db::BlockReference* ref = nullptr;
  ASSERT_EQ(db.open(ref, erased, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
  ref->erase();
  ref->close();
  host::db::ObjectId line;
  db.appendEntity(
      std::make_unique<host::db::Line>(host::geom::Point3d{0, 0, 0}, host::geom::Point3d{1, 0, 0}),
      line);
  std::vector<std::string> files;
  qv::lumark::ListSymbolFiles(lightFolder(), files);
  int unreadable = 0;
  const auto records = qv::lumark::countSymbolInserts({erased, line, place("FL", 0, 0)}, files,
                                                      lightFolder(), unreadable);
  EXPECT_EQ(unreadable, 2);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].block, "FL");
}

TEST_F(LegendTable, NoSymbolFilesOrNoInserts) {
  const std::string folder = (install.root() / "empty").string();
  std::filesystem::create_directories(folder);
  install.writeFile("Info/LUMARK.INI", "[LIGHT SYMBOL DIALOG]\nWORKPATH=" + folder + "\n");
  std::string out = run("#dialog 132\n#click 1\nLUMARKLEGEND\n");
  EXPECT_NE(out.find("\n<*WARNING*> Not exist Symbol files.."), std::string::npos) << out;
  EXPECT_EQ(out.find("\n삽입점: "), std::string::npos) << out;
}

TEST_F(LegendTable, AWideSymbolFillsFourFifthsOfItsColumnCentred) {
  legend();
  host::db::Database& db = host.db();
  const double columnWidth = qv::lumark::MeasureTextWidth("부호", 4, "STANDARD") + 4;
  for (host::db::ObjectId id : samples()) {
    const auto* ref = dynamic_cast<const host::db::BlockReference*>(db.peek(id));
    if (db.recordName(ref->blockTableRecord()) != "FL") continue;
    host::geom::Extents3d e;
    ASSERT_TRUE(ref->extents(e));
    EXPECT_NEAR(e.max().x - e.min().x, 0.8 * columnWidth, 1e-6);
    EXPECT_NEAR((e.min().x + e.max().x) / 2, columnWidth / 2, 1e-6);
    EXPECT_NEAR((e.min().y + e.max().y) / 2, -14.4 - 6 - 3, 1e-6);  // the second row's middle
  }
}

TEST_F(LegendTable, TheDragMovesTheTableAndOneUndoRemovesIt) {
  run("#dialog 132\n#click 1\nLUMARKLEGEND\n0,0\n100,50\n");
  const std::vector<double> ys = horizontalYs();
  ASSERT_FALSE(ys.empty());
  EXPECT_NEAR(ys[0], 44, 1e-9);
  const std::size_t before = host.db().modelSpaceEntities().size();
  run("U\n");
  std::size_t live = 0;
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    live += !id.isErased();
  EXPECT_LT(live, before);
  EXPECT_EQ(live, 4u);  // the four symbols placed before
  EXPECT_TRUE(horizontalYs().empty());
}

// A remark's line break: typed into the property dialog it is saved as CR LF, as the shipped
// files hold it; read back with CR LF or with the bare LF of an earlier save, the legend draws
// it as two blanks, on one line that stays inside the table.
TEST_F(LegendTable, ATwoLineRemarkIsSavedWithCrLfAndDrawnInsideTheTable) {
  run("#dialog 131\n#set 1006 첫 줄\\n둘째 줄\n#click 1\nLUMARKATTRIBUTE\n0,5000\n");
  qv::lumark::SymbolInfo info;
  ASSERT_TRUE(qv::lumark::ReadSymbolInfo(lightFolder(), "DL", info));
  EXPECT_EQ(info.remark, "첫 줄\r\n둘째 줄");
  std::string earlier;
  for (const char* text : {"형광등 1등용", "Fluorescent Lamp", "가로 긴 줄의 비고\n나"})
    qv::lumark::appendArchivedText(earlier, text);
  install.writeFile("Libr/Light/FL.LSI", earlier);

  legend();
  double right = 0;
  for (const auto& s : lines())
    right = std::max({right, s.a.x, s.b.x});
  const auto t = texts();
  for (const char* remark : {"첫 줄  둘째 줄", "가로 긴 줄의 비고  나"})
    EXPECT_NE(std::find(t.begin(), t.end(), remark), t.end()) << remark;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* text = dynamic_cast<const host::db::Text*>(host.db().peek(id));
    if (!text || id.isErased()) continue;
    EXPECT_EQ(text->textString().find_first_of("\r\n"), std::string::npos) << text->textString();
    host::geom::Extents3d e;
    ASSERT_TRUE(text->extents(e)) << text->textString();
    EXPECT_LE(e.max().x, right + 1e-9) << text->textString();
  }
}

TEST_F(LegendTable, AStyleTheDrawingLacksMeasuresNothing) {
  EXPECT_EQ(qv::lumark::MeasureTextWidth("부호", 4, "NOSUCHSTYLE"), 0);
  EXPECT_GT(qv::lumark::MeasureTextWidth("부호", 4, "standard"), 0);
  EXPECT_EQ(qv::lumark::MeasureTextWidth("", 4, "STANDARD"), 0);
}

}  // namespace
}  // namespace lumarktest
