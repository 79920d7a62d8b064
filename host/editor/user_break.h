// A command's break test, as the classic host's: did the user press Escape or Ctrl-C while the
// command worked?
#pragma once

namespace host::editor {

// True, the break taken, when an Escape waits as the next answer (posted, or a script's
// "#break" line) or Ctrl-C was pressed at the terminal; false, nothing taken, otherwise.
bool userBreak();

}  // namespace host::editor
