// The drawing steps the symbol routines share: entities in the current UCS on a layer and
// colour, the last entity put on a layer and colour, the point and number prompts and the
// drawing scale. Host commands go with snaps off (qv::Snaps::kOff): the points handed over are
// exact.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "host/geom/point.h"
#include "runtime/host_calls.h"
#include "runtime/layer_color_pair.h"
#include "runtime/text_style_size.h"

namespace qv::symbols::draw {

using host::geom::Point3d;

inline Point3d Offset(const Point3d& p, double dx, double dy) {
  return {p.x + dx, p.y + dy, p.z};
}
inline double Deg(double degrees) {
  return degrees / 180.0 * 3.14159265358979323846;
}

// Entities from UCS points on the pair's layer with its colour.
void Line(const Point3d& a, const Point3d& b, const LayerColorPair& pen);
void Circle(const Point3d& center, double radius, const LayerColorPair& pen);
void Arc3P(const Point3d& a, const Point3d& b, const Point3d& c, const LayerColorPair& pen);
// A text at a UCS point, rotation 0, by the justification codes of rxMakeText; false when the
// host made none.
bool Text(const std::string& style, const std::string& text, const Point3d& at, double height,
          int justification, const LayerColorPair& pen);

// The settings' layers made in the drawing when it lacks them (another drawing than the one
// the settings were made in): a layer that is the table's layer of its code is made from that
// row; any other missing layer is left, and entities on it go to layer "0".
struct CodedLayer {
  const char* code;
  const LayerColorPair* pair;
};
void ensureLayers(std::initializer_list<CodedLayer> layers);

// The last entity of the drawing put on the pair's layer (with `layerToo`) and given its colour.
void paintLastEntity(const LayerColorPair& pen, bool layerToo);

// Point prompts in the current UCS, rubber-banded from `base` when given; the host's code.
int askPoint(const Point3d* base, const char* prompt, Point3d& out);
// The integer prompt "<prompt with %d of value>": Enter keeps `value`, a number replaces it.
int askInt(const std::string& prompt, int& value);
// A whole line (blanks allowed); Enter gives "".
int askLine(const std::string& prompt, std::string& out);

// The drawing scale: the whole part of LTSCALE as a 16-bit integer. Below 1 it is refused
// with a message on the command line and 0 is returned.
int drawingScale();

// "%d" and the like into a string.
std::string Format(const char* format, int value);
std::string Format(const char* format, const std::string& value);

}  // namespace qv::symbols::draw
