// Reading and writing a 1,000,000-entity plan as DXF, peak memory of the read, window queries of
// the spatial index, and saves of small drawings that draw billions of entities.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "bench/plan_generator.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/entity_copy.h"
#include "host/db/object_pool.h"
#include "host/db/spatial_index.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"

namespace {

// Three runs in milliseconds by the wall clock, which is where threads show their gain.
void wallTimeRuns(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}

constexpr std::size_t kEntities = 1000000;

host::db::Database& plan() {
  static host::db::Database* db = [] {
    auto* d = new host::db::Database();
    bench::generatePlan(*d, kEntities);
    return d;
  }();
  return *db;
}

const std::string& planText() {
  static std::string text = [] {
    std::string out;
    host::dxf::writeDxf(plan(), out);
    return out;
  }();
  return text;
}

// Resident set size and its high-water mark, in bytes (Linux /proc).
long procStatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  return -1;
}
void resetPeakRss() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

// Writing into memory, the entities formatted on that many threads (0: as many as the
// process may use, as a save does).
void BM_WriteDxf(benchmark::State& state) {
  host::db::Database& db = plan();
  host::dxf::WriteOptions options;
  options.threads = unsigned(state.range(0));
  std::string out;
  for (auto _ : state) {
    out.clear();
    host::dxf::writeDxf(db, out, host::dxf::DxfVersion::kAsDrawing, options);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(out.size()));
  state.counters["file_MB"] = double(out.size()) / 1e6;
}
BENCHMARK(BM_WriteDxf)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Apply(wallTimeRuns);

// A save: streamed to a temporary beside the file, flushed to disk and renamed.
void BM_WriteDxfFile(benchmark::State& state) {
  host::db::Database& db = plan();
  const std::string path = "/tmp/qv_bench_saved.dxf";
  for (auto _ : state)
    if (host::dxf::writeDxfFile(db, path) != host::ErrorStatus::eOk)
      state.SkipWithError("save failed");
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(planText().size()));
  std::remove(path.c_str());
}
BENCHMARK(BM_WriteDxfFile)->Apply(wallTimeRuns);

const std::string& planFile() {
  static std::string path = [] {
    std::string p = "/tmp/qv_bench_plan.dxf";
    std::ofstream(p, std::ios::binary) << planText();
    return p;
  }();
  return path;
}

