// Small helpers of the DCL dialogs: slides and colours in image tiles, frames, list tiles, the
// standard close actions, the host's colour dialog, LISP symbols and the LISP folder's files.
#pragma once

#include <string>
#include <vector>

#include "host/ui/dcl_functions.h"
#include "runtime/name_node.h"

// Clears the tile (colour 252 for the tile "logo", else 0) and draws the slide over it.
void ShowSlideInTile(host::ui::DclHandle dialog, const char* key, const char* slide);
// The colour's name in the text tile; the image tile black with the colour 1 pixel inside.
void FillColorTile(host::ui::DclHandle dialog, int color, const char* imageKey,
                   const char* textKey);
// A rectangle inset by 1/40 of the width and 1/30 of the height, colour 1 (flag 1) or 0.
void DrawTileFrame(host::ui::DclHandle dialog, const char* key, int flag);
// The drawing's text styles in table order into the list (kept in qv::textStyleNameTable()).
void FillTextStyleList(host::ui::DclHandle dialog, const char* key);
// A list tile of the current dialog filled from a chain of names.
void FillListTile(const char* key, const NameNode* first);
void DoneDialogAccept(const host::ui::DclCallbackPacket& packet);
void DoneDialogCancel(const host::ui::DclCallbackPacket& packet);

// The host's colour dialog from `start`: the colour chosen (0 to 256), else `start`.
int CallAcadColorDialog(int start);

// Values of LISP symbols of the current drawing (0, 0.0 or "" when unbound or of another type).
int GetLispSymbolInt(const char* symbol);
double GetLispSymbolReal(const char* symbol);
std::string GetLispSymbolString(const char* symbol);

// "LISP/<name>" under the install folder of the installation record.
std::string GetLispFolderFile(const char* name);
// "<name>" in the Lisp folder (GetQuarventLocation role 6).
std::string GetLispFilePath(const char* name);

namespace qv {
// The text style names FillTextStyleList and CollectTextStyleNames keep.
std::vector<std::string>& textStyleNameTable();
// An existing file named as given, found without regard to case; the name itself otherwise.
std::string existingFile(const std::string& path);

// A DCL file loaded for one dialog and unloaded when it goes.
class DclFile {
 public:
  explicit DclFile(const std::string& path);
  ~DclFile();
  DclFile(const DclFile&) = delete;
  DclFile& operator=(const DclFile&) = delete;
  bool loaded() const { return id_ > 0; }
  int id() const { return id_; }
  // Prints why the file was not loaded: the file and line of its fault when it was found but
  // does not read as DCL, else `missing`.
  void printFailure(const std::string& missing) const;

 private:
  int id_ = -1;
};
}  // namespace qv
