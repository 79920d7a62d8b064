// The move command's work: STRETCH on the framed window with the snap angle along the wall and
// the other layers met in the window switched off while the displacement is picked.
#include <cstdio>
#include <string>
#include <vector>

#include "host/base/ascii_case.h"
#include "host/db/entity_data.h"
#include "host/db/symbol_table.h"
#include "host/editor/command_calls.h"
#include "host/editor/input_token.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "host/editor/user_break.h"
#include "host/os/text_columns.h"
#include "modify/door_window_edit.h"
#include "runtime/host_calls.h"
#include "runtime/ucs_window.h"
#include "rxGeometry.h"

namespace qv::modify {

using host::editor::InputToken;
using host::geom::Point3d;

namespace {

// Gives the first value carrying the code, or null when the list has none. The pointer leads into
// `data`, so it holds only while that list lives unchanged.
const host::db::TypedValue* groupOf(const host::db::TypedValues& data, int code) {
  for (const host::db::TypedValue& v : data)
    if (v.code == code) return &v;
  return nullptr;
}

// Answers one -LAYER run for one layer: the option, the name, a "Y" where the host asks for it,
// and an Enter that leaves the command's option prompt.
void switchLayer(const std::string& layer, bool on) {
  std::vector<InputToken> answers = {
      InputToken::typed("-layer"), InputToken::typed(on ? "ON" : "OFF"), InputToken::typed(layer)};
  // Switching the current layer off asks for a confirmation.
  if (!on && host::os::compareCp949NoCase(layer, qv::sysString("CLAYER")) == 0)
    answers.push_back(InputToken::typed("Y"));
  answers.push_back(InputToken::enter());
  qv::command(std::move(answers));
}

}  // namespace

// Walks the selection in order. The first LINE on the space-wall layer sets the direction and ends
// the walk, so `hiddenLayers` holds just what was met before it. An empty window gives the
// defaults: no layers, direction 0, readable.
StretchScan scanStretchWindow(const Point3d& a, const Point3d& b, const OpeningWallLayers& layers) {
  StretchScan scan;
  std::string set;
  if (qv::selectInUcsWindow(qv::Window::kCrossing, qv::toWorld(a), qv::toWorld(b), nullptr, set) !=
      host::RTNORM)
    return scan;
  for (host::db::ObjectId id : host::editor::selectionMembers(set)) {
    host::db::TypedValues data;
    if (host::db::entget(id, data) != host::ErrorStatus::eOk) {
      scan.readable = false;
      // Leaves the loop rather than the function, so the selection set is still freed below.
      break;
    }
    const host::db::TypedValue* type = groupOf(data, 0);
    const host::db::TypedValue* layer = groupOf(data, 8);
    const std::string layerName = layer ? layer->str() : std::string();
    // The empty test keeps a failed layer lookup from equalling an entity whose layer name came
    // out empty.
    const bool spaceWall =
        !layers.spaceWall.empty() && host::os::compareCp949NoCase(layerName, layers.spaceWall) == 0;
    if (type && host::sameIgnoringAsciiCase(type->str(), "LINE") && spaceWall) {
      const host::db::TypedValue* start = groupOf(data, 10);
      const host::db::TypedValue* end = groupOf(data, 11);
      // SNAPANG is measured in the UCS.
      if (start && end)
        scan.direction = rxAngle(qv::toUcs(start->point()), qv::toUcs(end->point()));
      break;
    }
    if (!layers.Holds(layerName)) scan.hiddenLayers.push_back(layerName);
  }
  host::editor::ssFree(set);
  return scan;
}

// The scan comes first, while the layers are still on; the same list then drives both the
// switching off and the switching on.
void MoveOpeningByStretch(const Point3d& a, const Point3d& b) {
  const OpeningWallLayers layers = lookupOpeningWallLayers();
  const StretchScan scan = scanStretchWindow(a, b, layers);
  // Nothing has been changed yet at this point, so there is nothing to put back.
  if (!scan.readable) return;
  // The scan gives radians and SNAPANG takes degrees: a wall from (0,0) to (0,5) gives pi/2, sent
  // as 90.
  qv::command(std::vector<std::string>{"snapang", qv::numberText(rxRadToDeg(scan.direction))});
  for (const std::string& layer : scan.hiddenLayers)
    switchLayer(layer, false);
  // The corners go in as picked, since command input is read in the UCS; the scan had to turn them
  // into world points. The Enter closes the object selection.
  qv::command({InputToken::typed("stretch"), InputToken::typed("c"), InputToken::of(a),
               InputToken::of(b), InputToken::enter()});
  // STRETCH ends at once when the window took nothing: the pauses would then hand the user's
  // points to the command line as command names.
  if (host::editor::Session::current().commandCalls().pending()) {
    qv::print("\n변위 시작점: ");
    qv::command({InputToken::pause()});
    qv::print("\n변위 다음점: ");
    qv::command({InputToken::pause()});
  }
  qv::command(std::vector<std::string>{"snapang", "0.0"});
  for (const std::string& layer : scan.hiddenLayers)
    switchLayer(layer, true);
}

// Any answer but a point, Enter included, ends the command; a break is looked for before each new
// window.
void runDoorWindowMove() {
  for (;;) {
    if (host::editor::userBreak()) return;
    Point3d first, second;
    if (host::editor::getPoint(nullptr, "\n시작점: ", first) != host::RTNORM) return;
    if (host::editor::getCorner(first, "\n다음점: ", second) != host::RTNORM) return;
    MoveOpeningByStretch(first, second);
  }
}

}  // namespace qv::modify
