/*
 * Turns points given in the current UCS into world coordinates and appends leader, circle and
 * label entities to model space. Callers first set layer and color with useLayerAndColor, because
 * each entity takes the drawing's current properties when it is appended. Every shape goes through
 * appendWithCurrentProperties, which takes ownership and returns a null id when there is no
 * working drawing or the append fails.
 */
#include "dimensions/bubble_shapes.h"

#include <cmath>
#include <vector>

#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/text.h"
#include "host/editor/session.h"
#include "runtime/command_environment.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/text_style_helpers.h"

namespace qv::dim {

namespace {

host::db::Database* workingDatabase() {
  return host::editor::Session::current().workingDatabase();
}

// The turn of the UCS's X axis in the world's XY plane, which a text written in the UCS keeps.
double ucsTurn() {
  // Subtracting the transformed origin removes the UCS's shift and leaves only its turn: a UCS
  // turned 30 degrees about Z gives pi / 6.
  const Point3d o = toWorld({0, 0, 0}), x = toWorld({1, 0, 0});
  return std::atan2(x.y - o.y, x.x - o.x);
}

}  // namespace

void useLayerAndColor(const std::string& layer, int color) {
  MakeLayerCurrentStr(layer);
  SetCurrentColorByCommand(static_cast<short>(color));
}

host::db::ObjectId appendWithCurrentProperties(std::unique_ptr<host::db::Entity> entity) {
  host::db::ObjectId id;
  host::db::Database* db = workingDatabase();
  if (!db) return id;
  entity->setDatabaseDefaults(*db);
  if (AppendEntityToModelSpace(std::move(entity), id) != host::ErrorStatus::eOk) return {};
  return id;
}

host::db::ObjectId appendLeader(std::initializer_list<Point3d> points) {
  std::vector<Point3d> world;
  for (const Point3d& p : points)
    world.push_back(toWorld(p));
  if (world.size() == 2)
    return appendWithCurrentProperties(std::make_unique<host::db::Line>(world[0], world[1]));
  auto polyline = std::make_unique<host::db::LwPolyline>();
  for (const Point3d& p : world)
    polyline->addVertex({p.x, p.y});
  return appendWithCurrentProperties(std::move(polyline));
}

host::db::ObjectId appendBubbleCircle(const Point3d& center, double radius) {
  return appendWithCurrentProperties(std::make_unique<host::db::Circle>(toWorld(center), radius));
}

host::db::ObjectId appendBubbleLabel(const std::string& label, const Point3d& at, double height,
                                     double rotationDegrees, const std::string& style) {
  host::db::Database* db = workingDatabase();
  if (!db) return {};
  const Point3d world = toWorld(at);
  auto text = std::make_unique<host::db::Text>(world, label, height,
                                               DegreesToRadians(rotationDegrees) + ucsTurn());
  // Text that is not left-aligned is placed by its alignment point, so centering on the circle
  // needs this point as well as the position.
  text->setAlignmentPoint(world);
  text->setHorizontalMode(host::db::TextHorzMode::kCenter);
  text->setVerticalMode(host::db::TextVertMode::kMiddle);
  // A style the drawing lacks leaves the text in the drawing's current style.
  text->setTextStyle(FindTextStyleId(style));
  text->setTextDefaults(*db);
  return appendWithCurrentProperties(std::move(text));
}

}  // namespace qv::dim
