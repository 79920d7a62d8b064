// A settings value is read whole and kept to 254 code page 949 bytes, the 127 syllables a
// buffer of 255 bytes holds in the product's code page, whatever coding the file is kept in.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "host/os/codepage.h"
#include "runtime/profile_settings.h"
#include "testing/temp_install.h"

namespace {

std::string syllables(int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += "벽";
  return s;
}

TEST(IniValueLength, AValueReadsBackUpTo254CodePageBytes) {
  qvtest::TempInstall install{false};
  ::setenv("QV_WINDOWS_DIR", (install.root() / "windows").c_str(), 1);
  const struct {
    std::string stored;
    std::string read;
  } cases[] = {
      {syllables(100), syllables(100)},
      {syllables(127), syllables(127)},
      {syllables(130), syllables(127)},
      {"A" + syllables(130), "A" + syllables(126)},  // never half a syllable
      {std::string(300, 'x'), std::string(254, 'x')},
  };
  for (const bool utf8 : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE((utf8 ? "UTF-8 " : "code page 949 ") + std::to_string(c.stored.size()));
      const std::string text = "[Wall]\r\nName=" + c.stored + "\r\n";
      std::string bytes;
      if (utf8)
        bytes = "\xEF\xBB\xBF" + text;
      else
        ASSERT_TRUE(host::os::utf8ToCp949(text, bytes));
      install.writeFile("windows/QV90DLG.CFG", bytes);
      std::string read;
      ReadIniString("Wall", "Name", read, "", "QV90DLG.CFG");
      EXPECT_EQ(read, c.read);
    }
  }
  ::unsetenv("QV_WINDOWS_DIR");
}

}  // namespace
