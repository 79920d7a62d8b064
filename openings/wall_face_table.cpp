#include "openings/wall_face_table.h"

#include <cstdint>
#include <utility>

#include "openings/wall_face_search.h"
#include "runtime/host_calls.h"

namespace qv::openings {

using host::geom::Point3d;

namespace {

void sortByDistance(WallFaceTable& table, bool descending) {
  WallFaceRecord* e = table.faces;
  const int n = table.count;
  for (int i = 0; i < n - 1; ++i)
    for (int j = 0; j < n - 1 - i; ++j)
      if (descending ? e[j].distance < e[j + 1].distance : e[j].distance > e[j + 1].distance)
        std::swap(e[j], e[j + 1]);
}

}  // namespace

bool gatherWallFacesAcross(const Point3d& q1, const Point3d& q2,
                           const std::vector<std::string>& layers, const Point3d& pick,
                           FaceOrder order, WallFaceTable& table) {
  table.count = 0;
  forEachWallFaceAcross(
      q1, q2, layers,
      [&](host::db::ObjectId id, const Point3d& start, const Point3d& end, const Point3d& cross) {
        WallFaceRecord& r = table[table.count++];
        r.start = start;
        r.end = end;
        r.name = id;
        r.cross = cross;
        r.distance = q1.distanceTo(cross);
        if (order.wholeUnits)
          r.distance = static_cast<double>(static_cast<std::int64_t>(r.distance * 10000) / 10000);
        return table.count < kWallFaceTableSize;
      });
  if (table.count < 2) {
    print("\n<*ERROR*> 벽체를 정확하게 선택하세요.");
    return false;
  }
  sortByDistance(table, order.farFirst);
  if (pick.distanceTo(table[table.count - 1].cross) < pick.distanceTo(table[0].cross))
    sortByDistance(table, !order.farFirst);
  return true;
}

}  // namespace qv::openings
