// One row of parking stalls between a start and an end point: how many fit, where the first
// goes, and each stall or back-to-back pair drawn on the stall layer with its number mark.
#pragma once

#include "host/geom/point.h"

namespace qv::plan {

struct ParkingSettings;

// A row holds at most this many stalls or pairs.
inline constexpr long long kMaxParkingStalls = 65535;

// The lengths of a row at the settings' angle (millimetres): the pitch P of single stalls, p
// and q (reach of the first and last stall along the line), the rear offset x, the pair
// offsets a1, a2, a4 and the step from pair to pair.
struct ParkingExtents {
  double pitch = 0, p = 0, q = 0, x = 0, a1 = 0, a2 = 0, a4 = 0, doubleStep = 0;
};
ParkingExtents getParkingExtents(const ParkingSettings& s);

// Stalls (pairs for a double row) that fit on a picked length, counted in full width, and the
// length left over; 0 or fewer when not one fits.
long long CountParkingStalls(const ParkingSettings& s, double length, double& leftover);
// The first stall's corner on the line (single rows) or its open corner (pairs).
host::geom::Point3d GetFirstStallPoint(const ParkingSettings& s, const host::geom::Point3d& start,
                                       const host::geom::Point3d& end);

// A row picked from right to left (or straight down) keeps "top/left" on the top or left of
// the screen: side 0 and 1 swap for it.
void AdjustSideForDirection(ParkingSettings& s, const host::geom::Point3d& start,
                            const host::geom::Point3d& end);

// Draws one row (A type for drawType 0, B type for 1, nothing otherwise) between two world
// points; the start number then takes the number after the last numbered stall. A row too
// short for one stall draws nothing; one of more than 65535 stalls is refused with a message.
void DrawParkingRow(ParkingSettings& s, const host::geom::Point3d& start,
                    const host::geom::Point3d& end);

}  // namespace qv::plan
