#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "host/db/block_table_record.h"
#include "host/db/chunked_array.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/object_pool.h"
#include "host/db/spatial_index.h"
#include "host/db/undo_journal.h"

using namespace host;
using namespace host::db;
using host::geom::Point3d;

namespace {

TEST(ObjectPool, SizeClassesReuseFreedMemoryAndCountWhatIsAlive) {
  ObjectPool pool;
  std::vector<std::pair<void*, std::size_t>> alive;
  std::set<std::uintptr_t> addresses;
  for (std::size_t size : {1u, 16u, 17u, 168u, 288u, 1000u, 1024u}) {
    for (int i = 0; i < 200; ++i) {
      void* p = pool.allocate(size);
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % ObjectPool::kGrain, 0u);
      std::memset(p, 0xAB, size);  // the whole object is usable
      EXPECT_TRUE(addresses.insert(reinterpret_cast<std::uintptr_t>(p)).second);
      alive.emplace_back(p, size);
    }
  }
  // Sizes round up to 16 bytes; the blocks come whole.
  EXPECT_EQ(pool.usage().inUse, 200u * (16 + 16 + 32 + 176 + 288 + 1008 + 1024));
  EXPECT_GE(pool.usage().reserved, std::size_t(2) << 20);

  // Freed memory goes to the next object of its size class, and only of its class.
  auto [p168, size168] = alive[3 * 200];
  pool.free(p168, size168);
  void* other = pool.allocate(300);
  EXPECT_NE(other, p168);
  pool.free(other, 300);
  EXPECT_EQ(pool.allocate(170), p168);
  for (auto [p, size] : alive)
    pool.free(p, size);
  EXPECT_EQ(pool.usage().inUse, 0u);
}

TEST(ObjectPool, WarmedBlocksServeAllocationsAndTheLeftOnesGoBackWhenWarmingStops) {
  constexpr std::size_t kBlock = std::size_t(2) << 20;
  ObjectPool pool;
  pool.startWarming();
  pool.startWarming();  // calls nest
  pool.stopWarming();
  // Blocks come warm while the pool warms: many blocks' worth of objects, each usable.
  std::vector<void*> alive;
  for (int i = 0; i < 40000; ++i) {
    void* p = pool.allocate(256);
    std::memset(p, 0x5A, 256);
    alive.push_back(p);
  }
  pool.stopWarming();
  pool.stopWarming();  // one stop too many does nothing
  const std::size_t used = pool.usage().inUse;
  EXPECT_EQ(used, 40000u * 256);
  // What stays mapped holds what is in use: the warm blocks left over went back.
  const std::size_t reserved = pool.usage().reserved;
  EXPECT_GE(reserved, used);
  EXPECT_LT(reserved, used + kBlock);
  // Blocks warmed while nothing takes them go back too.
  pool.startWarming();
  for (int i = 0; i < 1000 && pool.usage().reserved < reserved + kBlock; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GE(pool.usage().reserved, reserved + kBlock);
  pool.stopWarming();
  EXPECT_EQ(pool.usage().reserved, reserved);
  for (int i = 0; i < 100; ++i)
    alive.push_back(pool.allocate(1024));
  std::set<void*> distinct(alive.begin(), alive.end());
  EXPECT_EQ(distinct.size(), alive.size());
  for (std::size_t i = 0; i < alive.size(); ++i)
    pool.free(alive[i], i < 40000 ? 256 : 1024);
  EXPECT_EQ(pool.usage().inUse, 0u);
}

TEST(ObjectPool, PiecesComeInWholeUnitsAreReusedBySizeAndFillTheirBlocks) {
  constexpr std::size_t kUnit = ObjectPool::kPieceGrain;
  ObjectPool pool;
  std::vector<std::pair<void*, std::size_t>> alive;
  // Two 768 KB pieces leave a block 512 KB, which the third does not fit: that rest serves the
  // 64 KB pieces that follow.
  for (std::size_t size : {12 * kUnit, 12 * kUnit, 12 * kUnit, kUnit, std::size_t{1}, kUnit + 1,
                           ObjectPool::kLargestPiece}) {
    void* p = pool.allocatePiece(size);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % kUnit, 0u);
    std::memset(p, 0xC3, size);
    alive.emplace_back(p, size);
  }
  EXPECT_EQ(pool.usage().inUse, (3 * 12 + 1 + 1 + 2 + 16) * kUnit);
  EXPECT_EQ(pool.usage().reserved, 2 * (std::size_t(2) << 20));
  // No two pieces overlap.
  std::vector<std::pair<void*, std::size_t>> sorted = alive;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    EXPECT_GE(reinterpret_cast<std::uintptr_t>(sorted[i].first),
              reinterpret_cast<std::uintptr_t>(sorted[i - 1].first) + sorted[i - 1].second);
  }
  // A freed piece serves the next of its size class only.
  pool.freePiece(alive[1].first, alive[1].second);
  void* other = pool.allocatePiece(4 * kUnit);
  EXPECT_NE(other, alive[1].first);
  EXPECT_EQ(pool.allocatePiece(12 * kUnit - 5), alive[1].first);
  pool.freePiece(other, 4 * kUnit);
  for (auto [p, size] : alive)
    pool.freePiece(p, size);
  EXPECT_EQ(pool.usage().inUse, 0u);
}

