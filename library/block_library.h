// The block library module: 27 commands that open the picture browser on one category and
// sub-category of the library, the last-icon command that replays one of them, and the
// insertion of the chosen block (door and window plan symbols cut into a wall first).
#pragma once

#include <string>
#include <vector>

#include "library/library_index.h"

extern "C" {
// The browser on a category (0 FORM ... 10 MAN) and one of its sub-categories: RTNORM, or
// RTERROR when the dialog file or its dialog cannot be had.
int RunBlockLibrary(int category, int subCategory);
// The three groups of the running browser from the index, its size buttons enabled for the
// groups that hold items.
void ReadLibraryIndex(const char* category, int subCategory);
// Puts the library block `file` of `folder` into the drawing by the insertion mode `mode` on the
// layer of `layerCode`.
void InsertLibraryBlock(const char* folder, const char* file, int mode, const char* layerCode);

void Lib00();
void Lib10();
void Lib11();
void Lib12();
void Lib13();
void Lib20();
void Lib21();
void Lib22();
void Lib23();
void Lib30();
void Lib31();
void Lib32();
void Lib33();
void Lib34();
void Lib35();
void Lib40();
void Lib41();
void Lib50();
void Lib51();
void Lib52();
void Lib53();
void Lib60();
void Lib70();
void Lib80();
void Lib90();
void Lib100();
void Lib101();
void LastIconAction();
}

namespace qv::lib {

// One row of the category table.
struct LibraryCategory {
  const char* name;    // in the index: "[DOOR]"
  const char* folder;  // under the Libr folder
  const char* layerCode;
  std::vector<const char*> subCategories;
};
// Null for a number outside 0..10.
const LibraryCategory* libraryCategory(int number);

// What the module keeps between library commands.
struct LibrarySettings {
  int sizeMode = 0;                // 0 not chosen yet, 1 simple, 2 detail
  std::string promptSwitch = "0";  // "1": option and edit prompts around the insertion
  int lastCategory = 0, lastSubCategory = 0;
  short lastColor = 0;        // the colour picked at the option prompt
  double selectedNumber = 0;  // the chosen item's number: a door's or window's opening width
};
LibrarySettings& librarySettings();

// The slide of an item in its category's slide library: "DOOR(2P-D101)", "FURN2(3DESK)".
std::string itemSlideName(const std::string& category, const std::string& name);

// The wall module's two exports, bound when the module loads; false when Qv90Wall cannot be had.
bool bindWallExports();
using ForExportFn = int(int, bool);
using Wot4ExportFn = int(int, int*, double*, double*);
// The same two functions linked into the calling module itself (the single-module build).
void bindWallExports(ForExportFn* forExport, Wot4ExportFn* wot4Export);
int forExport(int width, bool showDialog);
int wot4Export(int mode, int* side, double* angle, double* point);

}  // namespace qv::lib
