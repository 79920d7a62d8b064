/*
 * Holds the module-wide area rows, picks and drawn entity ids, and works out the next piece number
 * from the last rows.
 */
#include "area/area_records.h"

namespace qv::area {

CRingList<CAreaItem> g_AreaList;
std::vector<host::db::ObjectId> g_AreaEntityIds;
CRingList<CAreaPick> g_AddPicks;
CRingList<CAreaPick> g_SubtractPicks;

void AppendPieceItem(int number, const std::string& formula, double area,
                     host::db::ObjectId textId) {
  g_AreaList.Append(new CAreaItem{{}, number, formula, area, textId});
}

int NextPieceNumber() {
  CAreaItem* last = g_AreaList.GoLast();
  if (last && last->m_nNumber == kTotalNumber) {
    g_AreaList.RemoveCurrent();
    last = g_AreaList.GoLast();
  }
  if (!last) return 1;
  if (last->m_nNumber >= 1) return last->m_nNumber + 1;
  // A subtotal: numbering goes on from the row before it.
  CAreaItem* before = g_AreaList.GoPrev();
  // With rows 1, 2 and a subtotal 0, the row before gives 2, so the next piece is 3; a lone
  // subtotal gives 1.
  return (before ? before->m_nNumber : last->m_nNumber) + 1;
}

void AddAreaEntity(host::db::ObjectId id) {
  g_AreaEntityIds.push_back(id);
}

void clearAreaRecords() {
  g_AddPicks.RemoveAll();
  g_SubtractPicks.RemoveAll();
  g_AreaList.RemoveAll();
  g_AreaEntityIds.clear();
}

}  // namespace qv::area
