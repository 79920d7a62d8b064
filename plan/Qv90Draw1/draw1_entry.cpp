// The plan drawing module's entry point: its four commands and its dialog pictures registered
// at load, removed at unload (the frame drops the commands' settings).
#include "plan/plan_commands.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

QV_MODULE_FILE_VERSION("9.0.0.1")

namespace {

constexpr const char* kGroup = "QV90_DRAW1_COMMANDS";

const qv::CommandRow kCommands[] = {
    {"QvColumnDraw", "ColumnDraw", 0, ColumnDraw},
    {"QvParkingDraw", "ParkingDraw", 0, ParkingDraw},
    {"QvStairPlanDraw", "StairPlanDraw", 0, StairPlanDraw},
    {"QvSiteDraw", "SiteDraw", 0, SiteDraw},
};

}  // namespace

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {129, "기둥 그리기"},
    {130, "레이어 설정"},
    {131, "철골 설정"},
    {132, "기둥 유형"},
    {133, "주차장 그리기"},
    {135, "레이어 및 색상 설정"},
    {136, "주차장 그리기 환경 설정"},
    {137, "주차장 유형 선택"},
    {138, "구적표 그리기"},
    {139, "레이어 및 색상 설정"},
    {140, "계단 그리기 환경 설정"},
    {141, "레이어 및 색상 설정"},
    {142, "계단 유형 설정"},
    {143, "계단 그리기"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, kGroup, kCommands,
                              {.bitmaps = true, .dialogs = kDialogs});
}
