// The main module's routines as its entry point, LISP table and commands call them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Commands (exported under their local names).
extern "C" void DDSTART();
extern "C" void QvHelp();

namespace qv::main {

// The install's help pages (Help/index.html, opened by QvHelp) and the file of one line per
// product command (Help/commands.txt: global name, tab, line) that HELP shows.
std::filesystem::path helpFolder();
// Gives the host the line of each product command that the help's command file holds.
void describeProductCommands();

// The LISP command c:ddstart: prepares a drawing for the product and starts an empty one.
void prepareDrawing();
// What the product's start-up prepares in each drawing as it opens, without the start dialog:
// the text style HGTXT (the current style kept) and the layers of the layer assignment table.
void prepareOpenedDrawing();

// LISP functions of the module, defined per drawing and dispatched by function code.
void RegisterLispFunctions();
void UnregisterLispFunctions();
// RTNORM when the call ran (the result is nil when a check failed), RTERROR otherwise.
int DispatchLispFunction();
// The main module's function of `code` run on the current call's arguments, as
// DispatchLispFunction runs it; the legacy single module dispatches its shared rows here.
int runMainLispFunction(int code);

// Colour name (any case) to number: "BYLAYER" 256, "BYBLOCK" 0, the seven named colours, else
// the text's leading integer cut to 16 bits.
int col_strtonum(std::string text);
// Colour number to its name, or its decimal text.
std::string col_numtostr(int colour);

// Puts the auto-scale mark of `app` on the last entity: 1, or 0 when there is none or it
// cannot be changed.
int autoscale_xdata(const std::string& app);
// Erases every entity carrying the mark of `app`: 1, or 0 when none does.
int autoscale_erase(const std::string& app);

// Line `n` (from 0) of a message table's bytes as MSGTable reads it: the code page 949 text
// between its first two quotes; the last line when the table is shorter, empty for n < 0.
// `lineNumber` gets the number (from 1) of the file line it was read from.
std::string messageTableEntry(std::string_view bytes, int n, std::size_t* lineNumber = nullptr);
// Line `n` of the message table file at `path`, "\n" and the message, into `out`; false, with
// the error said, when the file cannot be read.
bool messageTableText(const std::string& path, int n, std::string& out);
// Message `n` of the message table, after a line feed. False when the table cannot be read
// (the error is printed); `out` is then left alone.
bool MSGTable(int n, std::string& out);

// The install folder.
std::string PathSeek();

// The names get_layer hands to LISP.
std::vector<std::string> pickListResult(const std::string& current, const std::string& mode);

// Inserts a library block from the Libr folder.
void bkin(const std::string& category, const std::string& file, int mode,
          const std::string& layerCode);

}  // namespace qv::main
