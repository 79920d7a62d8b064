// Multi joint: the selected lines read once, joined in memory, the joined lines written back
// and the absorbed ones erased in one undo step.
#include "modify/multi_joint.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/db/entity_data.h"
#include "host/db/line.h"
#include "host/editor/wildcard.h"
#include "modify/collinear_search.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/undo_group.h"
#include "rxDatabase.h"
#include "rxLineEdits.h"
#include "rxPlaneGeometry.h"
#include "rxScaleTolerance.h"
#include "rxSelectionSet.h"

namespace qv::modify {

using host::geom::Point3d;

namespace {

constexpr const char* kNoCenterLayer = "\n<*ERROR*> 중심선(CEN) 레이어가 올려지지 않았습니다.";

// The largest distance between the four ends.
double spanOf(const JoinLine& a, const JoinLine& b) {
  const Point3d p[4] = {a.start, a.end, b.start, b.end};
  double span = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      span = std::max(span, p[i].distanceTo(p[j]));
  return span;
}

// Line i takes the farthest pair of the four ends: the first of the six distances p10-p11,
// p10-q10, p10-q11, p11-q10, p11-q11, q10-q11 that is the largest.
void takeFarthestEnds(JoinLine& i, const JoinLine& j) {
  const Point3d p10 = i.start, p11 = i.end, q10 = j.start, q11 = j.end;
  const std::array<double, 6> d = {p10.distanceTo(p11), p10.distanceTo(q10), p10.distanceTo(q11),
                                   p11.distanceTo(q10), p11.distanceTo(q11), q10.distanceTo(q11)};
  const double longest = *std::max_element(d.begin(), d.end());
  int k = 0;
  while (k < 5 && std::abs(d[k] - longest) > 1e-8)
    ++k;
  switch (k) {
    case 0:
      return;
    case 1:
      i.end = q10;
      break;
    case 2:
      i.end = q11;
      break;
    case 3:
      i.start = q10;
      break;
    case 4:
      i.start = q11;
      break;
    default:
      i.start = q10;
      i.end = q11;
      break;
  }
  i.changed = true;
}

// The selected lines of the set, in selection order; false when a stop was requested.
bool readLines(const RxSelectionSet& set, std::vector<JoinLine>& lines) {
  for (RxSelectionSetIterator it(set); !it.Done(); it.Next()) {
    if (qv::stopRequested()) return false;
    JoinLine l;
    host::db::Line* line = nullptr;
    if (it.GetId(l.id) != 0 ||
        rxOpenLine(line, l.id, host::db::OpenMode::kForRead) != host::ErrorStatus::eOk)
      continue;
    l.layer = line->layer();
    l.start = line->startPoint();
    l.end = line->endPoint();
    rxCloseObject(line);
    lines.push_back(std::move(l));
  }
  return true;
}

// Writes the joined lines back and erases the absorbed ones; a line the host refuses to
// change stays as it was. A stop ends the step where it is, and the host takes it back.
void applyJoins(const std::vector<JoinLine>& lines) {
  qv::UndoGroup undo;
  for (const JoinLine& l : lines) {
    if (qv::stopRequested()) return;
    if (l.deleted)
      host::db::entdel(l.id);
    else if (l.changed)
      rxSetLinePoints(l.id, l.start, l.end);
  }
}

void joinSelectedLines(const std::string& layer, bool sameLayer) {
  RxResbufList filter;
  filter.AddTail(rxNewResbuf(0, std::string("LINE")));
  if (!layer.empty()) filter.AddTail(rxNewResbuf(8, host::editor::wildcardLiteral(layer)));
  RxSelectionSet set;
  if (set.UserSelect(filter.Head()) != 0) return;
  // Stopped before the drawing is changed, the command leaves it as it was.
  std::vector<JoinLine> lines;
  if (!readLines(set, lines) || !joinCollinearLines(lines, sameLayer)) return;
  applyJoins(lines);
}

}  // namespace

bool isCollinearPiece(const JoinLine& base, const JoinLine& other) {
  const double tol = std::max(rxToleranceAt({base.start, base.end, other.start, other.end}),
                              1e-8 * spanOf(base, other));
  if (base.start.distanceTo(base.end) <= tol) return false;
  return rxDistanceToLine(base.start, base.end, other.start) <= tol &&
         rxDistanceToLine(base.start, base.end, other.end) <= tol;
}

bool joinCollinearLines(std::vector<JoinLine>& lines, bool sameLayer) {
  const std::size_t n = lines.size();
  if (n < 2) return true;
  const CollinearSearch search(lines);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (qv::stopRequested()) return false;
    JoinLine& base = lines[i];
    if (base.deleted) continue;
    // The lines up to `tested` were tried against the base as it was then, in their order.
    std::size_t tested = i;
    for (bool lookAgain = true; lookAgain;) {
      lookAgain = false;
      const PlaceWindow window = search.windowAround(base.start, base.end);
      for (std::uint32_t j : search.linesMeeting(window)) {
        if (j <= tested) continue;
        if (qv::stopRequested()) return false;
        JoinLine& other = lines[j];
        if (other.deleted || (sameLayer && other.layer != base.layer)) continue;
        if (!isCollinearPiece(base, other)) continue;
        other.deleted = true;
        takeFarthestEnds(base, other);
        tested = j;
        // Turned out of the window by the pieces it took in: the later lines are looked up
        // again around the line as it is now.
        if (!window.holds(search.placeOf(base.start, base.end))) {
          lookAgain = true;
          break;
        }
      }
    }
  }
  return true;
}

void RunMultiJoint() {
  joinSelectedLines("", false);
}

void RunMultiJointCenter() {
  const std::string center = LookupLahLayer("C01");
  if (center.empty()) {
    qv::print(kNoCenterLayer);
    return;
  }
  joinSelectedLines(center, false);
}

void RunMultiJointLayer() {
  joinSelectedLines("", true);
}

}  // namespace qv::modify
