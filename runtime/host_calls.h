// How module code reaches the host: print, send a host command with its answers, make those
// answers, read and set system variables by type, polar points, colour names and DCL dialogs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/object_id.h"
#include "host/db/typed_value.h"
#include "host/editor/input_token.h"
#include "host/geom/point.h"
#include "host/ui/dcl_functions.h"

namespace qv {

using host::editor::InputToken;
using host::geom::Point3d;

// On the command line; nothing when no session runs.
void print(std::string_view text);

// What is done around a host command besides sending it.
enum class Snaps {
  kKept,  // the drafter's running snaps and ortho apply
  kOff,   // OSMODE and ORTHOMODE are 0 during the call and set back after it
};

// True once a stop was requested (Ctrl-C, SIGTERM): a loop that makes entities ends there, and
// the host takes the command back. Host commands sent meanwhile answer RTCAN.
bool stopRequested();

// Sends a host command with its answers; the host's status.
int command(std::vector<InputToken> answers, Snaps snaps = Snaps::kKept);
// A host command whose answers are all typed words ("-layer", "s", "WALL", "").
int command(const std::vector<std::string>& words, Snaps snaps = Snaps::kKept);
// "line" a, b, Enter with world points.
int line(const Point3d& a, const Point3d& b, Snaps snaps = Snaps::kKept);

// Lets a host command that still waits for answers (after a pause) take them from the drafter
// until it ends; RTNORM when none waits.
int finishCommand();

// The last entity of the working drawing (null when none).
host::db::ObjectId lastEntity();

// Answer makers. Points are given in world coordinates and handed over in the current UCS,
// where the host's commands read them.
inline InputToken word(std::string text) {
  return InputToken::typed(std::move(text));
}
inline InputToken enter() {
  return InputToken::enter();
}
inline InputToken entity(host::db::ObjectId id) {
  return InputToken::of(id);
}
inline InputToken selectionSet(std::string name) {
  return InputToken::selection(std::move(name));
}
InputToken at(const Point3d& world);
// A point already in the current UCS (a prompt's answer), handed over as it is.
inline InputToken ucsAt(const Point3d& ucs) {
  return InputToken::of(ucs);
}
// The point as typed text "x,y,z" of its UCS coordinates, each as numberText writes it: the
// host's ortho never bends a typed coordinate on its way into a command.
InputToken typedAt(const Point3d& world);
// A number handed over as a number, not typed.
inline InputToken real(double value) {
  return InputToken::of(value);
}
// How many significant digits a number is written with.
enum class Digits {
  kFull,   // 25: the value reads back exactly
  kShort,  // 15: the symbol commands' answers
};
std::string numberText(double value, Digits digits = Digits::kFull);
// A number as a host command reads it typed.
inline InputToken number(double value, Digits digits = Digits::kFull) {
  return word(numberText(value, digits));
}

// World and current-UCS coordinates of a point.
Point3d toUcs(const Point3d& world);
Point3d toWorld(const Point3d& ucs);

// A point prompt answered in world coordinates (rubber-banded from `base` when given).
int getWorldPoint(const Point3d* base, const char* prompt, Point3d& out);

// System variables of the current drawing. The readers give 0, 0.0, "" or the origin when the
// variable is unknown; the setters answer RTNORM or RTERROR.
int sysInt(const char* name);
double sysReal(const char* name);
std::string sysString(const char* name);
Point3d sysPoint(const char* name);
// A value of any type, as the variable's own type takes it.
int setSysValue(const char* name, const host::db::TypedValue& value);
int setSysInt(const char* name, int value);
int setSysReal(const char* name, double value);
int setSysString(const char* name, const std::string& value);

// The point `distance` away from `from` in direction `angle` (radians).
Point3d polar(const Point3d& from, double angle, double distance);

// Colour indexes by name: "BYBLOCK" 0, "RED" ... "WHITE" 1 to 7, "BYLAYER" 256, else the number.
std::string colorName(int color);
// The colour's Korean name ("빨간색" ... for 1 to 7); "BYBLOCK" 0 and "BYLAYER" 256.
std::string koreanColorName(int color);
// The index of an English name (any case), else the number the text starts with.
int colorNumber(std::string name);
// The answer of the host's "color" prompt: "byblock", "bylayer" (256 and above) or the number.
std::string colorAnswer(int color);

// Loads the DCL file, makes the dialog `name`, lets `prepare` bind and fill its tiles and shows
// it: its end value. When the file cannot be loaded or the dialog made, prints `missing` or
// `notMade` (nothing for an empty text) and gives 0.
int showDclDialog(const std::string& file, const char* name, const char* missing,
                  const char* notMade, const std::function<void(host::ui::DclHandle)>& prepare);

}  // namespace qv
