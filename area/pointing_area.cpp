// QvPointingArea's worker: rooms picked by inside points around the objects of one layer,
// each hatched while the run lasts, then measured as added or subtracted regions.
#include <string>

#include "area/area_config.h"
#include "area/area_list_dialog.h"
#include "area/area_polygon.h"
#include "area/area_records.h"
#include "area/area_workers.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/entity_data.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "host/ui/host_dialogs.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/icon_popup_menu.h"
#include "runtime/layer_variants.h"

namespace qv::area {
namespace {

// The menu's command ids serve as the mode of a region too, so what askMode returns is compared
// with them directly.
constexpr int kAddArea = 32771;
constexpr int kSubtractArea = 32772;
constexpr const char* kPolylineClass = "AcDbPolyline";

// OSMODE and CMDECHO as they were, and the run's hatches erased, on every way out.
class PointingRun {
 public:
  // Both settings are read before they are changed. Object snap is turned off so that an inside
  // point is not pulled onto a nearby wall.
  PointingRun() : osmode_(sysInt("OSMODE")), cmdecho_(sysInt("CMDECHO")) {
    setSysInt("CMDECHO", 0);
    setSysInt("OSMODE", 0);
  }
  // The hatches go first, while CMDECHO is still 0, so the erase command runs without echo.
  ~PointingRun() {
    eraseHatches();
    setSysInt("OSMODE", osmode_);
    setSysInt("CMDECHO", cmdecho_);
  }
  // A copy would erase the hatches and restore the settings a second time.
  PointingRun(const PointingRun&) = delete;
  PointingRun& operator=(const PointingRun&) = delete;

  // The first call passes an empty set name and keeps the name that comes back; later calls add to
  // that same set.
  void addHatch(host::db::ObjectId id) {
    std::string result;
    if (host::editor::ssAdd(id, hatches_, result) == host::RTNORM && hatches_.empty())
      hatches_ = result;
  }
  // The set is freed even when it has no members, and clearing the name makes a second call do
  // nothing.
  void eraseHatches() {
    if (hatches_.empty()) return;
    std::int64_t length = 0;
    if (host::editor::ssLength(hatches_, length) == host::RTNORM && length > 0)
      command({word("_erase"), selectionSet(hatches_), enter()});
    host::editor::ssFree(hatches_);
    hatches_.clear();
  }

