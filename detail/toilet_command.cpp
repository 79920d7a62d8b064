// The toilet command: the dialog, then rows of fixtures picked by pairs of points along a
// wall line; Enter at the start point shows the dialog again with the settings kept.
#include "detail/draw2_commands.h"
#include "detail/draw2_settings.h"
#include "detail/toilet.h"
#include "host/base/status.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/layer_variants.h"

namespace qv::detail {

using host::editor::InputToken;
using host::geom::Point3d;

bool PlaceToiletFixtures() {
  const ToiletSettings& s = toiletSettings();
  qv::setSysInt("ORTHOMODE", 1);
  for (;;) {
    qv::setSysInt("OSMODE", 32);
    Point3d p, q;
    const int rc = qv::getWorldPoint(nullptr, "\n시작점: ", p);
    if (rc == host::RTNONE) return true;
    if (rc != host::RTNORM) return false;
    if (qv::getWorldPoint(&p, "\n다음점: ", q) != host::RTNORM) return false;
    qv::setSysInt("OSMODE", 0);
    qv::setSysInt("BLIPMODE", 0);
    // Ortho is off while the row is drawn.
    qv::setSysInt("ORTHOMODE", 0);
    const std::string block = toiletBlockPath(s.kind);
    if (isCubicleKind(s.kind))
      DrawCubicleRow(p, q, block);
    else
      DrawFixtureRow(p, q, block);
    qv::setSysInt("ORTHOMODE", 1);
    qv::setSysInt("BLIPMODE", 1);
  }
}

void RunToiletDraw() {
  const std::string previous = GetCurrentLayer();
  ToiletSettings& s = toiletSettings();
  if (s.layer.empty()) setlayer("C11", &s.layer);
  while (ShowToiletDialog()) {
  }
  qv::setSysString("CLAYER", previous);
}

}  // namespace qv::detail

extern "C" void ToiletDraw() {
  qv::runCommand({.banner = "\n>> Toilet Draw", .bannerAt = qv::BannerAt::kAfterSave},
                 qv::detail::RunToiletDraw);
}
