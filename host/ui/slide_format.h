// Slides: small vector pictures shown in DCL image tiles, and libraries of named slides.
//
// A slide file (.sld) is text, one item a line; '#' starts a comment line, blank lines are
// skipped, numbers are decimal (reals allowed), colours are colour indexes (0 black, 1..255):
//
//   QVSLIDE 1
//   title <text>                     optional: what the slide shows, in words (to the line's end)
//   size <width> <height>            the slide's own units; origin lower left, Y up
//   v <x1> <y1> <x2> <y2> <color>    a vector
//   f <x> <y> <w> <h> <color>        a filled rectangle, (x, y) its lower-left corner
//
// A slide library (.slb) holds several slides, each begun by its name; names are compared
// without case, as "LIB(name)" refers to slide `name` in the library file LIB.slb:
//
//   QVSLIB 1
//   slide door1
//   size 100 100
//   v ...
//   slide window1
//   ...
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host::ui {

struct SlideItem {
  enum class Kind { kVector, kFill };
  Kind kind = Kind::kVector;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a vector's ends, or a fill's opposite corners
  int color = 7;
};

struct Slide {
  std::string name;
  double width = 0, height = 0;
  std::vector<SlideItem> items;
  std::string title;  // what it shows, in words; empty when the slide does not say
};

struct SlideError {
  int line = 0;
  std::string message;
};

bool readSlide(std::string_view text, Slide& out, SlideError& error);
bool readSlideLibrary(std::string_view text, std::vector<Slide>& out, SlideError& error);

std::string writeSlide(const Slide& slide);
std::string writeSlideLibrary(const std::vector<Slide>& slides);

}  // namespace host::ui
