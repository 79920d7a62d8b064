// The wall dialog libraries loaded by name for one call: the clean-up types they remember
// apart, the opening options, Cancel writing nothing, a damaged Wall.ini read as far as it is
// sound, and no install record writing nowhere.
#include <filesystem>
#include <tuple>

#include "host/editor/resource_store.h"
#include "host/os/module_library.h"
#include "host/ui/script_directives.h"
#include "modify/dialogs/wall_library_dialogs.h"
#include "testing/dialog_words.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

using qv::modify::WallCleanupDialog;
using qv::modify::WallOpeningOptionsDialog;

namespace fs = std::filesystem;

// Drives the dialogs through the exports of the two libraries, Murtrim and Gapwel, with their
// answers queued beforehand as directive lines. The library object lives no longer than one call,
// so what a later call remembers has to come back through Info/Wall.ini in the temporary install.
// The tests therefore chain calls and read that file, or plant one before the first call. Some
// build the dialog class directly instead, to look at its controls and fields once DoModal has
// returned.
class WallDialogLibraries : public ::testing::Test {
 protected:
  // Loads the library, queues the dialog's directives and calls the export.
  template <class F, class... Args>
  int call(const char* library, const char* name, const std::string& directives, Args... args) {
    std::string error;
    EXPECT_TRUE(host.runScript(directives, &error)) << error;
    host::os::ModuleLibrary lib;
    EXPECT_EQ(lib.load(QV_MODULE_BUILD_DIR, library, &error), host::ErrorStatus::eOk) << error;
    // The pointer leads into the loaded library, so the call has to happen while lib is still in
    // scope. F must match the export's real signature, since the lookup goes by name.
    auto* fn = lib.findFunction<F>(name);
    EXPECT_NE(fn, nullptr) << name;
    // This helper returns a value, which rules out the ASSERT macros; a missing export is recorded
    // above and -99, a result no test expects, stands in for the call through a null pointer.
    return fn ? fn(args...) : -99;
  }
  int murtrim(const std::string& directives) {
    // Both exports open dialog 129 and return the chosen type, or -1 on Cancel; the name of the
    // export decides which remembered type is used.
    return call<int()>("Murtrim", "CallMurtrim", "#dialog 129\n" + directives);
  }
  int endCap(const std::string& directives) {
    return call<int()>("Murtrim", "CallWallEndCapDlg", "#dialog 129\n" + directives);
  }
  std::string ini() { return install.readFile("Info/Wall.ini"); }

  // Declared before the host, so the install is there when the host is built and is removed after
  // it.
  qvtest::TempInstall install;
  qvtest::HeadlessHost host;
};

TEST_F(WallDialogLibraries, CleanupTypesAreRememberedApart) {
  // With no Wall.ini yet, a plain OK gives type 0. The button ids then count from 1000: 1002 gives
  // type 2 and 1001 gives type 1.
  EXPECT_EQ(murtrim("#close 1\n"), 0);
  EXPECT_EQ(murtrim("#click 1002\n#close 1\n"), 2);
  EXPECT_EQ(murtrim("#close 1\n"), 2);  // reopens on the type chosen last
  EXPECT_EQ(endCap("#click 1001\n#close 1\n"), 1);
  EXPECT_EQ(endCap("#close 1\n"), 1);
  // The end cap's type 1 has been saved in between and must not replace the 2 kept under the other
  // key.
  EXPECT_EQ(murtrim("#close 1\n"), 2);
  // The library's pictures were its own for the call only.
  EXPECT_FALSE(host::editor::resources().hasModule("Murtrim"));
  const std::string text = ini();
  EXPECT_NE(text.find("[MURTRIM]"), std::string::npos) << text;
  EXPECT_NE(text.find("MODTYPE=2"), std::string::npos) << text;
  EXPECT_NE(text.find("ENDTYPE=1"), std::string::npos) << text;
}

