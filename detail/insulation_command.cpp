// The insulation and opening mark command: the dialog, then by the kind chosen the block
// band, the hatched band or the opening marks.
#include "detail/draw2_commands.h"
#include "detail/draw2_settings.h"
#include "detail/insulation.h"
#include "host/base/status.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"

namespace qv::detail {

using host::editor::InputToken;
using host::geom::Point3d;

namespace {

// The apex of kinds 6 and 7 and the two lines of each kind, square to the UCS.
void drawMark(int kind, const Point3d& worldP, const Point3d& worldQ) {
  const Point3d p = qv::toUcs(worldP), q = qv::toUcs(worldQ);
  const auto line = [](const Point3d& a, const Point3d& b) {
    qv::command({qv::word("line"), qv::ucsAt(a), qv::ucsAt(b), qv::word("")});
  };
  if (kind == 6) {
    const Point3d r(p.x, p.y + (q.y - p.y) / 2, p.z);
    line(r, q);
    line(r, Point3d(q.x, p.y, p.z));
  } else if (kind == 7) {
    const Point3d r(p.x + (q.x - p.x) / 2, p.y, p.z);
    line(r, q);
    line(r, Point3d(p.x, q.y, p.z));
  } else {
    line(p, q);
    line(Point3d(q.x, p.y, p.z), Point3d(p.x, q.y, p.z));
  }
}

}  // namespace

void drawOpeningMarks(int kind) {
  const InsulationSettings& s = insulationSettings();
  for (;;) {
    qv::setSysInt("OSMODE", 33);
    Point3d p, q;
    if (qv::getWorldPoint(nullptr, "\nHinge 기준점: ", p) != host::RTNORM) return;
    qv::setSysInt("ORTHOMODE", 0);
    if (qv::getWorldPoint(&p, "\n다음점: ", q) != host::RTNORM) return;
    if (!s.layer.empty()) qv::setSysString("CLAYER", s.layer);
    qv::setSysInt("OSMODE", 0);
    // Ortho comes back on for the next pick once the mark is drawn.
    drawMark(kind, p, q);
    qv::setSysInt("ORTHOMODE", 1);
  }
}

void runInsulationOpenMarkDraw() {
  if (showInsulationDialog() != 1) return;
  const int kind = insulationSettings().kind;
  if (kind >= 0 && kind <= 4)
    drawBlockBand(kind);
  else if (kind == 5)
    drawHatchedBand();
  else if (kind <= 8)
    drawOpeningMarks(kind);
}

}  // namespace qv::detail

extern "C" void InsulationOpenMarkDraw() {
  qv::runCommand({.banner = "\n>> Insulation/Open Mark Draw", .bannerAt = qv::BannerAt::kAfterSave},
                 qv::detail::runInsulationOpenMarkDraw);
}
