// The text tools' bulk changes over 100,000 selected texts (target: under 1 s each; 0.3 to
// 0.4 s measured on a busy machine): the selection of every TEXT and MTEXT, and each text
// opened, changed and closed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "host/db/database.h"
#include "host/db/mtext.h"
#include "host/db/text.h"

namespace {

constexpr int kTexts = 100000;

bench::ModuleBenchHost& textPlan() {
  return bench::keptHost("letterkit", [] {
    auto plan = std::make_unique<bench::ModuleBenchHost>("Letterkit", 0);
    host::db::Database& db = plan->db();
    for (int i = 0; i < kTexts; ++i) {
      const host::geom::Point3d at{double(i % 300) * 2000, double(i / 300) * 1000, 0};
      std::unique_ptr<host::db::Entity> e;
      if (i % 10 == 0) {
        e = std::make_unique<host::db::MText>(at, "{\\Farial|b0;room} \\H2.5x;" + std::to_string(i),
                                              250);
      } else {
        e = std::make_unique<host::db::Text>(at, "room " + std::to_string(i), 250);
      }
      e->setDatabaseDefaults(db);
      host::db::ObjectId id;
      db.appendEntity(std::move(e), id);
    }
    return plan;
  });
}

void runChange(benchmark::State& state, const std::string& first, const std::string& second) {
  bench::ModuleBenchHost& plan = textPlan();
  bool flip = false;
  for (auto _ : state) {
    if (!plan.run((flip ? second : first))) state.SkipWithError("the command failed");
    flip = !flip;
  }
}

void BM_CharChange(benchmark::State& state) {
  runChange(state, "CharChange\nU\nALL\n\n", "CharChange\nF\nALL\n\n");
}
void BM_TextAllSame(benchmark::State& state) {
  runChange(state, "Text_All_Same\nALL\n\nEQ\n", "Text_All_Same\nALL\n\nroom\n");
}
void BM_TextScaleChange(benchmark::State& state) {
  runChange(state, "TextScaleChange\nALL\n\n2\n", "TextScaleChange\nALL\n\n0.5\n");
}
void BM_TextSizeModify(benchmark::State& state) {
  runChange(state, "Text_Size_Modify\nALL\n\n300\n", "Text_Size_Modify\nALL\n\n250\n");
}
BENCHMARK(BM_CharChange)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextAllSame)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextScaleChange)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextSizeModify)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN()
