// Files the installed product writes, each made to fail (a read-only folder or file, a full
// disk): some writers said nothing, some said it without the reason, and the scripts ended 0
// with the change lost. Each now names the file and the reason, and the run ends 1.
#include <string>
#include <vector>

#include "install/tests/installed_fixture.h"
#include "testing/small_disk.h"

namespace installtest {
namespace {

using qv::testing::DiskFault;

enum class Fault { kReadOnlyFile, kReadOnlyDisk, kFullDisk };

const char* reasonOf(Fault fault) {
  return fault == Fault::kFullDisk ? "디스크가 가득 찼습니다." : "읽기 전용 파일입니다.";
}

const char* nameOf(Fault fault) {
  switch (fault) {
    case Fault::kReadOnlyFile:
      return "read-only file";
    case Fault::kReadOnlyDisk:
      return "read-only folder";
    case Fault::kFullDisk:
      break;
  }
  return "full disk";
}

class FailedWrites : public Installed {
 protected:
  // One file the product writes, and how a person makes it write it.
  struct Row {
    std::string family;
    fs::path file;    // the file the write fails on, written by setUp before the fault
    fs::path folder;  // the folder whose disk fails; empty where only the file can be read-only
    std::string setUpText;  // the file's bytes before the run
    std::string script;     // the script's text (case.scr in the work folder)
    std::string program;    // the installed program's command line, running case.scr
    // False where the program replaces a read-only file by design (the patch program).
    bool readOnlyFileFails = true;
  };

  // Runs the row under the fault in a child process: its exit code holds the run's status and,
  // as 10, whether the file changed; the output is read back after.
  struct Outcome {
    int code = -1;
    std::string output;
  };
  Outcome runFaulty(const Row& row, Fault fault) {
    writeFile(row.file, row.setUpText);
    writeFile(work() / "case.scr", row.script);
    auto body = [&] {
      const Result r = run(row.program);
      const bool kept = readFile(row.file) == row.setUpText;
      return (r.status == 1 ? 0 : 1) + (kept ? 0 : 10);
    };
    Outcome outcome;
    if (fault == Fault::kReadOnlyFile) {
      fs::permissions(row.file,
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                      fs::perm_options::replace);
      outcome.code = body();
      fs::permissions(row.file, fs::perms::owner_read | fs::perms::owner_write,
                      fs::perm_options::add);
    } else {
      outcome.code = qv::testing::onFaultyDisk(
          row.folder, fault == Fault::kFullDisk ? DiskFault::kFull : DiskFault::kReadOnly, body);
    }
    outcome.output = readFile(dir_ / "output.txt");
    return outcome;
  }

