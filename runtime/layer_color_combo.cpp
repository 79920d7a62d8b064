#include "runtime/layer_color_combo.h"

#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/linetype_table_record.h"
#include "host/db/symbol_table.h"
#include "host/editor/session.h"
#include "host/ui/dialog.h"

bool CLayerColorCombo::SubclassItem(int id, host::ui::Dialog& parent) {
  combo_ = parent.get<host::ui::ComboBox>(id);
  return combo_ != nullptr;
}

void CLayerColorCombo::FillLayers(const std::string& name) {
  items_.clear();
  if (!combo_) return;
  combo_->resetContent();
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  const auto* table = db ? host::db::objectCast<host::db::SymbolTable>(
                               db->peek(db->tableId(host::db::Database::kLayerTable)))
                         : nullptr;
  if (!table) return;
  for (host::db::ObjectId id : table->records()) {
    const auto* layer = host::db::objectCast<host::db::LayerTableRecord>(db->peek(id));
    if (!layer || layer->isErased()) continue;
    const std::string layerName = db->recordName(id);
    if (layerName.empty() || combo_->findStringExact(-1, layerName) >= 0) continue;
    const auto* linetype =
        host::db::objectCast<host::db::LinetypeTableRecord>(db->peek(layer->linetypeId()));
    items_.push_back(
        {layerName, linetype ? linetype->description() : std::string(), layer->colorIndex()});
    combo_->addString(layerName);
  }
  int index = name.empty() ? -1 : combo_->findString(-1, name);
  if (index < 0) index = combo_->findStringExact(-1, "0");
  combo_->setCurSel(index);
}

const LayerItem* CLayerColorCombo::ItemAt(int index) const {
  return index < 0 || index >= int(items_.size()) ? nullptr : &items_[std::size_t(index)];
}
