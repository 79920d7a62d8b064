// Crossing-window selections with a layer filter on the 1,000,000-entity plan.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/plan_generator.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/spatial_index.h"
#include "host/editor/selection_filter.h"
#include "host/editor/selection_query.h"

namespace {

constexpr std::size_t kEntities = 1000000;
// A square of this side crosses about 1000 entities of the plan, a tenth of them on the
// layers A-PLAN-10 ... A-PLAN-18.
constexpr double kWindowSide = 5600.0;

host::db::Database& plan() {
  static host::db::Database* db = [] {
    auto* d = new host::db::Database();
    bench::generatePlan(*d, kEntities);
    // The index is packed at its first query after the plan is made: not a selection's work.
    benchmark::DoNotOptimize(d->spatialIndex().window({0, 0}, {1, 1}));
    return d;
  }();
  return *db;
}

std::vector<host::geom::Point2d> windowCorners() {
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> site(0, bench::kSiteSize - kWindowSide);
  std::vector<host::geom::Point2d> out;
  for (int i = 0; i < 256; ++i)
    out.push_back({site(rng), site(rng)});
  return out;
}

void runCrossing(benchmark::State& state, const host::db::TypedValues& filterList) {
  host::db::Database& db = plan();
  host::editor::SelectionFilter filter;
  host::editor::SelectionFilter::compile(filterList, filter);
  const auto corners = windowCorners();
  std::size_t i = 0, selected = 0, queries = 0;
  for (auto _ : state) {
    const host::geom::Point2d lo = corners[i++ % corners.size()];
    const host::geom::Point2d hi{lo.x + kWindowSide, lo.y + kWindowSide};
    host::editor::SelectionQuery query(db, db.modelSpaceId(), &filter);
    auto ids = query.crossing(lo, hi);
    benchmark::DoNotOptimize(ids.data());
    selected += ids.size();
    ++queries;
  }
  state.counters["entities"] = double(selected) / double(queries ? queries : 1);
}

void BM_CrossingWithLayerFilter(benchmark::State& state) {
  runCrossing(state, {{8, "A-PLAN-1*"}});
}
BENCHMARK(BM_CrossingWithLayerFilter)->Unit(benchmark::kMicrosecond);

void BM_CrossingWithKindAndLayerFilter(benchmark::State& state) {
  runCrossing(state, {{0, "LINE,LWPOLYLINE"}, {8, "A-PLAN-1*"}});
}
BENCHMARK(BM_CrossingWithKindAndLayerFilter)->Unit(benchmark::kMicrosecond);

// The filter's share: a layer no entity is on.
void BM_CrossingFilterOnly(benchmark::State& state) {
  runCrossing(state, {{8, "NO-SUCH-LAYER"}});
}
BENCHMARK(BM_CrossingFilterOnly)->Unit(benchmark::kMicrosecond);

void BM_CrossingUnfiltered(benchmark::State& state) {
  runCrossing(state, {});
}
BENCHMARK(BM_CrossingUnfiltered)->Unit(benchmark::kMicrosecond);

void BM_IndexCandidates(benchmark::State& state) {
  host::db::Database& db = plan();
  const auto corners = windowCorners();
  std::size_t i = 0, selected = 0, queries = 0;
  for (auto _ : state) {
    const host::geom::Point2d lo = corners[i++ % corners.size()];
    const host::geom::Point2d hi{lo.x + kWindowSide, lo.y + kWindowSide};
    auto ids = db.spatialIndex().candidates(lo, hi);
    std::size_t layers = 0;
    if (state.range(0))
      for (auto id : ids)
        layers += static_cast<const host::db::Entity*>(db.peek(id))->layerId().slot();
    benchmark::DoNotOptimize(layers);
    selected += ids.size();
    ++queries;
  }
  state.counters["entities"] = double(selected) / double(queries ? queries : 1);
}
BENCHMARK(BM_IndexCandidates)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
