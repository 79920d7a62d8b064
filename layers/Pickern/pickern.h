// The layer pick dialog library: CallPickernDlg shows a drawing's layers in a small list and
// hands back the one picked.
#pragma once

namespace host::db {
class Database;
}

// The caller's buffer holds at least this many bytes: a layer name of at most 255 bytes and its
// zero.
inline constexpr int kPickernNameBufferSize = 256;

// 1 after a pick, the name written into `picked` (at most kPickernNameBufferSize bytes with the
// zero, cut at a character boundary); 0 after a cancel, `picked` untouched. `initialName` (may
// be null) selects the first layer that begins with it, ignoring case.
extern "C" int CallPickernDlg(host::db::Database* database, const char* initialName, char* picked);
