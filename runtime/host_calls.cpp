/*
 * Gives the commands short calls into the host session: running commands, picking points, system
 * variables, colour names and dialogs. Callers work in world coordinates; at, typedAt and
 * getWorldPoint convert to and from the UCS where points pass to or from the host. The command
 * overloads and line end in the overload taking tokens, where the snaps are switched off. print
 * tests for a session itself; the command and system variable calls expect one to exist.
 */
#include "runtime/host_calls.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "host/base/interrupt.h"
#include "host/db/database.h"
#include "host/db/typed_value.h"
#include "host/editor/command_calls.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "runtime/color_tools.h"
#include "runtime/dcl_helpers.h"
#include "rxCoordSystems.h"
#include "rxGeometry.h"
#include "rxValueTexts.h"

namespace qv {

namespace {

host::editor::Session& session() {
  return host::editor::Session::current();
}

// Sets a snap variable to 0 for one scope when it is on and readable, and back after.
class SnapOff {
 public:
  // Keeps the pointer, not a copy, so the name must outlive the object; command passes literals.
  explicit SnapOff(const char* name) : name_(name) {
    host::db::TypedValue v;
    host::editor::Session& s = session();
    // Leaves value_ at 0, which tells the destructor that there is nothing to restore.
    if (s.sysvars().get(s.currentDocument(), name, v) != host::ErrorStatus::eOk) return;
    value_ = s.sysvars().getShort(s.currentDocument(), name);
    // An OSMODE of 35 is remembered and set to 0, then the destructor sets 35 again.
    if (value_ != 0) setSysInt(name, 0);
  }
  ~SnapOff() {
    if (value_ != 0) setSysInt(name_, value_);
  }
  SnapOff(const SnapOff&) = delete;
  SnapOff& operator=(const SnapOff&) = delete;

