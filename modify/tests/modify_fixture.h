// Both wall modules loaded in a headless host: fixture walls on the face (WAL), inner
// (WALL-SPACE) and finish (FINISH) layers, scripted trims, the lines left compared with
// hand-computed ones.
#pragma once

#include <string>

#include "testing/drawing_test.h"
#include "walls/tests/wall_fixture.h"

namespace modifytest {

using walltest::SameLines;
using walltest::Seg;

inline constexpr const char* kFace = "WAL";
inline constexpr const char* kInner = "WALL-SPACE";
inline constexpr const char* kFinish = "FINISH";
inline constexpr const char* kWrongWalls = "\n<*ERROR*> 벽체를 정확하게 선택하세요.";

class WallModifyTest : public qvtest::DrawingTest, public walltest::WallDrawing {
 public:
  WallModifyTest() : WallDrawing(this) {}

 protected:
  void SetUp() override;
  // A box answered at "시작점" and "다음점" (local coordinates).
  std::string box(double x1, double y1, double x2, double y2) const;
  // Dialog 136 answered: extra directives, then OK.
  static std::string ModifyDialog(const std::string& directives);
};

}  // namespace modifytest
