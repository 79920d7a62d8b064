/*
 * Moves entities between layers row by row and reports each step on the command line.
 * ConvertLayers cuts a row's source list into names and gives each one to convertSource, which
 * renames the source if the target is missing and otherwise merges it through LayerMerge. The
 * row's colour and linetype follow, and a merged source is erased only when nothing is left on it.
 * All steps work on layers::drawing(), and each looks its layers up again by name, since an
 * earlier step may have renamed or erased them.
 */
#include "layers/layer_conversion.h"

#include <set>

#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/complex_entity.h"
#include "host/db/database.h"
#include "host/db/layer_rules.h"
#include "host/db/layer_table_record.h"
#include "host/editor/wildcard.h"
#include "layers/layer_drawing.h"
#include "runtime/host_calls.h"
#include "rxDatabase.h"
#include "rxSelectionSet.h"

namespace qv::layerconv {

using host::ErrorStatus;
using host::db::Database;
using host::db::Entity;
using host::db::LayerTableRecord;
using host::db::ObjectId;
using host::db::OpenMode;

namespace {

std::string withNames(std::string format, const std::string& a, const std::string& b = {}) {
  for (const std::string* name : {&a, &b})
    if (std::size_t at = format.find("%s"); at != std::string::npos) format.replace(at, 2, *name);
  return format;
}

// Opens layer `name` for write as the conversion does: an open for read held elsewhere is
// upgraded. Null, with the step's lines, when it cannot be.
LayerTableRecord* openLayerForWrite(const std::string& name, ErrorStatus& es) {
  Database* db = layers::drawing();
  const ObjectId id = layers::findLayer(name);
  if (!db || id.isNull()) {
    print(withNames("\n can't found %s", name));
    es = ErrorStatus::eKeyNotFound;
    return nullptr;
  }
  LayerTableRecord* layer = nullptr;
  es = db->open(layer, id, OpenMode::kForWrite);
  if (es == ErrorStatus::eWasOpenForRead) {
    print("\n Acad::eWasOpenForRead");
    es = db->open(layer, id, OpenMode::kForRead);
    if (es == ErrorStatus::eOk) es = layer->upgradeOpen();
    if (es != ErrorStatus::eOk) {
      // Gives back the read open made just above when only the upgrade failed.
      if (layer) rxCloseObject(layer);
      print("\n upgradeOpen fail");
      return nullptr;
    }
  }
  return es == ErrorStatus::eOk ? layer : nullptr;
}

// The entities of the drawing's blocks that one source layer's merge walks.
class LayerMerge {
 public:
  LayerMerge(const std::string& source, ObjectId sourceId, ObjectId target)
      : source_(source), sourceId_(sourceId), target_(target) {}

  // Moves every entity of the source layer that can be opened for write, and the source-layer
  // entities of the blocks those of them that are inserts show (one level deep).
  void run() {
    // Group code 8 filters by layer name. The name is made a wildcard literal because characters
    // such as # or @ would otherwise match other layers too.
    RxResbuf* filter = rxNewResbuf(8, host::editor::wildcardLiteral(source_));
    RxSelectionSet set;
    const int selected = set.SelectAll(filter);
    rxRelRb(filter);
    // A selection that fails or finds nothing ends the merge here; the filter has already been
    // released for both outcomes.
    if (selected != 0) return;
    RxIdArray ids;
    set.GetIds(ids);
    set.Free();
    for (ObjectId id : ids)
      moveEntity(id, true);
  }

 private:
  void moveEntity(ObjectId id, bool followBlock) {
    Database* db = layers::drawing();
    Entity* entity = nullptr;
    // An entity that cannot be opened for write is skipped without a message. It stays on the
    // source layer, where convertSource finds it before deciding on the erase.
    if (db->open(entity, id, OpenMode::kForWrite) != ErrorStatus::eOk) return;
    host::db::ComplexEntity::setLayerWithSubEntities(*entity, target_);
    ObjectId block;
    if (auto* insert = dynamic_cast<host::db::BlockReference*>(entity))
      block = insert->blockTableRecord();
    rxCloseObject(entity);
    // The insert is closed before its block is walked. The set lets each block through once per
    // merge, so a block shown by 100 inserts is walked a single time.
    if (followBlock && !block.isNull() && walked_.insert(block).second) walkBlock(block);
  }

  void walkBlock(ObjectId blockId) {
    Database* db = layers::drawing();
    host::db::BlockTableRecord* block = nullptr;
    if (db->open(block, blockId, OpenMode::kForRead) != ErrorStatus::eOk) return;
    // The ids are collected first and the block is closed before any of its entities is opened for
    // write, so the walk never changes what it is iterating over.
    std::vector<ObjectId> onSource;
    for (ObjectId id : block->entities()) {
      const auto* e = dynamic_cast<const Entity*>(db->peek(id));
      if (e && !e->isErased() && e->layerId() == sourceId_) onSource.push_back(id);
    }
    if (rxCloseObject(block) != ErrorStatus::eOk) return;
    // Passing false stops the descent: an insert found inside the block is moved itself, but its
    // own block is not walked.
    for (ObjectId id : onSource)
      moveEntity(id, false);
  }

