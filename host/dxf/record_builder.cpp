#include "host/dxf/record_builder.h"

#include "host/db/block_reference.h"
#include "host/db/entity.h"
#include "host/db/object_factory.h"
#include "host/db/symbol_table.h"
#include "host/db/text.h"
#include "host/dxf/tag_decoder.h"

namespace host::dxf {

// Gives a record's field groups to its object as the file filer does, leaving out the frame's
// groups (collected into the built record) and applying the names of table records as the
// fields' own look-ups would. Anything the reading thread alone can do ends the record with
// failed() set.
class RecordBuilder::Filer : public db::DxfFiler {
 public:
  Filer(const RecordBuilder& builder, const RecordBuilder::Kind& kind, db::DbObject& object,
        TagDecoder& decoder, BuiltRecord& out)
      : builder_(builder),
        kind_(kind),
        object_(object),
        entity_(db::objectCast<db::Entity>(&object)),
        decoder_(decoder),
        out_(out) {}

  Kind kind() const override { return Kind::kFile; }
  db::Database* database() const override { return nullptr; }
  void write(const db::TypedValue&) override {}

  bool next(db::TypedValue& value) override {
    if (hasPending_) {
      value = std::move(pending_);
      hasPending_ = false;
      return true;
    }
    std::size_t line = 0;
    while (!failed_ && decoder_.nextInRecord(value, line)) {
      if (decoder_.guessFailed()) return fail();
      const int code = value.code;
      if (code == 5 && !out_.hasHandle && value.isHandle()) {
        out_.handle = value.handle();
        out_.hasHandle = true;
        continue;
      }
      // Reactors, extension dictionaries, embedded objects and extended data.
      if (code == 102 || code == 101 || code == 1001) return fail();
      if (code == 330 && !sawMarker_ && !out_.hasOwner) {
        if (!value.isHandle()) return fail();
        out_.owner = value.handle();
        out_.hasOwner = true;
        out_.ownerLine = line;
        continue;
      }
      if (db::isReferenceCode(code)) return fail();
      // An INSERT with columns or rows is a grid: the reading thread tells it.
      if (kind_.insert && ((code == 100 && value.isString() && value.str() == "AcDbMInsertBlock") ||
                           ((code == 70 || code == 71) && value.integer() > 1)))
        return fail();
      if (code == 100) sawMarker_ = true;
      if (value.isString() && applyName(value)) continue;
      return !failed_;
    }
    return false;
  }

  void pushBack(const db::TypedValue& value) override {
    pending_ = value;
    hasPending_ = true;
  }
  // Its line and wording are the reading thread's to give.
  void reportError(const std::string&) override { fail(); }

  void skipRest() {
    db::TypedValue v;
    while (next(v)) {
    }
  }
  bool failed() const { return failed_; }

 private:
  bool fail() {
    failed_ = true;
    return false;
  }

  // Whether v was a name applied (or found missing: failed() tells).
  bool applyName(const db::TypedValue& v) {
    switch (v.code) {
      case 8:
        if (db::ObjectId layer = builder_.recordNamed(kLayers, v); !layer.isNull()) {
          entity_->setLayer(layer);
          return true;
        }
        return fail(), true;
      case 6:
        if (db::ObjectId linetype = builder_.recordNamed(kLinetypes, v); !linetype.isNull()) {
          entity_->setLinetype(linetype);
          return true;
        }
        return fail(), true;
      case 7:
        if (!kind_.styled) return false;
        if (db::ObjectId style = builder_.recordNamed(kTextStyles, v); !style.isNull()) {
          auto* text = dynamic_cast<db::Text*>(&object_);
          if (!text) return fail(), true;
          db::TextStyleRef ref;
          ref.setId(style);
          text->setStyleRef(ref);
          return true;
        }
        return fail(), true;
      case 2:
        if (!kind_.insert) return false;
        if (db::ObjectId block = builder_.recordNamed(kBlocks, v); !block.isNull()) {
          auto* insert = dynamic_cast<db::BlockReference*>(&object_);
          if (!insert) return fail(), true;
          insert->setBlockTableRecord(block);
          return true;
        }
        return fail(), true;
      default:
        return false;
    }
  }

