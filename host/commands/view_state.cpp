/*
 * Moves the view by writing VIEWCTR and VIEWSIZE and keeps the views left behind in a stack on the
 * document. showBox works out a height and goes through setView, which records the current view
 * before it is overwritten; previousView takes the newest record off and writes it back. Without
 * an active document the view is not changed.
 */
#include "host/commands/view_state.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "host/commands/settings_helpers.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/editor/document.h"
#include "host/geom/finite.h"

namespace host::commands::settings {

namespace {

// Previous views of a document, the newest last.
struct ViewHistory {
  std::vector<std::pair<geom::Point3d, double>> views;
};

constexpr std::size_t kPreviousViews = 10;

void putView(const geom::Point3d& center, double height) {
  setPointVar("VIEWCTR", center, true);
  setRealVar("VIEWSIZE", height, true);
}

}  // namespace

void setView(const geom::Point3d& center, double height) {
  editor::Document* doc = activeDocument();
  if (!doc || !(height > 0)) return;
  auto& history = doc->extension<ViewHistory>().views;
  history.emplace_back(pointVar("VIEWCTR"), realVar("VIEWSIZE"));
  if (history.size() > kPreviousViews) history.erase(history.begin());
  putView(center, height);
}

void showBox(const geom::Extents3d& box) {
  if (box.isEmpty()) return;
  double w = box.max().x - box.min().x, h = box.max().y - box.min().y;
  // Were the aspect 2, a box 40 wide and 10 high would need max(10, 40 / 2) = 20.
  double height = std::max(h, w / kViewAspect);
  // A single point has no size, so the present height is kept and only the centre moves.
  if (!(height > 0)) height = realVar("VIEWSIZE");
  geom::Point3d c = box.center();
  setView({c.x, c.y, 0}, height);
}

bool previousView() {
  editor::Document* doc = activeDocument();
  if (!doc) return false;
  auto& history = doc->extension<ViewHistory>().views;
  if (history.empty()) return false;
  auto [center, height] = history.back();
  history.pop_back();
  // putView, not setView: recording the view being left would make repeated calls swing between
  // two views.
  putView(center, height);
  return true;
}

std::optional<geom::Extents3d> drawingExtents() {
  editor::Document* doc = activeDocument();
  if (!doc) return std::nullopt;
  db::Database& db = doc->database();
  bool paper = shortVar("TILEMODE", 1) == 0 && shortVar("CVPORT", 2) == 1;
  return db::entityExtents(db, paper ? db.paperSpaceId() : db.modelSpaceId());
}

}  // namespace host::commands::settings
