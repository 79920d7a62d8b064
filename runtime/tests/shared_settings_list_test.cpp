// Sessions that save one settings list rewrote the list each had read, so the items another
// session put in or took out meanwhile were lost (17 of 20 kept when 20 added one at once).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/profile_settings.h"
#include "testing/temp_install.h"

namespace {

namespace fs = std::filesystem;

class SharedSettingsList : public ::testing::Test {
 protected:
  fs::path file() const { return install.info() / "TLE.DAT"; }
  // The list as another program saves it: bytes on disk this program never read.
  void savedElsewhere(const std::vector<std::string>& items) {
    std::string bytes = "[Text List]\r\nCOUNT=" + std::to_string(items.size()) + "\r\n";
    for (std::size_t i = 0; i < items.size(); ++i)
      bytes += "ITEM" + std::to_string(i) + "=" + items[i] + "\r\n";
    std::ofstream(file(), std::ios::binary) << bytes;
  }
  std::vector<std::string> items() {
    std::vector<std::string> out;
    for (const auto& [index, item] : qv::ReadIniList("Text List", "ITEM", file()).items)
      out.push_back(item);
    return out;
  }
  bool save(const std::vector<std::string>& list) {
    qv::IniSettingsFile settings(file());
    settings.writeList("Text List", "ITEM", list);
    return settings.save();
  }
  qvtest::TempInstall install{false};
};

TEST_F(SharedSettingsList, ChangesAreMadeToWhatAnotherSessionSavedMeanwhile) {
  struct Case {
    const char* what;
    std::vector<std::string> read, mine, theirs, kept;
  } cases[] = {
      {"both add", {"a", "b"}, {"a", "b", "x"}, {"a", "b", "y"}, {"a", "b", "x", "y"}},
      {"one takes out, one adds",
       {"a", "b", "c"},
       {"a", "c"},
       {"a", "b", "c", "y"},
       {"a", "c", "y"}},
      {"one changes, one adds",
       {"a", "b", "c"},
       {"a", "B", "c"},
       {"a", "b", "c", "y"},
       {"a", "B", "c", "y"}},
      {"both take out the same", {"a", "b"}, {"a"}, {"a"}, {"a"}},
      {"emptied here, added there", {"a"}, {}, {"a", "y"}, {"y"}},
      {"nobody else saved", {"a", "b"}, {"b", "a"}, {"a", "b"}, {"b", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    savedElsewhere(c.read);
    ASSERT_EQ(items(), c.read);  // what this session saw
    savedElsewhere(c.theirs);
    ASSERT_TRUE(save(c.mine));
    EXPECT_EQ(items(), c.kept);
  }
}

TEST_F(SharedSettingsList, TwentyProcessesAddingAtOnceKeepEveryItem) {
  savedElsewhere({"처음"});
  // Each reads the list, waits until all have read it, then adds its own item and saves.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < 20; ++i) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(go[1]);
      std::vector<std::string> list = items();
      char byte = 0;
      while (::read(go[0], &byte, 1) > 0) {
      }
      list.push_back("항목 " + std::to_string(i));
      ::_exit(save(list) ? 0 : 1);
    }
    children.push_back(child);
  }
  ::close(go[0]);
  ::close(go[1]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::vector<std::string> kept = items();
  ASSERT_EQ(kept.size(), 21u);
  EXPECT_EQ(kept.front(), "처음");
  for (int i = 0; i < 20; ++i)
    EXPECT_NE(std::find(kept.begin(), kept.end(), "항목 " + std::to_string(i)), kept.end()) << i;
}

TEST_F(SharedSettingsList, ACharacterTheFilesCodingLacksIsNamedAndTheFileKept) {
  // A file of plain letters is one of code page 949, which has no emoji.
  savedElsewhere({"a", "b"});
  const std::string before = qvtest::readBytes(file());
  qv::IniSettingsFile settings(file());
  settings.writeList("Text List", "ITEM", {"a", "b", "집🏠"});
  EXPECT_FALSE(settings.save());
  EXPECT_NE(settings.failure().find(file().string() + ": 파일을 쓸 수 없습니다"), std::string::npos)
      << settings.failure();
  EXPECT_NE(settings.failure().find("U+1F3E0"), std::string::npos) << settings.failure();
  EXPECT_EQ(qvtest::readBytes(file()), before);
}

}  // namespace
