// DIMSTYLE (-DIMSTYLE): Save the current DIM variables as a style, Restore a style's values
// into them, list the STatus and a style's Variables, Apply the current ones to dimensions,
// list the styles (?). A style saved over an old one redraws the dimensions that use it.
#include <string>
#include <vector>

#include "host/commands/dimension_commands.h"
#include "host/commands/dimension_helpers.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/settings_helpers.h"
#include "host/db/database.h"
#include "host/db/dim_style_table_record.h"
#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "host/editor/wildcard.h"

namespace host::commands {

namespace {

using db::DimStyleTableRecord;

db::Database* styleDb() {
  return settings::session().workingDatabase();
}

// A style's value as a system variable takes it (records by name).
db::TypedValue asVariableValue(const db::Database& db, const db::TypedValue& v) {
  if (v.isId())
    return db::TypedValue(editor::RTSTR, v.id().isNull() ? std::string() : db.recordName(v.id()));
  if (v.isDouble()) return db::TypedValue(editor::RTREAL, v.real());
  if (v.isInt()) return db::TypedValue(editor::RTSHORT, v.integer());
  return db::TypedValue(editor::RTSTR, v.str());
}

std::string valueText(const db::TypedValue& v) {
  if (v.isDouble()) return editor::rtos(v.real());
  if (v.isInt()) return std::to_string(v.integer());
  if (v.isString()) return v.str().empty() ? "\"\"" : v.str();
  return "";
}

void listStyles() {
  std::string filter;
  if (editor::getString(false, "\nEnter dimension style(s) to list <*>: ", filter) == RTCAN) return;
  if (filter.empty()) filter = "*";
  db::Database* db = styleDb();
  const auto* table = db::objectCast<db::SymbolTable>(db->peek(db->dimStyleTableId()));
  if (!table) return;
  settings::session().print("\nNamed dimension styles:");
  for (db::ObjectId id : table->records()) {
    const db::DbObject* r = db->peek(id);
    std::string name = db->recordName(id);
    if (r && !r->isErased() && editor::wildcardMatch(name, filter))
      settings::session().print("\n  " + name);
  }
}

// A style by name, or the style of a picked dimension for an empty answer.
int askStyle(db::ObjectId& out) {
  db::Database* db = styleDb();
  for (;;) {
    std::string name;
    int rc = editor::getString(false,
                               "\nEnter a dimension style name, [?] or <select dimension>: ", name);
    if (rc != RTNORM && rc != RTNONE) return rc;
    if (name == "?") {
      listStyles();
      continue;
    }
    if (name.empty()) {
      db::ObjectId id;
      geom::Point3d pick;
      rc = editor::entSel("\nSelect dimension: ", id, pick);
      if (rc != RTNORM) return rc;
      auto* d = db::objectCast<db::Dimension>(db->peek(id));
      if (!d) {
        if (!retryAfterRefusal("\nObject selected is not a dimension.")) return RTERROR;
        continue;
      }
      out = d->dimensionStyle();
      return RTNORM;
    }
    out = db->findRecord(db::Database::kDimStyleTable, name);
    if (!out.isNull()) return RTNORM;
    if (!retryAfterRefusal("\nDimension style " + name + " not found.")) return RTERROR;
  }
}

void saveStyle() {
  db::Database* db = styleDb();
  std::string name;
  for (;;) {
    if (editor::getString(false, "\nEnter name for new dimension style or [?]: ", name) != RTNORM)
      return;
    if (name == "?") {
      listStyles();
      continue;
    }
    if (!name.empty()) break;
  }
  db::ObjectId id = db->findRecord(db::Database::kDimStyleTable, name);
  if (!id.isNull()) {
    editor::initGet(0, "Yes No");
    std::string yes;
    int rc = editor::getKword("\nThat name is already in use, redefine it? <N>: ", yes);
    if (rc != RTNORM || yes != "Yes") return;
  } else {
    auto record = std::make_unique<DimStyleTableRecord>();
    record->setName(name);
    id = db::addRecordTo(*db, db->dimStyleTableId(), std::move(record));
    if (id.isNull()) {
      retryAfterRefusal("\nInvalid dimension style name.");
      return;
    }
  }
  DimStyleTableRecord* style = nullptr;
  if (db->open(style, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) return;
  for (const db::DimVarSpec& spec : DimStyleTableRecord::variables()) {
    const db::TypedValue* v = db->header().find(spec.name);
    if (!v) continue;
    if (spec.defaultValue.isId()) {
      bool textStyle = std::string_view(spec.name) == "DIMTXSTY";
      db::ObjectId ref = v->str().empty() ? db::ObjectId()
                                          : db->findRecord(textStyle ? db::Database::kTextStyleTable
                                                                     : db::Database::kBlockTable,
                                                           v->str());
      style->set(spec.code, db::TypedValue(spec.code, ref));
    } else {
      style->set(spec.code, *v);
    }
  }
  style->close();
  settings::setVar("DIMSTYLE", db::TypedValue(editor::RTSTR, db->recordName(id)), true);
  // Dimensions of the style show its new values.
  for (db::ObjectId e : db->modelSpaceEntities())
    if (auto* d = db::objectCast<db::Dimension>(db->peek(e)); d && d->dimensionStyle() == id)
      regenerateDimension(e);
}

void restoreStyle() {
  db::Database* db = styleDb();
  db::ObjectId id;
  if (askStyle(id) != RTNORM) return;
  auto* style = db::objectCast<DimStyleTableRecord>(db->peek(id));
  if (!style) return;
  for (const db::DimVarSpec& spec : DimStyleTableRecord::variables()) {
    const db::TypedValue* v = style->get(spec.code);
    if (!v || !db->header().find(spec.name)) continue;
    db::TypedValue value = asVariableValue(*db, *v);
    settings::setVar(spec.name, value, true);
  }
  settings::setVar("DIMSTYLE", db::TypedValue(editor::RTSTR, db->recordName(id)), true);
}

void listVariables(bool ofStyle) {
  db::Database* db = styleDb();
  const DimStyleTableRecord* style = nullptr;
  if (ofStyle) {
    db::ObjectId id;
    if (askStyle(id) != RTNORM) return;
    style = db::objectCast<DimStyleTableRecord>(db->peek(id));
    if (!style) return;
  }
  for (const db::DimVarSpec& spec : DimStyleTableRecord::variables()) {
    const db::TypedValue* v = style ? style->get(spec.code) : db->header().find(spec.name);
    if (!v) continue;
    std::string name = spec.name;
    name.resize(std::max<std::size_t>(name.size(), 10), ' ');
    settings::session().print("\n" + name + valueText(asVariableValue(*db, *v)));
  }
}

void applyStyle() {
  db::Database* db = styleDb();
  std::vector<db::ObjectId> ids;
  if (editor::selectObjects(nullptr, ids) != RTNORM) return;
  for (db::ObjectId id : ids) {
    db::Dimension* d = nullptr;
    if (db->open(d, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) continue;
    applyCurrentStyle(*d);
    d->close();
  }
}

}  // namespace

void dimStyleCommand() {
  db::Database* db = styleDb();
  if (!db) return;
  editor::printMessage("\nCurrent dimension style: " + db->header().string("DIMSTYLE"));
  editor::initGet(0, "Save Restore STatus Variables Apply ?");
  std::string option;
  int rc = editor::getKword(
      "\nEnter a dimension style option\n[Save/Restore/STatus/Variables/Apply/?] <Restore>: ",
      option);
  if (rc == RTNONE)
    option = "Restore";
  else if (rc != RTNORM)
    return;
  if (option == "Save") saveStyle();
  if (option == "Restore") restoreStyle();
  if (option == "STatus") listVariables(false);
  if (option == "Variables") listVariables(true);
  if (option == "Apply") applyStyle();
  if (option == "?") listStyles();
}

}  // namespace host::commands
