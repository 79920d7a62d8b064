// The commands of the area module.
#pragma once

extern "C" {
// Opens or shows the list window.
void QvArvex();
// Point a room's area; draw the area table. Both keep the current layer around their work.
void QvPointingArea();
void QvDrawAreaBox();
}
