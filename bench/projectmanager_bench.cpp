// The project manager's drawing list on a work folder of 5,000 drawings with their drawing
// information files (targets: the folder listed in under 1 s; a row change, which writes one
// information file, reads the next memo and updates the preview, in under 10 ms), and the
// preview window drawing a plan of 1,000,000 entities into 1000 x 800 pixels (under 1 s).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/plan_generator.h"
#include "host/db/database.h"
#include "host/dxf/dxf_writer.h"
#include "projectmanager/drawing_store.h"
#include "projectmanager/main_frame.h"
#include "projectmanager/open_dwg_view.h"
#include "projectmanager/project_ids.h"
#include "runtime/registry_settings.h"

namespace {

namespace fs = std::filesystem;
constexpr int kDrawings = 5000;

const fs::path& workFolder() {
  static const fs::path folder = [] {
    const fs::path f = fs::temp_directory_path() / ("qv_pm_bench_" + std::to_string(::getpid()));
    fs::create_directories(f / "registry");
    ::setenv("QV_REGISTRY", (f / "registry").c_str(), 1);
    qv::applicationProfile().SetBaseKey(host::os::Hive::kCurrentUser, qv::pm::kProfileKey);
    for (int i = 0; i < kDrawings; ++i) {
      DrawingInfoRecord r;
      r.folder = f.string();
      r.fileTitle = "plan" + std::to_string(i);
      r.title = "평면도 " + std::to_string(i);
      r.classText = i % 3 ? "계획" : "허가";
      r.memo = "검토 메모 " + std::to_string(i) + "\r\n둘째 줄";
      std::ofstream(f / (r.fileTitle + ".dwg"), std::ios::binary)
          << "AC1014" << std::string(200, '\0');
      WriteDwgInfoFile(r).shown();
    }
    return f;
  }();
  static const bool removedAtExit = [] {
    return std::atexit([] { fs::remove_all(workFolder()); }) == 0;
  }();
  (void)removedAtExit;
  return folder;
}

void BM_ListWorkFolder(benchmark::State& state) {
  const fs::path& folder = workFolder();
  qv::pm::DrawingStore store;
  for (auto _ : state) {
    store.LoadFolderDrawings(folder.string());
    benchmark::DoNotOptimize(store.folderList().size());
  }
}
BENCHMARK(BM_ListWorkFolder)->Unit(benchmark::kMillisecond);

void BM_RowChange(benchmark::State& state) {
  const fs::path& folder = workFolder();
  qv::pm::DrawingStore store;
  qv::pm::CadWindows windows;
  qv::pm::CMainFrame frame(store, windows);
  frame.OnCreate();
  frame.sendMessage(qv::pm::kMsgTabChanged, qv::pm::DrawingStore::kWorkFolder, 0);
  std::string path = folder.string();
  frame.sendMessage(qv::pm::kMsgFolderChosen, reinterpret_cast<std::uintptr_t>(&path), 0);
  int row = 0;
  for (auto _ : state) {
    frame.setItemText(qv::pm::kMemoEdit, "바뀐 메모 " + std::to_string(row));
    row = (row + 1) % kDrawings;
    frame.View().SelectRow(row);
  }
}
BENCHMARK(BM_RowChange)->Unit(benchmark::kMillisecond);

void BM_PreviewDrawsAMillionEntities(benchmark::State& state) {
  const fs::path plan = workFolder() / "million.dxf";
  if (!fs::exists(plan)) {
    host::db::Database db;
    bench::generatePlan(db, 1'000'000);
    if (host::dxf::writeDxfFile(db, plan) != host::ErrorStatus::eOk) {
      state.SkipWithError("the plan could not be written");
      return;
    }
  }
  qv::pm::COpenDwgView view(1000, 800);
  view.OnOpenMessage(plan.string());
  if (!view.Loaded()) {
    state.SkipWithError("the plan could not be read");
    return;
  }
  for (auto _ : state) {
    view.FitAndDraw();
    benchmark::DoNotOptimize(view.Picture().pixels.data());
  }
}
BENCHMARK(BM_PreviewDrawsAMillionEntities)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
