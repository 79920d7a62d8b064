// Object snaps: the point of the drawing's geometry a pick lands on (OSMODE, overrides).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace host::db {
class Database;
class Entity;
}  // namespace host::db

namespace host::editor {

// OSMODE bits, in the order ties between equally near snap points are settled.
enum OsnapMode : int {
  kSnapEndpoint = 1,
  kSnapMidpoint = 2,
  kSnapCenter = 4,
  kSnapNode = 8,
  kSnapQuadrant = 16,
  kSnapIntersection = 32,
  kSnapInsertion = 64,
  kSnapPerpendicular = 128,  // needs a base point
  kSnapTangent = 256,        // needs a base point
  kSnapNearest = 512,
  kSnapApparentIntersection = 2048,  // where two pieces cross in plan, whatever their heights
  kSnapsOff = 16384,                 // running snaps suspended
};

// The headless host has no screen: a size in pixels becomes drawing units as if the view
// (VIEWSIZE drawing units high) filled a screen `screenHeight` pixels high (SCREENSIZE; see
// view_pixels.h). The aperture is the half-width of the square around a pick in which snap
// points are found (APERTURE pixels); the pick box is the half-width of the square in which a
// pick finds an entity (PICKBOX pixels).
double pixelsToUnits(double pixels, double viewSize, double screenHeight = 1000);

struct SnapHit {
  geom::Point3d point;
  int mode = 0;  // one OsnapMode bit
  db::ObjectId entity;
};

// The snap point for a pick at `pick` with the OSMODE bits `modes`: the nearest snap point
// of an enabled kind within `aperture` (measured in the XY plane) of the entities in model
// space (or paper space) whose boxes meet the aperture square; equally near points are
// settled by the order of the bits. Nearest is taken only when no other kind is found.
// Perpendicular and tangent use `base`. Entities on layers that are off or frozen, and
// invisible or erased ones, give nothing.
std::optional<SnapHit> findSnap(const db::Database& db, const geom::Point3d& pick, int modes,
                                double aperture, const geom::Point3d* base = nullptr,
                                bool paperSpace = false);

// The same, for one entity (used for picked entities and by tests).
std::vector<SnapHit> snapPointsOf(const db::Entity& entity, const geom::Point3d& pick, int modes,
                                  const geom::Point3d* base = nullptr);

// The point of an entity's geometry nearest to `near` (in the XY plane); nothing for an
// entity without lines or arcs.
std::optional<geom::Point3d> nearestPointOn(const db::Entity& entity, const geom::Point3d& near);

// How far a pick is from an entity (in the XY plane): from its nearest point, or for entities
// without lines and arcs (texts) from its box.
double pickDistance(const db::Entity& entity, const geom::Point3d& pick);

// A one-time snap typed at a point prompt ("end", "mid", "cen", "nod", "qua", "int", "ins",
// "per", "tan", "nea", "non"; also longer beginnings of the names and a leading "_"): its
// OsnapMode bit, 0 for "non" (no snap); nothing for other text.
std::optional<int> osnapOverride(std::string_view typed);

// Whether an entity can be picked or snapped to: not erased, visible, on a layer that is on
// and thawed.
bool isPickable(const db::Database& db, const db::Entity& entity);

}  // namespace host::editor