 private:
  int osmode_, cmdecho_;
  std::string hatches_;
};

// Gives an empty name for a null, erased or missing object, which then compares unequal to the
// polyline class.
std::string classOf(host::db::ObjectId id) {
  const host::db::Database* db = id.database();
  const host::db::DbObject* o = db && !id.isNull() && !id.isErased() ? db->peek(id) : nullptr;
  return o ? o->className() : std::string();
}

std::string layerOf(host::db::ObjectId id) {
  const host::db::Database* db = id.database();
  const auto* e = db ? dynamic_cast<const host::db::Entity*>(db->peek(id)) : nullptr;
  return e ? e->layer() : std::string();
}

// The add and subtract menu with the toolbar's images; 0 when dismissed.
int askMode() {
  CMenu menu;
  menu.AppendItem(kAddArea, "면적 추가 (Add Area)");
  menu.AppendItem(kSubtractArea, "면적 공제 (Subtrect Area)");
  CIconPopupMenu icons;
  if (icons.LoadToolbarImages(203)) icons.MakeOwnerDrawn(menu);
  return CIconPopupMenu::TrackPopupMenu(menu);
}

// Every entity "-BOUNDARY" made after `before`; the last is the boundary, the others (islands)
// are erased.
host::db::ObjectId takeBoundary(host::db::ObjectId before) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  const host::db::ObjectId last = lastEntity();
  // No new entity means the command made no boundary; the null id sends pickRegion to its
  // fallback.
  if (!db || last == before) return {};
  for (host::db::ObjectId id = host::db::entnext(*db, before); !id.isNull() && id != last;
       id = host::db::entnext(*db, id))
    host::db::entdel(id);
  return last;
}

// After a region: pick the next, measure what was picked, or end the run without measuring.
enum class PickEnd { kNext, kMeasure, kAbort };

// One round of the run: inside point, mode, boundary, temporary hatch, and the entry in a pick
// list. An answer without a point ends the picking and lets the earlier regions be measured, while
// a failed step aborts and makes the caller drop them all.
PickEnd pickRegion(int k, host::db::ObjectId target, const std::string& targetLayer,
                   const std::string& targetClass, PointingRun& run) {
  host::geom::Point3d inside;
  const char* prompt =
      k == 0 ? "\r면적 계산할 부분 내부점 Point:\n" : "\r다음 면적 계산할 부분 내부점 Point:\n";
  if (host::editor::getPoint(nullptr, prompt, inside) != host::RTNORM) return PickEnd::kMeasure;
  // The first region is added without asking, since there is nothing yet to subtract from.
  const int mode = k == 0 ? kAddArea : askMode();

  // Noted before the command runs, so that takeBoundary can tell the new entities from the old.
  const host::db::ObjectId before = lastEntity();
  const CAreaConfigDlg& c = areaConfig.get();
  // New entities land on the current layer, so the boundary's layer has to be current before the
  // command.
  SetCurrentLayer(c.LayerBoundary.c_str(), static_cast<short>(c.ColorBoundary), "CONTINUOUS");
  // Group code 8 is the layer name, so the objects of the target's layer alone bound the region.
  const host::db::TypedValues filter{host::db::TypedValue(8, targetLayer)};
  std::string walls;
  if (host::editor::ssGet("X", nullptr, nullptr, &filter, walls) != host::RTNORM)
    return PickEnd::kAbort;
  // The words answer the prompts of -BOUNDARY in order: advanced options, island detection off,
  // polylines as the result, a new boundary set from the walls, then exit, the inside point and
  // Enter. One answer added or left out would shift those after it.
  const int rc = command({word("-boundary"), word("A"), word("I"), word("N"), word("N"), word("O"),
                          word("P"), word("B"), word("N"), selectionSet(walls), enter(), word("X"),
                          ucsAt(inside), enter()});
  // Freed before the result is tested, so the failing path gives the set back too.
  host::editor::ssFree(walls);
  if (rc != host::RTNORM) {
    print(">> Boundary create fail........\n");
    return PickEnd::kAbort;
  }
  host::db::ObjectId boundary = takeBoundary(before);
  // When nothing was made, a target that is itself a polyline serves as the outline. Only a
  // boundary made here is registered with the area entities; the user's own object is not, so
  // erasing the list's entities leaves it alone.
  if (boundary.isNull()) {
    if (targetClass != kPolylineClass) {
      host::ui::messageBox("Boundary를 생성할 수 없습니다.");
      return PickEnd::kAbort;
    }
    boundary = target;
  } else {
    AddAreaEntity(boundary);
  }
  std::string boundaryClass = classOf(boundary);
  // A boundary of another class cannot be used as a pick either, and the target polyline again
  // takes its place.
  if (boundaryClass != kPolylineClass) {
    if (targetClass != kPolylineClass) return PickEnd::kAbort;
    boundary = target;
    boundaryClass = targetClass;
  }

  const host::db::ObjectId beforeHatch = lastEntity();
  // The pattern scale follows the drawing: LTSCALE 100 gives 1000, at angle 0.
  command({word("_hatch"), word("ansi31"), real(sysReal("LTSCALE") * 10), real(0.0),
           entity(boundary), enter()});
  // Without this test a failed hatch would put the boundary itself into the set that is erased at
  // the end.
  if (const host::db::ObjectId hatch = lastEntity(); hatch != beforeHatch) run.addHatch(hatch);

  if (mode == kAddArea) g_AddPicks.Append(new CAreaPick{boundary, boundaryClass});
  if (mode == kSubtractArea) g_SubtractPicks.Append(new CAreaPick{boundary, boundaryClass});
  return PickEnd::kNext;
}

// Counts pieces alone, since the sum rows have numbers below 1.
int pieceCount() {
  int n = 0;
  for (CAreaItem* item = g_AreaList.GoFirst(); item; item = g_AreaList.GoNext())
    n += item->m_nNumber > 0;
  return n;
}

// Closes the run with its subtotal, whatever its sign, and a total once there are two.
void addSums(bool measuredPieces) {
  // GoLast leaves the cursor on the old total, which RemoveCurrent needs; the total is worked out
  // anew so that it stays the last row.
  CAreaItem* last = g_AreaList.GoLast();
  if (last && last->m_nNumber == kTotalNumber) g_AreaList.RemoveCurrent();
  double s = 0, t = 0;
  int c = 0;
  // s gathers the pieces since the latest subtotal, t the subtotals and c their count. Rows of 10,
  // 20, subtotal 30 and 5 leave s = 5, t = 30 and c = 1; a new subtotal of 5 then brings t to 35.
  for (CAreaItem* item = g_AreaList.GoFirst(); item; item = g_AreaList.GoNext()) {
    if (item->m_nNumber > 0) s += item->m_dArea;
    if (item->m_nNumber == kSubtotalNumber) {
      s = 0;
      t += item->m_dArea;
      ++c;
    }
  }
  const CAreaConfigDlg& config = areaConfig.get();
  if (measuredPieces) {
    // The rounded subtotal is what goes into t, so the total agrees with the subtotals in the
    // rows.
    const double subtotal = roundArea(s, config.DigitSumArea, config.RoundUpSumArea);
    g_AreaList.Append(new CAreaItem{{}, kSubtotalNumber, {}, subtotal, {}});
    t += subtotal;
  }
  char line[128];
  std::snprintf(line, sizeof line, ">> 소계면적 : %f M2 \n", s);
  print(line);
  // c counts the subtotals from earlier runs, so a first run gets no total; neither does a sum of
  // zero or less.
  if (c > 0 && t > 0) {
    g_AreaList.Append(new CAreaItem{{}, kTotalNumber, {}, t, {}});
    std::snprintf(line, sizeof line, ">> 합계면적 : %f M2 \n", t);
    print(line);
  }
}

void measurePicks() {
  // Compared with the count afterwards: when no pick yields a piece, no subtotal row is added.
  const int before = pieceCount();
  CAreaPolygon& polygon = areaPolygon();
  // Added regions are measured before subtracted ones, with the sign as the second argument. The
  // polygon is shared, so it is cleared before each region.
  for (CAreaPick* pick = g_AddPicks.GoFirst(); pick; pick = g_AddPicks.GoNext()) {
    polygon.Clear();
    polygon.Measure(pick->m_id, 1);
  }
  for (CAreaPick* pick = g_SubtractPicks.GoFirst(); pick; pick = g_SubtractPicks.GoNext()) {
    polygon.Clear();
    polygon.Measure(pick->m_id, -1);
  }
  addSums(pieceCount() > before);
  refillAreaRows();
}

}  // namespace

