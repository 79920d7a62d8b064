// The dimension commands: measurement texts under the DIM variables, where text and arrow
// heads go under DIMTAD and DIMTIH, end blocks inserted start first, suppressed parts, styles
// saved, restored and applied, chains, text moves, and the picture kept through DXF with its
// measurement as one MTEXT that ezdxf reads; a crossing takes a dimension by its picture, not
// by its box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/commands/draw_helpers.h"
#include "host/commands/tests/draw_test_harness.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/dimension_text.h"
#include "host/db/entity_data.h"
#include "host/db/mtext.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/dxf/tests/ezdxf_runner.h"
#include "host/editor/script_reader.h"

namespace host::commands::testing {
namespace {

struct DimHost : DrawHarness {
  db::Database& db() { return session().currentDocument()->database(); }
  const db::Dimension* last() {
    return dynamic_cast<const db::Dimension*>(db().peek(db().lastEntity()));
  }
  std::vector<const db::Entity*> picture(const db::Dimension* d) {
    std::vector<const db::Entity*> out;
    auto* block = dynamic_cast<const db::BlockTableRecord*>(db().peek(d->dimBlock()));
    if (!block) return out;
    for (db::ObjectId id : block->entities())
      if (auto* e = dynamic_cast<const db::Entity*>(db().peek(id)); e && !e->isErased())
        out.push_back(e);
    return out;
  }
  const db::MText* text(const db::Dimension* d) {
    for (const db::Entity* e : picture(d))
      if (auto* t = dynamic_cast<const db::MText*>(e)) return t;
    return nullptr;
  }
  std::vector<const db::BlockReference*> inserts(const db::Dimension* d) {
    std::vector<const db::BlockReference*> out;
    for (const db::Entity* e : picture(d))
      if (auto* r = dynamic_cast<const db::BlockReference*>(e)) out.push_back(r);
    return out;
  }
  std::size_t count(const db::Dimension* d, const char* kind) {
    std::size_t n = 0;
    for (const db::Entity* e : picture(d))
      n += std::string_view(e->dxfName()) == kind;
    return n;
  }
  void set(std::vector<Answer> answers) { ASSERT_TRUE(runTyped(answers)); }
  // User blocks of one line each, as the modules' end blocks.
  void addEndBlocks(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      auto rec = std::make_unique<db::BlockTableRecord>();
      rec->setName(name);
      db::ObjectId id = db::addRecordTo(db(), db().blockTableId(), std::move(rec));
      db::BlockTableRecord* btr = nullptr;
      ASSERT_EQ(db().open(btr, id, db::OpenMode::kForWrite), ErrorStatus::eOk);
      db::ObjectId line;
      btr->appendEntity(std::make_unique<db::Line>(Point3d(-1, -1), Point3d(1, 1)), line);
      btr->close();
    }
  }
  // Text 2.5 high with a gap of 0.625, heads 2.5 long, extension lines from the points and
  // `beyond` past the dimension line, unscaled.
  void smallLook(const char* beyond) {
    set({"dimscale", "1"});
    set({"dimtxt", "2.5"});
    set({"dimgap", "0.625"});
    set({"dimasz", "2.5"});
    set({"dimexo", "0"});
    set({"dimexe", beyond});
  }
};

TEST(DimensionText, FormatsUnderTheDimVariables) {
  struct Case {
    const char* name;
    db::DimTextFormat f;
    double value;
    const char* text;
  };
  auto fmt = [](int unit, int dec, int zin = 0) {
    db::DimTextFormat f;
    f.unit = unit;
    f.decimals = dec;
    f.zeros = zin;
    return f;
  };
  db::DimTextFormat lfac = fmt(2, 2);
  lfac.factor = 0.001;
  db::DimTextFormat post = fmt(2, 0);
  post.post = "<>mm";
  db::DimTextFormat suffix = fmt(2, 0);
  suffix.post = " mm";
  db::DimTextFormat rnd = fmt(2, 0);
  rnd.round = 10;
  db::DimTextFormat rnd5 = fmt(2, 1);
  rnd5.round = 0.5;
  const Case cases[] = {
      {"decimal 0", fmt(2, 0), 1234.5678, "1235"},
      {"decimal 1", fmt(2, 1), 1234.5678, "1234.6"},
      {"decimal 2", fmt(2, 2), 1234.5678, "1234.57"},
      {"decimal 3", fmt(2, 3), 1234.5678, "1234.568"},
      {"decimal 4", fmt(2, 4), 1234.5678, "1234.5678"},
      {"zin 0", fmt(2, 4, 0), 0.5, "0.5000"},
      {"zin 8 trailing", fmt(2, 4, 8), 0.5, "0.5"},
      {"zin 12 both", fmt(2, 4, 12), 0.5, ".5"},
      {"zin 8 whole", fmt(2, 2, 8), 1200, "1200"},
      {"lfac metres", lfac, 3450, "3.45"},
      {"post around", post, 900, "900mm"},
      {"post suffix", suffix, 900, "900 mm"},
      {"round 10", rnd, 1234.5678, "1230"},
      {"round half", rnd5, 12.3, "12.5"},
      {"desktop grouping", fmt(6, 0), 1234567.4, "1,234,567"},
      {"scientific", fmt(1, 2), 1234.5, "1.23E+03"},
      {"fractional", fmt(5, 3), 2.375, "2 3/8"},
      {"architectural", fmt(4, 2), 30.25, "2'-6 1/4\""},
      {"engineering", fmt(3, 1), 30.3, "2'-6.3\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(db::formatDimLength(c.value, c.f), c.text);
  }
  db::DimTextFormat a = fmt(2, 2);
  a.angleDecimals = 1;
  EXPECT_EQ(db::formatDimAngle(geom::kPi / 4, a), "45.0%%d");
  a.angleDecimals = -1;
  EXPECT_EQ(db::formatDimAngle(geom::kPi / 4, a), "45.00%%d");
  EXPECT_EQ(db::dimensionText("12", "<> typ."), "12 typ.");
  EXPECT_EQ(db::dimensionText("12", " "), "");
}

TEST(DimensionCommands, MeasurementTextOfEachKind) {
  struct Case {
    const char* name;
    std::vector<std::vector<Answer>> settings;
    std::vector<Answer> answers;
    const char* text;
  };
  const Case cases[] = {
      {"linear, DIMDEC 0", {{"dimdec", "0"}}, {"dimlinear", "0,0", "1234.56,0", "600,500"}, "1235"},
      {"linear, DIMDEC 2",
       {{"dimdec", "2"}},
       {"_dimlinear", "0,0", "1234.56,0", "600,500"},
       "1234.56"},
      {"linear, DIMUNIT 8 as the modules set it",
       {{"dimunit", "8"}, {"dimdec", "0"}},
       {"dimlinear", "0,0", "12345,0", "600,500"},
       "12,345"},
      {"aligned with DIMLFAC and DIMPOST",
       {{"dimlfac", "0.001"}, {"dimdec", "2"}, {"dimzin", "0"}, {"dimpost", "<>m"}},
       {"dimaligned", "0,0", "3000,4000", "0,1000"},
       "5.00m"},
      {"vertical, DIMRND 50",
       {{"dimrnd", "50"}, {"dimdec", "0"}},
       {"dimlinear", "0,0", "10,1234", "500,600"},
       "1250"},
      {"text typed", {}, {"dimlinear", "0,0", "1000,0", "t", "<> typ.", "500,300"}, "1000 typ."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimHost h;
    for (const auto& s : c.settings)
      h.set(s);
    h.runTyped(c.answers);
    ASSERT_NE(h.last(), nullptr) << h.transcript();
    const db::MText* t = h.text(h.last());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->contents(), c.text);
    EXPECT_NE(h.transcript().find(std::string("Dimension text = ") + c.text), std::string::npos);
  }
}

TEST(DimensionCommands, RadiusDiameterAngleAndOrdinate) {
  DimHost h;
  h.set({"dimdec", "0"});
  addToCurrentSpace(std::make_unique<db::Circle>(Point3d(0, 0), 500));
  db::ObjectId circle = h.db().lastEntity();
  addToCurrentSpace(std::make_unique<db::Line>(Point3d(5000, 0), Point3d(6000, 0)));
  db::ObjectId l1 = h.db().lastEntity();
  addToCurrentSpace(std::make_unique<db::Line>(Point3d(5000, 0), Point3d(5000, 1000)));
  db::ObjectId l2 = h.db().lastEntity();
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    db::Dimension::Type type;
    const char* text;
    const char* echoed;  // "Dimension text = ..." shows the codes as their characters
  };
  const std::vector<Case> cases{
      {"radius",
       {"_dimradius", InputToken::pick(circle, Point3d(500, 0)), "1000,1000"},
       db::Dimension::Type::kRadius,
       "R500",
       "R500"},
      {"diameter",
       {"dimdiameter", InputToken::pick(circle, Point3d(-500, 0)), "200,0"},
       db::Dimension::Type::kDiameter,
       "%%c1000",
       "\u23001000"},
      {"angle of two lines",
       {"_dimangular", InputToken::pick(l1, Point3d(5500, 0)),
        InputToken::pick(l2, Point3d(5000, 500)), "5400,400"},
       db::Dimension::Type::kAngular2Line,
       "90%%d",
       "90\u00B0"},
      {"angle by three points",
       {"dimangular", "", "0,0", "100,0", "100,100", "150,60"},
       db::Dimension::Type::kAngular3Point,
       "45%%d",
       "45\u00B0"},
      {"ordinate",
       {"dimordinate", "1500,700", "1500,1500"},
       db::Dimension::Type::kOrdinate,
       "1500",
       "1500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.session().transcript().clear();
    EXPECT_EQ(h.runScripted(c.answers), RTNORM) << h.transcript();
    ASSERT_NE(h.last(), nullptr);
    EXPECT_EQ(h.last()->type(), c.type);
    ASSERT_NE(h.text(h.last()), nullptr);
    EXPECT_EQ(h.text(h.last())->contents(), c.text);
    EXPECT_NE(h.transcript().find(std::string("Dimension text = ") + c.echoed), std::string::npos)
        << h.transcript();
    EXPECT_EQ(h.transcript().find("%%"), std::string::npos) << h.transcript();
  }
}

TEST(DimensionCommands, TextAndArrowsUnderDimtadAndDimtih) {
  // DIMSCALE 1, DIMTXT 2.5 and DIMGAP 0.625: text above the line lies 1.875 from it.
  struct Case {
    const char* name;
    int tad, tih;
    std::vector<Answer> answers;
    Point3d text;
    double rotation;    // degrees
    std::size_t lines;  // the dimension line in one piece or two
  };
  const Case cases[] = {
      {"horizontal, above", 1, 0, {"dimlinear", "0,0", "1000,0", "500,300"}, {500, 301.875}, 0, 3},
      {"horizontal, centred", 0, 0, {"dimlinear", "0,0", "1000,0", "500,300"}, {500, 300}, 0, 4},
      {"vertical, above, aligned",
       1,
       0,
       {"dimlinear", "0,0", "0,1000", "300,500"},
       {298.125, 500},
       90,
       3},
      {"vertical, text kept horizontal: centred",
       1,
       1,
       {"dimlinear", "0,0", "0,1000", "300,500"},
       {300, 500},
       0,
       4},
      {"vertical, centred, aligned",
       0,
       0,
       {"dimlinear", "0,0", "0,1000", "300,500"},
       {300, 500},
       90,
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimHost h;
    h.set({"dimtad", std::to_string(c.tad).c_str()});
    h.set({"dimtih", std::to_string(c.tih).c_str()});
    h.smallLook("0");
    h.runTyped(c.answers);
    const db::Dimension* d = h.last();
    ASSERT_NE(d, nullptr);
    const db::MText* t = h.text(d);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->location().x, c.text.x, 1e-6);
    EXPECT_NEAR(t->location().y, c.text.y, 1e-6);
    EXPECT_NEAR(geom::toDegrees(t->rotation()), c.rotation, 1e-9);
    // Two extension lines and the dimension line, broken around centred text.
    EXPECT_EQ(h.count(d, "LINE"), c.lines);
    // Closed filled heads at both ends of the dimension line.
    EXPECT_EQ(h.count(d, "SOLID"), 2u);
  }
}

TEST(DimensionCommands, TextOverAnExtensionLine) {
  // DIMJUST 3 and 4: the text runs along the first or second extension line past the
  // dimension line, beside it with DIMTAD (the line drawn on under it) or centred on it.
  struct Case {
    const char* name;
    int just, tad;
    double lineX;  // the extension line the text follows
    double textX;
  };
  const Case cases[] = {
      {"first, beside", 3, 1, 0, -1.875},
      {"second, beside", 4, 1, 1000, 998.125},
      {"first, centred", 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimHost h;
    h.set({"dimjust", std::to_string(c.just).c_str()});
    h.set({"dimtad", std::to_string(c.tad).c_str()});
    h.smallLook("1.25");
    h.runTyped({"dimlinear", "0,0", "1000,0", "500,300"});
    const db::Dimension* d = h.last();
    ASSERT_NE(d, nullptr);
    const db::MText* t = h.text(d);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(geom::toDegrees(t->rotation()), 90, 1e-9);
    EXPECT_NEAR(t->location().x, c.textX, 1e-6);
    // The extension line's top, and the whole dimension line between the two.
    double top = 0;
    bool whole = false;
    for (const db::Entity* e : h.picture(d))
      if (auto* l = dynamic_cast<const db::Line*>(e)) {
        if (std::abs(l->startPoint().x - c.lineX) < 1e-9 &&
            std::abs(l->endPoint().x - c.lineX) < 1e-9)
          top = std::max(l->startPoint().y, l->endPoint().y);
        whole |= std::abs(l->startPoint().distanceTo(l->endPoint()) - 1000) < 1e-9;
      }
    EXPECT_TRUE(whole);
    EXPECT_EQ(h.count(d, "LINE"), 3u);
    if (c.tad) {
      EXPECT_GT(top, 300 + 0.625);
      EXPECT_NEAR(t->location().y, (300 + 0.625 + top) / 2, 1e-6);
    } else {
      EXPECT_NEAR(top, 301.25, 1e-9);
      EXPECT_GT(t->location().y, 301.25 + 0.625);
    }
  }
}

TEST(DimensionCommands, RadiusAndDiameterTextOutsideOnALeader) {
  // Text picked past the circle goes on a leader from the chord point, its head the block
  // DIMLDRBLK names; text picked inside stays on the dimension line.
  struct Case {
    const char* name;
    std::vector<Answer> settings;
    const char* command;
    const char* location;
    bool outside;
    Point3d tip, end;  // the leader: chord point and far end
    double headAngle;  // degrees, the head pointing at the circle
    double textAngle;
  };
  const Point3d corner(500 / std::sqrt(2.0), 500 / std::sqrt(2.0));
  const std::vector<Case> cases{
      {"radius, aligned",
       {"dimtoh", "0"},
       "dimradius",
       "1000,1000",
       true,
       corner,
       {1000, 1000},
       225,
       45},
      {"radius, level after a landing",
       {"dimtoh", "1"},
       "dimradius",
       "1000,1000",
       true,
       corner,
       {1000, 1000},
       225,
       0},
      {"diameter", {"dimtoh", "0"}, "dimdiameter", "1200,0", true, {500, 0}, {1200, 0}, 180, 0},
      {"radius inside", {"dimtoh", "0"}, "dimradius", "100,100", false, {}, {}, 0, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimHost h;
    auto rec = std::make_unique<db::BlockTableRecord>();
    rec->setName("Z_LDR");
    db::ObjectId blockId = db::addRecordTo(h.db(), h.db().blockTableId(), std::move(rec));
    db::BlockTableRecord* btr = nullptr;
    ASSERT_EQ(h.db().open(btr, blockId, db::OpenMode::kForWrite), ErrorStatus::eOk);
    db::ObjectId piece;
    btr->appendEntity(std::make_unique<db::Line>(Point3d(-1, 0), Point3d(0, 0)), piece);
    btr->close();
    h.set({"dimldrblk", "Z_LDR"});
    h.set({"dimscale", "10"});
    h.set({"dimasz", "2.5"});
    h.set({"dimtih", "0"});
    h.set(c.settings);
    addToCurrentSpace(std::make_unique<db::Circle>(Point3d(0, 0), 500));
    db::ObjectId circle = h.db().lastEntity();
    EXPECT_EQ(h.runScripted({c.command, InputToken::pick(circle, Point3d(500, 0)), c.location}),
              RTNORM)
        << h.transcript();
    const db::Dimension* d = h.last();
    ASSERT_NE(d, nullptr);
    std::vector<const db::BlockReference*> heads = h.inserts(d);
    const db::MText* t = h.text(d);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(geom::toDegrees(t->rotation()), c.textAngle, 1e-9);
    if (!c.outside) {
      EXPECT_TRUE(heads.empty());
      EXPECT_LT(t->location().distanceTo(Point3d(0, 0)), 500);
      continue;
    }
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(h.db().recordName(heads[0]->blockTableRecord()), "Z_LDR");
    EXPECT_LT(heads[0]->position().distanceTo(c.tip), 1e-6);
    EXPECT_NEAR(heads[0]->scaleFactors().x, 25, 1e-9);
    EXPECT_NEAR(geom::toDegrees(heads[0]->rotation()), c.headAngle, 1e-6);
    bool leader = false;
    for (const db::Entity* e : h.picture(d))
      if (auto* l = dynamic_cast<const db::Line*>(e))
        leader |=
            l->startPoint().distanceTo(c.tip) < 1e-6 && l->endPoint().distanceTo(c.end) < 1e-6;
    EXPECT_TRUE(leader);
    // The text lies past the leader's end.
    geom::Vector3d out = (c.end - c.tip).normal();
    EXPECT_GT((t->location() - c.end).dot(out), 0);
  }
}

TEST(DimensionCommands, EndBlocksInsertedStartFirst) {
  DimHost h;
  // The modules' end blocks: user blocks named by DIMBLK1 and DIMBLK2 with DIMSAH on.
  h.addEndBlocks({"Z_TICK", "Z_DOT"});
  h.set({"dimsah", "1"});
  h.set({"dimblk1", "Z_TICK"});
  h.set({"dimblk2", "Z_DOT"});
  h.set({"dimasz", "1"});
  h.set({"dimscale", "50"});
  h.runTyped({"dimlinear", "0,0", "3000,0", "1500,-800"});
  const db::Dimension* d = h.last();
  ASSERT_NE(d, nullptr);
  std::vector<const db::BlockReference*> heads = h.inserts(d);
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_EQ(h.db().recordName(heads[0]->blockTableRecord()), "Z_TICK");
  EXPECT_EQ(h.db().recordName(heads[1]->blockTableRecord()), "Z_DOT");
  EXPECT_NEAR(heads[0]->position().x, 0, 1e-9);
  EXPECT_NEAR(heads[0]->position().y, -800, 1e-9);
  EXPECT_NEAR(heads[1]->position().x, 3000, 1e-9);
  EXPECT_NEAR(heads[0]->scaleFactors().x, 50, 1e-9);
  EXPECT_NEAR(geom::toDegrees(heads[0]->rotation()), 180, 1e-9);
  EXPECT_NEAR(geom::toDegrees(heads[1]->rotation()), 0, 1e-9);
}

TEST(DimensionCommands, SuppressedLinesAndHeads) {
  struct Case {
    const char* name;
    std::vector<std::vector<Answer>> settings;
    std::size_t lines, heads;
  };
  const Case cases[] = {
      {"all shown", {}, 3, 2},
      {"first extension line", {{"dimse1", "1"}}, 2, 2},
      {"both extension lines", {{"dimse1", "1"}, {"dimse2", "1"}}, 1, 2},
      {"first half of the dimension line", {{"dimsd1", "1"}}, 3, 1},
      {"whole dimension line", {{"dimsd1", "1"}, {"dimsd2", "1"}}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimHost h;
    h.set({"dimtad", "1"});
    for (const auto& s : c.settings)
      h.set(s);
    h.runTyped({"dimlinear", "0,0", "1000,0", "500,300"});
    ASSERT_NE(h.last(), nullptr);
    EXPECT_EQ(h.count(h.last(), "LINE"), c.lines);
    EXPECT_EQ(h.count(h.last(), "SOLID"), c.heads);
  }
}

TEST(DimensionCommands, BaselineAndContinueFromTheLastDimension) {
  DimHost h;
  h.set({"dimdli", "10"});
  h.set({"dimscale", "1"});
  h.runTyped({"dimlinear", "0,0", "1000,0", "500,-100"});
  h.runTyped({"dimbaseline", "2500,0", "", ""});
  const db::Dimension* b = h.last();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->point(13), Point3d(0, 0));
  EXPECT_EQ(b->point(14), Point3d(2500, 0));
  EXPECT_NEAR(b->point(10).y, -110, 1e-9);
  EXPECT_NEAR(b->measurement(), 2500, 1e-9);
  h.runTyped({"dimcontinue", "4000,0", "", ""});
  const db::Dimension* c = h.last();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->point(13), Point3d(2500, 0));
  EXPECT_NEAR(c->point(10).y, -110, 1e-9);
  EXPECT_NEAR(c->measurement(), 1500, 1e-9);
}

TEST(DimensionCommands, TextMovedAndSentHome) {
  DimHost h;
  h.runTyped({"dimlinear", "0,0", "1000,0", "500,300"});
  db::ObjectId id = h.db().lastEntity();
  Point3d home = h.text(h.last())->location();
  (void)id;
  h.runTyped({"dimtedit", Point3d(500, 300), "800,400"});
  EXPECT_NEAR(h.text(h.last())->location().x, 800, 1e-9);
  EXPECT_TRUE(h.last()->flags() & db::Dimension::kUserTextPosition);
  h.runTyped({"dimtedit", Point3d(500, 300), "h"});
  EXPECT_NEAR(h.text(h.last())->location().x, home.x, 1e-9);
  EXPECT_NEAR(h.text(h.last())->location().y, home.y, 1e-9);
}

TEST(DimensionCommands, StylesSavedRestoredAndApplied) {
  DimHost h;
  editor::Session& s = h.session();
  h.set({"dimzin", "0"});
  h.set({"dimdec", "1"});
  h.set({"dimpost", "<>mm"});
  h.runTyped({"-dimstyle", "s", "ONE"});
  EXPECT_EQ(s.sysvars().getString(s.currentDocument(), "DIMSTYLE"), "ONE");
  h.runTyped({"dimlinear", "0,0", "1000,0", "500,300"});
  db::ObjectId first = h.db().lastEntity();
  EXPECT_EQ(h.text(h.last())->contents(), "1000.0mm");
  // A dimension of the style has no overrides.
  EXPECT_TRUE(h.last()->dimVarOverrides().empty());

  h.set({"dimdec", "0"});
  s.sysvars().set(s.currentDocument(), "DIMPOST", db::TypedValue(editor::RTSTR, ""));
  h.runTyped({"dimlinear", "0,0", "2000,0", "500,600"});
  EXPECT_EQ(h.text(h.last())->contents(), "2000");
  EXPECT_FALSE(h.last()->dimVarOverrides().empty());

  // Restore brings ONE's values back; Apply gives them to the second dimension.
  h.runTyped({"dimstyle", "r", "ONE"});
  EXPECT_EQ(s.sysvars().getString(s.currentDocument(), "DIMPOST"), "<>mm");
  h.runTyped({"dimstyle", "a", Point3d(1000, 600), ""});
  EXPECT_EQ(h.text(h.last())->contents(), "2000.0mm");

  // Saving ONE again with two decimals redraws its dimensions.
  h.set({"dimdec", "2"});
  h.runTyped({"dimstyle", "s", "ONE", "y"});
  const auto* d = dynamic_cast<const db::Dimension*>(h.db().peek(first));
  EXPECT_EQ(h.text(d)->contents(), "1000.00mm");
}

TEST(DimensionCommands, DimunitKeptInStepWithDimlunit) {
  DimHost h;
  editor::Session& s = h.session();
  editor::Document* doc = s.currentDocument();
  h.set({"dimunit", "8"});
  EXPECT_EQ(s.sysvars().getShort(doc, "DIMLUNIT", 0), 6);
  h.set({"dimunit", "6"});
  EXPECT_EQ(s.sysvars().getShort(doc, "DIMLUNIT", 0), 4);
  EXPECT_EQ(s.sysvars().getShort(doc, "DIMFRAC", 0), 2);
  h.set({"dimlunit", "2"});
  EXPECT_EQ(s.sysvars().getShort(doc, "DIMUNIT", 0), 2);
  h.set({"dimlunit", "5"});
  h.set({"dimfrac", "0"});
  EXPECT_EQ(s.sysvars().getShort(doc, "DIMUNIT", 0), 5);
}

TEST(DimensionCommands, KeptWholeThroughDxf) {
  DimHost h;
  h.set({"dimdec", "1"});
  h.runTyped({"dimstyle", "s", "KEEP"});
  h.set({"dimdec", "3"});
  h.runTyped({"dimlinear", "0,0", "1234,0", "500,300"});
  ASSERT_NE(h.last(), nullptr);
  std::size_t pieces = h.picture(h.last()).size();
  std::string text;
  ASSERT_EQ(dxf::writeDxf(h.db(), text), ErrorStatus::eOk);
  dxf::ReadResult read = dxf::readDxf(text);
  ASSERT_TRUE(read.db);
  db::Database& back = *read.db;
  const db::Dimension* d = nullptr;
  for (db::ObjectId id : back.modelSpaceEntities())
    if (auto* dim = dynamic_cast<const db::Dimension*>(back.peek(id))) d = dim;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->dimensionStyleName(), "KEEP");
  ASSERT_TRUE(d->dimVarOverride(271).has_value());
  EXPECT_EQ(d->dimVarOverride(271)->integer(), 3);
  auto* block = dynamic_cast<const db::BlockTableRecord*>(back.peek(d->dimBlock()));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->entities().size(), pieces);
}

TEST(DimensionCommands, EveryPictureHoldsItsMeasurementAsOneMtext) {
  DimHost h;
  h.set({"dimdec", "0"});
  addToCurrentSpace(std::make_unique<db::Circle>(Point3d(0, 0), 500));
  db::ObjectId circle = h.db().lastEntity();
  const std::vector<std::vector<Answer>> drawings{
      {"dimlinear", "0,0", "1234,0", "500,300"},
      {"dimaligned", "0,0", "3000,4000", "0,1000"},
      {"dimlinear", "0,0", "1000,0", "t", "<> typ.", "500,300"},
      {"dimradius", InputToken::pick(circle, Point3d(500, 0)), "1000,1000"},
      {"dimdiameter", InputToken::pick(circle, Point3d(-500, 0)), "200,0"},
      {"dimangular", "", "0,0", "100,0", "100,100", "150,60"},
      {"dimordinate", "1500,700", "1500,1500"},
  };
  std::string expected;
  for (const auto& answers : drawings) {
    EXPECT_EQ(h.runScripted(answers), RTNORM) << h.transcript();
    const db::Dimension* d = h.last();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(h.count(d, "MTEXT"), 1u) << d->measurementText();
    EXPECT_EQ(h.count(d, "TEXT"), 0u);
    const db::MText* t = h.text(d);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->contents(), d->measurementText());
    EXPECT_EQ(t->attachment(), db::MText::kMiddleCenter);
    EXPECT_EQ(t->width(), 0);
    expected += "1 " + t->contents() + "\n";
  }
  EXPECT_EQ(h.text(h.last())->contents(), "1500");

