// What the lighting dialog library keeps: the layers and text styles its caller hands over for
// one dialog, the settings file Info/LUMARK.INI, and the symbol drawings of the work folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qv {
class IniSettingsFile;
}

namespace qv::lumark {

// The colour a ByLayer choice shows when no layer of the drawing is known.
inline constexpr int kUnknownLayerColor = 7;

// One layer offered to the dialogs.
struct LayerEntry {
  std::string name;
  int color = 7;
  int byBlockColor = 0;  // the colour the colour dialog shows for ByBlock
};

// The layers and text styles added since the last dialog emptied them.
std::vector<LayerEntry>& layerList();
std::vector<std::string>& styleList();
// The first layer of that name (any case); null when there is none.
const LayerEntry* findLayer(const std::string& name);

// "Info/LUMARK.INI" of the install folder; empty without an install record (nothing is then
// read or written).
std::filesystem::path lumarkIni();
// What the reads of LUMARK.INI left out or refused, printed on the command line.
void printNotes(const IniSettingsFile& file);
// Saves the writes kept in `file`, saying so when the file could not be written.
void saveSettings(IniSettingsFile& file);

// Folders and files kept in LUMARK.INI (WORKPATH, LASTPATH, SELECTFILE): one inside the
// install folder is stored relative to it ("Libr/Light"), so that a copied or moved install
// reads and writes its own; others are stored as they are.
std::string storedPath(const std::string& path);
// The path a stored one stands for: a relative one is taken from the install folder. An
// absolute one that no longer exists, from an install since copied or moved, is taken from
// this install where the longest end of it names something there, said on the command line
// with the key.
std::string pathFromStored(const std::string& stored, const std::string& key);
// The stored path of `key` in [LIGHT SYMBOL DIALOG] as pathFromStored gives it.
void readStoredPath(const IniSettingsFile& file, const std::string& key, std::string& out);

// The install folder's "Libr/Light"; empty without an install record.
std::string defaultWorkFolder();
// WORKPATH of [LIGHT SYMBOL DIALOG], or the default when nothing is stored; a folder that is
// not there is said on the command line.
std::string workFolderSetting();
// Says on the command line that the work folder is not there, so that its list is empty.
void sayIfMissing(const std::string& workFolder);

// A symbol drawing: "<name>.dwg" or our "<name>.dxf". The drawings of a folder in the order
// found (a ".dxf" beside a ".dwg" of the same name is left out); empty when it is missing.
std::vector<std::string> listSymbolDrawings(const std::string& folder);
// The drawing of `symbol` in `folder` (either extension, any case); empty when there is none.
std::string findSymbolDrawing(const std::string& folder, const std::string& symbol);
bool isSymbolDrawingName(const std::string& file);

// Creates each missing folder along `folder`; false when one cannot be made.
bool createFolderPath(const std::string& folder);

}  // namespace qv::lumark
