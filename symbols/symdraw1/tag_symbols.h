// What the tag symbol routines share: the drawing scale kept at the command's start, symbol
// blocks of the library folder, texts, lines and polylines through the host's commands, the
// text style prompt and the string prompts.
#pragma once

#include <string>
#include <vector>

#include "host/geom/point.h"
#include "symbols/symdraw1/symdraw1_steps.h"

namespace qv::symbols::tags {

using host::geom::Point3d;

// s: LTSCALE as the command kept it (1 when not above 0); k = s x 0.01.
double Scale();
inline double K() {
  return Scale() * 0.01;
}

// Degrees of an angle in radians, as a host command reads them.
double degrees(double radians);
using symdraw1::AngleOf;
inline Point3d Midpoint(const Point3d& a, const Point3d& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

// INSERT of the library's "symb" drawing `block` at `at`: X scale, Y equal, the rotation in
// degrees (nullptr: Enter, the default) and the attribute answers in definition order.
int insertSymbol(const char* block, const Point3d& at, double scale, const double* degrees,
                 const std::vector<std::string>& attributes = {});

// TEXT: the style option with `style` unless empty, the justification unless empty ("m",
// "mr", "c", "r", "BC", "TL"), the point, the height (below 0: Enter, the last height; not
// asked when the style has a fixed one), the rotation in degrees (nullptr: Enter) and the
// text. Nothing for an empty text.
int Text(const std::string& style, const char* justification, const Point3d& at, double height,
         const double* degrees, const std::string& content);

// PLINE with widths `width`, the points, then "c" or Enter.
int Polyline(const std::vector<Point3d>& points, bool closed, const char* width = "0");
int Line(const Point3d& a, const Point3d& b);

// The text style prompt: `prompt` with the style kept at the start as default, an answer
// without spaces turned to upper case and looked up among the drawing's styles; `message` and
// the prompt again when there is none. False after a cancel.
bool PromptTagTextStyle(const char* prompt, const char* message, std::string& style);

// A point prompt, rubber-banded from `base` when given; false for anything but a point.
bool askPoint(const Point3d* base, const char* prompt, Point3d& out);

// A string prompt whose answer is kept whole, however long. The host's status.
int AskString(bool spaces, const std::string& prompt, std::string& out);

// The value written with three decimals split at the point: "12." and "000"; a value written
// without a point gives the whole text with "." and "00".
void splitDecimals(const std::string& written, std::string& whole, std::string& decimals);

}  // namespace qv::symbols::tags
