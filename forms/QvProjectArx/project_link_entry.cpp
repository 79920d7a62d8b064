// The project link module: its message endpoint, the QvDwgInfo class and the reactor that
// synchronises the drawing information before a save live from load to unload.
#include "forms/project_link.h"
#include "runtime/module_frame.h"

namespace {

const qv::CommandRow kCommands[] = {
    {"QvProject", "Project", 0, QvProject},
    {"DeleteQvDwgInfo", "DeleteQvDwgInfo", 0, DeleteQvDwgInfo},
    {"QvpOpenDwg", "QvpOpenDwg", 0, QvpOpenDwg},
};

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(
      message, appId, "ACRX_QVPROJECT", kCommands,
      {.atLoad = qv::forms::createProjectLink, .atUnload = qv::forms::destroyProjectLink});
}