  const RecordBuilder& builder_;
  const RecordBuilder::Kind& kind_;
  db::DbObject& object_;
  db::Entity* entity_;
  TagDecoder& decoder_;
  BuiltRecord& out_;
  bool sawMarker_ = false;
  bool failed_ = false;
  db::TypedValue pending_;
  bool hasPending_ = false;
};

RecordBuilder::RecordBuilder(const db::Database& db) {
  constexpr db::Database::TableIndex kTableOf[kTables] = {
      db::Database::kLayerTable, db::Database::kLinetypeTable, db::Database::kTextStyleTable,
      db::Database::kBlockTable};
  for (int t = 0; t < kTables; ++t) {
    auto* table = db::objectCast<db::SymbolTable>(db.peek(db.tableId(kTableOf[t])));
    if (!table) continue;
    std::vector<std::pair<std::string, db::ObjectId>> records;
    for (db::ObjectId record : table->records()) {
      std::string name = db.recordName(record);
      // The table's own answer for the name, whichever of its records that is.
      const db::ObjectId found = db.findRecord(kTableOf[t], name);
      if (!found.isNull()) records.emplace_back(std::move(name), found);
    }
    names_[t].add(records);
  }
  const db::ObjectFactory& factory = db::ObjectFactory::instance();
  for (Kind kind :
       {Kind{"LINE"}, Kind{"ARC"}, Kind{"CIRCLE"}, Kind{"POINT"}, Kind{"ELLIPSE"},
        Kind{"LWPOLYLINE"}, Kind{"TEXT", nullptr, true}, Kind{"INSERT", nullptr, false, true}}) {
    kind.info = factory.find(kind.name);
    if (kind.info && kind.info->isEntity && kind.info->make) kinds_.push_back(kind);
  }
}

void RecordBuilder::Names::add(const std::vector<std::pair<std::string, db::ObjectId>>& records) {
  std::size_t size = 8;
  while (size < 2 * records.size())
    size *= 2;
  slots_.assign(size, Slot());
  for (const auto& [name, id] : records) {
    const std::size_t hash = db::NoCaseNameHash()(name);
    std::size_t i = hash & (size - 1);
    for (; !slots_[i].id.isNull(); i = (i + 1) & (size - 1)) {
      if (slots_[i].hash == hash && db::NoCaseNameEqual()(slots_[i].name, name)) break;
    }
    if (slots_[i].id.isNull()) slots_[i] = Slot{hash, name, id};
  }
}

db::ObjectId RecordBuilder::Names::find(std::string_view name) const {
  if (slots_.empty()) return db::ObjectId();
  const std::size_t hash = db::NoCaseNameHash()(name);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask; !slots_[i].id.isNull(); i = (i + 1) & mask) {
    if (slots_[i].hash == hash && db::NoCaseNameEqual()(slots_[i].name, name)) return slots_[i].id;
  }
  return db::ObjectId();
}

db::ObjectId RecordBuilder::recordNamed(Table table, const db::TypedValue& name) const {
  return names_[table].find(name.str());
}

const RecordBuilder::Kind* RecordBuilder::kindNamed(std::string_view name) const {
  // Record names as the reading thread compares them: exactly.
  for (const Kind& kind : kinds_)
    if (name == kind.name) return &kind;
  return nullptr;
}

bool RecordBuilder::build(const DecodedTag& head, TagDecoder& decoder, BuiltRecord& out) const {
  const db::TypedValue& name = head.value;
  if (name.code != 0 || !name.isString() || head.guessFailed || decoder.guessFailed()) return false;
  const Kind* kind = kindNamed(name.str());
  if (!kind) return false;
  std::unique_ptr<db::DbObject> object = kind->info->make();
  if (!db::objectCast<db::Entity>(object.get())) return false;
  out = BuiltRecord();
  Filer filer(*this, *kind, *object, decoder, out);
  object->dxfInFields(filer);
  filer.skipRest();
  if (filer.failed() || decoder.error()) return false;
  out.line = head.line;
  out.object = std::move(object);
  return true;
}

}  // namespace host::dxf
