// The insulation and opening mark command's pieces: its dialog, the turn test, the two bands
// and the opening marks.
#pragma once

#include "host/geom/point.h"

namespace qv::detail {

// The dialog's end value (0 when cancelled or when it could not be shown).
int showInsulationDialog();

// Where a band's next segment starts after the corner at p (the previous one began at
// `previousStart`), for a block band and for a hatched band of thickness t.
host::geom::Point3d blockBandCorner(const host::geom::Point3d& previousStart,
                                    const host::geom::Point3d& p, const host::geom::Point3d& q,
                                    double t);
host::geom::Point3d hatchBandCorner(const host::geom::Point3d& previousStart,
                                    const host::geom::Point3d& p, const host::geom::Point3d& q,
                                    double t);

void drawBlockBand(int kind);
void drawHatchedBand();
void drawOpeningMarks(int kind);

}  // namespace qv::detail
