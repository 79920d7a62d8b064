// The front end of a program that runs on the host's libraries without a drawing (a project
// manager, a start program, a patch program): "PROGRAM [args] --script FILE" runs a script of
// the program's own command lines and "#" directive lines ("-" or no file with --script:
// standard input), writes the transcript on standard output and ends with status 0 when the
// script ran to its end, 1 otherwise; without --script a person types the commands and the
// terminal presenter shows the dialogs.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace host::ui {

struct Program {
  std::string name;  // as the prompt and messages name it
  // Takes the program's own arguments (every one but "--script FILE"); false with `error`
  // refuses them.
  std::function<bool(const std::vector<std::string>& args, std::string& error)> start;
  // Runs one command line, printing on `out`; false with `error` when it failed (a script
  // stops there, a person is told).
  std::function<bool(const std::string& line, std::ostream& out, std::string& error)> command;
  // True once a command has ended the program (it closed its last document): the script or
  // the terminal stops after that command, as after "quit".
  std::function<bool()> ended;
  // Closes the program's window at its end ("quit", the script's end, the last command): what
  // it still holds is saved there, while the script's directives can answer what it asks and
  // its failures can still fail the run.
  std::function<void()> finish;
};

// A failure a program met that did not stop its command (a file it could not write): a
// script's run writes it on the error stream when it meets it and ends with status 1; at the
// terminal the person is shown it and the program ends with status 1 too. Nothing outside a
// run of runProgram.
void reportProgramFailure(const std::string& message);

// Script lines: a command line each; blank lines and lines starting with ";" are skipped;
// "#" lines are the directives of host scripts (see script_directives.h), "#window" blocks
// acting on an open modeless window between two command lines. At the terminal, "window NAME"
// works an open modeless window ("window" alone lists them and asks which) and "quit" ends.
int runProgram(const Program& program, const std::vector<std::string>& arguments, std::istream& in,
               std::ostream& out, std::ostream& err);
int runProgram(const Program& program, int argc, const char* const* argv);

}  // namespace host::ui
