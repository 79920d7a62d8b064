// The command-in-use guard across open drawings, the save and restore of a command's system
// variables, the colour setter and the listing of active commands.
#include <gtest/gtest.h>

#include "host/editor/session.h"
#include "runtime/command_environment.h"
#include "testing/headless_host.h"

namespace {

using host::db::TypedValue;
using host::editor::Document;

std::string* g_banner = nullptr;

// A command handler as the modules write it: guard, banner, work.
void guardedCommand() {
  std::string name;
  auto& s = host::editor::Session::current();
  if (IsCommandActiveElsewhere(name)) {
    for (char& c : name)
      c = char(std::toupper(static_cast<unsigned char>(c)));
    s.print("\n도면 [" + name + "]에서 이미 사용중입니다.");
    return;
  }
  s.print("\n>> Wall Draw");
  if (g_banner) *g_banner = s.currentDocument()->name();
}

class CommandEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.session().commands().addCommand("QV_TEST", "QvWallTest", "WALLTEST", 0, guardedCommand);
    first_ = host_.session().currentDocument();
  }
  void setCmdNames(Document& doc, const std::string& names) {
    host_.session().sysvars().set(&doc, "CMDNAMES", TypedValue(5005, names), true);
  }
  std::string var(const char* name) {
    auto& s = host_.session();
    TypedValue v;
    s.sysvars().get(s.currentDocument(), name, v);
    return v.isString()   ? v.str()
           : v.isDouble() ? std::to_string(v.real())
                          : std::to_string(v.integer());
  }

  qvtest::HeadlessHost host_;
  Document* first_ = nullptr;
};

TEST_F(CommandEnvironmentTest, GuardBlocksOnlyTheSameCommandNestingInAnotherDrawing) {
  struct Case {
    const char* otherRuns;
    bool blocked;
  };
  const Case cases[] = {
      {"", false},                 // the other drawing is idle
      {"LINE", false},             // another command
      {"qvwalltest", true},        // the same command, any case
      {"QVWALLTEST'ZOOM", false},  // only the same nesting blocks
  };
  Document& second = host_.session().newDocument();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otherRuns);
    setCmdNames(*first_, c.otherRuns);
    host_.session().activateDocument(second);
    host_.takeOutput();
    std::string ranIn;
    g_banner = &ranIn;
    EXPECT_EQ(host_.session().runCommand("WALLTEST"), 5100);
    g_banner = nullptr;
    std::string out = host_.takeOutput();
    if (c.blocked) {
      EXPECT_NE(out.find("\n도면 [DRAWING1.DWG]에서 이미 사용중입니다."), std::string::npos) << out;
      EXPECT_EQ(out.find(">> Wall Draw"), std::string::npos);
    } else {
      EXPECT_EQ(ranIn, "Drawing2.dwg") << out;
    }
    // The walk leaves the calling drawing current.
    EXPECT_EQ(host_.session().currentDocument(), &second);
  }
}

TEST_F(CommandEnvironmentTest, GuardAnswersZeroWithOneDrawingOrNoCommand) {
  std::string name = "unchanged";
  EXPECT_EQ(IsCommandActiveElsewhere(name), 0);  // nothing runs here
  setCmdNames(*first_, "WALLTEST");
  EXPECT_EQ(IsCommandActiveElsewhere(name), 0);  // the only drawing is the caller
  EXPECT_EQ(FindDocumentRunningCommand("WALLTEST", name), 0);
  EXPECT_EQ(name, "unchanged");
}

TEST_F(CommandEnvironmentTest, SaveForcesValuesAndRestoreWritesBackWhatItKept) {
  host_.session().command(
      {host::editor::InputToken::typed("-layer"), host::editor::InputToken::typed("m"),
       host::editor::InputToken::typed("KEEP"), host::editor::InputToken::enter()});
  SetOsMode(33);
  SetSysVarInt("ORTHOMODE", 1);
  SetSysVarReal("DIMSCALE", 50.0);
  SetSysVarReal("LTSCALE", 100.0);
  SetCurrentColor(3);
  SetSysVarInt("FILEDIA", 0);

  SaveCommandVars();
  EXPECT_EQ(var("OSMODE"), "0");
  EXPECT_EQ(var("CMDECHO"), "0");
  EXPECT_EQ(var("BLIPMODE"), "0");
  EXPECT_EQ(var("CECOLOR"), "BYLAYER");
  EXPECT_DOUBLE_EQ(qv::savedLtScale(), 100.0);
  EXPECT_DOUBLE_EQ(qv::savedDimScale(), 50.0);
  EXPECT_EQ(qv::savedTextStyle(), var("TEXTSTYLE"));

  // The command changes things...
  SetSysVarString("CLAYER", "0");
  SetSysVarInt("ORTHOMODE", 0);
  SetSysVarReal("DIMSCALE", 1.0);
  RestoreCommandVars();
  EXPECT_EQ(var("CLAYER"), "KEEP");
  EXPECT_EQ(var("OSMODE"), "33");
  EXPECT_EQ(var("ORTHOMODE"), "1");
  EXPECT_EQ(var("CECOLOR"), "3");
  EXPECT_EQ(var("FILEDIA"), "1");
  EXPECT_EQ(var("USERI1"), "0");
  EXPECT_EQ(var("DIMSCALE"), std::to_string(1.0));  // kept, not written back

  // A second restore writes the same values again.
  SetOsMode(1);
  RestoreCommandVars();
  EXPECT_EQ(var("OSMODE"), "33");
}

TEST_F(CommandEnvironmentTest, CurrentColourByNumber) {
  const std::pair<int, const char*> cases[] = {
      {300, "BYLAYER"}, {256, "BYLAYER"}, {0, "BYBLOCK"}, {7, "7"}};
  for (const auto& [color, expected] : cases) {
    SetCurrentColor(color);
    EXPECT_EQ(var("CECOLOR"), expected) << color;
  }
}

TEST_F(CommandEnvironmentTest, ActiveCommandListNamesEveryDrawing) {
  ASSERT_TRUE(qv::registerActiveCmdList());
  Document& second = host_.session().newDocument();
  setCmdNames(*first_, "QVWALLDRAW");
  host_.session().activateDocument(second);
  host_.takeOutput();
  EXPECT_EQ(host_.session().runCommand("A_C_L"), 5100);
  std::string out = host_.takeOutput();
  EXPECT_NE(out.find("\nDrawing1.dwg -- QVWALLDRAW"), std::string::npos) << out;
  EXPECT_NE(out.find("\nDrawing2.dwg -- "), std::string::npos) << out;  // itself, running
  EXPECT_EQ(host_.session().currentDocument(), &second);
  qv::removeActiveCmdList();
  EXPECT_EQ(host_.session().runCommand("A_C_L"), -5001);
}

}  // namespace
