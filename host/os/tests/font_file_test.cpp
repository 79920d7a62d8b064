// Font files by family: the pictures' face, and a substitute for a family the system lacks.
#include "host/os/font_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace host::os {
namespace {

TEST(FontFile, AFamilyGivesAFileThatExists) {
  for (const char* family : {"NanumGothic", "a family no system has"}) {
    SCOPED_TRACE(family);
    const std::optional<FontFile> file = fontFileOfFamily(family);
    if (!file) GTEST_SKIP() << "no font is installed";
    EXPECT_TRUE(std::filesystem::is_regular_file(file->path)) << file->path;
    EXPECT_GE(file->index, 0);
  }
}

}  // namespace
}  // namespace host::os
