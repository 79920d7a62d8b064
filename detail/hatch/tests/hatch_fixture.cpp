/*
 * Loads both modules before each test and gives the tests shared steps: drawing a closed room,
 * reading an entity's mark, setting the version variable and finding the slide an image tile
 * shows.
 */
#include "detail/hatch/tests/hatch_fixture.h"

#include "host/db/entity_data.h"
#include "host/editor/session.h"

namespace hatchtest {

void HatchTest::SetUp() {
  ASSERT_EQ(host.load("Qv90Draw2"), "");
  ASSERT_EQ(host.load("Qv90Hatch"), "");
}

void HatchTest::reloadHatch() {
  ASSERT_EQ(host.modules().unload("Qv90Hatch"), host::ErrorStatus::eOk);
  ASSERT_EQ(host.load("Qv90Hatch"), "");
}

void HatchTest::room() {
  const Point3d c[] = {{0, 0, 0}, {3000, 0, 0}, {3000, 2000, 0}, {0, 2000, 0}};
  // The modulo closes the room: at i = 3 the end index is 4 % 4 = 0, back at the first corner.
  for (int i = 0; i < 4; ++i)
    line("WALL", c[i], c[(i + 1) % 4]);
}

bool HatchTest::marked(host::db::ObjectId id) {
  host::db::TypedValues data;
  if (host::db::entget(id, data, {"ASC_HATCH"}) != host::ErrorStatus::eOk) return false;
  for (const host::db::TypedValue& v : data)
    if (v.code == 1000 && v.isString() && v.str() == "AUTOSCALE") return true;
  return false;
}

void HatchTest::setVersion(const std::string& text) {
  host.session().sysvars().set(nullptr, "ACADVER", host::db::TypedValue(host::editor::RTSTR, text),
                               true);
}

std::string SlideIn(const host::ui::DclDialog& d, const std::string& key, bool* found) {
  const std::vector<host::ui::DclImageOp>* ops = d.imageOps(key);
  if (found) *found = false;
  if (!ops) return "";
  // Read backwards so the latest slide wins; one with a null slide pointer still returns its name,
  // with found false.
  for (auto it = ops->rbegin(); it != ops->rend(); ++it)
    if (it->kind == host::ui::DclImageOp::Kind::kSlide) {
      if (found) *found = it->slide != nullptr;
      return it->slideName;
    }
  return "";
}

}  // namespace hatchtest
