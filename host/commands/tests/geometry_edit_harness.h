// A fresh drawing holding a few lines, arcs, circles and polylines, and a command's answers
// that name them by their place in it; everything may be moved to site coordinates. The
// entities left are described with the move taken off, so one table serves every placement.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/commands/host_commands.h"
#include "host/commands/tests/draw_test_harness.h"
#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/polyline.h"
#include "host/editor/command_calls.h"
#include "host/editor/session.h"

namespace host::commands::geometry_testing {

using editor::InputToken;
using geom::Point2d;
using geom::Point3d;
using geom::Vector3d;
using testing::Answer;
using testing::degrees;
using testing::inOrder;

// An open polyline with a half circle on its third segment.
inline const std::vector<geom::PolylineVertex2d> kRoundTop = {
    {{0, 0}}, {{100, 0}}, {{100, 50}, 1}, {{0, 50}}};
using testing::num;
using testing::pt;

// An entity of the drawing before the command.
struct Shape {
  // Decides which of the fields below add reads; the rest keep their defaults.
  enum class Kind { kLine, kArc, kCircle, kLwPolyline, kPolyline } kind;
  std::vector<geom::PolylineVertex2d> vertices;  // lines: two; polylines: all
  // Used by arcs and circles only, before the shift is applied.
  Point3d center;
  double radius = 0, start = 0, end = 0;  // degrees
  bool closed = false;
};
// The braces fill the fields in declaration order, here and in the helpers below, so a field added
// or moved in Shape must be matched in each of them.
inline Shape line(Point2d a, Point2d b) {
  return {Shape::Kind::kLine, {{a}, {b}}, {}, 0, 0, 0, false};
}
inline Shape arc(Point2d c, double r, double startDeg, double endDeg) {
  return {Shape::Kind::kArc, {}, Point3d(c), r, startDeg, endDeg, false};
}
inline Shape circle(Point2d c, double r) {
  return {Shape::Kind::kCircle, {}, Point3d(c), r, 0, 0, false};
}
inline Shape lwpolyline(std::vector<geom::PolylineVertex2d> v, bool closed = false) {
  return {Shape::Kind::kLwPolyline, std::move(v), {}, 0, 0, 0, closed};
}
inline Shape polyline(std::vector<geom::PolylineVertex2d> v, bool closed = false) {
  return {Shape::Kind::kPolyline, std::move(v), {}, 0, 0, 0, closed};
}

// An answer: text, a point (moved with the drawing), a number, the n-th entity, or the n-th
// entity picked at a point.
struct Step {
  // The answer as it stands before resolve fills in the entity and the shift.
  InputToken token;
  // Index into the harness's ids_, in the order of the drawing's shapes; -1 means the answer names
  // no entity.
  int entity = -1;
  // The constructors are implicit so that a braced list can mix words, numbers, points and entity
  // picks.
  Step(const char* text) : token(InputToken::typed(text)) {}
  Step(const Point3d& p) : token(InputToken::of(p)) {}
  Step(double r) : token(InputToken::of(r)) {}
  Step(InputToken t) : token(std::move(t)) {}
  // The id stays null here because a table is written before its drawing exists; resolve puts in
  // the real one.
  static Step ent(int n) {
    Step s("");
    s.token = InputToken::of(db::ObjectId());
    s.entity = n;
    return s;
  }
  // The token stays an entity answer, and hasPickPoint tells resolve that its point must move with
  // the drawing too.
  static Step pick(int n, const Point3d& p) {
    Step s = ent(n);
    s.token.point = p;
    s.token.hasPickPoint = true;
    return s;
  }
  static Step cancel() {
    Step s("");
    s.token = InputToken::cancel();
    return s;
  }
};
inline Step E(int n) {
  return Step::ent(n);
}
inline Step EP(int n, double x, double y) {
  return Step::pick(n, Point3d(x, y));
}
inline Step P(double x, double y) {
  return Step(Point3d(x, y));
}

// Only positions are moved back: radii, angles, bulges and widths do not change under a shift. A
// null object fails every cast and comes out as "?".
inline std::string describeMoved(const db::DbObject* o, const Vector3d& by) {
  auto back = [&](Point3d p) { return pt(p - by); };
  auto back2 = [&](Point2d p) { return pt(Point2d(p.x - by.x, p.y - by.y)); };
  if (auto* l = dynamic_cast<const db::Line*>(o))
    return "LINE " + back(l->startPoint()) + " " + back(l->endPoint());
  if (auto* c = dynamic_cast<const db::Circle*>(o))
    return "CIRCLE " + back(c->center()) + " " + num(c->radius());
  if (auto* a = dynamic_cast<const db::Arc*>(o))
    return "ARC " + back(a->center()) + " " + num(a->radius()) + " " + degrees(a->startAngle()) +
           " " + degrees(a->endAngle());
  // Both polyline classes are reduced to the same 2D form, so they share the text below and differ
  // only in the leading word.
  geom::Polyline2d pl;
  std::string d;
  if (auto* lw = dynamic_cast<const db::LwPolyline*>(o)) {
    pl = lw->toPolyline2d();
    d = "LWPOLYLINE";
  } else if (auto* p = dynamic_cast<const db::Polyline*>(o)) {
    pl = p->toPolyline2d();
    d = "POLYLINE";
  } else {
    return o ? o->dxfName() : "?";
  }
  if (pl.closed) d += " closed";
  for (const auto& v : pl.vertices) {
    d += " " + back2(v.pt);
    // A bulge is printed after the vertex that starts its segment, and straight segments print
    // none: "(90,0) b=0.4142 (100,10)" is an arc between those two points.
    if (v.bulge != 0) d += " b=" + num(v.bulge);
    // Equal widths print once, as w=2; a taper prints both, as w=2/5.
    if (v.startWidth != 0 || v.endWidth != 0)
      d += v.startWidth == v.endWidth ? " w=" + num(v.startWidth)
                                      : " w=" + num(v.startWidth) + "/" + num(v.endWidth);
  }
  return d;
}

class EditHarness {
 public:
  // The document must exist before the shapes are added to its database. ids_ grows in the order
  // of shapes, which is what makes E(0) the first one.
  explicit EditHarness(const std::vector<Shape>& shapes, Vector3d shift = {}) : shift_(shift) {
    registerHostCommands(session_);
    session_.newDocument();
    session_.pushInput(input_);
    db::Database& db = database();
    for (const Shape& s : shapes)
      ids_.push_back(add(db, s));
  }

