// Font files by family: the pictures' face, and a substitute for a family the system lacks; the
// file a drawing names for a face is Windows' own file, never a substitute's.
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

TEST(FontFile, AFaceIsNamedByTheFileWindowsKeepsItIn) {
  struct Case {
    const char* face;
    const char* file;
  } cases[] = {
      {"굴림", "gulim.ttc"},
      {"굴림체", "gulim.ttc"},
      {"돋움체", "gulim.ttc"},
      {"DOTUM", "gulim.ttc"},  // Latin names in any case
      {"바탕", "batang.ttc"},
      {"궁서체", "batang.ttc"},
      {"GungsuhChe", "batang.ttc"},
      {"맑은 고딕", "malgun.ttf"},
      {"Malgun Gothic", "malgun.ttf"},
      {"arial", "arial.ttf"},
      {"Times New Roman", "times.ttf"},
      {"Courier New", "cour.ttf"},
      // Any other face names a file of its own name, even where the system would substitute.
      {"휴먼명조", "휴먼명조.ttf"},
      {"NanumGothic", "NanumGothic.ttf"},
      {"a family no system has", "a family no system has.ttf"},
      {"맑은고딕", "맑은고딕.ttf"},
      {"Arial Black", "Arial Black.ttf"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fontFileNameOfFace(c.face), c.file) << c.face;
}

}  // namespace
}  // namespace host::os
