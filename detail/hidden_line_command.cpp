// The hidden line command: the dialog, then the chosen method; Enter at a method's first
// prompt shows the dialog again within the same run. Every piece drawn goes on the hidden-line
// layer with the linetype "HID" and the dialog's linetype scale.
#include <cstdlib>

#include "detail/draw2_commands.h"
#include "detail/draw2_settings.h"
#include "detail/hidden_line.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/layer_variants.h"

namespace qv::detail {

using host::editor::InputToken;
using host::geom::Point3d;

HiddenLayer::HiddenLayer() : previous_(GetCurrentLayer()) {
  qv::setSysString("CLAYER", hiddenLineSettings().layer);
}

HiddenLayer::~HiddenLayer() {
  qv::setSysString("CLAYER", previous_);
}

void loadHiddenLinetype() {
  if (!qv::linetypeLoaded("HID"))
    qv::command({"-linetype", "l", "HID", qv::productLinetypeFile(), ""});
}

void markLastHidden() {
  qv::command({"change", "l", "", "p", "lt", "HID", ""});
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  host::db::Entity* e = nullptr;
  if (!db || db->open(e, db->lastEntity(), host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk)
    return;
  e->setLinetypeScale(std::atof(hiddenLineSettings().scaleText.c_str()));
  e->close();
}

void hiddenLine(const Point3d& a, const Point3d& b) {
  qv::command({qv::word("line"), qv::at(a), qv::at(b), qv::word("")});
  markLastHidden();
}

// Kind 0: segments from point to point.
MethodEnd drawHiddenSegments() {
  Point3d p;
  const int rc = qv::getWorldPoint(nullptr, "\n시작점: ", p);
  if (rc == host::RTNONE) return MethodEnd::kAgain;
  if (rc != host::RTNORM) return MethodEnd::kDone;
  Point3d q;
  while (qv::getWorldPoint(&p, "\n다음점: ", q) == host::RTNORM) {
    HiddenLayer layer;
    qv::setSysInt("OSMODE", 0);
    hiddenLine(p, q);
    p = q;
  }
  return MethodEnd::kDone;
}

// Kind 1: a closed polyline from a start point and a level and an upright distance point.
MethodEnd drawHiddenDistanceRectangles() {
  for (;;) {
    Point3d s, h, v;
    const int rc = qv::getWorldPoint(nullptr, "\n시작점: ", s);
    if (rc == host::RTNONE) return MethodEnd::kAgain;
    if (rc != host::RTNORM) return MethodEnd::kDone;
    if (qv::getWorldPoint(&s, "\n수평거리: ", h) != host::RTNORM) return MethodEnd::kDone;
    if (qv::getWorldPoint(&s, "\n수직거리: ", v) != host::RTNORM) return MethodEnd::kDone;
    HiddenLayer layer;
    // The corner across from the start, square to the UCS.
    const Point3d us = qv::toUcs(s), uh = qv::toUcs(h), uv = qv::toUcs(v);
    const Point3d across = qv::toWorld(Point3d(uh.x, uv.y, us.z));
    qv::command(
        {qv::word("pline"), qv::at(s), qv::at(h), qv::at(across), qv::at(v), qv::word("C")});
    markLastHidden();
  }
}

// Kind 2: four lines between two corners.
MethodEnd drawHiddenCornerRectangles() {
  for (;;) {
    Point3d a;
    const int rc = qv::getWorldPoint(nullptr, "\n시작점: ", a);
    if (rc == host::RTNONE) return MethodEnd::kAgain;
    if (rc != host::RTNORM) return MethodEnd::kDone;
    qv::command({qv::word("ortho"), qv::word("off")});
    const Point3d ucsA = qv::toUcs(a);
    Point3d corner;
    const int cornerRc = host::editor::getCorner(ucsA, "\n다음점: ", corner);
    qv::command({qv::word("ortho"), qv::word("on")});
    if (cornerRc != host::RTNORM) return MethodEnd::kDone;
    const Point3d c = qv::toWorld(corner);
    HiddenLayer layer;
    qv::setSysInt("OSMODE", 0);
    // The other corners, square to the UCS.
    const Point3d b = qv::toWorld(Point3d(corner.x, ucsA.y, ucsA.z));
    const Point3d d = qv::toWorld(Point3d(ucsA.x, corner.y, ucsA.z));
    hiddenLine(a, b);
    hiddenLine(b, c);
    hiddenLine(c, d);
    hiddenLine(d, a);
  }
}

namespace {

MethodEnd runMethod(int kind) {
  switch (kind) {
    case 0:
      return drawHiddenSegments();
    case 1:
      return drawHiddenDistanceRectangles();
    case 2:
      return drawHiddenCornerRectangles();
    case 3:
      return drawHiddenDoubleLine();
    case 4:
      return drawHiddenDoubleSegments();
    case 5:
      return drawHiddenDashes();
    default:
      return MethodEnd::kDone;
  }
}

}  // namespace

void RunHiddenLineDraw() {
  while (ShowHiddenLineDialog() != 0) {
    loadHiddenLinetype();
    if (runMethod(hiddenLineSettings().kind) != MethodEnd::kAgain) return;
  }
}

}  // namespace qv::detail

extern "C" void HiddenLineDraw() {
  qv::runCommand({.banner = "\n>> Hidden Line Draw", .bannerAt = qv::BannerAt::kAfterSave},
                 qv::detail::RunHiddenLineDraw);
}