TEST(ObjectPool, ThreadsMakingObjectsAtOnceGetDistinctMemoryAndTheCountStaysExact) {
  // More threads than lanes: each of the first has one to itself, the last ones share one.
  constexpr int kThreads = int(ObjectPool::kLanes) + 4;
  constexpr int kEach = 8000;
  ObjectPool pool;
  std::vector<std::vector<std::pair<unsigned char*, std::size_t>>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&pool, &made, t] {
      for (int i = 0; i < kEach; ++i) {
        const std::size_t size = 8 + std::size_t((i * 37 + t * 11) % 1017);
        auto* p = static_cast<unsigned char*>(pool.allocate(size));
        std::memset(p, t + 1, size);
        made[std::size_t(t)].emplace_back(p, size);
        // Some go back at once, on the thread that made them.
        if (i % 5 == 4) {
          auto [q, qsize] = made[std::size_t(t)][std::size_t(i - 2)];
          made[std::size_t(t)][std::size_t(i - 2)] = {nullptr, 0};
          pool.free(q, qsize);
        }
      }
    });
  }
  for (std::thread& t : threads)
    t.join();
  // Every object still holds its own thread's bytes: nothing was given twice.
  std::size_t alive = 0;
  for (int t = 0; t < kThreads; ++t) {
    for (auto [p, size] : made[std::size_t(t)]) {
      if (!p) continue;
      alive += (size + ObjectPool::kGrain - 1) / ObjectPool::kGrain * ObjectPool::kGrain;
      ASSERT_TRUE(std::all_of(p, p + size, [t](unsigned char c) { return c == t + 1; }));
    }
  }
  EXPECT_EQ(pool.usage().inUse, alive);
  // Freed here, on another thread than the one that made them; they serve what comes next.
  const std::size_t reserved = pool.usage().reserved;
  for (auto& list : made)
    for (auto [p, size] : list)
      if (p) pool.free(p, size);
  EXPECT_EQ(pool.usage().inUse, 0u);
  std::vector<std::pair<void*, std::size_t>> again;
  for (auto& list : made)
    for (auto [p, size] : list)
      if (p) again.emplace_back(pool.allocate(size), size);
  EXPECT_EQ(pool.usage().reserved, reserved);
  EXPECT_EQ(pool.usage().inUse, alive);
  for (auto [p, size] : again)
    pool.free(p, size);
  EXPECT_EQ(pool.usage().inUse, 0u);
}

// A drawing read on worker threads and closed on the main one: its memory serves the next
// read's workers, so that opening one drawing after another does not grow the process.
TEST(ObjectPool, MemoryFreedOnOneThreadServesTheNextThreads) {
  constexpr std::size_t kBlock = std::size_t(2) << 20;
  constexpr int kObjects = 100000;
  ObjectPool pool;
  std::vector<void*> made;
  auto makeOnThread = [&] {
    std::thread([&] {
      for (int i = 0; i < kObjects; ++i)
        made.push_back(pool.allocate(64));
    }).join();
  };
  makeOnThread();
  const std::size_t reserved = pool.usage().reserved;
  for (void* p : made)
    pool.free(p, 64);
  made.clear();
  EXPECT_EQ(pool.usage().inUse, 0u);
  makeOnThread();
  EXPECT_LE(pool.usage().reserved, reserved + kBlock);
  EXPECT_EQ(std::set<void*>(made.begin(), made.end()).size(), made.size());
  EXPECT_EQ(pool.usage().inUse, std::size_t(kObjects) * 64);
  for (void* p : made)
    pool.free(p, 64);
}

