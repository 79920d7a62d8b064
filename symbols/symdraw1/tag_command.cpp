// QvTagSymbolDraw: the dialog of nineteen tag pictures on two pages, shown again until a
// picture or a cancel ends it, then the routine of the kind picked.
#include <cstdlib>

#include "host/base/status.h"
#include "host/editor/failure_report.h"
#include "host/ui/dcl_functions.h"
#include "runtime/command_frame.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/symdraw1_steps.h"

namespace qv::symbols {

namespace ui = host::ui;

namespace {

// The page, the kind picked and the loop flag live in the module's settings rather than in locals,
// because the dialog callbacks get nothing but the packet and must share them with
// runTagSymbolDraw.
TagDialogState& tagDialog() {
  return symDraw1Settings.get().tagDialog;
}

constexpr int kTagTiles = 12;
// The second page fills the first seven of the twelve tiles; together the pages have the nineteen
// pictures that kTagRoutines serves.
constexpr int kPage2Tiles = 7;

const char* const kPage1Slides[kTagTiles] = {"quar0(a-ma01)", "quar0(a-ma27)", "quar0(a-ma02)",
                                             "quar0(a-ma03)", "quar0(a-ma13)", "quar0(a-ma04)",
                                             "quar0(a-ma05)", "quar0(a-ma06)", "quar0(a-ma07)",
                                             "quar0(a-ma08)", "quar0(a-ma09)", "quar0(a-ma10)"};
const char* const kPage2Slides[kPage2Tiles] = {"quar0(a-ma11)", "quar0(a-ma12)", "quar0(a-ma28)",
                                               "quar0(a-ma29)", "quar3(nsm-01)", "quar3(nsm-02)",
                                               "quar3(nsm-03)"};
// What each picture stands for, in the text under it: a person at the terminal picks by these.
const char* const kPage1Names[kTagTiles] = {
    "경사선", "계단 방향", "Ei 마크",   "절단선",    "이중 절단선", "실명 (번호, 천장고)",
    "실명",   "실 태그",   "도면 참조", "단면 표시", "지시선 글",   "구배 표시"};
const char* const kPage2Names[kPage2Tiles] = {
    "방향 표시", "창호 표시", "입면 표시", "바닥 레벨", "면적 (㎡, 평)", "면적 (㎡)", "면적 (평)"};

// Indexed by kind - 1, first page then second, so the order must follow the slide and name tables.
// Tile 4 of page 2 is kind 17 and reaches entry 16, DrawRoomAreaBox, which uses the same number 17
// for its layout. Moving an entry makes a picture start the wrong routine.
void (*const kTagRoutines[])() = {
    DrawSlopeLineMark,    DrawStairArrow,    DrawEiMark,           DrawBreakLine,
    DrawDoubleBreakLine,  DrawRoomNameBox,   DrawPlainRoomNameBox, DrawRoomTag,
    DrawDrawingReference, DrawSectionMark,   DrawHalfArrowNote,    DrawGradientMark,
    DrawViewMark,         DrawWindowMark,    DrawElevationMark,    DrawLevelMarks,
    DrawRoomAreaBox,      DrawRoomAreaBoxM2, DrawRoomAreaBoxPyeong};
constexpr int kTagKinds = sizeof kTagRoutines / sizeof kTagRoutines[0];

std::string tileKey(int i) {
  return std::to_string(i);
}

// The page's slides in its tiles with their names under them, the other tiles blank, and its
// radio on.
void showTagPage(ui::DclHandle d, bool clearFirst) {
  // Needed on a page change: page 2 has seven pictures, so without blanking the last five tiles
  // would still show those of page 1. A new dialog has nothing to clear.
  if (clearFirst)
    for (int i = 0; i < kTagTiles; ++i)
      ShowSlideInTile(d, tileKey(i).c_str(), " ");
  // Any stored value but 2 shows the first page, so an unset page needs no care.
  const bool first = tagDialog().page != 2;
  ui::setTile(d, "radio_key1", first ? "1" : "0");
  ui::setTile(d, "radio_key2", first ? "0" : "1");
  const int count = first ? kTagTiles : kPage2Tiles;
  for (int i = 0; i < count; ++i)
    ShowSlideInTile(d, tileKey(i).c_str(), first ? kPage1Slides[i] : kPage2Slides[i]);
  // Runs over all twelve tiles, not `count`, to empty the names that the shorter page does not
  // use.
  for (int i = 0; i < kTagTiles; ++i)
    ui::setTile(d, "name" + tileKey(i), i >= count ? "" : first ? kPage1Names[i] : kPage2Names[i]);
}

void onTagPicture(const ui::DclCallbackPacket& packet) {
  std::string key;
  // When the tile's own "key" attribute cannot be read, the key in the packet serves instead.
  if (ui::getAttr(packet.dialog, packet.key, "key", key) != host::RTNORM) key = packet.key;
  // Tile keys start at 0 on both pages while kinds start at 1, so tile 0 is kind 1 on page 1 and
  // kind 13 on page 2.
  tagDialog().kind = std::atoi(key.c_str()) + (tagDialog().page == 2 ? 13 : 1);
  // The status 1 tells the loop in runTagSymbolDraw that a picture ended the dialog, as opposed to
  // 0 for a cancel.
  ui::doneDialog(packet.dialog, 1);
}

void onTagPage1(const ui::DclCallbackPacket& packet) {
  tagDialog().page = 1;
  showTagPage(packet.dialog, true);
}

void onTagPage2(const ui::DclCallbackPacket& packet) {
  tagDialog().page = 2;
  showTagPage(packet.dialog, true);
}

}  // namespace

// Shows the dialog until a picture or a cancel clears `again`. A dialog file that does not load
// still returns RTNORM, so only a dialog that cannot be created makes runTagBody fail the command.
int runTagSymbolDraw() {
  tagDialog().again = 1;
  qv::DclFile file(GetLispFilePath("TSD.DCL"));
  if (!file.loaded()) return host::RTNORM;
  while (tagDialog().again == 1) {
    ui::DclHandle d = ui::newDialog("tsd", file.id());
    if (!d) {
      qv::print(symdraw1::kDialogNotMade);
      return host::RTERROR;
    }
    // Tiles and actions belong to this one dialog, so they are set afresh on each turn, before
    // startDialog hands control to the user.
    showTagPage(d, false);
    for (int i = 0; i < kTagTiles; ++i)
      ui::actionTile(d, tileKey(i), onTagPicture);
    ui::actionTile(d, "radio_key1", onTagPage1);
    ui::actionTile(d, "radio_key2", onTagPage2);
    int status = 0;
    ui::startDialog(d, status);
    if (status == 0) {
      tagDialog().again = 0;
    } else if (status == 1 && tagDialog().kind >= 1 && tagDialog().kind <= kTagKinds) {
      // Called after startDialog has returned: the routine asks for points in the drawing, which
      // an open dialog would block. The range check above keeps the index inside the table.
      kTagRoutines[tagDialog().kind - 1]();
      tagDialog().again = 0;
    }
  }
  return host::RTNORM;
}

namespace {

void runTagBody() {
  if (runTagSymbolDraw() == host::RTERROR) host::editor::failCurrentCommand();
}

}  // namespace

}  // namespace qv::symbols

extern "C" void TagSymbolDraw() {
  qv::runCommand(
      {.banner = "\n>> Tag Symbol Draw", .bannerAt = qv::BannerAt::kAfterSave, .undoStep = true},
      qv::symbols::runTagBody);
}
