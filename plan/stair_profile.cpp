// The stair seen from the side (elevation and section).
#include "plan/stair_drawing.h"

void DrawStairElevation() {}
