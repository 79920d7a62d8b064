#include "rxEntityPrompt.h"

#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "rxDatabase.h"
#include "rxMessageBoxes.h"
#include "rxSysVarStack.h"

namespace {

// ERRNO after an entity pick answered by Enter.
constexpr int kErrnoEmptyInput = 52;

}  // namespace

RxEntityPrompt::RxEntityPrompt(const std::string& message, const std::string& keywords,
                               const RxClass* allowedClass)
    : RxPrompt(message, keywords) {
  m_classes.reserve(8);
  if (allowedClass) m_classes.push_back(*allowedClass);
}

void RxEntityPrompt::AddAllowedClass(const RxClass& cls) {
  m_classes.push_back(cls);
}

int RxEntityPrompt::Go() {
  const std::string prompt = PromptText();
  for (;;) {
    InitGet(0);
    host::db::ObjectId name;
    host::geom::Point3d pick;
    int rc = host::editor::entSel(prompt, name, pick);
    if (rc == host::RTNORM) {
      host::db::ObjectId id;
      if (rxGetObjectId(name, id) == host::ErrorStatus::eOk && CheckClass(id)) {
        m_id = id;
        m_pickPoint = pick;
        return kRxPromptValue;
      }
      continue;
    }
    if (rc == host::RTERROR) {
      int err = 0;
      rxGetVarInt("errno", err);
      if (err == kErrnoEmptyInput && m_allowNone) return kRxPromptNone;
      if (host::editor::Session::exists())
        host::editor::Session::current().print("\nNothing selected.");
      continue;
    }
    if (rc == host::RTKWORD) {
      TakeKeyword();
      return kRxPromptKeyword;
    }
    return kRxPromptCancel;
  }
}

host::db::Entity* RxEntityPrompt::OpenEntity(host::db::OpenMode mode) const {
  return rxOpenEntity(m_id, mode);
}

bool RxEntityPrompt::CheckClass(host::db::ObjectId id) const {
  if (m_classes.empty()) return true;
  for (const RxClass& cls : m_classes) {
    host::db::Entity* ent = rxOpenEntity(id, host::db::OpenMode::kForRead);
    if (!ent) continue;
    bool match = cls.isKindOf && cls.isKindOf(ent);
    rxCloseObject(ent);
    if (match) return true;
  }
  std::string names;
  for (const RxClass& cls : m_classes) {
    if (!names.empty()) names += ", ";
    names += cls.name;
  }
  rxAlertWarning("Selected entity must be of type: \n" + names);
  return false;
}
