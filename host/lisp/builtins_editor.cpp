// The editor from LISP: getvar setvar command ssget sslength ssname findfile.
#include <filesystem>
#include <system_error>

#include "host/base/ascii_case.h"
#include "host/editor/command_calls.h"
#include "host/editor/coord_trans.h"
#include "host/editor/file_search.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "host/lisp/builtins.h"
#include "host/lisp/conversions.h"
#include "host/lisp/printer.h"

namespace host::lisp {

namespace {

using Args = std::vector<Value>;

editor::Session& session() {
  if (!editor::Session::exists()) throw LispError{"no editor session"};
  return editor::Session::current();
}

geom::Point3d pointOf(const Value& v) {
  const auto& c = v.items();
  return {c[0].asReal(), c[1].asReal(), c.size() > 2 ? c[2].asReal() : 0.0};
}

geom::Point3d pointArg(const Value& v) {
  if (!isPointList(v)) badArgument("point", v);
  return pointOf(v);
}

Value getvar(Evaluator& ev, Args& a) {
  needArgs(a, 1, 1);
  db::TypedValue tv;
  if (!ok(session().sysvars().get(ev.document(), stringArg(a[0]), tv))) return Value();
  switch (tv.code) {
    case editor::RTSHORT:
    case editor::RTLONG:
      return Value::integer(std::int32_t(tv.integer()));
    case editor::RTREAL:
      return Value::real(tv.real());
    case editor::RTSTR:
      return Value::string(tv.str());
    case editor::RTPOINT:
      return Value::list({Value::real(tv.point().x), Value::real(tv.point().y)});
    case editor::RT3DPOINT:
      return Value::list(
          {Value::real(tv.point().x), Value::real(tv.point().y), Value::real(tv.point().z)});
    default:
      return Value();
  }
}

Value setvar(Evaluator& ev, Args& a) {
  needArgs(a, 2, 2);
  const std::string& name = stringArg(a[0]);
  const Value& v = a[1];
  db::TypedValue tv;
  if (v.type() == Value::Type::kInt)
    tv = db::TypedValue(editor::RTSHORT, std::int64_t(v.asInt()));
  else if (v.type() == Value::Type::kReal)
    tv = db::TypedValue(editor::RTREAL, v.asReal());
  else if (v.type() == Value::Type::kString)
    tv = db::TypedValue(editor::RTSTR, v.text());
  else if (isPointList(v))
    tv = db::TypedValue(v.items().size() == 2 ? editor::RTPOINT : editor::RT3DPOINT, pointOf(v));
  else
    badArgument("variable value", v);
  const auto* def = editor::SysVars::find(name);
  if (def && def->type == editor::RTLONG && tv.code == editor::RTSHORT) tv.code = editor::RTLONG;
  if (!ok(session().sysvars().set(ev.document(), name, tv)))
    throw LispError{"variable setting rejected: \"" + upperAscii(name) + "\" " + toLispText(v)};
  return v;
}

// One argument of (command ...) as answers: "" is Enter, PAUSE ("\\") waits for the outer
// input, a list of 2 or 3 numbers is a point, (ename point) a pick.
void appendTokens(const Value& v, std::vector<editor::InputToken>& out) {
  using editor::InputToken;
  switch (v.type()) {
    case Value::Type::kString:
      out.push_back(v.text() == "\\" ? InputToken::pause() : InputToken::typed(v.text()));
      return;
    case Value::Type::kInt:
      out.push_back(InputToken::of(int(v.asInt())));
      return;
    case Value::Type::kReal:
      out.push_back(InputToken::of(v.asReal()));
      return;
    case Value::Type::kEntity:
      out.push_back(InputToken::of(v.entity()));
      return;
    case Value::Type::kPickSet:
      out.push_back(InputToken::selection(v.text()));
      return;
    case Value::Type::kNil:
      return;
    case Value::Type::kT:
      out.push_back(InputToken::typed("T"));
      return;
    case Value::Type::kList:
      if (isPointList(v)) {
        out.push_back(InputToken::of(pointOf(v)));
        return;
      }
      if (!v.isDotted() && v.items().size() == 2 && v.items()[0].type() == Value::Type::kEntity &&
          isPointList(v.items()[1])) {
        out.push_back(InputToken::pick(v.items()[0].entity(), pointOf(v.items()[1])));
        return;
      }
      break;
    default:
      break;
  }
  badArgument("command argument", v);
}

Value command(Evaluator&, Args& a) {
  std::vector<editor::InputToken> tokens;
  for (const Value& v : a)
    appendTokens(v, tokens);
  // (command) alone cancels a pending command.
  if (a.empty()) tokens.push_back(editor::InputToken::cancel());
  if (tokens.empty()) return Value();
  int rc = session().command(std::move(tokens));
  if (rc == RTCAN && !a.empty()) throw LispError{"Function cancelled"};
  if (rc == RTERROR) throw LispError{"invalid command call: " + toLispText(Value::list(a))};
  return Value();
}

// (ssget [mode] [point [point] | point-list] [filter])
Value ssget(Evaluator&, Args& a) {
  needArgs(a, 0, 4);
  std::size_t i = 0;
  std::string mode;
  if (i < a.size() && a[i].type() == Value::Type::kString) mode = a[i++].text();
  std::vector<geom::Point3d> points;
  std::string m = upperAscii(mode);
  if (!m.empty() && m[0] == '_') m.erase(0, 1);
  if (m == "WP" || m == "CP" || m == "F") {
    if (i >= a.size()) throw LispError{"too few arguments"};
    for (const Value& p : listArg(a[i++]))
      points.push_back(pointArg(p));
  } else {
    while (i < a.size() && points.size() < 2 && isPointList(a[i]))
      points.push_back(pointOf(a[i++]));
  }
  db::TypedValues filter;
  bool hasFilter = false;
  if (i < a.size()) {
    std::string error;
    if (!entityListGroups(a[i++], filter, &error)) throw LispError{"bad ssget list: " + error};
    hasFilter = true;
  }
  if (i != a.size()) throw LispError{"too many arguments"};
  // Points are given in the UCS, the selection is made in the world; a window's corners span a
  // rectangle of the UCS.
  const geom::CoordSystem ucs = editor::currentUcs();
  if (!ucs.isWorld() && (m == "W" || m == "C") && points.size() == 2) {
    const geom::Point3d a = points[0], b = points[1];
    points = {a, {b.x, a.y, a.z}, b, {a.x, b.y, a.z}};
    mode = m == "W" ? "WP" : "CP";
  }
  for (geom::Point3d& p : points)
    p = ucs.toWorld(p);
  std::string set;
  if (editor::ssGet(mode, points, hasFilter ? &filter : nullptr, set) != RTNORM) return Value();
  return Value::pickSet(set);
}

const std::string& pickSetArg(const Value& v) {
  if (v.type() != Value::Type::kPickSet) badArgument("lselsetp", v);
  return v.text();
}

Value sslength(Evaluator&, Args& a) {
  needArgs(a, 1, 1);
  std::int64_t n = 0;
  if (editor::ssLength(pickSetArg(a[0]), n) != RTNORM) badArgument("lselsetp", a[0]);
  return Value::integer(std::int32_t(n));
}

Value ssname(Evaluator&, Args& a) {
  needArgs(a, 2, 2);
  const std::string& set = pickSetArg(a[0]);
  db::ObjectId id;
  if (editor::ssName(set, intArg(a[1]), id) != RTNORM) return Value();
  return Value::entity(id);
}

// (findfile name): the full path of the file the host's file search finds (a name with a
// folder part as it is; a bare name in the working folder, the drawing's folder, the support
// path, the program's folder), or nil.
Value findfile(Evaluator&, Args& a) {
  needArgs(a, 1, 1);
  std::filesystem::path found = editor::findFile(stringArg(a[0]));
  if (found.empty()) return Value();
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(found, ec);
  return Value::string((ec ? found : full).string());
}

const Builtin kEditorBuiltins[] = {
    {"GETVAR", getvar},     {"SETVAR", setvar}, {"COMMAND", command},   {"SSGET", ssget},
    {"SSLENGTH", sslength}, {"SSNAME", ssname}, {"FINDFILE", findfile},
};

}  // namespace

std::span<const Builtin> editorBuiltins() {
  return kEditorBuiltins;
}

}  // namespace host::lisp
