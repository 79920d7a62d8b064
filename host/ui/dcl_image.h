// What a DCL image tile shows: the fills, vectors and slides drawn into it, in pixels from the
// tile's upper-left corner, and their picture as SVG.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/ui/slide_format.h"

namespace host::ui {

// Colours of image tiles besides the colour indexes 0..255.
enum DclImageColor : int {
  kDclGraphicsBackground = -2,
  kDclDialogBackground = -15,
  kDclDialogForeground = -16,
  kDclDialogLine = -18,
};

struct DclImageOp {
  enum class Kind { kFill, kVector, kSlide };
  Kind kind = Kind::kFill;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a vector's ends, or the rectangle's opposite corners
  int color = 0;
  std::string slideName;               // kSlide: the name the module gave
  std::shared_ptr<const Slide> slide;  // kSlide: null when it was not found
};

// The tile's picture, width x height pixels; a caption (an image button's value) is written
// over the drawing from the left, its blanks kept.
std::string renderDclImageSvg(const std::vector<DclImageOp>& ops, int width, int height,
                              const std::string& caption = {});

}  // namespace host::ui
