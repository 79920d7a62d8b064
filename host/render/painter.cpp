#include "host/render/painter.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "host/db/block_table_record.h"
#include "host/db/layer_table_record.h"
#include "host/db/line_weight.h"
#include "host/db/linetype_table_record.h"
#include "host/geom/ucs.h"
#include "host/render/draw_kinds.h"
#include "host/render/line_widths.h"

namespace host::render {

namespace {

constexpr int kMaxBlockDepth = 32;  // nested inserts deeper than this are cut (and cycles)

const db::LayerTableRecord* layerRecord(const db::Database& db, db::ObjectId id) {
  return db::objectCast<db::LayerTableRecord>(db.peek(id));
}

}  // namespace

DrawFunction drawFunctionFor(std::string_view dxfName) {
  // VIEWPORT and kinds not listed draw nothing.
  static const std::unordered_map<std::string_view, DrawFunction> kinds{
      {"LINE", drawLine},
      {"ARC", drawArc},
      {"CIRCLE", drawCircle},
      {"ELLIPSE", drawEllipse},
      {"POINT", drawPoint},
      {"SOLID", drawSolid},
      {"TRACE", drawSolid},
      {"3DFACE", drawFace},
      {"LWPOLYLINE", drawLwPolyline},
      {"POLYLINE", drawPolyline},
      {"TEXT", drawText},
      {"ATTRIB", drawText},
      {"ATTDEF", drawAttributeDefinition},
      {"MTEXT", drawMText},
      {"INSERT", drawInsert},
      {"MINSERT", drawInsert},
      {"DIMENSION", drawDimension},
      {"HATCH", drawHatch},
      {"REGION", drawRegion},
  };
  auto it = kinds.find(dxfName);
  return it == kinds.end() ? nullptr : it->second;
}

geom::Matrix3d ocsMatrix(const geom::Vector3d& normal, double elevation) {
  geom::Matrix3d m = geom::Matrix3d::translation({0, 0, elevation});
  if (isEqual(normal, geom::Vector3d::zAxis())) return m;
  return geom::ocsToWcsMatrix(normal) * m;
}

Painter::Painter(const db::Database& db, Canvas& canvas, bool onWhite)
    : db_(db), canvas_(canvas), onWhite_(onWhite) {}

db::ObjectId Painter::effectiveLayer(const db::Entity& entity, const DrawState& state) const {
  db::ObjectId layer = entity.layerId().isNull() ? db_.layerZero() : entity.layerId();
  if (!state.layerZeroAs.isNull() && layer == db_.layerZero()) return state.layerZeroAs;
  return layer;
}

int Painter::resolvedColorIndex(const db::Entity& entity, const DrawState& state) const {
  int color = entity.colorIndex();
  if (color == db::kColorByLayer) {
    const db::LayerTableRecord* layer = layerRecord(db_, effectiveLayer(entity, state));
    return layer ? layer->colorIndex() : 7;
  }
  if (color == db::kColorByBlock) return state.byBlockColor;
  return color;
}

db::ObjectId Painter::resolvedLinetype(const db::Entity& entity, const DrawState& state) const {
  db::ObjectId lt = entity.linetypeId();
  if (lt.isNull() || lt == db_.byLayerLinetype()) {
    const db::LayerTableRecord* layer = layerRecord(db_, effectiveLayer(entity, state));
    return layer ? layer->linetypeId() : db::ObjectId();
  }
  if (lt == db_.byBlockLinetype()) return state.byBlockLinetype;
  return lt;
}

int Painter::resolvedLineweight(const db::Entity& entity, const DrawState& state) const {
  int lw = entity.lineWeight();
  if (lw == db::kLineWeightByLayer) {
    const db::LayerTableRecord* layer = layerRecord(db_, effectiveLayer(entity, state));
    lw = layer ? layer->lineWeight() : db::kLineWeightDefault;
  } else if (lw == db::kLineWeightByBlock) {
    lw = state.byBlockLineweight;
  }
  return lw < 0 ? db::kLineWeightDefault : lw;
}

Pen Painter::pen(const db::Entity& entity, const DrawState& state) const {
  const int color = resolvedColorIndex(entity, state);
  Pen pen{colorIndexToRgb(color, onWhite_), {}};
  if (lineweights_) {
    const int lw = resolvedLineweight(entity, state);
    pen.lineweight = lw < 0 ? defaultPenWeight(color) : lw;
  }
  const auto* lt =
      db::objectCast<db::LinetypeTableRecord>(db_.peek(resolvedLinetype(entity, state)));
  if (!lt || lt->isContinuous()) return pen;
  double scale = db_.header().real("LTSCALE", 1.0) * entity.linetypeScale() * state.toWorld.scale();
  if (!(scale > 0)) return pen;
  for (const db::LinetypeDash& dash : lt->dashes())
    pen.dashes.push_back(dash.length * scale);
  return pen;
}

void Painter::stop(const DrawState& state) {
  stopped_ = true;
  std::string message =
      full_ ? "Picture cut short at " + std::to_string(byteLimit_ >> 20) + " MB of drawing"
            : "Picture cut short after " + std::to_string(workLimit_) + " entities";
  if (state.depth > 0 && topReference_) {
    EntityGroups g(*topReference_);
    message += ": the " + std::string(topReference_->dxfName()) + " of block \"" + g.str(2) +
               "\" (handle " + topReference_->handle().toHex() + ") draws too much";
  }
  messages_.push_back(message + ".");
}

void Painter::drawEntity(const db::Entity& entity, const DrawState& state) {
  if (stopped_ || entity.isErased() || !entity.isVisible() || state.depth > kMaxBlockDepth) return;
  DrawFunction draw = drawFunctionFor(entity.dxfName());
  if (!draw) return;
  if (++drawn_ > workLimit_ || full_) return stop(state);
  if (state.depth == 0) topReference_ = &entity;
  if (const db::LayerTableRecord* layer = layerRecord(db_, effectiveLayer(entity, state))) {
    // The contents of an insert on a layer that is off still show on their own layers.
    bool reference = draw == drawInsert;
    if (layer->isFrozen() || (layer->isOff() && !reference)) return;
  }
  draw(*this, entity, EntityGroups(entity), state);
}

void Painter::drawBlock(db::ObjectId block, const DrawState& state) {
  const auto* record = db::objectCast<db::BlockTableRecord>(db_.peek(block));
  if (!record || state.depth > kMaxBlockDepth || stopped_) return;
  // Each copy counts, so that a grid of copies of an empty block ends too.
  if (++drawn_ > workLimit_ || full_) return stop(state);
  if (std::find(openBlocks_.begin(), openBlocks_.end(), block) != openBlocks_.end()) {
    std::string message =
        "Block \"" + record->name() + "\" inserts itself: not drawn inside itself.";
    if (std::find(messages_.begin(), messages_.end(), message) == messages_.end())
      messages_.push_back(message);
    return;
  }
  openBlocks_.push_back(block);
  for (db::ObjectId id : record->entities()) {
    if (const auto* entity = db::objectCast<db::Entity>(db_.peek(id))) drawEntity(*entity, state);
  }
  openBlocks_.pop_back();
}

DrawState Painter::stateInside(const db::Entity& reference, const DrawState& outer,
                               const geom::Matrix3d& placement) const {
  DrawState inner;
  inner.toWorld = outer.toWorld * placement;
  inner.byBlockColor = resolvedColorIndex(reference, outer);
  inner.byBlockLinetype = resolvedLinetype(reference, outer);
  inner.byBlockLineweight = resolvedLineweight(reference, outer);
  inner.layerZeroAs = effectiveLayer(reference, outer);
  inner.depth = outer.depth + 1;
  return inner;
}

bool Painter::spend(std::size_t steps, std::size_t dashes, std::size_t textBytes) {
  // A canvas item, its path steps, its dash pattern and its text.
  constexpr std::size_t kItemBytes = 256;
  const std::size_t bytes =
      kItemBytes + steps * sizeof(Path::Step) + dashes * sizeof(double) + textBytes;
  if (full_ || bytes > byteLimit_ - std::min(bytes_, byteLimit_)) {
    full_ = true;
    return false;
  }
  bytes_ += bytes;
  return true;
}

void Painter::stroke(const Path& path, const geom::Matrix3d& local, const db::Entity& entity,
                     const DrawState& state) {
  Pen p = pen(entity, state);
  if (!spend(path.steps().size(), p.dashes.size())) return;
  canvas_.stroke(path.transformed(state.toWorld * local), p);
}

void Painter::strokeContinuous(const Path& path, const geom::Matrix3d& local,
                               const db::Entity& entity, const DrawState& state) {
  if (!spend(path.steps().size())) return;
  Pen p = pen(entity, state);
  p.dashes.clear();
  canvas_.stroke(path.transformed(state.toWorld * local), p);
}

void Painter::fill(const Path& path, const geom::Matrix3d& local, const db::Entity& entity,
                   const DrawState& state) {
  if (!spend(path.steps().size())) return;
  canvas_.fill(path.transformed(state.toWorld * local),
               colorIndexToRgb(resolvedColorIndex(entity, state), onWhite_));
}

void Painter::point(const geom::Point3d& p, const db::Entity& entity, const DrawState& state) {
  if (!spend(1)) return;
  canvas_.point(state.toWorld.apply(p).to2d(),
                colorIndexToRgb(resolvedColorIndex(entity, state), onWhite_));
}

void Painter::text(TextItem item, const geom::Matrix3d& local, const db::Entity& entity,
                   const DrawState& state) {
  if (!spend(0, 0, item.text.size())) return;
  geom::Matrix3d m = state.toWorld * local;
  geom::Vector2d along{std::cos(item.rotation), std::sin(item.rotation)};
  geom::Vector2d x = m.applyVector({along.x, along.y, 0}).to2d();
  geom::Vector2d y = m.applyVector({-along.y, along.x, 0}).to2d();
  if (x.length() == 0 || y.length() == 0) return;
  item.position = m.apply(geom::Point3d(item.position)).to2d();
  item.rotation = x.angle();
  // The height is measured across the baseline; a stretch along it goes to the width factor.
  double across = std::abs(x.normal().cross(y));
  item.height *= across;
  if (across > 0) item.widthFactor *= x.length() / across;
  item.fitLength *= x.length();
  item.width *= x.length();
  item.color = colorIndexToRgb(resolvedColorIndex(entity, state), onWhite_);
  canvas_.text(item);
}

void Painter::beginClip(const Path& boundary, const geom::Matrix3d& local, const DrawState& state) {
  // Always drawn, so that the endClip() that follows has its start.
  spend(boundary.steps().size());
  canvas_.beginClip(boundary.transformed(state.toWorld * local));
}

}  // namespace host::render
