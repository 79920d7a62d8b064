// BOUNDARY and -BOUNDARY: closed polylines around internal points, traced through the curves
// of the drawing (or of a chosen boundary set), with the islands inside them when asked. The
// polylines are made when the command ends, so the last one made is the last entity.
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "host/commands/boundary_commands.h"
#include "host/commands/boundary_engine.h"
#include "host/commands/draw_helpers.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/ucs_placement.h"
#include "host/db/lwpolyline.h"
#include "host/db/region.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"

namespace host::commands {

using editor::getKword;
using editor::initGet;

namespace {

editor::Session& boundarySession() {
  return editor::Session::current();
}

// Island detection Yes/No; with No the host asks how to cast the ray that finds the nearest
// object (every way finds the same smallest boundary here).
int askIslandDetection(BoundaryOptionsState& state) {
  initGet(0, "Yes No");
  std::string answer;
  int rc = getKword("\nDo you want island detection? [Yes/No] <Y>: ", answer);
  if (rc != RTNORM && rc != RTNONE) return rc;
  state.islands = rc == RTNONE || answer == "Yes";
  if (state.islands) return RTNORM;
  initGet(0, "Nearest +X -X +Y -Y Angle");
  rc = getKword("\nEnter type of ray casting [Nearest/+X/-X/+Y/-Y/Angle] <Nearest>: ", answer);
  if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
  if (answer != "Angle") return RTNORM;
  double angle = 0;
  rc = editor::getAngle(nullptr, "\nSpecify ray casting angle <0>: ", angle);
  return rc == RTNONE ? RTNORM : rc;
}

int askObjectType(BoundaryOptionsState& state) {
  initGet(0, "Region Polyline");
  std::string answer;
  const char* current = state.region ? "Region" : "Polyline";
  int rc = getKword(
      "\nEnter type of boundary object [Region/Polyline] <" + std::string(current) + ">: ", answer);
  if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
  state.region = answer == "Region";
  return RTNORM;
}

int askBoundarySet(BoundaryOptionsState& state) {
  initGet(0, "New Everything");
  std::string answer;
  int rc = getKword("\nSpecify candidate set for boundary [New/Everything] <Everything>: ", answer);
  if (rc == RTNONE || (rc == RTNORM && answer == "Everything")) {
    state.scope.set.reset();
    return RTNORM;
  }
  if (rc != RTNORM) return rc;
  std::vector<db::ObjectId> ids;
  rc = editor::selectObjects(nullptr, ids);
  if (rc == RTNORM) state.scope.set = std::move(ids);
  // An empty selection keeps the set there was.
  return rc == RTCAN ? RTCAN : RTNORM;
}

bool sameLoop(const geom::Polyline2d& a, const geom::Polyline2d& b) {
  return std::equal(
      a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(),
      [](const auto& v, const auto& w) { return v.pt == w.pt && v.bulge == w.bulge; });
}

}  // namespace

int askAdvancedOption(const std::string& option, BoundaryOptionsState& state) {
  if (option == "Boundary") return askBoundarySet(state);
  if (option == "Island") return askIslandDetection(state);
  if (option == "Object") return askObjectType(state);
  if (option == "Ray") {
    // The older hosts asked for the ray casting as an option of its own.
    BoundaryOptionsState noIslands = state;
    noIslands.islands = false;
    return askIslandDetection(noIslands);
  }
  return RTNORM;
}

int askAdvancedBoundaryOptions(BoundaryOptionsState& state) {
  for (;;) {
    initGet(0, "Boundary Island Object Ray eXit");
    std::string option;
    int rc = getKword("\nEnter an option [Boundary set/Island detection/Object type/eXit] <eXit>: ",
                      option);
    if (rc == RTNONE || (rc == RTNORM && option == "eXit")) return RTNORM;
    if (rc != RTNORM) return rc;
    rc = askAdvancedOption(option, state);
    if (rc != RTNORM) return rc;
  }
}

namespace {

// A traced loop starts at its lowest left vertex; in a turned UCS, the one lowest left in it.
void startAtLowestLeftInUcs(geom::Polyline2d& loop) {
  const geom::CoordSystem ucs = userSystem();
  if (ucs.isWorld() || loop.vertices.empty()) return;
  auto inUcs = [&](const geom::PolylineVertex2d& v) {
    return ucs.fromWorld(geom::Point3d(v.pt)).to2d();
  };
  // Rounding of the turn must not tell apart two vertices on one line of the UCS.
  constexpr double kSameLine = 1e-6;
  std::size_t first = 0;
  for (std::size_t i = 1; i < loop.vertices.size(); ++i) {
    geom::Point2d a = inUcs(loop.vertices[i]), b = inUcs(loop.vertices[first]);
    if (a.x < b.x - kSameLine || (std::abs(a.x - b.x) <= kSameLine && a.y < b.y)) first = i;
  }
  std::rotate(loop.vertices.begin(), loop.vertices.begin() + std::ptrdiff_t(first),
              loop.vertices.end());
}

}  // namespace

int pickBoundary(const BoundaryOptionsState& state, const geom::Point3d& p,
                 geom::TracedBoundary& out, bool scriptRefused) {
  editor::Session& session = boundarySession();
  const db::Database* db = session.workingDatabase();
  if (!db) return RTERROR;
  // What a person is told; a program that runs the command with CMDECHO 0 is not.
  if (!state.scope.set)
    editor::printMessage("\nSelecting everything...\nSelecting everything visible...");
  editor::printMessage("\nAnalyzing the selected data...");
  // The point is given in the UCS; the boundary is traced in the world.
  out = traceBoundaryAround(*db, ucsToWorld(p).to2d(), state.scope);
  startAtLowestLeftInUcs(out.outer);
  for (geom::BoundaryIsland& island : out.islands)
    startAtLowestLeftInUcs(island.loop);
  if (out.status != geom::TracedBoundary::Status::kFound) {
    if (scriptRefused)
      return retryAfterRefusal(boundaryFailureMessage(out.status)) ? RTNONE : RTERROR;
    editor::printFailure(boundaryFailureMessage(out.status));
    return RTNONE;
  }
  if (state.islands)
    editor::printMessage("\nAnalyzing internal islands...");
  else
    out.islands.clear();
  return RTNORM;
}

db::ObjectId addBoundaryPolyline(const geom::Polyline2d& loop) {
  auto pl = std::make_unique<db::LwPolyline>();
  for (const geom::PolylineVertex2d& v : loop.vertices)
    pl->addVertex(v.pt, v.bulge);
  pl->setClosed(true);
  return addToCurrentSpace(std::move(pl));
}

db::ObjectId addBoundaryRegion(const geom::TracedBoundary& boundary) {
  geom::RegionFace face;
  face.outer = boundary.outer;
  for (const geom::BoundaryIsland& island : boundary.islands)
    if (island.depth == 1) face.holes.push_back(island.loop);
  std::time_t now = std::time(nullptr);
  char date[32] = {};
  std::strftime(date, sizeof date, "%a %b %d %H:%M:%S %Y", std::localtime(&now));
  return addToCurrentSpace(std::make_unique<db::Region>(std::vector{face}, 0.0, date));
}

void boundaryCommand() {
  editor::Session& session = boundarySession();
  if (!session.workingDatabase()) return;
  BoundaryOptionsState state;
  std::vector<geom::TracedBoundary> found;
  for (;;) {
    initGet(0, "Advanced");
    geom::Point3d p;
    int rc = editor::getPoint(nullptr, "\nSpecify internal point or [Advanced options]: ", p);
    if (rc == RTKWORD) {
      rc = askAdvancedBoundaryOptions(state);
      if (rc != RTNORM) return;
      continue;
    }
    if (rc == RTNONE) break;
    if (rc != RTNORM) return;  // a cancel makes nothing
    geom::TracedBoundary traced;
    rc = pickBoundary(state, p, traced, false);
    if (rc == RTERROR) return;
    if (rc != RTNORM) continue;
    bool again = false;
    for (const geom::TracedBoundary& f : found)
      again = again || sameLoop(f.outer, traced.outer);
    if (!again) found.push_back(std::move(traced));
  }
  int made = 0;
  if (state.region) {
    for (const geom::TracedBoundary& f : found)
      made += !addBoundaryRegion(f).isNull();
    editor::printMessage("\nBOUNDARY created " + std::to_string(made) +
                         (made == 1 ? " region" : " regions"));
    return;
  }
  for (const geom::TracedBoundary& f : found) {
    // The islands the boundary meets; those inside islands belong to them.
    for (const geom::BoundaryIsland& island : f.islands)
      if (island.depth == 1) made += !addBoundaryPolyline(island.loop).isNull();
    made += !addBoundaryPolyline(f.outer).isNull();
  }
  editor::printMessage("\nBOUNDARY created " + std::to_string(made) +
                       (made == 1 ? " polyline" : " polylines"));
}

void registerBoundaryCommands(editor::Session& session) {
  session.commands().addCommand("ACAD_MAIN", "BOUNDARY", "BOUNDARY", editor::kCmdModal,
                                boundaryCommand);
  session.commands().addCommand("ACAD_MAIN", "-BOUNDARY", "-BOUNDARY", editor::kCmdModal,
                                boundaryCommand);
  session.commands().addCommand("ACAD_MAIN", "BPOLY", "BPOLY", editor::kCmdModal, boundaryCommand);
  for (const char* name : {"HATCH", "-HATCH"})
    session.commands().addCommand("ACAD_MAIN", name, name, editor::kCmdModal, hatchCommand);
  for (const char* name : {"BHATCH", "-BHATCH"})
    session.commands().addCommand("ACAD_MAIN", name, name, editor::kCmdModal, bhatchCommand);
}

}  // namespace host::commands
