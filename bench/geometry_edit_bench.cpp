// TRIM with two cutting edges on the 1,000,000-entity plan (target: under 5 ms; the edges near
// the object come from the spatial index), and OFFSET of a closed 1,000-vertex polyline with
// bulges (target: under 5 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "bench/command_run.h"
#include "bench/plan_generator.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"

namespace {

using host::editor::InputToken;
using host::geom::Point3d;

host::db::ObjectId addLine(host::db::Database& db, Point3d a, Point3d b) {
  host::db::ObjectId id;
  db.appendEntity(std::make_unique<host::db::Line>(a, b), id);
  return id;
}

void BM_TrimTwoEdgesOnAMillionEntities(benchmark::State& state) {
  bench::CommandSession commands;
  host::db::Database& db = commands.db();
  bench::generatePlan(db, 1000000);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> site(0, bench::kSiteSize - 2000);
  for (auto _ : state) {
    state.PauseTiming();
    double x = site(rng), y = site(rng);
    host::db::ObjectId object = addLine(db, {x, y}, {x + 1000, y});
    host::db::ObjectId left = addLine(db, {x + 300, y - 100}, {x + 300, y + 100});
    host::db::ObjectId right = addLine(db, {x + 700, y - 100}, {x + 700, y + 100});
    state.ResumeTiming();
    commands.run({InputToken::typed("TRIM"), InputToken::of(left), InputToken::of(right),
                  InputToken::enter(), InputToken::pick(object, {x + 500, y}), InputToken::enter()},
                 state);
  }
}
BENCHMARK(BM_TrimTwoEdgesOnAMillionEntities)->Unit(benchmark::kMillisecond);

void BM_OffsetThousandVertexPolyline(benchmark::State& state) {
  bench::CommandSession commands;
  host::db::Database& db = commands.db();
  // A closed wavy ring: 1000 vertices round a circle, every other segment bulged.
  auto pl = std::make_unique<host::db::LwPolyline>();
  const int n = 1000;
  const double r = 100000;
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n;
    pl->addVertex({r * std::cos(a), r * std::sin(a)}, i % 2 ? 0.2 : 0);
  }
  pl->setClosed(true);
  host::db::ObjectId id;
  db.appendEntity(std::move(pl), id);
  for (auto _ : state)
    commands.run({InputToken::typed("OFFSET"), InputToken::of(100.0), InputToken::pick(id, {r, 0}),
                  InputToken::of(Point3d(r - 1000, 0)), InputToken::enter()},
                 state);
}
BENCHMARK(BM_OffsetThousandVertexPolyline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
