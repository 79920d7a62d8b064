/*
 * Wraps the drawing of doors and windows so that changed system variables come back and undo takes
 * an opening as one step. The wrappers take the work as a callback, read the old values before it
 * and write them back after it. placeOpeningAcrossWall searches for the wall and leaves the
 * drawing to one of two callbacks. Nothing is remembered here between calls, so a caller of
 * beginUndoGroup must also call endUndoGroup.
 */
#include "openings/opening_command.h"

#include <string>
#include <vector>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/symbol_table.h"
#include "host/db/undo_journal.h"
#include "host/editor/prompts.h"
#include "openings/opening_helpers.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "rxCoordSystems.h"
#include "rxDatabase.h"
#include "rxSymbolTables.h"
#include "rxSysVarStack.h"

namespace qv::openings {

using host::geom::Point3d;

void runOpeningCommand(const char* banner, void (*body)()) {
  qv::runCommand(
      {.banner = banner, .bannerAt = qv::BannerAt::kAfterGuard, .keepVars = false}, [body] {
        int osmode = 0, orthomode = 0;
        const bool haveOsmode = rxGetVarInt("OSMODE", osmode) == host::ErrorStatus::eOk;
        const bool haveOrtho = rxGetVarInt("ORTHOMODE", orthomode) == host::ErrorStatus::eOk;
        const std::string layer = GetCurrentLayer();
        body();
        // A variable that could not be read is not written back, so the 0 it was initialised with
        // never reaches the drawing.
        if (haveOsmode) qv::setSysInt("OSMODE", osmode);
        if (haveOrtho) qv::setSysInt("ORTHOMODE", orthomode);
        // The layer is looked up again because it may no longer exist once body has run.
        if (!layer.empty() && rxHasLayer(layer)) rxSetCurrentLayer(layer);
      });
}

void runWithEchoOff(const std::function<void()>& body) {
  int echo = 1;
  const bool haveEcho = rxGetVarInt("CMDECHO", echo) == host::ErrorStatus::eOk;
  SetCmdEchoFlag(0);
  body();
  SetCmdEchoFlag(haveEcho ? echo : 1);
}

std::string readLoopKeyword() {
  std::string word;
  if (host::editor::getInput(word) != host::RTNORM) return "";
  return host::upperAscii(word);
}

void beginUndoGroup() {
  qv::command(std::vector<std::string>{"undo", "group"});
}

void endUndoGroup() {
  qv::command(std::vector<std::string>{"undo", "end"});
}

void placeOpeningAcrossWall(
    const Point3d& p1, const Point3d& p2, bool fromWallEnd, double startDistance, double width,
    const std::function<bool()>& noWall,
    const std::function<bool(WallLineIdList& lines, const OpeningPoints& points)>& inWall) {
  host::db::Database* db = rxWorkingDatabase();
  // Counted before the group begins, so that the comparison at the end shows whether this pass
  // recorded anything.
  const std::size_t stepsBefore = db ? db->undo().stepCount() : 0;
  qv::command(std::vector<std::string>{"_undo", "begin"});
  WallLineIdList lines;
  OpeningPoints o;
  bool placed = false;
  switch (FindOpeningInWall(p1, p2, fromWallEnd, startDistance, width, lines, o)) {
    case OpeningResult::kNoWall:
      placed = noWall();
      break;
    case OpeningResult::kNothingFound:
      qv::print("\n<*WARNING*> 필요한 개체가 검출되지 않습니다.");
      break;
    case OpeningResult::kUnsuitable:
      qv::print("\n<*WARNING*> 개구부를 뚫기엔 부적합 합니다.");
      break;
    case OpeningResult::kCancelled:
      break;
    case OpeningResult::kFound:
      placed = inWall(lines, o);
      break;
  }
  qv::command(std::vector<std::string>{"_undo", "end"});
  // The group is already closed, so one "_u" takes back the whole pass. If the count has not grown
  // there is nothing to take back, and "_u" would undo earlier work instead.
  if (!placed && db && db->undo().stepCount() > stepsBefore)
    qv::command(std::vector<std::string>{"_u"});
}

}  // namespace qv::openings
