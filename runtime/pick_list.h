// The older name pick-list and layer-list dialogs of layer.dcl and the state they leave for
// the command that opened them.
#pragma once

#include <string>
#include <vector>

namespace qv {

// What the last pick-list dialog left: every name offered (no fixed room), the picked index,
// the picked-index text ("-1" after a cancel; in multiple mode the indexes joined by blanks)
// and whether it closed with OK.
struct PickListState {
  std::vector<std::string> names;
  int picked = 0;
  std::string pickedText;
  int accepted = 0;
};
PickListState& pickList();
// The indexes of a list's selection text: each run of letters and digits read as a decimal
// number on its own ("12 3" gives 12 and 3); none for a text without a run.
std::vector<int> pickedIndexes(const std::string& text);

// The dialog and tiles of a kind ("LAYER", "ENTITY", "LTYPE", "STYLE", "BLOCK", any case) in
// mode "S" or "M" (any case); false for another kind or mode. "ENTITY" always has "mentity";
// the mode alone says how the tiles act.
struct PickListTiles {
  std::string dialog, listKey, editKey;
  bool multiple = false;
};
bool pickListTiles(const std::string& kind, const std::string& mode, PickListTiles& out);

// The 17 entity-type names offered for "ENTITY".
const std::vector<std::string>& entityTypeNames();

// Which layers a "LAYER" list offers: all, or only those that are plain (flags 0) or
// referenced (flags 64) and on.
enum class PickLayers { kAll, kPlainOrReferencedOn };

// The names a kind offers, sorted by sortByFirstCharacter: the entity types, or the names of
// the working drawing's live table records in table order. Empty for another kind or when
// there is no drawing.
std::vector<std::string> pickListNames(const std::string& kind, PickLayers layers);

// Orders names by their first byte only (signed, as a char compares), keeping the order of
// names that share it.
void sortByFirstCharacter(std::vector<std::string>& names);

// Shows the dialog of `dclFile` on pickList().names with `current` preselected. 1 OK, 0 cancel
// (the picked index back on the current name, the text "-1"); -1 when the file cannot be
// loaded, -2 when the dialog cannot be made (reported; nothing shown, state unchanged).
int runPickListDialog(const std::string& dclFile, const PickListTiles& tiles,
                      const std::string& current);

}  // namespace qv

// The layer names that "C:QUAR_LYLIST" answers for source 0 "LOF", 1 "LON", 2 "LT" or 3 "LF",
// in the dialog "slayer" or "mlayer". Only the kind "LAYER" is served. 1 on OK, else 0.
int ShowLayerListDialog(const char* kind, const char* current, const char* mode, int source);
// The names of a symbol table (layers that are plain, or referenced with a positive colour)
// or the entity types. 1 on OK, else 0.
int ShowPickListDialog(const char* kind, const char* current, const char* mode);

// Shows the pick-list dialog of `kind` names from layer.dcl on the runtime's pick list
// (qv::pickList()); RTNORM, or RTERROR for another kind or mode or when the dialog file or the
// dialog cannot be used (the picked flag then keeps its value).
int get_layer(const std::string& kind, const std::string& current, const std::string& mode);
