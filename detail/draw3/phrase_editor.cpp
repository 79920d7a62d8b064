/*
 * Runs the phrase dialog on a list the caller owns. The record file is read into that list, the
 * tile callbacks change it in memory and redraw the affected rows, and OK writes the whole list
 * back before ending the dialog with status 1. The callbacks share one editor object whose
 * selected position ties the list box to the fields, so whatever moves the position also has to
 * refresh both.
 */
#include "detail/draw3/phrase_editor.h"

#include <cstdlib>

#include "runtime/host_calls.h"

#include "runtime/dcl_helpers.h"
#include "runtime/lah_table.h"

namespace qv::detail {

namespace draw3 {

namespace ui = host::ui;

namespace {

// The two arrays run in parallel: tile "mid" at index 2 stands for code "M" at index 2.
const char* const kJustTiles[] = {"left", "cen", "mid", "right"};
const char* const kJustCodes[] = {"L", "C", "M", "R"};

// The position may lie outside the list, for instance when the list is empty, so it is tested
// before a record is touched.
bool hasRecord(const PhraseEditor& e) {
  return e.selected >= 0 && e.selected < static_cast<int>(e.list.size());
}

void fillList(ui::DclHandle d, const PhraseEditor& e) {
  ui::startList(d, "fp_list");
  for (const PhraseRecord& r : e.list)
    ui::addList(phraseRow(e.layout, r));
  ui::endList();
  // The list was filled anew, so the highlight has to be set again.
  if (hasRecord(e)) ui::setTile(d, "fp_list", std::to_string(e.selected));
}

void showJust(ui::DclHandle d, const std::string& code) {
  for (int i = 0; i < 4; ++i)
    if (code == kJustCodes[i]) ui::setTile(d, kJustTiles[i], "1");
}

// The record at the selected position in the fields; beyond the list, empty fields on opening
// and "mid", style 2 and height 3 after a pick.
void showSelected(ui::DclHandle d, const PhraseEditor& e, bool opening) {
  if (!hasRecord(e)) {
    if (opening) return;
    ui::setTile(d, "name_1", "");
    ui::setTile(d, "mid", "1");
    ui::setTile(d, "t_s", "2");
    ui::setTile(d, "t_h", "3");
    return;
  }
  const PhraseRecord& r = e.list[static_cast<std::size_t>(e.selected)];
  ui::setTile(d, "name_1", qv::trimTrailingBlanks(r.text(e.layout)));
  showJust(d, qv::trimBlanks(r.just(e.layout)));
  ui::setTile(d, "t_h", qv::trimBlanks(r.height(e.layout)));
  const std::string style = qv::trimBlanks(r.style(e.layout));
  const std::vector<std::string>& styles = qv::textStyleNameTable();
  // The record holds the style's name, the tile its position in the style table. The search runs
  // from the end, so of equal trimmed names the last one wins; an unknown name leaves the tile
  // unchanged.
  for (int i = static_cast<int>(styles.size()) - 1; i >= 0; --i)
    if (qv::trimBlanks(styles[static_cast<std::size_t>(i)]) == style) {
      ui::setTile(d, "t_s", std::to_string(i));
      break;
    }
}

// A field of the selected record changed: the record is written again and its row replaced.
void changeSelected(ui::DclHandle d, PhraseEditor& e,
                    void (PhraseRecord::*set)(const RecordLayout&, const std::string&),
                    const std::string& value) {
  if (!hasRecord(e)) return;
  PhraseRecord& r = e.list[static_cast<std::size_t>(e.selected)];
  (r.*set)(e.layout, value);
  // Change mode replaces only the row at the given index, so the list needn't be filled again for
  // each edited field.
  ui::startList(d, "fp_list", ui::kDclListChange, e.selected);
  ui::addList(phraseRow(e.layout, r));
  ui::endList();
  ui::setTile(d, "fp_list", std::to_string(e.selected));
}

void showNewRecord(ui::DclHandle d, PhraseEditor& e) {
  fillList(d, e);
  ui::setTile(d, "name_1", "");
  ui::setTile(d, "t_h", e.layout.newHeight);
  ui::setTile(d, "mid", "1");
  ui::setTile(d, "t_s", "1");
}

PhraseRecord newRecord(const RecordLayout& l) {
  return PhraseRecord(l, "", l.newJust, l.newHeight, l.newStyle);
}

}  // namespace

std::string phraseRow(const RecordLayout& l, const PhraseRecord& r) {
  return r.text(l) + "\t" + r.just(l) + "\t" + r.height(l) + "\t" + r.style(l);
}

// The callbacks keep `e` by reference, so the editor has to live until the dialog has ended;
// showPhraseEditor holds it as a local across startDialog.
void bindPhraseEditor(ui::DclHandle d, PhraseEditor& e) {
  fillList(d, e);
  // The style list must be filled before showSelected picks a position in it.
  FillTextStyleList(d, "t_s");
  showSelected(d, e, true);

  ui::actionTile(d, "fp_list", [d, &e](const ui::DclCallbackPacket& p) {
    e.selected = std::atoi(p.value.c_str());
    showSelected(d, e, false);
    if (e.onRowPicked) e.onRowPicked();
  });
  ui::actionTile(d, "name_1", [d, &e](const ui::DclCallbackPacket& p) {
    changeSelected(d, e, &PhraseRecord::setText, p.value);
  });
  for (int i = 0; i < 4; ++i) {
    // A copy for each button, captured by value, so each callback keeps its own code after the
    // loop has moved on.
    const std::string code = kJustCodes[i];
    ui::actionTile(d, kJustTiles[i], [d, &e, code](const ui::DclCallbackPacket&) {
      changeSelected(d, e, &PhraseRecord::setJust, code);
      showJust(d, code);
    });
  }
  ui::actionTile(d, "t_h", [d, &e](const ui::DclCallbackPacket& p) {
    changeSelected(d, e, &PhraseRecord::setHeight, p.value);
  });
  ui::actionTile(d, "t_s", [d, &e](const ui::DclCallbackPacket& p) {
    const std::vector<std::string>& styles = qv::textStyleNameTable();
    const int n = std::atoi(p.value.c_str());
    // The position is checked because it indexes the style table directly.
    if (n < 0 || n >= static_cast<int>(styles.size())) return;
    changeSelected(d, e, &PhraseRecord::setStyle,
                   qv::trimBlanks(styles[static_cast<std::size_t>(n)]));
  });
  ui::actionTile(d, "add_data", [d, &e](const ui::DclCallbackPacket&) {
    e.list.push_back(newRecord(e.layout));
    e.selected = static_cast<int>(e.list.size()) - 1;
    showNewRecord(d, e);
  });
  ui::actionTile(d, "ins_data", [d, &e](const ui::DclCallbackPacket&) {
    // Inserting needs an existing record; an empty list is started with "add_data".
    if (e.list.empty()) return;
    // The new record goes behind the selected one: with 1 selected in a list of four it becomes 2,
    // and the old 2 moves to 3. Without a valid selection it goes to the end.
    const int at = hasRecord(e) ? e.selected + 1 : static_cast<int>(e.list.size());
    e.list.insert(e.list.begin() + at, newRecord(e.layout));
    e.selected = at;
    showNewRecord(d, e);
  });
  ui::actionTile(d, "rem_data", [d, &e](const ui::DclCallbackPacket&) {
    if (!hasRecord(e)) return;
    e.list.erase(e.list.begin() + e.selected);
    // Removing record 3 selects record 2. Removing record 0 keeps position 0, now the following
    // record, or no record at all if the list became empty; showSelected then sets its default
    // fields.
    if (e.selected > 0) --e.selected;
    fillList(d, e);
    showSelected(d, e, false);
  });
  ui::actionTile(d, "run_data", [d, &e](const ui::DclCallbackPacket&) {
    std::string detail;
    // After a failed write the dialog stays open with the edits intact, so the user can try again
    // or cancel.
    if (!writeRecordFile(e.file, e.list, &detail)) {
      qv::print(("\n<*ERROR*> " + detail).c_str());
      ui::alert(e.writeFailed);
      return;
    }
    ui::doneDialog(d, 1);
  });
  ui::actionTile(d, "cancel", DoneDialogCancel);
}

int showPhraseEditor(const PhraseDialog& dialog, const RecordLayout& layout, PhraseList& list,
                     int& selected, const std::function<void(ui::DclHandle)>& extra,
                     const std::function<void(ui::DclHandle)>& onRowPicked) {
  qv::DclFile file(GetLispFilePath(dialog.dclFile));
  if (!file.loaded()) {
    file.printFailure(dialog.dclMissing);
    return 0;
  }
  const std::filesystem::path data = recordFilePath(layout);
  if (!readRecordFile(data, list)) {
    qv::print(dialog.unreadable);
    return 0;
  }
  ui::DclHandle d = ui::newDialog(dialog.name, file.id());
  if (!d) return 0;
  // `list` and `selected` are the caller's own variables, so edits and position remain there after
  // the dialog, even after a cancel. The callback starts empty because it needs the dialog handle,
  // which is bound in next.
  PhraseEditor editor{layout, list, selected, data, dialog.writeFailed, {}};
  if (onRowPicked) editor.onRowPicked = [d, onRowPicked] { onRowPicked(d); };
  bindPhraseEditor(d, editor);
  // Opening the dialog doesn't call onRowPicked, so `extra` also has to give its tiles their first
  // values.
  if (extra) extra(d);
  int status = 0;
  ui::startDialog(d, status);
  return status;
}

}  // namespace draw3

}  // namespace qv::detail
