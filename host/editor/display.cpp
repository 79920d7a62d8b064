/*
 * Stands in for a screen by recording what would be shown: temporary vectors, highlighted entities
 * and menu calls. The records belong to the current document, so switching documents switches what
 * the queries answer. Without a session or a document, drawing and highlighting do nothing and the
 * queries answer false or an empty list.
 */
#include "host/editor/display.h"

#include "host/base/status.h"
#include "host/db/entity.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::editor {

namespace {
Document* activeDocument() {
  // The check comes first so that Session::current() is not called when no session exists.
  return Session::exists() ? Session::current().currentDocument() : nullptr;
}
}  // namespace

void grDraw(const geom::Point3d& from, const geom::Point3d& to, int color, bool hl) {
  if (Document* doc = activeDocument()) doc->tempVectors().add({from, to, color, hl});
}

void redraw() {
  if (Document* doc = activeDocument()) doc->tempVectors().clear();
}

void regen() {
  redraw();
}

void highlight(db::ObjectId entity, bool on) {
  Document* doc = activeDocument();
  if (!doc || entity.isNull()) return;
  auto& set = doc->extension<DisplayState>().highlighted;
  if (on)
    set.insert(entity);
  else
    set.erase(entity);
}

bool isHighlighted(db::ObjectId entity) {
  Document* doc = activeDocument();
  return doc && doc->extension<DisplayState>().highlighted.count(entity) > 0;
}

// Returns the result of the point prompt. The highlight is taken off again whatever that result
// is, so a cancelled drag leaves none behind on these entities.
int dragEntities(const std::vector<db::ObjectId>& entities, std::string_view prompt,
                 const DragTransform& transform, geom::Point3d& out) {
  for (db::ObjectId id : entities)
    highlight(id, true);
  int rc = getPoint(nullptr, prompt, out);
  if (rc == RTNORM) {
    // The picture would follow the cursor; here the last position is drawn once as
    // temporary vectors of the moved extents, so that it can be checked.
    geom::Matrix3d m;
    // An empty transform, or one that returns false, only skips the drawing; the point and RTNORM
    // are still returned.
    if (transform && transform(out, m)) {
      for (db::ObjectId id : entities) {
        const db::DbObject* o = id.database() ? id.database()->peek(id) : nullptr;
        auto* e = db::objectCast<db::Entity>(o);
        geom::Extents3d ext;
        if (!e || !e->extents(ext)) continue;
        // Four lines close a rectangle at the height of `a`: for (0,0,0) and (4,2,0) they run
        // through (4,0,0), (4,2,0), (0,2,0) and back.
        geom::Point3d a = m.apply(ext.min()), b = m.apply(ext.max());
        grDraw(a, {b.x, a.y, a.z}, -1);
        grDraw({b.x, a.y, a.z}, b, -1);
        grDraw(b, {a.x, b.y, a.z}, -1);
        grDraw({a.x, b.y, a.z}, a, -1);
      }
    }
  }
  for (db::ObjectId id : entities)
    highlight(id, false);
  return rc;
}

int menuCmd(std::string_view text) {
  // The length test comes first because the two characters after it are read unchecked. "S=" alone
  // passes.
  if (text.size() < 2 || (text[0] != 'S' && text[0] != 's') || text[1] != '=') return RTERROR;
  // The text is stored whole, "S=" included, and RTNORM is returned even with no document to
  // record it.
  if (Document* doc = activeDocument())
    doc->extension<DisplayState>().menuCalls.push_back(std::string(text));
  return RTNORM;
}

std::vector<std::string> menuCalls() {
  Document* doc = activeDocument();
  return doc ? doc->extension<DisplayState>().menuCalls : std::vector<std::string>();
}

}  // namespace host::editor
