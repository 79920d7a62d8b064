// Placing a chosen lighting symbol: at single points, along a line between two points, as a
// grid filling a window, or as a grid from a base point, with the spacings, margins and counts
// kept from use to use.
#pragma once

#include <string>
#include <vector>

#include "host/geom/point.h"

namespace qv::lumark {

using host::geom::Point3d;

// Kept from the module's load to its unload, one set for every open drawing.
struct InsertionSettings {
  int alignment = 1;  // 0 none, 1 centre, 2 margin
  double lineMargin = 100, lineSpacing = 100;
  int lineCount = 1;
  double horizontalMargin = 100, verticalMargin = 100;
  double horizontalSpacing = 100, verticalSpacing = 100;
  int horizontalCount = 1, verticalCount = 1;
};
InsertionSettings& insertionSettings();

// The angle of the current UCS's x axis in the world plan (radians).
double ucsAngle();

// What the manager dialog chose.
struct SymbolChoice {
  std::string path;
  std::string layer;
  int color = 256;
  bool rotationSet = false;  // the dialog's rotation box: its angle for every symbol
  double xScale = 1, yScale = 1;
  double angle = 0;  // degrees
};

// The points of one pass, in the plane of the picks. The spacing and count steps update the
// settings as the prompts do (the count then holds the number of symbols along the line).
std::vector<Point3d> lineBySpacing(InsertionSettings& s, const Point3d& first,
                                   const Point3d& second);
std::vector<Point3d> lineByCount(InsertionSettings& s, const Point3d& first, const Point3d& second);
std::vector<Point3d> windowBySpacing(InsertionSettings& s, const Point3d& first,
                                     const Point3d& second);
std::vector<Point3d> windowByCount(InsertionSettings& s, const Point3d& first,
                                   const Point3d& second);
std::vector<Point3d> arrayPoints(const InsertionSettings& s, const Point3d& base);

// The four modes: each runs until the user ends it at its first prompt.
void InsertSymbolsAtPoints(const SymbolChoice& choice);
void InsertSymbolsAlongLine(const SymbolChoice& choice);
void InsertSymbolsInWindow(const SymbolChoice& choice);
void InsertSymbolsInArray(const SymbolChoice& choice);

}  // namespace qv::lumark
