// LINE: segments from point to point; Close joins the last point to the first, Undo takes back
// the last segment, Enter ends. Points are asked in the current UCS and drawn in the world.
#include <vector>

#include "host/commands/draw_helpers.h"
#include "host/commands/host_commands.h"
#include "host/db/line.h"
#include "host/editor/coord_trans.h"
#include "host/editor/prompts.h"

namespace host::commands {

using editor::getPoint;
using editor::initGet;

namespace {

db::ObjectId addSegment(const geom::Point3d& from, const geom::Point3d& to) {
  const geom::CoordSystem ucs = editor::currentUcs();
  return addToCurrentSpace(std::make_unique<db::Line>(ucs.toWorld(from), ucs.toWorld(to)));
}

}  // namespace

void lineCommand() {
  geom::Point3d first;
  if (getPoint(nullptr, "\nSpecify first point: ", first) != RTNORM) return;
  std::vector<geom::Point3d> points{first};
  std::vector<db::ObjectId> segments;
  for (;;) {
    std::string_view prompt = segments.size() >= 2 ? "\nSpecify next point or [Close/Undo]: "
                                                   : "\nSpecify next point or [Undo]: ";
    initGet(0, segments.size() >= 2 ? "Close Undo" : "Undo");
    geom::Point3d next;
    int rc = getPoint(&points.back(), prompt, next);
    if (rc == RTKWORD) {
      std::string keyword;
      editor::getInput(keyword);
      if (keyword == "Undo") {
        if (segments.empty()) continue;
        eraseMade(segments.back());
        segments.pop_back();
        points.pop_back();
        continue;
      }
      if (keyword == "Close") {
        segments.push_back(addSegment(points.back(), first));
        return;
      }
      continue;
    }
    if (rc == RTERROR) {
      // A refused answer takes the command back whole, as a script's fault does.
      for (db::ObjectId id : segments)
        eraseMade(id);
      return;
    }
    if (rc != RTNORM) return;  // Enter ends; cancel keeps what is drawn
    segments.push_back(addSegment(points.back(), next));
    points.push_back(next);
  }
}

}  // namespace host::commands
