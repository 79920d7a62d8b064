// PURGE: removes unreferenced layers, blocks, linetypes, text styles and dimension styles by
// name, asking for each one unless told not to verify.
#include <set>
#include <string>
#include <vector>

#include "host/commands/host_commands.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/dim_style_table_record.h"
#include "host/db/dimension.h"
#include "host/db/layer_table_record.h"
#include "host/db/list_filer.h"
#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/editor/wildcard.h"

namespace host::commands {

using db::ObjectId;

namespace {

struct Kind {
  const char* keyword;
  const char* noun;  // as the messages name it
  db::Database::TableIndex table;
};

const Kind kKinds[] = {
    {"Blocks", "block", db::Database::kBlockTable},
    {"Dimstyles", "dimension style", db::Database::kDimStyleTable},
    {"LAyers", "layer", db::Database::kLayerTable},
    {"LTypes", "linetype", db::Database::kLinetypeTable},
    {"textSTyles", "text style", db::Database::kTextStyleTable},
};

// Every record some object of the drawing refers to, and those the drawing keeps anyway.
std::set<ObjectId> recordsInUse(db::Database& db, editor::Session& session) {
  std::set<ObjectId> used;
  auto byName = [&](db::Database::TableIndex t, const std::string& name) {
    if (ObjectId id = db.findRecord(t, name); !id.isNull()) used.insert(id);
  };
  for (const char* name : {"0", "DEFPOINTS"})
    byName(db::Database::kLayerTable, name);
  for (const char* name : {"BYLAYER", "BYBLOCK", "CONTINUOUS"})
    byName(db::Database::kLinetypeTable, name);
  byName(db::Database::kTextStyleTable, "STANDARD");
  byName(db::Database::kDimStyleTable, "STANDARD");
  editor::Document* doc = session.currentDocument();
  byName(db::Database::kLayerTable, session.sysvars().getString(doc, "CLAYER"));
  byName(db::Database::kLinetypeTable, session.sysvars().getString(doc, "CELTYPE"));
  byName(db::Database::kTextStyleTable, session.sysvars().getString(doc, "TEXTSTYLE"));
  byName(db::Database::kDimStyleTable, session.sysvars().getString(doc, "DIMSTYLE"));

  for (std::uint32_t slot = 1; slot < db.slotCount(); ++slot) {
    const db::DbObject* o = db.peek(ObjectId(&db, slot));
    if (!o || o->isErased()) continue;
    if (auto* btr = db::objectCast<db::BlockTableRecord>(o)) {
      if (btr->isLayout()) used.insert(btr->objectId());
      continue;
    }
    if (auto* layer = dynamic_cast<const db::LayerTableRecord*>(o)) {
      used.insert(layer->linetypeId());
      continue;
    }
    auto* e = db::objectCast<db::Entity>(o);
    if (!e) {
      // Dimension styles name their text style by id.
      if (dynamic_cast<const db::DimStyleTableRecord*>(o)) {
        db::ListFiler out(&db);
        o->dxfOutFields(out);
        for (const db::TypedValue& v : out.values())
          if (v.isId()) used.insert(v.id());
      }
      continue;
    }
    // The contents of a purged block no longer count.
    if (const db::DbObject* owner = db.peek(e->ownerId()); owner && owner->isErased()) continue;
    used.insert(e->layerId());
    used.insert(e->linetypeId());
    if (auto* ref = dynamic_cast<const db::BlockReference*>(e))
      used.insert(ref->blockTableRecord());
    // Text styles (7) of texts and attributes, and a dimension's style (3) and picture (2).
    db::ListFiler out(&db);
    e->dxfOutFields(out);
    bool dimension = dynamic_cast<const db::Dimension*>(e) != nullptr;
    for (const db::TypedValue& v : out.values()) {
      if (v.code == 7 && v.isString()) byName(db::Database::kTextStyleTable, v.str());
      if (dimension && v.code == 3 && v.isString()) byName(db::Database::kDimStyleTable, v.str());
      if (dimension && v.code == 2 && v.isString()) byName(db::Database::kBlockTable, v.str());
    }
  }
  return used;
}

bool matchesAny(const std::string& name, const std::string& patterns) {
  return editor::wildcardMatch(name, patterns.empty() ? "*" : patterns);
}

}  // namespace

void purgeCommand() {
  editor::Session& session = editor::Session::current();
  db::Database* db = session.workingDatabase();
  if (!db) return;
  editor::initGet(0,
                  "Blocks Dimstyles LAyers LTypes Plotstyles SHapes textSTyles Mlinestyles All _"
                  "Blocks Dimstyles LAyers LTypes Plotstyles SHapes textSTyles Mlinestyles All");
  std::string kind;
  if (editor::getKword("\nEnter type of unused objects to purge "
                       "[Blocks/Dimstyles/LAyers/LTypes/Plotstyles/SHapes/textSTyles/"
                       "Mlinestyles/All]: ",
                       kind) != RTNORM)
    return;
  std::string names;
  if (editor::getString(false, "\nEnter name(s) to purge <*>: ", names) != RTNORM) return;
  editor::initGet(0, "Yes No _Yes No");
  std::string verify;
  int rc = editor::getKword("\nVerify each name to be purged? [Yes/No] <Y>: ", verify);
  if (rc == RTCAN || rc == RTERROR) return;
  bool ask = rc != RTNORM || verify == "Yes";

  // Purging a block may leave its contents' layers and styles unused: "All" goes round again
  // until nothing more goes.
  for (bool more = true; more;) {
    more = false;
    std::set<ObjectId> used = recordsInUse(*db, session);
    for (const Kind& k : kKinds) {
      if (kind != "All" && kind != k.keyword) continue;
      auto* table = db::objectCast<db::SymbolTable>(db->peek(db->tableId(k.table)));
      if (!table) continue;
      bool found = false;
      for (ObjectId id : std::vector<ObjectId>(table->records())) {
        const db::DbObject* o = db->peek(id);
        if (!o || o->isErased() || used.count(id)) continue;
        std::string name = db->recordName(id);
        if (name.empty() || name[0] == '*' || !matchesAny(name, names)) continue;
        found = true;
        if (ask) {
          editor::initGet(0, "Yes No _Yes No");
          std::string answer;
          int r = editor::getKword("\nPurge " + std::string(k.noun) + " \"" + name + "\"? <N>: ",
                                   answer);
          if (r == RTCAN || r == RTERROR) return;
          if (r != RTNORM || answer != "Yes") continue;
        } else {
          session.print("\nDeleting " + std::string(k.noun) + " \"" + name + "\".");
        }
        db::DbObject* record = nullptr;
        if (db->openObject(record, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) continue;
        record->erase();
        record->close();
        more = kind == "All";
      }
      if (!found && kind != "All")
        session.print("\nNo unreferenced " + std::string(k.noun) + "s found.");
    }
  }
}

}  // namespace host::commands
