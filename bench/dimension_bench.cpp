// A dimension command's preparation: the settings file read, the four end
// blocks refreshed and the dimension variables set, in the generated
// 1,000,000-entity plan and in an empty drawing (target: under 5 ms, whatever
// the size of the drawing). The command stops at its first prompt, so nothing
// else is measured. The editing tools: the automatic reset of 500 stacked
// dimensions among 50,000 (target: under 1 s), and the union of a chain of 200
// (target: under 1 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "host/db/database.h"
#include "host/db/dimension.h"

namespace {

void BM_DimensionPreparation(benchmark::State& state) {
  const std::size_t count = std::size_t(state.range(0));
  bench::ModuleBenchHost* plan = &bench::keptHost("dimension" + std::to_string(count), [count] {
    return std::make_unique<bench::ModuleBenchHost>("Mensor", count);
  });
  for (auto _ : state)
    if (!plan->run("QvDimPointDrawH\n\n")) state.SkipWithError("the dimension command failed");
  if (plan->db().findRecord(host::db::Database::kBlockTable, "Z_ARROW").isNull())
    state.SkipWithError("the end blocks were not made");
}
BENCHMARK(BM_DimensionPreparation)
    ->Arg(0)
    ->Arg(1000000)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// A rotated dimension from (x1, 0) to (x2, 0) with its line on y and its
// picture, as a drawing holds it: its extents are those of its lines and text.
void addDimension(host::db::Database& db, double x1, double x2, double y) {
  auto d = std::make_unique<host::db::Dimension>(host::db::Dimension::Type::kRotated);
  d->setDatabaseDefaults(db);
  d->setPoint(13, {x1, 0, 0});
  d->setPoint(14, {x2, 0, 0});
  d->setPoint(10, {x2, y, 0});
  host::db::ObjectId id;
  if (db.appendEntity(std::move(d), id) != host::ErrorStatus::eOk) return;
  host::db::Dimension* made = nullptr;
  if (db.open(made, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) return;
  made->recomputeDimensionBlock();
  made->close();
}

void BM_DimensionResetAutomatic(benchmark::State& state) {
  bench::ModuleBenchHost* plan = &bench::keptHost("dimension-reset", [] {
    auto host = std::make_unique<bench::ModuleBenchHost>("Mensor", 0);
    host->run("QvDimPointDrawH\n\n");
    // 49,500 dimensions far off, and 100 stacks of five at the origin.
    for (int i = 0; i < 49500; ++i)
      addDimension(host->db(), 1e6 + i * 1000.0, 1e6 + i * 1000.0 + 900, 800 + (i % 7) * 100);
    for (int c = 0; c < 100; ++c)
      for (double y : {1000.0, 1200.0, 1400.0, 1700.0, 2100.0})
        addDimension(host->db(), c * 10000.0, c * 10000.0 + 3000, y);
    return host;
  });
  const std::string select =
      "c\n" + bench::at(-500, -500) + "\n" + bench::at(995000, 5000) + "\n\n";
  for (auto _ : state)
    if (!plan->run("QvDimReset\n\nA\n" + select)) state.SkipWithError("the reset failed");
}
BENCHMARK(BM_DimensionResetAutomatic)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_DimensionUnionChain(benchmark::State& state) {
  bench::ModuleBenchHost* plan = &bench::keptHost("dimension-union", [] {
    auto host = std::make_unique<bench::ModuleBenchHost>("Mensor", 0);
    host->run("QvDimPointDrawH\n\n");
    return host;
  });
  for (auto _ : state) {
    state.PauseTiming();
    plan->run("erase all \n");
    for (int i = 0; i < 200; ++i)
      addDimension(plan->db(), i * 1000.0, i * 1000.0 + 1000, 1000);
    state.ResumeTiming();
    if (!plan->run("QvDimUnion\nall\n\n")) state.SkipWithError("the union failed");
  }
}
BENCHMARK(BM_DimensionUnionChain)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN()
