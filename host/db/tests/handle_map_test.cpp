#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/db/line.h"

using namespace host;
using namespace host::db;

namespace {

// Handles that climb far apart (as a tiny hand-made file can number its objects) each cost an
// entry, never a table of every number below them.
TEST(HandleMap, HandlesFarApartCostOneEntryEach) {
  Database db;
  std::vector<std::uint64_t> handles;
  for (std::uint64_t h = 0x3FFFFF; h < (std::uint64_t(1) << 62); h = h * 2 + 0x400001)
    handles.push_back(h);
  std::vector<ObjectId> reserved;
  for (std::uint64_t h : handles)
    reserved.push_back(db.reserveHandle(Handle(h)));
  for (std::size_t i = 0; i < handles.size(); ++i) {
    ObjectId id;
    ASSERT_EQ(db.addObject(std::make_unique<Line>(), db.modelSpaceId(), id, Handle(handles[i])),
              ErrorStatus::eOk);
    EXPECT_EQ(id, reserved[i]);
    EXPECT_EQ(db.idFromHandle(Handle(handles[i])), id);
    EXPECT_TRUE(db.idFromHandle(Handle(handles[i] - 1)).isNull());
  }
  EXPECT_TRUE(db.unresolvedHandles().empty());
  // New objects still get handles past the largest in use.
  ObjectId next;
  ASSERT_EQ(db.appendEntity(std::make_unique<Line>(), next), ErrorStatus::eOk);
  EXPECT_GT(next.handle().value, handles.back());
}

// Dense numbering (what drawings have) keeps working across the growth of the table, with
// far-off handles mixed in and a forward reference filled in later.
TEST(HandleMap, DenseAndFarOffHandlesTogether) {
  Database db(false);
  std::uint64_t far = std::uint64_t(1) << 40;
  ObjectId forward = db.reserveHandle(Handle(100000));
  ObjectId id;
  ASSERT_EQ(db.addObject(std::make_unique<Line>(), ObjectId(), id, Handle(far)), ErrorStatus::eOk);
  for (std::uint64_t h = 1; h < 100000; ++h) {
    ASSERT_EQ(db.addObject(std::make_unique<Line>(), ObjectId(), id, Handle(h)), ErrorStatus::eOk);
  }
  EXPECT_EQ(db.unresolvedHandles(), std::vector<Handle>{Handle(100000)});
  ASSERT_EQ(db.addObject(std::make_unique<Line>(), ObjectId(), id, Handle(100000)),
            ErrorStatus::eOk);
  EXPECT_EQ(id, forward);
  EXPECT_EQ(db.addObject(std::make_unique<Line>(), ObjectId(), id, Handle(12345)),
            ErrorStatus::eHandleInUse);
  for (std::uint64_t h : {std::uint64_t(1), std::uint64_t(65537), std::uint64_t(99999), far})
    EXPECT_FALSE(db.idFromHandle(Handle(h)).isNull()) << h;
  EXPECT_TRUE(db.unresolvedHandles().empty());
}

}  // namespace

// Hex text to a handle: both cases of letters, all 64 bits, and the bytes next to the digits'
// and letters' ranges refused.
TEST(Handle, FromHexText) {
  struct Case {
    std::string text;
    std::optional<std::uint64_t> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"1F", 0x1F},
      {"1f", 0x1F},
      {"aBcDeF09", 0xABCDEF09},
      {"FFFFFFFFFFFFFFFF", UINT64_MAX},
      {"0000000000000001", 1},
      {"10000000000000000", std::nullopt},
      {"", std::nullopt},
      {"1 ", std::nullopt},
      {"-1", std::nullopt},
      {"\xFF", std::nullopt},
      {std::string("1\0", 2), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Handle> h = Handle::fromHex(c.text);
    ASSERT_EQ(h.has_value(), c.value.has_value()) << c.text;
    if (h) {
      EXPECT_EQ(h->value, *c.value) << c.text;
    }
  }
  for (char c : {'/', ':', '@', 'G', '`', 'g'})
    EXPECT_FALSE(Handle::fromHex(std::string("A") + c)) << c;
}
