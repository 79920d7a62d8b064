#include "symbols/symdraw1/tests/tag_fixture.h"

#include <cstdio>

#include "host/db/database.h"
#include "host/db/text.h"

namespace tagtest {

Point3d TagTest::startOf(const std::string& content) {
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    if (const auto* t = dynamic_cast<const host::db::Text*>(host.db().peek(id));
        t && !id.isErased() && t->textString() == content)
      return t->position();
  ADD_FAILURE() << "no text " << content;
  return {};
}

void TagTest::makeStyle(const std::string& name, double height) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "(entmake '((0 . \"STYLE\") (2 . \"%s\") (70 . 0) (40 . %.3f) (41 . 1.0) (3 . "
                "\"romans.shx\")))",
                name.c_str(), height);
  host.lisp(buf);
}

}  // namespace tagtest
