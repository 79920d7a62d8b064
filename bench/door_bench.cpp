// One door placed by each method of DOORPLANDRAW (one point, hinge and direction, two points
// across the wall) into a wall of the generated 1,000,000-entity plan, the command and its
// dialog included (target: under 50 ms a door); the picks' selections use the spatial index.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "apps/qvhost/host_program.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/spatial_index.h"
#include "host/editor/script_reader.h"
#include "host/editor/session.h"
#include "host/os/registry.h"
#include "host/ui/presenter.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"

namespace {

namespace fs = std::filesystem;

// A throw-away install with the layer assignment table, its record in a registry of its own,
// a session with the door module and a plan of `count` entities crossed by a wall along X.
struct DoorBench {
  fs::path root;
  qvhost::HostProgram program;
  host::ui::ScriptedPresenter presenter;
  static constexpr double kWallY = bench::kSiteSize / 2;

  explicit DoorBench(std::size_t count) {
    root = fs::temp_directory_path() / ("qvdoorbench-" + std::to_string(::getpid()));
    fs::create_directories(root / "Info");
    fs::copy_file(fs::path(QV_SOURCE_DIR) / "data" / "Info" / "Default.lah",
                  root / "Info" / "Default.lah", fs::copy_options::overwrite_existing);
    ::setenv("QV_REGISTRY", (root / "registry").c_str(), 1);
    auto hklm = host::os::Registry::open(host::os::Hive::kLocalMachine, root / "registry");
    hklm.setString("SOFTWARE\\VELNOX\\Quarvent", "Location", root.string());
    host::ui::setPresenter(&presenter);
    host::ui::installScriptDirectives(&presenter);
    program.modules().setFolder(QV_MODULE_BUILD_DIR);
    host::editor::Document& doc = program.session().newDocument();
    host::db::Database& db = doc.database();
    bench::generatePlan(db, count);
    std::string error;
    program.modules().load("QvDoor", &error);
    run("-layer n WAL \n");
    for (double y : {kWallY, kWallY + 200}) {
      auto face = std::make_unique<host::db::Line>(host::geom::Point3d(0, y, 0),
                                                   host::geom::Point3d(bench::kSiteSize, y, 0));
      face->setLayer(db.findRecord(host::db::Database::kLayerTable, "WAL"));
      host::db::ObjectId id;
      db.appendEntity(std::move(face), id);
    }
    db.spatialIndex().size();
  }
  ~DoorBench() {
    program.modules().unloadAll();
    host::ui::installScriptDirectives(nullptr);
    host::ui::setPresenter(nullptr);
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  bool run(const std::string& text) {
    host::editor::ScriptInput input(text, "door.scr");
    program.session().pushInput(input);
    std::string error;
    bool ok = program.session().run(&error);
    program.session().popInput();
    return ok;
  }
};

std::string at(double x, double y) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f,%.3f", x, y);
  return buf;
}

// range(0): the method. Each iteration runs the command for one door 1,500 further along.
void BM_PlaceDoor(benchmark::State& state) {
  static std::unique_ptr<DoorBench> plan;
  if (!plan) plan = std::make_unique<DoorBench>(1000000);
  const int method = static_cast<int>(state.range(0));
  const double y = DoorBench::kWallY;
  double x = 1000 + method * 60000;
  host::db::Database& db = *plan->program.session().workingDatabase();
  const std::size_t before = db.modelSpaceEntities().size();
  for (auto _ : state) {
    std::string script = "#dialog 164\n#select 1081 " + std::to_string(method) + "\n#close 1\n";
    script += "doorPlanDraw\n";
    if (method == 0) script += at(x, y) + "\n";
    if (method == 1) script += at(x, y) + "\n" + at(x + 500, y) + "\n\n";
    if (method == 2) script += at(x, y - 100) + "\n" + at(x, y + 300) + "\n2\n";
    script += "\n";
    if (!plan->run(script)) state.SkipWithError("the door script failed");
    x += 1500;
  }
  // Each door leaves its leaf, the jambs and the wall's pieces.
  if (db.modelSpaceEntities().size() < before + 4 * std::size_t(state.iterations()))
    state.SkipWithError("the doors were not drawn");
}
BENCHMARK(BM_PlaceDoor)->Arg(0)->Arg(1)->Arg(2)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
