// The rows of the area list, the picks of a pointing run and every entity the area tools drew:
// module-wide, shared by every open drawing.
#pragma once

#include <string>
#include <vector>

#include "area/ring_list.h"
#include "host/db/object_id.h"

namespace qv::area {

// One row: a piece (number 1, 2, ...), a subtotal (0) or the total (-1).
struct CAreaItem {
  std::string m_strName;  // the room name, typed in the list window
  int m_nNumber = 0;
  std::string m_strFormula;     // empty for subtotal and total rows
  double m_dArea = 0;           // square metres, rounded; negative for a subtracted piece
  host::db::ObjectId m_idText;  // the piece's number text; null for sums
};

// One picked region of a pointing run: its boundary and the boundary's class name.
struct CAreaPick {
  host::db::ObjectId m_id;
  std::string m_strClass;
};

inline constexpr int kSubtotalNumber = 0;
inline constexpr int kTotalNumber = -1;

extern CRingList<CAreaItem> g_AreaList;
// Each id carries its drawing's database: erasing opens it there.
extern std::vector<host::db::ObjectId> g_AreaEntityIds;
extern CRingList<CAreaPick> g_AddPicks;
extern CRingList<CAreaPick> g_SubtractPicks;

// A piece row with an empty name after the last row.
void AppendPieceItem(int number, const std::string& formula, double area,
                     host::db::ObjectId textId);
// The number of the next piece; a trailing total row is removed first.
int NextPieceNumber();
void AddAreaEntity(host::db::ObjectId id);

// Empties every list (the drawn entities stay).
void clearAreaRecords();

}  // namespace qv::area