TEST_F(WallDialogLibraries, CancelWritesNothing) {
  EXPECT_EQ(murtrim("#click 1001\n#close 2\n"), -1);
  EXPECT_EQ(endCap("#close 2\n"), -1);
  // The -1 values are markers: an output still holding -1 after the call was not written.
  int sill = -1, fromEnd = -1;
  double distance = -1, width = -1;
  using Gapwel = int(int*, int*, double*, double*);
  // A width of 1500 is typed before the Cancel, so the checks below would catch a value leaking
  // out. Unlike the Murtrim exports, which turn Cancel into -1, this one returns 2.
  EXPECT_EQ(call<Gapwel>("Gapwel", "CallGapwel", "#dialog 130\n#set 1006 1500\n#close 2\n", &sill,
                         &fromEnd, &distance, &width),
            2);
  EXPECT_EQ(sill, -1);
  EXPECT_EQ(width, -1);
  EXPECT_FALSE(fs::exists(install.info() / "Wall.ini"));
}

TEST_F(WallDialogLibraries, OpeningOptionsReturnTheDisabledDistanceToo) {
  using Gapwel = int(int*, int*, double*, double*);
  int sill = -1, fromEnd = -1;
  double distance = -1, width = -1;
  // Nothing is stored yet, so the outputs are the defaults: sill on, distance check off, 500 and
  // 900. The distance is handed back and saved even though the check that enables its edit is off.
  EXPECT_EQ(call<Gapwel>("Gapwel", "CallGapwel", "#dialog 130\n#close 1\n", &sill, &fromEnd,
                         &distance, &width),
            1);
  EXPECT_EQ(sill, 1);
  EXPECT_EQ(fromEnd, 0);
  EXPECT_EQ(distance, 500.0);
  EXPECT_EQ(width, 900.0);
  EXPECT_NE(ini().find("WALLDIST=500.000000"), std::string::npos) << ini();

  // WIDTH and bWALL are left out on purpose: bWALL falls back to 0, the width comes from the edit,
  // and the save adds both keys. The stored 750.5 comes back out with six decimals.
  install.writeFile("Info/Wall.ini", "[_WALL OPEN TRIM_]\r\nWALLDIST=750.5\r\nbTHRESHOLD=0\r\n");
  EXPECT_EQ(call<Gapwel>("Gapwel", "CallGapwel", "#dialog 130\n#set 1006 1200\n#close 1\n", &sill,
                         &fromEnd, &distance, &width),
            1);
  EXPECT_EQ(sill, 0);
  EXPECT_EQ(fromEnd, 0);
  EXPECT_EQ(distance, 750.5);
  EXPECT_EQ(width, 1200.0);
  const std::string text = ini();
  for (const char* line : {"bTHRESHOLD=0", "bWALL=0", "WALLDIST=750.500000", "WIDTH=1200.000000"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(WallDialogLibraries, DamagedSettingsAreReadAsFarAsTheyAreSound) {
  // Three kinds of damage: a line without an equals sign, a key with no value, and a section
  // header that is never closed. WIDTH before them still counts, the empty WALLDIST gives the
  // default 500, and bWALL=1 after the broken header is not credited to the opening section. The
  // later [MURTRIM] header is sound, so its type 3 is read.
  install.writeFile("Info/Wall.ini",
                    "[_WALL OPEN TRIM_]\nWIDTH=1200\nno equals sign here\nWALLDIST=\n"
                    "[broken section\nbWALL=1\n[MURTRIM]\nMODTYPE=3\n");
  WallOpeningOptionsDialog dialog;
  std::string error;
  ASSERT_TRUE(host.runScript("#dialog 130\n#close 1\n", &error)) << error;
  EXPECT_EQ(dialog.DoModal(), host::ui::IDOK);
  EXPECT_EQ(dialog.width, 1200.0);
  EXPECT_EQ(dialog.wallDistance, 500.0);
  EXPECT_EQ(dialog.fromWallEnd, 0);
  EXPECT_EQ(murtrim("#close 1\n"), 3);
}

// Both sections read and written back by the dialogs leave the file's bytes as they were: the
// keys' places, the numbers' formats and the lines around them.
TEST_F(WallDialogLibraries, TheSettingsKeepTheirBytesThroughALoadAndASave) {
  // Numbers are written with six decimals because that is how the dialogs save them; 1200.5 would
  // come back as 1200.500000 and break the comparison. The comment line, the CRLF endings and
  // ENDTYPE standing before MODTYPE check that nothing is dropped or reordered.
  const std::string text =
      "; wall settings\r\n[_WALL OPEN TRIM_]\r\nWIDTH=1200.500000\r\nbWALL=1\r\n"
      "bTHRESHOLD=0\r\nWALLDIST=-750.250000\r\n[MURTRIM]\r\nENDTYPE=3\r\nMODTYPE=2\r\n";
  install.writeFile("Info/Wall.ini", text);
  using Gapwel = int(int*, int*, double*, double*);
  int sill = -1, fromEnd = -1;
  double distance = -1, width = -1;
  EXPECT_EQ(call<Gapwel>("Gapwel", "CallGapwel", "#dialog 130\n#close 1\n", &sill, &fromEnd,
                         &distance, &width),
            1);
  EXPECT_EQ(std::tie(sill, fromEnd, distance, width), std::tuple(0, 1, -750.25, 1200.5));
  EXPECT_EQ(murtrim("#close 1\n"), 2);
  EXPECT_EQ(endCap("#close 1\n"), 3);
  // Compared after all three dialogs closed with OK, so one check covers the saves of both
  // sections.
  EXPECT_EQ(ini(), text);
}

TEST_F(WallDialogLibraries, OpeningPicturesFollowTheSillAndTheDistanceItsCheck) {
  WallOpeningOptionsDialog dialog;
  std::string error;
  // The sill starts ticked, so clicking 1007 clears it and swaps the pictures. The wall distance
  // check is left at its default of off, which is why the edit must be disabled.
  ASSERT_TRUE(host.runScript("#dialog 130\n#click 1007\n#close 2\n", &error)) << error;
  dialog.DoModal();
  EXPECT_FALSE(dialog.control(WallOpeningOptionsDialog::kSillPicture)->visible());
  EXPECT_TRUE(dialog.control(WallOpeningOptionsDialog::kNoSillPicture)->visible());
  EXPECT_FALSE(dialog.control(WallOpeningOptionsDialog::kWallDistance)->enabled());
}

TEST(WallDialogLibrariesWithoutRecord, NothingIsWrittenAtTheDriveRoot) {
  // The plain TEST avoids the fixture, whose install would supply the record this case must do
  // without.
  qvtest::TempInstall bare(false);
  qvtest::HeadlessHost host;
  std::string error;
  ASSERT_TRUE(host.runScript("#dialog 130\n#close 1\n", &error)) << error;
  host::os::ModuleLibrary lib;
  ASSERT_EQ(lib.load(QV_MODULE_BUILD_DIR, "Gapwel", &error), host::ErrorStatus::eOk) << error;
  auto* fn = lib.findFunction<int(int*, int*, double*, double*)>("CallGapwel");
  ASSERT_NE(fn, nullptr);
  int sill = -1, fromEnd = -1;
  double distance = -1, width = -1;
  EXPECT_EQ(fn(&sill, &fromEnd, &distance, &width), 1);
  EXPECT_EQ(width, 900.0);
  EXPECT_FALSE(fs::exists(bare.info() / "Wall.ini"));
  // An empty install path joined with the file's relative name would give this path at the root.
  EXPECT_FALSE(fs::exists("/Info/Wall.ini"));
}

TEST_F(WallDialogLibraries, EveryTypeButtonSaysWhatItIsAtTheTerminal) {
  for (auto mode : {WallCleanupDialog::kWallModify, WallCleanupDialog::kEndCap}) {
    // One answer is queued per mode, because each pass runs the dialog once.
    host.presenter().expectDialog(129).close(2);
    WallCleanupDialog dialog(mode, "벽체");
    dialog.DoModal();
    EXPECT_TRUE(qvtest::wordlessControls(dialog).empty())
        << testing::PrintToString(qvtest::wordlessControls(dialog));
  }
}

}  // namespace
