// The library browser: the dialog "libr" of LIBR.DCL on one category, its groups shown 16
// slides to a page with their titles in a list, and the chosen item inserted after it closes.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "host/base/status.h"
#include "host/editor/wildcard.h"
#include "host/os/text_columns.h"
#include "host/ui/dcl_functions.h"
#include "library/block_library.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/module_state.h"
#include "runtime/quarvent_location.h"

namespace ui = host::ui;

namespace qv::lib {

namespace {

// Must equal the number of image tiles in "libr"; item i sits on page i / 16 in tile i % 16.
constexpr int kPageSize = 16;
// Marks a dialog closed by a double click, the only way that leads to an insertion.
constexpr int kPendingInsert = 4;
const char* const kImageKeys[kPageSize] = {"pica", "picb", "picc", "picd", "pice", "picf",
                                           "picg", "pich", "pici", "picj", "pick", "picl",
                                           "picm", "picn", "pico", "picp"};

// The row number is the category number the commands pass, so the order must stay. The name is
// looked up in the index and the slide libraries, the folder holds the blocks: CAR, TREE and MAN
// share the folder "ETC".
const LibraryCategory kCategories[] = {
    {"FORM", "FORM", "C29", {"FORM"}},
    {"DOOR", "DOOR", "C07", {"WOOD", "STEEL", "ELEV-ONE", "ELEV-TWO"}},
    {"WIND", "WIND", "C08", {"ALUMINIUM", "WOOD", "DOUBLE", "ELEV"}},
    {"FURN", "FURN", "C10", {"DESK", "SOFA", "BED", "CHAIR", "OFFICE", "HOUSE", "ETC"}},
    {"KITC", "KITC", "C10", {"RANGE-WASH", "SINK"}},
    {"TOIL", "TOIL", "C11", {"BASIN", "URINAL", "BATH", "TOIL"}},
    {"CORE", "CORE", "C15", {"ELEVATOR"}},
    {"SYMB", "SYMB", "C20", {"SYMBOL"}},
    {"CAR", "ETC", "C25", {"CAR"}},
    {"TREE", "ETC", "C25", {"TREE"}},
    {"MAN", "ETC", "C25", {"MAN", "LANDSCAPE"}},
};

ModuleState<LibrarySettings> settings;

// The pattern takes exactly one %s; text beyond 255 bytes is cut off.
std::string format(const char* pattern, const std::string& text) {
  char out[256];
  std::snprintf(out, sizeof out, pattern, text.c_str());
  return out;
}
// A pattern may use only the first number, as the page count in showGroup does; the spare argument
// is ignored.
std::string format(const char* pattern, int a, int b) {
  char out[64];
  std::snprintf(out, sizeof out, pattern, a, b);
  return out;
}

// The item file's name and extension apart: "2P-D101.dwg" gives "2P-D101" and "dwg".
void splitFileName(const std::string& file, std::string& name, std::string& ext) {
  // For a name of nothing but spaces, npos + 1 wraps to 0 and the result is empty.
  std::string trimmed = file.substr(0, file.find_last_not_of(' ') + 1);
  // Only the last dot separates the extension: "A.B.dwg" gives "A.B" and "dwg".
  const std::size_t dot = trimmed.rfind('.');
  name = dot == std::string::npos ? trimmed : trimmed.substr(0, dot);
  ext = dot == std::string::npos ? std::string() : trimmed.substr(dot + 1);
}

// One run of the browser: its dialog, the groups read for the sub-category and the group shown.
struct Browser {
  const LibraryCategory* category = nullptr;
  int subCategory = 0;
  ui::DclHandle dialog = nullptr;
  LibraryGroups groups;
  // Points at one of the vectors in groups. readIndex replaces their contents, so showGroup has to
  // follow it to reset the page, the rows and the selection.
  const std::vector<LibraryItem>* shown = nullptr;
  int page = 0;
  int pending = 0;
  // Index in the shown group, not on the page; -1 while nothing is picked.
  int selected = -1;
  std::string name, ext, numberText;

  int count() const { return shown ? static_cast<int>(shown->size()) : 0; }
  // Rounds up: 17 items give 2 pages, 16 give 1 and none gives 0.
  int pages() const { return (count() + kPageSize - 1) / kPageSize; }

  // Disables and blanks all 16 tiles. drawPage enables only those that get an item, so this runs
  // before it and a short last page shows no leftovers.
  void clearImages() {
    for (const char* key : kImageKeys) {
      ui::modeTile(dialog, key, 1);
      int w = 0, h = 0;
      ui::dimensionsTile(dialog, key, w, h);
      ui::startImage(dialog, key);
      ui::fillImage(0, 0, w, h, 0);
      ui::endImage();
    }
  }

