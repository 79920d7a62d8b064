// A dimension command's preparation: the settings file read, the four end blocks refreshed and
// the dimension variables set, in the generated 1,000,000-entity plan and in an empty drawing
// (target: under 5 ms, whatever the size of the drawing). The command stops at its first
// prompt, so nothing else is measured.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "host/db/database.h"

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

}  // namespace

QV_MODULE_BENCHMARK_MAIN()
