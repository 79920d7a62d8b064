// QvDrawAreaBox's worker: the area list drawn as a table of names, numbers, formulas, square
// metres and pyeong, dragged into place; the measuring job then starts afresh.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "area/area_config.h"
#include "area/area_list_dialog.h"
#include "area/area_polygon.h"
#include "area/area_records.h"
#include "area/area_workers.h"
#include "host/db/database.h"
#include "host/db/text.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/pyeong.h"
#include "runtime/selection_drag.h"
#include "runtime/text_style_helpers.h"

namespace qv::area {

using host::geom::Point3d;

namespace {

std::string fixed(double value, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, value);
  return buf;
}

// The cells of one row, by column.
struct TableRow {
  std::string name, number, formula, area, pyeong;
};

// A piece leaves its pyeong cell empty; only subtotal and total rows fill it, and these are
// rounded by the sum settings instead of the piece settings.
TableRow cellsOf(const CAreaItem& item, const CAreaConfigDlg& c) {
  TableRow row{item.m_strName, {}, item.m_strFormula, {}, {}};
  if (item.m_nNumber > 0) {
    row.number = std::to_string(item.m_nNumber);
    row.area = fixed(roundArea(item.m_dArea, c.DigitArea, c.RoundUpArea), c.DigitArea);
    return row;
  }
  row.number = item.m_nNumber == kSubtotalNumber ? "소계" : "합계";
  row.area = fixed(roundArea(item.m_dArea, c.DigitSumArea, c.RoundUpSumArea), c.DigitSumArea);
  row.pyeong = fixed(
      roundArea(item.m_dArea * kAreaListPyeongPerSquareMetre, c.DigitSumArea, c.RoundUpSumArea),
      c.DigitSumArea);
  return row;
}

// OSMODE and CMDECHO as they were on every way out.
class TableRun {
 public:
  TableRun() : osmode_(sysInt("OSMODE")), cmdecho_(sysInt("CMDECHO")) {
    setSysInt("CMDECHO", 0);
    setSysInt("OSMODE", 0);
  }
  ~TableRun() {
    setSysInt("OSMODE", osmode_);
    setSysInt("CMDECHO", cmdecho_);
  }
  TableRun(const TableRun&) = delete;
  TableRun& operator=(const TableRun&) = delete;

 private:
  int osmode_, cmdecho_;
};

// Gathers the table's entities in a host selection set for the drag and frees that set in its
// destructor, so the object must outlive the drag.
class TableDrawing {
 public:
  TableDrawing(const CAreaConfigDlg& c, double height) : c_(c), h_(height) {}
  ~TableDrawing() {
    if (!set_.empty()) host::editor::ssFree(set_);
  }
  TableDrawing(const TableDrawing&) = delete;
  TableDrawing& operator=(const TableDrawing&) = delete;

  // The width of a text as drawn, and its height above the baseline.
  double width(const std::string& text, double* above = nullptr) const {
    // Only the upper corner is read, as the extent from the text's origin. When the measuring
    // fails the width is 0 and *above keeps its old value.
    Point3d lo, hi;
    if (!SetTextStyleSize(text, h_, c_.TextWidth, lo, hi)) return 0;
    if (above) *above = hi.y;
    return hi.x;
  }
  // Lines and texts in the UCS, every one kept in the table's set.
  void line(const Point3d& a, const Point3d& b) {
    SetCurrentLayer(c_.LayerLine.c_str(), static_cast<short>(c_.ColorLine), "CONTINUOUS");
    host::db::ObjectId id;
    AddLineEntity(id, toWorld(a), toWorld(b), 256);
    keep(id);
  }
  // Drawn at the width factor the columns were measured with, whatever the style's own.
  void text(const std::string& s, const Point3d& at, int horizontal) {
    if (s.empty()) return;
    SetCurrentLayer(c_.LayerText.c_str(), static_cast<short>(c_.ColorText), "CONTINUOUS");
    host::db::ObjectId id;
    if (AddTextEntity(id, s, at, h_, 0, horizontal, 2) != host::ErrorStatus::eOk) return;
    host::db::Text* text = nullptr;
    if (host::db::Database* db = host::editor::Session::current().workingDatabase();
        db && db->open(text, id, host::db::OpenMode::kForWrite) == host::ErrorStatus::eOk) {
      text->setWidthFactor(c_.TextWidth);
      text->close();
    }
    keep(id);
  }
  const std::string& set() const { return set_; }

