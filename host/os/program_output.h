// Standard output that keeps pace with the program when it goes to a file or a pipe, so that a
// crash, a kill or a hang leaves there what the program wrote before it instead of taking a
// buffer of it along. Set up first thing in main, before anything is written.
#pragma once

#include <chrono>

namespace host::os {

// For a program that writes a line now and then (the project manager, the start and patch
// programs): each line is written out when it ends.
void writeOutputByLine();

// For a program that may write faster than small writes keep up with (the host running a
// script): output is written out in blocks, at most `delay` after outputWritten marks it, and
// at once when the program crashes (a fatal signal, a sanitizer's report) or calls
// flushOutput. A watcher thread does the writing; it lives as long as the process.
void writeOutputWithin(std::chrono::milliseconds delay);

// Marks standard output as holding text to write out; one atomic read when it is marked
// already, nothing before writeOutputWithin.
void outputWritten();

// Writes standard output out now (before the end of a session, whose teardown may crash).
void flushOutput();

}  // namespace host::os
