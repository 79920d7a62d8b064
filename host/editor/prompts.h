// The prompts commands ask: integers, reals, distances, angles, points, corners, strings,
// keywords and entity picks, with the input-control bits, keywords and the host's result
// codes (RTNORM 5100, RTNONE 5000, RTERROR -5001, RTCAN -5002, RTKWORD -5005).
#pragma once

#include <string>
#include <string_view>

#include "host/base/status.h"
#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace host::editor {

enum InitGetBits : int {
  kNoNull = 1,
  kNoZero = 2,
  kNoNegative = 4,
  kNoLimits = 8,
  kUse3d = 16,
  kDashed = 32,
  kNoDefaults = 64,  // (kept for callers; no effect)
  kArbitraryText = 128,
};

// Sets the input control for the next request only: the bits above and the keyword list
// ("Yes No _Y N"; capitals mark the abbreviation; "_" starts the global names).
void initGet(int bits, std::string_view keywords = {});

// Each prompt prints `prompt`, reads answers from the current channel and returns a result
// code. Bad answers are re-asked with the host's messages ("\nRequires an integer value." ...)
// when a person answers; in a scripted call they end the prompt with RTERROR. A keyword (or
// arbitrary text with bit 128) returns RTKWORD and is kept for getInput(). A transparent
// command typed at a prompt ("'name") runs and the prompt is asked again.
int getInt(std::string_view prompt, int& out);
int getReal(std::string_view prompt, double& out);
// Distances: a number in the drawing's units or two points (from `base` when given). When the
// distance was shown by points, `shown` (when given) gets the way from the first to the second
// (a zero vector for a typed number), for a command that takes the direction too.
int getDist(const geom::Point3d* base, std::string_view prompt, double& out,
            geom::Vector3d* shown = nullptr);
// Angles in radians. Typed angles are in AUNITS, measured from ANGBASE in the ANGDIR sense
// (as polar points are); getAngle returns the angle counter-clockwise from ANGBASE, getOrient
// the direction from east counter-clockwise.
int getAngle(const geom::Point3d* base, std::string_view prompt, double& out);
int getOrient(const geom::Point3d* base, std::string_view prompt, double& out);
// Points, in the current UCS as every prompt gives and takes them: "x,y", "x,y,z", "@dx,dy",
// "@dist<angle", a point token. Running object snaps (OSMODE) apply to points given as points,
// typed coordinates are exact; the snap grid (SNAPMODE) and ortho (ORTHOMODE, from `base`) bend
// pointer picks only, never a point a program hands over. A snap name typed first ("end",
// "mid", "non", ...) sets the snap of the next pick.
int getPoint(const geom::Point3d* base, std::string_view prompt, geom::Point3d& out);
// Coordinates typed as a point prompt reads them ("x,y", "@dx,dy", "@dist<angle" against
// LASTPOINT and the drawing's units); false for other text.
bool readTypedPoint(std::string_view text, geom::Point3d& out);
int getCorner(const geom::Point3d& base, std::string_view prompt, geom::Point3d& out);
// Text. With `allowSpaces` a typed or scripted answer is the rest of its line, blanks
// included (text strings); without, it ends at the first blank.
int getString(bool allowSpaces, std::string_view prompt, std::string& out);
// A name (block, layer, linetype, file, value of a text variable): a typed or scripted answer
// ends at a blank, as a word of the command line; a module's or LISP's answer is taken whole.
int getName(std::string_view prompt, std::string& out);
int getKword(std::string_view prompt, std::string& out);
// Prints what a command says of its settings ("Current layer: ..."), not an error: kept quiet,
// as its prompts are, in a module's command call with CMDECHO 0.
void printMessage(std::string_view text);
// Prints a failure a command met with an answer and went on from ("Valid hatch boundary not
// found."). For an answer a module's command call handed over it is the call's last refusal
// (CommandCalls::lastRefusal); with CMDECHO 0 it is not printed, and the module reports it in
// its own words. A person's answer always has it printed.
void printFailure(std::string_view text);
// The keyword or text of the last request that returned RTKWORD.
int getInput(std::string& out);
// An entity pick: an entity token, or a point (in the UCS, as `pick` is) that finds the entity
// under it within the pick box (the nearest; of equally near ones the last made). A pick that finds
// nothing sets ERRNO 7, Enter sets ERRNO 52; both return RTERROR.
int entSel(std::string_view prompt, db::ObjectId& entity, geom::Point3d& pick);

// Number formatting and parsing by the drawing's units (-1: LUNITS/LUPREC, AUNITS/AUPREC).
std::string rtos(double value, int unit = -1, int precision = -1);
std::string angtos(double radians, int unit = -1, int precision = -1);
bool distof(std::string_view text, int unit, double& out);
bool angtof(std::string_view text, int unit, double& out);

}  // namespace host::editor
