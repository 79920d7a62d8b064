// The end blocks as a person meets them: made at the first dimension command of a drawing with
// the set-up sizes on the dimension layer in the block colour, rewritten when the sizes change,
// and QvDimBlockChange's new ends in the selected dimensions' pictures and own values, kept
// through a save and read-back.
#include <string>
#include <vector>

#include "dimensions/dimension_settings.h"
#include "dimensions/tests/dimension_fixture.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/line.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "runtime/host_calls.h"

namespace dimtest {
namespace {

using host::db::Database;
using host::db::ObjectId;
using host::geom::Point3d;

// The entities of a block: kind, points or radius, colour, layer.
struct Piece {
  std::string kind;
  Point3d a, b;
  // Stays 0 for anything but a circle, just as the points keep their defaults for anything but a
  // line.
  double radius = 0;
  int color = 0;
  std::string layer;
};

// Returns the pieces in the block's own order, which the tests rely on when they index them. A
// name that leads to no block gives an empty list, so the size must be checked before indexing.
std::vector<Piece> piecesOf(const Database& db, const char* name) {
  std::vector<Piece> out;
  auto* block = dynamic_cast<const host::db::BlockTableRecord*>(
      db.peek(db.findRecord(Database::kBlockTable, name)));
  for (ObjectId id : block ? block->entities() : std::vector<ObjectId>{}) {
    auto* e = dynamic_cast<const host::db::Entity*>(db.peek(id));
    // Erased entities are passed over, so that what a rewrite removed is not counted with what it
    // drew.
    if (!e || e->isErased()) continue;
    Piece p;
    p.kind = e->dxfName();
    p.color = e->colorIndex();
    p.layer = e->layer();
    if (auto* l = dynamic_cast<const host::db::Line*>(e)) {
      p.a = l->startPoint();
      p.b = l->endPoint();
    } else if (auto* c = dynamic_cast<const host::db::Circle*>(e)) {
      p.radius = c->radius();
    }
    out.push_back(p);
  }
  return out;
}

// The helpers take the database as an argument, so that the same checks can run on the open
// drawing and on one read back from DXF.
class EndBlockCommands : public DimensionTest {
 protected:
  // A dimension command that stops at its first prompt.
  void anyCommand() { run("QvDimPointDrawH\n\n"); }
  std::string dimensionLayer() { return qv::dim::dimensionLayerName(); }
  // The inserts of a dimension's picture, by block name.
  std::vector<std::string> ends(const Database& db, ObjectId id) {
    // Goes from the dimension to its picture block, and from each insert there to the name of the
    // block it places. The names keep the picture's order, which the tests read as start, then
    // end. An id that is no dimension, or one without a picture block, gives an empty list.
    std::vector<std::string> out;
    auto* d = dynamic_cast<const host::db::Dimension*>(db.peek(id));
    auto* block =
        d ? dynamic_cast<const host::db::BlockTableRecord*>(db.peek(d->dimBlock())) : nullptr;
    for (ObjectId e : block ? block->entities() : std::vector<ObjectId>{})
      if (auto* r = dynamic_cast<const host::db::BlockReference*>(db.peek(e)); r && !r->isErased())
        out.push_back(db.recordName(r->blockTableRecord()));
    return out;
  }
  // Gives the name of the block that the dimension itself holds under the code. A missing
  // dimension, a missing value and a value that is not an id all give an empty string, so a wrong
  // kind of value fails the comparison instead of the cast.
  std::string own(const Database& db, ObjectId id, int code) {
    auto* d = dynamic_cast<const host::db::Dimension*>(db.peek(id));
    auto v = d ? d->dimVarOverride(code) : std::nullopt;
    return v && v->isId() ? db.recordName(v->id()) : "";
  }
  // Hides the base fixture's version without arguments, so the tests of this class must name the
  // database they mean.
  std::vector<ObjectId> dimensions(const Database& db) {
    std::vector<ObjectId> out;
    for (ObjectId id : db.modelSpaceEntities())
      if (dynamic_cast<const host::db::Dimension*>(db.peek(id)) && !id.isErased())
        out.push_back(id);
    return out;
  }
};

TEST_F(EndBlockCommands, MadeAtTheFirstCommandAndRewrittenAfterASizeChange) {
  struct Case {
    const char* name;
    double e, f;
    int block;  // the set-up's block colour
    int color;  // what the entities get; -1: the dimension layer's colour
  };
  const Case cases[] = {
      {"the defaults", 2, 2.5, 256, -1}, {"a dot radius of 4", 2, 4, 256, -1},
      {"no cross", 0, 2.5, 256, -1},     {"block colour by block", 2, 2.5, 0, -1},
      {"block colour 5", 2, 2.5, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The end blocks are made by the first dimension command of a drawing, so each case needs a
    // new one.
    host.session().newDocument();
    // Every case starts from these sizes, whatever the case before wrote; the second write below
    // then brings in the case's own.
    writeSettings("[DIMSETUPDLG]\nDOTRADIUS=2.5\nDOTLENGTH=2\n[DIMCOLORSETDLG]\nBLOCK=256\n");
    anyCommand();
    const ObjectId dot = host.db().findRecord(Database::kBlockTable, "Z_DOT");
    ASSERT_FALSE(dot.isNull());
    writeSettings("[DIMSETUPDLG]\nDOTRADIUS=" + std::to_string(c.f) +
                  "\nDOTLENGTH=" + std::to_string(c.e) +
                  "\n[DIMCOLORSETDLG]\nBLOCK=" + std::to_string(c.block) + "\n");
    anyCommand();
    // The same id shows that the block was rewritten in place, so what already refers to it still
    // does.
    EXPECT_EQ(host.db().findRecord(Database::kBlockTable, "Z_DOT"), dot);
    // Settings 256 and 0 both end as the dimension layer's actual colour number, while 5 is used
    // as it is.
    const int color = c.color < 0 ? layerColor(dimensionLayer()) : c.color;
    // Each block begins with the two lines of a cross. Z_NONE has nothing more, Z_DOT adds two
    // circles, Z_TICK one line and Z_ARROW three.
    const std::pair<const char*, std::size_t> blocks[] = {
        {"Z_NONE", 2}, {"Z_DOT", 4}, {"Z_TICK", 3}, {"Z_ARROW", 5}};
    for (const auto& [name, count] : blocks) {
      SCOPED_TRACE(name);
      const std::vector<Piece> pieces = piecesOf(host.db(), name);
      ASSERT_EQ(pieces.size(), count);
      // A DOTLENGTH of 2 gives a cross from -2 to 2. At 0 its lines shrink to points but remain in
      // the block, so the counts and positions hold for that case too.
      EXPECT_EQ(pieces[0].a, Point3d(-c.e, 0, 0));
      EXPECT_EQ(pieces[0].b, Point3d(c.e, 0, 0));
      EXPECT_EQ(pieces[1].a, Point3d(0, -c.e, 0));
      EXPECT_EQ(pieces[1].b, Point3d(0, c.e, 0));
      for (const Piece& p : pieces) {
        EXPECT_EQ(p.color, color);
        EXPECT_EQ(p.layer, dimensionLayer());
      }
    }
    const std::vector<Piece> dotPieces = piecesOf(host.db(), "Z_DOT");
    // The second circle has half the radius of the first: 4 gives 4 and 2, and 2.5 gives 2.5 and
    // 1.25.
    EXPECT_DOUBLE_EQ(dotPieces[2].radius, c.f);
    EXPECT_DOUBLE_EQ(dotPieces[3].radius, c.f / 2);
    const std::vector<Piece> tick = piecesOf(host.db(), "Z_TICK");
    // Tick and arrow are compared with fixed numbers, since the cases change only the dot's
    // settings and the colour.
    EXPECT_EQ(tick[2].a, Point3d(-1.25, -1.25, 0));
    EXPECT_EQ(tick[2].b, Point3d(1.25, 1.25, 0));
    const std::vector<Piece> arrow = piecesOf(host.db(), "Z_ARROW");
    EXPECT_EQ(arrow[2].b, Point3d(-2.5, -0.5, 0));
    EXPECT_EQ(arrow[3].b, Point3d(-2.5, 0.5, 0));
    // The last line starts at the corner where the third one ended, closing the back of the arrow
    // head.
    EXPECT_EQ(arrow[4].a, Point3d(-2.5, -0.5, 0));
  }
}

TEST_F(EndBlockCommands, BlockChangeSetsTheSelectedDimensionsEnds) {
  qv::setSysReal("DIMSCALE", 100);
  // Draws two dimensions in a chain, 0 to 1000 and 1000 to 3000, with their line at y = 800.
  run("QvDimPointDrawH\n0,0\n1000,0\n500,800\n3000,0\n\nN\n");
  std::vector<ObjectId> drawn = dimensions(host.db());
  ASSERT_EQ(drawn.size(), 2u);
  // Answers 3 and 2 choose ARROW for the start and TICK for the end. The two points lie midway
  // along the two dimension lines and pick one dimension each; the empty line ends the selection.
  const std::string out = run("QvDimBlockChange\n3\n2\n500,800\n2000,800\n\n");
  EXPECT_NE(out.find("\n>> Dimension Block Change..."), std::string::npos) << out;
  EXPECT_NE(out.find("\n시작 - NONE(0)/DOT(1)/TICK(2)/ARROW(3) <DOT>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n끝 - NONE(0)/DOT(1)/TICK(2)/ARROW(3) <DOT>: "), std::string::npos) << out;
  const std::vector<std::string> mensor = section("MENSOR");
  EXPECT_EQ(mensor[0], "STARTARROW=3");
  EXPECT_EQ(mensor[1], "ENDARROW=2");
  std::string text;
  ASSERT_EQ(host::dxf::writeDxf(host.db(), text), host::ErrorStatus::eOk);
  host::dxf::ReadResult read = host::dxf::readDxf(text);
  ASSERT_TRUE(read.db);
  // The same checks run on the open drawing and on the copy read back, so a value that is lost in
  // the DXF text fails here.
  for (const Database* db : {&host.db(), read.db.get()}) {
    drawn = dimensions(*db);
    ASSERT_EQ(drawn.size(), 2u);
    for (ObjectId id : drawn) {
      EXPECT_EQ(ends(*db, id), (std::vector<std::string>{"Z_ARROW", "Z_TICK"}));
      // In DXF, 343 and 344 are the dimension variables for the first and second arrow blocks.
      // They must agree with the picture, or a later redraw from the variables would bring back
      // the old ends.
      EXPECT_EQ(own(*db, id, 343), "Z_ARROW");
      EXPECT_EQ(own(*db, id, 344), "Z_TICK");
    }
  }
  // The next command's prompts show the new choices.
  const std::string again = run("QvDimBlockChange\n\n\n\n");
  // Both prompts were answered with Enter, so the defaults shown are the choices stored by the run
  // before.
  EXPECT_NE(again.find("<ARROW>: "), std::string::npos) << again;
  EXPECT_NE(again.find("<TICK>: "), std::string::npos) << again;
}

TEST_F(EndBlockCommands, EnterTwiceKeepsTheChoicesAndChangesNothing) {
  run("QvDimPointDrawH\n0,0\n1000,0\n500,800\n\n");
  const ObjectId id = dimensions(host.db()).at(0);
  // The first two empty lines accept both defaults, and the next one ends the selection with
  // nothing in it.
  const std::string out = run("QvDimBlockChange\n\n\n\n");
  EXPECT_NE(out.find("\nSelect objects: "), std::string::npos) << out;
  EXPECT_EQ(section("MENSOR").at(0), "STARTARROW=1");
  EXPECT_EQ(section("MENSOR").at(1), "ENDARROW=1");
  EXPECT_EQ(ends(host.db(), id), (std::vector<std::string>{"Z_DOT", "Z_DOT"}));
}

TEST_F(EndBlockCommands, APictureOfOneInsertGetsItsFirstEndOnly) {
  run("QvDimPointDrawH\n0,0\n1000,0\n500,800\n\n");
  const ObjectId id = dimensions(host.db()).at(0);
  // Another program left one end in the picture.
  auto* d = dynamic_cast<const host::db::Dimension*>(host.db().peek(id));
  auto* block = dynamic_cast<const host::db::BlockTableRecord*>(host.db().peek(d->dimBlock()));
  ObjectId second;
  // The loop does not stop at the first match, so this ends as the last insert in the picture, the
  // end rather than the start.
  for (ObjectId e : block->entities())
    if (dynamic_cast<const host::db::BlockReference*>(host.db().peek(e))) second = e;
  host::db::Entity* insert = nullptr;
  ASSERT_EQ(host.db().open(insert, second, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
  insert->erase();
  insert->close();
  // Makes sure that the picture really is down to one insert before the command runs.
  ASSERT_EQ(ends(host.db(), id).size(), 1u);
  run("QvDimBlockChange\n3\n2\n500,800\n\n");
  EXPECT_EQ(ends(host.db(), id).front(), "Z_ARROW");
  EXPECT_EQ(own(host.db(), id, 343), "Z_ARROW");
  // With no second insert to change, the choice of TICK is not stored either, and the value stays
  // as the dimension was drawn.
  EXPECT_EQ(own(host.db(), id, 344), "Z_DOT");
}

}  // namespace
}  // namespace dimtest
