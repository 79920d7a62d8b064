// The host's argument list: switches read by the two-character rule, parts in their order, the
// search path list by its table, and no quoting that a path with blanks or quotes could break.
#include "launcher/common/start_command_line.h"

#include <gtest/gtest.h>

namespace qv::launch {
namespace {

using Args = std::vector<std::string>;

Args hostArgs(const Args& startArgs) {
  CStartCommandLineInfo info;
  info.ParseCommandLine(startArgs);
  return BuildAcadCommandLine(info, "P", "S");
}

TEST(HostArguments, FollowTheSwitchesGiven) {
  struct Case {
    Args given;
    Args expected;
  } cases[] = {
      {{}, {"/s", "P;S"}},
      {{"/c", "NONE"}, {"/s", "S"}},
      {{"/c", "none"}, {"/s", "none;S"}},
      {{"-C", "/x;/y"}, {"/s", "/x;/y;S"}},
      {{"/a", "X"}, {"/s", "P;S;X"}},
      {{"/i", "Y"}, {"/s", "Y;P;S"}},
      {{"/a", "X", "/i", "Y", "/c", "Z"}, {"/s", "Y;P;S;X"}},
      {{"/home/kim/my plans/a.dwg"}, {"/home/kim/my plans/a.dwg", "/s", "P;S"}},
      {{"first.dwg", "second.dwg"}, {"second.dwg", "/s", "P;S"}},
      {{"/b", "B", "/t", "T"}, {"/t", "T", "/b", "B", "/s", "P;S"}},
      {{"/v", "north", "a.dwg"}, {"a.dwg", "/v", "north", "/s", "P;S"}},
      {{"/t"}, {"/t", "", "/s", "P;S"}},
      {{"/p", "P1", "a \"quoted\" name.dwg"}, {"a \"quoted\" name.dwg", "/s", "P;S", "/p", "P1"}},
      {{"/d", "/tmp/x.dwg"}, {"/tmp/x.dwg", "/s", "P;S"}},
      {{"/q", "x.dwg"}, {"x.dwg", "/s", "P;S"}},  // an unknown switch takes no value
      {{"/"}, {"/", "/s", "P;S"}},
      // The host's picture of the view goes to the host, never taken for the drawing.
      {{"--view", "v.png", "a.dwg"}, {"a.dwg", "/s", "P;S", "--view", "v.png"}},
      {{"--view-white", "/p", "P1", "--view=/tmp/v.svg"},
       {"/s", "P;S", "/p", "P1", "--view-white", "--view=/tmp/v.svg"}},
  };
  for (const Case& c : cases) {
    std::string given;
    for (const std::string& a : c.given)
      given += "[" + a + "]";
    EXPECT_EQ(hostArgs(c.given), c.expected) << given;
  }
}

TEST(HostArguments, SwitchDAsksForStartErrorsAndTakesNoValue) {
  CStartCommandLineInfo info;
  info.ParseCommandLine({"-D", "plan.dwg"});
  EXPECT_EQ(info.flags, unsigned(kShowStartErrors | kDrawing));
  EXPECT_EQ(info.drawing, "plan.dwg");
}

TEST(ProductPath, NamesTheReleaseFolderAndStructBelowVersionTen) {
  EXPECT_EQ(buildProductPath(0, "/opt/qv", "9.6"),
            "/opt/qv;/opt/qv/R14;/opt/qv/Lisp;/opt/qv/Common;/opt/qv/Struct");
  EXPECT_EQ(buildProductPath(1, "/opt/qv", "9.6"),
            "/opt/qv;/opt/qv/2000;/opt/qv/Lisp;/opt/qv/Common;/opt/qv/Struct");
  EXPECT_EQ(buildProductPath(2, "/opt/qv", "10.0"),
            "/opt/qv;/opt/qv/2000;/opt/qv/Lisp;/opt/qv/Common");
}

}  // namespace
}  // namespace qv::launch
