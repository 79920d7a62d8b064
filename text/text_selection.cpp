// The texts the Letterkit commands select and the loop that opens each of them.
#include "host/db/database.h"
#include "host/db/mtext.h"
#include "host/db/text.h"
#include "host/editor/selection.h"
#include "runtime/host_calls.h"
#include "rxDatabase.h"
#include "text/letterkit.h"

namespace qv::letterkit {

// Holds a selection set of single-line and multiline texts for the object's lifetime and opens its
// members one by one for the callbacks. A failed selection leaves the name empty, which tells the
// destructor there is nothing to free.
TextSelection::TextSelection() {
  const host::db::TypedValues filter{{-4, "<or"}, {0, "TEXT"}, {0, "MTEXT"}, {-4, "or>"}};
  if (host::editor::ssGet("", nullptr, nullptr, &filter, name_) != host::RTNORM) {
    name_.clear();
    return;
  }
  if (host::editor::ssLength(name_, count_) != host::RTNORM) count_ = 0;
}

TextSelection::~TextSelection() {
  if (!name_.empty()) host::editor::ssFree(name_);
}

// Returns true only when every text was visited, so an empty selection succeeds if there is a
// working database. A failed open or a callback returning false ends the loop, and changes already
// made to earlier texts stay.
bool forEachText(const TextSelection& texts, bool forWrite,
                 const std::function<bool(host::db::Text&)>& onText,
                 const std::function<bool(host::db::MText&)>& onMText) {
  host::db::Database* db = rxWorkingDatabase();
  if (!db) return false;
  const auto mode = forWrite ? host::db::OpenMode::kForWrite : host::db::OpenMode::kForRead;
  for (std::int64_t i = 0; i < texts.count(); ++i) {
    ObjectId id;
    if (host::editor::ssName(texts.name(), i, id) != host::RTNORM) {
      print("\n<*ERROR*> : ObjectID를 획득하지 못했습니다.");
      return false;
    }
    host::db::DbObject* object = nullptr;
    if (db->openObject(object, id, mode) != host::ErrorStatus::eOk) {
      print("\n<*ERROR*> : Entity를 획득하지 못했습니다.");
      return false;
    }
    bool goOn = true;
    if (auto* text = host::db::objectCast<host::db::Text>(object)) {
      goOn = onText(*text);
    } else if (auto* mtext = host::db::objectCast<host::db::MText>(object)) {
      goOn = onMText(*mtext);
    } else {
      object->close();
      print("\n<*ERROR*> : Casting fail.");
      return false;
    }
    // Closed before goOn is tested, so a callback that stops the loop leaves no object open.
    // Callbacks must not keep the reference.
    object->close();
    if (!goOn) return false;
  }
  return true;
}

}  // namespace qv::letterkit
