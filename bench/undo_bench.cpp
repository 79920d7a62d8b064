// U of one big group: the lines a LISP loop made, all on one spot or each its own, taken back
// whole. The spatial index must let go of equal boxes as fast as of distinct ones.
#include <benchmark/benchmark.h>

#include <memory>

#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/spatial_index.h"
#include "host/db/undo_journal.h"

namespace {

void undoGroupOfLines(benchmark::State& state, bool equal) {
  const auto count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<host::db::Database>();
    db->undo().beginGroup();
    for (std::size_t i = 0; i < count; ++i) {
      const double x = equal ? 0 : double(i % 1000) * 20, y = equal ? 0 : double(i / 1000) * 20;
      host::db::ObjectId id;
      db->appendEntity(std::make_unique<host::db::Line>(host::geom::Point3d(x, y),
                                                        host::geom::Point3d(x + 10, y + 10)),
                       id);
    }
    db->undo().endGroup();
    benchmark::DoNotOptimize(db->spatialIndex().size());
    state.ResumeTiming();
    db->undo().undo(1);
    benchmark::DoNotOptimize(db->spatialIndex().size());
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(count));
}

void BM_UndoGroupOfEqualLines(benchmark::State& state) {
  undoGroupOfLines(state, true);
}
void BM_UndoGroupOfDistinctLines(benchmark::State& state) {
  undoGroupOfLines(state, false);
}

BENCHMARK(BM_UndoGroupOfEqualLines)
    ->Arg(100000)
    ->Arg(150000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoGroupOfDistinctLines)
    ->Arg(100000)
    ->Arg(150000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
