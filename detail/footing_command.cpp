// The footing command: the layer of code C04 on first use, the dialog, then footings at
// picked points or at the meeting points of selected centre lines.
#include <algorithm>
#include <string>
#include <vector>

#include "detail/draw2_commands.h"
#include "detail/footing.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "rxSelectionSet.h"

namespace qv::detail {

using host::editor::InputToken;
using host::geom::Point3d;

namespace {

// Point mode: "\n기준점: " until Enter or a cancel (once without repeat).
void placeAtPoints(const FootingSettings& s, std::vector<host::db::ObjectId>& placed) {
  for (;;) {
    qv::setSysInt("OSMODE", 32);
    Point3d p;
    const int rc = host::editor::getPoint(nullptr, "\n기준점: ", p);
    if (rc == host::RTCAN || rc == host::RTNONE) return;
    if (rc != host::RTNORM) {
      qv::print("\n<*ERROR*> 교차점을 찾을 수 없습니다.");
      return;
    }
    DrawFooting(qv::toWorld(p), placed);
    if (s.repeat == 0) return;
  }
}

// The selected LINEs in selection order.
std::vector<LineEnds> selectedLines(const RxSelectionSet& set) {
  std::vector<LineEnds> lines;
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  const int n = set.Length();
  lines.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    host::db::ObjectId id;
    if (set.GetId(i, id) != 0) continue;
    if (const auto* line = dynamic_cast<const host::db::Line*>(db->peek(id)))
      lines.push_back({line->startPoint(), line->endPoint()});
  }
  return lines;
}

// Selection mode: a footing wherever two selected lines meet within both.
void placeAtCrossings(const FootingSettings& s, std::vector<host::db::ObjectId>& placed) {
  for (;;) {
    qv::print("\n중심선 선택.....");
    RxSelectionSet set;
    if (set.UserSelect() != 0 || set.Length() < 1) return;
    for (const Point3d& p : SegmentCrossings(selectedLines(set))) {
      if (qv::stopRequested()) return;
      DrawFooting(p, placed);
    }
    if (s.repeat == 0) return;
  }
}

}  // namespace

void PlaceFootings() {
  const FootingSettings& s = footingSettings();
  // Footings placed earlier in this loop are kept from the trimming of the later ones.
  std::vector<host::db::ObjectId> placed;
  if (s.selectionMode)
    placeAtCrossings(s, placed);
  else
    placeAtPoints(s, placed);
}

void RunFootingDraw() {
  FootingSettings& s = footingSettings();
  if (s.layer.empty()) setlayer("C04", &s.layer);
  if (showFootingDialog() == 1) PlaceFootings();
}

}  // namespace qv::detail

extern "C" void FootingDraw() {
  qv::runCommand({.banner = "\n>>  Footing Draw", .bannerAt = qv::BannerAt::kAfterSave},
                 qv::detail::RunFootingDraw);
}
