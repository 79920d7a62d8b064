// The small kit the door and window modules share: the box and angle tests of an opening, line
// end points read and written by id, layer look-ups by name and prefix, the side-choice marker
// text and command echo.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "host/base/status.h"
#include "host/db/entity.h"
#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "runtime/host_calls.h"

namespace qv::openings {

// True when P lies in the axis-aligned box of A and B, border included (X and Y only, exact).
bool PointWithinSegmentBox(const host::geom::Point3d& p, const host::geom::Point3d& a,
                           const host::geom::Point3d& b);
// Replaces Q by the foot of its perpendicular on the infinite line A-B; RTNORM, or RTERROR (Q
// unchanged) when A and B coincide.
int PerpendicularFoot(const host::geom::Point3d& a, const host::geom::Point3d& b,
                      host::geom::Point3d& q);
// The point at the angle and distance from the base.
// The foot on the infinite line S-E of the perpendicular through Q; Q itself when S and E
// coincide.
host::geom::Point3d footOnLine(const host::geom::Point3d& s, const host::geom::Point3d& e,
                               const host::geom::Point3d& q);
// Brings an angle into [0, 2 pi); within 1e-5 of a whole turn counts as 0.
void NormalizeAngle(double& angle);
// The smallest difference between two directions, in [0, pi].
double angleBetweenDirections(double a, double b);
// The distance from P to the infinite line of a LINE entity; -1 when it cannot be read.
double DistanceToWallLine(const host::geom::Point3d& p, host::db::ObjectId id);

// Start and end of a LINE entity; false for anything else or an id that cannot be opened.
bool GetLineEndPoints(host::db::ObjectId id, host::geom::Point3d& start, host::geom::Point3d& end);
// Sets both ends of a LINE entity; the host's status.
host::ErrorStatus SetLineEndPoints(const host::geom::Point3d& start, const host::geom::Point3d& end,
                                   host::db::ObjectId id);

// The layer of an entity; the null id when it cannot be opened or is no entity.
host::db::ObjectId GetEntityLayerId(host::db::ObjectId id);
// The layer of that name in the working drawing, erased records included; eKeyNotFound when
// there is none.
host::ErrorStatus GetLayerId(const std::string& name, host::db::ObjectId& id);
// The exact name first; else the first layer in table order whose name begins with the prefix
// (any case). eKeyNotFound when none does (the id then holds the last layer visited).
host::ErrorStatus FindLayerIdByPrefix(const std::string& prefix, host::db::ObjectId& id);
// The name of an entity's layer; "" when it cannot be read.
std::string entityLayerName(host::db::ObjectId id);
// The upper-case name of an entity's layer; "" when it cannot be read.
std::string entityLayerNameUpper(host::db::ObjectId id);

// A copy of the finish line FINISH from FOOT to whichever of A and B lies nearer its infinite
// line, appended to model space: the finish returned to a frame.
void appendFinishReturn(host::db::ObjectId finish, const host::geom::Point3d& foot,
                        const host::geom::Point3d& a, const host::geom::Point3d& b);
// A text centred on the point, VIEWSIZE x 0.0125 high, in the colour on layer "0"; its id.
host::db::ObjectId MakeMarkerText(const host::geom::Point3d& point, const std::string& text,
                                  int color);
// Erases an entity by id (nothing when it cannot be opened for write).
void eraseEntity(host::db::ObjectId id);
// Breaks a wall face between two points on its line as rxBreakLine does; a point past an end
// of the face is taken at that end, and a piece of no length (the cut reaching the face's end,
// within the tolerance at its coordinates) is erased and its id left null.
host::ErrorStatus breakWallFace(host::db::ObjectId id, const host::geom::Point3d& a,
                                const host::geom::Point3d& b, host::db::ObjectId& piece1,
                                host::db::ObjectId& piece2);

// A positive value keeps the host's point and vector tolerance and sets both to it; zero or
// less puts the kept ones back.
void SetGeometryTolerance(double value);

// The leading whole number of a text (sign and digits; none gives 0).
int leadingInt(const std::string& text);
// False for an empty text, a lone sign, "-" after the first place or "+" in the second.
bool isValidOffsetText(const std::string& text);

// One answer of a host command sent by a drawing: a point (world coordinates, handed over in
// the current UCS) or a typed word.
struct CommandAnswer {
  CommandAnswer(const host::geom::Point3d& p) : point(p), isPoint(true) {}
  CommandAnswer(const char* w) : word(w) {}
  CommandAnswer(std::string w) : word(std::move(w)) {}
  host::geom::Point3d point;
  std::string word;
  bool isPoint = false;
};
// Sends a host command with its answers ("pline", P, B, "a", "s", M, A, ""); the host's status.
int sendCommandAnswers(const std::vector<CommandAnswer>& answers);

// CMDECHO 1 for a non-zero flag, else 0.
void SetCmdEchoFlag(int flag);

}  // namespace qv::openings
