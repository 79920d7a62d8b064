// The module's two LISP tables: the main module's functions with LIB in place of PathSeek, and
// the old tools under "C:" names, defined in every drawing and dispatched by function code;
// beside them the layer list the older layer list dialog asks for.
#include <array>
#include <string>

#include "host/editor/session.h"
#include "host/lisp/document_lisp.h"
#include "host/lisp/functions.h"
#include "legacy/layertools/layer_switch_tools.h"
#include "legacy/legacy_module.h"
#include "legacy/parking/park_layout.h"
#include "legacy/roadtrim/road_corner_trim.h"
#include "legacy/walltool/column_walls.h"
#include "legacy/walltool/point_method.h"
#include "legacy/walltool/wall_methods.h"
#include "legacy/walltool/wall_tool.h"
#include "library/block_library.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/module_frame.h"

namespace qv::legacy {

namespace {

using namespace host::lisp;

struct Row {
  int code;
  const char* name;
};

enum Code : int {
  kMsgTable = 30,
  kLib = 40,
  kLayerOff = 100,
  kLayerOn = 101,
  kLayerThaw = 102,
  kLayerFreeze = 103,
  kLayerSet = 104,
  kLayerList = 105,
  kRoadCornerTrim = 110,
  kParkLayout = 120,
  kWallDraw = 130,
  kWallPoint = 131,
  kWallCentreLine = 132,
  kWallPolyline = 133,
  kWallBox = 134,
  kWallTwoPoint = 135,
  kWallOffset = 136,
  kColumnWall = 137,
};

constexpr std::array<Row, 11> kMainTable = {{
    {0, "c:ddstart"},
    {10, "setlayer"},
    {20, "col_strtonum"},
    {21, "autoscale_xdata"},
    {22, "autoscale_erase"},
    {23, "Make_Clayer"},
    {kMsgTable, "MSGTable"},
    {31, "col_numtostr"},
    {kLib, "LIB"},
    {50, "bkin"},
    {60, "get_layer"},
}};

// The old tools, which take no arguments and give nothing back.
struct Tool {
  int code;
  const char* name;
  void (*run)();
};
const std::array<Tool, 15> kToolTable = {{
    {kLayerOff, "c:lyoff", LayerOffTool},
    {kLayerOn, "c:lyon", LayerOnTool},
    {kLayerThaw, "c:lythaw", LayerThawTool},
    {kLayerFreeze, "c:lyfrz", LayerFreezeTool},
    {kLayerSet, "c:lyset", LayerSetByPick},
    {kRoadCornerTrim, "c:rct", RoadCornerTrim},
    {kParkLayout, "c:pad", [] { ParkLayoutTool(); }},
    {kWallDraw, "c:wfd", RunWallDrawTool},
    {kWallPoint, "c:wpd", WallPointDraw},
    {kWallCentreLine, "c:wcl", WallCenterLineSelectDraw},
    {kWallPolyline, "c:wpl", WallPolyLineDraw},
    {kWallBox, "c:wbd", WallBoxDraw},
    {kWallTwoPoint, "c:wld", WallTwoPointDraw},
    {kWallOffset, "c:wod", WallCenterLineOffsetDraw},
    {kColumnWall, "c:wcd", ColumnWallDraw},
}};

// The layer names the older layer list dialog asks for. An installation's LISP files may define
// it: their defun wins, whether it came before this module or after.
constexpr Row kLayerListRow = {kLayerList, "C:QUAR_LYLIST"};

bool definedByLisp(host::editor::Document& doc, const std::string& upperName) {
  const auto& symbols = lispStateOf(&doc).symbols;
  auto it = symbols.find(upperName);
  return it != symbols.end() && !it->second.isNil();
}

template <class Step>
void walkTables(Step step) {
  host::editor::Document* doc = host::editor::Session::current().currentDocument();
  if (!doc) return;
  for (const Row& row : kMainTable)
    step(*doc, row.name, row.code);
  for (const Tool& tool : kToolTable)
    step(*doc, tool.name, tool.code);
  step(*doc, kLayerListRow.name, kLayerListRow.code);
}

// (LIB category value): both 16-bit integers, else an error and no library.
int runLibrary() {
  const ResBufList args = arguments();
  if (args.size() < 2 || args[0].type != RTSHORT || args[1].type != RTSHORT) return host::RTERROR;
  RunBlockLibrary(int(args[0].integer()), int(args[1].integer()));
  retVoid();
  return host::RTNORM;
}

int runMessageTable() {
  const ResBufList args = arguments();
  if (!argumentsMatch(args, {RTSHORT})) return retNil();
  const char* text = MSGTable(int(args[0].integer()));
  return text ? retStr(text) : retNil();
}

}  // namespace

void RegisterLispFunctions() {
  walkTables([](host::editor::Document& doc, const char* name, int code) {
    if (code == kLayerList && definedByLisp(doc, name)) return;
    defineFunction(doc, name, code, qv::moduleName());
  });
}

void UnregisterLispFunctions() {
  walkTables([](host::editor::Document& doc, const char* name, int code) {
    undefineFunction(doc, name, code);
  });
}

int DispatchLispFunction() {
  const int code = functionCode();
  for (const Tool& tool : kToolTable) {
    if (tool.code != code) continue;
    // Nothing goes back to LISP unless the tool hands back a list of its own.
    retVoid();
    tool.run();
    return host::RTNORM;
  }
  if (code == kLib) return runLibrary();
  if (code == kMsgTable) return runMessageTable();
  if (code == kLayerList) return answerLayerList();
  for (const Row& row : kMainTable)
    if (row.code == code) return qv::main::runMainLispFunction(code);
  return host::RTERROR;
}

}  // namespace qv::legacy
