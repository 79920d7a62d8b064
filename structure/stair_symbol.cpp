/*
 * Asks for a label, a text size and a shape, then draws a framed arrow with the labelled shape at
 * its middle into each rectangle picked. The dialog's bound members carry the answers to the
 * drawer, whose pick loop calls DrawTable once per rectangle. DrawTable switches layers between
 * the frame and the label and puts the former layer back at its end, so DrawLabelShape draws on
 * whatever layer its caller has set.
 */
#include "structure/stair_symbol.h"

#include <cmath>
#include <numbers>

#include "host/db/circle.h"
#include "host/db/ellipse.h"
#include "host/db/line.h"
#include "host/editor/prompts.h"
#include "runtime/cp949_cut.h"
#include "runtime/layer_setup.h"
#include "runtime/library_pictures.h"
#include "structure/structure_commands.h"

namespace qv::structure {

StairSymbolDlg::StairSymbolDlg() : Dialog(kIdd, "Stair Symbol Settings") {
  addStatic(-1, "Name");
  addEdit(kName);
  addStatic(-1, "Font Size");
  addEdit(kFontSize).setDigitsOnly(true);
  addStatic(-1, "Type");
  host::ui::ComboBox& combo = addCombo(kType, host::ui::ComboStyle::DropDown, true);
  // The first four words are compared letter for letter in DrawLabelShape; "hexagon" has no branch
  // there and is reached through the final else, as is any unknown word.
  for (const char* shape : {"Circle", "Ellipse", "Box", "Diamond", "hexagon"})
    combo.addString(shape);
  addButton(host::ui::IDOK, "OK", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "Cancel");
  bindString(kName, name);
  bindInt(kFontSize, fontSize);
  bindString(kType, type);
}

void StairSymbolTable::PickLoop() {
  for (;;) {
    Point3d first, second;
    // Either prompt ending in anything but RTNORM ends the loop, so a first corner without a
    // second draws nothing.
    if (host::editor::getPoint(nullptr, "\nFirst Corner : ", first) != host::RTNORM) return;
    if (host::editor::getCorner(first, "\nSecond Corner : ", second) != host::RTNORM) return;
    DrawTable(first, second);
  }
}

void StairSymbolTable::DrawTable(const Point3d& c1, const Point3d& c2) {
  const double s = textSize_;
  // The label's length counts code-page bytes: two for a Korean syllable.
  const double r = s * static_cast<double>(cp949Length(label_)) * 0.5;
  // Read before the first setlayer, so that the last line of the method can restore it.
  const std::string layer = GetCurrentLayerName();
  setlayer("C15");
  DrawRectangle(c1, c2, kKeepColour);
  // Corners at x 0 and 1000 give 350 and 650. Picked from right to left they swap, so the arrow
  // below points from the first corner's side to the second's.
  const double x35 = 0.65 * c1.x + 0.35 * c2.x, x65 = 0.35 * c1.x + 0.65 * c2.x;
  const double ym = (c1.y + c2.y) / 2;
  auto line = [](const Point3d& a, const Point3d& b) {
    auto entity = std::make_unique<host::db::Line>(a, b);
    SetDefaults(*entity);
    AppendToModelSpace(std::move(entity));
  };
  line(Point3d(x35, c1.y, c1.z), Point3d(x35, c2.y, c2.z));
  line(Point3d(x65, c1.y, c1.z), Point3d(x65, c2.y, c2.z));
  line(Point3d(x35, c1.y, c1.z), Point3d(x65, ym, c2.z));
  line(Point3d(x35, c2.y, c2.z), Point3d(x65, ym, c2.z));
  line(Point3d(x35, ym, c2.z), Point3d(x65, ym, c2.z));
  const Point3d centre((c1.x + c2.x) / 2, (c1.y + c2.y) / 2, c1.z);
  setlayer("C27");
  DrawLabelShape(centre, r);
  DrawCentredText(centre, label_, s, kKeepColour);
  SetCurrentLayerName(layer);
}

void StairSymbolTable::DrawLabelShape(const Point3d& c, double r) {
  // "SS1" at size 100 comes in with r = 150. The diamond narrows away from its middle and so gets
  // a half width of 0.7 * 100 * 3 = 210.
  const double s = textSize_, n = static_cast<double>(cp949Length(label_));
  auto add = [](std::unique_ptr<host::db::Entity> entity) {
    SetDefaults(*entity);
    AppendToModelSpace(std::move(entity));
  };
  auto polygon = [&](const std::vector<Point3d>& points) {
    // The modulo joins the last point back to the first and closes the outline.
    for (std::size_t i = 0; i < points.size(); ++i)
      add(std::make_unique<host::db::Line>(points[i], points[(i + 1) % points.size()]));
  };
  if (shape_ == "Circle" || shape_ == "원") {
    add(std::make_unique<host::db::Circle>(c, r));
  } else if (shape_ == "Ellipse" || shape_ == "타원") {
    add(std::make_unique<host::db::Ellipse>(c, host::geom::Vector3d(0, 0, 1),
                                            host::geom::Vector3d(r, 0, 0), 0.7));
  } else if (shape_ == "Box" || shape_ == "직사각형") {
    DrawRectangle(Point3d(c.x - r, c.y + 0.6 * s, c.z), Point3d(c.x + r, c.y - 0.6 * s, c.z),
                  kKeepColour);
  } else if (shape_ == "Diamond" || shape_ == "마름모") {
    polygon({Point3d(c.x - 0.7 * s * n, c.y, c.z), Point3d(c.x, c.y - s, c.z),
             Point3d(c.x + 0.7 * s * n, c.y, c.z), Point3d(c.x, c.y + s, c.z)});
  } else {
    // The corner angles as the symbol has always been drawn with.
    constexpr double kAngles[] = {
        0, 1.0471973328, 2.0943946656, std::numbers::pi, 4.188789986389793, 5.2359873191897925};
    std::vector<Point3d> points;
    for (double a : kAngles)
      points.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a), c.z);
    polygon(points);
  }
}

void StairSymbolCommand() {
  ModulePictures pictures;
  StairSymbolDlg dialog;
  if (dialog.doModal() != host::ui::IDOK) return;
  StairSymbolTable table(dialog.type, dialog.name, dialog.fontSize);
  table.PickLoop();
}

}  // namespace qv::structure
