// The layer tools:
// - QvLayerExceptOff by one pick in a drawing of 500 layers, the layer manager window open and
//   refreshing its rows on every layer turned off (target: under 200 ms);
// - the layer controller's conversion run (QvLayerConv, its convert button) in the generated
//   1,000,000-entity plan, 20 plan layers merged into 20 existing ones, their entities moved and
//   the emptied sources erased (target: under 2 s).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/os/ini_file.h"

namespace {

namespace fs = std::filesystem;
using host::db::Database;
using host::db::LayerTableRecord;
using host::db::ObjectId;

constexpr int kLayers = 500;

std::string layerName(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "L%03d", i);
  return buf;
}

int layersOff(Database& db) {
  int off = 0;
  for (int i = 0; i < kLayers; ++i) {
    const auto* l = dynamic_cast<const LayerTableRecord*>(
        db.peek(db.findRecord(Database::kLayerTable, layerName(i))));
    off += l && l->isOff();
  }
  return off;
}

void turnAllOn(Database& db) {
  for (int i = 0; i < kLayers; ++i) {
    LayerTableRecord* l = nullptr;
    if (db.open(l, db.findRecord(Database::kLayerTable, layerName(i)),
                host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk)
      continue;
    l->setOff(false);
    l->close();
  }
}

// Layer i holds one line from (0, 100 i) to (1000, 100 i); the pick is on layer L000's line.
void BM_LayerExceptOffWithTheWindowOpen(benchmark::State& state) {
  bench::ModuleBenchHost& plan = bench::keptHost("except off", [] {
    auto made = std::make_unique<bench::ModuleBenchHost>("QvLayerMgr", 0);
    for (int i = 0; i < kLayers; ++i)
      made->addLine(layerName(i), {0, 100.0 * i}, {1000, 100.0 * i});
    if (!made->run("QvLayerMgr\n#window 129\n#end\n"))
      std::fprintf(stderr, "the layer manager window did not open\n");
    return made;
  });
  for (auto _ : state) {
    if (!plan.run("QvLayerExceptOff\n" + bench::at(500, 0) + "\n\n")) {
      state.SkipWithError("the command failed");
      break;
    }
    state.PauseTiming();
    if (layersOff(plan.db()) != kLayers - 1) {
      state.SkipWithError("not every other layer is off");
      break;
    }
    turnAllOn(plan.db());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LayerExceptOffWithTheWindowOpen)->Iterations(20)->Unit(benchmark::kMillisecond);

constexpr int kSources = 20;

// The plan's layers are A-PLAN-0, 벽체-1, ... A-PLAN-48, 벽체-49: the even ones up to 38 are the
// sources, each assigned to its own row, whose layer CONV-nn is made beforehand, empty.
std::unique_ptr<bench::ModuleBenchHost> conversionPlan() {
  // The host loads the layer pick library from the build's module folder; the controller is
  // loaded from a folder of its own in the host's install, where its settings file is written.
  auto made = std::make_unique<bench::ModuleBenchHost>("Pickern", 1000000);
  const fs::path root =
      fs::temp_directory_path() / ("qvbench-Pickern-" + std::to_string(::getpid()));
  const fs::path built = QV_MODULE_BUILD_DIR;
  const fs::path modules = root / "2000";
  fs::create_directories(modules);
  fs::create_symlink(built / "QvLayerConv.so", modules / "QvLayerConv.so");
  fs::create_directory_symlink(built / "QvLayerControl", modules / "QvLayerControl");
  made->program().modules().setFolder(modules);
  std::string error;
  if (made->program().modules().load("QvLayerConv", &error) != host::ErrorStatus::eOk)
    std::fprintf(stderr, "QvLayerConv: %s\n", error.c_str());
  std::ofstream list(root / "Default.LAH", std::ios::binary);
  for (int i = 0; i < kSources; ++i) {
    char code[8], target[16];
    std::snprintf(code, sizeof code, "C%02d", i);
    std::snprintf(target, sizeof target, "CONV-%02d", i);
    made->run(std::string("-layer n ") + target + " \n");
    // Code 3, description 33, layer 15 and colour 12 bytes, then the linetype.
    char line[128];
    std::snprintf(line, sizeof line, "%-3s%-33s%-15s%-12dCONTINUOUS\r\n", code, "BENCH", target,
                  1 + i % 7);
    list << line;
    host::os::writeProfileString("Default", code, "A-PLAN-" + std::to_string(2 * i),
                                 modules / "QVLayerInfo.INI");
  }
  return made;
}

void BM_ConvertLayersIn1MPlan(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<bench::ModuleBenchHost> plan = conversionPlan();
    state.ResumeTiming();
    if (!plan->run("#dialog 도면층 제어기\n#click 1011\nLayerConv\n")) {
      state.SkipWithError("the conversion failed");
      break;
    }
    state.PauseTiming();
    for (int i = 0; i < kSources; ++i)
      if (!plan->db()
               .findRecord(Database::kLayerTable, "A-PLAN-" + std::to_string(2 * i))
               .isNull()) {
        state.SkipWithError("a source layer is left");
        break;
      }
    plan.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ConvertLayersIn1MPlan)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN()
