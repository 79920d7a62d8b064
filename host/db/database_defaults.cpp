// The tables, records and dictionaries every new drawing starts with.
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/dictionary.h"
#include "host/db/dim_style_table_record.h"
#include "host/db/layer_table_record.h"
#include "host/db/layout.h"
#include "host/db/linetype_table_record.h"
#include "host/db/regapp_table_record.h"
#include "host/db/tables.h"
#include "host/db/text_style_table_record.h"
#include "host/db/viewport_table_record.h"

namespace host::db {

namespace {
// Gives a database the tables, records and dictionaries it lacks, leaving alone whatever is found,
// so it suits both a new drawing and one a reader has partly filled. Tables come first, because
// records are looked up in and added through the table ids. The records follow in order of
// reference, and the ids of model and paper space are kept in the database. The dictionaries come
// last, since the default layouts point at those two blocks.
template <class Table>
void ensureTable(Database& db, ObjectId& slot) {
  if (!slot.isNull()) return;
  db.addObject(std::make_unique<Table>(), ObjectId(), slot);
  // addObject leaves the new table open for write. Without this close, addRecordTo could not open
  // it, as a second writer is refused.
  db.peekMutable(slot)->close();
}

// The record of that name, added with `make` when the table lacks it.
template <class Make>
ObjectId ensureRecord(Database& db, Database::TableIndex table, const char* name, Make make) {
  // Runs `make` only when the name is missing, so a record that a reader loaded keeps its own
  // settings.
  ObjectId id = db.findRecord(table, name);
  return id.isNull() ? addRecordTo(db, db.tableId(table), make()) : id;
}

template <class Record>
std::unique_ptr<Record> named(const char* name) {
  auto r = std::make_unique<Record>();
  r->setName(name);
  return r;
}
}  // namespace

// When the table cannot be opened for write, for instance because its id is null, the result is a
// null id and `rec` is destroyed with the call.
ObjectId addRecordTo(Database& db, ObjectId tableId, std::unique_ptr<SymbolTableRecord> rec) {
  SymbolTable* table = nullptr;
  ObjectId id;
  if (db.open(table, tableId, OpenMode::kForWrite) != ErrorStatus::eOk) return id;
  table->add(std::move(rec), id);
  table->close();
  return id;
}

void Database::buildDefaults() {
  ensureDefaultRecords();
  ensureDefaultObjects();
}

void Database::ensureDefaultRecords() {
  ensureTable<BlockTable>(*this, tables_[kBlockTable]);
  ensureTable<LayerTable>(*this, tables_[kLayerTable]);
  ensureTable<LinetypeTable>(*this, tables_[kLinetypeTable]);
  ensureTable<TextStyleTable>(*this, tables_[kTextStyleTable]);
  ensureTable<DimStyleTable>(*this, tables_[kDimStyleTable]);
  ensureTable<ViewTable>(*this, tables_[kViewTable]);
  ensureTable<UcsTable>(*this, tables_[kUcsTable]);
  ensureTable<ViewportTable>(*this, tables_[kViewportTable]);
  ensureTable<RegAppTable>(*this, tables_[kRegAppTable]);

  ensureRecord(*this, kLinetypeTable, "BYBLOCK",
               [] { return named<LinetypeTableRecord>("BYBLOCK"); });
  ensureRecord(*this, kLinetypeTable, "BYLAYER",
               [] { return named<LinetypeTableRecord>("BYLAYER"); });
  // The id is needed whether the record was found or just made, because a new layer "0" refers to
  // it below.
  ObjectId continuousId = ensureRecord(*this, kLinetypeTable, "CONTINUOUS", [] {
    auto continuous = named<LinetypeTableRecord>("CONTINUOUS");
    continuous->setDescription("Solid line");
    return continuous;
  });
  ensureRecord(*this, kLayerTable, "0", [&] {
    auto zero = named<LayerTableRecord>("0");
    zero->setColorIndex(7);
    zero->setLinetypeId(continuousId);
    return zero;
  });
  // Has to precede the dimension style, which stores this id in DIMTXSTY.
  ObjectId standardId = ensureRecord(*this, kTextStyleTable, "STANDARD", [] {
    auto standard = named<TextStyleTableRecord>("STANDARD");
    standard->setFileName("txt");
    return standard;
  });
  ensureRecord(*this, kDimStyleTable, "STANDARD", [&] {
    auto dimStandard = named<DimStyleTableRecord>("STANDARD");
    dimStandard->set("DIMTXSTY", TypedValue(340, standardId));
    return dimStandard;
  });
  ensureRecord(*this, kRegAppTable, "ACAD", [] { return named<RegAppTableRecord>("ACAD"); });
  ensureRecord(*this, kViewportTable, "*ACTIVE",
               [] { return named<ViewportTableRecord>("*ACTIVE"); });
  // Assigned even when the block already exists, so the member is also right after a reader has
  // loaded the block without registering it.
  modelSpace_ = ensureRecord(*this, kBlockTable, "*Model_Space",
                             [] { return named<BlockTableRecord>("*Model_Space"); });
  paperSpace_ = ensureRecord(*this, kBlockTable, "*Paper_Space",
                             [] { return named<BlockTableRecord>("*Paper_Space"); });
}

// Expects modelSpace_ and paperSpace_ to be set already, as the layouts made here copy both ids.
void Database::ensureDefaultObjects() {
  // The named-object dictionary owns the group and layout dictionaries.
  if (nod_.isNull()) {
    addObject(std::make_unique<Dictionary>(), ObjectId(), nod_);
    peekMutable(nod_)->close();
  }
  Dictionary* nod = nullptr;
  if (open(nod, nod_, OpenMode::kForWrite) != ErrorStatus::eOk) return;
  ObjectId groups, layouts;
  if (nod->getAt("ACAD_GROUP", groups) != ErrorStatus::eOk)
    nod->setAt("ACAD_GROUP", std::make_unique<Dictionary>(), groups);
  // Remembered before the dictionary is added, because afterwards `layouts` no longer tells a
  // found dictionary from a new one.
  bool haveLayouts = nod->getAt("ACAD_LAYOUT", layouts) == ErrorStatus::eOk;
  if (!haveLayouts) nod->setAt("ACAD_LAYOUT", std::make_unique<Dictionary>(), layouts);
  nod->close();
  // A layout dictionary that was already there is left as it is, even an empty one, and the
  // blocks' layoutId stays untouched.
  if (haveLayouts) return;

  auto model = std::make_unique<Layout>();
  model->setLayoutName("Model");
  model->setTabOrder(0);
  // Taken from the header as it stands now, so header values loaded earlier shape the model
  // layout.
  geom::Point3d lo = header_.point("LIMMIN"), hi = header_.point("LIMMAX");
  model->setLimits(lo.to2d(), hi.to2d());
  model->setPlotDefaults(1712, 420, 297, 0);
  model->setBlockTableRecordId(modelSpace_);
  auto paper = std::make_unique<Layout>();
  paper->setLayoutName("Layout1");
  paper->setTabOrder(1);
  paper->setBlockTableRecordId(paperSpace_);

  ObjectId modelLayout, paperLayout;
  Dictionary* dict = nullptr;
  // If this open fails, both layout ids stay null and the two layouts are destroyed on return.
  if (open(dict, layouts, OpenMode::kForWrite) == ErrorStatus::eOk) {
    dict->setAt("Model", std::move(model), modelLayout);
    dict->setAt("Layout1", std::move(paper), paperLayout);
    dict->close();
  }
  // Completes the link in the other direction, from block to layout. peekMutable bypasses the open
  // protocol, so no close is due. The cast gives null, and the step is skipped, when the id leads
  // to no block record.
  if (auto* ms = dynamic_cast<BlockTableRecord*>(peekMutable(modelSpace_)))
    ms->layoutId = modelLayout;
  if (auto* ps = dynamic_cast<BlockTableRecord*>(peekMutable(paperSpace_)))
    ps->layoutId = paperLayout;
}

}  // namespace host::db
