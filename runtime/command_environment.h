// The environment every drafting command runs in: the command-in-use guard across open
// drawings, the save and restore of the command's system variables, typed setters and the
// diagnostic command that lists the command active in each drawing.
#pragma once

#include <string>
#include <string_view>

#include "host/db/typed_value.h"

// 1 when the current drawing runs a command (CMDNAMES not empty) and another open drawing runs
// exactly the same nesting (compared without regard to case); that drawing's file name goes to
// `docName`. 0 otherwise. The current drawing is current again on return.
int IsCommandActiveElsewhere(std::string& docName);
// The walk behind the guard: 1 and the file name of the first other open drawing whose
// CMDNAMES equals `cmdNames` (any case), else 0.
int FindDocumentRunningCommand(const std::string& cmdNames, std::string& docName);

// Keeps CECOLOR, CELTYPE, CLAYER, ORTHOMODE, SNAPANG, HIGHLIGHT, SNAPBASE, PICKBOX, SNAPUNIT,
// SNAPMODE, DIMSCALE, DIMDLI, LTSCALE, TEXTSTYLE, DIMSE1, DIMSE2, BLIPMODE, PLINEWID, OSMODE and
// DIMUNIT, then sets CMDECHO 0, BLIPMODE 0, OSMODE 0, PLINEWID 0.0 and the colour BYLAYER.
void SaveCommandVars();
// Writes the kept values back (DIMSCALE, LTSCALE and TEXTSTYLE stay as they are; a value that
// cannot be set is skipped), then sets USERI1 0, FILEDIA 1 and CMDDIA 1.
void RestoreCommandVars();

// Runs the host's "color" with "bylayer" (256 and above), "byblock" (0) or the number.
void SetCurrentColor(int color);
// The same under the name the door, window and grid commands call it by.
inline void SetCurrentColorByCommand(short color) {
  SetCurrentColor(color);
}

// The setters under the names the older steps give them: one-line forwards to qv::setSysInt,
// setSysReal and setSysString (host_calls.h), which new code calls. RTNORM or RTERROR.
int SetSysVarInt(const char* name, short value);
int SetSysVarReal(const char* name, double value);
int SetSysVarString(const char* name, const char* value);
int SetCmdEcho(short value);
int SetBlipMode(short value);
int SetPickBox(short value);
int SetOsMode(short value);

// Handler of the command activeCmdList: "\n%s -- %s" with each open drawing's file name and its
// CMDNAMES.
extern "C" void activeCmdList();

namespace qv {

// What the last SaveCommandVars kept of a variable; false when it kept nothing of that name.
bool savedCommandVar(std::string_view name, host::db::TypedValue& out);
// The kept values that later commands read (drawing unit, dimension scale, text style).
double savedLtScale();
double savedDimScale();
std::string savedTextStyle();

// Registers the group "z_ACTIVECMDLIST" with activeCmdList ("A_C_L"), and removes this module's
// row of it.
bool registerActiveCmdList();
void removeActiveCmdList();

}  // namespace qv
