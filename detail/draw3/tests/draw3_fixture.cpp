/*
 * Loads the module for a test and gives the tests plain copies of what a command left behind.
 * SetUp loads Qv90Draw3 and TearDown reports the dialog faults; texts() copies the texts in model
 * space order, and the Info files go through code page 949 both ways.
 */
#include "detail/draw3/tests/draw3_fixture.h"

#include <cmath>

#include "host/db/database.h"
#include "host/db/text.h"
#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "runtime/text_style_helpers.h"

namespace draw3test {

void Draw3Test::SetUp() {
  ASSERT_EQ(host.load("Qv90Draw3"), "");
}

void Draw3Test::TearDown() {
  endPlaying();
}

void Draw3Test::reloadDraw3() {
  // Unloading first makes the module start from its defaults, so settings of an earlier run in the
  // same test are gone.
  ASSERT_EQ(host.modules().unload("Qv90Draw3"), host::ErrorStatus::eOk);
  ASSERT_EQ(host.load("Qv90Draw3"), "");
}

std::vector<TextShape> Draw3Test::texts() {
  std::vector<TextShape> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    if (id.isErased()) continue;
    const auto* t = dynamic_cast<const host::db::Text*>(host.db().peek(id));
    if (!t) continue;
    TextShape s;
    s.text = t->textString();
    s.layer = t->layer();
    s.style = host.db().recordName(t->textStyle());
    s.position = t->position();
    s.alignment = t->alignmentPoint();
    s.height = t->height();
    s.rotation = t->rotation() * 180 / M_PI;
    s.horizontal = static_cast<int>(t->horizontalMode());
    s.vertical = static_cast<int>(t->verticalMode());
    s.color = t->colorIndex();
    out.push_back(s);
  }
  return out;
}

void Draw3Test::writeInfo(const std::string& name, const std::string& utf8) {
  std::string bytes;
  host::os::utf8ToCp949(utf8, bytes);
  install.writeFile("Info/" + name, bytes);
}

std::string Draw3Test::readInfo(const std::string& name) {
  std::string utf8;
  host::os::cp949ToUtf8(install.readFile("Info/" + name), utf8);
  return utf8;
}

void Draw3Test::makeStyle(const std::string& name, double height) {
  // The current style is put back at the end, since making a style may change it.
  const std::string saved = sysString("TEXTSTYLE");
  ASSERT_EQ(CreateTextStyle(name, "romans.shx", "whgtxt.shx"), host::ErrorStatus::eOk);
  if (height > 0) {
    // Name, fonts and height are answered, the remaining prompts get Enter.
    run("-style\n" + name + "\nromans,whgtxt\n" + std::to_string(height) + "\n\n\n\n\n\n");
  }
  setString("TEXTSTYLE", saved);
}

}  // namespace draw3test