  std::string host() const { return quoted(root() / "qvhost") + " run case.scr"; }
  std::string project() const { return quoted(root() / "QvProject") + " --script case.scr"; }
  // The patch program answered by case.scr, copying the medium in the work folder.
  std::string patch() const {
    return "QV_ANSWERS=case.scr " + quoted(root() / "QVPatch") + " --medium medium";
  }
};

TEST_F(FailedWrites, EachWriteThatFailsIsSaidWithItsFileAndReasonAndTheRunEndsOne) {
  const fs::path plans = work() / "plans";
  const fs::path notes = work() / "notes";
  const fs::path pictures = work() / "pictures";
  fs::create_directories(plans);
  fs::create_directories(notes);
  fs::create_directories(pictures);
  writeFile(plans / "1층 평면도.dwg", std::string(10, 'x'));
  const fs::path shippedWallTypes = root() / "wall.dfs";
  const std::string wallTypes = readFile(shippedWallTypes);
  // The user's hive holds what the install recorded for the host: it is failed as it is.
  const fs::path userHive = dir_ / "registry" / "HKCU.reg";
  const std::string userValues = readFile(userHive);
  const fs::path machineHive = dir_ / "registry" / "HKLM.reg";
  const std::string machineValues = readFile(machineHive);

  writeFile(work() / "medium" / "Data" / "Info" / "patched.dat", "new\n");
  const fs::path pasted = work() / "pasted";
  writeFile(notes / "도면.dwg", std::string(10, 'x'));

  const std::vector<Row> rows = {
      {"QvLayerConv's layer list",
       root() / "TEST.LAH",
       {},
       "C01 벽체\r\n",
       "#dialog 도면층 제어기\n#select 12320 1\n#set 1014 TEST\n#click 1010\n#close 1\n"
       "#msgbox ok\nLayerConv\n",
       host()},
      {"the project manager's drawing information", plans / "1층 평면도.dwi", plans,
       "[도면정보]\r\nBuilding=옛 건물\r\n",
       "open-folder " + plans.string() +
           "\nselect 1층 평면도\nedit 건물명 새 건물\n#msgbox ok\nquit\n",
       project()},
      {"the project manager's recent-drawing list", dir_ / "windows" / "Quarvent.ini",
       dir_ / "windows", "[RECENT FILE]\r\nFILE30=gone.dwg\r\n", "quit\n", project()},
      {"the project manager's window position, in the registry store", userHive, dir_ / "registry",
       userValues, "quit\n", project()},
      {"the project manager's picture of its list", pictures / "list.png", pictures, "old",
       "picture " + (pictures / "list.png").string() + "\nquit\n", project()},
      {"the old wall tool's wall types",
       shippedWallTypes,
       {},
       wallTypes,
       "(c:wfd)\n#dialog fwall_data\n#click home\n#click append\n#dialog wall_edit\n"
       "#set wn 외벽\n#click chk1\n#click lay1_2\n#click accept\n#click cancel\n",
       host() + " --load legacy/QUARVENT"},
      {"the unit plan's rooms", root() / "Info" / "unit_tmp.dat", root() / "Info",
       "거실\t10\t3.02\n",
       "#dialog unit\n#set k_un_akey1 침실\n#set k_un_akey2 12\n#set k_un_akey3 3.6\n"
       "#click k_un_add1\n#click cancel\nUnitPlanDraw\n",
       host()},
      {"the unit plan's units", root() / "Info" / "unit.dat", root() / "Info", "84A\n",
       "#dialog unit\n#set k_un_akey 59B\n#click k_un_add\n#click cancel\nUnitPlanDraw\n", host()},
      {"the text editor's file", notes / "notes.txt", notes, "old\r\n",
       "#dialog 108\n#set 123 거실\n#click 1009\n#file " + (notes / "notes.txt").string() +
           "\n#msgbox ok\n#click 2\nTextEdit\n\n",
       host()},
      {"the project manager's paste of a drawing", pasted / "도면.dwg", pasted, "old",
       "open-folder " + notes.string() + "\nselect 도면\ncopy\nopen-folder " + pasted.string() +
           "\npaste\n#msgbox yes\n#msgbox ok\nquit\n",
       project(), false},
      {"the patch program's record of the level it installed", machineHive, dir_ / "registry",
       machineValues,
       "#dialog 143\n#wait @end 60\n#dialog 1537\n#click 1\n#dialog 137\n"
       "#wait @title \"QUARVENT 2002 Patch 설치 중 1개의 파일을 복사하지 못했습니다.\" 60\n"
       "#click 1009\n",
       patch()},
      {"the patch program's copy of its medium", root() / "Info" / "patched.dat", root() / "Info",
       "old\n",
       "#dialog 143\n#wait @end 60\n#dialog 1537\n#click 1\n#dialog 137\n"
       "#wait @title \"QUARVENT 2002 Patch 설치 중 1개의 파일을 복사하지 못했습니다.\" 60\n"
       "#click 1009\n",
       patch(), false},
  };
  for (const Row& row : rows) {
    for (Fault fault : {Fault::kReadOnlyFile, Fault::kReadOnlyDisk, Fault::kFullDisk}) {
      if (fault != Fault::kReadOnlyFile && row.folder.empty()) continue;
      if (fault == Fault::kReadOnlyFile && !row.readOnlyFileFails) continue;
      SCOPED_TRACE(row.family + ", " + nameOf(fault));
      const Outcome outcome = runFaulty(row, fault);
      if (outcome.code == -1) {
        std::cout << "no small disk can be mounted here: " << row.family << "\n";
        continue;
      }
      EXPECT_EQ(outcome.code % 10, 0) << "the run did not end with 1\n" << outcome.output;
      EXPECT_LT(outcome.code, 10) << "the file changed\n" << outcome.output;
      const std::string said = row.file.string() + ": 파일을 쓸 수 없습니다: " + reasonOf(fault);
      EXPECT_NE(outcome.output.find(said), std::string::npos) << said << "\n" << outcome.output;
    }
  }
  writeFile(shippedWallTypes, wallTypes);
  std::error_code ec;
  fs::remove(root() / "TEST.LAH", ec);
  fs::remove(root() / "Info" / "unit.dat", ec);
  fs::remove(root() / "Info" / "unit_tmp.dat", ec);
  fs::remove(root() / "Info" / "patched.dat", ec);
}

}  // namespace
}  // namespace installtest
