// What the benchmarks of a module's command run in: a throw-away install with the data files
// and dialogs, its record in a registry of its own, a session with the module loaded from the
// build's module folder, a scripted presenter for its dialogs and a generated plan.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/qvhost/host_program.h"
#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "host/ui/scripted_presenter.h"

namespace bench {

class ModuleBenchHost {
 public:
  // The plan of `count` entities; `module` loaded ("QvDoor").
  ModuleBenchHost(const std::string& module, std::size_t count);
  ~ModuleBenchHost();
  ModuleBenchHost(const ModuleBenchHost&) = delete;
  ModuleBenchHost& operator=(const ModuleBenchHost&) = delete;

  qvhost::HostProgram& program() { return program_; }
  host::db::Database& db();
  // Runs a script (dialog directives included); false when it stopped half-way.
  bool run(const std::string& text);
  // A LINE on the layer (made when missing), indexed at once.
  host::db::ObjectId addLine(const std::string& layer, const host::geom::Point3d& a,
                             const host::geom::Point3d& b);
  // A room walled by WAL lines from corner to corner (closed), the plan's entities crossing a
  // window 100 beyond the corners erased first: an island inside would change what is measured.
  void addRoom(const std::vector<host::geom::Point3d>& corners);
  // Such a room of width x height, its lower left corner at the middle of the site.
  void addRoom(double width, double height);
  // Runs the script `scriptAt(i)` makes for each iteration i (from 0) of the benchmark; one
  // that stops skips the benchmark with `failed`.
  void runEach(benchmark::State& state, const std::function<std::string(int)>& scriptAt,
               const char* failed);

 private:
  std::filesystem::path root_;
  qvhost::HostProgram program_;
  host::ui::ScriptedPresenter presenter_;
};

// "x,y" with three decimals.
std::string at(double x, double y);

// A host kept from one benchmark to the next under `key`, made by `make` on first use. Kept
// hosts are torn down by QV_MODULE_BENCHMARK_MAIN before the program's statics are: a host
// left to static destruction unloads its module after the LISP dispatcher's map is gone.
ModuleBenchHost& keptHost(const std::string& key,
                          const std::function<std::unique_ptr<ModuleBenchHost>()>& make);
void releaseKeptHosts();

// Runs the benchmarks, then releases the kept hosts; the exit status is 0 when they ran.
int runModuleBenchmarks(int argc, char** argv);

}  // namespace bench

#define QV_MODULE_BENCHMARK_MAIN()                 \
  int main(int argc, char** argv) {                \
    return bench::runModuleBenchmarks(argc, argv); \
  }
