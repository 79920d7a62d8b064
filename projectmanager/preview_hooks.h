// What the preview's drawing reader draws through: program-wide hooks that work on the current
// preview view (pixel coordinates, y counted up from the bottom of the view).
#pragma once

namespace qv::pm {

struct HookPoint {
  int x = 0, y = 0;
};

void HookMoveTo(int x, int y);
void HookLineTo(int x, int y);
// The points first to last of `points`, filled with the current colour and outlined.
void HookPolygon(int first, int last, const HookPoint* points);
void HookSetColor(int color);
void HookProgress(int percent);
// A fault of the reader it cannot go on from.
void HookCriticalError();

}  // namespace qv::pm
