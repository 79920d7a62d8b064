// The two builds of the area in pyeong as the host loads them: the older one measures only
// lightweight polylines, and the build whose "Hanmet" was registered last answers the name,
// whichever is loaded first.
#include <gtest/gtest.h>

#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/lwpolyline.h"
#include "host/editor/modules.h"
#include "host/ui/scripted_presenter.h"
#include "testing/drawing_test.h"

namespace calctest {
namespace {

class HanmetModules : public qvtest::DrawingTest {
 protected:
  bool script(const std::string& lines) {
    std::string error;
    const bool ok = host.runScript(lines, &error);
    EXPECT_TRUE(ok) << error << host.takeOutput();
    EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
    return ok;
  }
  int shown(const std::string& dialog) {
    const auto& log = host.presenter().log();
    return static_cast<int>(std::count(log.begin(), log.end(), dialog));
  }
};

TEST_F(HanmetModules, TheOlderBuildTakesLightweightPolylinesOnly) {
  ASSERT_EQ(host.load("Hanmet"), "");
  host::db::ObjectId id;
  host.db().appendEntity(std::make_unique<host::db::Circle>(host::geom::Point3d(0, 0, 0), 1000),
                         id);
  auto square = std::make_unique<host::db::LwPolyline>();
  for (const host::geom::Point2d p :
       {host::geom::Point2d(5000, 0), {9000, 0}, {9000, 3000}, {5000, 3000}})
    square->addVertex(p);
  square->setClosed(true);
  host.db().appendEntity(std::move(square), id);
  script("Hanmet\n#dialog 200\n#click 201\n1000,0\n9000,1500\n#click 1\n0,0\n");
  const std::string out = host.takeOutput();
  EXPECT_NE(out.find("\n>> Area Py..."), std::string::npos);
  EXPECT_EQ(qvtest::Occurrences(out, "\nSelect Polyline : "), 2u) << out;
  EXPECT_EQ(qvtest::Occurrences(out, "\nInvalid Entity..."), 1u) << out;
  EXPECT_EQ(shown("dialog 200 \"Area Py\" shown"), 1);
  EXPECT_EQ(count("TEXT"), 2);
  EXPECT_EQ(host.lisp("(cdr (assoc 1 (entget (entlast))))"), "\"면적(PY) : 3.63\"");
  // The group goes and comes back through the module's exports.
  auto* remove =
      reinterpret_cast<void (*)()>(host.modules().findExport("Hanmet", "HanmetRemoveCommand"));
  auto* add = reinterpret_cast<void (*)()>(host.modules().findExport("Hanmet", "HanmetAddCommand"));
  ASSERT_TRUE(remove && add);
  remove();
  EXPECT_FALSE(host.session().commands().hasGroup("z_QV7ks_Hanmet"));
  add();
  EXPECT_TRUE(host.session().commands().hasGroup("z_QV7ks_Hanmet"));
}

TEST_F(HanmetModules, TheBuildRegisteredLastAnswersHanmet) {
  const struct {
    std::vector<const char*> order;
    const char* answered;
  } cases[] = {
      {{"QvCalcTools", "Hanmet"}, "dialog 200 \"Area Py\" shown"},
      {{"Hanmet", "QvCalcTools"}, "dialog 600 \"Area Py\" shown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order[0]);
    for (const char* module : c.order)
      ASSERT_EQ(host.load(module), "");
    const int before = shown(c.answered);
    script("Hanmet\n#dialog *\n#click 2\n");
    EXPECT_EQ(shown(c.answered), before + 1);
    // The global name of the calculation tools always reaches its own build.
    script("QvHanmet\n#dialog 600\n#click 2\n");
    for (const char* module : c.order)
      host.modules().unload(module);
  }
}

}  // namespace
}  // namespace calctest
