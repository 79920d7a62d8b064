#include "dimensions/entity_dimensions.h"

#include <cmath>
#include <string>

#include "dimensions/dimension_helpers.h"
#include "dimensions/dimension_makers.h"
#include "dimensions/line_filters.h"
#include "host/editor/display.h"
#include "host/editor/prompts.h"
#include "host/geom/angle.h"
#include "runtime/host_calls.h"
#include "runtime/module_state.h"
#include "rxResbufList.h"
#include "rxSelectionSet.h"

namespace qv::dim {

namespace {

// The entity tool's last direction keyword, kept until unload.
ModuleState<std::string> entityKind;

// The line asked about shown highlighted while its position is asked.
class Highlighted {
 public:
  explicit Highlighted(ObjectId id) : id_(id) { host::editor::highlight(id_, true); }
  ~Highlighted() { host::editor::highlight(id_, false); }
  Highlighted(const Highlighted&) = delete;
  Highlighted& operator=(const Highlighted&) = delete;

 private:
  ObjectId id_;
};

// Whether a direction is level or upright to rounding (the UCS turns the numbers a little).
bool along(double angle, double degrees) {
  return std::abs(angle - degrees * kPi / 180) < 1e-9;
}

// A line the kind cannot measure: upright for "H", level for "V".
bool measuresNothing(const std::string& kind, double a) {
  if (kind == "H") return along(a, 90) || along(a, 270);
  if (kind == "V") return along(a, 0) || along(a, 180) || along(a, 360);
  return false;
}

}  // namespace

int DrawEntityDimension(const ChainOptions& options) {
  print("\n>> Entity Dimension Draw...");
  std::string& kind = entityKind.get();
  const int rc = askDimKind(kind, true);
  if (rc == host::RTCAN || rc == host::RTERROR) return 0;

  RxResbufList filter;
  filter.AddTail(rxNewResbuf(0, std::string("LINE")));
  RxSelectionSet set;
  if (set.UserSelect(filter.Head()) != 0) return 0;
  LineSelection lines;
  set.GetIds(lines);
  setSysInt("ORTHOMODE", 0);
  const bool level = kind == "H" || kind == "V";
  for (ObjectId id : lines) {
    Point3d p1, p2;
    if (!readSelectedLine(id, p1, p2)) continue;
    if (measuresNothing(kind, lineAngle(p1, p2))) continue;
    if (!level) {
      setSysInt("OSMODE", 0);
      setSysInt("ORTHOMODE", 0);
    }
    Highlighted shown(id);
    Point3d w;
    const int at = host::editor::getPoint(&p1, "\n위치: ", w);
    if (at == host::RTCAN) return 0;
    if (at != host::RTNORM) break;
    const double v = ChooseDimAngle(p1, p2, w, kind == "H" ? 0 : kind == "V" ? 1 : 2);
    if (options.fixedDistance) w = polar(p1, v, options.distance);
    if (level)
      makeRotatedInUcs(p1, p2, w, host::geom::normalizeAngle(v + kPi / 2));
    else
      makeAlignedInUcs(p1, p2, w);
  }
  return 1;
}

}  // namespace qv::dim
