// A headless host in a throw-away install for the opening library tests: fixture wall lines at
// an optional site offset and answers queued for the prompts of library calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/editor/input_source.h"
#include "host/geom/point.h"
#include "openings/tests/opening_drawing.h"
#include "testing/drawing_test.h"

namespace openingtest {

class OpeningTest : public qvtest::DrawingTest, public OpeningDrawing {
 public:
  OpeningTest() : OpeningDrawing(this) {}

 protected:
  // Runs `body` with the answers as the outer input; the prompts it asked.
  template <class F>
  std::deque<std::string> answering(std::initializer_list<host::editor::InputToken> answers,
                                    F body) {
    host::editor::QueueInput input(answers);
    host.session().pushInput(input);
    body();
    host.session().popInput();
    return input.prompts();
  }
};

}  // namespace openingtest
