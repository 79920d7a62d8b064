// The start program run for real: it replaces itself by the chosen host's qvhost (same process,
// the arguments intact), reports a failed start only with /d, and the real qvhost honours the
// search path, template, script and drawing it is given.
#include <gtest/gtest.h>

#include <regex>

#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/symbol_table.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "launcher/common/acad_start.h"
#include "launcher/tests/launcher_fixture.h"
#include "testing/small_disk.h"

namespace qv::launch {
namespace {

namespace fs = std::filesystem;

using Args = std::vector<std::string>;

class StartProgram : public testing::LauncherFixture {
 protected:
  // Runs Quarvent with the answers given; its exit status, and its process id in `pid`.
  int run(const Args& args, const Args& answers = {}) {
    return runProgram(QV_START_PROGRAM, args, answers, &pid);
  }
  // What the recording host got, without its process id, which must be the start program's.
  Args hostGot(const fs::path& host) const {
    Args lines = recorded(host);
    if (lines.empty()) return {"<not started>"};
    EXPECT_EQ(lines[0], std::to_string(pid)) << "the host runs in the start program's process";
    return Args(lines.begin() + 1, lines.end());
  }

  pid_t pid = 0;
};

TEST_F(StartProgram, TheHostGetsTheArgumentsInTheSameProcess) {
  const fs::path host = makeRecordingHost("host");
  writeInstallRecord("/opt/qv");
  addHost("R14.0", "ACAD-1", "AutoCAD R14.0", host.string(), "S");
  const std::string product = "/opt/qv;/opt/qv/R14;/opt/qv/Lisp;/opt/qv/Common;/opt/qv/Struct";
  struct Case {
    Args given;
    Args expected;
  } cases[] = {
      {{}, {"/s", product + ";S"}},
      {{"/c", "NONE"}, {"/s", "S"}},
      {{"/a", "X", "/i", "Y", "/c", "Z"}, {"/s", "Y;" + product + ";S;X"}},
      {{"/home/kim/my plans/a.dwg"}, {"/home/kim/my plans/a.dwg", "/s", product + ";S"}},
      {{"/t", "T", "/b", "B", "/p", "P"}, {"/t", "T", "/b", "B", "/s", product + ";S", "/p", "P"}},
      {{"/t"}, {"/t", "", "/s", product + ";S"}},
  };
  for (const Case& c : cases) {
    fs::remove(host / "args.txt");
    EXPECT_EQ(run(c.given), 0) << errors();
    EXPECT_EQ(hostGot(host), c.expected) << (c.given.empty() ? "" : c.given[0]);
  }
  EXPECT_EQ(errors(), "");
}

// A run-time file the start could not copy into the host's folder was passed over without a
// word: each is named with the reason, and the host is started all the same.
TEST_F(StartProgram, ARunTimeFileTheHostsFolderRefusesIsNamedWithTheReason) {
  const fs::path host = makeRecordingHost("host");
  const fs::path install = dir() / "install";
  for (const char* name : kDebugRuntimeFiles)
    writeFile(install / "Common" / "R14" / name, name);
  writeInstallRecord(install.string());
  addHost("R14.0", "ACAD-1", "AutoCAD R14.0", host.string(), "S");
  const int rc = qv::testing::onFaultyDisk(host, qv::testing::DiskFault::kReadOnly, [&] {
    run({});
    return 0;
  });
  if (rc == -1) GTEST_SKIP() << "no small disk can be mounted here";
  for (const char* name : kDebugRuntimeFiles)
    EXPECT_NE(
        errors().find((host / name).string() + ": 파일을 쓸 수 없습니다: 읽기 전용 파일입니다."),
        std::string::npos)
        << errors();
  EXPECT_NE(errors().find("args.txt"), std::string::npos) << "the host was started\n" << errors();
}

TEST_F(StartProgram, TheChoiceIsAnsweredFromTheAnswersFile) {
  const fs::path first = makeRecordingHost("first");
  const fs::path second = makeRecordingHost("second");
  writeInstallRecord("/opt/qv", "4");
  addHost("R15.0", "A", "AutoCAD 2000", first.string(), "S1");
  addHost("R15.0", "B", "AutoCAD Map 5", second.string(), "S2");
  EXPECT_EQ(run({}, {"#dialog 102", "#point 1000 20 67"}), 0) << errors();
  EXPECT_EQ(hostGot(second),
            (Args{"/s", "/opt/qv;/opt/qv/2000;/opt/qv/Lisp;/opt/qv/Common;/opt/qv/Struct;S2"}));
  EXPECT_EQ(recorded(first), Args{});
  EXPECT_EQ(run({}, {"#dialog 102", "#key Escape"}), 0) << errors();
  EXPECT_EQ(run({}, {"#dialog 102", "#key Enter"}), 0) << errors();
  EXPECT_EQ(errors(), "");
  // A wrong answers file is named.
  EXPECT_EQ(run({}, {"dialog 102"}), 1);
  EXPECT_NE(errors().find("answers.txt:1: not a directive"), std::string::npos) << errors();
}

// At the terminal the hosts are listed by number: a number moves the choice to that host, Enter
// starts the host chosen, and a move of the pointer raises the row under it in the picture.
TEST_F(StartProgram, AtTheTerminalANumberChoosesAndEnterStarts) {
  const fs::path first = makeRecordingHost("first");
  const fs::path second = makeRecordingHost("second");
  writeInstallRecord("/opt/qv", "4");
  addHost("R15.0", "A", "AutoCAD 2000", first.string(), "S1");
  addHost("R15.0", "B", "AutoCAD Map 5", second.string(), "S2");
  EXPECT_EQ(runTyped(QV_START_PROGRAM, {}, {"1", ""}, &pid), 0) << errors();
  EXPECT_NE(output().find("1000 = AutoCAD Map 5"), std::string::npos) << output();
  EXPECT_EQ(hostGot(second),
            (Args{"/s", "/opt/qv;/opt/qv/2000;/opt/qv/Lisp;/opt/qv/Common;/opt/qv/Struct;S2"}));
  EXPECT_EQ(recorded(first), Args{});
  EXPECT_EQ(userValue("LastSelection"), "1");

  // A row it has not is refused and the choice stays; the stored one is taken by Enter.
  fs::remove(second / "args.txt");
  EXPECT_EQ(runTyped(QV_START_PROGRAM, {}, {"7", ""}, &pid), 0) << errors();
  EXPECT_NE(output().find("? 7 is not a row of 1000: 0..1"), std::string::npos) << output();
  EXPECT_EQ(hostGot(second).size(), 2u);

  const fs::path picture = dir() / "hover.svg";
  fs::remove(second / "args.txt");
  EXPECT_EQ(runTyped(QV_START_PROGRAM, {},
                     {"point 1000 20 67 move", "picture " + picture.string(), "cancel"}),
            0)
      << errors();
  EXPECT_EQ(recorded(second), Args{});
  // The second row (top 57) raised: its frame's top edge white, 5 above the row.
  const std::string svg = text(picture);
  EXPECT_TRUE(std::regex_search(svg, std::regex("<line x1=\"10.5\" y1=\"52.5\" x2=\"[0-9.]+\" "
                                                "y2=\"52.5\" stroke=\"#ffffff\"/>")))
      << svg;
  EXPECT_EQ(svg.find("y1=\"10.5\" x2=\"135.5\" y2=\"10.5\" stroke=\"#ffffff\""), std::string::npos)
      << svg;
}

TEST_F(StartProgram, AMissingHostIsReportedOnlyWithSwitchD) {
  fs::create_directories(dir() / "empty");
  writeInstallRecord("/opt/qv");
  addHost("R14.0", "ACAD-1", "AutoCAD R14.0", (dir() / "empty").string());
  EXPECT_EQ(run({}), 1);
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(run({"/d", "plan.dwg"}, {"#msgbox ok Error>> 2 : No such file or directory"}), 1);
  EXPECT_EQ(errors(), "");
  // The box answered from the answers file is in the output, as at the terminal.
  EXPECT_NE(output().find("Error>> 2 : No such file or directory\n"), std::string::npos)
      << output();
}

// The real qvhost as the host, its folder recorded as the host's.
class RealHost : public StartProgram {
 protected:
  void SetUp() override {
    StartProgram::SetUp();
    fs::create_directories(dir() / "install");
    writeInstallRecord((dir() / "install").string());
    addHost("R14.0", "ACAD-1", "AutoCAD R14.0 (qvhost)", fs::path(QV_HOST_PROGRAM).parent_path());
    // The template: a layer and a circle on it; a door drawing only in the extra folder.
    host::db::Database base;
    base.ensureDefaultRecords();
    auto layer = std::make_unique<host::db::LayerTableRecord>();
    layer->setName("WALL");
    host::db::addRecordTo(base, base.layerTableId(), std::move(layer));
    auto circle = std::make_unique<host::db::Circle>(host::geom::Point3d(), 5);
    circle->setLayer("WALL");
    host::db::ObjectId id;
    base.appendEntity(std::move(circle), id);
    host::dxf::writeDxfFile(base, dir() / "base.dxf");
    host::db::Database door;
    door.ensureDefaultRecords();
    door.appendEntity(
        std::make_unique<host::db::Line>(host::geom::Point3d(), host::geom::Point3d(900, 0)), id);
    fs::create_directories(dir() / "extra");
    host::dxf::writeDxfFile(door, dir() / "extra" / "door.dxf");
    writeFile(dir() / "extra" / "save.scr",
              "insert door 0,0 1  0\nsaveas\n" + (dir() / "new.dxf").string() + "\n");
  }
  std::vector<std::string> kinds(const fs::path& path) {
    std::vector<std::string> out;
    host::dxf::ReadResult r = host::dxf::readDxfFile(path);
    if (!r.db) return {"<unreadable>"};
    for (host::db::ObjectId e : r.db->modelSpaceEntities())
      out.push_back(r.db->peek(e)->dxfName());
    return out;
  }
};

TEST_F(RealHost, AnExtraFolderServesTheScriptAndTheInsertByBareName) {
  ASSERT_EQ(run({"/t", (dir() / "base.dxf").string(), "/i", (dir() / "extra").string(), "/b",
                 "save.scr"}),
            0)
      << errors();
  EXPECT_EQ(kinds(dir() / "new.dxf"), (Args{"CIRCLE", "INSERT"}));
  host::dxf::ReadResult saved = host::dxf::readDxfFile(dir() / "new.dxf");
  ASSERT_TRUE(saved.db);
  EXPECT_FALSE(saved.db->findRecord(host::db::Database::kLayerTable, "WALL").isNull());
}

TEST_F(RealHost, WithoutTheProductFoldersTheDrawingIsNotFound) {
  run({"/t", (dir() / "base.dxf").string(), "/c", "NONE", "/b",
       (dir() / "extra" / "save.scr").string()});
  const Args saved = fs::exists(dir() / "new.dxf") ? kinds(dir() / "new.dxf") : Args{};
  EXPECT_EQ(std::count(saved.begin(), saved.end(), "INSERT"), 0);
}

TEST_F(RealHost, ADwgNameOpensTheDxfBesideIt) {
  fs::copy_file(dir() / "base.dxf", dir() / "plan.dxf");
  writeFile(dir() / "copy.scr", "saveas\n" + (dir() / "copy.dxf").string() + "\n");
  ASSERT_EQ(run({(dir() / "plan.dwg").string(), "/b", (dir() / "copy.scr").string()}), 0)
      << errors();
  EXPECT_EQ(kinds(dir() / "copy.dxf"), Args{"CIRCLE"});
}

// The host's picture of the view asked of the start program: the host draws it, on white.
TEST_F(RealHost, TheViewPictureOptionsReachTheHost) {
  writeFile(dir() / "copy.scr", "saveas\n" + (dir() / "copy.dxf").string() + "\n");
  ASSERT_EQ(run({(dir() / "base.dxf").string(), "--view", (dir() / "view.svg").string(),
                 "--view-white", "/b", (dir() / "copy.scr").string()}),
            0)
      << errors();
  EXPECT_EQ(kinds(dir() / "copy.dxf"), Args{"CIRCLE"});
  const std::string view = text(dir() / "view.svg");
  EXPECT_NE(view.find("fill=\"#ffffff\""), std::string::npos) << view;
}

}  // namespace
}  // namespace qv::launch
