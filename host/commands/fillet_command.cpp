// FILLET: two objects joined by an arc of the fillet radius (0: a sharp corner), each cut or
// extended to it; Radius sets FILLETRAD and ends, Trim sets TRIMMODE, Polyline rounds every
// corner of a polyline between two straight segments.
#include <vector>

#include "host/commands/corner_edit.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/edit_step.h"
#include "host/commands/geometry_edit_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/db/database.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/geom/path_intersect.h"

namespace host::commands {

namespace {

const char* filletFailure(geom::CornerFailure why) {
  switch (why) {
    case geom::CornerFailure::kCollinear:
      return "\nLines are collinear.";
    case geom::CornerFailure::kTooLarge:
      return "\nRadius is too large.";
    default:
      return "\nObjects cannot be filleted.";
  }
}

// Rounds every corner of the path between two straight segments; counts the corners rounded
// and those whose segments are too short for the radius. A radius of 0 takes out the arcs
// found between two straight segments that run towards each other.
geom::Path2d filletAll(const geom::Path2d& path, double radius, int& filleted, int& tooShort) {
  geom::Tolerance tol = geom::toleranceFor(path.extents());
  std::vector<geom::PathSeg2d> segs = path.segs;
  std::size_t n = segs.size();
  auto next = [&](std::size_t i) { return path.closed ? (i + 1) % n : i + 1; };
  // Arcs between straight segments that meet when extended come out first.
  for (std::size_t k = 0; k < segs.size() && segs.size() > 2;) {
    std::size_t count = segs.size();
    bool inner = path.closed || (k > 0 && k + 1 < count);
    std::size_t before = (k + count - 1) % count, after = (k + 1) % count;
    if (!inner || !segs[k].isArc() || segs[before].isArc() || segs[after].isArc()) {
      ++k;
      continue;
    }
    auto hits = geom::carrierIntersections(segs[before], segs[after], tol);
    if (hits.empty() || hits[0].ta < 1 || hits[0].tb > 0) {
      ++k;
      continue;
    }
    segs[before].end = hits[0].point;
    segs[after].start = hits[0].point;
    segs.erase(segs.begin() + long(k));
    if (radius == 0) ++filleted;
  }
  n = segs.size();
  std::vector<double> lo(n, 0), hi(n, 1);
  std::vector<std::optional<geom::PathSeg2d>> arcAfter(n);
  if (radius > 0) {
    std::size_t corners = path.closed ? n : n - 1;
    for (std::size_t i = 0; i < corners; ++i) {
      std::size_t j = next(i) % n;
      if (segs[i].isArc() || segs[j].isArc()) continue;
      geom::CornerPick a{segs[i], segs[i].pointAt(0.5)}, b{segs[j], segs[j].pointAt(0.5)};
      if (geom::carrierIntersections(a.seg, b.seg, tol).empty()) continue;
      geom::CornerFailure why;
      auto r = geom::filletCorner(a, b, radius, why, tol);
      if (!r || r->first.keepEnd || !r->second.keepEnd || r->first.t <= lo[i] ||
          r->second.t >= hi[j]) {
        ++tooShort;
        continue;
      }
      hi[i] = r->first.t;
      lo[j] = r->second.t;
      arcAfter[i] = r->joint;
      ++filleted;
    }
  }
  geom::Path2d out;
  out.closed = path.closed;
  for (std::size_t i = 0; i < n; ++i) {
    out.segs.push_back(lo[i] == 0 && hi[i] == 1 ? segs[i] : segs[i].piece(lo[i], hi[i]));
    if (arcAfter[i]) out.segs.push_back(*arcAfter[i]);
  }
  return out;
}

// The Polyline option.
int filletPolyline(db::Database& db, double radius) {
  editor::Session& session = editor::Session::current();
  for (;;) {
    PickedObject picked;
    std::string keyword;
    int rc = pickObject("\nSelect 2D polyline: ", "", picked, keyword);
    if (rc != RTNORM) return rc;
    auto curve = readCurve(db, picked.entity);
    if (!curve || !curve->isPolyline()) {
      if (!retryAfterRefusal("\nObject selected is not a polyline.")) return RTERROR;
      continue;
    }
    int filleted = 0, tooShort = 0;
    geom::Path2d out = filletAll(curve->path, radius, filleted, tooShort);
    db::ObjectId kept;
    if (reshapeCurve(*curve, out, kept) != ErrorStatus::eOk) {
      session.print("\nObject is on a locked layer.");
      return RTNORM;
    }
    session.transcript().printf(
        filleted == 1 ? "\n%d line was filleted" : "\n%d lines were filleted", filleted);
    if (tooShort) session.transcript().printf("\n%d were too short", tooShort);
    return RTNORM;
  }
}

}  // namespace

void filletCommand() {
  editor::Session& session = editor::Session::current();
  editor::Document* doc = session.currentDocument();
  if (!doc) return;
  db::Database& db = doc->database();
  EditStep step;
  double radius = settings::realVar("FILLETRAD", 0);
  editor::printMessage(std::string("\nCurrent settings: Mode = ") +
                       (settings::shortVar("TRIMMODE", 1) ? "TRIM" : "NOTRIM") +
                       ", Radius = " + editor::rtos(radius));
  std::optional<CornerObject> first;
  while (!first) {
    PickedObject picked;
    std::string keyword;
    int rc = pickObject("\nSelect first object or [Polyline/Radius/Trim]: ", "Polyline Radius Trim",
                        picked, keyword);
    if (rc == RTNONE) return;
    if (rc == RTKWORD && keyword == "Radius") {
      double r = radius;
      editor::initGet(editor::kNoNegative);
      rc = editor::getDist(nullptr, "\nSpecify fillet radius <" + editor::rtos(radius) + ">: ", r);
      if (rc == RTNORM) settings::setRealVar("FILLETRAD", r);
      if (rc == RTNORM || rc == RTNONE) return;
      return step.rollBack();
    }
    if (rc == RTKWORD && keyword == "Trim") rc = askTrimMode();
    if (rc == RTKWORD && keyword == "Polyline") {
      rc = filletPolyline(db, radius);
      if (rc == RTNORM || rc == RTNONE) return;
    }
    if (rc != RTNORM) return step.rollBack();
    if (picked.entity.isNull()) continue;
    first = cornerObject(db, picked);
    if (!first && !retryAfterRefusal("\nCannot fillet that object.")) return step.rollBack();
  }
  std::optional<CornerObject> second;
  int picked =
      pickSecondCorner(db, "\nSelect second object: ", "\nCannot fillet that object.", second);
  if (picked == RTNONE) return;
  if (picked != RTNORM) return step.rollBack();
  auto maker = [radius](const geom::CornerPick& a, const geom::CornerPick& b,
                        geom::CornerFailure& why, const geom::Tolerance& tol) {
    return geom::filletCorner(a, b, radius, why, tol);
  };
  bool trim = settings::shortVar("TRIMMODE", 1) == 1;
  if (const char* why = makeCorner(db, *first, *second, trim, maker, filletFailure))
    if (!retryAfterRefusal(why)) step.rollBack();
}

}  // namespace host::commands
