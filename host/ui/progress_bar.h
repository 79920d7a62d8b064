// A progress bar: a position in its range that only the program moves.
#pragma once

#include <string>

#include "host/ui/control.h"

namespace host::ui {

class ProgressBar : public RangeControl {
 public:
  explicit ProgressBar(int id) : RangeControl(id, "progress") {}
  bool takesFocus() const override { return false; }
  bool userSet(const std::string&) override { return false; }
  void advance(int delta) { setPos(pos() + delta); }
};

}  // namespace host::ui