  void drawPage(const char* readingText) {
    for (int k = 0; k < kPageSize; ++k) {
      const int i = page * kPageSize + k;
      if (i >= count()) break;
      const LibraryItem& item = (*shown)[i];
      ui::setTile(dialog, "dfilnavn", format(readingText, item.file));
      ui::modeTile(dialog, kImageKeys[k], 0);
      int w = 0, h = 0;
      ui::dimensionsTile(dialog, kImageKeys[k], w, h);
      ui::startImage(dialog, kImageKeys[k]);
      ui::fillImage(0, 0, w, h, 0);
      std::string itemName, itemExt;
      splitFileName(item.file, itemName, itemExt);
      // The slide library of the category is tried first; if that fails, the item's own file name
      // is used as the slide.
      if (ui::slideImage(0, 0, w, h, itemSlideName(category->name, itemName)) != host::RTNORM)
        ui::slideImage(0, 0, w, h, itemName + "." + itemExt);
      ui::endImage();
    }
    ui::setTile(dialog, "dfilnavn", "Page Complete!");
  }

  bool itemsAfterPage() const { return (page + 1) * kPageSize < count(); }

  // The group is kept by address, so it must be a member of groups, not a temporary. Both page
  // buttons start disabled and "next" comes back only when items follow page 0.
  void showGroup(const std::vector<LibraryItem>& group, const char* title) {
    ui::setTile(dialog, "libr_tit", title);
    shown = &group;
    ui::startList(dialog, "list_files");
    for (const LibraryItem& item : group)
      ui::addList(item.title);
    ui::endList();
    ui::modeTile(dialog, "vmnyprev", 1);
    ui::modeTile(dialog, "vmnynext", 1);
    selected = -1;
    if (group.empty()) return;
    clearImages();
    page = 0;
    ui::setTile(dialog, "pagecount", format(" Page: [1] of[%d]", pages(), 0));
    drawPage("Now  Reading File:<%s>");
    if (itemsAfterPage()) ui::modeTile(dialog, "vmnynext", 0);
    ui::setTile(dialog, "list_files", "");
  }

  // One page back (forward = false) or forward, as the page buttons turn.
  void turnTo(int target, bool forward) {
    // Callers may pass page - 1 or page + 1 unchecked; a target outside the group changes nothing.
    if (target < 0 || target >= pages()) return;
    page = target;
    ui::modeTile(dialog, "vmnyprev", 1);
    ui::modeTile(dialog, "vmnynext", 1);
    clearImages();
    ui::setTile(dialog, "pagecount",
                format(forward ? " Page: [%d] of [%d]" : " Page: [%d] of[%d]", page + 1, pages()));
    drawPage("Now Reading File: <%s>");
    // After a forward turn there is always a page before this one, so only "next" needs a test;
    // after a backward turn it is the other way round.
    if (forward) {
      ui::modeTile(dialog, "vmnyprev", 0);
      if (itemsAfterPage()) ui::modeTile(dialog, "vmnynext", 0);
    } else {
      ui::modeTile(dialog, "vmnynext", 0);
      if (page > 0) ui::modeTile(dialog, "vmnyprev", 0);
    }
  }

  // The index must be inside the shown group; both callers check it. Name, extension and number
  // are copied, so insertSelected does not need the group any more.
  void take(int i) {
    const LibraryItem& item = (*shown)[i];
    selected = i;
    splitFileName(item.file, name, ext);
    numberText = item.number;
    settings.get().selectedNumber = std::atof(item.number.c_str());
  }

  // Reads the three groups of the current sub-category and disables the buttons of the empty ones.
  // The pictures do not change until showGroup is called.
  void readIndex() {
    groups = readLibraryIndexFile(GetQuarventLocation(kRoleLibrary) + "/libr.dat", category->name,
                                  category->subCategories[subCategory]);
    ui::modeTile(dialog, "simple", groups.simple.empty() ? 1 : 0);
    ui::modeTile(dialog, "detail", groups.detail.empty() ? 1 : 0);
    ui::modeTile(dialog, "treeD", groups.threeD.empty() ? 1 : 0);
  }

  void showFirstGroup() {
    LibrarySettings& s = settings.get();
    // When only one of the two sizes has items it is shown without touching the stored size
    // choice.
    if (groups.simple.empty()) {
      showGroup(groups.detail, "[Detail Size]");
      return;
    }
    if (groups.detail.empty()) {
      showGroup(groups.simple, "[Simple Size]");
      return;
    }
    // The first choice follows the drawing scale: DIMSCALE 100 gives simple, 50 gives detail. It
    // is stored in the module settings, so later commands keep it until a size button changes it.
    if (s.sizeMode == 0) s.sizeMode = sysReal("DIMSCALE") >= 51 ? 1 : 2;
    if (s.sizeMode == 1)
      showGroup(groups.simple, "[Simple Size]");
    else
      showGroup(groups.detail, "[Detail Size]");
  }

