// A drawing formatted on several threads must give the file one thread gives, byte for byte,
// in memory and streamed to disk, whatever way its entities are cut into chunks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/db/block_table_record.h"
#include "host/db/line.h"
#include "host/db/text.h"
#include "host/dxf/dxf_writer.h"
#include "host/dxf/ordered_chunks.h"
#include "host/dxf/tests/sample_drawing.h"
#include "host/dxf/write_warnings.h"
#include "host/os/atomic_file.h"

namespace host::dxf {
namespace {

using geom::Point3d;

// Options that set the threading alone.
WriteOptions threading(std::size_t from, unsigned threads, std::size_t chunk) {
  // Fields not set here keep their defaults, so two runs differ in threading alone.
  WriteOptions options;
  options.threadedFrom = from;
  options.threads = threads;
  options.chunk = chunk;
  return options;
}

// The largest std::size_t as threshold is beyond any entity count, while the tests pass 0 to have
// every drawing threaded.
const WriteOptions kWriteOnOneThread = threading(std::size_t(-1), 1, 2048);

// The sample drawing with a few thousand more entities in model space and in a block, with
// numbers of every size the writer has a form for.
std::unique_ptr<db::Database> crowdedDrawing() {
  std::unique_ptr<db::Database> db = testing::makeSampleDrawing().db;
  auto block = std::make_unique<db::BlockTableRecord>();
  block->setName("창");
  db::ObjectId blockId = db::addRecordTo(*db, db->blockTableId(), std::move(block));
  for (int i = 0; i < 3000; ++i) {
    // The power of two runs from 2^-30 to 2^29. y starts with exponent forms, -1e-7 at i = 1, and
    // turns to plain digits from about i = 100.
    const double x = i * 0.1 + std::ldexp(1.0, i % 60 - 30), y = -i * 1e-7;
    // Every fourth line, 750 in all, goes into the block; the other 2250 pass a null id and go to
    // model space.
    testing::append(*db, std::make_unique<db::Line>(Point3d(x, y, 0), Point3d(x + 1e5, 1.0 / 3, i)),
                    i % 4 == 0 ? blockId : db::ObjectId());
    if (i % 50 == 0) {
      auto text = std::make_unique<db::Text>();
      text->setPosition(Point3d(x, i, 0));
      text->setHeight(2.5);
      text->setTextString("문 " + std::to_string(i));
      testing::append(*db, std::move(text));
    }
  }
  return db;
}

TEST(ThreadedWrite, OneThreadAndFourGiveTheSameBytesAndWarnings) {
  std::unique_ptr<db::Database> db = crowdedDrawing();
  for (DxfVersion version : {DxfVersion::kR2000, DxfVersion::kR2018}) {
    std::string one;
    ASSERT_EQ(writeDxf(*db, one, version, kWriteOnOneThread), ErrorStatus::eOk);
    // Copied now, since the threaded writes below report their own warnings through the same call.
    const std::vector<std::string> oneWarnings = lastWriteWarnings();
    // Chunks of one entity, of a few, and of more than a block holds.
    for (std::size_t chunk : {1, 7, 5000}) {
      std::string four;
      // A threshold of 0 with four threads.
      ASSERT_EQ(writeDxf(*db, four, version, threading(0, 4, chunk)), ErrorStatus::eOk);
      EXPECT_EQ(lastWriteWarnings(), oneWarnings);
      ASSERT_EQ(four.size(), one.size()) << "chunk " << chunk;
      // Compared as a bool so that a failure does not print two whole drawings; the size check
      // before it gives numbers instead.
      EXPECT_TRUE(four == one) << "chunk " << chunk;
    }
  }
}

TEST(ThreadedWrite, AFileStreamedFromFourThreadsHoldsTheTextWrittenInMemory) {
  std::unique_ptr<db::Database> db = crowdedDrawing();
  std::string one;
  ASSERT_EQ(writeDxf(*db, one, DxfVersion::kAsDrawing, kWriteOnOneThread), ErrorStatus::eOk);
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto dir =
      std::filesystem::temp_directory_path() / ("qv_threaded_write_" + std::to_string(::getpid()));
  // A failed ASSERT returns before the cleanup at the end, and leftovers in the directory would
  // upset the count of files below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ASSERT_EQ(writeDxfFile(*db, dir / "plan.dxf", DxfVersion::kAsDrawing, threading(0, 4, 3)),
            ErrorStatus::eOk);
  std::string file;
  ASSERT_EQ(os::readWholeFile(dir / "plan.dxf", file), ErrorStatus::eOk);
  EXPECT_TRUE(file == one);
  // Only plan.dxf may be in the directory once the write is done.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary left";
  std::filesystem::remove_all(dir);
}

TEST(ThreadedWrite, ChunksComeInOrderARefusalStopsThemAndAFaultReachesTheCaller) {
  // Assigns instead of appending, so the result does not depend on what text held before.
  auto format = [](std::size_t chunk, unsigned, std::string& text) {
    text = std::to_string(chunk) + ",";
  };
  for (unsigned workers : {1u, 2u, 7u}) {
    // No chunks, and fewer chunks than workers, must also end normally with true.
    for (std::size_t count : {0, 1, 100}) {
      std::string joined, expected;
      for (std::size_t i = 0; i < count; ++i)
        expected += std::to_string(i) + ",";
      // joined has no lock, so the delivering calls must not overlap, whatever the number of
      // workers.
      EXPECT_TRUE(formatInOrder(count, workers, format, [&](std::string_view text) {
        joined += text;
        return true;
      }));
      EXPECT_EQ(joined, expected) << workers << " workers, " << count << " chunks";
    }
    std::size_t delivered = 0;
    // The fifth delivery returns false: formatInOrder must then return false and deliver no sixth,
    // though 95 chunks remain.
    EXPECT_FALSE(
        formatInOrder(100, workers, format, [&](std::string_view) { return ++delivered < 5; }));
    EXPECT_EQ(delivered, 5u);
    // An exception leaving a std::thread would end the program, so a fault in a worker has to be
    // carried over and thrown again in the caller. The receiver accepts everything here, leaving
    // chunk 40 as the one reason to stop.
    EXPECT_THROW(formatInOrder(
                     100, workers,
                     [](std::size_t chunk, unsigned, std::string&) {
                       if (chunk == 40) throw std::runtime_error("chunk 40");
                     },
                     [](std::string_view) { return true; }),
                 std::runtime_error);
  }
}

}  // namespace
}  // namespace host::dxf
