/*
 * Puts TEXT and MTEXT straight into the database of a headless host and reads model space back as
 * plain records, so a test compares values and not entities. Editor runs go through one script in
 * which the dialog's directives stand ahead of the command that opens it. SetUp must have loaded
 * the module before such a run.
 */
#include "text/tests/text_edit_fixture.h"

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/mtext.h"
#include "host/db/text.h"
#include "host/editor/session.h"

namespace scribepadtest {

void TextEditTest::SetUp() {
  ASSERT_EQ(host.load("SCRIBEPAD"), "");
}

host::db::ObjectId TextDrawingTest::text(const std::string& s, double x, double y, double height,
                                         int horizontal, double rotation) {
  // For a mode other than 0 the given point is the alignment point, and adjustAlignment, called
  // last, derives the start from it: right-aligned text at x = 1000 starts left of 1000.
  auto t = std::make_unique<host::db::Text>(Point3d(x, y, 0), s, height, rotation);
  t->setDatabaseDefaults(host.db());
  t->setHorizontalMode(static_cast<host::db::TextHorzMode>(horizontal));
  t->setAlignmentPoint({x, y, 0});
  t->adjustAlignment();
  host::db::ObjectId id;
  // The database takes ownership here, so t is empty afterwards. EXPECT is used because ASSERT
  // cannot stand in a function that returns a value.
  EXPECT_EQ(host.db().appendEntity(std::move(t), id), host::ErrorStatus::eOk);
  return id;
}

host::db::ObjectId TextDrawingTest::mtext(const std::string& contents, double x, double y,
                                          int attachment) {
  auto m = std::make_unique<host::db::MText>();
  m->setDatabaseDefaults(host.db());
  m->setLocation({x, y, 0});
  m->setContents(contents);
  m->setTextHeight(250);
  m->setAttachment(attachment);
  host::db::ObjectId id;
  EXPECT_EQ(host.db().appendEntity(std::move(m), id), host::ErrorStatus::eOk);
  return id;
}

std::vector<TextSeen> TextDrawingTest::texts() {
  std::vector<TextSeen> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    // Erased entities can still be listed; skipping them lets a test prove a deletion by the size
    // of the result.
    if (id.isErased()) continue;
    const host::db::DbObject* o = host.db().peek(id);
    TextSeen seen;
    if (const auto* t = host::db::objectCast<host::db::Text>(o)) {
      seen = {"TEXT",         t->textString(),     t->layer(),
              t->position(),  t->alignmentPoint(), t->height(),
              t->rotation(),  t->widthFactor(),    int(t->horizontalMode()),
              t->colorIndex()};
    } else if (const auto* m = host::db::objectCast<host::db::MText>(o)) {
      // Location fills both points and the mode is fixed at 0, so an MTEXT's attachment does not
      // show in the record.
      seen = {"MTEXT",
              m->contents(),
              m->layer(),
              m->location(),
              m->location(),
              m->textHeight(),
              m->rotation(),
              1,
              0,
              m->colorIndex()};
    } else {
      continue;
    }
    out.push_back(seen);
  }
  return out;
}

std::string TextEditTest::edit(const std::string& directives, const std::string& answers) {
  // Directives must be empty or end in a newline, or the click would join their last line. Empty
  // ones accept the editor just as it opened.
  return run("#dialog 108\n" + directives + "#click 1\nTextEdit\n" + answers);
}

}  // namespace scribepadtest
