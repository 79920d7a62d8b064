#include "dimensions/sub_dimensions.h"

#include "dimensions/dimension_helpers.h"
#include "dimensions/dimension_makers.h"
#include "host/db/dimension.h"
#include "host/editor/prompts.h"
#include "host/geom/angle.h"
#include "runtime/host_calls.h"
#include "rxDatabase.h"

namespace qv::dim {

namespace {

// DIMDLI put back as it was, whichever way the tool ends.
class DimdliBack {
 public:
  DimdliBack() : value_(sysReal("DIMDLI")) {}
  ~DimdliBack() { setSysReal("DIMDLI", value_); }
  DimdliBack(const DimdliBack&) = delete;
  DimdliBack& operator=(const DimdliBack&) = delete;

 private:
  double value_;
};

// The reference's second extension-line point and dimension-line point, in the UCS; false when
// the pick ends the tool.
bool pickReference(Point3d& second, Point3d& line) {
  for (;;) {
    ObjectId id;
    Point3d pick;
    if (host::editor::entSel("\n기준 치수선 선택: ", id, pick) != host::RTNORM) return false;
    if (id.isNull()) {
      print("\n<*ERROR*> 개체 ID를 획득하지 못했습니다.");
      return false;
    }
    host::db::DbObject* object = rxOpenObject(id, host::db::OpenMode::kForRead);
    if (!object) {
      print("\n<*ERROR*> 개체를 열지 못했습니다.");
      return false;
    }
    const auto* d = host::db::objectCast<host::db::Dimension>(object);
    const bool linear = d && (d->type() == host::db::Dimension::Type::kRotated ||
                              d->type() == host::db::Dimension::Type::kAligned);
    if (linear) {
      second = toUcs(d->point(14));
      line = toUcs(d->point(10));
    }
    rxCloseObject(object);
    if (linear) return true;
    print("\n<*ERROR*> 치수선을 선택해야 합니다.");
  }
}

}  // namespace

void DrawSubDimension() {
  DimdliBack dimdli;
  const double step = sysReal("DIMDLI") * sysReal("DIMSCALE");
  print("\n>> Sub Dimension Draw...");
  setSysReal("DIMDLI", 0);
  host::editor::initGet(host::editor::kArbitraryText, "U D");
  std::string side;
  const int rc = host::editor::getKword("\n위쪽(U)/<아래쪽(D)>: ", side);
  if (rc == host::RTCAN || rc == host::RTERROR) return;
  if (rc == host::RTNONE) side = "D";
  if (side == "U")
    print("\n위쪽 치수선 그리기...");
  else if (side == "D")
    print("\n아래쪽 치수선 그리기 ...");

  Point3d last, next;
  if (host::editor::getPoint(nullptr, "\n첫점: ", last) != host::RTNORM) return;
  if (host::editor::getPoint(&last, "\n다음점: ", next) != host::RTNORM) return;
  Point3d second, reference;
  if (!pickReference(second, reference)) return;
  const double d = lineAngle(second, reference);
  const Point3d line = polar(reference, side == "U" ? d : d + kPi, step);
  const double rotation = host::geom::normalizeAngle(d - kPi / 2);
  do {
    makeRotatedInUcs(last, next, line, rotation);
    last = next;
  } while (host::editor::getPoint(&last, "\n다음점: ", next) == host::RTNORM);
}

}  // namespace qv::dim
