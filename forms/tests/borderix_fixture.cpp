/*
 * Drives the drawing form module inside a headless host and reads back what it did. A test first
 * puts form drawings, registry values and box files in place, then runs script steps against
 * window 101, and last compares controls, stored values and model-space entities. Inputs have to
 * be there before the command or click that reads them. Host output gathers until it is taken, so
 * each reading holds only the text since the one before.
 */
#include "forms/tests/borderix_fixture.h"

#include <fstream>
#include <sstream>

#include "forms/borderix_settings.h"
#include "forms/form_box_file.h"
#include "host/db/block_reference.h"
#include "host/db/text.h"
#include "host/editor/session.h"

namespace formstest {

namespace fs = std::filesystem;

void BorderixTest::SetUp() {
  FormsTest::SetUp();
  installModule(install.root(), "QvPlanvel");
  ASSERT_EQ(host.load("QvBorderix"), "");
  fs::create_directories(forms());
  // Drops what loading printed, so that the first output a test reads is its own.
  host.takeOutput();
}

// Only the .dxf is written although the returned path ends in .dwg, so inserting such a form
// relies on the module taking the .dxf beside it.
std::string BorderixTest::makeForm(const std::string& title, double w, double h) {
  std::ostringstream dxf;
  dxf << "0\nSECTION\n2\nHEADER\n9\n$INSBASE\n10\n0.0\n20\n0.0\n30\n0.0\n0\nENDSEC\n"
      << "0\nSECTION\n2\nENTITIES\n";
  if (w > 0) {
    // Four sides from the origin, then the diagonal; with the defaults that last line runs from
    // 0,0 to 420,297.
    const double pts[][4] = {{0, 0, w, 0}, {w, 0, w, h}, {w, h, 0, h}, {0, h, 0, 0}, {0, 0, w, h}};
    for (const auto& p : pts)
      dxf << "0\nLINE\n8\n0\n10\n"
          << p[0] << "\n20\n"
          << p[1] << "\n30\n0.0\n11\n"
          << p[2] << "\n21\n"
          << p[3] << "\n31\n0.0\n";
  }
  dxf << "0\nENDSEC\n0\nEOF\n";
  std::ofstream(forms() / (title + ".dxf")) << dxf.str();
  return (forms() / (title + ".dwg")).string();
}

void BorderixTest::registerForms(const std::vector<std::string>& slots,
                                 const std::string& current) {
  CRegistrySettings& r = qv::forms::borderixSettings();
  // Slots left by an earlier, longer call are not erased, so Count has to bound the list.
  for (std::size_t i = 0; i < slots.size(); ++i)
    r.WriteString("FormList", "Form" + std::to_string(i), slots[i]).report();
  r.WriteInt("FormList", "Count", int(slots.size())).report();
  r.WriteString("FormList", "CurForm", current).report();
}

std::string BorderixTest::formSlot(int slot) {
  return qv::forms::borderixSettings().ReadString("FormList", "Form" + std::to_string(slot),
                                                  "<none>");
}

int BorderixTest::formCount() {
  return qv::forms::borderixSettings().ReadInt("FormList", "Count", -1);
}

std::string BorderixTest::currentForm() {
  return qv::forms::borderixSettings().ReadString("FormList", "CurForm", "<none>");
}

void BorderixTest::writeBoxes(const std::string& formPath, const std::string& lines) {
  // Replaces the whole file; the lines bring their own line ends.
  std::ofstream(qv::forms::formBoxFileOf(formPath)) << "[FORM]\r\n" << lines;
}

host::ui::Dialog* BorderixTest::window() {
  for (host::ui::DialogView* v : host.presenter().windows())
    if (v->name() == "101") return dynamic_cast<host::ui::Dialog*>(v);
  return nullptr;
}

host::ui::ControlView BorderixTest::control(int id) {
  if (host::ui::Dialog* w = window())
    for (const host::ui::ControlView& c : w->controls())
      if (c.key == std::to_string(id)) return c;
  // Reached with no window open as well; the test goes on with an empty view.
  ADD_FAILURE() << "no control " << id;
  return {};
}

// The steps must end with a newline because "#end" follows directly: "#click 1\n" becomes "#window
// 101\n#click 1\n#end\n\n".
std::string BorderixTest::act(const std::string& steps, const std::string& after) {
  std::string error;
  // A line after the block, so that what the window posts runs before the script ends.
  EXPECT_TRUE(
      host.runScript("#window 101\n" + steps + "#end\n" + (after.empty() ? "\n" : after), &error))
      << error;
  EXPECT_FALSE(host.presenter().failed())
      << (host.presenter().errors().empty() ? "" : host.presenter().errors().front());
  return host.takeOutput();
}

std::vector<BorderixTest::Title> BorderixTest::titles() {
  std::vector<Title> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    if (const auto* t = host::db::objectCast<host::db::Text>(host.db().peek(id));
        t && std::string_view(t->dxfName()) == "TEXT")
      out.push_back({t->textString(), int(t->horizontalMode()), int(t->verticalMode()),
                     t->position(), t->alignmentPoint(), t->height()});
  return out;
}

std::vector<BorderixTest::Reference> BorderixTest::references() {
  std::vector<Reference> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    if (const auto* r = host::db::objectCast<host::db::BlockReference>(host.db().peek(id)))
      out.push_back({host.db().recordName(r->blockTableRecord()), r->scaleFactors().x, r->layer(),
                     r->position()});
  return out;
}

}  // namespace formstest
