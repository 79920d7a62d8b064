// A grid side's dimensions and axis bubbles: the chain of its spacings and the overall
// dimension outside its lines, and at the end of every line a leader, a circle and a label,
// pushed aside by a jogged leader where it would overlap its neighbour.
#pragma once

#include <string>

#include "dimensions/grid_run.h"

namespace qv::dim {

// The labels of one side: a prefix and a number ("X1", "3"), or letters counted A = 1 to Z = 26,
// then AA = 27 on, each stepped by +1 or -1.
struct GridLabel {
  std::string prefix;
  int number = 1;
  int step = 1;
  bool letters = false;

  std::string Text() const;
  void Next() { number += step; }
};

// The first label of a side of `count` spacings for a sequence index 0 to 7 (the combo's
// items); another index takes the side's own default (top 0, left 4, right 6, bottom 2).
GridLabel firstGridLabel(int index, int side, int count);
// Letters of a count from 1: A ... Z, AA, AB ...; "" below 1.
std::string letterLabel(int n);

// The chain and the overall dimension of one side on the dimension layer; a side of one line
// has neither.
void DrawGridDimensions(GridRun& run, int side);
// The bubbles of one side.
void DrawGridBubbles(GridRun& run, int side);

}  // namespace qv::dim
