// The render functions: a drawing, a block or a list of entities to an SVG picture.
#include "host/render/render.h"

#include <algorithm>

#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/spatial_index.h"
#include "host/render/canvas.h"
#include "host/render/painter.h"

namespace host::render {

namespace {

template <class Fn>
std::string render(const db::Database& db, const RenderOptions& options, Fn draw) {
  Canvas canvas;
  Painter painter(db, canvas, !options.blackBackground);
  painter.setWorkLimit(options.workLimit);
  painter.setLineweights(options.lineweights);
  draw(painter);
  if (options.messages)
    options.messages->insert(options.messages->end(), painter.messages().begin(),
                             painter.messages().end());
  geom::Extents2d view;
  if (options.view && !options.view->isEmpty()) {
    view = *options.view;
  } else {
    view = canvas.extents();
    if (view.isEmpty()) view = geom::Extents2d({0, 0}, {1, 1});
    double size = std::max(view.width(), view.height());
    if (size <= 0) size = 1;
    // A view of a single point or a straight horizontal or vertical line still has an area.
    geom::Point2d c = view.center();
    if (view.width() <= 0)
      view.addPoint({c.x - size / 2, c.y}), view.addPoint({c.x + size / 2, c.y});
    if (view.height() <= 0)
      view.addPoint({c.x, c.y - size / 2}), view.addPoint({c.x, c.y + size / 2});
    view.expand(size * std::max(0.0, options.marginFraction));
  }
  Rgb background = options.blackBackground ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
  return canvas.toSvg(view, options.pixelWidth, background);
}

}  // namespace

std::string renderModelSpaceSvg(const db::Database& db, const RenderOptions& options) {
  return render(db, options, [&](Painter& painter) {
    if (!options.view || options.view->isEmpty()) {
      for (db::ObjectId id : db.modelSpaceEntities())
        if (const auto* e = db::objectCast<db::Entity>(db.peek(id))) painter.drawEntity(*e, {});
      return;
    }
    // A view draws what the index finds in it (and a strip around it, where a wide stroke may
    // reach in from), in creation order: its cost is what it shows, not the drawing.
    geom::Extents2d near = *options.view;
    near.expand(std::max(near.width(), near.height()) * 0.02);
    const db::ObjectId modelSpace = db.modelSpaceId();
    for (db::ObjectId id : db.spatialIndex().candidates(near.min(), near.max()))
      if (const auto* e = db::objectCast<db::Entity>(db.peek(id));
          e && !e->isErased() && e->ownerId() == modelSpace)
        painter.drawEntity(*e, {});
  });
}

std::string renderBlockSvg(const db::Database& db, db::ObjectId block,
                           const RenderOptions& options) {
  return render(db, options, [&](Painter& painter) {
    const auto* record = db::objectCast<db::BlockTableRecord>(db.peek(block));
    if (!record) return;
    DrawState state;
    state.toWorld = geom::Matrix3d::translation(-record->origin().asVector());
    painter.drawBlock(block, state);
  });
}

std::string renderEntitiesSvg(const db::Database& db, const std::vector<db::ObjectId>& ids,
                              const RenderOptions& options) {
  return render(db, options, [&](Painter& painter) {
    for (db::ObjectId id : ids)
      if (const auto* e = db::objectCast<db::Entity>(db.peek(id))) painter.drawEntity(*e, {});
  });
}

}  // namespace host::render
