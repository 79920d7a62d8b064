// The glass wall command's pieces: its dialog, the path with its corners, and the band of
// one segment with its face lines and frame sections.
#pragma once

#include <optional>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::detail {

// Shows gwall_data; its end value (0 after a cancel or when wall.dcl cannot be used).
int ShowGlassWallDialog();

// The prompts, the segments and their corners.
void DrawGlassWallPath();

// Where a band's faces end when a corner cuts it: its left and right face ends.
struct GlassCut {
  host::geom::Point3d left, right;
};

// One segment's band centre line; a band cut at a corner ends its faces at `cut` instead of
// square at `end`.
struct GlassSegment {
  host::geom::Point3d start, end;
  std::optional<GlassCut> cut;
};

// Joins the corner between `previous` and `next` at any angle: the previous band's faces end
// on the next band's inner face line (the inner one where the inner face lines meet), and the
// next band starts square where that line meets the previous band's outer face, so that it
// covers the corner. At a right angle the previous band stops half a band depth before the
// corner point and the next one covers the corner square. False, nothing changed, when the
// lines do not meet (straight on).
bool JoinGlassWallCorner(GlassSegment& previous, GlassSegment& next);

// How a segment's drawing ended: drawn (also partly), or the user cancelled the dialog that
// asked for a number of panels that fits.
enum class SegmentEnd { kDrawn, kCancelled };

// Draws the band from its centre-line start to its end between the finish lines it crosses;
// the entities made go to `drawn`.
SegmentEnd DrawGlassWallSegment(const GlassSegment& segment,
                                std::vector<host::db::ObjectId>& drawn);

// A finish line the band crosses.
struct FinishLine {
  host::geom::Point3d start, end;
};
// The face lines and frames of the band between pairs of the finish lines (in any order).
SegmentEnd PlaceGlassWallFrames(const GlassSegment& segment,
                                const std::vector<FinishLine>& finishLines);

}  // namespace qv::detail
