#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/dxf/read_ahead.h"

namespace {

std::FILE* fileHolding(const std::string& bytes) {
  std::FILE* file = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::rewind(file);
  return file;
}

TEST(ReadAhead, GivesTheFileInOrderWhateverThePieceAndAskSizes) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i)
    bytes += std::to_string(i) + "\n";
  for (std::size_t piece : {1u, 7u, 4096u, 1u << 20}) {
    for (std::size_t ask : {1u, 13u, 65536u}) {
      host::dxf::ReadAhead ahead(fileHolding(bytes), piece);
      std::string got;
      std::string buffer(ask, '\0');
      while (std::size_t n = ahead.read(buffer.data(), buffer.size()))
        got.append(buffer, 0, n);
      EXPECT_EQ(got, bytes) << "piece " << piece << ", ask " << ask;
      EXPECT_EQ(ahead.read(buffer.data(), buffer.size()), 0u);  // the end stays the end
    }
  }
}

TEST(ReadAhead, EmptyMissingAndAbandonedFiles) {
  char c;
  {
    host::dxf::ReadAhead empty(fileHolding(""));
    EXPECT_EQ(empty.read(&c, 1), 0u);
  }
  {
    host::dxf::ReadAhead missing(nullptr);
    EXPECT_EQ(missing.read(&c, 1), 0u);
  }
  // Left before its end, with the reading thread waiting to hand over the next piece.
  host::dxf::ReadAhead abandoned(fileHolding(std::string(100000, 'x')), 10);
  EXPECT_EQ(abandoned.read(&c, 1), 1u);
}

}  // namespace
