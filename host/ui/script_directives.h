// Script lines that answer dialogs, message boxes, file and colour dialogs.
//
// A ".scr" line starting with "#" is a directive; directives queue steps for the scripted
// presenter in the order they appear, whatever command later shows the dialog:
//   #dialog NAME           expect a modal dialog: its resource id, DCL name or title; "*" any.
//                          The action lines that follow run on it until it ends.
//   #window NAME           act at once on the open modeless window NAME with the lines up to
//   ...                    "#end"; a command the window posts runs there, the script's next
//   #end                   lines answering it, and the script's commands go on after it. An
//                          answer in the block that its actions did not take at once (a
//                          #msgbox, #file, #color, #menu, or a #dialog with the lines after
//                          it) answers what the command they posted raises. A modeless
//                          window also takes, each time it is shown, the queued #dialog
//                          naming it.
//   #set KEY TEXT          type TEXT (the rest of the line as written; "\n" a line break, "\\"
//                          a backslash; may be empty) into a control; checks and radios take
//                          0 or 1, a drop-down list the item's text
//   #click KEY             press a button, toggle a check, pick a radio ("#click 1" is OK)
//   #select KEY N          pick item N (from 0) of a list, combo, report, tab or tree (as shown)
//   #select KEY PATH       pick the tree item at a "/"-joined path of labels; a PATH that
//                          begins with "(" is LISP, its string value taken when the step runs
//   #dblclick KEY N        double-click item N; "#dblclick KEY ROW,COL" a report cell
//   #cell KEY ROW,COL      click a report cell ("right" after it: the right button; "alt":
//                          with an Alt key held)
//   #point KEY X Y         click at X,Y in the control's own pixels ("right", "double" or "alt"
//                          after; "move" moves the pointer there without a click; "drag X2 Y2"
//                          presses there, drags to X2,Y2 and lets go)
//   #edit KEY N[,C] TEXT   edit the label of report row N (column C) or of tree item N
//   #column KEY C          click the header of report column C
//   #expand KEY N          expand tree item N
//   #collapse KEY N        close tree item N
//   #focus KEY             put the focus on a control
//   #key NAME              press a key where the focus is: Enter, Escape, Tab, Space, a
//                          character, F1..F12, arrows ..., with "Shift+" or "Ctrl+"; in an
//                          edit Left, Right, Home and End move the caret (with "Shift+" the
//                          end of the selection) and a character replaces the selection
//   #wait KEY TEXT [S]     wait until the control shows TEXT ("TEXT" may be quoted), at most S
//                          seconds (10 by default); then the run fails
//   #size W H              drag the dialog's frame to W by H pixels; "#size min" minimises
//                          it, "#size restore" restores it
//   #close CODE            close as OK (1 or "ok"), Cancel (2 or "cancel"), or end with CODE
//   #msgbox ANSWER [TEXT]  answer the next message box: ok, cancel, abort, retry, ignore,
//                          yes, no or a number; with TEXT the box must contain it
//   #file [PATH]           answer the next file or folder dialog; no path cancels it
//   #color VALUE           answer the next colour dialog: 1..255, bylayer, byblock or cancel
//   #menu ID|TEXT          answer the next pop-up menu by command id or label; 0 dismisses it
// KEY is a control's resource id (or DCL key). Directive names ignore case.
// A step that fails, a line that cannot be read and a step left unused when its script ends
// stop the run at their line; a dialog, box or menu that comes without its step is cancelled,
// said on the command line with its text and stops the run at the script line it came at (out
// of a script's run it is reported, and the run fails when it ends). Either way the steps still
// queued are dropped, so nothing after a failure answers a dialog or box.
#pragma once

#include <string>

#include "host/ui/scripted_presenter.h"

namespace host::ui {

// The step of one directive line; false with `error` for a line it cannot read.
bool readDirective(const std::string& line, ScriptStep& step, std::string& error);
// Queues the step of one directive line; false with `error` for a line it cannot read.
bool applyDirective(ScriptedPresenter& presenter, const std::string& line, std::string& error);

// Sends the directives of scripts read from now on to `presenter` (null: back to skipping).
void installScriptDirectives(ScriptedPresenter* presenter);
// Back to skipping directives when they go to `presenter` (it is going away).
void uninstallScriptDirectivesOf(const ScriptedPresenter& presenter);

}  // namespace host::ui
