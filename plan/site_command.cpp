// The site area table command's body: settings made on first use, dialog 138 with the module's
// resources, then the boundary, the optional area correction, the triangles and the table.
#include <cmath>

#include "host/editor/input_token.h"
#include "host/editor/resource_store.h"
#include "host/editor/selection.h"
#include "host/ui/dialog.h"
#include "plan/plan_commands.h"
#include "plan/site_boundary.h"
#include "plan/site_dialogs.h"
#include "plan/site_settings.h"
#include "plan/site_table.h"
#include "plan/site_triangles.h"
#include "runtime/host_calls.h"
#include "runtime/module_frame.h"
#include "runtime/room_boundary.h"
#include "rxCoordSystems.h"

namespace qv::plan {

using host::editor::InputToken;
using host::geom::Point3d;

namespace {

bool readSiteBoundary(const SiteSettings& s, SiteVertexList& v, bool prompt,
                      host::db::ObjectId* made) {
  const bool read = s.boundaryMethod == 1 ? GetBoundaryBySelection(v, prompt)
                    : s.boundaryMethod == 0
                        ? GetBoundaryByPoint(v, prompt, siteBoundaryPicks.get().insidePoint, made)
                        : false;
  if (!read) return false;
  DropRepeatedVertices(v);
  // A bow tie is closed: it is told apart from an open boundary.
  if (!IsSimplePolygon(v)) {
    qv::print("\n<*ERROR*> 선택한 경계선이 서로 교차합니다.");
    return false;
  }
  // The triangles are found before anything is drawn, so that no partial set is labelled.
  if (!TriangulateSitePolygon(v, nullptr)) {
    qv::print("\n<*ERROR*> 경계를 삼각형으로 모두 나눌 수 없습니다.");
    return false;
  }
  return true;
}

// Scales the site about the boundary's first vertex so that its area becomes the target, then
// reads the boundary again; false when it is refused or the boundary is lost.
bool correctSiteArea(const SiteSettings& s, SiteVertexList& v, host::db::ObjectId firstBoundary) {
  const double sum = SumSiteTriangleAreas();
  const bool pyeong = s.unit == 1;
  qv::print("\n면적 = " +
            FormatAreaValue(sum * (pyeong ? kPyeongPerMm2 : kSquareMetresPerMm2), s.precision) +
            (pyeong ? "(PY)\n" : "(M2)\n"));
  if (!(sum > 0)) {
    qv::print("\n<*ERROR*> 경계의 면적이 0이므로 보정할 수 없습니다.");
    return false;
  }
  if (!(s.targetArea > 0)) {
    qv::print("\n<*ERROR*> 보정할 면적은 0보다 커야 합니다.");
    return false;
  }
  const double target = s.targetArea * (pyeong ? kSquareMetresPerPyeong : 1) * 1e6;
  const double f = std::sqrt(target / sum);
  const Point3d base = v.front().p;
  std::vector<InputToken> answers{InputToken::typed("SCALE")};
  if (s.boundaryMethod == 1) {
    std::string set;
    for (host::db::ObjectId id : siteBoundaryPicks.get().selection) {
      std::string grown;
      host::editor::ssAdd(id, set, grown);
      set = grown;
    }
    answers.push_back(InputToken::selection(set));
    answers.push_back(InputToken::enter());
    answers.push_back(qv::at(base));
    answers.push_back(InputToken::of(f));
    qv::command(std::move(answers));
    host::editor::ssFree(set);
  } else {
    // The first boundary goes, so that only the one found after the scaling stays.
    if (!firstBoundary.isNull()) host::db::entdel(firstBoundary);
    answers.push_back(InputToken::typed("F"));
    for (const SiteVertex& vertex : v)
      answers.push_back(qv::at(vertex.p));
    answers.push_back(InputToken::enter());
    answers.push_back(InputToken::enter());
    answers.push_back(qv::at(base));
    answers.push_back(InputToken::of(f));
    qv::command(std::move(answers));
    // The inside point moves with the site, so that it is inside the scaled boundary too.
    Point3d& inside = siteBoundaryPicks.get().insidePoint;
    inside = Point3d(base.x + (inside.x - base.x) * f, base.y + (inside.y - base.y) * f, inside.z);
  }
  return readSiteBoundary(s, v, false, nullptr);
}

int showSiteDrawDialog() {
  host::editor::ResourceModuleScope resources(qv::moduleName());
  CSiteDrawDlg dialog(siteSettings.get());
  return dialog.DoModal();
}

}  // namespace

void RunSiteAreaTable() {
  const SiteSettings& s = siteSettings.get();
  SiteVertexList v;
  host::db::ObjectId boundary;
  if (!readSiteBoundary(s, v, true, &boundary)) return;
  qv::setSysInt("OSMODE", 0);
  if (s.areaCorrection && !correctSiteArea(s, v, boundary)) return;
  TriangulateSitePolygon(v, &s);
  DrawSiteAreaTable(s);
}

void RunSiteDraw() {
  if (showSiteDrawDialog() == host::ui::IDOK) RunSiteAreaTable();
}

}  // namespace qv::plan