 private:
  const char* name_;
  int value_ = 0;
};

}  // namespace

bool stopRequested() {
  return host::pendingInterrupt() != 0;
}

void print(std::string_view text) {
  if (host::editor::Session::exists()) session().print(text);
}

int command(std::vector<InputToken> answers, Snaps snaps) {
  if (snaps == Snaps::kKept) return session().command(std::move(answers));
  // As locals these last until the command call below has returned, and are restored on each way
  // out, OSMODE first.
  SnapOff ortho("ORTHOMODE");
  SnapOff osmode("OSMODE");
  return session().command(std::move(answers));
}

int command(const std::vector<std::string>& words, Snaps snaps) {
  std::vector<InputToken> answers;
  answers.reserve(words.size());
  for (const std::string& w : words)
    answers.push_back(word(w));
  return command(std::move(answers), snaps);
}

int line(const Point3d& a, const Point3d& b, Snaps snaps) {
  return command({word("line"), at(a), at(b), enter()}, snaps);
}

int finishCommand() {
  host::editor::CommandCalls& calls = session().commandCalls();
  // With no command pending there is nothing to finish, and that counts as success.
  return calls.pending() ? calls.finishFromOuterInput() : host::RTNORM;
}

host::db::ObjectId lastEntity() {
  host::db::Database* db = session().workingDatabase();
  return db ? db->lastEntity() : host::db::ObjectId();
}

Point3d toUcs(const Point3d& world) {
  Point3d out = world;
  rxWcsToUcs(world, out, false);
  return out;
}

Point3d toWorld(const Point3d& ucs) {
  Point3d out = ucs;
  rxUcsToWcs(ucs, out, false);
  return out;
}

InputToken at(const Point3d& world) {
  return InputToken::of(toUcs(world));
}

InputToken typedAt(const Point3d& world) {
  const Point3d p = toUcs(world);
  // The point (1, 2.5, 0) of the UCS is typed as "1,2.5,0".
  return word(numberText(p.x) + "," + numberText(p.y) + "," + numberText(p.z));
}

int getWorldPoint(const Point3d* base, const char* prompt, Point3d& out) {
  // The base goes in and the pick comes back in UCS coordinates, so both are converted. out
  // changes on RTNORM alone; after a cancel it keeps the caller's value.
  const Point3d ucsBase = base ? toUcs(*base) : Point3d();
  Point3d picked;
  const int rc = host::editor::getPoint(base ? &ucsBase : nullptr, prompt, picked);
  if (rc == host::RTNORM) out = toWorld(picked);
  return rc;
}

std::string numberText(double value, Digits digits) {
  char buf[64];
  // Fifteen digits hide the binary rounding: 0.1 gives "0.1", while 25 digits give
  // "0.1000000000000000055511151".
  if (digits == Digits::kShort)
    std::snprintf(buf, sizeof buf, "%.15g", value);
  else
    std::snprintf(buf, sizeof buf, "%.25g", value);
  return buf;
}

int sysInt(const char* name) {
  host::editor::Session& s = session();
  return s.sysvars().getShort(s.currentDocument(), name, 0);
}

double sysReal(const char* name) {
  host::editor::Session& s = session();
  return s.sysvars().getReal(s.currentDocument(), name, 0);
}

std::string sysString(const char* name) {
  host::editor::Session& s = session();
  return s.sysvars().getString(s.currentDocument(), name);
}

Point3d sysPoint(const char* name) {
  host::editor::Session& s = session();
  return s.sysvars().getPoint(s.currentDocument(), name);
}

int setSysValue(const char* name, const host::db::TypedValue& value) {
  host::editor::Session& s = session();
  return s.sysvars().set(s.currentDocument(), name, value) == host::ErrorStatus::eOk
             ? host::RTNORM
             : host::RTERROR;
}

int setSysInt(const char* name, int value) {
  return setSysValue(name, host::db::TypedValue(host::editor::RTSHORT, value));
}

int setSysReal(const char* name, double value) {
  return setSysValue(name, host::db::TypedValue(host::editor::RTREAL, value));
}

int setSysString(const char* name, const std::string& value) {
  return setSysValue(name, host::db::TypedValue(host::editor::RTSTR, value));
}

Point3d polar(const Point3d& from, double angle, double distance) {
  Point3d out;
  rxPolar(from, angle, distance, out);
  return out;
}

std::string colorName(int color) {
  // Names exist for 0 to 7 and 256; other numbers, negative ones included, stay digits, so 8 gives
  // "8".
  if (color < 0 || (color > 7 && color != 256)) return std::to_string(color);
  std::string text;
  return rxColorText(color, text, true);
}

std::string koreanColorName(int color) {
  if (color == 0) return "BYBLOCK";
  if (color == 256) return "BYLAYER";
  return GetAciColorName(color, true);
}

int colorNumber(std::string name) {
  for (char& c : name)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name == colorName(256)) return 256;
  for (int i = 0; i <= 7; ++i)
    if (name == colorName(i)) return i;
  // Reached when no name matched: "12" gives 12, and a word without leading digits gives 0, the
  // same number as BYBLOCK.
  return std::int16_t(std::atoi(name.c_str()));
}

std::string colorAnswer(int color) {
  // The answer typed at a colour prompt: 256 gives "bylayer", 0 "byblock" and 7 "7".
  return color >= 256 ? "bylayer" : color == 0 ? "byblock" : std::to_string(color);
}

int showDclDialog(const std::string& path, const char* name, const char* missing,
                  const char* notMade, const std::function<void(host::ui::DclHandle)>& prepare) {
  // The file object must live until the dialog has ended, as the dialog is made from its id.
  DclFile file(path);
  if (!file.loaded()) {
    file.printFailure(missing ? missing : "");
    return 0;
  }
  host::ui::DclHandle d = host::ui::newDialog(name, file.id());
  if (!d) {
    print(notMade);
    return 0;
  }
  // Runs between making and starting the dialog: the handle exists by now, and startDialog returns
  // after the dialog has ended.
  prepare(d);
  int status = 0;
  host::ui::startDialog(d, status);
  return status;
}

}  // namespace qv
