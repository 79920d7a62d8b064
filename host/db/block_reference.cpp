#include "host/db/block_reference.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "host/db/angle_field.h"
#include "host/db/arc.h"
#include "host/db/attribute_definition.h"
#include "host/db/block_table_record.h"
#include "host/db/conic_extents.h"
#include "host/db/entity_copy.h"
#include "host/db/line.h"
#include "host/db/minsert.h"
#include "host/geom/ucs.h"

namespace host::db {

namespace {

// Blocks may hold inserts of blocks that hold inserts...; a block that holds itself stops here.
constexpr int kMaxNesting = 32;
thread_local int nesting = 0;

struct NestingGuard {
  bool ok;
  NestingGuard() : ok(++nesting <= kMaxNesting) {}
  ~NestingGuard() { --nesting; }
};

// Nested inserts multiply: a block inserting another ten times over twelve levels is 10^12
// pieces. One extents or crossing test looks at this many pieces exactly; past them, nested
// blocks count by the corners of their contents' box, each box worked out once.
constexpr std::size_t kExactPieces = 20000;
thread_local int workDepth = 0;
thread_local std::size_t piecesLeft = 0;
thread_local std::unordered_map<ObjectId, geom::Extents3d> blockBoxes;

struct Work {
  Work() {
    if (workDepth++ == 0) {
      piecesLeft = kExactPieces;
      blockBoxes.clear();
    }
  }
  ~Work() { --workDepth; }
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;
  void spend(std::size_t pieces) { piecesLeft -= std::min(pieces, piecesLeft); }
  bool exhausted() const { return piecesLeft == 0; }
};

void addCorners(const geom::Extents3d& box, const geom::Matrix3d& m, geom::Extents3d& out) {
  if (box.isEmpty()) return;
  const geom::Point3d& a = box.min();
  const geom::Point3d& b = box.max();
  for (int i = 0; i < 8; ++i)
    out.addPoint(m.apply({i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z}));
}

geom::Extents3d blockBox(const Database& db, ObjectId block);

// The cells of a reference, one at a time (a grid can be too large to list): how many, and the
// placement of cell i, row by row.
std::size_t cellCount(const BlockReference& r) {
  auto* grid = dynamic_cast<const MInsertBlock*>(&r);
  if (!grid) return 1;
  return std::size_t(std::max(grid->rows(), 1)) * std::size_t(std::max(grid->columns(), 1));
}

geom::Matrix3d cellPlacement(const BlockReference& r, std::size_t i) {
  auto* grid = dynamic_cast<const MInsertBlock*>(&r);
  if (!grid) return r.blockTransform();
  // The spacing runs along the insert's rotated axes, unscaled.
  double a = grid->rotation();
  std::size_t columns = std::size_t(std::max(grid->columns(), 1));
  geom::Vector3d step =
      geom::Vector3d(std::cos(a), std::sin(a), 0) * (grid->columnSpacing() * double(i % columns)) +
      geom::Vector3d(-std::sin(a), std::cos(a), 0) * (grid->rowSpacing() * double(i / columns));
  return geom::Matrix3d::translation(geom::ocsToWcs(step, grid->normal())) * r.blockTransform();
}

// A reference's box from its block's box: the corner cells of a grid, and the attributes.
void addReferenceBox(const Database& db, const BlockReference& r, geom::Extents3d& out) {
  geom::Extents3d contents = blockBox(db, r.blockTableRecord());
  std::size_t cells = cellCount(r), columns = 1;
  if (auto* grid = dynamic_cast<const MInsertBlock*>(&r))
    columns = std::size_t(std::max(grid->columns(), 1));
  for (std::size_t cell : {std::size_t(0), columns - 1, cells - columns, cells - 1})
    addCorners(contents, cellPlacement(r, cell), out);
  for (ObjectId id : r.attributes()) {
    auto* a = dynamic_cast<const Entity*>(db.peek(id));
    geom::Extents3d e;
    if (a && !a->isErased() && a->extents(e)) out.addExtents(e);
  }
}

geom::Extents3d blockBox(const Database& db, ObjectId block) {
  auto found = blockBoxes.find(block);
  if (found != blockBoxes.end()) return found->second;
  blockBoxes[block] = geom::Extents3d();  // a block inside itself adds nothing
  geom::Extents3d box;
  if (auto* btr = dynamic_cast<const BlockTableRecord*>(db.peek(block))) {
    for (ObjectId id : btr->entities()) {
      auto* e = dynamic_cast<const Entity*>(db.peek(id));
      if (!e || e->isErased() || dynamic_cast<const AttributeDefinition*>(e)) continue;
      geom::Extents3d piece;
      if (auto* r = dynamic_cast<const BlockReference*>(e))
        addReferenceBox(db, *r, box);
      else if (e->extents(piece))
        box.addExtents(piece);
    }
  }
  blockBoxes[block] = box;
  return box;
}

}  // namespace

std::vector<Field> blockReferenceFields(std::vector<Field> arrayFields) {
  using B = BlockReference;
  Field follow{66, "attributesFollow",
               [](const DbObject&, const Database*) { return TypedValue(0, 1); },
               [](DbObject& o, const TypedValue& v, Database*) {
                 static_cast<B&>(o).attributesFollow_ = v.integer() != 0;
               },
               [](const DbObject& o) {
                 const auto& b = static_cast<const B&>(o);
                 return !b.attributesFollow_ && b.attributes().empty();
               }};
  std::vector<Field> fields{follow,
                            recordField<&B::block_, Database::kBlockTable>(2, "blockName"),
                            field<&B::position_>(10, "position"),
                            optionalField<&B::scaleX_>(41, "scaleX"),
                            optionalField<&B::scaleY_>(42, "scaleY"),
                            optionalField<&B::scaleZ_>(43, "scaleZ"),
                            degreesField<&B::rotation_>(50, "rotation", true)};
  for (Field& f : arrayFields)
    fields.push_back(f);
  fields.push_back(accessorField<&B::normal, &B::setNormal, defaults::kZAxis>(210, "normal"));
  return fields;
}

const FieldTable& BlockReference::kindFields() const {
  static const FieldTable table{{"AcDbBlockReference", blockReferenceFields({})}};
  return table;
}

geom::Matrix3d BlockReference::blockTransform() const {
  geom::Point3d origin;
  if (const Database* db = database()) {
    if (auto* btr = objectCast<BlockTableRecord>(db->peek(blockTableRecord())))
      origin = btr->origin();
  }
  return geom::ocsToWcsMatrix(normal()) * geom::Matrix3d::translation(position_.asVector()) *
         geom::Matrix3d::rotation(rotation_) *
         geom::Matrix3d::scaling(scaleX_, scaleY_, scaleZ_, geom::Point3d::origin()) *
         geom::Matrix3d::translation(-origin.asVector());
}

ErrorStatus BlockReference::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  geom::Matrix3d placed =
      m * geom::ocsToWcsMatrix(normal()) * geom::Matrix3d::translation(position_.asVector()) *
      geom::Matrix3d::rotation(rotation_) *
      geom::Matrix3d::scaling(scaleX_, scaleY_, scaleZ_, geom::Point3d::origin());
  geom::Vector3d xv = placed.applyVector(geom::Vector3d::xAxis());
  geom::Vector3d yv = placed.applyVector(geom::Vector3d::yAxis());
  geom::Vector3d zv = placed.applyVector(geom::Vector3d::zAxis());
  geom::Vector3d n = xv.cross(yv).normal();
  if (n.length() == 0) return ErrorStatus::eDegenerateGeometry;
  // Keep the normal on the side the block's Z axis points to, so that a mirror in the plane
  // shows as a negative X scale rather than a flipped normal.
  if (n.dot(zv) < 0) n = -n;
  geom::Vector2d x2 = geom::wcsToOcs(xv, n).to2d(), y2 = geom::wcsToOcs(yv, n).to2d();
  bool mirrored = x2.cross(y2) < 0;
  double sx = mirrored ? -x2.length() : x2.length();
  double r = mirrored ? (-x2).angle() : x2.angle();
  geom::Vector2d yDir(-std::sin(r), std::cos(r));