TEST(ChunkedArray, GrowsByWholeChunksKeepingWhatItHolds) {
  ChunkedArray<std::uint32_t, 4> a;  // chunks of 16
  EXPECT_EQ(a.size(), 0u);
  a.growTo(1, 7);
  EXPECT_EQ(a.size(), 16u);
  a[3] = 42;
  std::uint32_t* kept = &a[3];
  a.growTo(40, 9);
  EXPECT_EQ(a.size(), 48u);
  EXPECT_EQ(&a[3], kept);  // growing moves nothing
  EXPECT_EQ(a[3], 42u);
  EXPECT_EQ(a[15], 7u);
  EXPECT_EQ(a[16], 9u);
  EXPECT_EQ(a[47], 9u);
  a.growTo(10, 0);  // never shrinks
  EXPECT_EQ(a.size(), 48u);
  a.assign(20, 5);
  EXPECT_EQ(a.size(), 48u);
  EXPECT_EQ(a[3], 5u);
  EXPECT_EQ(a[47], 5u);
  a.release();
  EXPECT_EQ(a.size(), 0u);
}

ObjectId addLine(Database& db, Point3d a, Point3d b, ObjectId block = ObjectId()) {
  ObjectId id;
  EXPECT_EQ(db.appendEntity(std::make_unique<Line>(a, b), id, block), ErrorStatus::eOk);
  return id;
}

TEST(AppendEntity, TheOpenRefusalsOfItsBlock) {
  Database db;
  ObjectId first = addLine(db, {0, 0}, {1, 0});

  // The block refuses as an open for write does.
  BlockTableRecord* space = nullptr;
  ASSERT_EQ(db.open(space, db.modelSpaceId(), OpenMode::kForRead), ErrorStatus::eOk);
  ObjectId id;
  EXPECT_EQ(db.appendEntity(std::make_unique<Line>(), id), ErrorStatus::eWasOpenForRead);
  space->close();
  ASSERT_EQ(db.open(space, db.modelSpaceId(), OpenMode::kForWrite), ErrorStatus::eOk);
  EXPECT_EQ(db.appendEntity(std::make_unique<Line>(), id), ErrorStatus::eWasOpenForWrite);
  space->close();
  EXPECT_EQ(db.appendEntity(std::make_unique<Line>(), id, first), ErrorStatus::eNotThatKindOfClass);
  EXPECT_EQ(db.appendEntity(std::make_unique<Line>(), id, ObjectId(&db, 100000)),
            ErrorStatus::eInvalidObjectId);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(db.modelSpaceEntities(), std::vector<ObjectId>{first});
  // Nothing was left open.
  ASSERT_EQ(db.open(space, db.modelSpaceId(), OpenMode::kForWrite), ErrorStatus::eOk);
  space->close();
}

TEST(AppendEntity, UndoOfAGroupTakesBackTheAppendsAndTheBlockAsItWas) {
  Database db;
  BlockTableRecord* block = nullptr;
  auto record = std::make_unique<BlockTableRecord>();
  record->setName("DOOR");
  ObjectId blockId = addRecordTo(db, db.blockTableId(), std::move(record));
  ASSERT_FALSE(blockId.isNull());
  ObjectId kept = addLine(db, {0, 0}, {1, 0}, blockId);

  db.undo().beginGroup();
  ObjectId a = addLine(db, {0, 0}, {2, 0}, blockId);
  ASSERT_EQ(db.open(block, blockId, OpenMode::kForWrite), ErrorStatus::eOk);
  block->setDescription("문");
  block->setOrigin({5, 5, 0});
  block->close();
  ObjectId b = addLine(db, {0, 0}, {3, 0}, blockId);
  ObjectId c = addLine(db, {0, 0}, {4, 0});
  db.undo().endGroup();

  ASSERT_EQ(db.open(block, blockId, OpenMode::kForRead), ErrorStatus::eOk);
  EXPECT_EQ(block->entities(), (std::vector<ObjectId>{kept, a, b}));
  block->close();

  ASSERT_EQ(db.undo().undo(1), ErrorStatus::eOk);
  for (ObjectId gone : {a, b, c})
    EXPECT_FALSE(gone.isValid());
  ASSERT_EQ(db.open(block, blockId, OpenMode::kForRead), ErrorStatus::eOk);
  EXPECT_EQ(block->entities(), std::vector<ObjectId>{kept});
  EXPECT_EQ(block->description(), "");
  EXPECT_EQ(block->origin(), Point3d(0, 0, 0));
  block->close();
  EXPECT_TRUE(db.modelSpaceEntities().empty());
}

}  // namespace
