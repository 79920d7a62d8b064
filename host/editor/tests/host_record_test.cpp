// The host's record in the registry store: the keys and values other programs read to find
// the host (both releases, the current profile's support path), read back at start-up, a
// profile made current, and the recent-drawing list (most recent first, once each, bounded).
#include "host/editor/host_record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/editor/session.h"
#include "host/os/registry.h"

namespace host::editor {
namespace {

namespace fs = std::filesystem;
using os::Hive;
using os::Registry;

class HostRecordTest : public ::testing::Test {
 protected:
  HostRecordTest() { ::setenv("QV_REGISTRY", dir_.c_str(), 1); }
  ~HostRecordTest() override {
    ::unsetenv("QV_REGISTRY");
    fs::remove_all(dir_);
  }
  std::string value(Hive hive, const std::string& key, const char* name) {
    std::optional<os::RegValue> v = Registry::open(hive, dir_).query(key, name);
    if (!v) return "<missing>";
    std::string text = v->bytes;
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
  }

  fs::path dir_ =
      fs::temp_directory_path() / ("qv_host_record_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(HostRecordTest, WrittenWhereOtherProgramsLookAndReadBack) {
  EXPECT_FALSE(readHostRecord().has_value());
  HostRecord record;
  record.location = "/opt/qv/bin";
  record.supportPath = "/opt/qv/Support;/opt/qv/Fonts";
  ASSERT_EQ(writeHostRecord(record), ErrorStatus::eOk);

  const std::string root = "SOFTWARE\\Autodesk\\AutoCAD\\";
  for (const char* release : {"R14.0", "R15.0"}) {
    SCOPED_TRACE(release);
    const std::string key = root + release + "\\QVHOST-1";
    EXPECT_EQ(value(Hive::kLocalMachine, root + release, "CurVer"), "QVHOST-1");
    EXPECT_EQ(value(Hive::kLocalMachine, key, "AcadLocation"), "/opt/qv/bin");
    EXPECT_EQ(value(Hive::kCurrentUser, key + "\\Profiles", ""), "<<Unnamed Profile>>");
    EXPECT_EQ(value(Hive::kCurrentUser, key + "\\Profiles\\<<Unnamed Profile>>\\General", "ACAD"),
              record.supportPath);
  }
  // An R14 host is told by "R14" in its name, a later one by the product's name.
  EXPECT_NE(value(Hive::kLocalMachine, root + "R14.0\\QVHOST-1", "ProductName").find("R14"),
            std::string::npos);
  EXPECT_NE(value(Hive::kLocalMachine, root + "R15.0\\QVHOST-1", "ProductName").find("AutoCAD"),
            std::string::npos);

  std::optional<HostRecord> back = readHostRecord();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->location, record.location);
  EXPECT_EQ(back->profile, kDefaultProfile);
  EXPECT_EQ(back->supportPath, record.supportPath);
}

// A profile that is not there yet starts as a copy of the current one (a new profile with no
// support path would lose the host's folders); one that is there keeps its own settings.
TEST_F(HostRecordTest, ANewProfileStartsAsACopyOfTheCurrentOne) {
  HostRecord record;
  record.location = "/opt/qv/bin";
  record.supportPath = "/opt/qv;/opt/qv/Support";
  record.templatePath = "/opt/qv/Template";
  ASSERT_EQ(writeHostRecord(record), ErrorStatus::eOk);
  Registry user = Registry::open(Hive::kCurrentUser, dir_);
  const std::string profiles = hostProductKey("R14.0") + "\\Profiles\\";
  ASSERT_EQ(user.setDword(profiles + kDefaultProfile + "\\Editor", "Cursor", 5), ErrorStatus::eOk);

  ASSERT_EQ(setCurrentProfile("Drafting"), ErrorStatus::eOk);
  std::optional<HostRecord> back = readHostRecord();
  EXPECT_EQ(back->profile, "Drafting");
  EXPECT_EQ(back->supportPath, record.supportPath);
  for (const char* release : {"R14.0", "R15.0"}) {
    SCOPED_TRACE(release);
    const std::string general = hostProductKey(release) + "\\Profiles\\Drafting\\General";
    EXPECT_EQ(value(Hive::kCurrentUser, general, "ACAD"), record.supportPath);
    EXPECT_EQ(value(Hive::kCurrentUser, general, "TemplatePath"), record.templatePath);
  }
  const std::optional<os::RegValue> cursor = user.query(profiles + "Drafting\\Editor", "Cursor");
  ASSERT_TRUE(cursor.has_value());
  EXPECT_EQ(*cursor, *user.query(profiles + kDefaultProfile + "\\Editor", "Cursor"));

  // Its own path stays its own, whichever profile is current when it is asked for again.
  ASSERT_EQ(user.setString(profiles + "Drafting\\General", "ACAD", "/mine"), ErrorStatus::eOk);
  ASSERT_EQ(setCurrentProfile(kDefaultProfile), ErrorStatus::eOk);
  EXPECT_EQ(readHostRecord()->supportPath, record.supportPath);
  ASSERT_EQ(setCurrentProfile("DRAFTING"), ErrorStatus::eOk);
  EXPECT_EQ(value(Hive::kCurrentUser, profiles + "Drafting\\General", "ACAD"), "/mine");

  EXPECT_EQ(setCurrentProfile(""), ErrorStatus::eInvalidInput);
  EXPECT_EQ(setCurrentProfile("a\\b"), ErrorStatus::eInvalidInput);
  EXPECT_EQ(readHostRecord()->profile, "DRAFTING");
}

// A profile that cannot be made current says why: a user store that is no registry text (a
// binary hive copied in) is named with its file and left as it was; a name with a backslash is
// named as such.
TEST_F(HostRecordTest, AProfileThatCannotBeMadeCurrentNamesTheStoreAndWhy) {
  fs::create_directories(dir_);
  const fs::path store = Registry::open(Hive::kCurrentUser, dir_).file();
  const std::string binary("regf\0\0\x01\x02hive", 12);
  {
    std::ofstream out(store, std::ios::binary);
    out << binary;
  }
  std::string why;
  EXPECT_EQ(setCurrentProfile("김설계", &why), ErrorStatus::eFileAccessErr);
  EXPECT_EQ(why.rfind(store.string() + ": binary data, not a registry text file", 0), 0u) << why;
  std::ifstream in(store, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), binary);

