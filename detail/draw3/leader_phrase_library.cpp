/*
 * Opens the leader phrase dialog and passes the chosen phrase on through the shared library state.
 * The mode in that state has to be set before the dialog is shown: 0 only stores the text for the
 * leader's prompt to pick up, 1 also places it in the drawing.
 */
#include "detail/draw3/leader_phrase_library.h"

#include "detail/draw3/draw3_commands.h"
#include "detail/draw3/draw3_state.h"
#include "detail/draw3/phrase_editor.h"
#include "detail/draw3/phrase_placing.h"
#include "runtime/command_frame.h"

namespace qv::detail {

namespace draw3 {

namespace {

// The chosen phrase; in mode 1 placed at every base point until the user ends.
void PlaceLeaderPhrase(const PhraseList& list) {
  LibraryState& state = libraryState();
  const PhraseRecord* record = selectedPhrase(list, state.leaderSelected);
  if (!record) return;
  const RecordLayout& layout = leaderLibraryLayout();
  state.chosenPhrase = record->text(layout);
  if (state.leaderMode == 0) return;
  // A null id ends the loop, be it from a cancelled prompt, an unknown style or a failed command.
  while (!placePhraseText(layout, *record).isNull()) {
  }
}

}  // namespace

void ShowLeaderPhraseDialog() {
  static const PhraseDialog dialog{
      "LTLIB.DCL", "ltlib", "\n<*ERROR*> 'LTLIB.DCL' 파일을 찾을 수 없습니다.",
      "\n<*ERROR*> 'LTLIB.DAT' 파일을 열 수 없습니다.", "\n'LTLIB.DAT' 파일을 열 수 없습니다."};
  PhraseList list;
  // Status 1 comes only after the list was written to its file.
  if (showPhraseEditor(dialog, leaderLibraryLayout(), list, libraryState().leaderSelected) == 1)
    PlaceLeaderPhrase(list);
}

}  // namespace draw3

void runLeaderPhrasebin() {
  draw3::libraryState().leaderMode = 1;
  draw3::ShowLeaderPhraseDialog();
}

}  // namespace qv::detail

extern "C" void LeaderPhrasebin() {
  qv::runCommand({.banner = "\n>> Leader Text Library Tool", .bannerAt = qv::BannerAt::kAfterGuard},
                 qv::detail::runLeaderPhrasebin);
}
