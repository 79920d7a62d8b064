// Points from LISP, in the current UCS as the prompts give them: getpoint getcorner getangle
// and trans between the world, the UCS, the display and an entity's own system.
#include "host/db/entity_data.h"
#include "host/editor/coord_trans.h"
#include "host/editor/prompts.h"
#include "host/lisp/builtins.h"
#include "host/lisp/conversions.h"

namespace host::lisp {

namespace {

using Args = std::vector<Value>;

geom::Point3d ucsListPoint(const Value& v) {
  const auto& c = v.items();
  return {c[0].asReal(), c[1].asReal(), c.size() > 2 ? c[2].asReal() : 0.0};
}

Value ucsPointValue(const geom::Point3d& p) {
  return Value::list({Value::real(p.x), Value::real(p.y), Value::real(p.z)});
}

// The optional base point and message of a prompt function, in either order.
struct PromptArgs {
  std::optional<geom::Point3d> base;
  std::string message;
};

PromptArgs promptArgs(const Args& a) {
  needArgs(a, 0, 2);
  PromptArgs out;
  for (const Value& v : a) {
    if (v.type() == Value::Type::kString && out.message.empty())
      out.message = v.text();
    else if (isPointList(v) && !out.base)
      out.base = ucsListPoint(v);
    else if (!v.isNil())
      badArgument("pointp", v);
  }
  return out;
}

// Enter and a refused answer give nil; a cancel ends the expression.
bool promptAnswered(int rc) {
  if (rc == RTCAN) throw LispError{"Function cancelled"};
  return rc == RTNORM;
}

// (getpoint [point] [message]): a point in the UCS, rubber-banded from the base point.
Value getpoint(Evaluator&, Args& a) {
  PromptArgs p = promptArgs(a);
  geom::Point3d out;
  int rc = editor::getPoint(p.base ? &*p.base : nullptr, p.message, out);
  return promptAnswered(rc) ? ucsPointValue(out) : Value();
}

// (getcorner point [message]): the opposite corner of a box from the point.
Value getcorner(Evaluator&, Args& a) {
  PromptArgs p = promptArgs(a);
  if (!p.base) throw LispError{"too few arguments"};
  geom::Point3d out;
  return promptAnswered(editor::getCorner(*p.base, p.message, out)) ? ucsPointValue(out) : Value();
}

// (getangle [point] [message]): radians from ANGBASE in the UCS, counter-clockwise.
Value getangle(Evaluator&, Args& a) {
  PromptArgs p = promptArgs(a);
  double out = 0;
  int rc = editor::getAngle(p.base ? &*p.base : nullptr, p.message, out);
  return promptAnswered(rc) ? Value::real(out) : Value();
}

// A system of trans: 0 world, 1 UCS, 2 display, 3 paper display, an entity name (its
// extrusion) or an extrusion direction.
editor::CoordRef systemArg(const Value& v) {
  if (v.type() == Value::Type::kInt) return editor::CoordRef{v.asInt()};
  if (isPointList(v) && v.items().size() == 3) {
    geom::Point3d n = ucsListPoint(v);
    return editor::CoordRef::entity(n.asVector());
  }
  if (v.type() == Value::Type::kEntity) {
    db::TypedValues data;
    if (!ok(db::entget(v.entity(), data))) badArgument("lentityp", v);
    const db::TypedValue* normal = db::findGroup(data, 210);
    return editor::CoordRef::entity(normal ? normal->point().asVector() : geom::Vector3d(0, 0, 1));
  }
  badArgument("coordinate system", v);
}

// (trans point from to [displacement]): the point in the other system; nil for an unknown
// system or a zero extrusion.
Value trans(Evaluator&, Args& a) {
  needArgs(a, 3, 4);
  if (!isPointList(a[0])) badArgument("pointp", a[0]);
  bool displacement = a.size() == 4 && !a[3].isNil();
  geom::Point3d out;
  if (editor::trans(ucsListPoint(a[0]), systemArg(a[1]), systemArg(a[2]), displacement, out) !=
      RTNORM)
    return Value();
  return ucsPointValue(out);
}

const Builtin kPointBuiltins[] = {
    {"GETPOINT", getpoint},
    {"GETCORNER", getcorner},
    {"GETANGLE", getangle},
    {"TRANS", trans},
};

}  // namespace

std::span<const Builtin> pointBuiltins() {
  return kPointBuiltins;
}

}  // namespace host::lisp
