// Box_Text_Draw, Text_Box_Draw and Text_Change: texts framed by a box, new ones, selected ones,
// and each selected one in red while its new string is typed.
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "host/db/database.h"
#include "host/db/mtext.h"
#include "host/db/ocs_transform.h"
#include "host/db/text.h"
#include "host/editor/coord_trans.h"
#include "host/editor/prompts.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/lah_table.h"
#include "rxDatabase.h"
#include "text/letterkit.h"

namespace qv::letterkit {

using host::db::MText;
using host::db::Text;

namespace {

// CMDECHO off and PLINEWID 0 while a box command runs; both as they were after it.
class BoxDrawingVars {
 public:
  // The old values are read in the initializers, before the body overwrites them.
  BoxDrawingVars() : echo_(sysInt("CMDECHO")), width_(sysReal("PLINEWID")) {
    setSysInt("CMDECHO", 0);
    setSysReal("PLINEWID", 0.0);
  }
  // Being a destructor, this runs on each early return of a command, so a cancel at any prompt
  // still restores both variables.
  ~BoxDrawingVars() {
    setSysReal("PLINEWID", width_);
    setSysInt("CMDECHO", echo_);
  }
  // A copy would restore the variables a second time, perhaps after they had been changed again.
  BoxDrawingVars(const BoxDrawingVars&) = delete;
  BoxDrawingVars& operator=(const BoxDrawingVars&) = delete;

