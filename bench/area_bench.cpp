// The pointing area command, one region per run (boundary, hatch and measure):
// - in the generated 1,000,000-entity plan with 100,000 wall lines on the target layer
//   (target: under 250 ms a pick);
// - on one outline of 200 vertices, a staircase cut into rectangles and a star cut into
//   triangles, in an empty drawing: the run's time bounds the outline's decomposition
//   (target: under 100 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/module_bench_host.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/lwpolyline.h"

namespace {

using host::geom::Point3d;

// Shows the area list window and hides it again, as a person does before pointing rooms.
void openAreaList(bench::ModuleBenchHost& plan) {
  if (!plan.run("Arvex\n#window 129\n#focus 1000\n#key Enter\n#end\n"))
    std::fprintf(stderr, "the area list window did not open\n");
}

// Each run leaves its boundary on AREABOUNDARY over the room's outline; the next run would pick
// it as its target, so it is erased between runs.
void eraseBoundaries(host::db::Database& db) {
  const host::db::ObjectId layer = db.findRecord(host::db::Database::kLayerTable, "AREABOUNDARY");
  for (host::db::ObjectId id : db.modelSpaceEntities()) {
    const auto* e = dynamic_cast<const host::db::Entity*>(db.peek(id));
    if (!e || e->layerId() != layer || id.isErased()) continue;
    host::db::DbObject* o = nullptr;
    if (db.openObject(o, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) continue;
    o->erase();
    o->close();
  }
}

// Rooms of 4800 x 4800 on a 5000 grid, four wall lines each: 158 x 158 rooms, 99,856 lines.
constexpr int kRooms = 158;
constexpr double kGrid = 5000, kRoom = 4800;

void BM_PointingAreaIn1MPlan(benchmark::State& state) {
  bench::ModuleBenchHost& plan = bench::keptHost("pointing", [] {
    auto made = std::make_unique<bench::ModuleBenchHost>("Arvex", 1000000);
    for (int i = 0; i < kRooms; ++i)
      for (int j = 0; j < kRooms; ++j) {
        const double x = i * kGrid, y = j * kGrid;
        const Point3d c[] = {{x, y}, {x + kRoom, y}, {x + kRoom, y + kRoom}, {x, y + kRoom}};
        for (int k = 0; k < 4; ++k)
          made->addLine("WALLS", c[k], c[(k + 1) % 4]);
      }
    openAreaList(*made);
    return made;
  });
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> room(0, kRooms - 1);
  for (auto _ : state) {
    const double x = room(rng) * kGrid, y = room(rng) * kGrid;
    if (!plan.run("QvPointingArea\n" + bench::at(x, y + 2000) + "\n" +
                  bench::at(x + 1000, y + 1700) + "\n\n"))
      state.SkipWithError("the pointing area command failed");
    state.PauseTiming();
    eraseBoundaries(plan.db());
    state.ResumeTiming();
  }
  if (plan.db().findRecord(host::db::Database::kLayerTable, "AREABOUNDARY").isNull())
    state.SkipWithError("no boundary was made");
}
BENCHMARK(BM_PointingAreaIn1MPlan)->Iterations(50)->Unit(benchmark::kMillisecond);

// A closed outline of 200 vertices on layer ROOMS, both kinds around the origin.
std::vector<Point3d> staircase() {
  // (0,0), (k s, 0), then up and left step by step to (0, k s): 2 k + 2 corners.
  constexpr int k = 99;
  constexpr double s = 100;
  std::vector<Point3d> out{{0, 0}};
  for (int i = 0; i < k; ++i) {
    out.push_back({(k - i) * s, i * s});
    out.push_back({(k - i) * s, (i + 1) * s});
  }
  out.push_back({0, k * s});
  return out;
}

std::vector<Point3d> star() {
  std::vector<Point3d> out;
  for (int i = 0; i < 200; ++i) {
    const double a = 2 * M_PI * i / 200, r = i % 2 ? 9000 : 10000;
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

void BM_PointingA200VertexOutline(benchmark::State& state) {
  const bool stairs = state.range(0) == 0;
  bench::ModuleBenchHost& plan = bench::keptHost(stairs ? "staircase" : "star", [stairs] {
    auto made = std::make_unique<bench::ModuleBenchHost>("Arvex", 0);
    made->run("-layer n ROOMS \n");
    auto outline = std::make_unique<host::db::LwPolyline>();
    for (const Point3d& p : stairs ? staircase() : star())
      outline->addVertex({p.x, p.y});
    outline->setClosed(true);
    outline->setLayer("ROOMS");
    host::db::ObjectId id;
    made->db().appendEntity(std::move(outline), id);
    openAreaList(*made);
    return made;
  });
  // On an edge of the outline (the first one's middle), then a point inside it.
  const std::vector<Point3d> corners = stairs ? staircase() : star();
  const std::string edge =
      bench::at((corners[0].x + corners[1].x) / 2, (corners[0].y + corners[1].y) / 2);
  const std::string inside = stairs ? bench::at(100, 100) : bench::at(0, 0);
  for (auto _ : state) {
    if (!plan.run("QvPointingArea\n" + edge + "\n" + inside + "\n\n"))
      state.SkipWithError("the pointing area command failed");
    state.PauseTiming();
    eraseBoundaries(plan.db());
    state.ResumeTiming();
  }
  state.SetLabel(stairs ? "staircase" : "star");
}
BENCHMARK(BM_PointingA200VertexOutline)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN()
