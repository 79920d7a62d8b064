#include "symbols/symdraw1/tests/symdraw1_fixture.h"

#include <cmath>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/text.h"
#include "rxEntityMakers.h"
#include "rxSymbolTables.h"

namespace symdraw1test {

void SymDraw1Test::SetUp() {
  symtest::SymbolTest::SetUp();
  ASSERT_EQ(host.load("Qv90SymDraw1"), "");
}

host::db::ObjectId SymDraw1Test::userLine(const Point3d& a, const Point3d& b,
                                          const std::string& layer) {
  if (!rxHasLayer(layer)) rxMakeLayer(layer, 5, "CONTINUOUS");
  host::db::ObjectId id;
  EXPECT_EQ(rxMakeLineId(id, a, b, layer, 256), host::ErrorStatus::eOk);
  return id;
}

host::db::ObjectId SymDraw1Test::userCircle(const Point3d& c, double r) {
  if (!rxHasLayer("USER")) rxMakeLayer("USER", 5, "CONTINUOUS");
  host::db::ObjectId id;
  EXPECT_EQ(rxMakeCircleId(id, c, r, "USER", 256), host::ErrorStatus::eOk);
  return id;
}

std::vector<std::string> SymDraw1Test::kindsInOrder() {
  std::vector<std::string> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    if (const auto* e = dynamic_cast<const host::db::Entity*>(host.db().peek(id));
        e && !id.isErased())
      out.push_back(e->dxfName());
  return out;
}

std::string SymDraw1Test::sysString(const char* name) {
  return host.session().sysvars().getString(host.session().currentDocument(), name);
}

TextLook LookOf(qvtest::HeadlessHost& host, const std::string& content) {
  TextLook look;
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    if (const auto* t = dynamic_cast<const host::db::Text*>(host.db().peek(id));
        t && !id.isErased() && t->textString() == content) {
      look.widthFactor = t->widthFactor();
      look.rotation = t->rotation() * 180 / M_PI;
    }
  return look;
}

}  // namespace symdraw1test
