// The leader text library: its dialog over LTLIB.DAT, shown by its own command (mode 1, the
// chosen phrase placed as texts) and from a leader's text prompt (mode 0, the phrase kept).
#pragma once

namespace qv::detail {

namespace draw3 {

void ShowLeaderPhraseDialog();

}  // namespace draw3

}  // namespace qv::detail
