// The version module loaded in a headless host: its exports, QVVER and QVCMDVER.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "host/editor/command_stack.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/os/registry.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

using LocationFn = const char*(int);
using SetVersionFn = void(int, int, int);

class VersionCommandsTest : public ::testing::Test {
 protected:
  // The support path of the install, as its host record gives it: the product's R14 folder
  // (the active ACAD.pgp) before the host's Support folder.
  void SetUp() override {
    const char* saved = std::getenv("QV_SUPPORT_DIR");
    savedSupport_ = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("QV_SUPPORT_DIR", (install.root() / "Support").c_str(), 1);
    std::string path;
    for (const char* folder : {"2000", "Lisp", "R14", "Support"})
      path += (path.empty() ? "" : ";") + (install.root() / folder).string();
    host.session().sysvars().set(nullptr, "ACADPREFIX",
                                 host::db::TypedValue(host::editor::RTSTR, path), true);
    ASSERT_EQ(host.load("QvVersion"), "");
    host.takeOutput();
  }
  void TearDown() override {
    if (savedSupport_)
      setenv("QV_SUPPORT_DIR", savedSupport_->c_str(), 1);
    else
      unsetenv("QV_SUPPORT_DIR");
  }
  std::string run(const std::string& script) {
    std::string error;
    EXPECT_TRUE(host.runScript(script, &error)) << error;
    return host.takeOutput();
  }
  template <class F>
  F* exported(const char* name) {
    return reinterpret_cast<F*>(host.modules().findExport("QvVersion", name));
  }

  qvtest::TempInstall install;
  qvtest::HeadlessHost host;

 private:
  std::optional<std::string> savedSupport_;
};

TEST_F(VersionCommandsTest, ExportsAnswerFromTheRoleTable) {
  auto* location = exported<LocationFn>("GetQuarventLocation");
  ASSERT_TRUE(location);
  EXPECT_EQ(std::string(location(8)), (install.root() / "Info").string());
  EXPECT_EQ(std::string(location(5)), (install.root() / "Lisp").string());
  EXPECT_EQ(std::string(location(10)), install.root().string());
  EXPECT_EQ(std::string(exported<const char*()>("GetQuarventName")()), "QUARVENT");
  EXPECT_EQ(exported<int()>("GetQuarventType")(), 1);
  EXPECT_EQ(std::string(exported<const char*()>("GetQuarventVersion")()), "9.6");
}

TEST_F(VersionCommandsTest, QvverPrintsProductVersionAndPatch) {
  auto hklm = host::os::Registry::open(host::os::Hive::kLocalMachine, install.registryFolder());
  hklm.setString("SOFTWARE\\VELNOX\\Quarvent", "Patch", "3");
  EXPECT_NE(run("QVVER\n").find("\nQUARVENT Version Information..\n>> QUARVENT Version : 9.6"
                                "\n>> Patch Version : 3"),
            std::string::npos);
}

TEST_F(VersionCommandsTest, AnotherVersionReadsItsOwnKey) {
  auto* setVersion = exported<SetVersionFn>("qvVersionSetProductVersion");
  ASSERT_TRUE(setVersion);
  setVersion(10, 0, 2);
  std::string out = run("QVVER\n");
  EXPECT_NE(out.find("\nVersion 정보를 가져오는 데 실패하였습니다."), std::string::npos);
  EXPECT_EQ(std::string(exported<LocationFn>("GetQuarventLocation")(8)), "");
  EXPECT_EQ(exported<int()>("GetQuarventType")(), -1);

  auto hklm = host::os::Registry::open(host::os::Hive::kLocalMachine, install.registryFolder());
  hklm.setString("SOFTWARE\\VELNOX\\QuarventLT\\R10.0", "Patch", "1");
  out = run("QVVER\n");
  EXPECT_NE(out.find(">> QUARVENT LT Version : 10.0"), std::string::npos) << out;
  setVersion(0, 0, 0);
}

TEST_F(VersionCommandsTest, CmdverNamesTheModuleOfACommand) {
  struct Case {
    const char* script;
    const char* expected;
  } cases[] = {
      {"QVCMDVER\nQVVER\n", "\n>> 버전 : 9.6"},
      {"CMDVER\nqvcmdver\n", "\n>> 버전 : 9.6"},  // by local name, any case
      {"QVCMDVER\nLINE\n", "\n쿼벤트 명령이 아닙니다!!"},
      {"QVCMDVER\nNOSUCHCMD\n", "\n명령어를 잘못 입력하였습니다!!"},
  };
  install.writeFile("R14/ACAD.pgp", "");
  for (const Case& c : cases) {
    std::string out = run(c.script);
    EXPECT_NE(out.find("\n명령어 : "), std::string::npos) << c.script;
    EXPECT_NE(out.find(c.expected), std::string::npos) << c.script << out;
  }
  EXPECT_EQ(run("QVCMDVER\n\n").find(">>"), std::string::npos);  // empty answer: nothing
}

