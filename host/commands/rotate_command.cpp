// ROTATE: the selection turned about a base point by an angle, or by the difference between a
// reference angle and a new one (numbers or points).
#include <string>

#include "host/commands/edit_helpers.h"
#include "host/commands/transform_commands.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

namespace {

void printAngleSettings() {
  editor::Session& session = editor::Session::current();
  editor::Document* doc = session.currentDocument();
  bool clockwise = session.sysvars().getShort(doc, "ANGDIR", 0) == 1;
  double angleBase = session.sysvars().getReal(doc, "ANGBASE", 0);
  editor::printMessage(std::string("\nCurrent positive angle in UCS:  ANGDIR=") +
                       (clockwise ? "clockwise" : "counterclockwise") +
                       "  ANGBASE=" + editor::angtos(angleBase));
}

}  // namespace

void rotateCommand() {
  printAngleSettings();
  std::vector<db::ObjectId> ids;
  if (!selectEditable(ids)) return;
  geom::Point3d base;
  if (editor::getPoint(nullptr, "\nSpecify base point: ", base) != RTNORM) return;
  double angle = 0;
  editor::initGet(editor::kNoNull, "Reference");
  int rc = editor::getAngle(&base, "\nSpecify rotation angle or [Reference]: ", angle);
  if (rc == RTKWORD) {
    double reference = 0, target = 0;
    rc = editor::getAngle(nullptr, "\nSpecify the reference angle <0>: ", reference);
    if (rc == RTNONE)
      reference = 0;
    else if (rc != RTNORM)
      return;
    editor::initGet(editor::kNoNull);
    if (editor::getAngle(&base, "\nSpecify the new angle: ", target) != RTNORM) return;
    angle = target - reference;
  } else if (rc != RTNORM) {
    return;
  }
  transformEntities(ids, geom::Matrix3d::rotation(angle, geom::Vector3d::zAxis(), base));
}

}  // namespace host::commands
