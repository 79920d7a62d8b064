// The block library module loaded in a headless host (with the wall module it binds), and
// readers of the INSERTs it leaves.
#pragma once

#include <string>
#include <vector>

#include "host/geom/point.h"
#include "library/tests/script_fixture.h"

namespace libtest {

struct Insert {
  std::string block, layer;
  host::geom::Point3d at;
  double scale = 0, rotationDegrees = 0;
};

class LibraryTest : public ScriptTest {
 protected:
  void SetUp() override;
  // Model-space INSERTs in drawing order.
  std::vector<Insert> inserts();
  // Replaces the install's library index with these lines.
  void writeIndex(const std::vector<std::string>& lines);
  // A door plan sub-category with `count` items of width 900 ("2P-D101" for all).
  static std::vector<std::string> doorItems(int count);
};

// An item line in the index's columns.
std::string itemLine(int number, const std::string& title, const std::string& file);

}  // namespace libtest
