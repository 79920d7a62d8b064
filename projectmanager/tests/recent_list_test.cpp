// The recent drawings: the host's list merged with Quarvent.ini, written back, renamed in both
// records, and the recent tab's selection kept in step with the drawing list.
#include <gtest/gtest.h>

#include "host/os/ini_file.h"
#include "host/os/registry.h"
#include "projectmanager/tests/project_fixture.h"

namespace qv::pm::testing {
namespace {

using host::os::Hive;
using host::os::Registry;

// Checks how the list of recent drawings is built from two records, the host's registry key and
// the RECENT FILE section of Quarvent.ini, and how it is written back. The tests put drawings in a
// temporary folder and fill one or both records; start() then loads and merges them, and the
// results are read from the store, the recent tab, the drawing list and the ini file. The rename
// test works on the records alone, with no program started. The records must be filled before
// start(), because the expectations are about what start-up reads.
constexpr const char* kRecentKey = "Software\\Autodesk\\AutoCAD\\R14.0\\QVHOST-1\\Recent File List";

class RecentListTest : public ProjectTest {
 protected:
  void hostRecent(const std::vector<std::pair<std::string, std::string>>& values) {
    // CurVer names the subkey that kRecentKey passes through, so "QVHOST-1" has to stay the same
    // in both places.
    Registry::open(Hive::kLocalMachine)
        .setString("Software\\Autodesk\\AutoCAD\\R14.0", "CurVer", "QVHOST-1");
    Registry user = Registry::open(Hive::kCurrentUser);
    user.createKey(kRecentKey);
    for (const auto& [name, path] : values)
      user.setString(kRecentKey, name, path);
  }
  fs::path ini() { return dir() / "windows" / "Quarvent.ini"; }
  // A missing key reads as the empty default, so an expected "" covers a removed key and an empty
  // one alike.
  std::string iniValue(int i) {
    return host::os::getProfileString("RECENT FILE", "FILE" + std::to_string(i), "", ini());
  }
  void iniRecent(int i, const std::string& path) {
    host::os::writeProfileString("RECENT FILE", "FILE" + std::to_string(i), path, ini());
  }
  std::string hostValue(const std::string& name) {
    auto v = Registry::open(Hive::kCurrentUser).query(kRecentKey, name);
    // Going through c_str() ends the text at the first NUL, so a terminator stored with the value
    // does not upset the comparison. A missing value gives an empty string.
    return v ? std::string(v->bytes.c_str()) : std::string();
  }
  std::vector<std::string> titles() {
    std::vector<std::string> out;
    for (const auto& e : app_->Store().recentList())
      out.push_back(e->fileTitle);
    return out;
  }
};

TEST_F(RecentListTest, MergesBothListsOncePerDrawingAndWritesTheListBack) {
  const fs::path w = dir() / "work";
  drawing(w, "A.dwg", "평면도");
  drawing(w, "b.dxf");
  drawing(w, "c.dwg");
  // A file gone, a value without "File" in its name, and b named by its ".dwg" path.
  hostRecent({{"File1", (w / "c.dwg").string()},
              {"File2", (w / "gone.dwg").string()},
              {"Other", (w / "A.dwg").string()},
              {"File3", (w / "b.dwg").string()}});
  // Differs from the file A.dwg only in case. The title keeps this spelling, "a", while the class
  // text still comes from the information file written for "A".
  iniRecent(0, (w / "a.dwg").string());
  // The same drawing as the host's File1 in other case, so it must not add a second "c".
  iniRecent(1, (w / "C.DWG").string());
  iniRecent(5, (w / "gone.dwg").string());
  start();
  // Host entries come first in File order, then what only the ini adds.
  EXPECT_EQ(titles(), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(app_->Store().recentList()[2]->classText, "평면도");
  EXPECT_EQ(frame().Recent().Items(), titles());
  EXPECT_EQ(rows().count(), 3);
  EXPECT_EQ(iniValue(0), (w / "c.dwg").string());
  EXPECT_EQ(iniValue(2), (w / "a.dwg").string());
  EXPECT_EQ(iniValue(5), "");  // stale keys beyond the list are cleared
}

TEST_F(RecentListTest, KeepsTwentyKeysAndReadsTheIniWithoutTheHostKey) {
  const fs::path w = dir() / "work";
  for (int i = 0; i < 24; ++i)
    drawing(w, "d" + std::to_string(i) + ".dwg");
  iniRecent(0, (w / "d0.dwg").string());
  start();  // no host record at all
  ASSERT_EQ(titles(), std::vector<std::string>{"d0"});
  // Ends the first run before the records are refilled, so the second start() reads the new
  // values.
  app_.reset();

  hostRecent({{"File1", (w / "d20.dwg").string()},
              {"File2", (w / "d21.dwg").string()},
              {"File3", (w / "d22.dwg").string()},
              {"File4", (w / "d23.dwg").string()}});
  for (int i = 0; i < 20; ++i)
    iniRecent(i, (w / ("d" + std::to_string(i) + ".dwg")).string());
  // Lies past the twenty keys and repeats d0, so it must neither raise the count to 25 nor survive
  // the write.
  iniRecent(21, (w / "d0.dwg").string());
  start();
  // The list in memory is not cut to twenty: 4 host entries and 20 from the ini make 24.
  EXPECT_EQ(titles().size(), 24u);
  EXPECT_EQ(iniValue(0), (w / "d20.dwg").string());
  // The four host drawings take FILE0 to FILE3, so FILE19 holds ini entry 19 - 4 = 15, and d16 to
  // d19 are not written.
  EXPECT_EQ(iniValue(19), (w / "d15.dwg").string());
  for (int i = 20; i < 24; ++i)
    EXPECT_EQ(iniValue(i), "") << i;
}

TEST_F(RecentListTest, RenameChangesTheFirstHostValueAndEveryIniKey) {
  const fs::path w = dir() / "work";
  drawing(w, "plan.dxf");
  hostRecent({{"File1", (w / "plan.dxf").string()}, {"File2", (w / "PLAN.dxf").string()}});
  iniRecent(0, (w / "plan.dwg").string());
  iniRecent(3, (w / "plan.dwg").string());
  // The old name is given as ".dwg" although the host values say ".dxf"; the changed host value
  // keeps its own extension.
  RenameInRecentLists((w / "plan.dwg").string(), (w / "site.dwg").string());
  EXPECT_EQ(hostValue("File1"), (w / "site.dxf").string());
  EXPECT_EQ(hostValue("File2"), (w / "PLAN.dxf").string());
  EXPECT_EQ(iniValue(0), (w / "site.dwg").string());
  // FILE1 and FILE2 are unset, so the renaming must not stop at the first gap.
  EXPECT_EQ(iniValue(3), (w / "site.dwg").string());
}

TEST_F(RecentListTest, SelectionsPassBetweenTheTabAndTheDrawingList) {
  const fs::path w = dir() / "work";
  drawing(w, "a.dwg");
  drawing(w, "b.dwg");
  iniRecent(0, (w / "a.dwg").string());
  iniRecent(1, (w / "b.dwg").string());
  start();
  frame().Recent().SelectItem(1);
  EXPECT_EQ(view().selectedFocusedRow(), 1);
  EXPECT_EQ(frame().itemText(kPathLabel), (w / "b.dwg").string());
  // A selection made in the drawing list comes back as 1126 without an echo.
  view().SelectRow(0);
  EXPECT_EQ(frame().Recent().Selected(), 0);
  EXPECT_EQ(view().selectedFocusedRow(), 0);
}

}  // namespace
}  // namespace qv::pm::testing