  ErrorStatus es = transformSubEntities(m);
  if (es != ErrorStatus::eOk) return es;
  position_ = geom::wcsToOcs(placed.apply(geom::Point3d::origin()), n);
  rotation_ = geom::normalizeAngle(r);
  scaleX_ = sx;
  scaleY_ = y2.dot(yDir);
  scaleZ_ = zv.dot(n);
  setNormal(n);
  return ErrorStatus::eOk;
}

void BlockReference::appendBlockPieces(const geom::Matrix3d& placement,
                                       std::vector<std::unique_ptr<Entity>>& pieces) const {
  const Database* db = database();
  auto* btr = db ? dynamic_cast<const BlockTableRecord*>(db->peek(blockTableRecord())) : nullptr;
  if (!btr) return;
  NestingGuard guard;
  if (!guard.ok) return;
  for (ObjectId id : btr->entities()) {
    auto* e = dynamic_cast<const Entity*>(db->peek(id));
    if (!e || e->isErased() || dynamic_cast<const AttributeDefinition*>(e)) continue;
    appendTransformedCopies(*e, placement, pieces);
  }
}

bool BlockReference::blockExtents(const geom::Matrix3d& placement, geom::Extents3d& out) const {
  const Database* db = database();
  auto* btr = db ? objectCast<BlockTableRecord>(db->peek(blockTableRecord())) : nullptr;
  if (!btr) return !out.isEmpty();
  Work work;
  NestingGuard guard;
  if (work.exhausted() || !guard.ok) {
    addCorners(blockBox(*db, btr->objectId()), placement, out);
    return !out.isEmpty();
  }
  for (ObjectId id : btr->entities()) {
    auto* e = objectCast<Entity>(db->peek(id));
    if (!e || e->isErased()) continue;
    const std::type_info& kind = typeid(*e);
    if (kind == typeid(Line)) {
      auto* line = static_cast<const Line*>(e);
      // A placed line is its placed end points: no copy to make.
      out.addExtents(
          geom::Extents3d(placement.apply(line->startPoint()), placement.apply(line->endPoint())));
      work.spend(1);
      continue;
    }
    if (kind == typeid(Arc)) {
      // A placed arc is the placement's image of its circle's axes: part of an ellipse where
      // the block is scaled unevenly.
      auto* arc = static_cast<const Arc*>(e);
      const geom::OcsAxes axes = geom::ocsAxes(arc->normal());
      const geom::Point3d c = geom::ocsToWcs(arc->center(), arc->normal());
      const geom::Vector3d u = placement.applyVector(axes.xAxis * arc->radius());
      const geom::Vector3d v = placement.applyVector(axes.yAxis * arc->radius());
      addEllipticArcExtents(out, placement.apply(c), u, v, arc->startAngle(), arc->endAngle());
      if (arc->thickness() != 0)
        addEllipticArcExtents(out, placement.apply(c + axes.zAxis * arc->thickness()), u, v,
                              arc->startAngle(), arc->endAngle());
      work.spend(1);
      continue;
    }
    if (dynamic_cast<const AttributeDefinition*>(e)) continue;
    if (auto* nested = dynamic_cast<const BlockReference*>(e)) {
      // A nested reference measures its own block in place: its first cell exactly, the
      // other corner cells of a grid by the translations between cells.
      geom::Extents3d cell;
      geom::Matrix3d first = cellPlacement(*nested, 0);
      nested->blockExtents(placement * first, cell);
      if (!cell.isEmpty()) {
        std::size_t cells = cellCount(*nested), columns = 1;
        if (auto* grid = dynamic_cast<const MInsertBlock*>(nested))
          columns = std::size_t(std::max(grid->columns(), 1));
        geom::Point3d origin = first.apply(geom::Point3d::origin());
        for (std::size_t c : {std::size_t(0), columns - 1, cells - columns, cells - 1}) {
          geom::Vector3d shift = placement.applyVector(
              cellPlacement(*nested, c).apply(geom::Point3d::origin()) - origin);
          out.addPoint(cell.min() + shift);
          out.addPoint(cell.max() + shift);
        }
      }
      for (ObjectId a : nested->attributes()) {
        auto* attribute = dynamic_cast<const Entity*>(db->peek(a));
        geom::Extents3d box;
        if (attribute && !attribute->isErased() && attribute->extents(box))
          addCorners(box, placement, out);
      }
      work.spend(1);
      continue;
    }
    std::vector<std::unique_ptr<Entity>> pieces;
    appendTransformedCopies(*e, placement, pieces);
    work.spend(pieces.size());
    for (const auto& p : pieces) {
      geom::Extents3d box;
      if (p->extents(box)) out.addExtents(box);
    }
  }
  return !out.isEmpty();
}

