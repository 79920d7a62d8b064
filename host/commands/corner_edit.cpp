#include "host/commands/corner_edit.h"

#include <algorithm>
#include <cmath>

#include "host/commands/draw_prompts.h"
#include "host/commands/settings_helpers.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/editor/prompts.h"

namespace host::commands {

using geom::Path2d;

namespace {

Path2d single(const geom::PathSeg2d& s) {
  Path2d p;
  p.segs.push_back(s);
  return p;
}

// The part of the object a corner keeps: segment `seg` cut, the rest as it was.
Path2d keptPath(const CornerObject& o, const geom::CornerCut& cut) {
  Path2d p = o.curve.path;
  p.segs[o.seg] = cut.apply(p.segs[o.seg]);
  return p;
}

void append(Path2d& to, const Path2d& from) {
  to.segs.insert(to.segs.end(), from.segs.begin(), from.segs.end());
}

bool adjacent(const CornerObject& a, const CornerObject& b, std::size_t& earlier) {
  std::size_t n = a.curve.path.segs.size();
  if (b.seg == a.seg + 1) return earlier = a.seg, true;
  if (a.seg == b.seg + 1) return earlier = b.seg, true;
  if (a.curve.path.closed && n > 2 && std::max(a.seg, b.seg) == n - 1 &&
      std::min(a.seg, b.seg) == 0)
    return earlier = n - 1, true;
  return false;
}

// A polyline's segment may change only at an open end of the polyline.
bool atOpenEnd(const CornerObject& o, const geom::CornerCut& cut) {
  if (!o.curve.isPolyline()) return true;
  if (o.curve.path.closed) return false;
  bool first = o.seg == 0 && cut.keepEnd;
  bool last = o.seg + 1 == o.curve.path.segs.size() && !cut.keepEnd;
  return first || last;
}

const db::Entity* entityOf(db::Database& db, db::ObjectId id) {
  return db::objectCast<db::Entity>(db.peek(id));
}

// Two segments of one polyline: the corner goes into it.
const char* cornerInPolyline(db::Database& db, CornerObject a, CornerObject b, bool trim,
                             const CornerMaker& maker,
                             const char* (*failure)(geom::CornerFailure)) {
  std::size_t k;
  if (!adjacent(a, b, k)) return "\nCannot fillet segments that do not meet in the polyline.";
  if (a.seg != k) std::swap(a, b);
  geom::CornerFailure why;
  auto r = maker(a.pick, b.pick, why, a.curve.tolerance());
  if (!r) return failure(why);
  if (!trim) {
    if (r->joint) addJoint(*r->joint, entityOf(db, a.curve.id), entityOf(db, a.curve.id));
    return nullptr;
  }
  const Path2d& path = a.curve.path;
  Path2d out;
  out.closed = path.closed;
  if (b.seg == 0 && k != 0) {
    // The corner closes the polyline: its first segment starts after it.
    out.segs.push_back(r->second.apply(path.segs[0]));
    for (std::size_t i = 1; i < k; ++i)
      out.segs.push_back(path.segs[i]);
    out.segs.push_back(r->first.apply(path.segs[k]));
    if (r->joint) out.segs.push_back(*r->joint);
  } else {
    for (std::size_t i = 0; i < k; ++i)
      out.segs.push_back(path.segs[i]);
    out.segs.push_back(r->first.apply(path.segs[k]));
    if (r->joint) out.segs.push_back(*r->joint);
    out.segs.push_back(r->second.apply(path.segs[k + 1]));
    for (std::size_t i = k + 2; i < path.segs.size(); ++i)
      out.segs.push_back(path.segs[i]);
  }
  db::ObjectId kept;
  if (reshapeCurve(a.curve, out, kept) != ErrorStatus::eOk) return "\nObject is on a locked layer.";
  return nullptr;
}

}  // namespace

std::optional<CornerObject> cornerObject(const db::Database& db, const PickedObject& picked) {
  auto curve = readCurve(db, picked.entity);
  if (!curve || curve->kind == CurveEntity::Kind::kCircle) return std::nullopt;
  CornerObject o;
  o.curve = std::move(*curve);
  double u = o.curve.path.closestParam(picked.point.to2d());
  o.seg = std::min(std::size_t(u), o.curve.path.segs.size() - 1);
  o.pick = {o.curve.path.segs[o.seg], picked.point.to2d()};
  return o;
}

const char* makeCorner(db::Database& db, const CornerObject& a, const CornerObject& b, bool trim,
                       const CornerMaker& maker, const char* (*failure)(geom::CornerFailure)) {
  if (a.curve.id == b.curve.id) {
    if (!a.curve.isPolyline()) return "\nCannot fillet an object with itself.";
    return cornerInPolyline(db, a, b, trim, maker, failure);
  }
  geom::Extents2d box = a.curve.path.extents();
  box.addExtents(b.curve.path.extents());
  geom::CornerFailure why;
  auto r = maker(a.pick, b.pick, why, geom::toleranceFor(box));
  if (!r) return failure(why);
  if (!atOpenEnd(a, r->first) || !atOpenEnd(b, r->second))
    return "\nCannot fillet a polyline segment away from its open ends.";
  const db::Entity* ea = entityOf(db, a.curve.id);
  const db::Entity* eb = entityOf(db, b.curve.id);
  if (!trim) {
    if (r->joint) addJoint(*r->joint, ea, eb);
    return nullptr;
  }
  if (!a.curve.isPolyline() && !b.curve.isPolyline()) {
    db::ObjectId kept;
    if (reshapeCurve(a.curve, single(r->first.apply(a.pick.seg)), kept) != ErrorStatus::eOk ||
        reshapeCurve(b.curve, single(r->second.apply(b.pick.seg)), kept) != ErrorStatus::eOk)
      return "\nObject is on a locked layer.";
    if (r->joint) addJoint(*r->joint, ea, eb);
    return nullptr;
  }
  // A polyline takes in the other object and the joint.
  Path2d first = keptPath(a, r->first);
  if (r->first.keepEnd) first = first.reversed();
  Path2d second = keptPath(b, r->second);
  if (!r->second.keepEnd) second = second.reversed();
  Path2d joined = first;
  joined.closed = false;
  if (r->joint) joined.segs.push_back(*r->joint);
  append(joined, second);
  const CornerObject& target = a.curve.isPolyline() ? a : b;
  const CornerObject& other = a.curve.isPolyline() ? b : a;
  db::DbObject* o = nullptr;
  if (db.openObject(o, other.curve.id, db::OpenMode::kForWrite) != ErrorStatus::eOk)
    return "\nObject is on a locked layer.";
  o->erase();
  o->close();
  db::ObjectId kept;
  if (reshapeCurve(target.curve, joined, kept) != ErrorStatus::eOk)
    return "\nObject is on a locked layer.";
  return nullptr;
}

int askTrimMode() {
  bool trim = settings::shortVar("TRIMMODE", 1) == 1;
  editor::initGet(0, "Trim No");
  std::string answer;
  int rc = editor::getKword(trim ? "\nEnter Trim mode option [Trim/No trim] <Trim>: "
                                 : "\nEnter Trim mode option [Trim/No trim] <No trim>: ",
                            answer);
  if (rc == RTNONE) return RTNORM;
  if (rc != RTNORM) return rc;
  settings::setShortVar("TRIMMODE", answer == "Trim" ? 1 : 0);
  return RTNORM;
}

int pickSecondCorner(const db::Database& db, std::string_view prompt, std::string_view refusal,
                     std::optional<CornerObject>& second) {
  while (!second) {
    PickedObject picked;
    std::string keyword;
    int rc = pickObject(prompt, "", picked, keyword);
    if (rc != RTNORM) return rc;
    second = cornerObject(db, picked);
    if (!second && !retryAfterRefusal(refusal)) return RTCAN;
  }
  return RTNORM;
}

}  // namespace host::commands
