// The hatch command's parts: the own pattern table, the pattern file's names, the dialogs, the
// four boundary methods and the hatches drawn on a boundary.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "detail/hatch/hatch_settings.h"
#include "host/db/object_id.h"
#include "host/editor/input_token.h"
#include "host/ui/dcl_functions.h"

namespace qv::detail {

namespace hatch {

// The drawing precision's text of a real in decimal units ("50.0000").
std::string decimalText(double value);
// The real a whole text reads as (blanks around allowed); false for anything else.
bool readNumber(std::string_view text, double& out);

// The pattern settings the main dialog opens with: the own index's row (scale and spacings
// at `ltscale`), or the pattern file's name at the page's offset and index.
void applyPatternSettings(HatchSettings& s, double ltscale);

// The names of a pattern file's text (";" comments left out): the word after each "*" up to
// its first ",", in file
// order, at most kMaxPatternNames, each cut at kMaxPatternName characters.
std::vector<std::string> PatternNamesOf(std::string_view text);
// Reads the install folder's pattern file into the settings when their table is empty.
void readPatternNames(HatchSettings& s);

// The dialogs. Each answers its end code, or -1 when the dialog file or the dialog failed
// (reported).
constexpr int kDialogFailed = -1;
// Loads the DCL file of the Lisp folder for one dialog, lets `prepare` bind it and shows it:
// its end code; kDialogFailed after `missing` or `notMade` when the file or the dialog fails.
int showDialogOf(const char* file, const char* name, const char* missing, const char* notMade,
                 const std::function<void(host::ui::DclHandle)>& prepare);
// The colour's swatch and name; BYLAYER shows the layer's colour.
void showColorTiles(host::ui::DclHandle d, int color, const std::string& layer,
                    const char* imageKey, const char* textKey);
int showHatchMainDialog();
int showOwnPatternPage();
int showPatternFilePage();

// A boundary the method gave: the entities made (methods 0 to 2: the outline last, before it
// the islands the boundary search found inside) or the user's selection set.
struct Boundary {
  std::vector<host::db::ObjectId> made;
  std::string selection;
  // The answers that select the boundary at HATCH's and MOVE's object prompts.
  std::vector<host::editor::InputToken> tokens() const;
  bool owned() const { return selection.empty(); }
};

// The boundary by the settings' method; false when the command ends (after its message).
bool getBoundary(const HatchSettings& s, Boundary& out);
// Hatches the boundary with the settings, marks and (when asked) explodes each hatch, and
// deletes a boundary the command made.
void hatchBoundary(const HatchSettings& s, Boundary& boundary);

// The entities made after `before` in the working drawing (parts of complex entities left
// out).
std::vector<host::db::ObjectId> entitiesAfter(host::db::ObjectId before);
// Deletes the entity (nothing for a null id).
void eraseEntity(host::db::ObjectId id);
// "\n<*ERROR*> 마지막으로 그려진 엔티티가 없습니다."
void reportNoLastEntity();

}  // namespace hatch

}  // namespace qv::detail
