// The module's dimension end blocks "Z_NONE", "Z_DOT", "Z_TICK" and "Z_ARROW": a cross with a
// dot, a tick or an arrow, drawn from the set-up sizes; and the swap of the end blocks inside
// dimensions already drawn.
#pragma once

#include <string>
#include <vector>

#include "dimensions/dimension_settings.h"
#include "host/base/status.h"
#include "host/db/database.h"
#include "host/db/dimension.h"

namespace qv::dim {

// The sizes of the end blocks in block units (the set-up's paper millimetres) with the layer
// and colour of their entities.
struct EndBlockShape {
  double e = 2.0;  // the cross's arms (DOTLENGTH)
  double f = 2.5;  // the dot's radius (DOTRADIUS)
  double g = 2.5;  // the tick's width and height (TICKLENGTH, TICKHEIGHT)
  double h = 2.5;
  double i = 2.5;  // the arrow's length and width (ARROWWIDTH, ARROWHEIGHT)
  double j = 1.0;
  std::string layer;  // the dimension layer; "" gives layer "0"
  int color = 256;
};

// Makes each of the four blocks the drawing lacks and rewrites each one it has, in index order;
// stops at the first that fails and gives its status.
host::ErrorStatus EnsureDimBlocks(const EndBlockShape& shape);
// A new block definition through the entity-list maker; messages on the command line when the
// host refuses a part of it.
host::ErrorStatus CreateDimBlock(int index, const char* name, const EndBlockShape& shape);
// The block's entities set to the sizes and colour, numbered in the block's order.
host::ErrorStatus RefreshDimBlock(int index, const char* name, const EndBlockShape& shape);

// The start and end block prompts of QvDimBlockChange; each answer "0" to "3" sets its index and
// anything else keeps it. RTCAN when a prompt was cancelled, else RTNORM.
int askEndBlocks(int& start, int& end);
// Mode 10: the dimensions the user selects get the start block at their first end and the end
// block at their second, in their picture and as their own DIMBLK1 and DIMBLK2.
void ChangeDimArrowBlocks(int start, int end);

// The first two inserts of a dimension's picture, in block order.
std::vector<host::db::ObjectId> pictureInserts(const host::db::Database& db,
                                               const host::db::Dimension& d);
// The dimension's first and second ends set to the blocks, in its picture and as its own
// DIMBLK1 and DIMBLK2 (a null block keeps that end); nothing for a picture without inserts.
void setDimensionEnds(host::db::Database& db, host::db::ObjectId dimension,
                      const host::db::ObjectId (&blocks)[2]);

// The four blocks made or rewritten from the set-up sizes, on the dimension layer in the block
// colour (a failure is reported and the command goes on).
void refreshEndBlocks(const DimSettings& s);
// QvDimBlockChange before its mode: the launcher's section read, the start and end asked and
// the section written; false when a prompt was cancelled.
bool askBlockChange(DimSettings& s);
// Mode 10 with the launcher's start and end blocks.
void changeEndBlocks(DimSettings& s);

}  // namespace qv::dim
