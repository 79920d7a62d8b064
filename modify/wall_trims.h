// The wall junction trims, each a loop of pick boxes run by its command or by the main command.
#pragma once

#include "host/db/object_id.h"
#include "modify/wall_junction.h"

namespace qv::modify {

// Cross trim: two walls running through each other opened into one cross.
void WallCrossTrimLoop();
void ClassifyCrossLines(Junction& junction);
void TrimCrossJunction(const Junction& junction);

// Tee trim: the stem's lines ended on the through wall, whose near face is opened.
void WallTeeTrimLoop();
// False when the stem's lines do not all enter through one side.
bool ClassifyTeeLines(Junction& junction);
void TrimTeeJunction(const Junction& junction);

// Corner trim: two walls meeting in an L joined by their faces, finishes and inner pairs.
void WallCornerTrimLoop();

// Cap: the open end of a wall closed.
void WallCapLoop();
// The lines entering the box through one side (at most six), ordered across the wall.
void ClassifyCapLines(Junction& junction);
void DrawCap(const Junction& junction);

// 1 when the picked line runs like the first wall's first line (the nearer direction of the
// two walls'), else 2.
int PickKeptWall(host::db::ObjectId picked, const TrimLineList& wall1, const TrimLineList& wall2);
// The kept-wall prompt of the cross and tee trims: false when cancelled (the loop ends);
// otherwise keptWall is set, and an answer that is no pick turns the option off for the run.
bool askKeptWall(const char* prompt, const Junction& junction);

}  // namespace qv::modify
