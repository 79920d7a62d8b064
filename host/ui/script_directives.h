// Script lines that answer dialogs, message boxes, file and colour dialogs.
//
// A ".scr" line starting with "#" is a directive; directives queue steps for the scripted
// presenter in the order they appear, whatever command later shows the dialog:
//   #dialog NAME           expect a modal dialog: its resource id, DCL name or title; "*" any.
//                          The action lines that follow run on it until it ends.
//   #set KEY TEXT          type TEXT (the rest of the line less trailing blanks, may be
//                          empty) into a control; checks and radios take 0 or 1, a
//                          drop-down list the item's text
//   #click KEY             press a button, toggle a check, pick a radio ("#click 1" is OK)
//   #select KEY N          pick item N (from 0) of a list, combo, report, tab or tree (as shown)
//   #dblclick KEY N        double-click item N
//   #edit KEY N[,C] TEXT   edit the label of report row N (column C) or of tree item N
//   #column KEY C          click the header of report column C
//   #expand KEY N          expand tree item N
//   #close CODE            close as OK (1 or "ok"), Cancel (2 or "cancel"), or end with CODE
//   #msgbox ANSWER [TEXT]  answer the next message box: ok, cancel, abort, retry, ignore,
//                          yes, no or a number; with TEXT the box must contain it
//   #file [PATH]           answer the next file or folder dialog; no path cancels it
//   #color VALUE           answer the next colour dialog: 1..255, bylayer, byblock or cancel
// KEY is a control's resource id (or DCL key). Directive names ignore case.
// A dialog, box or file dialog that comes without its step is cancelled and reported.
#pragma once

#include <string>

#include "host/ui/scripted_presenter.h"

namespace host::ui {

// Queues the step of one directive line; false with `error` for a line it cannot read.
bool applyDirective(ScriptedPresenter& presenter, const std::string& line, std::string& error);

// Sends the directives of scripts read from now on to `presenter` (null: back to skipping).
void installScriptDirectives(ScriptedPresenter* presenter);

}  // namespace host::ui
