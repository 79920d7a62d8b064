// -BOUNDARY at a point inside one room of a plan of 100,000 wall lines (target: under 20 ms;
// the curves come from a window around the point that grows until it holds the room), and
// HATCH "U" with spacing 100 in a 10 m x 10 m room (target: under 5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench/command_run.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"

namespace {

using host::editor::InputToken;
using host::geom::Point3d;

void eraseLast(host::db::Database& db) {
  host::db::DbObject* o = nullptr;
  if (db.openObject(o, db.lastEntity(), host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk)
    return;
  o->erase();
  o->close();
}

// Rooms of 4800 x 4800 on a 5000 grid, each of four wall lines: 158 x 158 rooms.
constexpr int kRooms = 158;
constexpr double kGrid = 5000, kRoom = 4800;

void BM_BoundaryInARoomOf100kLines(benchmark::State& state) {
  bench::CommandSession commands;
  host::db::Database& db = commands.db();
  db.setIndexing(false);
  for (int i = 0; i < kRooms; ++i)
    for (int j = 0; j < kRooms; ++j) {
      double x = i * kGrid, y = j * kGrid;
      const Point3d c[] = {{x, y}, {x + kRoom, y}, {x + kRoom, y + kRoom}, {x, y + kRoom}};
      for (int k = 0; k < 4; ++k) {
        host::db::ObjectId id;
        db.appendEntity(std::make_unique<host::db::Line>(c[k], c[(k + 1) % 4]), id);
      }
    }
  db.setIndexing(true);
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> room(0, kRooms - 1);
  for (auto _ : state) {
    Point3d inside(room(rng) * kGrid + 1000, room(rng) * kGrid + 1700);
    commands.run({InputToken::typed("-BOUNDARY"), InputToken::of(inside), InputToken::enter()},
                 state);
    state.PauseTiming();
    eraseLast(db);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BoundaryInARoomOf100kLines)->Unit(benchmark::kMillisecond);

void BM_UserHatchOfA10mRoom(benchmark::State& state) {
  bench::CommandSession commands;
  host::db::Database& db = commands.db();
  auto pl = std::make_unique<host::db::LwPolyline>();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10000.0, 0.0}, {10000.0, 10000.0}, {0.0, 10000.0}})
    pl->addVertex({x, y});
  pl->setClosed(true);
  host::db::ObjectId room;
  db.appendEntity(std::move(pl), room);
  for (auto _ : state) {
    commands.run({InputToken::typed("HATCH"), InputToken::typed("U"), InputToken::typed("0"),
                  InputToken::typed("100"), InputToken::typed("N"), InputToken::of(room),
                  InputToken::enter()},
                 state);
    state.PauseTiming();
    eraseLast(db);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UserHatchOfA10mRoom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
