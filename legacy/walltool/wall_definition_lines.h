// The engine's own reader and writer of "WALL.DFS": a list of fixed-column definition lines
// (a name of 10 characters and eight line offsets of 3, each followed by a comma), one of which
// becomes the user-defined row of the wall type table. The file is not "wall.dfs" of the wall
// types: each spelling is opened exactly.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace qv::legacy {

inline constexpr const char* kWallDfsFileName = "WALL.DFS";

// The lines are the file's text (UTF-8); the columns count the bytes of each line's code page
// 949 form, whatever the file's coding, so that a Korean name is never cut inside a syllable.
struct WallDfsState {
  std::vector<std::string> lines;
  int selectedLine = 0;                         // the line the parse and compose routines use
  std::string definitionName;                   // 10 characters, blank-padded by the caller
  std::array<std::string, 8> definitionFields;  // 3 characters each
};
WallDfsState& wallDfs();

// Replaces the list by the lines of the install folder's "WALL.DFS" (code page 949 or UTF-8, a
// line with a stray byte named): 1, or 0 with "\nWALL.DFS File Open Failed." when it cannot be
// read.
int LoadWallDfs();
// Writes every line with a line end through a temporary file, in the file's coding, mark and
// line ends, a line left as it was keeping its bytes; "\nWALL.DFS File Save Failed." and the
// file and the reason (a failed write, a character a code page 949 file cannot hold) when it
// cannot, the file then as it was.
void SaveWallDfs();
// The eight line offsets of a definition line in the columns of the wall type table; a field
// of three blanks is -1 (absent), another its leading integer.
std::array<int, 8> dfsLineOffsets(const std::string& line);
// The selected line's offsets into the user-defined row of the wall type table.
void ParseSelectedDfsLine();
// The definition name and fields composed into 44 columns over the selected line.
void StoreDfsDefinition();
// True when exactly two of the inner positions of the selected definition are present.
bool SelectedDfsHasTwoInnerLines();
// 1 when no character of the text is an ASCII letter, else 0.
int HasNoLetters(const char* text);
// Every column of the table row of the current standard wall set to -1.
void ClearWallTypeRow();

}  // namespace qv::legacy
