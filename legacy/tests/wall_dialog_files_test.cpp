// The old wall tool's dialogs must hold every tile the tool sets, reads or binds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/dcl_reader.h"
#include "host/ui/dcl_tile.h"
#include "testing/temp_install.h"

namespace legacytest {
namespace {

// Reads each dialog of the wall tool from a temporary install and looks for every key the tool
// needs anywhere in its tile tree. The key lists are written out by hand, with runs of numbered
// keys generated, so a key newly used by the tool must be added here as well. A tile found at any
// depth counts, and its kind is not checked.
bool holdsTile(const host::ui::DclTile& tile, const std::string& key) {
  if (tile.key() == key) return true;
  for (const host::ui::DclTile& child : tile.children)
    if (holdsTile(child, key)) return true;
  return false;
}

// "a1".."aN" for a prefix and a count.
std::vector<std::string> numbered(const std::string& prefix, int first, int last,
                                  const std::string& suffix = "") {
  // Both ends are included and the suffix follows the number: "lay", 1, 6, "_1" gives lay1_1 to
  // lay6_1. A first above last gives an empty list.
  std::vector<std::string> keys;
  for (int n = first; n <= last; ++n)
    keys.push_back(prefix + std::to_string(n) + suffix);
  return keys;
}

TEST(WallDialogFiles, EveryTileTheToolUsesIsInItsDialog) {
  qvtest::TempInstall install;
  const std::vector<std::string> settings = {"fin_lt", "col_lt", "wal_lt", "fin_l",
                                             "col_l",  "wal_l",  "msg",    "wh",
                                             "ab",     "cap_d",  "accept", "cancel"};
  // The run dialog must hold all the settings keys as well as its own, so a key added to the
  // settings list is required in both dialogs.
  std::vector<std::string> wrun = settings;
  for (const char* key : {"pd", "clo", "p_s", "bd", "tpd", "cld", "cwd", "w_cap", "wc", "help"})
    wrun.push_back(key);
  std::vector<std::string> list = {"list1",  "home",   "prev",   "next",   "end",
                                   "append", "modify", "delete", "accept", "cancel"};
  for (auto part : {numbered("sw", 1, 9), numbered("text", 1, 9)})
    list.insert(list.end(), part.begin(), part.end());
  std::vector<std::string> edit = {"wn", "os", "w_image", "accept", "cancel"};
  // An empty prefix leaves bare digits, so the keys here include "0" to "4".
  for (auto part : {numbered("ctm", 1, 4), numbered("chk", 1, 6), numbered("lay", 1, 6, "_1"),
                    numbered("lay", 1, 6, "_2"), numbered("thick", 1, 5), numbered("", 0, 4),
                    numbered("hat", 1, 5)})
    edit.insert(edit.end(), part.begin(), part.end());
  std::vector<std::string> hatch = {"accept", "cancel"};
  for (auto part : {numbered("", 0, 3), numbered("il", 0, 3)})
    hatch.insert(hatch.end(), part.begin(), part.end());
  const struct {
    const char* file;
    const char* dialog;
    std::vector<std::string> keys;
  } dialogs[] = {{"wall.dcl", "wrun", wrun},         {"wall.dcl", "wset", settings},
                 {"wall.dcl", "fwall_data", list},   {"wall.dcl", "wall_edit", edit},
                 {"hatch.dcl", "wall_hatch", hatch}, {"hatch.dcl", "phatch", {"h_image"}}};
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.dialog);
    host::ui::DclFile file;
    host::ui::DclError error;
    // A file that cannot be read, or a dialog missing from it, ends the whole test, as there is no
    // tree to search; a missing key only records a failure, so one run lists all the missing keys
    // of a dialog.
    ASSERT_TRUE(host::ui::readDclFile(install.lisp() / d.file, file, error)) << error.text();
    const host::ui::DclTile* dialog = file.dialog(d.dialog);
    ASSERT_NE(dialog, nullptr);
    for (const std::string& key : d.keys)
      EXPECT_TRUE(holdsTile(*dialog, key)) << key;
  }
}

}  // namespace
}  // namespace legacytest
