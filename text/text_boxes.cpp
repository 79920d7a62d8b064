// The boxes drawn around texts: their corners from a TEXT's text box or an MTEXT's layout, and
// the closed polyline through them.
#include <cmath>
#include <numbers>

#include "host/db/database.h"
#include "host/db/lwpolyline.h"
#include "host/db/mtext.h"
#include "host/db/text.h"
#include "host/db/text_box.h"
#include "host/geom/ucs.h"
#include "runtime/module_state.h"
#include "rxDatabase.h"
#include "text/letterkit.h"

namespace qv::letterkit {

namespace {

// A quarter turn in radians. The frames go up, down and backwards from the text by adding
// multiples of it to the rotation.
constexpr double kQuarter = std::numbers::pi / 2;

ModuleState<Margins> margins;

// The angle is in radians from the x axis. z is kept, so a frame built from one point lies at that
// point's elevation.
Point3d move(const Point3d& p, double angle, double distance) {
  return {p.x + distance * std::cos(angle), p.y + distance * std::sin(angle), p.z};
}

}  // namespace

Margins& boxMargins() {
  return margins.get();
}

// Starts below and behind the insertion by the margins, then goes round from the bottom left to
// bottom right, top right and top left. At (0, 0) without rotation, a 10 by 2 text with margins 1
// and 0.5 gives (-1, -0.5), (11, -0.5), (11, 2.5), (-1, 2.5).
BoxCorners textFrame(const Point3d& insertion, double rotation, double width, double height,
                     const Margins& m) {
  const Point3d b =
      move(move(insertion, rotation - kQuarter, m.vertical), rotation + 2 * kQuarter, m.horizontal);
  const double w = width + 2 * m.horizontal, h = height + 2 * m.vertical;
  const Point3d c = move(b, rotation, w);
  return {b, c, move(c, rotation + kQuarter, h), move(b, rotation + kQuarter, h)};
}

// Works down from the top, unlike textFrame: the corners run top left, top right, bottom right,
// bottom left.
BoxCorners mtextFrame(int attachment, const Point3d& topLeft, const Point3d& topRight,
                      double rotation, double width, double height, const Margins& m) {
  Point3d r = topLeft;  // the top-left corner of the text itself
  // Attachments 1 to 9 go three to a row, so 5 gives 1, the middle column, and 9 gives 2, the
  // right one.
  const int column = (attachment - 1) % 3;
  // The layout box can be wider than its text. Centred text starts after half the spare width: 2
  // in for a box of 10 and a text of 6.
  if (column == 1) r = move(topLeft, rotation, ((topRight - topLeft).length() - width) * 0.5);
  if (column == 2) r = move(topRight, rotation + 2 * kQuarter, width);
  const Point3d b =
      move(move(r, rotation + kQuarter, m.vertical), rotation + 2 * kQuarter, m.horizontal);
  const double w = width + 2 * m.horizontal, h = height + 2 * m.vertical;
  const Point3d c = move(b, rotation, w);
  return {b, c, move(c, rotation - kQuarter, h), move(b, rotation - kQuarter, h)};
}

// `corners` is written only when the result is true.
bool boxAround(const host::db::Text& text, const MarginsOf& margins, BoxCorners& corners) {
  const host::db::Database* db = rxWorkingDatabase();
  if (!db) return false;
  // Position and rotation are left out of the data; textFrame brings them in afterwards.
  host::db::TypedValues data{{1, text.textString()},
                             {7, text.textStyleName()},
                             {40, text.height()},
                             {41, text.widthFactor()},
                             {51, text.oblique()}};
  host::db::TextBox box;
  if (host::db::textBox(*db, data, box) != host::ErrorStatus::eOk) return false;
  const double w = box.upperRight.x, h = box.upperRight.y;
  corners = textFrame(text.position(), text.rotation(), w, h, margins(h));
  return true;
}

bool boxAround(const host::db::MText& mtext, const MarginsOf& margins, BoxCorners& corners) {
  host::db::MTextLayout layout;
  if (!mtext.layout(layout)) return false;
  // Worked in the entity's coordinates, where its rotation is measured.
  const host::geom::Vector3d normal = mtext.normal();
  const Point3d topLeft = host::geom::wcsToOcs(layout.boundingPoints[0], normal);
  const Point3d topRight = host::geom::wcsToOcs(layout.boundingPoints[1], normal);
  corners = mtextFrame(mtext.attachment(), topLeft, topRight, mtext.rotation(), layout.actualWidth,
                       layout.actualHeight, margins(layout.actualHeight));
  return true;
}

// The corners must be in the coordinate system of `normal`. A null id comes back when there is no
// working database or the append fails.
ObjectId drawBox(const BoxCorners& corners, const host::geom::Vector3d& normal) {
  host::db::Database* db = rxWorkingDatabase();
  if (!db) return {};
  auto box = std::make_unique<host::db::LwPolyline>();
  box->setDatabaseDefaults(*db);
  box->setNormal(normal);
  // The vertices are 2D, so the corners' shared z goes into the elevation.
  box->setElevation(corners[0].z);
  for (const Point3d& p : corners)
    box->addVertex({p.x, p.y});
  // Closing draws the fourth side, so the first corner is not added again.
  box->setClosed(true);
  ObjectId id;
  if (db->appendEntity(std::move(box), id) != host::ErrorStatus::eOk) return {};
  return id;
}

}  // namespace qv::letterkit
