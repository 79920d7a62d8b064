// Text_Library: the text library's dialog, then the chosen text placed at picked points with an
// angle, in the chosen style, height and alignment, each framed by a box when asked.
#include <cmath>
#include <cstdio>
#include <memory>

#include "host/db/database.h"
#include "host/db/ocs_transform.h"
#include "host/db/text.h"
#include "host/editor/coord_trans.h"
#include "host/editor/prompts.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/text_style_helpers.h"
#include "rxDatabase.h"
#include "text/letterkit.h"
#include "text/phrasebin.h"

namespace qv::phrasebin {

namespace {

using host::db::ObjectId;
using host::db::Text;
using host::geom::Point3d;

// The box round a placed text, from its recorded position; false when the text cannot be had.
bool frameText(ObjectId id, const CPhrasebinDlg& dlg) {
  host::db::Database* db = rxWorkingDatabase();
  Text* text = nullptr;
  // The text is opened again by its id because placeText handed its object over to the database.
  if (!db || db->open(text, id, host::db::OpenMode::kForRead) != host::ErrorStatus::eOk)
    return false;
  letterkit::BoxCorners corners;
  const letterkit::Margins margins{dlg.horMargin, dlg.verMargin};
  // The callback gives the same margins whatever value it is passed, so the dialog's margins do
  // not grow with the text.
  const bool framed = letterkit::boxAround(
      *text, [&](double) { return margins; }, corners);
  // Taken while the text is open, since drawBox needs it after the close.
  const host::geom::Vector3d normal = text->normal();
  text->close();
  if (framed) letterkit::drawBox(corners, normal);
  // A text that yields no box still counts as done; only a failed open returns false, which ends
  // the placement loop.
  return true;
}

// The dialog object outlives its window here, because placement reads the style, text, margins and
// alignment from its members.
void textLibrary() {
  CPhrasebinDlg dlg;
  if (dlg.DoModal() != host::ui::IDOK) return;
  setSysInt("CMDECHO", 0);
  PlaceLibraryText(dlg);
  setSysInt("CMDECHO", 1);
}

}  // namespace

host::db::ObjectId placeText(const CPhrasebinDlg& dlg, const Point3d& ucsPoint, double ucsAngle,
                             double height) {
  host::db::Database* db = rxWorkingDatabase();
  if (!db) return {};
  const host::geom::CoordSystem ucs = host::editor::currentUcs();
  const host::geom::Vector3d normal = ucs.zAxis();
  auto text = std::make_unique<Text>();
  text->setDatabaseDefaults(*db);
  text->setTextStyle(FindTextStyleId(dlg.styleName));
  text->setTextDefaults(*db);
  text->setTextString(dlg.chosenText);
  // Set after the defaults, so that they cannot replace the height asked for.
  text->setHeight(height);
  text->setNormal(normal);
  // The picked point goes from the UCS to the world and then into the coordinate system that
  // belongs to the normal, the one the text's points are given in.
  const Point3d at = host::geom::wcsToOcs(ucs.toWorld(ucsPoint), normal);
  text->setPosition(at);
  // Both points are the picked one; for a text that is not left and baseline aligned,
  // adjustAlignment then works out the position from the alignment point.
  text->setAlignmentPoint(at);
  // The angle is carried over as a direction. In a UCS turned 30 degrees about the world's Z axis,
  // an angle of 0 becomes a rotation of 30 degrees.
  text->setRotation(
      host::db::ocsAngleOf(ucs.vectorToWorld({std::cos(ucsAngle), std::sin(ucsAngle), 0}), normal));
  text->setHorizontalMode(static_cast<host::db::TextHorzMode>(dlg.horAlign));
  // Bottom is the baseline: there is no mode of its own.
  const int vertical[] = {0, 2, 3};
  // The table turns the dialog's 0, 1, 2 into modes 0, 2, 3; verAlign must stay within 0 to 2,
  // which LoadSettings sees to for stored values.
  text->setVerticalMode(static_cast<host::db::TextVertMode>(vertical[dlg.verAlign]));
  text->adjustAlignment();
  host::db::ObjectId id;
  // The database takes over the text, so from here on it is reached by its id alone; a null id
  // tells the caller that the append failed.
  if (db->appendEntity(std::move(text), id) != host::ErrorStatus::eOk) return {};
  return id;
}

void PlaceLibraryText(const CPhrasebinDlg& dlg) {
  const double height = dlg.textHeight * sysReal("LTSCALE");
  // Kept outside the loop so that each answer becomes the default of the next prompt.
  double angle = 0.0;
  for (;;) {
    Point3d at;
    if (host::editor::getPoint(nullptr, "\n위치: ", at) != host::RTNORM) return;
    char prompt[64];
    std::snprintf(prompt, sizeof prompt, "\n각도<%.2lf>: ", angle);
    double answer = angle;
    // Enter returns RTNONE and keeps the last angle; a result other than that or RTNORM ends the
    // command before this text is placed.
    const int rc = host::editor::getAngle(&at, prompt, answer);
    if (rc == host::RTNORM)
      angle = answer;
    else if (rc != host::RTNONE)
      return;
    const ObjectId id = placeText(dlg, at, angle, height);
    if (id.isNull()) return;
    if (dlg.boxFlag && !frameText(id, dlg)) {
      print("\n<*ERROR*> 개체ID로 부터 EName을 추출하지 못했음.");
      return;
    }
  }
}

}  // namespace qv::phrasebin

extern "C" void Text_Library() {
  qv::runCommand({.guard = true, .keepVars = false, .undoStep = true}, qv::phrasebin::textLibrary);
}
