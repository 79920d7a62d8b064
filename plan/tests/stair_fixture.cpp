#include "plan/tests/stair_fixture.h"

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/lwpolyline.h"
#include "host/db/text.h"
#include "runtime/layer_variants.h"

namespace plantest {

namespace {

bool carriesNonSlip(host::db::ObjectId id) {
  host::db::TypedValues data;
  if (host::db::entget(id, data, {"ASC_NSLIP"}) != host::ErrorStatus::eOk) return false;
  for (const auto& v : data)
    if (v.code == 1000 && v.isString() && v.str() == "AUTOSCALE") return true;
  return false;
}

}  // namespace

void StairTest::SetUp() {
  ASSERT_EQ(host.load("Qv90Draw1"), "");
  stairLayer = LookupLahLayer("C15");
  symbolLayer = LookupLahLayer("C20");
  textLayer = LookupLahLayer("C17");
  workLayer = LookupLahLayer("C03");
}

std::string StairTest::stair(const std::string& dialogActions, const std::string& answers) {
  const std::string script = "#dialog 143\n" + dialogActions + "#close 1\n";
  std::string out = run(script + "QvStairPlanDraw\n" + answers);
  auto& presenter = host.presenter();
  EXPECT_FALSE(presenter.failed()) << (presenter.errors().empty() ? "" : presenter.errors()[0]);
  EXPECT_EQ(presenter.pending(), 0u);
  return out;
}

std::string StairTest::typeActions(int viewRadio, int type) {
  std::string actions = "#click 595\n#dialog 142\n";
  if (viewRadio) actions += "#click " + std::to_string(viewRadio) + "\n";
  return actions + "#click " + std::to_string(595 + type) + "\n";
}

std::vector<StairPline> StairTest::stairPlines() {
  std::vector<StairPline> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* p = dynamic_cast<const host::db::LwPolyline*>(host.db().peek(id));
    if (!p || id.isErased()) continue;
    StairPline pl{p->layer(), {}, {}, p->isClosed(), carriesNonSlip(id)};
    for (const auto& v : p->vertices()) {
      pl.points.push_back({v.pt.x, v.pt.y, 0});
      pl.bulges.push_back(v.bulge);
    }
    out.push_back(pl);
  }
  return out;
}

std::vector<StairText> StairTest::texts() {
  std::vector<StairText> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* t = dynamic_cast<const host::db::Text*>(host.db().peek(id));
    if (!t || id.isErased()) continue;
    out.push_back({t->layer(), t->textString(), t->alignmentPoint(), t->height(),
                   t->horizontalMode() == host::db::TextHorzMode(4)});
  }
  return out;
}

int StairTest::nonSlipMarked() {
  int n = 0;
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    n += !id.isErased() && carriesNonSlip(id);
  return n;
}

}  // namespace plantest
