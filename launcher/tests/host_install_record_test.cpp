// The host installation's record read step by step: a missing key or value must be reported at
// its own step and not at a neighbour's, and the steps after it must still show what the store
// holds, since the project manager's codes and the launcher's filtering both rest on them.
#include "launcher/common/host_install_record.h"

#include <gtest/gtest.h>

#include <functional>

#include "launcher/tests/launcher_fixture.h"

namespace qv::launch {
namespace {

using host::os::Registry;
using testing::LauncherFixture;
using Step = HostRecordStep;

// Takes parts away from a complete host installation and checks what readHostInstallRecord still
// finds and which step firstMissing() names. The record is spread over two hives under the same
// key path: name and folder in the machine's, profiles and support path in the user's. The steps
// build on one another, as the profile's name leads to its General key and that to the support
// path. The last test covers the two lookups for sub-keys and single values.
const std::string kKey = std::string(host::editor::kHostProductRoot) + "\\R14.0\\ACAD-1";
const std::string kProfiles = kKey + "\\Profiles";
// "default" is the profile that addHost makes current; a test that stores another name there leads
// the reader away from this key.
const std::string kGeneral = kProfiles + "\\default\\General";

class HostInstallRecordTest : public LauncherFixture {
 protected:
  void SetUp() override {
    LauncherFixture::SetUp();
    addHost("R14.0", "ACAD-1", "AutoCAD R14.0", "/acad", "/support");
  }
};

TEST_F(HostInstallRecordTest, EachMissingKeyOrValueIsReportedAtItsOwnStep) {
  struct Case {
    const char* what;
    std::function<void(Registry& machine, Registry& user)> remove;
    // Empty when nothing is missing.
    std::optional<Step> step;
  };
  // An absent value and an empty one are reported at the same step. Where a key is deleted, the
  // step named is the first that needs it: without the user's key that is already the Profiles
  // key.
  const Case cases[] = {
      {"complete", [](Registry&, Registry&) {}, std::nullopt},
      {"no machine key", [](Registry& m, Registry&) { m.deleteKey(kKey); }, Step::kProductKey},
      {"no ProductName", [](Registry& m, Registry&) { m.deleteValue(kKey, "ProductName"); },
       Step::kProductName},
      {"empty ProductName", [](Registry& m, Registry&) { m.setString(kKey, "ProductName", ""); },
       Step::kProductName},
      {"no AcadLocation", [](Registry& m, Registry&) { m.deleteValue(kKey, "AcadLocation"); },
       Step::kFolder},
      {"empty AcadLocation", [](Registry& m, Registry&) { m.setString(kKey, "AcadLocation", ""); },
       Step::kFolder},
      {"no user key", [](Registry&, Registry& u) { u.deleteKey(kKey); }, Step::kProfilesKey},
      {"no Profiles", [](Registry&, Registry& u) { u.deleteKey(kProfiles); }, Step::kProfilesKey},
      {"no current profile", [](Registry&, Registry& u) { u.deleteValue(kProfiles, ""); },
       Step::kProfile},
      {"empty current profile", [](Registry&, Registry& u) { u.setString(kProfiles, "", ""); },
       Step::kProfile},
      {"profile names a missing one",
       [](Registry&, Registry& u) { u.setString(kProfiles, "", "other"); }, Step::kGeneralKey},
      {"no General", [](Registry&, Registry& u) { u.deleteKey(kGeneral); }, Step::kGeneralKey},
      {"no ACAD", [](Registry&, Registry& u) { u.deleteValue(kGeneral, "ACAD"); },
       Step::kSupportPath},
      {"empty ACAD", [](Registry&, Registry& u) { u.setString(kGeneral, "ACAD", ""); },
       Step::kSupportPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts back whatever the case before removed or blanked, so each case starts from a complete
    // record and lacks one thing only.
    addHost("R14.0", "ACAD-1", "AutoCAD R14.0", "/acad", "/support");
    // Named copies, because `remove` takes references that cannot bind to the temporaries
    // machine() and user() return.
    Registry m = machine(), u = user();
    c.remove(m, u);
    const HostInstallRecord record = readHostInstallRecord(kKey);
    // The key asked for is kept in the record even when nothing was found under it.
    EXPECT_EQ(record.key, kKey);
    EXPECT_EQ(record.firstMissing(), c.step);
  }
}

TEST_F(HostInstallRecordTest, StepsAfterAGapStillShowWhatTheStoreHolds) {
  // Only the machine's half goes; the fields read from the user's hive must still be filled.
  machine().deleteKey(kKey);
  HostInstallRecord record = readHostInstallRecord(kKey);
  EXPECT_FALSE(record.productKey);
  EXPECT_EQ(record.productName, std::nullopt);
  EXPECT_EQ(record.folder, std::nullopt);
  EXPECT_TRUE(record.profilesKey);
  EXPECT_EQ(record.profile, "default");
  EXPECT_TRUE(record.generalKey);
  EXPECT_EQ(record.supportPath, "/support");

  // A missing value and an empty one stay apart in the fields.
  addHost("R14.0", "ACAD-1", "AutoCAD R14.0", "", "/support");
  user().deleteValue(kProfiles, "");
  record = readHostInstallRecord(kKey);
  EXPECT_TRUE(record.productKey);
  EXPECT_EQ(record.productName, "AutoCAD R14.0");
  // firstMissing() treats an empty folder as missing, but the field keeps the empty text, so a
  // caller can tell it from std::nullopt.
  EXPECT_EQ(record.folder, "");
  EXPECT_TRUE(record.profilesKey);
  EXPECT_EQ(record.profile, std::nullopt);
  // The General key is still in the store, but without a profile name there is no path to it.
  EXPECT_FALSE(record.generalKey);
  EXPECT_EQ(record.supportPath, std::nullopt);
}

TEST_F(HostInstallRecordTest, TheProfileNameIsCutBeforeItsGeneralKeyIsLookedUp) {
  const std::string name(300, 'p');
  user().setString(kProfiles, "", name);
  // The support path is stored only under the first 249 letters of the name, so it is found only
  // if the cut comes before the lookup.
  user().setString(kProfiles + "\\" + name.substr(0, 249) + "\\General", "ACAD", "/cut");

  const HostInstallRecord cut = readHostInstallRecord(kKey, 249);
  EXPECT_EQ(cut.profile, name.substr(0, 249));
  EXPECT_EQ(cut.supportPath, "/cut");
  EXPECT_EQ(cut.firstMissing(), std::nullopt);

  // Without a limit all 300 letters are used, and no key has that name.
  const HostInstallRecord whole = readHostInstallRecord(kKey);
  EXPECT_EQ(whole.profile, name);
  EXPECT_EQ(whole.firstMissing(), Step::kGeneralKey);
}

TEST_F(HostInstallRecordTest, SubKeysAndValuesTellAMissingKeyFromAnEmptyOne) {
  const std::string root = host::editor::kHostProductRoot;
  addHost("R14.0", "B", "AutoCAD R14.0", "/b");
  addHost("R14.0", "A", "AutoCAD R14.0", "/a");
  // The key is found in spite of its small r, and the names come in the order they were made, not
  // sorted: B was added before A.
  EXPECT_EQ(hostRecordSubKeys(host::os::Hive::kLocalMachine, root + "\\r14.0"),
            (std::vector<std::string>{"ACAD-1", "B", "A"}));
  // A key without sub-keys gives an empty list; R16.0, which does not exist, gives std::nullopt.
  machine().createKey(root + "\\R15.0");
  EXPECT_EQ(hostRecordSubKeys(host::os::Hive::kLocalMachine, root + "\\R15.0"),
            std::vector<std::string>());
  EXPECT_EQ(hostRecordSubKeys(host::os::Hive::kLocalMachine, root + "\\R16.0"), std::nullopt);

  // The length 5 is needed to get the zero byte into the value; reading stops at it and gives
  // "ab".
  machine().setValue(kKey, "Text", host::os::RegType::kString, std::string("ab\0cd", 5));
  EXPECT_EQ(hostRecordValue(host::os::Hive::kLocalMachine, kKey, "text"), "ab");
  EXPECT_EQ(hostRecordValue(host::os::Hive::kLocalMachine, kKey, "None"), std::nullopt);
  // A missing key and a missing value look the same here, so a caller who must tell them apart has
  // to check the key itself.
  EXPECT_EQ(hostRecordValue(host::os::Hive::kLocalMachine, kKey + "\\None", "Text"), std::nullopt);
}

}  // namespace
}  // namespace qv::launch
