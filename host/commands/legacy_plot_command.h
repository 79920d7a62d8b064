// PLOT's older command-line conversation (the one plot scripts answer), and the choice between
// it and -PLOT's conversation when PLOT is entered.
#pragma once

namespace host::commands {

// The older conversation: what to plot, whether to change anything, the questions of the
// plotter PLOTID names, the scale; the plot goes to a file through the renderer.
void legacyPlotCommand();

// PLOT: the older conversation when the command came from a script or a module's call, or
// when CMDDIA is 0; a person at the command line with CMDDIA 1 gets -PLOT's conversation (the
// host has no plot dialog, and that conversation stands in for it).
void plotEntryCommand();

}  // namespace host::commands