// The plan's text read from memory once an iteration.
void readPlanText(benchmark::State& state, const host::dxf::ReadOptions& options) {
  const std::string& text = planText();
  for (auto _ : state) {
    host::dxf::ReadResult r = host::dxf::readDxf(text, options);
    if (!r.db) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(r.db.get());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void BM_ReadDxf(benchmark::State& state) {
  readPlanText(state, {});
}
// Wall time: the ENTITIES section is decoded on other threads too.
BENCHMARK(BM_ReadDxf)->Apply(wallTimeRuns);

// The same read with the ENTITIES section decoded on the reading thread (Arg 0) or on that
// many threads of its own: what the threads gain on this machine, in the same run.
void BM_ReadDxfThreads(benchmark::State& state) {
  host::dxf::ReadOptions options;
  if (state.range(0) == 0) options.threadedFrom = std::size_t(-1);
  options.threads = unsigned(state.range(0));
  readPlanText(state, options);
}
BENCHMARK(BM_ReadDxfThreads)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Apply(wallTimeRuns);

// Reading a file streams it: the process holds the drawing, not the file.
void BM_ReadDxfFile(benchmark::State& state) {
  const std::string& path = planFile();
  const double size = double(planText().size());
  double peakRatio = 0, keptRatio = 0;
  for (auto _ : state) {
    // Memory freed by earlier benchmarks goes back to the system first, so that the read
    // cannot hide in it.
    malloc_trim(0);
    long before = procStatusKb("VmRSS:");
    // The object pool keeps the memory of freed objects, resident: the read may reuse it, so
    // it counts as the read's (an upper bound).
    host::db::ObjectPoolUsage pool = host::db::objectPoolUsage();
    before -= long((pool.reserved - pool.inUse) / 1024);
    resetPeakRss();
    host::dxf::ReadResult r = host::dxf::readDxfFile(path);
    long peak = procStatusKb("VmHWM:");
    if (!r.db) state.SkipWithError("read failed");
    peakRatio = std::max(peakRatio, double(peak - before) * 1024 / size);
    // What the drawing itself holds once read, the pool's unused memory counted out.
    malloc_trim(0);
    pool = host::db::objectPoolUsage();
    long kept = procStatusKb("VmRSS:") - long((pool.reserved - pool.inUse) / 1024);
    keptRatio = std::max(keptRatio, double(kept - before) * 1024 / size);
    benchmark::DoNotOptimize(r.db.get());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
  state.counters["peak_memory_per_file_byte"] = peakRatio;
  state.counters["drawing_memory_per_file_byte"] = keptRatio;
}
BENCHMARK(BM_ReadDxfFile)->Apply(wallTimeRuns);

// Open and save: the file read, then written beside itself.
void BM_RoundTrip(benchmark::State& state) {
  const std::string& path = planFile();
  const std::string saved = "/tmp/qv_bench_round_trip.dxf";
  for (auto _ : state) {
    host::dxf::ReadResult r = host::dxf::readDxfFile(path);
    if (!r.db || host::dxf::writeDxfFile(*r.db, saved) != host::ErrorStatus::eOk)
      state.SkipWithError("round trip failed");
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(planText().size()));
  std::remove(saved.c_str());
}
BENCHMARK(BM_RoundTrip)->Apply(wallTimeRuns);

void addTo(host::db::Database& db, const char* kind, const host::db::TypedValues& groups,
           host::db::ObjectId block = {}) {
  host::db::ObjectId id;
  db.appendEntity(host::db::makeEntity(kind, groups, &db), id, block);
}

host::db::ObjectId addBlock(host::db::Database& db, const std::string& name) {
  auto block = std::make_unique<host::db::BlockTableRecord>();
  block->setName(name);
  return host::db::addRecordTo(db, db.blockTableId(), std::move(block));
}

// Arg 0: one MINSERT of 32767 x 32767 copies of a line (a file of 1 KB); Arg 1: seven levels of
// blocks, each inserting the one below ten times (23 KB). A save leaves the preview out once it
// has drawn its budget: it should take well under 2 s and 300 MB.
void BM_SaveDrawingThatDrawsBillions(benchmark::State& state) {
  using host::geom::Point3d;
  host::db::Database db;
  const host::db::TypedValues line{{10, Point3d(0, 0, 0)}, {11, Point3d(1, 0, 0)}};
  if (state.range(0) == 0) {
    addTo(db, "LINE", line, addBlock(db, "CELL"));
    addTo(db, "MINSERT",
          {{2, "CELL"}, {10, Point3d(0, 0, 0)}, {70, 32767}, {71, 32767}, {44, 2.0}, {45, 2.0}});
  } else {
    addTo(db, "LINE", line, addBlock(db, "L0"));
    for (int level = 1; level <= 7; ++level) {
      const host::db::ObjectId block = addBlock(db, "L" + std::to_string(level));
      for (int i = 0; i < 10; ++i)
        addTo(db, "INSERT", {{2, "L" + std::to_string(level - 1)}, {10, Point3d(i * 2, level, 0)}},
              block);
    }
    addTo(db, "INSERT", {{2, "L7"}, {10, Point3d(0, 0, 0)}});
  }
  const std::string path = "/tmp/qv_bench_billions.dxf";
  long peakMb = 0;
  for (auto _ : state) {
    malloc_trim(0);
    const long before = procStatusKb("VmRSS:");
    resetPeakRss();
    if (host::dxf::writeDxfFile(db, path) != host::ErrorStatus::eOk)
      state.SkipWithError("save failed");
    peakMb = std::max(peakMb, (procStatusKb("VmHWM:") - before) / 1024);
  }
  state.counters["peak_MB"] = double(peakMb);
  std::remove(path.c_str());
}
BENCHMARK(BM_SaveDrawingThatDrawsBillions)->Arg(0)->Arg(1)->Apply(wallTimeRuns);

void BM_WindowQuery(benchmark::State& state) {
  const host::db::SpatialIndex& index = plan().spatialIndex();
  // The index is packed at its first query after a read: that is the read's work, not a query's.
  benchmark::DoNotOptimize(index.window({0, 0}, {1, 1}));
  std::mt19937 rng(7);
  const double side = double(state.range(0));
  std::uniform_real_distribution<double> pos(0, bench::kSiteSize - side);
  std::size_t found = 0, queries = 0;
  for (auto _ : state) {
    double x = pos(rng), y = pos(rng);
    auto ids = index.window({x, y}, {x + side, y + side});
    found += ids.size();
    ++queries;
    benchmark::DoNotOptimize(ids.data());
  }
  state.counters["entities_per_query"] = double(found) / double(queries);
}
BENCHMARK(BM_WindowQuery)->Arg(2700)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
