// The example drafting script run again at site coordinates far from the origin draws the same
// entities in the same order, each moved by the offset, with the same lengths, angles, texts
// and computed values (room areas, the site table, dimension measurements).
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"
#include "walls/tests/example_plan_modules.h"
#include "walls/tests/site_script.h"

namespace walltest {
namespace {

// Draws the example plan on separate hosts, once from the script as it stands and once for each
// offset from the script rewritten by MoveScript, then compares the model spaces entity by entity.
// The drawing at the origin is made once and shared by the offset cases. Entities are paired by
// their place in model space, so a change in drawing order counts as a difference. compareEntity
// returns its findings as text, so one run can report several entities.
struct DrawnEntity {
  host::db::TypedValues groups;
};

std::string planScript() {
  std::ifstream in(QV_EXAMPLES_DIR "/plan.scr");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a script on a fresh host with the example's modules; the model space's entity lists.
std::vector<DrawnEntity> drawPlan(const std::string& script) {
  qvtest::TempInstall install;
  qvtest::HeadlessHost host;
  // EXPECT, since ASSERT needs a function returning void; after a failure the run goes on and
  // returns whatever was drawn.
  EXPECT_EQ(LoadExamplePlanModules(host, install.root()), "");
  std::string error;
  EXPECT_TRUE(host.runScript(script, &error)) << error;
  std::vector<DrawnEntity> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    if (id.isErased()) continue;
    DrawnEntity e;
    EXPECT_EQ(host::db::entget(id, e.groups), host::ErrorStatus::eOk);
    out.push_back(std::move(e));
  }
  return out;
}

// Groups 10 to 18 are points in world or object coordinates, except these directions and a
// hatch's first group 10, its elevation.
bool isDirection(const std::string& kind, int code, bool firstTen) {
  // A hatch's later groups 10 are ordinary points and do move, hence the flag for the first one.
  return (code == 11 &&
          (kind == "MTEXT" || kind == "ELLIPSE" || kind == "XLINE" || kind == "RAY")) ||
         (code == 10 && firstTen && kind == "HATCH");
}

// The tolerance grows with the coordinate, as a double's spacing does: 0.1 at 1e8, but never below
// 1e-9.
bool nearCoordinate(double moved, double expected) {
  return std::abs(moved - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
}

// "" when `moved` is `original` moved by (dx, dy), else what differs.
std::string compareEntity(const DrawnEntity& original, const DrawnEntity& moved, double dx,
                          double dy) {
  using host::db::TypedValue;
  std::vector<const TypedValue*> a, b;
  // Handles and ids belong to the database that made them, so they cannot match between two hosts.
  // Both lists pass the same filter, which keeps them aligned by index. The results point into the
  // entities' own groups.
  auto own = [](const host::db::TypedValues& list, std::vector<const TypedValue*>& out) {
    for (const TypedValue& v : list)
      if (v.code >= 0 && v.code != 5 && v.code != 102 && !v.isId() && !v.isHandle())
        out.push_back(&v);
  };
  own(original.groups, a);
  own(moved.groups, b);
  const TypedValue* kindGroup = host::db::findGroup(original.groups, 0);
  const std::string kind = kindGroup ? kindGroup->str() : "";
  std::ostringstream diff;
  // At the default six digits, coordinates near 1e8 would print alike and hide the difference.
  diff.precision(17);
  if (a.size() != b.size()) {
    diff << kind << ": " << a.size() << " groups against " << b.size();
    return diff.str();
  }
  bool firstTen = true;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const TypedValue& p = *a[i];
    const TypedValue& q = *b[i];
    // The branches below pick the accessor by p's type and use it on q too, so the types must
    // agree first.
    if (p.code != q.code || p.value.index() != q.value.index()) {
      diff << kind << ": group " << p.code << " against " << q.code;
      return diff.str();
    }
    if (p.isPoint()) {
      // With dx 3.7e7, a line's start x of 250 is expected at 37000250, while an MTEXT's group 11
      // must stay as it was. Z never moves.
      const bool moves = p.code >= 10 && p.code <= 18 && !isDirection(kind, p.code, firstTen);
      // Cleared only after the test above, which still needs to know that this is the first group
      // 10.
      if (p.code == 10) firstTen = false;
      const auto pp = p.point(), qp = q.point();
      const double ex = pp.x + (moves ? dx : 0), ey = pp.y + (moves ? dy : 0);
      const bool same =
          moves ? nearCoordinate(qp.x, ex) && nearCoordinate(qp.y, ey) && nearCoordinate(qp.z, pp.z)
                : std::abs(qp.x - ex) <= 1e-6 && std::abs(qp.y - ey) <= 1e-6 &&
                      std::abs(qp.z - pp.z) <= 1e-6;
      if (!same)
        diff << kind << ": group " << p.code << " (" << pp.x << ", " << pp.y << ", " << pp.z
             << ") moved to (" << qp.x << ", " << qp.y << ", " << qp.z << ")\n";
    } else if (p.isDouble()) {
      if (std::abs(p.real() - q.real()) > 1e-6)
        diff << kind << ": group " << p.code << " " << p.real() << " against " << q.real() << "\n";
    } else if (p.isString()) {
      if (p.str() != q.str())
        diff << kind << ": group " << p.code << " \"" << p.str() << "\" against \"" << q.str()
             << "\"\n";
    } else if (p.isInt()) {
      if (p.integer() != q.integer())
        diff << kind << ": group " << p.code << " " << p.integer() << " against " << q.integer()
             << "\n";
    }
  }
  return diff.str();
}

class ExamplePlanAtSite : public ::testing::TestWithParam<std::pair<double, double>> {
 protected:
  // Runs once before the suite's first case, so the unmoved plan is not drawn again for each
  // offset.
  static void SetUpTestSuite() { atOrigin = new std::vector<DrawnEntity>(drawPlan(planScript())); }
  static void TearDownTestSuite() {
    delete atOrigin;
    atOrigin = nullptr;
  }
  static std::vector<DrawnEntity>* atOrigin;
};
std::vector<DrawnEntity>* ExamplePlanAtSite::atOrigin = nullptr;

// Only absolute points shift: -1500 becomes -100001500, while comments, # lines, @ answers, the
// text height, a run of four numbers and the quoted list stay. In Lisp, x and y are wrapped in a
// sum, so computed values move too.
TEST(MoveScript, MovesAbsolutePointAnswersAndLispPoints) {
  const std::string script =
      "; 1,2 in a comment\n"
      "#set 648 20,30\n"
      "line 0,-1500 0,9900 \n"
      "@100,0\n"
      "text j mc 3000,4200 300 0 침실 1\n"
      "5,6,7\n"
      "1,2,3,4\n"
      "A\n"
      "(command \"line\" (list (- (car c) 250.0) -2350.0) (list 1 2 3) \"\")\n"
      "(setq p '(4 5))\n";
  EXPECT_EQ(MoveScript(script, 1e8, -1e8),
            "; 1,2 in a comment\n"
            "#set 648 20,30\n"
            "line 100000000,-100001500 100000000,-99990100 \n"
            "@100,0\n"
            "text j mc 100003000,-99995800 300 0 침실 1\n"
            "100000005,-99999994,7\n"
            "1,2,3,4\n"
            "A\n"
            "(command \"line\" (list (+ (- (car c) 250.0) 100000000) (+ -2350.0 -100000000)) "
            "(list (+ 1 100000000) (+ 2 -100000000) 3) \"\")\n"
            "(setq p '(4 5))\n");
}

TEST_P(ExamplePlanAtSite, DrawsTheSameEntitiesMovedByTheOffset) {
  const auto [dx, dy] = GetParam();
  // Two empty drawings would otherwise compare as equal.
  ASSERT_FALSE(atOrigin->empty());
  const std::vector<DrawnEntity> moved = drawPlan(MoveScript(planScript(), dx, dy));
  // Must stop here on a mismatch, as the loop indexes both lists by one counter.
  ASSERT_EQ(moved.size(), atOrigin->size());
  for (std::size_t i = 0; i < moved.size(); ++i) {
    const std::string diff = compareEntity((*atOrigin)[i], moved[i], dx, dy);
    EXPECT_EQ(diff, "") << "entity " << i;
  }
}

// Unequal x and y, and one negative, so that swapped axes or a lost sign would show.
INSTANTIATE_TEST_SUITE_P(Offsets, ExamplePlanAtSite,
                         ::testing::Values(std::pair{3.7e7, 8.1e7}, std::pair{1e8, -1e8}));

}  // namespace
}  // namespace walltest
