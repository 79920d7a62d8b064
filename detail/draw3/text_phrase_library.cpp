// The text library: its dialog over TLIB.DAT with the box settings, then the chosen phrase
// placed at every base point, boxed when asked.
#include <cstdlib>
#include <string>

#include "detail/draw3/draw3_commands.h"
#include "detail/draw3/draw3_state.h"
#include "detail/draw3/phrase_editor.h"
#include "detail/draw3/phrase_placing.h"
#include "runtime/command_frame.h"

namespace qv::detail {

namespace draw3 {

namespace ui = host::ui;

namespace {

void showBoxSettings(ui::DclHandle d) {
  const TextBoxSettings& s = textBoxSettings();
  ui::setTile(d, "bt_h", std::to_string(s.height));
  ui::setTile(d, "bt_w", std::to_string(s.width));
  ui::setTile(d, "btd", s.boxed);
  ui::setTile(d, "fixb", s.fixedWidth);
}

// A size above 0 is taken; anything else shows the previous one again, with the focus.
void bindBoxSize(ui::DclHandle d, const char* key, int& value) {
  // The callback keeps a reference to value after this function returns, so value must outlast the
  // dialog; a local variable would not do.
  ui::actionTile(d, key, [d, key, &value](const ui::DclCallbackPacket& p) {
    // atoi gives 0 for an empty or non-numeric entry, which is thus refused like a typed 0, while
    // "12abc" counts as 12.
    const int typed = std::atoi(p.value.c_str());
    if (typed > 0) value = typed;
    ui::setTile(d, key, std::to_string(value));
    if (typed <= 0) ui::modeTile(d, key, 2);
  });
}

void bindBoxTiles(ui::DclHandle d) {
  TextBoxSettings& s = textBoxSettings();
  showBoxSettings(d);
  bindBoxSize(d, "bt_h", s.height);
  bindBoxSize(d, "bt_w", s.width);
  // The toggle's own string is stored as it comes, which is why the placing loop compares it with
  // "1".
  ui::actionTile(d, "btd", [&s](const ui::DclCallbackPacket& p) { s.boxed = p.value; });
  ui::actionTile(d, "fixb", [&s](const ui::DclCallbackPacket& p) { s.fixedWidth = p.value; });
}

}  // namespace

}  // namespace draw3

// The dialog works on the list and on the selection kept in libraryState(), so the record to place
// is looked up only after it closes. Any status other than 1 ends the command with nothing placed.
void runPhrasebin() {
  using namespace draw3;
  const RecordLayout& layout = textLibraryLayout();
  static const PhraseDialog dialog{
      "tlib.dcl", "tlib", "\n<*ERROR*> 'TLIB.DCL' 파일을 찾을 수 없습니다.",
      "\n<*ERROR*> 'TLIB.DAT' 파일을 열 수 없습니다.", "\n TLIB.DAT file save failed. \n\n"};
  PhraseList list;
  const int status = showPhraseEditor(dialog, layout, list, libraryState().textSelected,
                                      bindBoxTiles, showBoxSettings);
  if (status != 1) return;
  const PhraseRecord* record = selectedPhrase(list, libraryState().textSelected);
  // Null means there is no phrase to place, for which the command ends quietly.
  if (!record) return;
  for (;;) {
    const host::db::ObjectId text = placePhraseText(layout, *record);
    // A null id is the one way out of the loop. It must be tested before the box is drawn, since
    // the box needs a placed text.
    if (text.isNull()) break;
    if (textBoxSettings().boxed == "1") DrawTextBox(text);
  }
}

}  // namespace qv::detail

extern "C" void Phrasebin() {
  qv::runCommand({.banner = "\n>> Text Library Tool", .bannerAt = qv::BannerAt::kAfterGuard},
                 qv::detail::runPhrasebin);
}
