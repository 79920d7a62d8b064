// The check behind refusing to erase a layer (any entity on it) on the 1,000,000-entity plan:
// a layer of the plan, found at once, and a new empty layer, which walks the index's layers and
// opens only what the index does not hold.
#include <benchmark/benchmark.h>

#include "bench/plan_generator.h"
#include "host/db/database.h"
#include "host/db/layer_rules.h"
#include "host/db/layer_table_record.h"
#include "host/db/spatial_index.h"

namespace {

host::db::Database& plan() {
  static host::db::Database* db = [] {
    auto* d = new host::db::Database();
    bench::generatePlan(*d, 1000000);
    auto empty = std::make_unique<host::db::LayerTableRecord>();
    empty->setName("EMPTY");
    host::db::addRecordTo(*d, d->layerTableId(), std::move(empty));
    // The index is packed at its first query after the plan is made: not the check's work.
    benchmark::DoNotOptimize(d->spatialIndex().size());
    return d;
  }();
  return *db;
}

void runCheck(benchmark::State& state, const char* layer) {
  host::db::Database& db = plan();
  const host::db::ObjectId id = db.findRecord(host::db::Database::kLayerTable, layer);
  for (auto _ : state)
    benchmark::DoNotOptimize(host::db::layerHasEntities(db, id));
}

void BM_LayerInUse(benchmark::State& state) {
  runCheck(state, "A-PLAN-10");
}
void BM_EmptyLayer(benchmark::State& state) {
  runCheck(state, "EMPTY");
}
BENCHMARK(BM_LayerInUse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyLayer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
