// EXPLODE: inserts into their block's entities (placed, scaled and turned as the insert, each
// keeping its own layer and properties; circles and arcs under unequal scales become
// ellipses), polylines into lines and arcs, dimensions into their picture's entities, hatches
// into their pattern lines. The pieces are made in block-definition or vertex order, so the
// last piece is the last entity, and they become the previous selection. Called by a module,
// EXPLODE takes one selection answer, as the host does.
#include <cmath>
#include <memory>
#include <string>

#include "host/commands/edit_helpers.h"
#include "host/commands/hatch_lines.h"
#include "host/commands/transform_commands.h"
#include "host/db/arc.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/deep_clone.h"
#include "host/db/ellipse.h"
#include "host/db/entity_copy.h"
#include "host/db/filled_quad.h"
#include "host/db/hatch.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/minsert.h"
#include "host/db/mtext.h"
#include "host/db/ocs_transform.h"
#include "host/db/point_entity.h"
#include "host/db/text.h"
#include "host/editor/answer_channel.h"
#include "host/editor/session.h"
#include "host/geom/ucs.h"

namespace host::commands {

namespace {

using db::ObjectId;

// The ellipse a circle or arc of the block becomes under a transform that scales unequally.
std::unique_ptr<db::Ellipse> ellipseOf(const db::Entity& e, const geom::Matrix3d& m) {
  geom::Point3d center;
  geom::Vector3d normal;
  double radius = 0, start = 0, end = geom::kTwoPi;
  if (auto* c = dynamic_cast<const db::Circle*>(&e)) {
    center = c->center(), normal = c->normal(), radius = c->radius();
  } else if (auto* a = dynamic_cast<const db::Arc*>(&e)) {
    center = a->center(), normal = a->normal(), radius = a->radius();
    start = a->startAngle(), end = a->endAngle();
    if (end <= start) end += geom::kTwoPi;
  } else {
    return nullptr;
  }
  // Points of the curve: centre + cos(a) X + sin(a) Y.
  geom::Vector3d x = m.applyVector(geom::ocsToWcs(geom::Vector3d(radius, 0, 0), normal));
  geom::Vector3d y = m.applyVector(geom::ocsToWcs(geom::Vector3d(0, radius, 0), normal));
  if (std::fabs(x.dot(y)) > 1e-9 * x.length() * y.length()) return nullptr;
  geom::Vector3d n = db::transformedNormal(m, normal);
  geom::Vector3d major = x, other = y;
  double shift = 0;
  if (y.length() > x.length()) major = y, other = x * -1.0, shift = -geom::kHalfPi;
  double s = start + shift, t = end + shift;
  // Seen from the new normal the curve may run clockwise: its parameters turn round.
  if (other.dot(n.cross(major)) < 0) std::swap(s, t), s = -s, t = -t;
  bool full = dynamic_cast<const db::Circle*>(&e) != nullptr;
  auto ellipse = std::make_unique<db::Ellipse>(
      m.apply(geom::ocsToWcs(center, normal)), n, major, other.length() / major.length(),
      full ? 0 : geom::normalizeAngle(s), full ? geom::kTwoPi : geom::normalizeAngle(t));
  return ellipse;
}

class Exploder {
 public:
  explicit Exploder(db::Database& db) : db_(db) {}

  // False when the kind cannot be exploded.
  bool explode(ObjectId id) {
    const db::DbObject* o = db_.peek(id);
    if (dynamic_cast<const db::MInsertBlock*>(o)) return false;
    if (auto* insert = dynamic_cast<const db::BlockReference*>(o)) return explodeInsert(*insert);
    if (auto* hatch = dynamic_cast<const db::Hatch*>(o)) return explodeHatch(*hatch);
    auto* e = dynamic_cast<const db::Entity*>(o);
    std::vector<std::unique_ptr<db::Entity>> parts;
    if (!e || e->explode(parts) != ErrorStatus::eOk || parts.empty()) return false;
    for (auto& part : parts)
      append(std::move(part), e->ownerId());
    eraseEntities({id});
    return true;
  }

  const std::vector<ObjectId>& pieces() const { return pieces_; }

 private:
  void append(std::unique_ptr<db::Entity> e, ObjectId space) {
    ObjectId id;
    if (db_.appendEntity(std::move(e), id, space) == ErrorStatus::eOk) pieces_.push_back(id);
  }

  static void copyProperties(const db::Entity& from, db::Entity& to) {
    to.setLayer(from.layerId());
    to.setColorIndex(from.colorIndex());
    to.setLinetype(from.linetypeId());
    to.setLinetypeScale(from.linetypeScale());
  }