  if (!dxf::testing_ezdxf::ezdxfAvailable()) GTEST_SKIP() << "python3 cannot import ezdxf";
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("qv_dimension_mtext_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ASSERT_EQ(dxf::writeDxfFile(h.db(), dir / "dims.dxf"), ErrorStatus::eOk);
  // For each dimension: how many MTEXT its picture block holds, and the first one's text.
  std::ofstream(dir / "texts.py") << R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for dim in doc.modelspace().query("DIMENSION"):
    texts = [e.text for e in doc.blocks.get(dim.dxf.geometry) if e.dxftype() == "MTEXT"]
    print(len(texts), texts[0] if texts else "")
)";
  std::string out = dxf::testing_ezdxf::commandOutput(std::string(dxf::testing_ezdxf::kPython) +
                                                      " " + (dir / "texts.py").string() + " " +
                                                      (dir / "dims.dxf").string() + " 2>&1");
  EXPECT_EQ(out, expected);
  fs::remove_all(dir);
}

// A module swaps the end blocks inside a picture by renaming its inserts: a redraw, a regen and
// a save keep the swap; a change of the dimension draws it again from its own variables.
TEST(DimensionCommands, InsertRenamedInsideAPictureStaysUntilTheDimensionChanges) {
  DimHost h;
  h.addEndBlocks({"Z_TICK", "Z_DOT", "Z_ARROW"});
  h.set({"dimsah", "1"});
  h.set({"dimblk1", "Z_TICK"});
  h.set({"dimblk2", "Z_DOT"});
  h.runTyped({"dimlinear", "0,0", "3000,0", "1500,-800"});
  const db::Dimension* d = h.last();
  ASSERT_NE(d, nullptr);
  db::ObjectId dimId = d->objectId();
  auto names = [&](const db::Database& db, const db::Dimension* dim) {
    std::vector<std::string> out;
    auto* block = dynamic_cast<const db::BlockTableRecord*>(db.peek(dim->dimBlock()));
    for (db::ObjectId id : block ? block->entities() : std::vector<db::ObjectId>{})
      if (auto* r = dynamic_cast<const db::BlockReference*>(db.peek(id)); r && !r->isErased())
        out.push_back(db.recordName(r->blockTableRecord()));
    return out;
  };
  ASSERT_EQ(names(h.db(), d), (std::vector<std::string>{"Z_TICK", "Z_DOT"}));

  db::TypedValues groups;
  ASSERT_EQ(db::entget(h.inserts(d)[0]->objectId(), groups), ErrorStatus::eOk);
  for (db::TypedValue& v : groups)
    if (v.code == 2) v = db::TypedValue(2, std::string("Z_ARROW"));
  ASSERT_EQ(db::entmod(groups), ErrorStatus::eOk);
  h.runTyped({"redraw"});
  h.runTyped({"regen"});
  // Opened for write and closed unchanged, as a module's redraw request does.
  db::Dimension* open = nullptr;
  ASSERT_EQ(h.db().open(open, dimId, db::OpenMode::kForWrite), ErrorStatus::eOk);
  open->close();
  EXPECT_EQ(names(h.db(), d), (std::vector<std::string>{"Z_ARROW", "Z_DOT"}));

  std::string text;
  ASSERT_EQ(dxf::writeDxf(h.db(), text), ErrorStatus::eOk);
  dxf::ReadResult read = dxf::readDxf(text);
  ASSERT_TRUE(read.db);
  const db::Dimension* back = nullptr;
  for (db::ObjectId id : read.db->modelSpaceEntities())
    if (auto* dim = dynamic_cast<const db::Dimension*>(read.db->peek(id))) back = dim;
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(names(*read.db, back), (std::vector<std::string>{"Z_ARROW", "Z_DOT"}));

  // Moving a point draws the picture again from the dimension's own DIMBLK1, unless that
  // follows the swap too.
  ASSERT_EQ(h.db().open(open, dimId, db::OpenMode::kForWrite), ErrorStatus::eOk);
  open->setPoint(14, {3500, 0, 0});
  open->close();
  EXPECT_EQ(names(h.db(), d), (std::vector<std::string>{"Z_TICK", "Z_DOT"}));
  ASSERT_EQ(h.db().open(open, dimId, db::OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(open->setDimVarOverride(
                343, db::TypedValue(343, h.db().findRecord(db::Database::kBlockTable, "Z_ARROW"))),
            ErrorStatus::eOk);
  open->close();
  EXPECT_EQ(names(h.db(), d), (std::vector<std::string>{"Z_ARROW", "Z_DOT"}));
}

// The picture the dimension module reads: the measurement as plain text in the MTEXT under
// DIMUNIT, DIMDEC and DIMLFAC, one LINE per dimension line and extension line shown.
TEST(DimensionCommands, PlainMeasurementTextAndLinesOfThePicture) {
  struct Case {
    const char* name;
    std::vector<std::vector<Answer>> settings;
    const char* text;
    std::size_t lines;
  };
  const Case cases[] = {
      {"desktop units", {{"dimunit", "8"}}, "2,500", 3},
      {"decimal units", {{"dimunit", "2"}}, "2500", 3},
      {"two decimals", {{"dimunit", "2"}, {"dimdec", "2"}}, "2500.00", 3},
      {"metres", {{"dimunit", "2"}, {"dimlfac", "0.001"}, {"dimdec", "1"}}, "2.5", 3},
      {"second extension line suppressed", {{"dimunit", "8"}, {"dimse2", "1"}}, "2,500", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimHost h;
    h.set({"dimtad", "1"});
    h.set({"dimdec", "0"});
    h.set({"dimzin", "0"});
    for (const auto& s : c.settings)
      h.set(s);
    h.runTyped({"dimlinear", "0,0", "2500,0", "1000,800"});
    ASSERT_NE(h.last(), nullptr);
    ASSERT_NE(h.text(h.last()), nullptr);
    EXPECT_EQ(h.text(h.last())->contents(), c.text);
    EXPECT_EQ(h.count(h.last(), "LINE"), c.lines);
  }
}

TEST(DimensionCommands, ACrossingTakesADimensionByItsLinesEndsAndText) {
  struct Case {
    const char* name;
    const char* corners;  // the crossing's two corners, one line each
    bool taken;
  } cases[] = {
      {"inside the box, meeting nothing", "500,650\n5500,750", false},
      {"across the first extension line", "-10,650\n10,750", true},
      {"across the second extension line, right to left", "6010,650\n5990,750", true},
      {"across the dimension line", "2000,1490\n2100,1510", true},
      {"on the text alone", "2999,1501\n3001,1502", true},
      {"on an arrow head alone", "1,1500.1\n2,1500.3", true},
      {"beside the text, above the line", "3500,1501\n3600,1502", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimHost h;
    h.set({"line", "1000,600", "1000,800", ""});
    const db::ObjectId line = h.db().lastEntity();
    h.set({"dimlinear", "0,0", "6000,0", "3000,1500"});
    const db::Dimension* dim = h.last();
    ASSERT_NE(dim, nullptr);
    const db::ObjectId id = dim->objectId();
    editor::ScriptInput script(std::string("erase\nc\n") + c.corners + "\n\n", "crossing.scr");
    h.session().pushInput(script);
    std::string error;
    EXPECT_TRUE(h.session().run(&error)) << error;
    h.session().popInput();
    EXPECT_EQ(h.db().peek(id)->isErased(), c.taken);
    // Other entities are taken as before: the line lies in the first window alone.
    EXPECT_EQ(h.db().peek(line)->isErased(), std::string(c.name).starts_with("inside"));
  }
}

}  // namespace
}  // namespace host::commands::testing
