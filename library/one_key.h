// The command-alias module QvOneKey: its one command.
#pragma once

extern "C" {
// Browses, edits and runs the command aliases of the install's alias files.
void OneKey();
}
