#include "symbols/symdraw1/tests/symdraw1_fixture.h"

#include <cmath>

#include "host/db/database.h"
#include "host/db/text.h"

namespace symdraw1test {

void SymDraw1Test::SetUp() {
  ASSERT_EQ(host.load("Qv90SymDraw2"), "");
  ASSERT_EQ(host.load("Qv90SymDraw1"), "");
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
