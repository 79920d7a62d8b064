// Scripted answers that count as typed by a person at the terminal (interactive input): the
// host then asks again after a refused answer instead of failing the call.
#pragma once

#include "host/editor/input_source.h"

namespace host::editor {

class PersonInput : public QueueInput {
 public:
  using QueueInput::QueueInput;
  bool interactive() const override { return true; }
};

}  // namespace host::editor
