// What the drawing commands ask alike: a distance that may be a point, answers refused after
// the prompt, sysvar defaults, and the per-drawing defaults the host keeps without a sysvar.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/geom/point.h"

namespace host::commands {

// Defaults kept per drawing for as long as it is open (not saved with it).
struct DrawDefaults {
  double circleRadius = 0;
  bool circumscribed = false;  // POLYGON's last Inscribed/Circumscribed answer
  double hatchSpacing = 1;     // HATCH's last user-defined spacing and crossing
  bool hatchCrossed = false;
};
DrawDefaults& drawDefaults();

// An answer the prompt took but the command cannot use: prints `message`; true when a person
// is answering and may be asked again (a pause of a call hands the prompt to the person again),
// false when a script gave it (the call then fails).
bool retryAfterRefusal(std::string_view message);

// A distance from `base` as getDist reads it, and the point when the answer was a point (the
// direction of the point matters to the caller).
int getDistOrPoint(const geom::Point3d& base, std::string_view prompt, double& distance,
                   std::optional<geom::Point3d>& picked);

// Included angles in degrees (AUNITS 0), signed: a negative angle turns clockwise.
int getSignedAngle(std::string_view prompt, double& radians);

}  // namespace host::commands
