#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "host/db/circle.h"
#include "host/dxf/hatch_pattern_file.h"
#include "host/editor/prompts.h"
#include "runtime/cp949_cut.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "rxScaleTolerance.h"
#include "rxSelectionSet.h"
#include "rxSysVarStack.h"
#include "structure/list_table.h"
#include "structure/mark_commands.h"
#include "structure/structure_commands.h"

namespace qv::structure {

namespace {

namespace ui = host::ui;
using host::geom::Point3d;

// The field limit in code page 949 bytes, as the dialogs' fields count it.
constexpr std::size_t kLevelTextMax = 6;

std::string levelSlide(int type) {
  return "BL(" + std::to_string(type) + ")";
}

void addCircle(const Point3d& centre, double radius) {
  auto circle = std::make_unique<host::db::Circle>(centre, radius);
  StructureListTable::SetDefaults(*circle);
  StructureListTable::AppendToModelSpace(std::move(circle));
}

void closedLines(const std::vector<Point3d>& points) {
  for (std::size_t i = 0; i < points.size(); ++i)
    scriptedLine(points[i], points[(i + 1) % points.size()]);
}

// A host angle from 0 up to 2 pi. A direction within rounding (at the points' size) of -X or
// +X is exactly pi or 0, so that a line and its reverse always differ by pi: a vertical line
// otherwise comes out at pi - e one way and 2 pi - e the other.
double angleOf(const Point3d& from, const Point3d& to) {
  constexpr double pi = std::numbers::pi;
  double a = std::atan2(to.y - from.y, to.x - from.x);
  if (a < 0) a += 2 * pi;
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  if (length == 0) return a;
  const double tolerance = rxToleranceAt({from, to}) / length;
  if (std::abs(a - pi) <= tolerance) return pi;
  if (2 * pi - a <= tolerance || a <= tolerance) return 0;
  return a;
}

void donut(const Point3d& at) {
  command({word("donut"), number(0), number(100), ucsAt(at), enter()}, Snaps::kOff);
}

}  // namespace

void LevelDrawCommand() {
  MarkSettings& s = markSettings();
  const std::string layer = GetCurrentLayerName();
  {
    RxSysVarStack vars;
    vars.PushInt("CMDECHO", 0);
    vars.PushInt("OSMODE", 0);
    std::string height = std::to_string(s.levelHeight);
    int type = s.levelType;
    const std::string path = lispDclPath("BLEVEL.DCL");
    const int status = showDclDialog(
        path, "BLEVEL", "\nError in loading Dialog. BLEVEL.DCL", "", [&](ui::DclHandle d) {
          ui::setTile(d, "HEIGHT", height);
          prepareTypeTiles(d, type, levelSlide);
          ui::actionTile(d, "accept", [d, &height](const ui::DclCallbackPacket&) {
            ui::getTile(d, "HEIGHT", height);
            height = cutToCp949Bytes(height, kLevelTextMax);
            ui::doneDialog(d, 1);
          });
          ui::actionTile(d, "cancel", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 0); });
        });
    s.levelType = type;
    if (status == 1) {
      s.levelHeight = std::atoi(height.c_str());
      DrawLevelMark();
    }
  }
  SetCurrentLayerName(layer);
}

void DrawLevelMark() {
  const MarkSettings& s = markSettings();
  Point3d p;
  if (host::editor::getPoint(nullptr, "\nPosition : ", p) != host::RTNORM) return;
  const double h = s.levelHeight;
  const double q = s.levelHeight / 4;
  const double l = h + q;
  auto askText = [](std::string& text) {
    return host::editor::getString(true, "\nText : ", text) == host::RTNORM;
  };
  std::string text;
  Point3d at(p.x + l + h / 2, p.y + h, p.z);
  auto longLine = [&] {
    // The text's length in code page 949 bytes: a Korean syllable takes two widths of h.
    const double n = static_cast<double>(cp949Length(text));
    scriptedLine(Point3d(p.x + h + 2 * q + n * h, p.y, p.z), Point3d(p.x - l, p.y, p.z));
  };
  switch (s.levelType) {
    case 1:
      addCircle(p, h);
      scriptedLine(Point3d(p.x, p.y + l, p.z), Point3d(p.x, p.y - l, p.z));
      scriptedLine(Point3d(p.x + l, p.y, p.z), Point3d(p.x - l, p.y, p.z));
      if (!askText(text)) return;
      at = Point3d(p.x + l + h / 2, p.y, p.z);
      break;
    case 2:
      addCircle(p, h);
      scriptedLine(Point3d(p.x, p.y + l, p.z), Point3d(p.x, p.y - l, p.z));
      if (!askText(text)) return;
      longLine();
      break;
    case 3:
      closedLines({polar(p, std::numbers::pi / 3, h), polar(p, 2 * std::numbers::pi / 3, h), p});
      if (!askText(text)) return;
      longLine();
      break;
    default: {
      addCircle(p, h);
      const Point3d e(p.x, p.y - 2 * h, p.z);
      scriptedLine(Point3d(p.x, p.y + l, p.z), e);
      closedLines({Point3d(e.x - h / 3, e.y, e.z), Point3d(e.x, e.y - h / 3, e.z),
                   Point3d(e.x + h / 3, e.y, e.z)});
      if (!askText(text)) return;
      longLine();
      break;
    }
  }
  addMarkText(text, at, h, 0, 0, 2, LayerNameOfCode("C17"), "HGTXT");
}

