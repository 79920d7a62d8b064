// The conversation TEXT and DTEXT share: start point or justification point, style, height and
// rotation; and the TEXT entity one line of it makes.
#pragma once

#include <string>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace host::commands {

// Justifications in the order of the Justify option's list, Left first.
enum class Justification {
  kLeft,
  kAlign,
  kFit,
  kCenter,
  kMiddle,
  kRight,
  kTL,
  kTC,
  kTR,
  kML,
  kMC,
  kMR,
  kBL,
  kBC,
  kBR
};

struct TextLine {
  Justification justification = Justification::kLeft;
  geom::Point3d point;   // the start point or the justification's point (the first for Align/Fit)
  geom::Point3d second;  // the baseline's end for Align and Fit
  double height = 2.5;
  double rotation = 0;  // radians
  db::ObjectId style;
};

// Asks for the placement of a text. `continued` tells that Enter at the start point took the
// line below the last text (height, rotation and style kept, nothing more asked). RTNORM when
// all is in.
int askTextLine(TextLine& line, bool& continued);
// The line under `line`, as DTEXT and an Enter at the start point place it.
TextLine lineBelow(const TextLine& line);
// Makes the TEXT in the current space and remembers it as the last text.
db::ObjectId addTextLine(const TextLine& line, const std::string& text);

}  // namespace host::commands
