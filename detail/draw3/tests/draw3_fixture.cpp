#include "detail/draw3/tests/draw3_fixture.h"

#include <cmath>

#include "host/db/database.h"
#include "host/db/text.h"
#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "runtime/text_style_helpers.h"

namespace draw3test {

int PlayingPresenter::runModal(host::ui::DialogView& dialog) {
  shown.push_back(dialog.name());
  if (steps_.empty()) {
    errors.push_back("unexpected dialog " + dialog.name());
  } else {
    auto step = std::move(steps_.front());
    steps_.pop_front();
    if (step.first != dialog.name())
      errors.push_back("expected " + step.first + ", got " + dialog.name());
    auto* dcl = dynamic_cast<host::ui::DclDialog*>(&dialog);
    if (dcl && step.second) step.second(*dcl);
  }
  if (!dialog.isEnded()) dialog.close(host::ui::IDCANCEL);
  return dialog.endCode();
}

int PlayingPresenter::messageBox(const std::string& text, const std::string&, int) {
  messages.push_back(text);
  return host::ui::IDOK;
}

bool PlayingPresenter::colorDialog(int, bool, int& color) {
  if (colorAnswer < 0) return false;
  color = colorAnswer;
  return true;
}

host::ui::ControlView Tile(const host::ui::DialogView& dialog, const std::string& key) {
  for (const host::ui::ControlView& c : dialog.controls())
    if (c.key == key) return c;
  ADD_FAILURE() << "no tile " << key;
  return {};
}

void Draw3Test::SetUp() {
  ASSERT_EQ(host.load("Qv90Draw3"), "");
}

void Draw3Test::TearDown() {
  host::ui::setPresenter(&host.presenter());
  for (const std::string& e : user.errors)
    ADD_FAILURE() << e;
}

void Draw3Test::reloadDraw3() {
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
  const std::string saved = sysString("TEXTSTYLE");
  ASSERT_EQ(CreateTextStyle(name, "romans.shx", "whgtxt.shx"), host::ErrorStatus::eOk);
  if (height > 0) {
    run("-style\n" + name + "\nromans,whgtxt\n" + std::to_string(height) + "\n\n\n\n\n\n");
  }
  setString("TEXTSTYLE", saved);
}

void Draw3Test::setReal(const char* name, double value) {
  host.session().sysvars().set(host.session().currentDocument(), name,
                               host::db::TypedValue(5001, value));
}

std::string Draw3Test::play(const std::string& script) {
  host::ui::setPresenter(&user);
  std::string out = run(script);
  host::ui::setPresenter(&host.presenter());
  return out;
}

}  // namespace draw3test
