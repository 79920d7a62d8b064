// The text modules loaded on a headless host, texts made in the drawing and read back.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "testing/drawing_test.h"

namespace scribepadtest {

using host::geom::Point3d;

struct TextSeen {
  std::string kind, text, layer;
  Point3d position, alignment;
  double height = 0, rotation = 0, widthFactor = 1;
  int horizontal = 0, color = 256;
};

// Texts made and read back on a headless host.
class TextDrawingTest : public qvtest::DrawingTest {
 protected:
  // A TEXT of the given justification (its point the alignment point unless left).
  host::db::ObjectId text(const std::string& s, double x, double y, double height = 250,
                          int horizontal = 0, double rotation = 0);
  host::db::ObjectId mtext(const std::string& contents, double x, double y, int attachment = 1);
  // Live TEXTs and MTEXTs of model space in creation order.
  std::vector<TextSeen> texts();
};

// The text editor loaded.
class TextEditTest : public TextDrawingTest {
 protected:
  void SetUp() override;
  // The editor opened (#dialog 108), `directives` run in it, then OK; the command's answers
  // after it.
  std::string edit(const std::string& directives, const std::string& answers);
};

}  // namespace scribepadtest
