// The entry of the door and window modules, built once for each: QV_OPENING_DOOR or
// QV_OPENING_WINDOW picks the kind's row. Each registers its one command and its dialog
// pictures at load; the module frame drops its state at unload. Built with QV_OLDER_BINDING it is
// the older build: the older group, no handler export, the layer table in the install folder.
#include "openings/opening_layers.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

#if defined(QV_OPENING_DOOR)
#include "openings/door/door_routines.h"
#elif defined(QV_OPENING_WINDOW)
#include "openings/window/window_routines.h"
#else
#error "QV_OPENING_DOOR or QV_OPENING_WINDOW names the module built"
#endif

#ifdef QV_OLDER_BINDING
QV_MODULE_FILE_VERSION("1.0.0.1")
#else
QV_MODULE_FILE_VERSION("9.5.0.1")
#endif

namespace qv::openings {
namespace {

// What tells one opening module from the other. Both builds take their pictures from the newer
// one's folder; the older build says `layerTableMissing` when its layer table is missing.
struct OpeningModule {
  const char *group, *olderGroup;
  const char *globalName, *localName;
  const char* layerTableMissing;
  const char* bitmapFolder;
};

constexpr OpeningModule kModules[] = {
    {"QV95_DOOR_COMMANDS", "QV_DOOR", "QvDoorPlanDraw", "DoorPlanDraw",
     "\n<*ERROR*> default.lah 파일을 열지 못했습니다.", "QvDoor"},
    {"QV95_WINDOWS_COMMAND", "QV_WINDOWS", "QvWindowPlanDraw", "WindowPlanDraw",
     "\n<*ERROR*> Default.lah 파일을 열지 못했습니다", "QvWindow"},
};

#if defined(QV_OPENING_DOOR)
constexpr OpeningModule kModule = kModules[0];
void (*const kHandler)() = DoorPlanDraw;
#else
constexpr OpeningModule kModule = kModules[1];
void (*const kHandler)() = WindowPlanDraw;
#endif

// The older build is linked without exporting its libraries' functions, the handler among them.
#ifdef QV_OLDER_BINDING
constexpr bool kOlder = true;
#else
constexpr bool kOlder = false;
#endif

const CommandRow kCommands[] = {{kModule.globalName, kModule.localName, 0, kHandler}};

void atLoad() {
  if (kOlder) setOpeningLayerTable(OpeningLayerTable::kInstallFolder, kModule.layerTableMissing);
}

}  // namespace
}  // namespace qv::openings

// The dialog templates of the module.
#if defined(QV_OPENING_DOOR)
const qv::DialogRow kDialogs[] = {{164, "문 그리기"},
                                  {166, "문그리기 환경설정"},
                                  {167, "문 유형 선택"},
                                  {168, "레이어 및 색상 설정"}};
#else
const qv::DialogRow kDialogs[] = {{204, "창문 그리기"},
                                  {205, "창문 유형 선택"},
                                  {206, "창문 그리기 환경 설정"},
                                  {207, "레이어 및 색상 설정"}};
#endif

extern "C" int acrxEntryPoint(int message, void* appId) {
  namespace op = qv::openings;
  return qv::moduleEntryPoint(
      message, appId, op::kOlder ? op::kModule.olderGroup : op::kModule.group, op::kCommands,
      {.atLoad = op::atLoad,
       .bitmaps = true,
       .bitmapFolder = op::kModule.bitmapFolder,
       .dialogs = kDialogs});
}
