// PEDIT: a polyline (a line or an arc turned into one on the question), then options until
// Enter or eXit: Close/Open, Join (lines, arcs and polylines meeting its ends), Width (every
// segment), Spline (a fitted curve on its vertices as the frame, SPLINETYPE and SPLINESEGS),
// Decurve (back to the frame, segments straight).
#include <memory>
#include <vector>

#include "host/commands/curve_entity.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/edit_step.h"
#include "host/commands/geometry_edit_commands.h"
#include "host/commands/object_pick.h"
#include "host/db/database.h"
#include "host/db/entity_copy.h"
#include "host/db/lwpolyline.h"
#include "host/db/polyline.h"
#include "host/editor/prompts.h"
#include "host/editor/selection_prompt.h"
#include "host/editor/session.h"
#include "host/geom/spline_fit.h"

namespace host::commands {

namespace {

using CurveKind = CurveEntity::Kind;

const db::Entity* entityOf(db::Database& db, db::ObjectId id) {
  return db::objectCast<db::Entity>(db.peek(id));
}

bool erase(db::Database& db, db::ObjectId id) {
  db::DbObject* o = nullptr;
  if (db.openObject(o, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) return false;
  o->erase();
  o->close();
  return true;
}

// A lightweight polyline in place of a line or an arc, with its properties.
db::ObjectId toPolyline(db::Database& db, const CurveEntity& c) {
  const db::Entity* source = entityOf(db, c.id);
  auto pl = std::make_unique<db::LwPolyline>();
  copyCommonProperties(*source, *pl);
  pl->xdata() = source->xdata();
  for (const auto& v : c.path.toPolyline().vertices)
    pl->addVertex(v.pt, v.bulge);
  db::ObjectId owner = source->ownerId(), id;
  if (!erase(db, c.id)) return {};
  if (db.appendEntity(std::move(pl), id, owner) != ErrorStatus::eOk) return {};
  return id;
}

// Appends the paths of the selected lines, arcs and open polylines that meet an end of `path`,
// until none does; erases them. The number of segments added.
int join(db::Database& db, geom::Path2d& path, db::ObjectId self,
         const std::vector<db::ObjectId>& picked) {
  std::vector<CurveEntity> pieces;
  for (db::ObjectId id : picked)
    if (auto c = readCurve(db, id); c && id != self && !c->isClosed()) pieces.push_back(*c);
  geom::Tolerance tol = geom::toleranceFor(path.extents());
  int added = 0;
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = pieces.begin(); it != pieces.end(); ++it) {
      geom::Path2d p = it->path;
      bool front = false;
      if (geom::isEqual(p.startPoint(), path.endPoint(), tol)) {
      } else if (geom::isEqual(p.endPoint(), path.endPoint(), tol)) {
        p = p.reversed();
      } else if (geom::isEqual(p.endPoint(), path.startPoint(), tol)) {
        front = true;
      } else if (geom::isEqual(p.startPoint(), path.startPoint(), tol)) {
        p = p.reversed();
        front = true;
      } else {
        continue;
      }
      if (!erase(db, it->id)) continue;
      if (front)
        path.segs.insert(path.segs.begin(), p.segs.begin(), p.segs.end());
      else
        path.segs.insert(path.segs.end(), p.segs.begin(), p.segs.end());
      added += int(p.segs.size());
      pieces.erase(it);
      grew = true;
      break;
    }
  }
  return added;
}

// The frame of a spline-fit polyline, or its own vertices.
geom::Polyline2d frameOf(db::Database& db, const CurveEntity& c) {
  geom::Polyline2d frame = c.path.toPolyline();
  const auto* pl = dynamic_cast<const db::Polyline*>(db.peek(c.id));
  if (!pl || !(pl->flags() & db::Polyline::kSplineFit)) return frame;
  frame.vertices.clear();
  frame.closed = pl->isClosed();
  double side = pl->normal().z < 0 ? -1 : 1;  // to world XY, as readCurve gives
  for (db::ObjectId id : pl->vertices()) {
    const auto* v = dynamic_cast<const db::Vertex*>(db.peek(id));
    if (v && !v->isErased() && (v->flags() & db::Vertex::kSplineFrame))
      frame.vertices.push_back(
          {{side * v->location().x, v->location().y}, 0, v->startWidth(), v->endWidth()});
  }
  return frame;
}

// Spline fit: the polyline becomes an old-style 2-D polyline holding its frame and the fitted
// points; a lightweight one is replaced (the new one is the last entity).
db::ObjectId splineFit(db::Database& db, const CurveEntity& c) {
  geom::Polyline2d frame = frameOf(db, c);
  std::vector<geom::Point2d> control;
  for (const auto& v : frame.vertices)
    control.push_back(v.pt);
  int type = shortVar("SPLINETYPE", 6);
  int segs = shortVar("SPLINESEGS", 8);
  std::vector<geom::Point2d> fit =
      geom::splineFitPoints(control, frame.closed, type == 5 ? 2 : 3, segs < 1 ? 8 : segs);
  db::ObjectId id = c.id;
  if (c.kind == CurveKind::kLwPolyline) {
    const auto* lw = db::objectCast<db::LwPolyline>(db.peek(c.id));
    auto pl = std::make_unique<db::Polyline>(0);
    copyCommonProperties(*lw, *pl);
    pl->xdata() = lw->xdata();
    pl->setNormal(lw->normal());
    pl->setElevation(lw->elevation());
    pl->setThickness(lw->thickness());
    db::ObjectId owner = lw->ownerId();
    if (!erase(db, c.id)) return {};
    if (db.appendEntity(std::move(pl), id, owner) != ErrorStatus::eOk) return {};
  }
  db::Polyline* pl = nullptr;
  if (db.open(pl, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) return {};
  for (db::ObjectId v : pl->vertices())
    if (db::DbObject* o = nullptr;
        db.openObject(o, v, db::OpenMode::kForWrite) == ErrorStatus::eOk) {
      o->erase();
      o->close();
    }
  pl->setFlags((pl->flags() & ~db::Polyline::kCurveFit) | db::Polyline::kSplineFit);
  pl->setClosed(frame.closed);
  pl->setSmoothType(type == 5 ? 5 : 6);
  // The frame's points lie in the polyline's OCS; a plane facing down mirrors X.
  double side = pl->normal().z < 0 ? -1 : 1;
  auto add = [&](const geom::Point2d& p, int flags) {
    db::ObjectId vid;
    pl->appendVertex(std::make_unique<db::Vertex>(geom::Point3d(side * p.x, p.y), 0, flags), vid);
  };
  for (const geom::Point2d& p : control)
    add(p, db::Vertex::kSplineFrame);
  for (const geom::Point2d& p : fit)
    add(p, db::Vertex::kSplineFitted);
  pl->close();
  return id;
}

// Decurve: the frame of a spline fit back as the vertices, every segment straight.
ErrorStatus decurve(db::Database& db, const CurveEntity& c) {
  geom::Polyline2d frame = frameOf(db, c);
  geom::Path2d path = geom::Path2d::fromPolyline(frame);
  for (auto& s : path.segs)
    s.bulge = 0;
  db::ObjectId kept;
  return reshapeCurve(c, path, kept);
}

// The polyline to edit: picked, or Last; a line or an arc is turned into one when the answer
// to the question is yes. Null id when the command ends; rc tells how.
db::ObjectId askPolyline(db::Database& db, int& rc) {
  for (;;) {
    PickedObject picked;
    std::string keyword;
    rc = pickObject("\nSelect polyline: ", "Last", picked, keyword);
    if (rc == RTKWORD) {
      picked.entity = db.lastEntity();
      rc = RTNORM;
    }
    if (rc != RTNORM) return {};
    auto c = readCurve(db, picked.entity);
    if (c && c->isPolyline()) return c->id;
    if (!c || (c->kind != CurveKind::kLine && c->kind != CurveKind::kArc)) {
      if (!retryAfterRefusal("\nObject selected is not a polyline."))
        return rc = RTERROR, db::ObjectId();
      continue;
    }
    editor::Session::current().print("\nObject selected is not a polyline");
    editor::initGet(0, "Yes No");
    std::string answer;
    rc = editor::getKword("\nDo you want to turn it into one? <Y> ", answer);
    if (rc == RTNONE) answer = "Yes";
    if (rc != RTNORM && rc != RTNONE) return {};
    rc = RTNORM;
    if (answer == "No") return rc = RTNONE, db::ObjectId();
    return toPolyline(db, *c);
  }
}

}  // namespace

void peditCommand() {
  editor::Session& session = editor::Session::current();
  editor::Document* doc = session.currentDocument();
  if (!doc) return;
  db::Database& db = doc->database();
  EditStep step;
  int rc = RTNORM;
  db::ObjectId id = askPolyline(db, rc);
  if (id.isNull()) {
    if (rc != RTNONE) step.rollBack();
    return;
  }
  for (;;) {
    std::optional<CurveEntity> curve = readCurve(db, id);
    if (!curve) return;
    bool closed = curve->isClosed();
    editor::initGet(
        0, closed ? "Open Join Width Spline Decurve eXit" : "Close Join Width Spline Decurve eXit");
    std::string option;
    rc = editor::getKword(closed
                              ? "\nEnter an option [Open/Join/Width/Spline/Decurve/eXit] <eXit>: "
                              : "\nEnter an option [Close/Join/Width/Spline/Decurve/eXit] <eXit>: ",
                          option);
    if (rc == RTNONE || option == "eXit") return;
    if (rc != RTNORM) return step.rollBack();
    geom::Path2d path = curve->path;
    ErrorStatus es = ErrorStatus::eOk;
    db::ObjectId kept;
    if (option == "Close" || option == "Open") {
      if (option == "Close" && !geom::isEqual(path.endPoint(), path.startPoint()))
        path.segs.push_back({path.endPoint(), path.startPoint()});
      if (option == "Open" && path.segs.size() > 1) path.segs.pop_back();
      path.closed = option == "Close";
      es = reshapeCurve(*curve, path, kept);
    } else if (option == "Join") {
      if (closed) {
        session.print("\nCannot join to a closed polyline.");
        continue;
      }
      std::vector<editor::SelectionInfo> picked;
      rc = editor::promptSelection(*doc, nullptr, {}, picked);
      if (rc != RTNORM) return step.rollBack();
      std::vector<db::ObjectId> ids;
      for (const auto& p : picked)
        ids.push_back(p.entity);
      int added = join(db, path, id, ids);
      if (added) es = reshapeCurve(*curve, path, kept);
      session.transcript().printf("\n%d segments added to polyline", added);
    } else if (option == "Width") {
      double width = 0;
      editor::initGet(editor::kNoNegative | editor::kNoNull);
      rc = editor::getDist(nullptr, "\nSpecify new width for all segments: ", width);
      if (rc != RTNORM) return step.rollBack();
      for (auto& s : path.segs)
        s.startWidth = s.endWidth = width;
      es = reshapeCurve(*curve, path, kept);
    } else if (option == "Spline") {
      id = splineFit(db, *curve);
      if (id.isNull()) es = ErrorStatus::eEntityInLockedLayer;
    } else if (option == "Decurve") {
      es = decurve(db, *curve);
    }
    if (es != ErrorStatus::eOk) {
      session.print("\nObject is on a locked layer.");
      return;
    }
  }
}

}  // namespace host::commands
