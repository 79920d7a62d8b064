// A module for the module manager's tests: one command group with HELLO (it draws lines
// through the points it asks for), exported under its local name, and counters of the
// messages it was sent.
#include <map>
#include <memory>
#include <string>

#include "host/db/line.h"
#include "host/editor/modules.h"
#include "host/editor/prompts.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"

namespace {

using namespace host;
using host::editor::Session;

constexpr const char* kGroup = "QV_SAMPLE_COMMANDS";
constexpr int kHelloNameId = 101;
constexpr int kDoneMessageId = 102;

std::string moduleName;
std::map<int, int> received;
std::string lastDocument;

std::string currentDocumentName() {
  editor::Document* doc = Session::current().currentDocument();
  return doc ? doc->name() : std::string();
}

}  // namespace

// Draws lines from the origin through the points given; says so when Enter ends it.
extern "C" void HELLO() {
  Session& session = Session::current();
  db::Database* db = session.workingDatabase();
  if (!db) return;
  geom::Point3d from(0, 0, 0), to;
  int rc;
  while ((rc = editor::getPoint(&from, "\nNext point: ", to)) == RTNORM) {
    db::ObjectId id;
    db->appendEntity(std::make_unique<db::Line>(from, to), id);
    from = to;
  }
  if (rc != RTNONE) return;
  editor::ResourceModuleScope resources(moduleName);
  const std::string* done = editor::resources().string(kDoneMessageId);
  session.print(done ? *done : "?");
}

// How many times the module was sent `message` since it was loaded.
extern "C" int qvSampleReceived(int message) {
  auto it = received.find(message);
  return it == received.end() ? 0 : it->second;
}

// The current document's name when the last drawing message arrived.
extern "C" const char* qvSampleLastDocument() {
  return lastDocument.c_str();
}

extern "C" int acrxEntryPoint(int message, void* appId) {
  ++received[message];
  auto& session = Session::current();
  switch (message) {
    case editor::kInitModule: {
      moduleName = static_cast<editor::ModuleAppId*>(appId)->name;
      editor::resources().addString(moduleName, kHelloNameId, "HELLO");
      editor::resources().addString(moduleName, kDoneMessageId, "\nHELLO done");
      // The local name is the module's string resource, as commands named by resource id are.
      const std::string* local = editor::resources().string(kHelloNameId);
      session.commands().addCommand(kGroup, "QvHello", local ? *local : "HELLO", editor::kCmdModal,
                                    &HELLO, moduleName);
      break;
    }
    case editor::kUnloadModule:
      session.commands().removeGroup(kGroup);
      session.transcript().printf("\nQvSample unloading after %d drawing unloads",
                                  qvSampleReceived(editor::kUnloadDrawing));
      break;
    case editor::kLoadDrawing:
    case editor::kUnloadDrawing:
      lastDocument = currentDocumentName();
      break;
    default:
      break;
  }
  return editor::kModuleOk;
}
