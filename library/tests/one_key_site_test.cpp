// An alias run from the alias editor at site coordinates, with the UCS turned 30 degrees about a
// far point and ORTHOMODE on: its command takes typed, relative and polar points in the UCS
// unbent, keeps what was drawn before an Escape, and U takes it back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "host/db/line.h"
#include "host/os/codepage.h"
#include "library/one_key_dialog.h"
#include "library/tests/one_key_fixture.h"
#include "library/tests/site_ucs.h"

namespace libtest {
namespace {

using host::geom::Point3d;
using qvtest::Seg;

const Point3d kStart{1e8, 5e7, 0};

// A world point `d` from `p` along the UCS angle `degrees`.
Point3d along(const Point3d& p, double d, double degrees) {
  const double a = kSiteTurn + degrees * std::numbers::pi / 180;
  return {p.x + d * std::cos(a), p.y + d * std::sin(a), 0};
}

struct AliasCase {
  const char* what;
  std::string answers;  // to the alias's LINE, and what follows
  std::vector<Seg> lines;
};
void PrintTo(const AliasCase& c, std::ostream* os) {
  *os << c.what;
}

std::vector<AliasCase> aliasCases() {
  const Point3d a = along(kStart, 100, 0), b = along(a, 50, 90);
  const Point3d far{kStart.x + 700, kStart.y + 300, 0};
  return {
      {"typed, relative and polar points in the UCS, then Enter",
       typedInSiteUcs(kStart) + "\n@100,0\n@50<90\n\n",
       {{"0", kStart, a}, {"0", a, b}}},
      {"a typed point off the axes is not bent by ortho",
       typedInSiteUcs(kStart) + "\n" + typedInSiteUcs(far) + "\n\n",
       {{"0", kStart, far}}},
      {"Escape keeps the segments drawn before it",
       typedInSiteUcs(kStart) + "\n@100,0\n@50<90\n#break\n",
       {{"0", kStart, a}, {"0", a, b}}},
      {"U takes the alias's command back", typedInSiteUcs(kStart) + "\n@100,0\n\nU\n", {}},
  };
}

class OneKeySite : public OneKeyTest, public ::testing::WithParamInterface<AliasCase> {
 protected:
  void SetUp() override {
    OneKeyTest::SetUp();
    if (HasFatalFailure()) return;
    turnSiteUcs(host.db());
    run("ORTHOMODE\n1\n");
  }
  std::string rowOfLine() {
    std::string utf8;
    host::os::textFileToUtf8(install.readFile("R14/ACAD.pgp"), utf8);
    const qv::onekey::PgpAliases a = qv::onekey::readPgpAliases(utf8);
    for (std::size_t i = 0; i < a.aliases.size(); ++i)
      if (a.aliases[i].key == "L") return std::to_string(i);
    return "-1";
  }
};

TEST_P(OneKeySite, TheAliasesCommandDrawsWhereItWasTold) {
  const AliasCase& c = GetParam();
  std::string error;
  host.runScript("OneKey\n#dialog 129\n#select 1000 " + rowOfLine() + "\n#click 1\n" + c.answers,
                 &error);
  const std::string said = host.takeOutput();
  EXPECT_NE(said.find(" L : LINE\n"), std::string::npos) << said;
  EXPECT_TRUE(qvtest::SameLines(lines(), c.lines, 1e-6)) << said;
}

INSTANTIATE_TEST_SUITE_P(UcsTurnedAtSiteWithOrtho, OneKeySite, ::testing::ValuesIn(aliasCases()),
                         [](const ::testing::TestParamInfo<AliasCase>& info) {
                           return "row" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace libtest
