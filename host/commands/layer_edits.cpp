#include "host/commands/layer_edits.h"

#include "host/base/ascii_case.h"
#include "host/commands/settings_helpers.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/symbol_table.h"
#include "host/editor/sysvars.h"
#include "host/editor/wildcard.h"

namespace host::commands::settings {

LayerEdits::LayerEdits(db::Database& db) : db_(db) {
  auto* table = db::objectCast<db::SymbolTable>(db.peek(db.layerTableId()));
  if (table) {
    for (db::ObjectId id : table->records()) {
      auto* r = db::objectCast<db::LayerTableRecord>(db.peek(id));
      if (!r || r->isErased()) continue;
      LayerState s;
      s.name = r->name();
      s.id = id;
      s.color = r->colorIndex();
      s.off = r->isOff();
      s.frozen = r->isFrozen();
      s.locked = r->isLocked();
      s.plot = r->isPlottable();
      s.lineweight = r->lineWeight();
      s.linetype = r->linetypeId();
      layers_.push_back(std::move(s));
    }
  }
  current_ = initialCurrent_ = stringVar("CLAYER");
}

LayerState* LayerEdits::find(std::string_view name) {
  for (LayerState& s : layers_)
    if (sameIgnoringAsciiCase(s.name, name)) return &s;
  return nullptr;
}

std::vector<LayerState*> LayerEdits::matching(std::string_view pattern) {
  std::vector<LayerState*> out;
  if (editor::isPlainName(pattern)) {
    if (LayerState* s = find(pattern)) out.push_back(s);
    return out;
  }
  editor::WildcardPattern wild(pattern);
  for (LayerState& s : layers_)
    if (wild.matches(s.name)) out.push_back(&s);
  return out;
}

LayerState& LayerEdits::add(std::string_view name) {
  LayerState s;
  s.name = std::string(name);
  s.linetype = db_.continuousLinetype();
  s.changed = true;
  layers_.push_back(std::move(s));
  return layers_.back();
}

void LayerEdits::apply() {
  // The drawing refuses to freeze its current layer: a layer frozen while another becomes
  // current is frozen once CLAYER has moved.
  const bool moves = !sameIgnoringAsciiCase(current_, initialCurrent_);
  LayerState* frozenLater = nullptr;
  for (LayerState& s : layers_) {
    if (!s.changed) continue;
    if (moves && s.frozen && sameIgnoringAsciiCase(s.name, initialCurrent_)) {
      frozenLater = &s;
      s.frozen = false;
    }
    db::LayerTableRecord* r = nullptr;
    std::unique_ptr<db::LayerTableRecord> made;
    if (s.id.isNull()) {
      made = std::make_unique<db::LayerTableRecord>();
      r = made.get();
      r->setName(s.name);
    } else if (db_.open(r, s.id, db::OpenMode::kForWrite) != ErrorStatus::eOk) {
      continue;
    }
    r->setColorIndex(s.color);
    r->setOff(s.off);
    (void)r->setFrozen(s.frozen);
    r->setLocked(s.locked);
    r->setPlottable(s.plot);
    r->setLineWeight(s.lineweight);
    r->setLinetypeId(s.linetype);
    if (made)
      s.id = db::addRecordTo(db_, db_.layerTableId(), std::move(made));
    else
      r->close();
    s.changed = false;
  }
  if (moves) setVar("CLAYER", db::TypedValue(editor::RTSTR, current_));
  if (frozenLater) {
    frozenLater->frozen = true;
    db::LayerTableRecord* r = nullptr;
    if (db_.open(r, frozenLater->id, db::OpenMode::kForWrite) == ErrorStatus::eOk) {
      (void)r->setFrozen(true);
      r->close();
    }
  }
}

}  // namespace host::commands::settings
