#include "host/editor/document.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "host/db/block_table_record.h"
#include "host/db/entity.h"
#include "host/db/spatial_index.h"
#include "host/db/viewport_table_record.h"
#include "host/editor/sysvars.h"
#include "host/editor/undo_vars.h"
#include "host/geom/finite.h"

namespace host::editor {

namespace {

db::ViewportTableRecord* activeViewport(db::Database& db) {
  return db::objectCast<db::ViewportTableRecord>(
      db.peekMutable(db.findRecord(db::Database::kViewportTable, "*ACTIVE")));
}

// A new drawing's viewport record, which files written without a view of their own hold
// (and the host wrote before it kept the view).
bool isDefaultView(const db::ViewportTableRecord& vp) {
  const geom::Point2d c = vp.centerPoint();
  return std::abs(c.x - 210) < 1e-9 && std::abs(c.y - 148.5) < 1e-9 &&
         std::abs(vp.height() - 297) < 1e-9;
}

std::optional<geom::Extents3d> modelSpaceExtents(const db::Database& db) {
  return db::entityExtents(db, db.modelSpaceId());
}

struct View {
  geom::Point2d center;
  double height = 0;
};

// The file's view, whole whatever the shape of the window it was saved from; none when the
// file holds the default record.
std::optional<View> storedView(db::Database& db) {
  const db::ViewportTableRecord* vp = activeViewport(db);
  if (!vp || isDefaultView(*vp)) return std::nullopt;
  const double aspect = vp->aspectRatio() > 0 ? vp->aspectRatio() : kViewAspect;
  View view{vp->centerPoint(), std::max(vp->height(), vp->height() * aspect / kViewAspect)};
  if (!(view.height > 0) || !geom::allFinite(geom::Point3d(view.center.x, view.center.y, 0)))
    return std::nullopt;
  return view;
}

bool showsAnyOf(const db::Database& db, const View& view) {
  const double halfWidth = view.height * kViewAspect / 2, halfHeight = view.height / 2;
  return !db.spatialIndex()
              .candidates({view.center.x - halfWidth, view.center.y - halfHeight},
                          {view.center.x + halfWidth, view.center.y + halfHeight})
              .empty();
}

// The model space's extents fitted as ZOOM Extents fits them; none for an empty drawing.
std::optional<View> extentsView(const db::Database& db) {
  std::optional<geom::Extents3d> box = modelSpaceExtents(db);
  if (!box) return std::nullopt;
  const double w = box->max().x - box->min().x, h = box->max().y - box->min().y;
  const double height = std::max(h, w / kViewAspect);
  if (!(height > 0)) return std::nullopt;
  return View{box->center().to2d(), height};
}

}  // namespace

Document::Document(std::unique_ptr<db::Database> db, std::filesystem::path path)
    : db_(std::move(db)), path_(std::move(path)) {
  savedChanges_ = db_->changeCount();
  keepVarsWithUndo(*this);
  if (!path_.empty()) takeStoredView();
}

Document::~Document() = default;

void Document::setPath(std::filesystem::path p) {
  path_ = std::move(p);
}

std::string Document::name() const {
  auto it = vars_.find("DWGNAME");
  if (path_.empty() && it != vars_.end()) return it->second.str();
  return path_.filename().string();
}

std::string Document::folder() const {
  if (path_.empty()) return {};
  std::string f = path_.parent_path().string();
  if (!f.empty() && f.back() != '/') f += '/';
  return f;
}

void Document::storeView() {
  db::ViewportTableRecord* vp = activeViewport(*db_);
  if (!vp) return;
  geom::Point3d center;
  double height = 10000;
  if (auto it = vars_.find("VIEWCTR"); it != vars_.end()) center = it->second.point();
  if (auto it = vars_.find("VIEWSIZE"); it != vars_.end()) height = it->second.real();
  if (!(height > 0) || !geom::allFinite(center)) return;
  // Written in place: a view kept for the file is no change of the drawing, nor a step to undo.
  vp->setCenterPoint(center.to2d());
  vp->setHeight(height);
  vp->setAspectRatio(kViewAspect);
}

void Document::takeStoredView() {
  std::optional<View> stored = storedView(*db_);
  std::optional<View> shown = stored && showsAnyOf(*db_, *stored) ? stored : extentsView(*db_);
  if (!shown) shown = stored;
  if (!shown) return;  // an empty drawing without a view of its own: the host's view
  vars_["VIEWCTR"] = db::TypedValue(RT3DPOINT, geom::Point3d(shown->center.x, shown->center.y, 0));
  vars_["VIEWSIZE"] = db::TypedValue(RTREAL, shown->height);
}

}  // namespace host::editor