void RunPointingArea() {
  if (!g_pAreaListDlg) {
    print(">>명령을 실행할 수 없습니다. \n");
    return;
  }
  g_AddPicks.RemoveAll();
  g_SubtractPicks.RemoveAll();
  {
    // The block ends before the measuring, so the hatches are gone and the settings restored by
    // then, and also when the early return is taken.
    PointingRun run;
    host::db::ObjectId target;
    host::geom::Point3d pick;
    if (host::editor::entSel("\n면적 Boundary를 생성할 Layer객체를 선택하세요: ", target, pick) !=
        host::RTNORM)
      return;
    const std::string targetLayer = layerOf(target), targetClass = classOf(target);
    print("\n[ " + targetLayer + " ] layer를 Target으로 boundary를  생성 합니다.\n");
    PickEnd end = PickEnd::kNext;
    for (int k = 0; end == PickEnd::kNext; ++k)
      end = pickRegion(k, target, targetLayer, targetClass, run);
    // An aborted run measures nothing, not even the regions picked before the failure.
    if (end == PickEnd::kAbort) {
      g_AddPicks.RemoveAll();
      g_SubtractPicks.RemoveAll();
    }
  }
  if (g_AddPicks.GetCount() > 0) measurePicks();
  g_AddPicks.RemoveAll();
  g_SubtractPicks.RemoveAll();
}

}  // namespace qv::area
