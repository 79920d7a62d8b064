// The pieces of an axis bubble made in model space on the current layer with the current colour
// and linetype, from points of the current UCS: the leader (a line, or an open polyline where it
// is jogged), the circle and the middle-centred label.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "host/db/entity.h"
#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::dim {

using host::geom::Point3d;

// Makes the layer current and sets the current colour (the host's "color").
void useLayerAndColor(const std::string& layer, int color);

// The entity with the drawing's current layer, colour and linetype, appended to model space;
// the null id when the drawing refused it.
host::db::ObjectId appendWithCurrentProperties(std::unique_ptr<host::db::Entity> entity);

// Two points make a LINE, more an open zero-width LWPOLYLINE at elevation 0.
host::db::ObjectId appendLeader(std::initializer_list<Point3d> points);
host::db::ObjectId appendBubbleCircle(const Point3d& center, double radius);
// The label in the style of that name, or the drawing's current style when it lacks one;
// `rotationDegrees` in the UCS.
host::db::ObjectId appendBubbleLabel(const std::string& label, const Point3d& at, double height,
                                     double rotationDegrees, const std::string& style);

}  // namespace qv::dim
