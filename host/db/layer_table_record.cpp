#include "host/db/layer_table_record.h"

#include "host/db/database.h"
#include "host/db/layer_rules.h"
#include "host/db/line_weight.h"

namespace host::db {

ErrorStatus LayerTableRecord::setFrozen(bool on) {
  if (on && !isFrozen() && database() && isCurrentLayer(*database(), *this))
    return ErrorStatus::eInvalidLayer;
  setFlags(on ? flags() | kFrozen : flags() & ~kFrozen);
  return ErrorStatus::eOk;
}

ErrorStatus LayerTableRecord::erase(bool erasing) {
  if (erasing && !isErased() && writable() && database())
    if (ErrorStatus es = layerErasable(*database(), *this); es != ErrorStatus::eOk) return es;
  return SymbolTableRecord::erase(erasing);
}

ErrorStatus LayerTableRecord::setColorIndex(int color) {
  if (color < 1 || color > 255) return ErrorStatus::eInvalidColor;
  color_ = isOff() ? -color : color;
  return ErrorStatus::eOk;
}

void LayerTableRecord::setLineWeight(int lw) {
  lineweight_ = nearestLineWeight(lw);
}

const FieldTable& layerFields() {
  static const FieldTable table = [] {
    Field lineweight = field<&LayerTableRecord::lineweight_>(370, "lineWeight");
    lineweight.set = [](DbObject& o, const TypedValue& v, Database*) {
      static_cast<LayerTableRecord&>(o).setLineWeight(int(v.integer()));
    };
    Field linetype{6, "linetype",
                   [](const DbObject& o, const Database* db) {
                     auto& l = static_cast<const LayerTableRecord&>(o);
                     std::string n = db ? db->recordName(l.linetypeId()) : std::string();
                     return TypedValue(6, n.empty() ? std::string("CONTINUOUS") : n);
                   },
                   [](DbObject& o, const TypedValue& v, Database* db) {
                     if (!db) return;
                     ObjectId id = db->findRecord(Database::kLinetypeTable, v.str());
                     static_cast<LayerTableRecord&>(o).setLinetypeId(
                         id.isNull() ? db->continuousLinetype() : id);
                   },
                   nullptr};
    return FieldTable{{"AcDbLayerTableRecord",
                       {field<&LayerTableRecord::color_>(62, "color"), linetype,
                        optionalField<&LayerTableRecord::plot_>(290, "plot"), lineweight}}};
  }();
  return table;
}

const FieldTable& LayerTableRecord::recordFields() const {
  return layerFields();
}

}  // namespace host::db
