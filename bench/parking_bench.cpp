// A row of 10,000 numbered A type stalls (about 30,000 entities: outlines, numbers and their
// circles) drawn by the parking command in the generated 1,000,000-entity plan, the dialog and
// the undo journal included (target: under 1 s a row).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"

namespace {

constexpr int kStalls = 10000;
constexpr double kStallWidth = 2300;

// Each iteration draws one row 10,000 further up.
void BM_ParkingRow(benchmark::State& state) {
  bench::ModuleBenchHost* plan = &bench::keptHost(
      "parking", [] { return std::make_unique<bench::ModuleBenchHost>("Qv90Draw1", 1000000); });
  host::db::Database& db = plan->db();
  const std::size_t before = db.modelSpaceEntities().size();
  double y = 0;
  for (auto _ : state) {
    const std::string script = "#dialog 133\n#close 1\nQvParkingDraw\n" + bench::at(0, y) + "\n" +
                               bench::at(kStalls * kStallWidth, y) + "\n\n";
    if (!plan->run(script)) state.SkipWithError("the parking script failed");
    y += 10000;
  }
  if (db.modelSpaceEntities().size() < before + 3 * kStalls * std::size_t(state.iterations()))
    state.SkipWithError("the stalls were not drawn");
}
BENCHMARK(BM_ParkingRow)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN()