  EXPECT_EQ(setCurrentProfile("a\\b", &why), ErrorStatus::eInvalidInput);
  EXPECT_EQ(why, "\"a\\b\" is no profile name");
}

TEST_F(HostRecordTest, RecentDrawingsMostRecentFirstOnceEachAndBounded) {
  EXPECT_TRUE(recentDrawings().empty());
  for (const char* path : {"/w/a.dwg", "/w/b.dwg", "/w/c.dwg", "/w/A.DWG"})
    ASSERT_EQ(addRecentDrawing(path), ErrorStatus::eOk);
  EXPECT_EQ(recentDrawings(), (std::vector<std::string>{"/w/A.DWG", "/w/c.dwg", "/w/b.dwg"}));
  const std::string key = "SOFTWARE\\Autodesk\\AutoCAD\\R14.0\\QVHOST-1\\Recent File List";
  EXPECT_EQ(value(Hive::kCurrentUser, key, "File1"), "/w/A.DWG");
  EXPECT_EQ(value(Hive::kCurrentUser, key, "File3"), "/w/b.dwg");

  for (int i = 0; i < 12; ++i)
    ASSERT_EQ(addRecentDrawing("/w/d" + std::to_string(i) + ".dwg"), ErrorStatus::eOk);
  std::vector<std::string> list = recentDrawings();
  ASSERT_EQ(list.size(), kRecentDrawingsKept);
  EXPECT_EQ(list.front(), "/w/d11.dwg");
  EXPECT_EQ(list.back(), "/w/d3.dwg");
  EXPECT_EQ(addRecentDrawing(""), ErrorStatus::eInvalidInput);
}

TEST_F(HostRecordTest, ASavedDrawingGoesOnTheRecentListAndTheTemplateIsRecorded) {
  fs::create_directories(dir_);
  Session session;
  RecentDrawingRecorder recorder;
  session.addReactor(&recorder);
  Document& doc = session.newDocument();
  EXPECT_TRUE(recentDrawings().empty());  // a new drawing has no file yet
  ASSERT_EQ(session.saveDocument(doc, dir_ / "plan.dxf"), ErrorStatus::eOk);
  EXPECT_EQ(recentDrawings(), (std::vector<std::string>{(dir_ / "plan.dxf").string()}));
  session.removeReactor(&recorder);

  HostRecord record;
  record.location = "/opt/qvhost";
  record.templatePath = "/q/Template";
  record.lastTemplate = "quarvent.dxf";
  ASSERT_EQ(writeHostRecord(record), ErrorStatus::eOk);
  const std::string key = "SOFTWARE\\Autodesk\\AutoCAD\\R14.0\\QVHOST-1";
  EXPECT_EQ(
      value(Hive::kCurrentUser, key + "\\Profiles\\<<Unnamed Profile>>\\General", "TemplatePath"),
      "/q/Template");
  EXPECT_EQ(value(Hive::kCurrentUser, key + "\\FixedProfile\\General", "LastTemplate"),
            "quarvent.dxf");
}

}  // namespace
}  // namespace host::editor
