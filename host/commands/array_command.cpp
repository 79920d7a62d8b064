// ARRAY: copies of the selection in rows and columns (columns along the snap angle, folded
// into (-90, 90] degrees; rows square to them) or about a centre, turned with it or not. A
// typed distance below zero runs the other way; a distance shown by two points runs the way
// they were picked. A one-element array makes nothing and ends the command with the host's
// message.
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "host/commands/edit_helpers.h"
#include "host/commands/transform_commands.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/geom/angle.h"

namespace host::commands {

namespace {

using editor::kNoNegative;
using editor::kNoNull;
using editor::kNoZero;

void oneElement() {
  editor::Session::current().print("\nOne-element array, nothing to do.");
}

// The snap angle folded into (-90, 90] degrees: columns run along it.
double columnDirection() {
  editor::Session& session = editor::Session::current();
  double a = geom::normalizeAngle(session.sysvars().getReal(session.currentDocument(), "SNAPANG"));
  if (a > geom::kHalfPi + 1e-12 && a <= 3 * geom::kHalfPi + 1e-12) a -= geom::kPi;
  return a;
}

// Asks a count; Enter takes 1.
int askCount(std::string_view prompt, int& count) {
  editor::initGet(kNoZero | kNoNegative);
  int rc = editor::getInt(prompt, count);
  if (rc == RTNONE) count = 1, rc = RTNORM;
  return rc;
}

// Asks the spacing of rows or columns running along `axis`: a number, or two points whose
// way along the axis gives its sign.
int askSpacing(std::string_view prompt, const geom::Vector3d& axis, double& spacing) {
  editor::initGet(kNoNull | kNoZero);
  geom::Vector3d shown;
  int rc = editor::getDist(nullptr, prompt, spacing, &shown);
  if (rc == RTNORM && shown.x * axis.x + shown.y * axis.y < 0) spacing = -spacing;
  return rc;
}

void rectangularArray(const std::vector<db::ObjectId>& ids) {
  int rows = 1, columns = 1;
  if (askCount("\nEnter the number of rows (---) <1>: ", rows) != RTNORM) return;
  if (askCount("\nEnter the number of columns (|||) <1>: ", columns) != RTNORM) return;
  if (rows == 1 && columns == 1) return oneElement();
  if (!confirmCopies((std::int64_t(rows) * columns - 1) * std::int64_t(ids.size()))) return;
  double a = columnDirection();
  geom::Vector3d along{std::cos(a), std::sin(a), 0}, across{-std::sin(a), std::cos(a), 0};
  double rowDistance = 0, columnDistance = 0;
  if (rows > 1 && askSpacing("\nEnter the distance between rows or specify unit cell (---): ",
                             across, rowDistance) != RTNORM)
    return;
  if (columns > 1 &&
      askSpacing("\nSpecify the distance between columns (|||): ", along, columnDistance) != RTNORM)
    return;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      if (r == 0 && c == 0) continue;
      if (stopRequested()) return;
      std::vector<db::ObjectId> copies = copyEntities(ids);
      transformEntities(copies, geom::Matrix3d::translation(along * (c * columnDistance) +
                                                            across * (r * rowDistance)));
    }
}

void polarArray(const std::vector<db::ObjectId>& ids) {
  geom::Point3d center;
  if (editor::getPoint(nullptr, "\nSpecify center point of array: ", center) != RTNORM) return;
  int items = 0;
  editor::initGet(kNoZero | kNoNegative);
  int rc = editor::getInt("\nEnter the number of items in the array: ", items);
  if (rc != RTNORM && rc != RTNONE) return;
  double fill = 360;
  editor::initGet(kNoZero);
  rc = editor::getReal("\nSpecify the angle to fill (+=ccw, -=cw) <360>: ", fill);
  if (rc != RTNORM && rc != RTNONE) return;
  if (rc == RTNONE) fill = 360;
  double step = 0;
  if (items == 0) {
    // Enter for the count: the angle between items decides it.
    editor::initGet(kNoNull | kNoZero | kNoNegative);
    if (editor::getReal("\nAngle between items: ", step) != RTNORM) return;
    step = fill < 0 ? -step : step;
    const double count = std::floor(std::fabs(fill) / std::fabs(step) + 1e-9) + 1;
    items = count < double(INT_MAX) ? int(count) : INT_MAX;
  } else if (items > 1) {
    step = std::fabs(fill) >= 360 ? fill / items : fill / (items - 1);
  }
  if (items <= 1) return oneElement();
  editor::initGet(0, "Yes No");
  std::string rotate;
  rc = editor::getKword("\nRotate arrayed objects? [Yes/No] <Y>: ", rotate);
  if (rc != RTNORM && rc != RTNONE) return;
  bool turn = rotate != "No";
  if (!confirmCopies((std::int64_t(items) - 1) * std::int64_t(ids.size()))) return;
  geom::Point3d reference = referencePoint(ids.back());
  for (int i = 1; i < items && !stopRequested(); ++i) {
    geom::Matrix3d about =
        geom::Matrix3d::rotation(geom::toRadians(step * i), geom::Vector3d::zAxis(), center);
    std::vector<db::ObjectId> copies = copyEntities(ids);
    transformEntities(
        copies, turn ? about : geom::Matrix3d::translation(about.apply(reference) - reference));
  }
}

}  // namespace

void arrayCommand() {
  std::vector<db::ObjectId> ids;
  if (!selectEditable(ids)) return;
  editor::initGet(0, "Rectangular Polar");
  std::string type;
  int rc = editor::getKword("\nEnter the type of array [Rectangular/Polar] <R>: ", type);
  if (rc != RTNORM && rc != RTNONE) return;
  if (type == "Polar")
    polarArray(ids);
  else
    rectangularArray(ids);
}

}  // namespace host::commands