  std::string source_;
  // The id finds source entities inside blocks, while the name in source_ serves the selection
  // filter.
  ObjectId sourceId_, target_;
  std::set<ObjectId> walked_;
};

// The row's colour, and its linetype when the drawing has it, on the target layer.
void applyRowLook(const LayerListRow& row) {
  Database* db = layers::drawing();
  // A linetype the drawing lacks gives a null id, and the target then keeps the linetype it has.
  const ObjectId linetype = db->findRecord(Database::kLinetypeTable, row.linetype);
  layers::writeLayer(layers::findLayer(row.layer), [&](LayerTableRecord& layer) {
    layer.setColorIndex(row.color);
    if (!linetype.isNull()) layer.setLinetypeId(linetype);
    return ErrorStatus::eOk;
  });
}

void reportStep(ErrorStatus es, const std::string& detail = {}) {
  if (es == ErrorStatus::eOk)
    print("성공.");
  else if (!detail.empty())
    print("실패. " + detail);
  else
    print(std::string("실패. (") + host::statusText(es) + ")");
}

// Handles one source name of a row. With the sources "A,B" and a missing target X, A is renamed to
// X, and B then finds X present and is merged into it.
void convertSource(const LayerListRow& row, const std::string& source) {
  const std::string& target = row.layer;
  // A missing source is passed over silently, which also covers a name listed twice whose layer
  // was renamed or erased the first time.
  if (layers::findLayer(source).isNull()) return;
  if (layers::findLayer(target).isNull()) {
    print(withNames("\n>>> %s Layer를 %s Layer로 변환....", source, target));
    const ErrorStatus es = renameLayer(source, target);
    reportStep(es);
    if (es == ErrorStatus::eOk) applyRowLook(row);
    return;
  }
  print(withNames("\n>>> %s Layer를 %s로 변환....", source, target));
  const ObjectId targetId = layers::findLayer(target);
  const ObjectId sourceId = layers::findLayer(source);
  // The same layer named twice: nothing to move, and erasing it would lose the target.
  if (sourceId == targetId) {
    print("성공.");
    applyRowLook(row);
    return;
  }
  LayerMerge(source, sourceId, targetId).run();
  // The look is applied before the check for leftovers, so the target gets it even when the source
  // layer has to stay.
  applyRowLook(row);
  // A source still holding entities (on a locked layer, in a nested block) stays.
  if (host::db::layerHasEntities(*layers::drawing(), sourceId)) {
    reportStep(
        ErrorStatus::eCannotBeErasedByCaller,
        withNames("%s 도면층에 옮기지 못한 객체가 남아 도면층을 지우지 않았습니다.", source));
    return;
  }
  reportStep(deleteLayer(source));
}

}  // namespace

std::vector<std::string> splitLayerNames(const std::string& list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // The bound is inclusive, so the piece after a trailing comma is also visited and then dropped
  // as blank. "A, B," has 5 characters and is cut into "A", " B" and "" at start 0, 2 and 5,
  // giving A and B. Only spaces are trimmed.
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    std::string name = list.substr(start, comma - start);
    const std::size_t b = name.find_first_not_of(' '), e = name.find_last_not_of(' ');
    if (b != std::string::npos) names.push_back(name.substr(b, e - b + 1));
    start = comma + 1;
  }
  return names;
}

ErrorStatus renameLayer(const std::string& from, const std::string& to) {
  print(withNames("\n>>> rename layer %s -> %s", from, to));
  ErrorStatus es = ErrorStatus::eOk;
  LayerTableRecord* layer = openLayerForWrite(from, es);
  if (!layer) return es;
  // A refused name comes back as the status, and the layer is closed either way.
  es = layer->setName(to);
  rxCloseObject(layer);
  return es;
}

ErrorStatus deleteLayer(const std::string& name) {
  print(withNames("\n>>> delete layer %s:", name));
  ErrorStatus es = ErrorStatus::eOk;
  LayerTableRecord* layer = openLayerForWrite(name, es);
  if (!layer) return es;
  es = layer->erase();
  rxCloseObject(layer);
  return es;
}

void ConvertLayers(const std::vector<LayerListRow>& rows) {
  if (!layers::drawing()) return;
  const std::string remembered = sysString("CLAYER");
  // The host does not erase the current layer, so "0" is made current before any source is
  // touched.
  setSysString("CLAYER", "0");
  // Rows run in order on the drawing as the earlier ones left it: with A to B followed by B to C,
  // the entities of A end up on C as well.
  for (const LayerListRow& row : rows)
    for (const std::string& source : splitLayerNames(row.layerFrom))
      convertSource(row, source);
  // If the remembered layer was renamed or erased by the run, its name is no longer found and "0"
  // stays current.
  if (!layers::findLayer(remembered).isNull()) setSysString("CLAYER", remembered);
  print("\n>>> Layer 변환 완료..");
}

}  // namespace qv::layerconv
