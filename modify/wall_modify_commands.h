// The wall modify module's command handlers, exported under their local names.
#pragma once

namespace qv::modify {

// The main command's body: dialog 136, then the chosen method's loop.
void RunWallModifyMain();

}  // namespace qv::modify

extern "C" {
void WallModifyMain();
void WallCrossTrim();
void WallTeeTrim();
void WallCornerTrim();
void WallCapModify();
void WallOpenTrim();
}