 private:
  void keep(host::db::ObjectId id) {
    std::string made;
    // The first add is made with an empty name and brings back the name of a new set; later adds
    // go into that set, so the name is taken only once.
    if (host::editor::ssAdd(id, set_, made) == host::RTNORM && set_.empty()) set_ = made;
  }
  const CAreaConfigDlg& c_;
  double h_;
  std::string set_;
};

// p0 is the table's upper left corner in the UCS. The column widths are measured before the first
// line is drawn, because a column's edge depends on the widths of the columns to its left.
void drawTable(const Point3d& p0) {
  const CAreaConfigDlg& c = areaConfig.get();
  CreateFontTextStyle(c.UniFont, c.BigFont, 0.0, 1.0, 0, 0, 0, 0);
  TableDrawing draw(c, c.TextHeight * areaPolygon().m_dScale);

  const TableRow header{"실명", "번호", "계 산 식", "면적(M2)", "면적(평)"};
  std::vector<TableRow> rows;
  // Copied into rows because the list is read through its one moving cursor, while the rows are
  // run through once per column and again for the drawing.
  for (CAreaItem* item = g_AreaList.GoFirst(); item; item = g_AreaList.GoNext())
    rows.push_back(cellsOf(*item, c));

  // The margin is the height of the texts; each column takes its widest text and two margins.
  double m = 0;
  draw.width(header.pyeong, &m);
  auto widest = [&](std::string TableRow::*cell, std::vector<std::string> more) {
    double w = 0;
    for (const TableRow& row : rows)
      w = std::max(w, draw.width(row.*cell));
    for (const std::string& s : more)
      w = std::max(w, draw.width(s));
    return w + 2 * m;
  };
  // A widest text of 1000 with a margin of 250 makes a column 1500 wide.
  const double widths[5] = {
      widest(&TableRow::name, {header.name}),
      widest(&TableRow::number, {header.number, std::to_string(rows.size())}),
      widest(&TableRow::formula, {header.formula}),
      widest(&TableRow::area, {header.area}),
      widest(&TableRow::pyeong, {header.pyeong}),
  };
  double left[6] = {p0.x};
  for (int i = 0; i < 5; ++i)
    left[i + 1] = left[i] + widths[i];
  const double rowHeight = 2 * m;

  // left[i] is the left edge of column i and left[i + 1] its right edge. Names and numbers are
  // centred, formulas start one margin in, and both areas end one margin before the right edge.
  auto cells = [&](const TableRow& row, double top) {
    const double y = top - rowHeight / 2;
    draw.text(row.name, {(left[0] + left[1]) / 2, y, p0.z}, 1);
    draw.text(row.number, {(left[1] + left[2]) / 2, y, p0.z}, 1);
    draw.text(row.formula, {left[2] + m, y, p0.z}, 0);
    draw.text(row.area, {left[4] - m, y, p0.z}, 2);
    draw.text(row.pyeong, {left[5] - m, y, p0.z}, 2);
  };
  double y = p0.y;
  draw.line(p0, {left[5], y, p0.z});
  cells(header, y);
  // Each row draws the line above itself, so one closing line follows the loop: 3 rows give 5
  // horizontal lines over 4 row heights, the header included.
  for (const TableRow& row : rows) {
    y -= rowHeight;
    draw.line({left[0], y, p0.z}, {left[5], y, p0.z});
    cells(row, y);
  }
  y -= rowHeight;
  draw.line({left[0], y, p0.z}, {left[5], y, p0.z});
  for (double x : left)
    draw.line({x, p0.y, p0.z}, {x, y, p0.z});

  dragBasePoint() = toWorld(p0);
  DragSelectionSet(draw.set(), 0, 1, "\n>> 위치 : ");
}

}  // namespace

// The list survives a cancelled pointing, but once the table is drawn it is emptied whatever the
// drag's outcome. The window pointer is tested again after the prompts, as the window may have
// been closed meanwhile.
void RunAreaTable() {
  if (!g_pAreaListDlg) {
    print(">>명령을 실행할 수 없습니다. \n");
    return;
  }
  if (g_AreaList.GetCount() == 0) {
    print(">>면적 목록이 없습니다. \n");
    return;
  }
  {
    TableRun run;
    HideAreaListDialog();
    Point3d p0;
    if (host::editor::getPoint(nullptr, "\n면적표를 그릴 위치에 포인팅하세요. : ", p0) !=
        host::RTNORM) {
      if (g_pAreaListDlg) g_pAreaListDlg->ShowAgain();
      return;
    }
    drawTable(p0);
  }
  // The ids of the drawn pieces are forgotten with the rows, so the pieces stay in the drawing and
  // the numbering starts at 1 again.
  clearAreaRecords();
  if (g_pAreaListDlg) {
    g_pAreaListDlg->ShowAgain();
    refillAreaRows();
  }
}

}  // namespace qv::area
