// CHAMFER: two lines cut back from their corner by the chamfer distances and joined by a line;
// Distance sets CHAMFERA and CHAMFERB and ends, Trim sets TRIMMODE.
#include "host/commands/corner_edit.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/edit_step.h"
#include "host/commands/geometry_edit_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/db/database.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

namespace {

const char* chamferFailure(geom::CornerFailure why) {
  switch (why) {
    case geom::CornerFailure::kCollinear:
    case geom::CornerFailure::kParallel:
      return "\nLines are parallel.";
    case geom::CornerFailure::kTooLarge:
      return "\nDistance is too large.";
    default:
      return "\nChamfer requires two lines.";
  }
}

// The Distance option; RTNORM when both distances were set or kept.
int askDistances() {
  double first = settings::realVar("CHAMFERA", 0);
  editor::initGet(editor::kNoNegative);
  int rc = editor::getDist(
      nullptr, "\nSpecify first chamfer distance <" + editor::rtos(first) + ">: ", first);
  if (rc != RTNORM && rc != RTNONE) return rc;
  double second = first;
  editor::initGet(editor::kNoNegative);
  rc = editor::getDist(nullptr,
                       "\nSpecify second chamfer distance <" + editor::rtos(first) + ">: ", second);
  if (rc != RTNORM && rc != RTNONE) return rc;
  settings::setRealVar("CHAMFERA", first);
  settings::setRealVar("CHAMFERB", second);
  return RTNORM;
}

}  // namespace

void chamferCommand() {
  editor::Session& session = editor::Session::current();
  editor::Document* doc = session.currentDocument();
  if (!doc) return;
  db::Database& db = doc->database();
  EditStep step;
  double d1 = settings::realVar("CHAMFERA", 0), d2 = settings::realVar("CHAMFERB", 0);
  session.print(
      std::string(settings::shortVar("TRIMMODE", 1) ? "\n(TRIM mode)" : "\n(NOTRIM mode)") +
      " Current chamfer Dist1 = " + editor::rtos(d1) + ", Dist2 = " + editor::rtos(d2));
  std::optional<CornerObject> first;
  while (!first) {
    PickedObject picked;
    std::string keyword;
    int rc =
        pickObject("\nSelect first line or [Distance/Trim]: ", "Distance Trim", picked, keyword);
    if (rc == RTNONE) return;
    if (rc == RTKWORD && keyword == "Distance") {
      rc = askDistances();
      if (rc == RTNORM) return;
      return step.rollBack();
    }
    if (rc == RTKWORD) rc = askTrimMode();
    if (rc != RTNORM) return step.rollBack();
    if (picked.entity.isNull()) continue;
    first = cornerObject(db, picked);
    if (!first && !retryAfterRefusal("\nChamfer requires two lines.")) return step.rollBack();
  }
  std::optional<CornerObject> second;
  int picked =
      pickSecondCorner(db, "\nSelect second line: ", "\nChamfer requires two lines.", second);
  if (picked == RTNONE) return;
  if (picked != RTNORM) return step.rollBack();
  auto maker = [d1, d2](const geom::CornerPick& a, const geom::CornerPick& b,
                        geom::CornerFailure& why, const geom::Tolerance& tol) {
    return geom::chamferCorner(a, b, d1, d2, why, tol);
  };
  bool trim = settings::shortVar("TRIMMODE", 1) == 1;
  if (const char* why = makeCorner(db, *first, *second, trim, maker, chamferFailure))
    if (!retryAfterRefusal(why)) step.rollBack();
}

}  // namespace host::commands
