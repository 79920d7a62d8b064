// One-call entity makers: point, line, circle, arc, arc through three points, lightweight
// polyline and text, on a layer with a colour, in model space or in an open block record.
#pragma once

#include <string_view>

#include "host/db/block_table_record.h"
#include "rxDatabase.h"

// Each maker has four forms: model space of the working database without and with the new
// id, and an open block record (left open) without and with the id. A layer that does not
// exist is made by the missing-layer maker (below); a name no layer can have gives layer "0".
// The status is the host's (eOutOfMemory when the entity cannot be
// made; eInvalidInput without a working database or block record).
#define RX_ENTITY_MAKER(Name, ...)                                                                \
  host::ErrorStatus rxMake##Name(__VA_ARGS__, std::string_view layer, short color);               \
  host::ErrorStatus rxMake##Name##Id(host::db::ObjectId& id, __VA_ARGS__, std::string_view layer, \
                                     short color);                                                \
  host::ErrorStatus rxMake##Name##InBlock(host::db::BlockTableRecord* record, __VA_ARGS__,        \
                                          std::string_view layer, short color);                   \
  host::ErrorStatus rxMake##Name##InBlockId(host::db::BlockTableRecord* record,                   \
                                            host::db::ObjectId& id, __VA_ARGS__,                  \
                                            std::string_view layer, short color);

RX_ENTITY_MAKER(Point, const host::geom::Point3d& position)
RX_ENTITY_MAKER(Line, const host::geom::Point3d& start, const host::geom::Point3d& end)
RX_ENTITY_MAKER(Circle, const host::geom::Point3d& center, double radius)
RX_ENTITY_MAKER(Arc, const host::geom::Point3d& center, double radius, double startAngle,
                double endAngle)
// Through three points that are not collinear (eDegenerateGeometry otherwise, nothing made).
RX_ENTITY_MAKER(Arc3P, const host::geom::Point3d& first, const host::geom::Point3d& second,
                const host::geom::Point3d& third)
RX_ENTITY_MAKER(Polyline, const RxPoint2dArray& vertices, bool closed, double width,
                double thickness, double elevation)
// Justification codes: 2 centre, 3 middle, 4 right on the baseline; 5-7 top, 8-10 middle,
// 11-13 bottom (left, centre, right); others left on the baseline. Position in the current UCS.
RX_ENTITY_MAKER(Text, std::string_view style, std::string_view text,
                const host::geom::Point3d& position, double height, double rotation,
                int justification)
#undef RX_ENTITY_MAKER

// Makes a layer the working drawing lacks; true when it exists afterwards.
using RxMissingLayerMaker = bool (*)(std::string_view layer);
// The runtime sets the maker that takes the layer's colour and linetype from the layer
// assignment table; without one the makers add the layer as entmake does (colour 7,
// CONTINUOUS).
void rxSetMissingLayerMaker(RxMissingLayerMaker maker);

// The centre, radius and start and end angles of the arc through three points, running
// counter-clockwise from the start through the second point; false for collinear points.
bool rxArc3PGeometry(const host::geom::Point3d& first, const host::geom::Point3d& second,
                     const host::geom::Point3d& third, host::geom::Point3d& center, double& radius,
                     double& startAngle, double& endAngle);