  db::Database& database() { return session_.currentDocument()->database(); }
  db::ObjectId id(int n) const { return ids_[std::size_t(n)]; }
  editor::Session& session() { return session_; }
  std::string transcript() { return session_.transcript().text(); }

  // Works on a copy, so the same steps can be resolved again for another placement. Typed text is
  // not shifted, so coordinates given as text only fit a drawing at the origin.
  InputToken resolve(const Step& s) const {
    InputToken t = s.token;
    if (s.entity >= 0) t.entity = ids_[std::size_t(s.entity)];
    // With a shift of (1e6,2e6), P(10,0) becomes (1000010,2000000), matching what add did to the
    // shapes.
    if (t.kind == InputToken::Kind::kPoint || t.hasPickPoint) t.point = t.point + shift_;
    return t;
  }

  // The answers as one scripted call; its result.
  int runScripted(const std::vector<Step>& steps) {
    std::vector<InputToken> tokens;
    for (const Step& s : steps)
      tokens.push_back(resolve(s));
    int rc = 0;
    // The call is made from inside a command, as a module would make it. The lambda holds tokens
    // and rc by reference, so CALL has to run before this function returns, which the
    // session_.run() below sees to.
    session_.commands().addCommand(
        "QV_TEST", "QvCall", "CALL", editor::kCmdModal, [&] { rc = session_.command(tokens); },
        "test_module");
    input_.push("CALL");
    session_.run();
    return rc;
  }

  // The answers as the outer input (a script at the command line).
  bool runTyped(const std::vector<Step>& steps) {
    for (const Step& s : steps)
      input_.push(resolve(s));
    return session_.run();
  }

  // Reads the whole model space, so entities the command left alone, changed or added all show up,
  // and an erased one is missed by the comparison.
  std::vector<std::string> made() {
    std::vector<std::string> out;
    for (db::ObjectId id : database().modelSpaceEntities())
      out.push_back(describeMoved(database().peek(id), shift_));
    return out;
  }

