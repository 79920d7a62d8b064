// Writing the eleven titles of the shipped A3 form, inserted at scale 100, on the generated
// plan of 1,000,000 entities (target: under 50 ms): each box's texts found by a query of the
// spatial index, the earlier titles erased and written again (4.4 ms measured under a load of
// 27 on 8 cores).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "forms/borderix_settings.h"
#include "host/db/database.h"

namespace {

bool inserted = false;

bench::ModuleBenchHost& formPlan() {
  return bench::keptHost("forms", [] {
    auto plan = std::make_unique<bench::ModuleBenchHost>("QvBorderix", 1000000);
    const std::string form = std::string(QV_SOURCE_DIR) + "/data/Libr/FORM/A3FORM.dwg";
    CRegistrySettings& store = qv::forms::borderixSettings();
    store.WriteString("FormList", "Form0", form).report();
    store.WriteInt("FormList", "Count", 1).report();
    store.WriteString("FormList", "CurForm", form).report();
    std::string fields;
    for (int edit : {108, 109, 110, 111, 112, 113, 114, 116, 117, 118})
      fields += "#set " + std::to_string(edit) + " 쿼벤트 " + std::to_string(edit) + "\n";
    inserted = plan->run("BORDERIX\n#window 101\n" + fields + "#set 115 100\n#click 1\n#end\n\n");
    inserted =
        inserted && !plan->db().findRecord(host::db::Database::kBlockTable, "A3FORM").isNull();
    return plan;
  });
}

void BM_WriteAllTitles(benchmark::State& state) {
  bench::ModuleBenchHost& plan = formPlan();
  if (!inserted) state.SkipWithError("the form was not inserted");
  for (auto _ : state) {
    if (!plan.run("#window 101\n#click 3000\n#end\n")) {
      state.SkipWithError("the titles were not written");
      break;
    }
  }
}
BENCHMARK(BM_WriteAllTitles)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN();
