#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "host/editor/prompts.h"
#include "runtime/cp949_cut.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "rxSysVarStack.h"
#include "structure/mark_commands.h"
#include "structure/structure_commands.h"

namespace qv::structure {

namespace {

namespace ui = host::ui;
using host::geom::Point3d;

// Field limits in code page 949 bytes, as the dialogs' fields count them.
constexpr std::size_t kLabelMax = 7, kHallTextMax = 6;

std::string flatSlabSlide(int type) {
  return "FS(I" + std::to_string(type) + ")";
}

const char* positionWord(int position) {
  return position == 1 ? "T" : position == 2 ? "B" : "T&B";
}

bool ask(const Point3d* base, const char* prompt, Point3d& out) {
  const int rc = base ? host::editor::getCorner(*base, prompt, out)
                      : host::editor::getPoint(nullptr, prompt, out);
  return rc == host::RTNORM;
}

std::string oneDecimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

void FlatSlabDrawCommand() {
  MarkSettings& s = markSettings();
  const std::string heightText = oneDecimal(s.labelHeight);
  const std::string layer = GetCurrentLayerName();
  {
    RxSysVarStack vars;
    vars.PushInt("OSMODE", 0);
    vars.PushInt("CMDECHO", 0);
    vars.PushInt("ORTHOMODE", 1);
    std::string labels[3] = {s.labels[0], s.labels[1], s.labels[2]};
    std::string height = heightText;
    int type = s.flatSlabType;
    int position = s.flatSlabPosition;
    const int status = showDclDialog(
        lispDclPath("FLATSLAB.DCL"), "FLATSLAB", "\nError in loading Dialog. FLATSLAB.DCL", "",
        [&](ui::DclHandle d) {
          prepareTypeTiles(d, type, flatSlabSlide);
          ui::setTile(d, position == 1 ? "T" : position == 2 ? "B" : "A", "1");
          for (int i = 0; i < 3; ++i)
            ui::setTile(d, "E" + std::to_string(i + 1), labels[i]);
          ui::setTile(d, "TXT_HEI", height);
          ui::actionTile(d, "accept",
                         [d, &labels, &height, &position](const ui::DclCallbackPacket&) {
                           for (int i = 0; i < 3; ++i) {
                             ui::getTile(d, "E" + std::to_string(i + 1), labels[i]);
                             labels[i] = cutToCp949Bytes(labels[i], kLabelMax);
                           }
                           ui::getTile(d, "TXT_HEI", height);
                           height = cutToCp949Bytes(height, kLabelMax);
                           std::string pos;
                           ui::getTile(d, "POS", pos);
                           position = pos == "T" ? 1 : pos == "B" ? 2 : 3;
                           ui::doneDialog(d, 1);
                         });
          ui::actionTile(d, "cancel", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 0); });
        });
    s.flatSlabType = type;
    if (status == 1) {
      for (int i = 0; i < 3; ++i)
        s.labels[i] = labels[i];
      s.labelHeight = std::atof(height.c_str());
      s.flatSlabPosition = position;
      DrawFlatSlabMark();
    }
  }
  SetCurrentLayerName(layer);
}

void DrawFlatSlabMark() {
  const MarkSettings& s = markSettings();
  setSysInt("OSMODE", 0);
  setlayer("C02");
  const int segments = s.flatSlabType >= 3 ? 3 : s.flatSlabType;
  Point3d from, to;
  if (!ask(nullptr, "\nPosition : ", from)) return;
  for (int i = 0; i < segments; ++i) {
    if (!ask(&from, "\nPosition : ", to)) return;
    scriptedLine(from, to);
    from = to;
  }
  setlayer("C21");
  setSysInt("OSMODE", 512);
  Point3d a, b, c;
  if (!ask(nullptr, "\nPosition : ", a)) return;
  setSysInt("ORTHOMODE", 0);
  setSysInt("OSMODE", 0);
  if (!ask(&a, "\nIndication Point : ", b)) return;
  command({word("donut"), number(0), number(100), ucsAt(a), enter()}, Snaps::kOff);
  scriptedLine(a, b);
  setSysInt("ORTHOMODE", 1);
  if (!ask(&b, "\nText Position : ", c)) return;
  scriptedLine(b, c);
  const double r = std::atan2(c.y - b.y, c.x - b.x);
  const std::string text = s.labels[0] + s.labels[1] + positionWord(s.flatSlabPosition);
  addMarkText(text, polar(c, r, s.labelHeight), s.labelHeight, r < 0 ? r + 2 * std::numbers::pi : r,
              0, 0, LayerNameOfCode("C17"), "");
}

void HallDrawCommand() {
  MarkSettings& s = markSettings();
  const std::string layer = GetCurrentLayerName();
  {
    RxSysVarStack vars;
    vars.PushInt("CMDECHO", 0);
    std::string texts[3] = {std::to_string(s.hallHeight), std::to_string(s.hallWidth),
                            std::to_string(s.hallDepth)};
    const char* keys[3] = {"HEIGHT", "WIDTH", "DEPTH"};
    const int status = showDclDialog(
        lispDclPath("HEDIT.DCL"), "HEDIT", "\nError in loading Dialog. HEDIT.DCL", "",
        [&](ui::DclHandle d) {
          for (int i = 0; i < 3; ++i)
            ui::setTile(d, keys[i], texts[i]);
          ui::actionTile(d, "accept", [d, &texts, keys](const ui::DclCallbackPacket&) {
            for (int i = 0; i < 3; ++i) {
              ui::getTile(d, keys[i], texts[i]);
              texts[i] = cutToCp949Bytes(texts[i], kHallTextMax);
            }
            ui::doneDialog(d, 1);
          });
          ui::actionTile(d, "cancel", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 0); });
        });
    if (status == 1) {
      s.hallHeight = std::atoi(texts[0].c_str());
      s.hallWidth = std::atoi(texts[1].c_str());
      s.hallDepth = std::atoi(texts[2].c_str());
      RxSysVarStack picks;
      picks.PushInt("OSMODE", 0);
      picks.PushInt("ORTHOMODE", 0);
      DrawHallMark();
    }
  }
  SetCurrentLayerName(layer);
}

void DrawHallMark() {
  const MarkSettings& s = markSettings();
  Point3d p;
  if (!ask(nullptr, "\nPosition : ", p)) return;
  const double w = s.hallWidth, h = s.hallHeight;
  const Point3d a(p.x + w, p.y, p.z), b(p.x, p.y + h, p.z), cn(a.x, a.y + h, a.z);
  setlayer("C27");
  command({word("pline"), ucsAt(p), ucsAt(a), ucsAt(cn), ucsAt(b), ucsAt(p), enter()}, Snaps::kOff);
  scriptedLine(p, cn);
  scriptedLine(a, b);
  Point3d t;
  if (!ask(&p, "\nText Position : ", t)) return;
  char size[96];
  std::snprintf(size, sizeof size, "%d x %d x %d", s.hallHeight, s.hallWidth, s.hallDepth);
  addMarkText(std::string("Hall Modify Result : ") + size, t, h * 0.25, 0, 4, 0,
              LayerNameOfCode("C17"), "HGTXT");
}

}  // namespace qv::structure