TEST_F(VersionCommandsTest, CmdverNamesTheMainModuleWithItsOwnFileVersion) {
  // DDSTART's handler is exported by the main module, which carries a version of its own.
  ASSERT_EQ(host.load("Qv90Main"), "");
  install.writeFile("R14/ACAD.pgp", "");
  std::string out = run("QVCMDVER\nDDSTART\n");
  EXPECT_NE(out.find("\n>> 버전 : 9.0"), std::string::npos) << out;
  EXPECT_EQ(out.find("쿼벤트 명령이 아닙니다!!"), std::string::npos) << out;

  // A name is looked up as a global name before it is looked up as a local one: the global
  // name of the main module's command wins over a host command that goes by it locally.
  ASSERT_EQ(host.session().commands().addCommand("HOST_TEST", "HostThing", "QvDdStart", 0, [] {}),
            host::ErrorStatus::eOk);
  out = run("QVCMDVER\nqvddstart\n");
  EXPECT_NE(out.find("\n>> 버전 : 9.0"), std::string::npos) << out;
  out = run("QVCMDVER\nHostThing\n");
  EXPECT_NE(out.find("\n쿼벤트 명령이 아닙니다!!"), std::string::npos) << out;
}

TEST_F(VersionCommandsTest, TransparentCmdverTakesTheInterruptedCommand) {
  // A picking command of the module, as a drafting module registers one (its local name one
  // of the module's exports): CMDVER typed at its prompt reports the module's version without
  // asking for a name.
  ASSERT_EQ(host.session().commands().addCommand(
                "TEST_GROUP", "QvPickTest", "GetQuarventName", 0,
                [] {
                  host::geom::Point3d p;
                  host::editor::getPoint(nullptr, "\nPick: ", p);
                },
                "QvVersion"),
            host::ErrorStatus::eOk);
  std::string out = run("QvPickTest\n'CMDVER\n0,0\n");
  EXPECT_EQ(out.find("명령어 : "), std::string::npos) << out;
  EXPECT_NE(out.find("\n>> 버전 : 9.6"), std::string::npos) << out;
  out = run("LINE\n'CMDVER\n0,0\n1,1\n\n");
  EXPECT_NE(out.find("\n쿼벤트 명령이 아닙니다!!"), std::string::npos) << out;
}

TEST_F(VersionCommandsTest, AliasesOfTheProductSectionOnly) {
  install.writeFile("R14/ACAD.pgp",
                    "; host aliases\n"
                    "VV,       *QVVER\n"
                    ";[QUARVENT] product aliases\n"
                    "; comment\n"
                    "QV,       *QVVER\n"
                    "NOSTAR,   QVVER\n"
                    ";[NO CLOSE\n"
                    "QQ  *QVVER\n"
                    ";[OTHER]\n"
                    "VW,       *QVVER\n");
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"qv", "\n>> 버전 : 9.6"},
      {"QQ", "\n>> 버전 : 9.6"},  // a header without "]" changes nothing
      {"VV", "\n명령어를 잘못 입력하였습니다!!"},
      {"VW", "\n명령어를 잘못 입력하였습니다!!"},
      {"NOSTAR", "\n명령어를 잘못 입력하였습니다!!"},
  };
  for (const Case& c : cases) {
    std::string out = run(std::string("QVCMDVER\n") + c.name + "\n");
    EXPECT_NE(out.find(c.expected), std::string::npos) << c.name << out;
  }
}

TEST_F(VersionCommandsTest, TheInstallsAliasFileGivesTheProductsAliases) {
  // The file the install lays out: the product's section names QVVER as QVV; the host's
  // section is not read here.
  std::string out = run("QVCMDVER\nQVV\n");
  EXPECT_NE(out.find("\n>> 버전 : 9.6"), std::string::npos) << out;
  out = run("QVCMDVER\nL\n");
  EXPECT_NE(out.find("\n명령어를 잘못 입력하였습니다!!"), std::string::npos) << out;
}

// An alias added to the file the host reads (the product's alias editor writes R14's) runs at
// Command: once the host reads its aliases again, and CMDVER takes it the same way; a file
// further along the path is not read.
TEST_F(VersionCommandsTest, CmdverReadsTheAliasFileTheHostReads) {
  install.writeFile("R14/ACAD.pgp", ";[QUARVENT]\nZQ,  *QVVER\n");
  install.writeFile("Support/acad.pgp", ";[QUARVENT]\nZS,  *QVVER\n");
  std::string out = run("REINIT\nZQ\n");
  EXPECT_NE(out.find("\nQUARVENT Version Information.."), std::string::npos) << out;
  out = run("QVCMDVER\nZQ\n");
  EXPECT_NE(out.find("\n>> 버전 : 9.6"), std::string::npos) << out;
  out = run("QVCMDVER\nZS\n");
  EXPECT_NE(out.find("\n명령어를 잘못 입력하였습니다!!"), std::string::npos) << out;
}

TEST_F(VersionCommandsTest, MissingAliasFileIsReportedAndTheNameKept) {
  // The install carries the alias files: taken away here.
  std::filesystem::remove(install.root() / "R14" / "ACAD.pgp");
  std::filesystem::remove(install.root() / "Support" / "acad.pgp");
  std::string out = run("#msgbox ok PGP 파일을 열지 못했습니다.\nQVCMDVER\nQVVER\n");
  EXPECT_NE(out.find("\n>> 버전 : 9.6"), std::string::npos) << out;
  bool shown = false;
  for (const std::string& line : host.presenter().log())
    shown = shown || line.find("PGP 파일을 열지 못했습니다.") != std::string::npos;
  EXPECT_TRUE(shown);
}

TEST_F(VersionCommandsTest, UnloadRemovesTheGroup) {
  EXPECT_TRUE(host.session().commands().hasGroup("QV96_VERSION_COMMANS"));
  ASSERT_EQ(host.modules().unload("QvVersion"), host::ErrorStatus::eOk);
  EXPECT_FALSE(host.session().commands().hasGroup("QV96_VERSION_COMMANS"));
}

}  // namespace
