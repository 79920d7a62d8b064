/*
 * Implements the properties drawable objects share and moves them to and from DXF groups. Layers
 * and linetypes are held as record ids but filed by name, so the field callbacks translate through
 * the database. The common field table serves both directions: writing puts its groups before
 * those of the kind, and reading matches both tables in a single pass. Rarely set values live in
 * the sparse box and are edited through its change(), which drops the box once they are all back
 * at their defaults.
 */
#include "host/db/entity.h"

#include <cmath>

#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/line_weight.h"

namespace host::db {

namespace {

// The names entities file: their record's, or the default for none.
std::string_view layerName(const Entity& e, const Database* db) {
  // An entity outside a database cannot resolve its id, so it reports the default name just as one
  // with a null id does.
  std::string_view name = db ? db->recordNameView(e.layerId()) : std::string_view();
  return name.empty() ? std::string_view("0") : name;
}

std::string_view linetypeName(const Entity& e, const Database* db) {
  std::string_view name = db ? db->recordNameView(e.linetypeId()) : std::string_view();
  return name.empty() ? std::string_view("BYLAYER") : name;
}

// Points `slot` at a record; a null id is refused.
ErrorStatus setRecord(ObjectId id, ObjectId& slot) {
  // The slot is written only after the check, so a refused id leaves the previous record in place.
  if (id.isNull()) return ErrorStatus::eNullObjectId;
  slot = id;
  return ErrorStatus::eOk;
}

// Points `slot` at the record of `table` with `name`, in the entity's drawing.
ErrorStatus setRecordNamed(const Database* db, Database::TableIndex table, std::string_view name,
                           ObjectId& slot) {
  // The two failures stay apart: eNoDatabase means the entity is in no drawing yet, eKeyNotFound
  // that the drawing has no such record.
  if (!db) return ErrorStatus::eNoDatabase;
  ObjectId id = db->findRecord(table, name);
  if (id.isNull()) return ErrorStatus::eKeyNotFound;
  return setRecord(id, slot);
}

TypedValue getLayer(const DbObject& o, const Database* db) {
  return TypedValue(8, std::string(layerName(static_cast<const Entity&>(o), db)));
}

// Does the job of getLayer for writing, handing the name to the filer as a view instead of
// building a string and a TypedValue for each entity.
void putLayer(const DbObject& o, const Database* db, int code, DxfFiler& filer) {
  filer.writeString(code, layerName(static_cast<const Entity&>(o), db));
}

void setLayerByName(DbObject& o, const TypedValue& v, Database* db) {
  if (!db) return;
  auto& e = static_cast<Entity&>(o);
  ObjectId id = db->findRecord(Database::kLayerTable, v.str());
  if (id.isNull()) {
    // Files may name layers their table lacks; the host creates them as it reads.
    DbObject* table = nullptr;
    // If the table cannot be opened, the id stays null and the entity keeps the layer it had.
    // Otherwise add() takes ownership of the new record and fills in the id used below.
    if (db->openObject(table, db->layerTableId(), OpenMode::kForWrite) == ErrorStatus::eOk) {
      auto rec = std::make_unique<LayerTableRecord>();
      rec->setName(v.str());
      rec->setLinetypeId(db->continuousLinetype());
      static_cast<SymbolTable*>(table)->add(std::move(rec), id);
      table->close();
    }
  }
  if (!id.isNull()) e.setLayer(id);
}

TypedValue getLinetype(const DbObject& o, const Database* db) {
  return TypedValue(6, std::string(linetypeName(static_cast<const Entity&>(o), db)));
}

void putLinetype(const DbObject& o, const Database* db, int code, DxfFiler& filer) {
  filer.writeString(code, linetypeName(static_cast<const Entity&>(o), db));
}

// Decides whether group 6 is at its default. The callback is given no database, so it asks the
// object; without one, only a null id counts as BYLAYER.
bool linetypeIsDefault(const DbObject& o) {
  const ObjectId id = static_cast<const Entity&>(o).linetypeId();
  const Database* db = o.database();
  return id.isNull() || (db && db->isByLayerLinetype(id));
}

void setLinetypeByName(DbObject& o, const TypedValue& v, Database* db) {
  if (!db) return;
  // Unlike a missing layer, a missing linetype is not created, and the entity keeps its present
  // one.
  ObjectId id = db->findRecord(Database::kLinetypeTable, v.str());
  if (!id.isNull()) static_cast<Entity&>(o).setLinetype(id);
}

}  // namespace

// Built once, on the first call, and shared by all entities afterwards. The callbacks take a
// DbObject and cast it to Entity unchecked, so the table may only be used on entities.
const FieldTable& entityCommonFields() {
  static const FieldTable table = [] {
    Field layer{8, "layer", getLayer, setLayerByName, nullptr, putLayer};
    Field linetype{6, "linetype", getLinetype, setLinetypeByName, linetypeIsDefault, putLinetype};
    // Bound to the member instead of setColorIndex, which would clear the true colour: groups 62
    // and 420 of one entity must both survive reading.
    Field color = optionalField<&Entity::color_, kColorByLayer>(62, "color");
    // Read as filed: a file's scale is kept even where setLinetypeScale would refuse it.
    Field ltscale{
        48, "linetypeScale",
        [](const DbObject& o, const Database*) {
          return TypedValue(48, static_cast<const Entity&>(o).linetypeScale());
        },
        [](DbObject& o, const TypedValue& v, Database*) {
          const double scale = v.real();
          static_cast<Entity&>(o).sparse_.change([scale](Entity::Sparse& s) { s.ltscale = scale; });
        },
        [](const DbObject& o) { return static_cast<const Entity&>(o).linetypeScale() == 1.0; }};
    Field lineweight = optionalField<&Entity::lineweight_, defaults::kMinusOne>(370, "lineWeight");
    // Replaces the plain store into the member, so that weights from a file are snapped to known
    // ones too.
    lineweight.set = [](DbObject& o, const TypedValue& v, Database*) {
      static_cast<Entity&>(o).setLineWeight(int(v.integer()));
    };
    Field trueColor{
        420, "trueColor",
        [](const DbObject& o, const Database*) {
          return TypedValue(420, std::int64_t(static_cast<const Entity&>(o).trueColor()));
        },
        [](DbObject& o, const TypedValue& v, Database*) {
          const auto rgb = std::int32_t(v.integer());
          // Stored as filed, without the masking to 24 bits that setTrueColor applies.
          static_cast<Entity&>(o).sparse_.change([rgb](Entity::Sparse& s) { s.trueColor = rgb; });
        },
        [](const DbObject& o) { return static_cast<const Entity&>(o).trueColor() == -1; }};
    Field transparency{
        440, "transparency",
        [](const DbObject& o, const Database*) {
          return TypedValue(440, std::int64_t(static_cast<const Entity&>(o).transparency()));
        },
        [](DbObject& o, const TypedValue& v, Database*) {
          static_cast<Entity&>(o).setTransparency(int(v.integer()));
        },
        [](const DbObject& o) { return static_cast<const Entity&>(o).transparency() == -1; }};
    Field paper = optionalField<&Entity::paperSpace_, defaults::kFalse>(67, "paperSpace");
    // The group holds the opposite of the member: 0 is visible, and any other number read hides
    // the entity.
    Field invisible{60, "invisible",
                    [](const DbObject& o, const Database*) {
                      return TypedValue(60, static_cast<const Entity&>(o).isVisible() ? 0 : 1);
                    },
                    [](DbObject& o, const TypedValue& v, Database*) {
                      static_cast<Entity&>(o).setVisible(v.integer() == 0);
                    },
                    [](const DbObject& o) { return static_cast<const Entity&>(o).isVisible(); }};
    return FieldTable{
        {"AcDbEntity",
         {paper, layer, linetype, color, trueColor, transparency, lineweight, ltscale, invisible}}};
  }();
  return table;
}

std::string Entity::layer() const {
  return std::string(layerName(*this, database()));
}

ErrorStatus Entity::setLayer(ObjectId layer) {
  return setRecord(layer, layer_);
}

ErrorStatus Entity::setLayer(std::string_view name) {
  return setRecordNamed(database(), Database::kLayerTable, name, layer_);
}

void Entity::setLineWeight(int lw) {
  lineweight_ = std::int16_t(nearestLineWeight(lw));
}

ErrorStatus Entity::setColorIndex(int color) {
  // An index outside the range leaves both the old index and the true colour untouched; 0 and 256
  // are valid, as BYBLOCK and BYLAYER.
  if (color < 0 || color > 256) return ErrorStatus::eInvalidColor;
  color_ = std::int16_t(color);
  setTrueColor(-1);  // the index replaces a true colour
  return ErrorStatus::eOk;
}

std::string Entity::linetype() const {
  return std::string(linetypeName(*this, database()));
}

ErrorStatus Entity::setLinetype(ObjectId linetype) {
  return setRecord(linetype, linetype_);
}

ErrorStatus Entity::setLinetype(std::string_view name) {
  return setRecordNamed(database(), Database::kLinetypeTable, name, linetype_);
}

ErrorStatus Entity::setLinetypeScale(double scale) {
  // Written as a negation so that NaN is refused along with zero and negative scales; infinity
  // needs its own test.
  if (!(scale > 0) || !std::isfinite(scale)) return ErrorStatus::eInvalidInput;
  sparse_.change([scale](Sparse& s) { s.ltscale = scale; });
  return ErrorStatus::eOk;
}

// Header values may name missing records or be out of range, so each has a fallback: layer zero,
// the BYLAYER linetype, colour 256 and scale 1. A CECOLOR of 300 becomes 256, for example.
// Lineweight, true colour and transparency are not touched.
void Entity::setDatabaseDefaults(Database& db) {
  const HeaderVars& h = db.header();
  ObjectId layer = db.findRecord(Database::kLayerTable, h.string("CLAYER", "0"));
  layer_ = layer.isNull() ? db.layerZero() : layer;
  ObjectId lt = db.findRecord(Database::kLinetypeTable, h.string("CELTYPE", "BYLAYER"));
  linetype_ = lt.isNull() ? db.byLayerLinetype() : lt;
  int color = int(h.integer("CECOLOR", kColorByLayer));
  color_ = std::int16_t((color >= 0 && color <= 256) ? color : kColorByLayer);
  double s = h.real("CELTSCALE", 1.0);
  sparse_.change([s](Sparse& values) { values.ltscale = s > 0 ? s : 1.0; });
}

ErrorStatus Entity::explode(std::vector<std::unique_ptr<Entity>>&) const {
  return ErrorStatus::eNotApplicable;
}

// Compares bounding boxes only, so it can accept a rectangle the geometry misses: a line from
// (0,0) to (10,10) would meet the rectangle (8,1) to (9,2). Kinds that need the exact answer
// override it, as Ellipse does. An entity without extents is never crossed.
bool Entity::crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const {
  geom::Extents3d e;
  return extents(e) && e.to2d().intersects(geom::Extents2d(lo, hi));
}

const FieldTable& Entity::fieldTable() const {
  return kindFields();
}

void Entity::dxfOutFields(DxfFiler& filer) const {
  writeFields(entityCommonFields(), *this, filer);
  writeFields(kindFields(), *this, filer);
}

void Entity::dxfInFields(DxfFiler& filer) {
  // The common groups and the kind's groups arrive in one run.
  readFields({&entityCommonFields(), &kindFields()}, *this, filer);
}

// Ids are copied directly, so a null layer or linetype carries over as null, which the setters
// would refuse.
void Entity::copyPropertiesTo(Entity& other) const {
  other.layer_ = layer_;
  other.linetype_ = linetype_;
  other.color_ = color_;
  other.lineweight_ = lineweight_;
  const Sparse& mine = sparse_.get();
  // Only three of the sparse values are copied. Thickness and normal belong to the geometry of the
  // piece, so the target keeps its own.
  other.sparse_.change([&mine](Sparse& s) {
    s.ltscale = mine.ltscale;
    s.trueColor = mine.trueColor;
    s.transparency = mine.transparency;
  });
  other.visible_ = visible_;
  other.paperSpace_ = paperSpace_;
}

}  // namespace host::db
