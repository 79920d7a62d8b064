// The door leaves of the twelve types in the Simple and Detail styles, drawn from the hinge P
// along u (AlongAngle) with the leaves standing toward n (SwingAngle).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/editor/prompts.h"
#include "host/os/paths.h"
#include "openings/door/door_drawing.h"
#include "openings/door/door_routines.h"
#include "openings/door/door_settings.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/profile_settings.h"
#include "rxCoordSystems.h"
#include "rxGeometry.h"
#include "rxSymbolTables.h"

namespace qv::openings {

using host::geom::Point3d;

namespace {

constexpr double kLeaf = 35;  // thickness of a Detail leaf

bool detail() {
  return doorDrawState().StyleNumber == 1;
}

std::string number(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", value);
  return buf;
}

void drawFlushLeafOf(double w) {
  const DoorPlacement& f = doorPlacement();
  const Point3d p = f.HingePoint;
  const Point3d a = qv::polar(p, f.AlongAngle, w), b = qv::polar(p, f.SwingAngle, w);
  const Point3d m = leafMidPoint(p, f.AlongAngle, f.SwingAngle, w);
  doorCommand({"pline", p, b, "a", "s", m, a, ""});
  if (detail())
    doorCommand(
        {"pline", p, qv::polar(p, f.AlongAngle, kLeaf), qv::polar(b, f.AlongAngle, kLeaf), b, ""});
}

void DrawFlushLeaf() {
  drawFlushLeafOf(doorDrawState().WidthReal);
}

void Draw45Leaf() {
  const DoorPlacement& f = doorPlacement();
  const double w = doorDrawState().WidthReal;
  const Point3d p = f.HingePoint, a = qv::polar(p, f.AlongAngle, w);
  const Point3d m = leafMidPoint(p, f.AlongAngle, f.SwingAngle, w);
  const Point3d n = leafMidPoint(p, f.AlongAngle, rxAngle(p, m), w);
  doorCommand({"pline", p, m, "a", "s", n, a, ""});
  if (detail()) {
    const Point3d c = qv::polar(p, rxAngle(m, a), kLeaf);
    const Point3d d = qv::polar(c, rxAngle(p, m), w);
    doorCommand({"pline", p, c, d, m, ""});
  }
}

void Draw180Leaf() {
  const DoorPlacement& f = doorPlacement();
  const double w = doorDrawState().WidthReal;
  const Point3d p = f.HingePoint;
  const Point3d a = qv::polar(p, f.AlongAngle, w), c = qv::polar(p, f.AlongAngle + kRxPi, w);
  const Point3d b = qv::polar(p, f.SwingAngle, w);
  doorCommand({"pline", p, c, "a", "s", b, a, ""});
  if (detail()) {
    const Point3d d = qv::polar(p, f.SwingAngle, kLeaf);
    const Point3d e = qv::polar(d, f.AlongAngle + kRxPi, w);
    const Point3d g = qv::polar(e, f.SwingAngle + kRxPi, kLeaf);
    doorCommand({"pline", p, d, e, g, ""});
  }
}

// Two leaves of half the width each, the second hinged at the other jamb; P and AlongAngle stay
// at the second leaf's.
void drawLeavesTwice(void (*leaf)()) {
  DoorDrawState& d = doorDrawState();
  DoorPlacement& f = doorPlacement();
  d.WidthReal /= 2;
  leaf();
  f.HingePoint = qv::polar(f.HingePoint, f.AlongAngle, 2 * d.WidthReal);
  f.AlongAngle += kRxPi;
  leaf();
  d.WidthReal *= 2;
}

void DrawFlushLeaves2() {
  drawLeavesTwice(DrawFlushLeaf);
}

void Draw45Leaves2() {
  drawLeavesTwice(Draw45Leaf);
}

void Draw180Leaves2() {
  drawLeavesTwice(Draw180Leaf);
}

// The dashed leaves need HIDDEN: loaded from the product's linetype file when the drawing
// lacks it.
bool ensureHiddenLinetype() {
  if (rxHasLinetype("HIDDEN")) return true;
  doorCommand({"-linetype", "l", "HIDDEN", qv::productLinetypeFile(), ""});
  return rxHasLinetype("HIDDEN");
}

void drawSwingLeafWith(void (*leaf)()) {
  const DoorDrawState& d = doorDrawState();
  const DoorSettings* s = doorModule.current();
  DoorPlacement& f = doorPlacement();
  double a = wallDepth() / 2;
  if (d.FrameWidthDefined)
    a = d.FrameWidthReal / 2 + (s && s->Position == 1 ? d.FrameOffsetReal : 0);
  f.HingePoint = qv::polar(f.HingePoint, f.SwingAngle + kRxPi, a);
  leaf();
  f.SwingAngle += kRxPi;
  const bool dashed = ensureHiddenLinetype();
  if (dashed) doorCommand({"-linetype", "s", "HIDDEN", ""});
  leaf();
  if (dashed) doorCommand({"-linetype", "s", "BYLAYER", ""});
}

// Asks for a whole number greater than 0; Enter (or a refused answer) keeps the value.
void askFoldCount() {
  int& count = doorDrawState().FoldCount;
  for (;;) {
    char prompt[64];
    std::snprintf(prompt, sizeof prompt, "\n접히는 갯수 <%d>: ", count);
    qv::print(prompt);
    int value = count;
    if (host::editor::getInt("", value) != host::RTNORM) return;
    if (value > 0) {
      count = value;
      return;
    }
    qv::print("\n<*ERROR*> 접히는 갯수는 1 이상이어야 합니다.");
  }
}

void DrawFoldingLeaves() {
  askFoldCount();
  const DoorPlacement& f = doorPlacement();
  const int count = doorDrawState().FoldCount;
  const double l = doorDrawState().WidthReal / count;
  std::vector<DoorAnswer> answers{"pline", f.HingePoint};
  Point3d z = qv::polar(f.HingePoint, f.AlongAngle + 7 * kRxQuarterPi, l);
  answers.emplace_back(z);
  for (int i = 1; i < count; ++i) {
    z = qv::polar(z, f.AlongAngle + (i % 2 == 0 ? 7 * kRxQuarterPi : kRxQuarterPi), l);
    answers.emplace_back(z);
  }
  answers.emplace_back("");
  doorCommandList(answers);
}

// One closed panel of length l along `dir`, 35 thick toward `side`, with its two marks at a
// third and two thirds of it and the line between them; the panel's far corner on `side` is
// where the next one starts when `nextFromSide`.
Point3d drawPanel(const Point3d& p, double dir, double side, double l) {
  const Point3d a1 = qv::polar(p, dir, l), a2 = qv::polar(a1, side, kLeaf),
                a3 = qv::polar(a2, dir + kRxPi, l);
  doorCommand({"pline", p, a1, a2, a3, "c"});
  const Point3d b1 = qv::polar(p, dir, l / 3), c1 = qv::polar(b1, dir, l / 3);
  doorCommand({"line", b1, qv::polar(b1, side, kLeaf), ""});
  doorCommand({"line", c1, qv::polar(c1, side, kLeaf), ""});
  doorCommand({"line", qv::polar(b1, side, 17), qv::polar(c1, side, 17), ""});
  return a1;
}

void DrawFoldingPanels() {
  askFoldCount();
  DoorPlacement& f = doorPlacement();
  const int count = doorDrawState().FoldCount;
  const double l = doorDrawState().WidthReal / count;
  const double g = f.AlongAngle + kRxQuarterPi;
  Point3d p = drawPanel(f.HingePoint, g - kRxHalfPi, g + kRxPi, l);
  for (int i = 1; i < count; ++i) {
    if (i % 2 == 1)
      p = qv::polar(drawPanel(p, g, g - kRxHalfPi, l), g - kRxHalfPi, kLeaf);
    else
      p = qv::polar(drawPanel(p, g - kRxHalfPi, g, l), g, kLeaf);
  }
  WidenForFrame();
}

void DrawRevolvingSimple() {
  const DoorPlacement& f = doorPlacement();
  const double w = doorDrawState().WidthReal;
  const Point3d c = qv::polar(f.HingePoint, f.SwingAngle + kRxPi, wallDepth() / 2);
  const Point3d m = qv::polar(c, f.AlongAngle, w / 2);
  const Point3d a = qv::polar(m, f.AlongAngle + kRxQuarterPi, w / 2 - 25);
  const Point3d b = qv::polar(a, rxAngle(a, m), w - 50);
  doorCommand({"line", a, b, ""});
  doorCommand({"array", "l", "", "p", m, "2", "90", ""});
  doorCommand({"circle", "2p", a, b});
}

void InsertRevolvingSymbol() {
  std::string folder = GetInstallPathFromIni();
  if (folder.empty()) {
    qv::print("\n<*ERROR*> 설치 폴더를 알 수 없어 회전문 심볼을 넣지 못했습니다.");
    return;
  }
  const std::string path = folder + "libr\\symb\\p-cdoo1.dwg";
  std::filesystem::path dxf = host::os::toHostPath(path);
  dxf.replace_extension(".dxf");
  if (host::os::findCaseInsensitive(host::os::toHostPath(path)).empty() &&
      host::os::findCaseInsensitive(dxf).empty()) {
    qv::print("\n<*ERROR*> 회전문 심볼 도면 [" + path + "]이 없습니다.");
    return;
  }
  const DoorDrawState& d = doorDrawState();
  const DoorSettings* s = doorModule.current();
  const DoorPlacement& f = doorPlacement();
  double a = wallDepth() / 2;
  if (d.FrameWidthDefined)
    a = d.FrameWidthReal / 2 + (s && s->Position == 1 ? d.FrameOffsetReal : 0);
  const Point3d m =
      qv::polar(qv::polar(f.HingePoint, f.AlongAngle, d.WidthReal / 2), f.SwingAngle + kRxPi, a);
  const std::string scale = number(d.WidthReal - 45);
  // INSERT takes its rotation in the UCS.
  doorCommand({"insert", path, m, scale, scale, number(rxRadToDeg(rxWcsToUcsAngle(f.AlongAngle)))});
}

void DrawUnequalLeaves() {
  DoorPlacement& f = doorPlacement();
  const double w = doorDrawState().WidthReal;
  char prompt[80];
  double w1 = w / 3;
  std::snprintf(prompt, sizeof prompt, "\n첫번째 열리는 폭 <%d>: ", static_cast<int>(w1));
  qv::print(prompt);
  host::editor::getReal("", w1);
  double w2 = w - w1;
  std::snprintf(prompt, sizeof prompt, "\n두번째 열리는 폭 <%d>: ", static_cast<int>(w2));
  qv::print(prompt);
  host::editor::getReal("", w2);
  drawFlushLeafOf(w1);
  const Point3d a1 = qv::polar(f.HingePoint, f.AlongAngle, w1);
  const Point3d p = qv::polar(a1, f.AlongAngle, w2);
  f.HingePoint = p;
  const Point3d b2 = qv::polar(p, f.SwingAngle, w2);
  const Point3d m2 = leafMidPoint(p, f.SwingAngle, rxAngle(p, a1), w2);
  doorCommand({"pline", p, b2, "a", "s", m2, a1, ""});
  if (detail()) {
    const double back = f.AlongAngle + kRxPi;
    doorCommand({"pline", p, qv::polar(p, back, kLeaf), qv::polar(b2, back, kLeaf), b2, ""});
  }
}

void DrawSlidingDoor() {
  DoorPlacement& f = doorPlacement();
  const double w = doorDrawState().WidthReal;
  if (detail()) f.HingePoint = qv::polar(f.HingePoint, f.SwingAngle, 20);
  const Point3d p = f.HingePoint;
  const Point3d s = qv::polar(p, f.AlongAngle + kRxPi, w / 2),
                t = qv::polar(s, f.AlongAngle, 2 * w);
  const Point3d u = qv::polar(s, f.AlongAngle, w), v = qv::polar(u, f.SwingAngle, 200);
  const Point3d x = qv::polar(v, f.SwingAngle + kRxPi, 400);
  doorCommand({"line", s, t, ""});
  doorCommand({"line", v, x, ""});
  if (detail()) {
    const Point3d y = qv::polar(p, f.SwingAngle, kLeaf), z = qv::polar(y, f.AlongAngle, w);
    doorCommand({"pline", p, y, z, qv::polar(z, f.SwingAngle + kRxPi, kLeaf), ""});
  }
}

using LeafRoutine = void (*)();

LeafRoutine leafOf(int type) {
  switch (type) {
    case 1:
      return DrawFlushLeaf;
    case 2:
      return DrawFlushLeaves2;
    case 3:
      return Draw45Leaf;
    case 4:
      return Draw45Leaves2;
    case 5:
      return [] { drawSwingLeafWith(DrawFlushLeaf); };
    case 6:
      return [] { drawSwingLeafWith(DrawFlushLeaves2); };
    case 7:
      return DrawFoldingLeaves;
    case 8:
      return DrawRevolvingSimple;
    case 9:
      return Draw180Leaf;
    case 10:
      return Draw180Leaves2;
    case 11:
      return DrawUnequalLeaves;
    case 12:
      return DrawSlidingDoor;
    default:
      return nullptr;
  }
}

}  // namespace

void DrawDoorSimple(int type) {
  if (LeafRoutine leaf = leafOf(type)) leaf();
}

void DrawDoorDetail(int type) {
  if (type == 8) {
    InsertRevolvingSymbol();
    return;
  }
  LeafRoutine leaf = leafOf(type);
  if (!leaf) return;
  DoorDrawState& d = doorDrawState();
  if (type == 7) {
    DrawDoorFrame();
    NarrowForFrame();
    DrawFoldingPanels();
    return;
  }
  const bool swing = type == 5 || type == 6;
  const DoorDrawState kept = d;
  if (swing) {
    (d.MaterialNumber == 1 ? d.WoodFrameNumber : d.SteelFrameNumber) = 4;
    d.ThresholdFull = 0;
    d.ThresholdEnds = 0;
  }
  DrawDoorFrame();
  NarrowForFrame();
  leaf();
  WidenForFrame();
  if (swing) {
    d.WoodFrameNumber = kept.WoodFrameNumber;
    d.SteelFrameNumber = kept.SteelFrameNumber;
    d.ThresholdFull = kept.ThresholdFull;
    d.ThresholdEnds = kept.ThresholdEnds;
  }
}

}  // namespace qv::openings