  void bindTiles();
  void insertSelected();
};

// The browser of the running library command, which ReadLibraryIndex fills.
Browser* running = nullptr;

// The callbacks hold this, so the browser object must live until startDialog has returned.
void Browser::bindTiles() {
  ui::startList(dialog, "mode_sel");
  for (const char* name : category->subCategories)
    ui::addList(name);
  ui::endList();
  ui::setTile(dialog, "mode_sel", std::to_string(subCategory));
  ui::setTile(dialog, "msgonoff", settings.get().promptSwitch);
  ui::actionTile(dialog, "mode_sel", [this](const ui::DclCallbackPacket& p) {
    // The index is checked before use because it selects the name readIndex looks up.
    const int index = std::atoi(p.value.c_str());
    if (index < 0 || index >= static_cast<int>(category->subCategories.size())) return;
    subCategory = index;
    readIndex();
    // A change of sub-category prefers the simple group and does not consult the stored size
    // choice.
    if (!groups.simple.empty())
      showGroup(groups.simple, "[Simple Size]");
    else
      showGroup(groups.detail, "[Detail Size]");
  });
  ui::actionTile(dialog, "msgonoff", [this](const ui::DclCallbackPacket& p) {
    settings.get().promptSwitch = p.value == "1" ? "1" : "0";
    ui::setTile(dialog, "msgonoff", settings.get().promptSwitch);
  });
  // The simple and detail buttons also store the size for the next command; the 3D button does
  // not.
  ui::actionTile(dialog, "simple", [this](const ui::DclCallbackPacket&) {
    settings.get().sizeMode = 1;
    showGroup(groups.simple, "[Simple Size]");
  });
  ui::actionTile(dialog, "detail", [this](const ui::DclCallbackPacket&) {
    settings.get().sizeMode = 2;
    showGroup(groups.detail, "[Detail Size]");
  });
  ui::actionTile(dialog, "treeD",
                 [this](const ui::DclCallbackPacket&) { showGroup(groups.threeD, "[3D Size]"); });
  ui::actionTile(dialog, "exit", [this](const ui::DclCallbackPacket&) {
    pending = 0;
    ui::doneDialog(dialog, 0);
  });
  ui::actionTile(dialog, "vmnyprev",
                 [this](const ui::DclCallbackPacket&) { turnTo(page - 1, false); });
  ui::actionTile(dialog, "vmnynext",
                 [this](const ui::DclCallbackPacket&) { turnTo(page + 1, true); });
  for (int k = 0; k < kPageSize; ++k) {
    ui::actionTile(dialog, kImageKeys[k], [this, k](const ui::DclCallbackPacket& p) {
      // The page is read at the click, so one binding per tile serves every page. Tiles beyond the
      // last item do nothing.
      const int i = page * kPageSize + k;
      if (i >= count()) return;
      ui::setTile(dialog, "dfilnavn", format("File: <%s>", (*shown)[i].file));
      take(i);
      ui::setTile(dialog, "list_files", std::to_string(i));
      // A single click only selects. A double click also sets pending, which runBlockLibrary tests
      // once the dialog has closed.
      if (p.reason == ui::kDclDoubleClicked) {
        pending = kPendingInsert;
        ui::doneDialog(dialog, 1);
      }
    });
  }
  ui::actionTile(dialog, "list_files", [this](const ui::DclCallbackPacket& p) {
    if (p.value.empty()) return;
    const int i = std::atoi(p.value.c_str());
    if (i < 0 || i >= count()) return;
    take(i);
    // Turns to the page of the picked row before the tile is focused, since the tiles are disabled
    // and redrawn on the way. Row 35 is tile 3 of page 2.
    if (i / kPageSize != page) turnTo(i / kPageSize, i / kPageSize > page);
    ui::modeTile(dialog, kImageKeys[i % kPageSize], 2);
    // Set after the turn, because drawPage leaves "Page Complete!" in this tile.
    ui::setTile(dialog, "dfilnavn", format("Now Reading File: <%s>", (*shown)[i].file));
    if (p.reason == ui::kDclDoubleClicked) {
      pending = kPendingInsert;
      ui::doneDialog(dialog, 1);
    }
  });
}

// Runs after the dialog has closed, on the values take copied. The item's number doubles as the
// width for forExport and as the insertion mode.
void Browser::insertSelected() {
  const int number = std::atoi(numberText.c_str());
  std::string file = ext.empty() ? name : name + "." + ext;
  const std::string folder = category->folder;
  // Doors and windows are inserted from a .dwg whatever extension the index gives. Names matching
  // "2e-*" count as elevations and pass showDialog as false; a result of -1 from forExport drops
  // the insertion.
  if (folder == "DOOR" || folder == "WIND") {
    file = name + ".dwg";
    const bool elevation = host::editor::wildcardMatch(file, "2e-*");
    if (forExport(number, !elevation) == -1) return;
  }
  InsertLibraryBlock(folder.c_str(), file.c_str(), number, category->layerCode);
}

}  // namespace

// The null for a number past the table also ends the loop in readLibraryIndex.
const LibraryCategory* libraryCategory(int number) {
  if (number < 0 || number >= static_cast<int>(std::size(kCategories))) return nullptr;
  return &kCategories[number];
}

LibrarySettings& librarySettings() {
  return settings.get();
}

// Three categories share the slide library "ETC", and furniture is split over two: a name that
// starts with 3 or contains O2 or O3 in either case goes to "FURN2", so "3DESK" gives
// "FURN2(3DESK)" and "DESK1" gives "FURN1(DESK1)".
std::string itemSlideName(const std::string& category, const std::string& name) {
  if (category == "CAR" || category == "TREE" || category == "MAN") return "ETC(" + name + ")";
  if (category == "FURN") {
    const bool second = host::editor::wildcardMatch(name, "3*,*O2*,*O3*", false) ||
                        host::editor::wildcardMatch(name, "*o2*,*o3*", false);
    return (second ? "FURN2(" : "FURN1(") + name + ")";
  }
  return category + "(" + name + ")";
}

namespace {

// The body of ReadLibraryIndex.
void readLibraryIndex(const char* categoryName, int subCategory) {
  // Works only while a browser is running. An unknown category name or a sub-category out of range
  // leaves that browser as it was.
  Browser* b = running;
  if (!b || !categoryName) return;
  for (int n = 0; const LibraryCategory* c = libraryCategory(n); ++n) {
    if (host::os::compareCp949NoCase(c->name, categoryName) != 0) continue;
    if (subCategory < 0 || subCategory >= static_cast<int>(c->subCategories.size())) return;
    b->category = c;
    b->subCategory = subCategory;
    b->readIndex();
    return;
  }
}

// The body of RunBlockLibrary.
int runBlockLibrary(int categoryNumber, int subCategory) {
  qv::print("\nBlock Library");
  LibrarySettings& s = settings.get();
  // Cleared at the start, so a run without a pick leaves 0 and not the number of an earlier item.
  s.selectedNumber = 0.0;
  qv::DclFile file(GetLispFilePath("LIBR.DCL"));
  if (!file.loaded()) return host::RTERROR;
  const LibraryCategory* category = libraryCategory(categoryNumber);
  // An unknown category or sub-category ends the command quietly with RTNORM, before a dialog is
  // created.
  if (!category || subCategory < 0 ||
      subCategory >= static_cast<int>(category->subCategories.size()))
    return host::RTNORM;
  ui::DclHandle dialog = ui::newDialog("libr", file.id());
  // The pair below is recorded only once the dialog exists, so a failed start keeps the earlier
  // one.
  if (!dialog) return host::RTERROR;
  // The pair QvLastIconAction replays.
  s.lastCategory = categoryNumber;
  s.lastSubCategory = subCategory;
  auto browser = std::make_unique<Browser>();
  browser->category = category;
  browser->subCategory = subCategory;
  browser->dialog = dialog;
  browser->bindTiles();
  ui::modeTile(dialog, "vmnyprev", 1);
  ui::modeTile(dialog, "vmnynext", 1);
  // Must be set before readLibraryIndex, which finds the browser through this pointer. It does not
  // own the browser and is cleared as soon as the dialog is over.
  running = browser.get();
  readLibraryIndex(category->name, subCategory);
  browser->showFirstGroup();
  int status = 0;
  ui::startDialog(dialog, status);
  running = nullptr;
  if (browser->pending == kPendingInsert && browser->selected >= 0) {
    // The group makes the whole insertion one undo step. insertSelected may return early, but
    // control comes back here and the group is still ended.
    qv::command({qv::word("_.undo"), qv::word("_group")});
    browser->insertSelected();
    qv::command({qv::word("_.undo"), qv::word("_end")});
  }
  return host::RTNORM;
}

}  // namespace

}  // namespace qv::lib

int RunBlockLibrary(int categoryNumber, int subCategory) {
  return qv::lib::runBlockLibrary(categoryNumber, subCategory);
}

void ReadLibraryIndex(const char* categoryName, int subCategory) {
  qv::lib::readLibraryIndex(categoryName, subCategory);
}
