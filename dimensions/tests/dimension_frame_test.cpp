// The module's frame: its 24 commands in their order and gone at unload, the guard across
// drawings, the dimension layer made and the drafter's layer, snaps and echo given back, the
// comma flag reaching DIMUNIT, radius and angular handed to the host, the host classes and the
// colour names.
#include "dimensions/dimension_module.h"
#include "dimensions/host_version.h"
#include "dimensions/tests/dimension_fixture.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/editor/command_stack.h"
#include "host/editor/modules.h"
#include "host/editor/session.h"
#include "rxEntityMakers.h"

namespace dimtest {
namespace {

constexpr const char* kGroup = "QV95_DIMENSION_COMMANDS";

const char* const kLocalNames[] = {
    "Mensor",         "DimSetup",      "DimColor",         "DimPointDraw",   "DimPointDrawA",
    "DimPointDrawH",  "DimPointDrawV", "DimWindowDraw",    "DimSubDraw",     "DimLineDraw",
    "DimEntityDraw",  "DimRadiusDraw", "DimAngularDraw",   "DimBlockChange", "DimDivide",
    "DimUnion",       "DimTextChange", "DimTextMove",      "DimReset",       "DimHome",
    "DrawCenterLine", "BubbleDraw",    "InsideMeasureDim", "ModuleDraw"};

using DimensionFrame = DimensionTest;

TEST_F(DimensionFrame, TheGroupHoldsTheCommandsInOrderUntilUnload) {
  const auto& stack = host.session().commands();
  std::vector<std::string> registered;
  for (const host::editor::CommandInfo* c : stack.commands())
    if (c->group == kGroup) registered.push_back(c->localName);
  EXPECT_EQ(registered, std::vector<std::string>(std::begin(kLocalNames), std::end(kLocalNames)));
  for (const char* local : kLocalNames) {
    const host::editor::CommandInfo* c = stack.lookup(std::string("Qv") + local);
    ASSERT_NE(c, nullptr) << local;
    EXPECT_EQ(c->localName, local);
    EXPECT_EQ(c->flags, 0) << local;
    EXPECT_NE(host.modules().findExport("Mensor", local), nullptr) << local;
  }
  ASSERT_EQ(host.modules().unload("Mensor"), host::ErrorStatus::eOk);
  EXPECT_FALSE(stack.hasGroup(kGroup));
  EXPECT_EQ(stack.lookup("QvMensor"), nullptr);
}

TEST_F(DimensionFrame, ACommandRunningInAnotherDrawingIsRefusedThere) {
  host::editor::Document* first = host.session().currentDocument();
  host::editor::Document& second = host.session().newDocument();
  host.session().sysvars().set(first, "CMDNAMES",
                               host::db::TypedValue(5005, std::string("QVDIMPOINTDRAWH")), true);
  host.session().activateDocument(second);
  host.takeOutput();
  host.session().runCommand("QvDimPointDrawH");
  EXPECT_EQ(host.takeOutput(), "\n도면 [DRAWING1.DWG]에서 이미 사용중입니다.");
  EXPECT_EQ(layerColor("DIM"), -1);  // nothing else ran
  EXPECT_NE(sysReal("DIMDLI"), 8);
}

TEST_F(DimensionFrame, TheDimensionLayerIsMadeAndThePreviousLayerComesBack) {
  makeLayer("WALL", 2);
  run("clayer\nWALL\nosmode\n5\northomode\n1\n");
  run(kDimensionCommand);
  EXPECT_EQ(layerColor("DIM"), 1);
  EXPECT_EQ(layerLinetype("DIM"), "CONTINUOUS");
  EXPECT_EQ(sysString("CLAYER"), "WALL");
  EXPECT_EQ(sysInt("OSMODE"), 5);
  EXPECT_EQ(sysInt("ORTHOMODE"), 1);
  EXPECT_EQ(sysInt("CMDECHO"), 1);
}

TEST_F(DimensionFrame, ACancelledLauncherChangesNoVariable) {
  makeLayer("WALL", 2);
  run("clayer\nWALL\nosmode\n5\northomode\n1\nsnapang\n30\ndimdli\n20\ndimunit\n4\n");
  run("#dialog 129\n#click 1028\n#click 2\nQvMensor\n");
  EXPECT_EQ(sysString("CLAYER"), "WALL");
  EXPECT_EQ(sysInt("OSMODE"), 5);
  EXPECT_EQ(sysInt("ORTHOMODE"), 1);
  EXPECT_EQ(sysInt("CMDECHO"), 1);
  EXPECT_NEAR(sysReal("SNAPANG"), 30 * M_PI / 180, 1e-9);
  EXPECT_EQ(sysReal("DIMDLI"), 20);
  EXPECT_EQ(sysInt("DIMUNIT"), 4);
  EXPECT_EQ(settingsFile(), "");
  // The block picked before the cancel is not what the next command uses.
  run(kDimensionCommand);
  EXPECT_EQ(sysString("DIMBLK1"), "Z_DOT");
}

TEST_F(DimensionFrame, TheCommaFlagSetsDimunitAtEveryCommand) {
  run("QvDimPointDrawV\n#break\n");
  EXPECT_EQ(sysInt("DIMUNIT"), 8);
  run("#dialog 129\n#click 1012\n#click 1\nQvMensor\n#break\n");
  EXPECT_EQ(sysInt("DIMUNIT"), 2);
  run("dimunit\n8\nQvDimPointDrawA\n#break\n");
  EXPECT_EQ(sysInt("DIMUNIT"), 2);
  EXPECT_NE(settingsFile().find("COMMA=0"), std::string::npos);
}

TEST_F(DimensionFrame, RadiusAndAngularAreHandedToTheHost) {
  host::db::ObjectId circle;
  ASSERT_EQ(rxMakeCircleId(circle, {0, 0, 0}, 500, "0", 256), host::ErrorStatus::eOk);
  run("snapang\n30\n");
  std::string out = run("QvDimRadiusDraw\n500,0\n1000,1000\n");
  EXPECT_NE(out.find("\n>> Radius Dimmension Draw..."), std::string::npos) << out;
  EXPECT_EQ(sysReal("SNAPANG"), 0);
  out = run("QvDimAngularDraw\n\n0,0\n100,0\n100,100\n150,60\n");
  EXPECT_NE(out.find("\n>> Angular Dimmension Draw..."), std::string::npos) << out;
  std::vector<host::db::Dimension::Type> kinds;
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    if (const auto* d = dynamic_cast<const host::db::Dimension*>(host.db().peek(id)))
      kinds.push_back(d->type());
  EXPECT_EQ(kinds,
            (std::vector<host::db::Dimension::Type>{host::db::Dimension::Type::kRadius,
                                                    host::db::Dimension::Type::kAngular3Point}));
  EXPECT_EQ(sysInt("CMDECHO"), 1);
}

TEST_F(DimensionFrame, InsideMeasureDimPreparesWithoutTheEndBlockNames) {
  makeLayer("WALL", 2);
  run("clayer\nWALL\ndimaso\n0\ndimblk1\nOLD\ndimunit\n4\nsnapang\n30\n");
  run("QvInsideMeasureDim\n#break\n");
  EXPECT_EQ(sysInt("DIMASO"), 1);
  EXPECT_EQ(sysInt("DIMUNIT"), 8);
  EXPECT_EQ(sysReal("DIMDLI"), 8);
  EXPECT_EQ(sysString("DIMBLK1"), "OLD");
  EXPECT_NEAR(sysReal("SNAPANG"), 30 * M_PI / 180, 1e-9);
  EXPECT_EQ(sysString("CLAYER"), "WALL");
  EXPECT_EQ(layerColor("DIM"), 1);
}

TEST_F(DimensionFrame, TheLaunchersSetupAndColourButtonsOpenTheirDialogs) {
  run("#dialog 129\n#click 1041\n#dialog 128\n#set 1047 5\n#click 1\n"
      "#click 1020\n#dialog 149\n#click 1064\n#color 6\n#click 1\n#click 2\n"
      "QvMensor\n");
  EXPECT_NE(settingsFile().find("EXO=5.000000"), std::string::npos) << settingsFile();
  EXPECT_NE(settingsFile().find("TEXT=6"), std::string::npos) << settingsFile();
  EXPECT_EQ(section("MENSOR").size(), 0u);
}

TEST(DimensionHostVersion, AcadverGivesTheHostClass) {
  const std::pair<const char*, int> cases[] = {{"15.06s", 4}, {"15.0", 3}, {"14.01", 2},
                                               {"16.0", -1},  {"12.0", 0}, {"13.0", 1},
                                               {"15.06", 4},  {"", -1}};
  for (const auto& [acadver, expected] : cases) {
    EXPECT_EQ(qv::dim::classifyAcadVersion(acadver), expected) << acadver;
    qv::dim::setAcadVersionForTest(acadver);
    EXPECT_EQ(qv::dim::ClassifyAcadVersion(), expected) << acadver;
  }
  qv::dim::setAcadVersionForTest(std::nullopt);
}

TEST(DimensionColorNames, ByBlockOnlyWhenAsked) {
  struct Case {
    int color;
    bool byBlock;
    const char* name;
  } cases[] = {{0, false, "BLACK"},    {0, true, "BYBLOCK"}, {256, false, "BYLAYER"},
               {256, true, "BYLAYER"}, {3, false, "초록색"}, {1, true, "빨간색"},
               {7, true, "흰색"},      {42, false, "42"},    {42, true, "42"}};
  for (const Case& c : cases)
    EXPECT_EQ(qv::dim::GetDimColorName(c.color, c.byBlock), c.name) << c.color;
}

TEST(DimensionLauncherModes, GroupAndMethodChooseTheMode) {
  using namespace qv::dim;
  struct Case {
    int group, method, mode;
  } cases[] = {{0, 0, kPointDraw}, {0, 5, kRadiusDraw}, {0, 6, kAngularDraw}, {1, 0, kBlockChange},
               {1, 6, kHome},      {0, 7, -1},          {1, -1, -1}};
  for (const Case& c : cases) {
    MensorSettings s;
    s.DrawMode = c.group;
    s.Method = c.method;
    EXPECT_EQ(launcherMode(s), c.mode) << c.group << " " << c.method;
  }
}

}  // namespace
}  // namespace dimtest
