// The DCL functions modules call, in the spirit of the ADS dialog calls: load a .dcl file,
// make a dialog from it, bind actions, set tiles, fill lists and images, show it through the
// session's presenter. Results are RTNORM or RTERROR unless said otherwise.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/ui/dcl_dialog.h"
#include "host/ui/dcl_reader.h"

namespace host::ui {

using DclHandle = DclDialog*;

struct DclScreenPos {
  int x = -1, y = -1;  // -1: centred
};

// Folders searched for a .dcl file given without a folder and for slides (after the folder of
// the dialog's own .dcl file); the host's file search (the working folder, the drawing's
// folder, the support path, the program's folder) goes on after them.
void setDclFolders(std::vector<std::filesystem::path> folders);

// The file's id (> 0); -1 when it is not found, -2 when it is not a valid DCL file
// (lastDclError() names the line). ".dcl" is added when the name has no extension.
int loadDialog(const std::string& file);
const DclError& lastDclError();
// The lines of a loaded file read with a byte not of its coding ("path:line: ..."); none for an
// id that is not loaded.
std::vector<std::string> dclFileWarnings(int dclId);
int unloadDialog(int dclId);

// A dialog of the loaded file, ready to be set up; null when there is no dialog of that name.
DclHandle newDialog(const std::string& name, int dclId, DclCallback defaultAction = {},
                    DclScreenPos position = {});
// Shows the dialog until an action calls doneDialog; `status` is the status given there
// (1 OK, 0 Cancel by the standard buttons), -1 after termDialog. The handle is gone after.
int startDialog(DclHandle dialog, int& status);
// Null handle: the dialog shown last (innermost).
int doneDialog(DclHandle dialog, int status);
// Ends every dialog (their startDialog gives -1).
int termDialog();
// The dialog set up or shown last; null when there is none.
DclHandle currentDialog();

int actionTile(DclHandle dialog, const std::string& key, DclCallback callback);
int clientDataTile(DclHandle dialog, const std::string& key, void* data);
int setTile(DclHandle dialog, const std::string& key, const std::string& value);
int getTile(DclHandle dialog, const std::string& key, std::string& value);
int getAttr(DclHandle dialog, const std::string& key, const std::string& attr, std::string& value);
int modeTile(DclHandle dialog, const std::string& key, int mode);

enum DclListOperation : int { kDclListChange = 1, kDclListAppend = 2, kDclListNew = 3 };
int startList(DclHandle dialog, const std::string& key, int operation = kDclListNew, int index = 0);
int addList(const std::string& text);
int endList();

// Image tiles, in pixels from the upper-left corner.
int dimensionsTile(DclHandle dialog, const std::string& key, int& width, int& height);
int dimXTile(DclHandle dialog, const std::string& key);  // -1 for a non-image tile
int dimYTile(DclHandle dialog, const std::string& key);
int startImage(DclHandle dialog, const std::string& key);
int fillImage(int x, int y, int width, int height, int color);
int vectorImage(int x1, int y1, int x2, int y2, int color);
// "LIB(name)" is slide `name` of LIB.slb, any other name a slide file. RTERROR when the slide
// cannot be found or read, so that a caller may try another.
int slideImage(int x, int y, int width, int height, const std::string& slideName);
int endImage();

// A message box with an OK button through the presenter.
int alert(const std::string& text);

}  // namespace host::ui
