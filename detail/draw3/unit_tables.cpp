// The unit plan's two drawings: the room area table (captions from upd.dat, a grid of three
// columns, the rooms and their sums, dragged into place) and the unit area box.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "detail/draw3/unit_plan.h"
#include "host/db/entity_data.h"
#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/paths.h"
#include "runtime/command_environment.h"
#include "runtime/dcl_helpers.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/info_data_file.h"
#include "runtime/layer_setup.h"
#include "runtime/selection_drag.h"
#include "runtime/text_lines.h"

namespace qv::detail {

namespace draw3 {

namespace {

struct TableSizes {
  double h, rowHeight, columnWidth;
};

// The dialog's sizes are multiplied by the saved scale to give drawing units: text 3, row 8 and
// column 20 at a scale of 100 become 300, 800 and 2000.
TableSizes tableSizes() {
  const UnitPlanState& s = unitPlanState();
  const double scale = qv::savedLtScale();
  return {s.textSize * scale, s.rowHeight * scale, s.columnWidth * scale};
}

// The format must hold exactly one conversion for a double; a result over 63 characters is cut.
std::string formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The tables are laid out in the current UCS, square to it: their points are UCS points.
Point3d offset(const Point3d& p, double dx, double dy) {
  return Point3d(p.x + dx, p.y + dy, p.z);
}

bool tableText(const char* justification, const Point3d& p, double h, const std::string& text) {
  return qv::command({qv::word("text"), qv::word("j"), qv::word(justification), qv::ucsAt(p),
                      qv::word(qv::numberText(h)), qv::word("0"), qv::word(text)}) == host::RTNORM;
}

// The empty answer ends LINE after one segment, so the line is the last entity and ARRAY can take
// it by "l".
bool tableLine(const Point3d& a, const Point3d& b) {
  return qv::command({qv::word("line"), qv::ucsAt(a), qv::ucsAt(b), qv::word("")}) == host::RTNORM;
}

// The base point picked, in the UCS; false when none was.
bool pickBase(Point3d& ucs) {
  Point3d world;
  if (qv::getWorldPoint(nullptr, "\n기준점: ", world) != host::RTNORM) return false;
  ucs = qv::toUcs(world);
  return true;
}

// The four caption lines of upd.dat; false after naming the file when it cannot be read.
bool readCaptions(std::vector<std::string>& captions) {
  const std::string path = qv::infoDataFilePath("upd.dat").string();
  std::string bytes, text;
  if (host::os::readWholeFile(host::os::toHostPath(path), bytes) != host::ErrorStatus::eOk) {
    qv::print("\n<*ERROR*> '" + path + "' 파일을 찾을 수 없습니다.");
    return false;
  }
  host::os::textFileToUtf8(bytes, text);
  captions = qv::textLines(text);
  // Exactly four entries, so the fixed indexes 0 to 3 are valid; missing captions are empty and
  // further lines are dropped.
  captions.resize(4);
  return true;
}

// The base point is the grid's top left corner. Row 0 holds the headings, rows 1 to n the rooms,
// row n + 1 stays blank and row n + 2 holds the sums: five rooms make 8 rows and 9 horizontal
// lines.
void roomTable() {
  const UnitPlanState& s = unitPlanState();
  std::vector<std::string> captions;
  if (!readCaptions(captions)) return;
  const TableSizes z = tableSizes();
  const double h = z.h, rH = z.rowHeight, cW = z.columnWidth;
  const int n = static_cast<int>(s.rooms.size());

  MakeLayerCurrent(s.textLayer.c_str());
  qv::setSysInt("SNAPMODE", 0);
  qv::setSysInt("BLIPMODE", 0);
  // The marker: everything after it is the table.
  qv::command({qv::word("point"), qv::at(Point3d(0, 0, 0))});
  const host::db::ObjectId marker = qv::lastEntity();
  Point3d b;
  if (!pickBase(b)) {
    // Without a base point the marker is the only entity made, so erasing it leaves the drawing as
    // it was.
    host::db::entdel(marker);
    return;
  }
  const Point3d f = offset(b, 0, 1.5 * qv::savedLtScale());
  // SOLID takes its third and fourth points crosswise: both pairs run left to right, which fills a
  // square; going round the corners would give a bow tie.
  qv::command({qv::word("solid"), qv::ucsAt(f), qv::ucsAt(offset(f, h, 0)),
               qv::ucsAt(offset(f, 0, h)), qv::ucsAt(offset(f, h, h)), qv::word("")});
  qv::command({qv::word("text"), qv::ucsAt(offset(f, 2 * h, 0)), qv::word(qv::numberText(h)),
               qv::word("0"), qv::word(captions[0])});

  MakeLayerCurrent(s.lineLayer.c_str());
  tableLine(b, offset(b, 3 * cW, 0));
  // One line is copied downwards by the negative row distance. With a single column ARRAY asks for
  // no column distance, hence the one number at the end.
  qv::command({qv::word("array"), qv::word("l"), qv::word(""), qv::word("r"),
               qv::word(std::to_string(n + 4)), qv::word("1"), qv::word(qv::numberText(-rH))});
  tableLine(b, offset(b, 0, -(n + 3) * rH));
  qv::command({qv::word("array"), qv::word("l"), qv::word(""), qv::word("r"), qv::word("1"),
               qv::word("4"), qv::word(qv::numberText(cW))});

  MakeLayerCurrent(s.textLayer.c_str());
  // Columns count from 1 and rows from 0: with columns of 20 and rows of 8, centre(2, 0) lies 30
  // right of and 4 below the base point.
  const auto centre = [&](int column, int row) {
    return offset(b, (column - 0.5) * cW, -(row + 0.5) * rH);
  };
  tableText("m", centre(1, 0), h, captions[1]);
  tableText("mr", centre(2, 0), h, "M");
  // The exponent of the square metre: a "2" of half height, beginning half a text height right of
  // where the "M" ends. The empty answer takes the default rotation.
  qv::command({qv::word("text"), qv::ucsAt(offset(centre(2, 0), h / 2, 0)),
               qv::word(qv::numberText(h / 2)), qv::word(""), qv::word("2")});
  tableText("m", centre(3, 0), h, captions[2]);
  double sumArea = 0, sumPyeong = 0;
  const auto areaRow = [&](int row, const std::string& name, double area, double pyeong) {
    tableText("m", centre(1, row), h, name);
    // Figures are right aligned so their decimals line up: 0.5 + 1.3 puts the right end at 1.8
    // column widths, 0.2 short of the second column's edge, and 2.3 does the same in the third.
    tableText("mr", offset(centre(1, row), 1.3 * cW, 0), h, formatted("%7.2f", area));
    tableText("mr", offset(centre(1, row), 2.3 * cW, 0), h, formatted("%9.2f", pyeong));
  };
  for (int i = 0; i < n; ++i) {
    std::vector<std::string> fields = RoomFields(s.rooms[static_cast<std::size_t>(i)]);
    // Missing fields become empty strings, which atof reads as 0, so a room without areas is
    // listed with 0.00 and adds nothing to the sums.
    fields.resize(3);
    const double area = std::atof(fields[1].c_str()), pyeong = std::atof(fields[2].c_str());
    sumArea += area;
    sumPyeong += pyeong;
    areaRow(i + 1, fields[0], area, pyeong);
  }
  areaRow(n + 2, captions[3], sumArea, sumPyeong);

  // The entities are collected while the marker still exists, as it tells where the table begins;
  // it is erased after that. The drag's base point is wanted in world coordinates, so the UCS
  // point is converted back.
  CollectEntitiesAfter(marker);
  qv::setSysInt("ORTHOMODE", 0);
  host::db::entdel(marker);
  qv::dragBasePoint() = qv::toWorld(b);
  DragSelectionSet(qv::collectedSelection(), 0, 1);
}

// Measures first and asks for the place after, so a failed measurement or pick ends before any of
// the box is drawn. Without a valid unit the name is left empty.
void unitBox() {
  const UnitPlanState& s = unitPlanState();
  const std::string name = s.unitIndex >= 0 && s.unitIndex < static_cast<int>(s.units.size())
                               ? s.units[s.unitIndex]
                               : "";
  double area = 0, pyeong = 0;
  if (!measureArea(area, pyeong)) return;
  // Set after the measuring, because measuring by corner points turns BLIPMODE on.
  qv::setSysInt("SNAPMODE", 0);
  qv::setSysInt("BLIPMODE", 0);
  Point3d b;
  if (!pickBase(b)) return;
  const TableSizes z = tableSizes();
  const double rH = z.rowHeight, cW = z.columnWidth;
  MakeLayerCurrent(s.lineLayer.c_str());
  // The box is two columns wide and two rows high; the divider at one column width runs through
  // the lower row only, leaving the upper row whole for the name.
  tableLine(b, offset(b, 2 * cW, 0));
  tableLine(b, offset(b, 0, -rH));
  tableLine(offset(b, 0, -rH), offset(b, 2 * cW, -rH));
  tableLine(offset(b, 0, -rH), offset(b, 0, -2 * rH));
  tableLine(offset(b, 0, -2 * rH), offset(b, 2 * cW, -2 * rH));
  tableLine(offset(b, cW, -rH), offset(b, cW, -2 * rH));
  tableLine(offset(b, 2 * cW, 0), offset(b, 2 * cW, -2 * rH));
  MakeLayerCurrent(s.textLayer.c_str());
  tableText("m", offset(b, cW, -0.5 * rH), z.h, name);
  tableText("m", offset(b, 0.5 * cW, -1.5 * rH), z.h, formatted("%7.2f", area));
  tableText("m", offset(b, 1.5 * cW, -1.5 * rH), z.h, formatted("%7.2f", pyeong));
}

}  // namespace

// Any kind other than 2 draws the room table.
void drawUnitTable() {
  if (unitPlanState().kind == 2)
    unitBox();
  else
    roomTable();
}

}  // namespace draw3

}  // namespace qv::detail
