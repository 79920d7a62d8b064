// The phrase list editor both text libraries show: the list of records, the fields of the
// selected one, add, insert, remove, and OK that writes the list back.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "detail/draw3/text_record_file.h"
#include "host/ui/dcl_functions.h"

namespace qv::detail {

namespace draw3 {

struct PhraseEditor {
  const RecordLayout& layout;
  PhraseList& list;
  int& selected;
  std::filesystem::path file;         // where "run_data" writes
  const char* writeFailed;            // the alert when it cannot
  std::function<void()> onRowPicked;  // further tiles set again when a row is picked
};

// Binds the editor's tiles and shows the record at the selected position.
void bindPhraseEditor(host::ui::DclHandle dialog, PhraseEditor& editor);

// What opening a library's dialog needs besides its layout.
struct PhraseDialog {
  const char* dclFile;
  const char* name;
  const char* dclMissing;
  const char* unreadable;
  const char* writeFailed;
};

// Loads the DCL file, reads the record file into `list` and shows the editor, with `extra`
// binding the dialog's further tiles (`onRowPicked` their refresh). The dialog's end status; 0
// when it could not be shown (the reason printed).
int showPhraseEditor(const PhraseDialog& dialog, const RecordLayout& layout, PhraseList& list,
                     int& selected, const std::function<void(host::ui::DclHandle)>& extra = {},
                     const std::function<void(host::ui::DclHandle)>& onRowPicked = {});

// The row "fp_list" shows for a record.
std::string phraseRow(const RecordLayout& layout, const PhraseRecord& record);

}  // namespace draw3

}  // namespace qv::detail
