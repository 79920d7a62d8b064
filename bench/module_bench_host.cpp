#include "bench/module_bench_host.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/plan_generator.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/spatial_index.h"
#include "host/editor/script_reader.h"
#include "host/editor/session.h"
#include "host/os/registry.h"
#include "host/ui/presenter.h"
#include "host/ui/script_directives.h"

namespace bench {

namespace fs = std::filesystem;

ModuleBenchHost::ModuleBenchHost(const std::string& module, std::size_t count) {
  // A module named with its folder ("legacy/QUARVENT") gives its last part to the folder's name.
  root_ = fs::temp_directory_path() /
          ("qvbench-" + fs::path(module).filename().string() + "-" + std::to_string(::getpid()));
  // The data files and the dialogs of the DCL commands.
  fs::create_directories(root_);
  for (const char* folder : {"Info", "Lisp"})
    fs::copy(fs::path(QV_SOURCE_DIR) / "data" / folder, root_ / folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ::setenv("QV_REGISTRY", (root_ / "registry").c_str(), 1);
  auto hklm = host::os::Registry::open(host::os::Hive::kLocalMachine, root_ / "registry");
  hklm.setString("SOFTWARE\\VELNOX\\Quarvent", "Location", root_.string());
  host::ui::setPresenter(&presenter_);
  host::ui::installScriptDirectives(&presenter_);
  program_.modules().setFolder(QV_MODULE_BUILD_DIR);
  host::editor::Document& doc = program_.session().newDocument();
  generatePlan(doc.database(), count);
  std::string error;
  program_.modules().load(module, &error);
}

ModuleBenchHost::~ModuleBenchHost() {
  program_.modules().unloadAll();
  host::ui::installScriptDirectives(nullptr);
  host::ui::setPresenter(nullptr);
  std::error_code ec;
  fs::remove_all(root_, ec);
}

host::db::Database& ModuleBenchHost::db() {
  return *program_.session().workingDatabase();
}

bool ModuleBenchHost::run(const std::string& text) {
  host::editor::ScriptInput input(text, "bench.scr");
  program_.session().pushInput(input);
  std::string error;
  bool ok = program_.session().run(&error);
  program_.session().popInput();
  if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
  return ok;
}

host::db::ObjectId ModuleBenchHost::addLine(const std::string& layer, const host::geom::Point3d& a,
                                            const host::geom::Point3d& b) {
  if (db().findRecord(host::db::Database::kLayerTable, layer).isNull())
    run("-layer n " + layer + " \n");
  auto line = std::make_unique<host::db::Line>(a, b);
  line->setLayer(db().findRecord(host::db::Database::kLayerTable, layer));
  host::db::ObjectId id;
  db().appendEntity(std::move(line), id);
  db().spatialIndex().size();
  return id;
}

void ModuleBenchHost::addRoom(const std::vector<host::geom::Point3d>& corners) {
  host::geom::Point3d low = corners.front(), high = corners.front();
  for (const host::geom::Point3d& c : corners) {
    low = {std::min(low.x, c.x), std::min(low.y, c.y)};
    high = {std::max(high.x, c.x), std::max(high.y, c.y)};
  }
  run("erase c " + at(low.x - 100, low.y - 100) + " " + at(high.x + 100, high.y + 100) + " \n");
  for (std::size_t k = 0; k < corners.size(); ++k)
    addLine("WAL", corners[k], corners[(k + 1) % corners.size()]);
}

void ModuleBenchHost::addRoom(double width, double height) {
  const double x = kSiteSize / 2, y = kSiteSize / 2;
  addRoom({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
}

void ModuleBenchHost::runEach(benchmark::State& state,
                              const std::function<std::string(int)>& scriptAt, const char* failed) {
  int i = 0;
  for (auto _ : state)
    if (!run(scriptAt(i++))) state.SkipWithError(failed);
}

std::string at(double x, double y) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f,%.3f", x, y);
  return buf;
}

namespace {

std::map<std::string, std::unique_ptr<ModuleBenchHost>>& keptHosts() {
  static std::map<std::string, std::unique_ptr<ModuleBenchHost>> hosts;
  return hosts;
}

}  // namespace

ModuleBenchHost& keptHost(const std::string& key,
                          const std::function<std::unique_ptr<ModuleBenchHost>()>& make) {
  std::unique_ptr<ModuleBenchHost>& host = keptHosts()[key];
  if (!host) host = make();
  return *host;
}

void releaseKeptHosts() {
  keptHosts().clear();
}

int runModuleBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  releaseKeptHosts();
  return 0;
}

}  // namespace bench
