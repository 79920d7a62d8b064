// A fresh session that runs a drawing command's answers typed or as one scripted call, and
// describes the entities left in model space as text for tables of cases.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/commands/draw_commands.h"
#include "host/commands/host_commands.h"
#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/ellipse.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/point_entity.h"
#include "host/db/solid.h"
#include "host/editor/command_calls.h"
#include "host/editor/session.h"
#include "host/geom/angle.h"

namespace host::commands::testing {

using editor::InputToken;
using geom::Point3d;

// One answer of a table row: text, a point, a real or an integer. Typed, a point or number is
// written out; scripted, it is handed over as a token.
struct Answer {
  InputToken token;
  Answer(const char* text) : token(InputToken::typed(text)) {}
  Answer(const Point3d& p) : token(InputToken::of(p)) {}
  Answer(double r) : token(InputToken::of(r)) {}
  Answer(int i) : token(InputToken::of(i)) {}
  // An entity, or any other token (a pick, a selection set); typed, it is handed over as is.
  Answer(db::ObjectId id) : token(InputToken::of(id)) {}
  Answer(InputToken t) : token(std::move(t)) {}
  bool typable() const {
    return token.kind == InputToken::Kind::kText || token.kind == InputToken::Kind::kPoint ||
           token.kind == InputToken::Kind::kReal || token.kind == InputToken::Kind::kInteger;
  }

  std::string typed() const {
    char buf[96];
    switch (token.kind) {
      case InputToken::Kind::kPoint:
        std::snprintf(buf, sizeof buf, "%.17g,%.17g,%.17g", token.point.x, token.point.y,
                      token.point.z);
        return buf;
      case InputToken::Kind::kReal:
        std::snprintf(buf, sizeof buf, "%.17g", token.real);
        return buf;
      case InputToken::Kind::kInteger:
        return std::to_string(token.integer);
      default:
        return token.text;
    }
  }
};

// A number rounded to six places, without trailing zeros.
inline std::string num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", std::abs(v) < 5e-7 ? 0.0 : v);
  std::string s = buf;
  while (s.back() == '0')
    s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

inline std::string pt(const geom::Point3d& p) {
  return "(" + num(p.x) + "," + num(p.y) + "," + num(p.z) + ")";
}

inline std::string pt(const geom::Point2d& p) {
  return "(" + num(p.x) + "," + num(p.y) + ")";
}

inline std::string degrees(double radians) {
  return num(geom::toDegrees(radians));
}

// "LINE (x,y,z) (x,y,z)", "CIRCLE (x,y,z) r", "ARC (x,y,z) r start end" (degrees), "POINT (x,y,z)",
// "SOLID c1 c2 c3 c4", "ELLIPSE (centre) (major axis) ratio [start end]",
// "LWPOLYLINE [closed] (x,y)[ b=bulge][ w=width or w=start/end]...".
inline std::string describe(const db::DbObject* o) {
  if (auto* l = dynamic_cast<const db::Line*>(o))
    return "LINE " + pt(l->startPoint()) + " " + pt(l->endPoint());
  if (auto* c = dynamic_cast<const db::Circle*>(o))
    return "CIRCLE " + pt(c->center()) + " " + num(c->radius());
  if (auto* a = dynamic_cast<const db::Arc*>(o))
    return "ARC " + pt(a->center()) + " " + num(a->radius()) + " " + degrees(a->startAngle()) +
           " " + degrees(a->endAngle());
  if (auto* p = dynamic_cast<const db::PointEntity*>(o)) return "POINT " + pt(p->position());
  if (auto* s = dynamic_cast<const db::Solid*>(o))
    return "SOLID " + pt(s->corner(0)) + " " + pt(s->corner(1)) + " " + pt(s->corner(2)) + " " +
           pt(s->corner(3));
  if (auto* e = dynamic_cast<const db::Ellipse*>(o)) {
    std::string d = "ELLIPSE " + pt(e->center()) + " " + pt(Point3d() + e->majorAxis()) + " " +
                    num(e->radiusRatio());
    if (!e->isFull()) d += " " + degrees(e->startParam()) + " " + degrees(e->endParam());
    return d;
  }
  if (auto* pl = dynamic_cast<const db::LwPolyline*>(o)) {
    std::string d = pl->isClosed() ? "LWPOLYLINE closed" : "LWPOLYLINE";
    for (const auto& v : pl->vertices()) {
      d += " " + pt(v.pt);
      if (v.bulge != 0) d += " b=" + num(v.bulge);
      if (v.startWidth != 0 || v.endWidth != 0)
        d += v.startWidth == v.endWidth ? " w=" + num(v.startWidth)
                                        : " w=" + num(v.startWidth) + "/" + num(v.endWidth);
    }
    return d;
  }
  return o ? o->dxfName() : "?";
}

// One session with a fresh drawing and the host's drawing commands.
class DrawHarness {
 public:
  DrawHarness() {
    registerHostCommands(session_);
    registerDrawCommands(session_);
    session_.newDocument();
    session_.pushInput(input_);
  }

  // The answers typed, the command name first. False when the run stopped on a fault.
  bool runTyped(const std::vector<Answer>& answers) {
    for (const Answer& a : answers)
      input_.push(a.typable() ? InputToken::typed(a.typed()) : a.token);
    return session_.run();
  }

  // Answers of the outer input as they are: points and picks are the pointer's.
  bool runPicked(const std::vector<InputToken>& answers) {
    for (const InputToken& t : answers)
      input_.push(t);
    return session_.run();
  }

  // The answers as one scripted call of a module command; the call's result.
  int runScripted(const std::vector<Answer>& answers) {
    std::vector<InputToken> tokens;
    for (const Answer& a : answers)
      tokens.push_back(a.token);
    int rc = 0;
    session_.commands().addCommand(
        "QV_TEST", "QvCall", "CALL", editor::kCmdModal, [&] { rc = session_.command(tokens); },
        "test_module");
    input_.push("CALL");
    session_.run();
    return rc;
  }

  std::vector<std::string> made() {
    std::vector<std::string> out;
    db::Database& db = session_.currentDocument()->database();
    for (db::ObjectId id : db.modelSpaceEntities())
      out.push_back(describe(db.peek(id)));
    return out;
  }

  editor::Session& session() { return session_; }
  std::string transcript() { return session_.transcript().text(); }

 private:
  editor::Session session_;
  editor::QueueInput input_;
};

// A row of a table: answers (the command name first) and the entities they leave.
struct DrawCase {
  const char* name;
  std::vector<Answer> answers;
  std::vector<std::string> made;
};

// Runs every row typed and as a scripted call.
inline void runTable(const std::vector<DrawCase>& cases) {
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      SCOPED_TRACE("typed");
      DrawHarness h;
      h.runTyped(c.answers);
      EXPECT_EQ(h.made(), c.made);
    }
    {
      SCOPED_TRACE("scripted");
      DrawHarness h;
      EXPECT_EQ(h.runScripted(c.answers), RTNORM);
      EXPECT_EQ(h.made(), c.made);
    }
  }
}

// A point in the plane.
inline geom::Point3d Pt(double x, double y) {
  return geom::Point3d(x, y);
}

// True when `text` holds each of `parts` in order.
inline bool inOrder(const std::string& text, const std::vector<std::string>& parts) {
  std::size_t at = 0;
  for (const std::string& p : parts) {
    at = text.find(p, at);
    if (at == std::string::npos) return false;
    at += p.size();
  }
  return true;
}

}  // namespace host::commands::testing
