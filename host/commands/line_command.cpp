// LINE: segments from point to point; Close joins the last point to the first, Undo takes back
// the last segment, Enter ends.
#include <vector>

#include "host/commands/draw_helpers.h"
#include "host/commands/host_commands.h"
#include "host/db/line.h"
#include "host/editor/prompts.h"

namespace host::commands {

using editor::getPoint;
using editor::initGet;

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
        segments.push_back(addToCurrentSpace(std::make_unique<db::Line>(points.back(), first)));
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
    segments.push_back(addToCurrentSpace(std::make_unique<db::Line>(points.back(), next)));
    points.push_back(next);
  }
}

}  // namespace host::commands
