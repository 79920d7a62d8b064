// QvBubbleDraw: dialog 172, then lines by selection or by window, each given a leader, a circle
// and a label; a bubble too near the previous one is jogged aside.
#include "dimensions/bubble_command.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "dimensions/bubble_shapes.h"
#include "dimensions/centre_line_dialogs.h"
#include "dimensions/dimension_helpers.h"
#include "dimensions/grid_bubbles.h"
#include "dimensions/line_filters.h"
#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/prompts.h"
#include "host/editor/resource_store.h"
#include "runtime/command_frame.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/module_frame.h"
#include "rxDatabase.h"

namespace qv::dim {

// Walks back from the end over the digits, so only a trailing run becomes the number: "A1-07"
// gives prefix "A1-" and number 7, and its label is then written "A1-7". The cast to unsigned char
// is needed because isdigit is undefined for the negative char values that bytes of Korean text
// can have.
BubbleLabel BubbleLabel::From(const std::string& typed) {
  std::size_t digitsAt = typed.size();
  while (digitsAt > 0 && std::isdigit(static_cast<unsigned char>(typed[digitsAt - 1])))
    --digitsAt;
  BubbleLabel label;
  label.prefix = typed.substr(0, digitsAt);
  label.digits = digitsAt < typed.size();
  label.number = label.digits ? std::atoi(typed.c_str() + digitsAt) : 0;
  return label;
}

// Once letters_ is above zero the count alone makes the label, and the prefix, still "Z", is no
// longer read.
std::string BubbleLabel::Text() const {
  if (!digits) return letters_ > 0 ? letterLabel(letters_) : prefix;
  return prefix + std::to_string(number);
}

// From "Y" the labels run Y, Z, then count 27 for AA and 28 for AB. A prefix that is empty or
// longer than one byte has no successor, so without digits it repeats on each bubble.
void BubbleLabel::Next() {
  if (digits) {
    ++number;
  } else if (letters_ > 0) {
    ++letters_;
  } else if (prefix.size() == 1 && prefix[0] == 'Z') {
    letters_ = 27;
  } else if (prefix.size() == 1) {
    prefix[0] = char(prefix[0] + 1);
  }
}

namespace {

using host::editor::initGet;

constexpr const char* kOk = "......OK!!!\n";

// One run of the command.
struct BubbleRun {
  BubbleSetup setup;
  CenterLineLayers layers;
  std::string centerLayer;
  // The radius, leader length and text height are already multiplied by DIMSCALE, while the gap is
  // a plain drawing distance. The gap can change during the run through the D answer.
  double r = 0, len = 0, h = 0, gap = 0;
  BubbleLabel label;
  // Stays true until DrawBubble has drawn once; until then the first prompts are due and there is
  // no earlier circle to test against.
  bool first = true;
  Point3d lastBase, lastCenter;
};

// Declared ahead because askFirstPosition calls it before its definition.
bool AskBubbleText(BubbleLabel& label);

// The position prompt and the first label, asked before the run's first bubble; false when the
// position was cancelled.
bool askFirstPosition(BubbleRun& run, const Point3d& base, double theta) {
  // With the fixed position checked, the gap from the dialog stands and only the label is asked.
  if (!run.setup.BubPosChk) {
    const int ortho = sysInt("ORTHOMODE");
    setSysInt("ORTHOMODE", 1);
    Point3d at;
    const int status = host::editor::getPoint(&base, "\n위치<기준점>: ", at);
    // Restored before the status is looked at, so a cancelled prompt does not leave ortho switched
    // on.
    setSysInt("ORTHOMODE", ortho);
    if (status == host::RTCAN) return false;
    // Enter takes the line end itself, which makes the gap 0.
    if (status != host::RTNORM) at = base;
    // The point is brought onto the line's axis first, so the gap is measured along the line and
    // not slantwise to the pick.
    ProjectPointToAxis(base, at, theta, 2);
    run.gap = base.distanceTo(at);
  }
  // The result is not needed: if the prompt is cancelled the label keeps its value, 1 at the
  // start, and the bubble is still drawn.
  AskBubbleText(run.label);
  return true;
}

// Rounding to whole degrees makes lines that differ by a fraction of a degree share one key when
// OrderWindowLines counts directions.
std::string directionText(const Point3d& from, const Point3d& to) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0lf", RadiansToDegrees(lineAngle(from, to)));
  return text;
}

// An empty answer keeps the current label and counts as success; false comes only from a prompt
// that did not end normally.
bool AskBubbleText(BubbleLabel& label) {
  std::string typed;
  const int status = host::editor::getString(false, "\n기입할 문자 : ", typed);
  if (status != host::RTNORM) return false;
  if (!typed.empty()) label = BubbleLabel::From(typed);
  return true;
}

// Works outward from the line end m along theta: the gap, the leader from a to b, then the circle,
// whose center lies one radius past b so that the leader ends on its edge. The label is advanced
// last, ready for the next bubble.
void DrawBubble(BubbleRun& run, const Point3d& m, double theta) {
  useLayerAndColor(run.layers.SymLayer, run.layers.SymColor);
  const Point3d a = polar(m, theta, run.gap);
  Point3d b = polar(a, theta, run.len);
  // Two circles of equal radius overlap when their centers are closer than 2r. With r 5 and
  // centers 8 apart the leader is jogged; at 10 it stays straight.
  if (run.first || run.lastCenter.distanceTo(polar(b, theta, run.r)) >= 2 * run.r) {
    appendLeader({a, b});
  } else {
    const double g = run.lastCenter.distanceTo(polar(b, theta, run.r));
    const double alpha = RadiansToDegrees(theta);
    // Beta is the bearing from the previous line end to this one, relative to theta and brought
    // into 0 to 360. Up to 180 this line lies to the left of the previous one, so the jog goes
    // left, otherwise right, which is away from the earlier circle.
    double beta = RadiansToDegrees(lineAngle(run.lastBase, m)) - alpha;
    if (beta < 0) beta += 360;
    const double jog = DegreesToRadians(beta <= 180 ? alpha + 90 : alpha - 90);
    const Point3d k1 = polar(a, theta, run.len / 2);
    // With r 5 and g 8 the shift is 5; with g 3 it is 5 + (5 - 3) = 7. When the shift runs
    // straight away from the last circle, the centers end up at least 2r apart, here 13 and 10.
    // Half the length lies on each side of the jog, so the reach along theta is unchanged.
    const Point3d k2 = polar(k1, jog, g >= run.r ? run.r : run.r + (run.r - g));
    b = polar(k2, theta, run.len / 2);
    appendLeader({a, k1, k2, b});
  }
  run.first = false;
  run.lastBase = m;
  // The center is stored after any jog, so the next bubble is tested against where this circle
  // really is.
  run.lastCenter = polar(b, theta, run.r);
  appendBubbleCircle(run.lastCenter, run.r);
  useLayerAndColor(run.layers.TxtLayer, run.layers.TxtColor);
  const double d = RadiansToDegrees(theta);
  char whole[32];
  // The choice of side uses the rounded angle, so that 180.3 is treated like 180, but the rotation
  // itself keeps the exact value. Theta 90 gives 0, theta 0 gives 90, and theta 300 gives 390,
  // brought back to 30.
  std::snprintf(whole, sizeof whole, "%.0lf", d);
  const double wholeDegrees = std::atof(whole);
  double rotation = wholeDegrees < 1 || wholeDegrees > 180 ? d + 90 : d - 90;
  if (rotation > 360) rotation -= 360;
  if (rotation < 0) rotation += 360;
  appendBubbleLabel(run.label.Text(), run.lastCenter, run.h, rotation, run.setup.SymTxtStyle);
  run.label.Next();
}

// One unreadable line makes the whole call fail and leaves the list as it was. Layer names are
// compared without regard to ASCII case.
bool KeepLinesOnCenterLayer(const std::string& centerLayer, LineSelection& lines) {
  LineSelection kept;
  for (ObjectId id : lines) {
    Point3d start, end;
    std::string layer;
    if (!readSelectedLine(id, start, end, &layer)) return false;
    if (host::sameIgnoringAsciiCase(layer, centerLayer)) kept.push_back(id);
  }
  lines = std::move(kept);
  return true;
}

// Each line votes with its direction from the far end to the end nearer the corner, and only lines
// of the commonest direction are kept. Directions 180, 90, 180 keep the first and third lines. One
// window therefore yields bubbles for one set of parallel lines.
bool OrderWindowLines(const Point3d& corner, LineSelection& lines, double& direction) {
  std::vector<std::string> directions;
  std::map<std::string, int> counts;
  for (ObjectId id : lines) {
    Point3d start, end;
    if (!readSelectedLine(id, start, end)) return false;
    const bool startNearer = corner.distanceTo(start) < corner.distanceTo(end);
    directions.push_back(startNearer ? directionText(end, start) : directionText(start, end));
    ++counts[directions.back()];
  }
  std::string winner;
  // Going through the directions in selection order with a strict comparison lets the first one
  // seen win a tie; going through the map would decide by text order.
  for (const std::string& d : directions)
    if (winner.empty() || counts[d] > counts[winner]) winner = d;
  LineSelection kept;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (directions[i] == winner) kept.push_back(lines[i]);
  lines = std::move(kept);
  // The ordered end points are left in the shared dimPointList(), which BubbleByWindow reads
  // straight after this call.
  return CollectLineEndPoints(corner, lines, direction);
}

// The line picked by selection, read in the UCS; false when the way ends (after the message),
// `asked` true when the pick is refused and asked again.
bool readPickedLine(ObjectId id, const std::string& centerLayer, Point3d& start, Point3d& end,
                    bool& askAgain) {
  askAgain = false;
  // A null id or an object that cannot be opened ends the picking, whereas a wrong kind of object
  // or a wrong layer below only asks again.
  if (id.isNull()) {
    print("\n<*ERROR*> 해당 개체에 대한 Object ID를 얻지 못했습니다.");
    return false;
  }
  const auto* entity = host::db::objectCast<host::db::Entity>(id.database()->peek(id));
  if (!entity) {
    print("\n<*ERROR*> 해당 개체 정보를 열지 못했습니다.");
    return false;
  }
  const auto* line = host::db::objectCast<host::db::Line>(entity);
  if (!line) {
    print("\n<*ERROR*> 중심선을 선택해 주십시요.");
    askAgain = true;
    return false;
  }
  if (!host::sameIgnoringAsciiCase(line->layer(), centerLayer)) {
    char text[512];
    std::snprintf(text, sizeof text, "\n<*ERROR*> 중심선 레이어[%s] - 현개체 레이어[%s]",
                  centerLayer.c_str(), line->layer().c_str());
    print(text);
    askAgain = true;
    return false;
  }
  // The drawing stores world coordinates, while the pick and the later geometry are in the UCS.
  start = toUcs(line->startPoint());
  end = toUcs(line->endPoint());
  return true;
}

// "T" and "D" answered between the picks; each line picked gets a bubble at its nearer end.
void BubbleBySelection(BubbleRun& run) {
  // The T and D answers are offered from the second round on, since each continue also sets later.
  for (bool later = false;; later = true) {
    initGet(host::editor::kArbitraryText, later ? "T D" : "");
    ObjectId id;
    Point3d pick;
    const int status = host::editor::entSel(
        later ? "\n문자(T)/거리(D)/<중심선을 선택>: " : "\n중심선을 선택 : ", id, pick);
    if (status == host::RTCAN) return;
    if (status == host::RTKWORD) {
      std::string word;
      host::editor::getInput(word);
      // A cancelled label prompt ends the picking, but a cancelled distance prompt leaves the gap
      // unchanged and asks for the next line.
      if (word == "T" && !AskBubbleText(run.label)) return;
      Point3d p1, p2;
      if (word == "D" && host::editor::getPoint(nullptr, "\n시작점: ", p1) == host::RTNORM &&
          host::editor::getPoint(&p1, "\n끝점: ", p2) == host::RTNORM)
        run.gap = p1.distanceTo(p2);
      continue;
    }
    if (status != host::RTNORM) {
      print("        ???\n");
      continue;
    }
    Point3d start, end;
    bool askAgain = false;
    if (!readPickedLine(id, run.centerLayer, start, end, askAgain)) {
      if (askAgain) continue;
      return;
    }
    const bool startNearer = pick.distanceTo(start) < pick.distanceTo(end);
    const Point3d& base = startNearer ? start : end;
    // Theta points from the far end to the near end, so the bubble is drawn outward, off the line.
    const double theta = lineAngle(startNearer ? end : start, base);
    if (run.first && !askFirstPosition(run, base, theta)) return;
    DrawBubble(run, base, theta);
    print(kOk);
  }
}

// Windows of crossing lines on the centre-line layer, bubbled in their order from the first
// corner.
void BubbleByWindow(BubbleRun& run) {
  Point3d corner;
  bool cornerGiven = false;
  for (;;) {
    initGet(0, cornerGiven ? "T D" : "");
    Point3d first;
    const int status = host::editor::getPoint(
        nullptr, cornerGiven ? "\n문자(T)/거리(D)/<영역 첫번째점>: " : "\n영역 첫번째점: ", first);
    if (status == host::RTKWORD) {
      std::string word;
      host::editor::getInput(word);
      if (word == "T" && !AskBubbleText(run.label)) return;
      if (word == "D") {
        char prompt[96];
        std::snprintf(prompt, sizeof prompt, "\n띄울 거리(%.0lf): ", run.gap);
        double gap = 0;
        // The earlier corner serves as base point for the distance once there is one. Enter keeps
        // the gap shown in the prompt, and cancel ends the run.
        const int given = host::editor::getDist(cornerGiven ? &corner : nullptr, prompt, gap);
        if (given == host::RTCAN) return;
        if (given == host::RTNORM) run.gap = gap;
      }
      continue;
    }
    if (status != host::RTNORM) return;
    corner = first;
    cornerGiven = true;
    Point3d second;
    if (host::editor::getCorner(first, "\n영역 두번째점: ", second) != host::RTNORM) return;
    LineSelection lines;
    // A window that catches nothing, or no line on the center layer, goes back to the corner
    // prompt, while an unreadable line ends the run.
    if (!selectLinesInBox(first, second, lines)) continue;
    if (!KeepLinesOnCenterLayer(run.centerLayer, lines)) return;
    if (lines.empty()) continue;
    double theta = 0;
    if (!OrderWindowLines(first, lines, theta)) return;
    DimPointList& list = dimPointList();
    // The loop must follow OrderWindowLines directly, as the shared list holds the points of this
    // window only until it is filled again.
    for (int i = 0; i < list.Count(); ++i) {
      const Point3d near = list.GetPointAt(i)->point;
      if (run.first && !askFirstPosition(run, near, theta)) return;
      DrawBubble(run, near, theta);
    }
    print(kOk);
  }
}

void bubbleDraw() {
  host::editor::ResourceModuleScope resources(moduleName());
  KeptLayerAndSnaps kept;
  CBubbleSetupDlg dialog;
  print("\n>> 풍선 그리기..");
  if (dialog.doModal() != host::ui::IDOK) return;
  BubbleRun run;
  run.setup = dialog.values;
  CCenterLineLayerDlg layers;
  // The layer dialog is never shown here; the object serves only to read the saved layer settings.
  layers.ReadSettings();
  run.layers = layers.values;
  run.layers.TxtLayer = tableLayer(run.layers.TxtLayer, "C22");
  run.layers.SymLayer = tableLayer(run.layers.SymLayer, "C21");
  run.centerLayer = GetLahLayerName("C01");
  const double scale = sysReal("DIMSCALE");
  // SymDia is a diameter on paper, hence the half: 10 at DIMSCALE 100 gives a radius of 500 in the
  // drawing.
  run.r = run.setup.SymDia * scale * 0.5;
  run.len = run.setup.SymLen * scale;
  run.h = run.setup.SymTxtHeight * scale;
  run.gap = run.setup.BubPos;
  setSysInt("CMDECHO", 0);
  initGet(0, "W S");
  std::string way;
  const int status = host::editor::getKword("\n선택(S)/<영역지정(W)>: ", way);
  // Enter takes the window way, the default in the prompt; a cancel matches neither branch and
  // draws nothing.
  if (status == host::RTNORM && way == "S")
    BubbleBySelection(run);
  else if (status == host::RTNORM || status == host::RTNONE)
    BubbleByWindow(run);
  setSysInt("CMDECHO", 1);
}

}  // namespace

}  // namespace qv::dim

extern "C" void BubbleDraw() {
  qv::runCommand({.banner = nullptr, .keepVars = false}, qv::dim::bubbleDraw);
}
