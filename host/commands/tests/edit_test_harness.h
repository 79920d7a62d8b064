// A drawing harness for the editing commands: entities put in first (seeds), answers typed or
// as one scripted call, the entities left described with their properties.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/commands/tests/draw_test_harness.h"
#include "host/db/block_reference.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/polyline.h"
#include "host/db/text.h"
#include "host/db/vertex.h"

namespace host::commands::testing {

// Puts entities into a drawing before the answers run.
using Seed = std::function<void(db::Database&)>;

// An entity added to model space as it is.
inline Seed entity(std::function<std::unique_ptr<db::Entity>()> make) {
  return [make](db::Database& db) {
    db::ObjectId id;
    db.appendEntity(make(), id);
  };
}
inline Seed line(geom::Point3d a, geom::Point3d b) {
  return entity([=] { return std::make_unique<db::Line>(a, b); });
}

// A line and a circle the edit tables start from.
inline const Seed kLine = line({0, 0}, {10, 0});
inline const Seed kCircle =
    entity([] { return std::make_unique<db::Circle>(geom::Point3d(20, 0), 5); });

// describe() with TEXT and INSERT spelt out and the properties that differ from the defaults:
// "[layer]", "c=colour", "lt=linetype", "s=scale", "t=thickness".
inline std::string describeEdited(const db::DbObject* o) {
  std::string d;
  if (auto* t = dynamic_cast<const db::Text*>(o)) {
    d = "TEXT " + pt(t->isDefaultAlignment() ? t->position() : t->alignmentPoint()) + " " +
        num(t->height()) + " " + degrees(t->rotation()) + " \"" + t->textString() + "\"";
    if (t->isMirroredInX()) d += " backward";
    if (t->thickness() != 0) d += " t=" + num(t->thickness());
  } else if (auto* i = dynamic_cast<const db::BlockReference*>(o)) {
    geom::Vector3d s = i->scaleFactors();
    d = "INSERT " + i->blockName() + " " + pt(i->position()) + " " + num(s.x) + "," + num(s.y) +
        " " + degrees(i->rotation());
  } else if (auto* pl = dynamic_cast<const db::Polyline*>(o)) {
    d = "POLYLINE";
    for (const db::Vertex* v : pl->drawnVertices()) {
      d += " " + pt(v->location());
      if (v->bulge() != 0) d += " b=" + num(v->bulge());
    }
  } else {
    d = describe(o);
    if (auto* l = dynamic_cast<const db::Line*>(o); l && l->thickness() != 0)
      d += " t=" + num(l->thickness());
  }
  auto* e = dynamic_cast<const db::Entity*>(o);
  if (!e) return d;
  if (e->layer() != "0") d += " [" + e->layer() + "]";
  if (e->colorIndex() != db::kColorByLayer) d += " c=" + std::to_string(e->colorIndex());
  if (e->linetype() != "BYLAYER") d += " lt=" + e->linetype();
  if (e->linetypeScale() != 1) d += " s=" + num(e->linetypeScale());
  return d;
}

class EditHarness : public DrawHarness {
 public:
  explicit EditHarness(const std::vector<Seed>& seeds = {}) {
    for (const Seed& s : seeds)
      s(db());
  }
  db::Database& db() { return *session().workingDatabase(); }
  std::vector<std::string> left() {
    std::vector<std::string> out;
    for (db::ObjectId id : db().modelSpaceEntities())
      out.push_back(describeEdited(db().peek(id)));
    return out;
  }
  // One scripted call of `tokens`; `outer` answers what the call leaves to the person.
  int runTokens(std::vector<editor::InputToken> tokens,
                const std::vector<std::string>& outer = {}) {
    int rc = 0;
    session().commands().addCommand(
        "QV_TEST", "QvCallTokens", "CALLTOKENS", editor::kCmdModal,
        [&] { rc = session().command(tokens); }, "test_module");
    editor::QueueInput in;
    in.push("CALLTOKENS");
    for (const std::string& answer : outer)
      in.push(answer);
    session().pushInput(in);
    session().run();
    session().popInput();
    return rc;
  }
};

struct EditCase {
  const char* name;
  std::vector<Seed> seeds;
  std::vector<Answer> answers;
  std::vector<std::string> left;
};

// Runs every row typed and as a scripted call; then U takes the command back whole. Typed,
// `typedTail` follows the answers (the Enter that ends a selection a module's call ends).
inline void runEditTable(const std::vector<EditCase>& cases,
                         const std::vector<Answer>& typedTail = {}) {
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> before = EditHarness(c.seeds).left();
    {
      SCOPED_TRACE("typed");
      EditHarness h(c.seeds);
      std::vector<Answer> typed = c.answers;
      typed.insert(typed.end(), typedTail.begin(), typedTail.end());
      h.runTyped(typed);
      EXPECT_EQ(h.left(), c.left);
      h.runTyped({"u"});
      EXPECT_EQ(h.left(), before) << "after U";
    }
    {
      SCOPED_TRACE("scripted");
      EditHarness h(c.seeds);
      EXPECT_EQ(h.runScripted(c.answers), RTNORM);
      EXPECT_EQ(h.left(), c.left);
    }
  }
}

}  // namespace host::commands::testing
