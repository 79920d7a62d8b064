// Host calls made by the modules: a point handed to a host command converted from the world to
// the UCS exactly once, typed numbers that read back exactly, snaps off around a call only when
// asked and back after it, colour names both ways and typed system variables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/db/line.h"
#include "host/editor/session.h"
#include "runtime/host_calls.h"
#include "testing/headless_host.h"

namespace {

using host::geom::Point3d;

// Sends commands, system variable calls and dialog requests through the qv wrappers to a headless
// host, then checks what reached it. Lines are read back from the drawing, variables through the
// typed getters or a LISP expression, and messages from the captured output. Google Test builds a
// new fixture for each test, so each one starts with its own host_.
class HostCallsTest : public ::testing::Test {
 protected:
  // Gives null when the newest entity is not a line. The database keeps ownership of the pointer.
  const host::db::Line* lastLine() {
    return dynamic_cast<const host::db::Line*>(host_.db().peek(qv::lastEntity()));
  }
  qvtest::HeadlessHost host_;
};

TEST_F(HostCallsTest, WorldPointsReachAHostCommandWhereTheyWereGivenInAMovedUcs) {
  // Moving the origin to (100,50) makes a wrong number of conversions visible. World (300,50) is
  // (200,0) in this UCS; left unconverted it would land at world (400,100), converted twice at
  // (200,0).
  ASSERT_TRUE(host_.runScript("ucs\no\n100,50\n"));
  ASSERT_EQ(qv::sysPoint("UCSORG"), Point3d(100, 50, 0));
  struct Case {
    const char* name;
    qv::InputToken (*maker)(const Point3d&);
  };
  for (const Case& c : {Case{"value", qv::at}, Case{"typed", qv::typedAt}}) {
    // One third has no finite decimal form and 1e6 + 0.1 is large with a fraction, so text with
    // too few digits would miss the tolerance of 1e-9 below.
    const Point3d a(300, 50, 0), b(1.0 / 3.0, 1e6 + 0.1, 0);
    ASSERT_EQ(qv::command({qv::word("line"), c.maker(a), c.maker(b), qv::enter()}), host::RTNORM)
        << c.name;
    const host::db::Line* l = lastLine();
    ASSERT_NE(l, nullptr) << c.name;
    EXPECT_LT(l->startPoint().distanceTo(a), 1e-9) << c.name;
    EXPECT_LT(l->endPoint().distanceTo(b), 1e-9) << c.name;
  }
  // 100.5 - 100 gives 0.5 and 50 - 50 gives 0: the text already holds UCS coordinates.
  EXPECT_EQ(qv::typedAt({100.5, 50, 0}).text, "0.5,0,0");
}

TEST_F(HostCallsTest, NumbersAreWrittenAtTheirNamedPrecision) {
  struct Case {
    double value;
    qv::Digits digits;
    const char* text;
  };
  // Full precision shows the binary value nearest to 0.1, so reading the text gives the same
  // double back; a whole number such as 75 gets no trailing zeros. The short form may use an
  // exponent.
  const Case cases[] = {
      {75, qv::Digits::kFull, "75"},
      {0.1, qv::Digits::kFull, "0.1000000000000000055511151"},
      {0.1, qv::Digits::kShort, "0.1"},
      {-2.5e-7, qv::Digits::kShort, "-2.5e-07"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qv::numberText(c.value, c.digits), c.text) << c.value;
  EXPECT_EQ(qv::number(0.5).text, "0.5");
}

// The script's LISP line, typed at the call's pause, reads OSMODE and ORTHOMODE while the
// command runs.
TEST_F(HostCallsTest, SnapsAreOffDuringTheCallOnlyWhenAskedAndBackAfterIt) {
  // The command captures both variables by reference, so it is registered once and the loop
  // changes its behaviour by assigning snaps.
  qv::Snaps snaps = qv::Snaps::kKept;
  int rc = 0;
  host_.session().commands().addCommand(
      "QV_TEST", "QvSnapCall", "SNAPCALL", host::editor::kCmdModal,
      [&] {
        rc = qv::command(
            {qv::word("line"), qv::at({0, 0, 0}), qv::InputToken::pause(), qv::enter()}, snaps);
      },
      "test_module");
  for (qv::Snaps s : {qv::Snaps::kKept, qv::Snaps::kOff}) {
    snaps = s;
    // Both variables start nonzero, so a switch to 0 during the call shows, and so does a failure
    // to restore them.
    ASSERT_EQ(qv::setSysInt("OSMODE", 33), host::RTNORM);
    ASSERT_EQ(qv::setSysInt("ORTHOMODE", 1), host::RTNORM);
    // The progn stores the two values in s and then returns (10 0), which answers the pause as the
    // line's second point and lets the command finish.
    ASSERT_TRUE(
        host_.runScript("SNAPCALL\n(progn (setq s (list (getvar \"OSMODE\") "
                        "(getvar \"ORTHOMODE\"))) '(10 0))\n"));
    EXPECT_EQ(rc, host::RTNORM);
    EXPECT_EQ(host_.lisp("s"), snaps == qv::Snaps::kOff ? "(0 0)" : "(33 1)");
    EXPECT_EQ(qv::sysInt("OSMODE"), 33);
    EXPECT_EQ(qv::sysInt("ORTHOMODE"), 1);
  }
}

TEST_F(HostCallsTest, ColourNamesAndNumbersTranslateBothWays) {
  struct Case {
    int color;
    const char* english;
    const char* korean;
    const char* answer;
  };
  // Colours 0 and 256 are answered by keyword, the others by number. Colour 8 has no name, so its
  // number serves as its name in both languages.
  const Case cases[] = {
      {0, "BYBLOCK", "BYBLOCK", "byblock"},
      {1, "RED", "빨간색", "1"},
      {7, "WHITE", "흰색", "7"},
      {8, "8", "8", "8"},
      {256, "BYLAYER", "BYLAYER", "bylayer"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qv::colorName(c.color), c.english);
    EXPECT_EQ(qv::koreanColorName(c.color), c.korean);
    EXPECT_EQ(qv::colorAnswer(c.color), c.answer);
    EXPECT_EQ(qv::colorNumber(c.english), c.color);
  }
  // Names are matched without regard to case, and a number outside the named ones is written as it
  // is.
  EXPECT_EQ(qv::colorNumber("ByLayer"), 256);
  EXPECT_EQ(qv::colorNumber("magenta"), 6);
  EXPECT_EQ(qv::colorName(-3), "-3");
}

TEST_F(HostCallsTest, SystemVariablesAreReadAndSetByType) {
  EXPECT_EQ(qv::setSysReal("LTSCALE", 2.5), host::RTNORM);
  EXPECT_DOUBLE_EQ(qv::sysReal("LTSCALE"), 2.5);
  EXPECT_EQ(qv::setSysString("USERS1", "벽"), host::RTNORM);
  EXPECT_EQ(qv::sysString("USERS1"), "벽");
  // Setting an unknown variable reports an error, but reading one gives 0, which cannot be told
  // from a stored zero.
  EXPECT_EQ(qv::setSysInt("NOSUCHVAR", 1), host::RTERROR);
  EXPECT_EQ(qv::sysInt("NOSUCHVAR"), 0);
  EXPECT_EQ(qv::setSysInt("ORTHOMODE", 1), host::RTNORM);
  EXPECT_EQ(qv::sysInt("ORTHOMODE"), 1);
}

TEST_F(HostCallsTest, ADialogWhoseFileIsMissingSaysSoAndShowsNothing) {
  bool prepared = false;
  EXPECT_EQ(qv::showDclDialog("/nonexistent/x.dcl", "x", "\n없음", "\n만들 수 없음",
                              [&](host::ui::DclHandle) { prepared = true; }),
            0);
  EXPECT_FALSE(prepared);
  // The exact comparison shows that the first message is printed and the second is not.
  EXPECT_EQ(host_.takeOutput(), "\n없음");
}

// A dialog file that is there but does not read was said to be missing, with no line to mend.
TEST_F(HostCallsTest, ADialogFileThatDoesNotReadNamesItsLineNotMissing) {
  // The process id keeps test runs going on at the same time from sharing the file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qv_bad_" + std::to_string(::getpid()) + ".dcl");
  std::ofstream(file, std::ios::binary) << "x : dialog {\n  label = \"창\";\n  ok_only;\n";
  bool prepared = false;
  EXPECT_EQ(qv::showDclDialog(file.string(), "x", "\n없음", "\n만들 수 없음",
                              [&](host::ui::DclHandle) { prepared = true; }),
            0);
  std::filesystem::remove(file);
  EXPECT_FALSE(prepared);
  const std::string said = host_.takeOutput();
  EXPECT_TRUE(said.starts_with(
      "\n<*ERROR*> DCL 파일을 읽을 수 없습니다: " + file.filename().string() + ":1: "))
      << said;
}

}  // namespace
