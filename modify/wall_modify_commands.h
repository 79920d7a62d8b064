// The wall modify module's command handlers, exported under their local names.
#pragma once

extern "C" {
void WallModifyMain();
void WallCrossTrim();
void WallTeeTrim();
void WallCornerTrim();
void WallCapModify();
void WallOpenTrim();
}

// The main command's body: dialog 136, then the chosen method's loop.
void RunWallModifyMain();