void SlabLevelDrawCommand() {
  MarkSettings& s = markSettings();
  const std::string layer = GetCurrentLayerName();
  {
    RxSysVarStack vars;
    vars.PushInt("CMDECHO", 0);
    vars.PushInt("OSMODE", 0);
    std::string level = std::to_string(s.slabLevel);
    const int status = showDclDialog(
        lispDclPath("SLEVEL.DCL"), "SLEVEL", "\nError in loading Dialog. SLEVEL.DCL", "",
        [&](ui::DclHandle d) {
          ui::setTile(d, "LEVEL", level);
          int width = 0, height = 0;
          ui::dimensionsTile(d, "IMG", width, height);
          ui::startImage(d, "IMG");
          ui::slideImage(0, 0, width, height, "SLEV");
          ui::endImage();
          ui::actionTile(d, "accept", [d, &level](const ui::DclCallbackPacket&) {
            ui::getTile(d, "LEVEL", level);
            level = cutToCp949Bytes(level, kLevelTextMax);
            ui::doneDialog(d, 1);
          });
          ui::actionTile(d, "cancel", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 0); });
        });
    if (status == 1) {
      s.slabLevelText = level;
      s.slabLevel = std::atoi(level.c_str());
      RxSysVarStack picks;
      picks.PushInt("OSMODE", 0);
      picks.PushInt("ORTHOMODE", 0);
      RxSysVarStack step;
      step.PushInt("OSMODE", 512);
      step.PushInt("ORTHOMODE", 1);
      Point3d p, q;
      if (host::editor::getPoint(nullptr, "\nSelect Boundary line : ", p) == host::RTNORM) {
        // A crossing window around the point itself: something must pass through it.
        const double e = 1e-6 * std::max({1.0, std::abs(p.x), std::abs(p.y)});
        RxSelectionSet found;
        found.SelectCrossing(Point3d(p.x - e, p.y - e, p.z), Point3d(p.x + e, p.y + e, p.z));
        // A failed selection still leaves an empty set behind: only its length tells a hit.
        const bool hit = found.Length() > 0;
        found.Free();
        setSysInt("OSMODE", 0);
        if (hit && host::editor::getCorner(p, "\nSelect the lower slab", q) == host::RTNORM)
          DrawSlabLevelMark(p, q);
      }
    }
  }
  SetCurrentLayerName(layer);
}

namespace {

// The step's hatch scale: 1000 draws ANSI31's lines 125 apart where the pattern spaces them
// 0.125; the pattern file's own spacing (3.175 in the host's metric file) is scaled to match.
double stepHatchScale() {
  constexpr double kScale = 1000, kSpacing = 0.125;
  const std::optional<host::dxf::HatchPattern> ansi31 = host::dxf::findHatchPattern("ANSI31");
  if (!ansi31 || ansi31->families.empty()) return kScale;
  const double spacing = std::abs(ansi31->families.front().spacing);
  return spacing > 0 ? kScale * kSpacing / spacing : kScale;
}

}  // namespace

void DrawSlabLevelMark(const Point3d& p, const Point3d& q) {
  const double a1 = angleOf(p, q), a2 = angleOf(q, p);
  const double across = (a1 < std::numbers::pi ? a2 : a1) + std::numbers::pi / 2;
  const double ux = std::cos(a1), uy = std::sin(a1);
  const double nx = std::cos(across), ny = std::sin(across);
  auto at = [&](double x, double y) {
    return Point3d(p.x + x * ux + y * nx, p.y + x * uy + y * ny, p.z);
  };
  setSysInt("OSMODE", 0);
  setlayer("C21");
  const Point3d outline[] = {at(-1000, 0),   at(0, 0),       at(0, 500),    at(1000, 500),
                             at(1000, 1000), at(-500, 1000), at(-500, 500), at(-1000, 500)};
  std::vector<InputToken> pline{word("pline")};
  for (const Point3d& v : outline)
    pline.push_back(ucsAt(v));
  pline.push_back(word("C"));
  command(pline, Snaps::kOff);
  const host::db::ObjectId boundary = lastEntity();
  command({word("hatch"), word("ANSI31"), number(stepHatchScale()), word("0"), ucsAt(at(-1000, 0)),
           enter()},
          Snaps::kOff);
  if (!boundary.isNull()) command({word("erase"), entity(boundary), enter()}, Snaps::kOff);
  setlayer("C17");
  command({word("line"), ucsAt(at(-1000, 0)), ucsAt(at(0, 0)), ucsAt(at(0, 500)),
           ucsAt(at(1000, 500)), enter()},
          Snaps::kOff);
  const Point3d r8 = at(800, 500), r9 = at(800, 0);
  scriptedLine(r8, r9);
  donut(r8);
  donut(r9);
  scriptedLine(at(1000, 0), at(300, 0));
  const double t = std::min(angleOf(r8, r9), angleOf(r9, r8));
  const Point3d middle((r8.x + r9.x) / 2, (r8.y + r9.y) / 2, p.z);
  addMarkText(markSettings().slabLevelText, polar(middle, t + std::numbers::pi / 2, 200), 250, t, 1,
              2, "", "");
}

}  // namespace qv::structure
