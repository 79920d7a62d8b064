// The dimension module's entry point: its settings made from the drawing current at load, its
// 24 commands registered; at unload the group removed and the settings dropped.
#include "dimensions/dimension_module.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

QV_MODULE_FILE_VERSION("9.5.0.1")

namespace qv::dim {
namespace {

// The group name is handed to moduleEntryPoint together with the command table, which ties the
// commands to one group that can be removed as a whole at unload.
constexpr const char* kGroup = "QV95_DIMENSION_COMMANDS";

// Each row holds the command's two names, the first being the second with Qv in front, and ends
// with the function that runs it. A new command needs a row here and a function declared before
// this table, such as BubbleDraw.
const CommandRow kCommands[] = {
    {"QvMensor", "Mensor", 0, Mensor},
    {"QvDimSetup", "DimSetup", 0, DimSetup},
    {"QvDimColor", "DimColor", 0, DimColor},
    {"QvDimPointDraw", "DimPointDraw", 0, DimPointDraw},
    {"QvDimPointDrawA", "DimPointDrawA", 0, DimPointDrawA},
    {"QvDimPointDrawH", "DimPointDrawH", 0, DimPointDrawH},
    {"QvDimPointDrawV", "DimPointDrawV", 0, DimPointDrawV},
    {"QvDimWindowDraw", "DimWindowDraw", 0, DimWindowDraw},
    {"QvDimSubDraw", "DimSubDraw", 0, DimSubDraw},
    {"QvDimLineDraw", "DimLineDraw", 0, DimLineDraw},
    {"QvDimEntityDraw", "DimEntityDraw", 0, DimEntityDraw},
    {"QvDimRadiusDraw", "DimRadiusDraw", 0, DimRadiusDraw},
    {"QvDimAngularDraw", "DimAngularDraw", 0, DimAngularDraw},
    {"QvDimBlockChange", "DimBlockChange", 0, DimBlockChange},
    {"QvDimDivide", "DimDivide", 0, DimDivide},
    {"QvDimUnion", "DimUnion", 0, DimUnion},
    {"QvDimTextChange", "DimTextChange", 0, DimTextChange},
    {"QvDimTextMove", "DimTextMove", 0, DimTextMove},
    {"QvDimReset", "DimReset", 0, DimReset},
    {"QvDimHome", "DimHome", 0, DimHome},
    {"QvDrawCenterLine", "DrawCenterLine", 0, DrawCenterLine},
    {"QvBubbleDraw", "BubbleDraw", 0, BubbleDraw},
    {"QvInsideMeasureDim", "InsideMeasureDim", 0, InsideMeasureDim},
    {"QvModuleDraw", "ModuleDraw", 0, ModuleDraw},
};

}  // namespace
}  // namespace qv::dim

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {128, "치수 그리기 환경 설정"},
    {129, "치수 그리기"},
    {149, "색상 설정"},
    {153, "중심선 그리기"},
    {170, "중심선 그리기 환경 설정"},
    {171, "레이어 설정"},
    {172, "풍선 설정"},
    {173, "안목치수 설정"},
    {174, "모듈 설정"},
};

// The host finds this function by its exported name, so it needs C linkage. Load, unload and other
// messages all go through moduleEntryPoint, which gets the group, the commands, the load hook and
// the dialog table from here.
extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(
      message, appId, qv::dim::kGroup, qv::dim::kCommands,
      {.atLoad = qv::dim::atModuleLoad, .bitmaps = true, .dialogs = kDialogs});
}

// ObjectARX style modules export this name beside acrxEntryPoint. The body is empty, so only the
// exported symbol counts.
extern "C" void acrxGetApiVersion() {}
