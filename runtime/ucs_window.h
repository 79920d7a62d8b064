// Selection windows as the drafter draws them: the rectangle square to the current UCS through
// two corners given in world coordinates, handed to the host's selection (whose mode points are
// world coordinates) as a window, a crossing or their polygons when the UCS is turned.
#pragma once

#include <array>
#include <string>

#include "host/db/typed_value.h"
#include "host/geom/point.h"

namespace qv {

// The rectangle's world corners: the UCS's lower left, lower right, upper right, upper left.
std::array<host::geom::Point3d, 4> ucsRectangle(const host::geom::Point3d& a,
                                                const host::geom::Point3d& b);

// True when the UCS's axes are not along the world's: a window the drafter draws is then no
// window of the world.
bool ucsTurned();

enum class Window { kInside, kCrossing };

// Selects into a new set named in `set` by the rectangle through `a` and `b` (a crossing of
// zero size at a point stays one, one of no width the fence from `a` to `b`); the host's
// status.
int selectInUcsWindow(Window kind, const host::geom::Point3d& a, const host::geom::Point3d& b,
                      const host::db::TypedValues* filter, std::string& set);

// Selects what crosses a small box about the world point (the search tolerance at its
// coordinates): a point on a slanted line lies on it only to rounding.
int selectAtPoint(const host::geom::Point3d& p, const host::db::TypedValues* filter,
                  std::string& set);

}  // namespace qv
