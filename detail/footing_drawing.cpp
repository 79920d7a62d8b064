// One footing drawn through host commands: outline, column, the centre and finish lines
// inside the column erased, the piles, and the lines crossing the outline trimmed back to it.
#include <algorithm>
#include <string>
#include <vector>

#include "detail/footing.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/entity_data.h"
#include "host/editor/session.h"
#include "host/os/text_columns.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/layer_variants.h"
#include "rxSelectionSet.h"

namespace qv::detail {

using host::editor::InputToken;
using host::geom::Point3d;

namespace {

bool isPlacedPart(const std::vector<host::db::ObjectId>& placed, host::db::ObjectId id) {
  return std::find(placed.begin(), placed.end(), id) != placed.end();
}

host::db::ObjectId closedPlineOf(const std::vector<Point3d>& points) {
  std::vector<InputToken> answers{qv::word("PLINE")};
  for (const Point3d& p : points)
    answers.push_back(qv::at(p));
  answers.push_back(qv::word("c"));
  qv::command(std::move(answers));
  return qv::lastEntity();
}

// The footing at a world point, laid out square to the UCS.
FootingGeometry footingSquareToUcs(const FootingSettings& s, const Point3d& o) {
  FootingGeometry g = footingAt(s, qv::toUcs(o));
  for (Point3d* p : {&g.f2, &g.f3, &g.f4, &g.f5, &g.center, &g.k2, &g.k3, &g.k4, &g.k5})
    *p = qv::toWorld(*p);
  for (Point3d& p : g.piles)
    p = qv::toWorld(p);
  return g;
}

std::string layerOf(host::db::ObjectId id) {
  const auto* e = dynamic_cast<const host::db::Entity*>(
      host::editor::Session::current().workingDatabase()->peek(id));
  return e ? e->layer() : std::string();
}

// The centre, wall, work and finish lines wholly inside the column go; the footing's own
// outlines stay although one of those layers may be theirs.
void clearColumn(const FootingGeometry& g, host::db::ObjectId outline, host::db::ObjectId column) {
  const std::string layers[] = {LookupLahLayer("C01"), LookupLahLayer("C02"), LookupLahLayer("C03"),
                                LookupLahLayer("C12")};
  RxSelectionSet inside;
  if (inside.SelectWindowPolygon({g.k2, g.k3, g.k4, g.k5}) != 0) return;
  RxIdArray ids;
  inside.GetIds(ids);
  for (host::db::ObjectId id : ids) {
    if (id == outline || id == column) continue;
    const std::string layer = layerOf(id);
    for (const std::string& l : layers)
      if (!l.empty() && layer == l) {
        host::db::entdel(id);
        break;
      }
  }
}

// Every entity across or inside the footing but the centre lines and the footings placed
// before, offered to TRIM at the placement point against the outline.
void trimToOutline(const FootingGeometry& g, const Point3d& o, host::db::ObjectId outline,
                   const std::string& centreLayer, const std::vector<host::db::ObjectId>& placed) {
  RxSelectionSet crossing;
  if (crossing.SelectCrossing(g.f2, g.f4) != 0) return;
  RxIdArray ids;
  crossing.GetIds(ids);
  std::vector<InputToken> answers{qv::word("TRIM"), InputToken::of(outline), qv::word("")};
  for (host::db::ObjectId id : ids) {
    if (id == outline || isPlacedPart(placed, id) ||
        host::os::compareCp949NoCase(layerOf(id), centreLayer) == 0)
      continue;
    answers.push_back(InputToken::pick(id, qv::toUcs(o)));
  }
  answers.push_back(qv::word(""));
  qv::command(std::move(answers));
}

}  // namespace

void DrawFooting(const Point3d& o, std::vector<host::db::ObjectId>& placed) {
  const FootingSettings& s = footingSettings();
  qv::setSysInt("OSMODE", 0);
  // Ortho is off while the footing is drawn (the frame restores it).
  qv::setSysInt("ORTHOMODE", 0);
  std::string centreLayer;
  setlayer("C01", &centreLayer);
  const FootingGeometry g = footingSquareToUcs(s, o);
  MakeLayerCurrent(s.layer.c_str());
  SetCurrentColor(s.color);
  const host::db::ObjectId outline = closedPlineOf({g.f2, g.f3, g.f4, g.f5});
  const host::db::ObjectId column = closedPlineOf({g.k2, g.k3, g.k4, g.k5});
  clearColumn(g, outline, column);
  std::vector<host::db::ObjectId> parts{outline, column};
  for (const Point3d& p : g.piles) {
    qv::command({qv::word("CIRCLE"), qv::at(p), qv::word(qv::numberText(g.pileRadius))});
    parts.push_back(qv::lastEntity());
  }
  if (s.trim == 1) trimToOutline(g, o, outline, centreLayer, placed);
  placed.insert(placed.end(), parts.begin(), parts.end());
}

}  // namespace qv::detail