 private:
  int echo_;
  double width_;
};

// The pattern must take exactly one double. A result over 159 characters is cut, not written past
// the buffer.
std::string format3(const char* pattern, double value) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// A real that replaces `value`; Enter keeps it. False on cancel.
bool askReal(const char* pattern, double& value) {
  double answer = value;
  const int rc = host::editor::getReal(format3(pattern, value), answer);
  // Only a typed number is stored. Enter gives RTNONE, which counts as success and leaves the old
  // value.
  if (rc == host::RTNORM) value = answer;
  return rc == host::RTNORM || rc == host::RTNONE;
}

// A TEXT of `s` at `ucsPoint` turned `ucsAngle` in the current UCS, in the current style and
// size; null when it could not be added.
ObjectId addText(const std::string& s, const Point3d& ucsPoint, double ucsAngle) {
  host::db::Database* db = rxWorkingDatabase();
  if (!db) return {};
  const host::geom::CoordSystem ucs = host::editor::currentUcs();
  const host::geom::Vector3d normal = ucs.zAxis();
  auto text = std::make_unique<Text>();
  text->setDatabaseDefaults(*db);
  text->setTextDefaults(*db);
  text->setTextString(s);
  text->setNormal(normal);
  // A TEXT stores its position in the coordinates of its own normal, so the point goes from the
  // UCS to the world and from there to that system.
  text->setPosition(host::geom::wcsToOcs(ucs.toWorld(ucsPoint), normal));
  // The angle goes the same way as a direction: a turn of 90 degrees is the UCS vector (0, 1, 0),
  // whose angle is then measured about the normal.
  text->setRotation(
      host::db::ocsAngleOf(ucs.vectorToWorld({std::cos(ucsAngle), std::sin(ucsAngle), 0}), normal));
  ObjectId id;
  if (db->appendEntity(std::move(text), id) != host::ErrorStatus::eOk) return {};
  return id;
}

// The box of a text just made, with the shared margins.
void frameNewText(ObjectId id) {
  Text* text = nullptr;
  host::db::Database* db = rxWorkingDatabase();
  if (!db || db->open(text, id, host::db::OpenMode::kForRead) != host::ErrorStatus::eOk) return;
  BoxCorners corners;
  // The callback is offered the text height but ignores it, as these margins are fixed lengths.
  const bool framed = boxAround(
      *text, [](double) { return boxMargins(); }, corners);
  const host::geom::Vector3d normal = text->normal();
  // The normal is copied and the text closed before drawing, so the text is not held open while
  // the box is made.
  text->close();
  if (framed) drawBox(corners, normal);
}

void boxTextDraw() {
  BoxDrawingVars vars;
  // A reference, so margins typed here are still in force at the next text and in later box
  // commands.
  Margins& m = boxMargins();
  char intro[200];
  std::snprintf(intro, sizeof intro, "\n여백[수평(%.3lf),수직(%.3lf)]/문자높이(%.2lf)",
                m.horizontal, m.vertical, sysReal("TEXTSIZE"));
  print(intro);
  for (;;) {
    Point3d at;
    // Repeated before each getPoint, since initGet holds for the next input only. With arbitrary
    // text allowed, any typed word arrives as RTKWORD, and one that is not Z, V or H just brings
    // the prompt back.
    host::editor::initGet(host::editor::kArbitraryText, "Z V H");
    const int rc =
        host::editor::getPoint(nullptr, "\n수평여백(Z)/수직여백(V)/문자높이(H)/<위치>: ", at);
    if (rc == host::RTKWORD) {
      std::string word;
      host::editor::getInput(word);
      if (word == "Z" || word == "z") {
        if (!askReal("\n수평여백<%.3lf>: ", m.horizontal)) return;
      } else if (word == "V" || word == "v") {
        if (!askReal("\n수직여백<%.3lf>: ", m.vertical)) return;
      } else if (word == "H" || word == "h") {
        double size = sysReal("TEXTSIZE");
        if (!askReal("\n문자높이<%.3lf>: ", size)) return;
        // The height goes straight into TEXTSIZE, where addText picks it up through the text
        // defaults; it stays changed after the command.
        setSysReal("TEXTSIZE", size);
      }
      continue;
    }
    // Enter and cancel both end the command here; texts already drawn stay.
    if (rc != host::RTNORM) return;
    std::string s;
    if (host::editor::getString(true, "\n문자열: ", s) != host::RTNORM || trimBlanks(s).empty())
      return;
    double angle = 0;
    // The text's point is the base, so the angle can also be shown by a second point.
    const int angleRc = host::editor::getAngle(&at, "\n각도<0>: ", angle);
    if (angleRc == host::RTNONE)
      angle = 0;
    else if (angleRc != host::RTNORM)
      return;
    const ObjectId id = addText(s, at, angle);
    if (!id.isNull()) frameNewText(id);
  }
}

void textBoxDraw() {
  Margins& m = boxMargins();
  // Each answer is stored as it is given: a cancel at the second prompt leaves the first margin
  // changed.
  if (!askReal("\n수평여백<%.3lf>: ", m.horizontal) || !askReal("\n수직여백<%.3lf>: ", m.vertical))
    return;
  TextSelection texts;
  if (texts.empty()) return;
  // Set only once there are texts to frame, so the early returns above never touch the variables.
  BoxDrawingVars vars;
  const MarginsOf shared = [](double) { return boxMargins(); };
  forEachText(
      texts, false,
      [&](Text& t) {
        BoxCorners corners;
        if (boxAround(t, shared, corners)) drawBox(corners, t.normal());
        return true;
      },
      [&](MText& t) {
        BoxCorners corners;
        if (boxAround(t, shared, corners)) drawBox(corners, t.normal());
        return true;
      });
}

// One text of Text_Change: its red box while its new string is asked; false on cancel.
template <class T>
bool changeOne(T& text, const BoxCorners* corners, const std::string& current, bool mtext) {
  // A null id stands for no box, either because no corners were found or because nothing was
  // drawn; the prompt follows all the same.
  ObjectId box = corners ? drawBox(*corners, text.normal()) : ObjectId();
  if (mtext) print("\nMTEXT New Line Code : \\P");
  print("\n현재의 문자열: " + current);
  std::string answer;
  const int rc = host::editor::getString(true, "\n새로운 문자열: ", answer);
  host::db::Database* db = rxWorkingDatabase();
  host::db::Entity* frame = nullptr;
  if (!box.isNull() && db &&
      db->open(frame, box, host::db::OpenMode::kForWrite) == host::ErrorStatus::eOk) {
    // The box goes before the answer is looked at, so a cancel leaves no red frame in the drawing.
    frame->erase();
    frame->close();
  }
  if (rc != host::RTNORM) return false;
  // The text is raised to write only after the prompt. If that fails, this one is skipped, and
  // true lets the others go on.
  if (text.upgradeOpen() != host::ErrorStatus::eOk) return true;
  if (answer.empty()) {
    // An empty answer deletes the text instead of leaving one with no characters.
    text.erase();
  } else if constexpr (std::is_same_v<T, Text>) {
    text.setTextString(answer);
    // The new string has another width, so a text that is not left aligned must have its position
    // worked out again.
    text.adjustAlignment();
  } else {
    text.setContents(answer);
  }
  return true;
}

void textChange() {
  TextSelection texts;
  if (texts.empty()) return;
  // Read before SetCurrentColor changes it; the string form also keeps a colour such as BYLAYER.
  const std::string color = sysString("CECOLOR");
  {
    BoxDrawingVars vars;
    SetCurrentColor(1);
    forEachText(
        texts, false,
        [&](Text& t) {
          BoxCorners corners;
          const bool framed = boxAround(
              t,
              [](double h) {
                // The margin follows the height: a text 2.5 high gets 0.4 * 2.5 = 1.0 on each
                // side.
                return Margins{0.4 * h, 0.4 * h};
              },
              corners);
          return changeOne(t, framed ? &corners : nullptr, t.textString(), false);
        },
        [&](MText& t) {
          BoxCorners corners;
          const bool framed = boxAround(
              t,
              [](double h) {
                // An MTEXT gets a tighter frame: a height of 2.5 gives a margin of 0.25.
                return Margins{0.1 * h, 0.1 * h};
              },
              corners);
          return changeOne(t, framed ? &corners : nullptr, t.contents(), true);
        });
  }
  // A cancel only makes changeOne return false, so this line is still reached and new objects do
  // not stay red.
  setSysString("CECOLOR", color);
}

}  // namespace

}  // namespace qv::letterkit

extern "C" void Box_Text_Draw() {
  qv::runCommand(qv::letterkit::commandFrame("\n>> Box Text Draw.."), qv::letterkit::boxTextDraw);
}

extern "C" void Text_Box_Draw() {
  qv::runCommand(qv::letterkit::commandFrame("\n>> Text Box Draw.."), qv::letterkit::textBoxDraw);
}

extern "C" void Text_Change() {
  qv::runCommand(qv::letterkit::commandFrame("\n>> Text Change.."), qv::letterkit::textChange);
}