void BlockReference::addAttributeExtents(geom::Extents3d& out) const {
  const Database* db = database();
  if (!db) return;
  for (ObjectId id : attributes()) {
    auto* a = dynamic_cast<const Entity*>(db->peek(id));
    geom::Extents3d e;
    if (a && !a->isErased() && a->extents(e)) out.addExtents(e);
  }
}

bool BlockReference::extents(geom::Extents3d& out) const {
  out = geom::Extents3d();
  if (typeid(*this) == typeid(BlockReference)) {
    blockExtents(blockTransform(), out);  // one placement: no list to make
  } else {
    for (const geom::Matrix3d& placement : placements())
      blockExtents(placement, out);
  }
  addAttributeExtents(out);
  return !out.isEmpty();
}

ErrorStatus BlockReference::explode(std::vector<std::unique_ptr<Entity>>& pieces) const {
  if (!database()) return ErrorStatus::eNotInDatabase;
  for (const geom::Matrix3d& placement : placements())
    appendBlockPieces(placement, pieces);
  return ErrorStatus::eOk;
}

namespace {

// Whether the contents of `r`'s block, placed by `placement`, cross the rectangle; nested
// references are followed cell by cell. Past the work budget the answer is yes (the caller has
// seen the box meet the rectangle).
bool contentsCross(const Database& db, const BlockReference& r, const geom::Matrix3d& placement,
                   const geom::Point2d& lo, const geom::Point2d& hi, Work& work) {
  auto* btr = dynamic_cast<const BlockTableRecord*>(db.peek(r.blockTableRecord()));
  NestingGuard guard;
  if (!btr || !guard.ok) return false;
  std::vector<std::unique_ptr<Entity>> pieces;
  for (ObjectId id : btr->entities()) {
    auto* e = dynamic_cast<const Entity*>(db.peek(id));
    if (!e || e->isErased() || dynamic_cast<const AttributeDefinition*>(e)) continue;
    pieces.clear();
    if (auto* nested = dynamic_cast<const BlockReference*>(e)) {
      for (std::size_t i = 0, n = cellCount(*nested); i < n; ++i) {
        if (work.exhausted()) return true;
        work.spend(1);
        if (contentsCross(db, *nested, placement * cellPlacement(*nested, i), lo, hi, work))
          return true;
      }
      for (ObjectId a : nested->attributes())
        if (auto* attribute = dynamic_cast<const Entity*>(db.peek(a));
            attribute && !attribute->isErased())
          appendTransformedCopies(*attribute, placement, pieces);
    } else {
      appendTransformedCopies(*e, placement, pieces);
    }
    work.spend(pieces.size());
    for (const auto& p : pieces)
      if (p->crossesRect(lo, hi)) return true;
  }
  return false;
}

}  // namespace

bool BlockReference::crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const {
  Work work;
  geom::Extents3d box;
  const Database* db = database();
  if (!db || !extents(box) || !box.to2d().intersects(geom::Extents2d(lo, hi))) return false;
  for (std::size_t i = 0, n = cellCount(*this); i < n; ++i) {
    // Too much to look closer: the box meets the rectangle.
    if (work.exhausted()) return true;
    if (contentsCross(*db, *this, cellPlacement(*this, i), lo, hi, work)) return true;
  }
  geom::Extents3d attributes;
  addAttributeExtents(attributes);
  return !attributes.isEmpty() && attributes.to2d().intersects(geom::Extents2d(lo, hi));
}

void BlockReference::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  ComplexEntity::remapReferences(map);
  if (!block_.id.isNull()) block_.id = map(block_.id);
}

}  // namespace host::db
