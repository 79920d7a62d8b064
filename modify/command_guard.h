// The guard of the modify tools' commands: a command active in another open drawing is refused
// with that drawing's name.
#pragma once

// True, after "\n도면 [%s]에서 이미 사용중입니다." with the other drawing's name in upper case,
// when the current command runs in another open drawing too.
bool CommandActiveElsewhere();
