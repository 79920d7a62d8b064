// A module for the module manager's tests that defines a class of its own: NOTE asks for a
// name and a text and files a note object with that text under the name in the named-object
// dictionary; a note already there gets the new text (the undo journal keeps a copy of it).
// With QV_NOTES_REFUSE set it files a note under that name as it starts, then refuses to
// initialise, as a module that fails half-way does.
#include <cstdlib>
#include <memory>
#include <string>

#include "host/db/custom_object.h"
#include "host/db/database.h"
#include "host/db/dictionary.h"
#include "host/editor/modules.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace {

using namespace host;

constexpr const char* kGroup = "QV_NOTE_COMMANDS";

class Note : public db::CustomObject {
 public:
  const char* dxfName() const override { return "QV_NOTE"; }
  const char* className() const override { return "QvNote"; }
  std::unique_ptr<db::DbObject> clone() const override {
    return std::unique_ptr<db::DbObject>(new Note(*this));
  }
  void dxfOutFields(db::DxfFiler& filer) const override {
    filer.write(100, "QvNote");
    filer.write(1, text);
    filer.write(40, weight);
  }
  void dxfInFields(db::DxfFiler& filer) override {
    for (const db::TypedValue& v : readGroupsAfter(filer, "QvNote")) {
      if (v.code == 1) text = v.str();
      if (v.code == 40) weight = v.real();
    }
  }
  std::string text;
  double weight = 0.125;
};

void fileNote(db::Database* db, const std::string& name, const std::string& text);

void note() {
  db::Database* db = editor::Session::current().workingDatabase();
  std::string name, text;
  if (!db || editor::getString(false, "\nName: ", name) != RTNORM ||
      editor::getString(true, "\nText: ", text) != RTNORM)
    return;
  fileNote(db, name, text);
}

void fileNote(db::Database* db, const std::string& name, const std::string& text) {
  if (!db) return;
  db::Dictionary* nod = nullptr;
  if (db->open(nod, db->namedObjectsDictionaryId(), db::OpenMode::kForWrite) != ErrorStatus::eOk)
    return;
  db::ObjectId id;
  ErrorStatus es = nod->getAt(name, id);
  if (es != ErrorStatus::eOk) es = nod->setAt(name, std::make_unique<Note>(), id);
  nod->close();
  Note* object = nullptr;
  if (es != ErrorStatus::eOk || db->open(object, id, db::OpenMode::kForWrite) != ErrorStatus::eOk)
    return;
  object->text = text;
  object->close();
}

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  auto& commands = editor::Session::current().commands();
  if (message == editor::kInitModule) {
    db::registerCustomClass<Note>("QV_NOTE", "QvNote", "QV_NOTES");
    if (const char* refuse = std::getenv("QV_NOTES_REFUSE")) {
      fileNote(editor::Session::current().workingDatabase(), refuse, "half-way");
      return editor::kModuleError;
    }
    commands.addCommand(kGroup, "QvNote", "NOTE", editor::kCmdModal, &note,
                        static_cast<editor::ModuleAppId*>(appId)->name);
  } else if (message == editor::kUnloadModule) {
    commands.removeGroup(kGroup);
    db::unregisterCustomClass("QV_NOTE");
  }
  return editor::kModuleOk;
}
