// Edits whose typed whole numbers reach their members of a dialog's settings as they are typed.
#pragma once

#include <initializer_list>
#include <utility>

#include "host/ui/dialog.h"
#include "runtime/headered_data_file.h"

namespace qv::plan {

template <class Settings>
void bindIntEdits(host::ui::Dialog& dialog, Settings& s,
                  std::initializer_list<std::pair<int, int Settings::*>> edits) {
  for (const auto& [id, member] : edits)
    dialog.on(id, host::ui::Notify::Changed,
              [&dialog, &s, id, member] { s.*member = FieldInt(dialog.itemText(id)); });
}

}  // namespace qv::plan