 private:
  // Builds the entity at its shifted place and returns the id the database gave it.
  db::ObjectId add(db::Database& db, const Shape& s) {
    auto at = [&](Point2d p) { return Point3d(p) + shift_; };
    auto at2 = [&](Point2d p) { return Point2d(p.x + shift_.x, p.y + shift_.y); };
    // Shapes give angles in degrees, while the arc takes radians.
    const double deg = geom::kPi / 180;
    db::ObjectId id;
    switch (s.kind) {
      case Shape::Kind::kLine:
        db.appendEntity(std::make_unique<db::Line>(at(s.vertices[0].pt), at(s.vertices[1].pt)), id);
        break;
      case Shape::Kind::kArc:
        db.appendEntity(
            std::make_unique<db::Arc>(s.center + shift_, s.radius, s.start * deg, s.end * deg), id);
        break;
      case Shape::Kind::kCircle:
        db.appendEntity(std::make_unique<db::Circle>(s.center + shift_, s.radius), id);
        break;
      case Shape::Kind::kLwPolyline: {
        // The vertices are part of this object, so it is filled completely before the database
        // takes it over.
        auto pl = std::make_unique<db::LwPolyline>();
        for (const auto& v : s.vertices)
          pl->addVertex(at2(v.pt), v.bulge, v.startWidth, v.endWidth);
        pl->setClosed(s.closed);
        db.appendEntity(std::move(pl), id);
        break;
      }
      case Shape::Kind::kPolyline: {
        auto pl = std::make_unique<db::Polyline>(s.closed ? db::Polyline::kClosed : 0);
        // Here the vertices are objects with ids of their own, so the polyline goes into the
        // database first and is then opened for writing to receive them.
        db.appendEntity(std::move(pl), id);
        db::Polyline* open = nullptr;
        db.open(open, id, db::OpenMode::kForWrite);
        for (const auto& v : s.vertices) {
          auto vertex = std::make_unique<db::Vertex>(Point3d(at2(v.pt)), v.bulge);
          vertex->setWidths(v.startWidth, v.endWidth);
          db::ObjectId vid;
          open->appendVertex(std::move(vertex), vid);
        }
        // Ends the write access, so that the command under test can open the polyline itself.
        open->close();
        break;
      }
    }
    return id;
  }

  // Added to everything that goes in and taken off by made, so expected texts are written as if at
  // the origin.
  Vector3d shift_;
  editor::Session session_;
  editor::QueueInput input_;
  std::vector<db::ObjectId> ids_;
};

struct EditCase {
  const char* name;
  std::vector<Shape> drawing;
  std::vector<Step> answers;
  // Entities that were changed keep their place, and new ones follow.
  std::vector<std::string> made;  // model space afterwards, in creation order
};

// Every row as a scripted call at the origin and at site coordinates (1e6 and 1e8 mm); rows
// without entity names also typed.
inline void runEditTable(const std::vector<EditCase>& cases) {
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Large offsets leave fewer digits for the fraction, so a calculation that loses precision far
    // from the origin shows up as a different text.
    for (Vector3d shift : {Vector3d(), Vector3d(1e6, 2e6, 0), Vector3d(-1e8, 1e8, 0)}) {
      SCOPED_TRACE("at " + pt(Point3d() + shift));
      // A new session for each placement keeps a radius, distance or trim mode set by one run out
      // of the next.
      EditHarness h(c.drawing, shift);
      EXPECT_EQ(h.runScripted(c.answers), RTNORM);
      EXPECT_EQ(h.made(), c.made);
    }
    // An entity name cannot be written as plain text here, so a row with even one E or EP step
    // skips the typed run.
    bool names = false;
    for (const Step& s : c.answers)
      names = names || s.entity >= 0;
    if (names) continue;
    SCOPED_TRACE("typed");
    EditHarness h(c.drawing);
    std::vector<Step> typed;
    for (const Step& s : c.answers) {
      Step t = s;
      // Points are turned into the text a user would enter, which also tests the parsing of
      // coordinates; other answers pass unchanged.
      if (s.token.kind == InputToken::Kind::kPoint) t = Step(Answer(s.token.point).typed().c_str());
      typed.push_back(t);
    }
    // Only the drawing is compared afterwards, at the origin; the result of the run is not
    // checked.
    h.runTyped(typed);
    EXPECT_EQ(h.made(), c.made);
  }
}

}  // namespace host::commands::geometry_testing