  // Kinds that refer to no other object of the drawing: their copies need no remapping, so
  // they are placed before they join the drawing, in one step.
  static bool standsAlone(const db::Entity& e) {
    if (e.extensionDictionary() || !e.persistentReactors().empty()) return false;
    return dynamic_cast<const db::Line*>(&e) || dynamic_cast<const db::Arc*>(&e) ||
           dynamic_cast<const db::Circle*>(&e) || dynamic_cast<const db::LwPolyline*>(&e) ||
           dynamic_cast<const db::Ellipse*>(&e) || dynamic_cast<const db::Text*>(&e) ||
           dynamic_cast<const db::MText*>(&e) || dynamic_cast<const db::PointEntity*>(&e) ||
           dynamic_cast<const db::FilledQuad*>(&e);
  }

  void placeCopy(const db::Entity& source, const geom::Matrix3d& placement, ObjectId space) {
    std::unique_ptr<db::Entity> copy = db::detachedCopy(source);
    if (!copy) return;
    if (copy->transformBy(placement) == ErrorStatus::eOk) {
      append(std::move(copy), space);
    } else if (std::unique_ptr<db::Ellipse> ellipse = ellipseOf(source, placement)) {
      copyProperties(source, *ellipse);
      append(std::move(ellipse), space);
    }
  }

  // The block's entities copied whole (polylines with their vertices, inserts with their
  // attributes, attribute definitions as they are) and placed by the insert.
  bool explodeInsert(const db::BlockReference& insert) {
    auto* block = db::objectCast<db::BlockTableRecord>(db_.peek(insert.blockTableRecord()));
    if (!block || !block->pathName().empty() || (block->flags() & 4)) return false;
    geom::Matrix3d placement = insert.blockTransform();
    ObjectId space = insert.ownerId();
    std::vector<ObjectId> sources;
    for (ObjectId id : block->entities()) {
      const db::DbObject* o = db_.peek(id);
      if (o && !o->isErased()) sources.push_back(id);
    }
    db::IdMap map;
    db::ObjectCopier copier(db_, db_, map);
    std::vector<ObjectId> copies;
    for (ObjectId id : sources) {
      const auto& source = static_cast<const db::Entity&>(*db_.peek(id));
      if (standsAlone(source)) {
        placeCopy(source, placement, space);
        continue;
      }
      ObjectId copy;
      if (copier.copyEntity(id, space, copy) == ErrorStatus::eOk) copies.push_back(copy);
    }
    copier.remapCopies();
    for (ObjectId copy : copies) {
      db::Entity* e = nullptr;
      if (db_.open(e, copy, db::OpenMode::kForWrite) != ErrorStatus::eOk) continue;
      if (e->transformBy(placement) == ErrorStatus::eOk) {
        e->close();
        pieces_.push_back(copy);
        continue;
      }
      std::unique_ptr<db::Ellipse> ellipse = ellipseOf(*e, placement);
      if (ellipse) copyProperties(*e, *ellipse);
      e->erase();
      e->close();
      if (ellipse) append(std::move(ellipse), space);
    }
    eraseEntities({insert.objectId()});
    return true;
  }

  bool explodeHatch(const db::Hatch& hatch) {
    std::vector<Segment3d> segments;
    if (!hatchPatternSegments(hatch, segments)) return false;
    for (const auto& [a, b] : segments) {
      auto line = std::make_unique<db::Line>(a, b);
      line->setLayer(hatch.layerId());
      line->setColorIndex(hatch.colorIndex());
      line->setLinetype(hatch.linetypeId());
      line->setLinetypeScale(hatch.linetypeScale());
      line->setLineWeight(hatch.lineWeight());
      append(std::move(line), hatch.ownerId());
    }
    eraseEntities({hatch.objectId()});
    return true;
  }

  db::Database& db_;
  std::vector<ObjectId> pieces_;
};

}  // namespace

void explodeCommand() {
  editor::Session& session = editor::Session::current();
  db::Database* db = session.workingDatabase();
  if (!db) return;
  std::vector<editor::SelectionInfo> picked;
  if (!selectEditable(picked, editor::currentChannel().isCommandCall())) return;
  Exploder exploder(*db);
  int refused = 0;
  for (const editor::SelectionInfo& i : picked)
    if (!exploder.explode(i.entity)) ++refused;
  if (refused == 1)
    session.print("\n1 was not able to be exploded.");
  else if (refused > 1)
    session.transcript().printf("\n%d were not able to be exploded.", refused);
  if (!exploder.pieces().empty())
    editor::setPreviousSelection(*session.currentDocument(), exploder.pieces());
}

}  // namespace host::commands
