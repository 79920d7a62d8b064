// A column placed with no wall near must say once, in the module's words, that it cut nothing,
// instead of the host's TRIM refusing each of the column's own lines and echoing its banner.
#include "plan/tests/column_fixture.h"

namespace plantest {
namespace {

const char* const kSaid = "기둥과 만나는 벽체가 없어 자르지 않았습니다.";

int timesIn(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

struct NothingToCutCase {
  const char* name;
  std::string dialog;  // directives of dialog 129 before it closes
};

class ColumnWithNoWallNear : public ColumnTest,
                             public ::testing::WithParamInterface<NothingToCutCase> {};

TEST_P(ColumnWithNoWallNear, SaysOnceForFiveColumnsThatItCutNothing) {
  std::string script = "#dialog 129\n" + GetParam().dialog + "#close 1\nQvColumnDraw\n";
  for (int i = 0; i < 5; ++i)
    script += std::to_string(i * 3000) + ",0\n";
  const std::string out = run(script + "\n");
  EXPECT_EQ(timesIn(out, kSaid), 1) << out;
  EXPECT_EQ(timesIn(out, "does not intersect"), 0) << out;
  EXPECT_EQ(timesIn(out, "Select cutting edges"), 0) << out;
  EXPECT_EQ(timesIn(out, "Select object to trim"), 0) << out;
  // A second run of the command says it again, once.
  const std::string again =
      run("#dialog 129\n" + GetParam().dialog + "#close 1\nQvColumnDraw\n0,9000\n3000,9000\n\n");
  EXPECT_EQ(timesIn(again, kSaid), 1) << again;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ColumnWithNoWallNear,
    ::testing::Values(NothingToCutCase{"Rectangular", ""},
                      NothingToCutCase{"Round", "#click 354\n#dialog 132\n#click 491\n"}),
    [](const ::testing::TestParamInfo<NothingToCutCase>& info) { return info.param.name; });

TEST_F(ColumnTest, AColumnOnAWallCutsItAndSaysNothingOfIt) {
  line("WAL", 0, 900, 2000, 900);
  line("WAL", 0, 1100, 2000, 1100);
  const std::string out = run("#dialog 129\n#close 1\nQvColumnDraw\n1000,1000\n5000,5000\n\n");
  // The second column, far from the wall, is the run's one column with nothing to cut.
  EXPECT_EQ(timesIn(out, kSaid), 1) << out;
  EXPECT_EQ(timesIn(out, "does not intersect"), 0) << out;
  int wallPieces = 0;
  for (const Seg& s : lines())
    wallPieces += s.layer == "WAL" && (s.a.y == 900 || s.a.y == 1100);
  EXPECT_EQ(wallPieces, 4);
}

}  // namespace
}  // namespace plantest
