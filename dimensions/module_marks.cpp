// Module marks drawn on the selected dimensions: modular ones only, a half mark beyond the line
// at each end, merged with a neighbour's mark at the same point; and the command around it.
#include "dimensions/module_marks.h"

#include <cmath>
#include <cstdio>

#include "dimensions/dimension_helpers.h"
#include "dimensions/dimension_reset.h"
#include "dimensions/linear_dimension.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/spatial_index.h"
#include "host/editor/display.h"
#include "host/editor/resource_store.h"
#include "host/geom/angle.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/module_frame.h"
#include "rxCoordSystems.h"
#include "rxDatabase.h"
#include "rxResbufList.h"
#include "rxSelectionSet.h"

namespace qv::dim {

namespace {

using host::ErrorStatus;
using host::db::BlockReference;
using host::db::Database;
using host::db::Dimension;
using host::db::ObjectId;
using host::db::OpenMode;
using host::geom::Point3d;

constexpr double kOneDegree = kPi / 180;

// A whole number as "%.0f" prints it, "-0" being 0.
std::string wholeText(double v) {
  // Both -0.3 and 0.3 round to zero but print as "-0" and "0"; without the correction two marks at
  // one point would compare as different.
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", v);
  return std::string(text) == "-0" ? "0" : text;
}

// A rotation reduced to one turn, in whole degrees.
long wholeDegrees(double radians) {
  // Rounding comes before the reduction, so 359.7 degrees becomes 360 and then 0. The remainder
  // keeps its sign, so -90 is raised to 270.
  long d = std::lround(radians / kOneDegree) % 360;
  return d < 0 ? d + 360 : d;
}

// The name a mark takes where another mark already stands.
std::string mergedName(const std::string& n, const std::string& old) {
  // A merged mark that already stands beside its stem keeps its side, the old one first. Otherwise
  // a doubled half mark passes its last letter on: "Z_HLL" with "Z_HR" gives "Z_CL". Two single
  // ones, "Z_HL" and "Z_HR", give "Z_C".
  if (old == "Z_CL" || old == "Z_CR") return old;
  if (n == "Z_CL" || n == "Z_CR") return n;
  if (n.size() == 5) return "Z_C" + n.substr(4);
  if (old.size() == 5) return "Z_C" + old.substr(4);
  return "Z_C";
}

// The merge check before a mark is inserted: the marks already at the point (whole-number X
// and Y) are replaced, or merged into one centre mark whose name `name` becomes. False when
// the check cannot run.
bool mergeAt(const Point3d& p, double rotation, std::string& name) {
  Database* db = rxWorkingDatabase();
  if (!db) return false;
  const std::string x = wholeText(p.x), y = wholeText(p.y);
  // Two coordinates that round to the same whole number are at most 1 apart, so this box misses
  // none; the comparison of the rounded texts then decides.
  const auto candidates = db->spatialIndex().candidates({p.x - 1, p.y - 1}, {p.x + 1, p.y + 1});
  for (ObjectId id : candidates) {
    const auto* insert = dynamic_cast<const BlockReference*>(db->peek(id));
    if (!insert || insert->isErased()) continue;
    const std::string old = insert->blockName();
    if (!IsModuleBlock(old)) continue;
    const Point3d at = insert->position();
    if (wholeText(at.x) != x || wholeText(at.y) != y) continue;
    // The same mark at the same angle is erased, since the caller is about to insert it anew. At
    // another angle both remain.
    if (old == name) {
      if (wholeDegrees(insert->rotation()) == wholeDegrees(rotation)) eraseEntity(id);
      continue;
    }
    // Two different doubled half marks, "Z_HLL" and "Z_HRR", are not merged and stand side by
    // side.
    if (name.size() == 5 && old.size() == 5) continue;
    // The new name carries over to the next candidate, so several old marks can fold into one.
    name = mergedName(name, old);
    eraseEntity(id);
  }
  return true;
}

void insertMark(const std::string& name, const Point3d& where, double scale, double rotation) {
  // The host's INSERT reads its rotation in the current UCS.
  const double inUcs = rotation - rxUcsToWcsAngle(0);
  command({word("insert"), word(name), at(where), number(scale), number(scale),
           number(host::geom::normalizeAngle(inUcs) / kOneDegree)},
          Snaps::kOff);
}

// The dimension shown highlighted while the position is asked.
class MarkedDimensionShown {
 public:
  // The destructor takes the highlight off however the prompt ends.
  explicit MarkedDimensionShown(ObjectId id) : id_(id) { host::editor::highlight(id_, true); }
  ~MarkedDimensionShown() { host::editor::highlight(id_, false); }
  MarkedDimensionShown(const MarkedDimensionShown&) = delete;
  MarkedDimensionShown& operator=(const MarkedDimensionShown&) = delete;

 private:
  ObjectId id_;
};

// kSkipped passes over one dimension, kStop ends the whole run.
enum class Step { kMarked, kSkipped, kStop };

// Both references belong to the caller's loop: the first modular dimension asks for the position
// and clears askPosition, and the later ones reuse the distance.
Step markDimension(ObjectId id, double length, bool& askPosition, double& position) {
  Dimension* d = nullptr;
  if (rxOpenDbObjectOf(d, id, OpenMode::kForRead) != ErrorStatus::eOk) return Step::kSkipped;
  LinearDimension dim;
  double value = 0;
  // The order matters: a dimension with overridden text is refused before its picture is read. The
  // shown value must be a multiple of 100: 1200 leaves 0 and passes, 1250 leaves 50 and does not.
  const bool modular = d->textOverride().empty() && readLinearDimension(*d, dim) &&
                       readShownValue(*d, value) && value - 100 * std::trunc(value / 100) == 0;
  rxCloseObject(d);
  if (!modular) return Step::kSkipped;

  const double q = lineAngle(dim.p2, dim.p3);
  if (askPosition) {
    Point3d pick;
    int rc;
    {
      MarkedDimensionShown shown(id);
      rc = getWorldPoint(&dim.p3, "\n위치: ", pick);
    }
    if (rc != host::RTNORM) return Step::kStop;
    ProjectPointToAxis(dim.p3, pick, q, 2);
    // Only the distance is kept, so a pick on either side of the dimension line gives the same
    // position.
    position = dim.p3.distanceTo(pick);
    askPosition = false;
  }
  // Brings the first extension point onto the dimension line. With p1 (0, 0), p2 (1200, 0) and p3
  // (1200, 300), q is 90 degrees, s becomes (0, 300) and t is 0.
  Point3d s = dim.p1;
  ProjectPointToAxis(dim.p3, s, q + kPi / 2, 2);
  const double t = lineAngle(s, dim.p3);
  const double k = sysReal("DIMSCALE");

  // Brings the angle from the dimension line to the extension direction into the range above 0 up
  // to 360: q = 0 and t = 270 give -270, then 90.
  double turn = std::fmod((q - t) / kOneDegree, 360.0);
  if (turn <= 0) turn += 360;
  std::string first = "Z_HL", second = "Z_HR";
  double rotation = t;
  // The blocks' stems point along +Y. When the extension lines run to the other side, the marks
  // are turned by half a turn, which also mirrors left and right, so the names change places.
  if (turn > 180) {
    std::swap(first, second);
    rotation = host::geom::normalizeAngle(t - kPi);
  }
  // A stem longer at drawing scale than the shown value takes the doubled letter, whose mark
  // stands beside the stem. At DIMSCALE 100 and length 5, that is 500: a value of 300 doubles it,
  // 1200 does not.
  if (k * length > value) {
    first += first.back();
    second += second.back();
  }
  const Point3d at1 = polar(s, lineAngle(dim.p1, s), position);
  // mergeAt may change the name, so it has to run before the insert that uses it.
  if (mergeAt(at1, rotation, first)) insertMark(first, at1, k, rotation);
  const Point3d at2 = polar(dim.p3, q, position);
  if (mergeAt(at2, rotation, second)) insertMark(second, at2, k, rotation);
  return Step::kMarked;
}

}  // namespace

// The ids are a copy, so narrowing them leaves the caller's list alone. A cancelled position
// prompt ends the loop, and marks already drawn stay.
void DrawModuleMarks(std::vector<ObjectId> ids, double diameter, double length, bool askPosition,
                     double position) {
  if (!KeepLinearDimensions(ids) || ids.empty()) return;
  for (ObjectId id : ids)
    if (markDimension(id, length, askPosition, position) == Step::kStop) return;
}

void drawModules() {
  host::editor::ResourceModuleScope resources(moduleName());
  ModuleSettings settings;
  CModuleDlg dialog(settings);
  const ObjectId layer = GetCurrentLayerId();
  // Saved before the dialog opens and put back at the end, also after a cancel or an empty
  // selection.
  const int osmode = sysInt("OSMODE"), orthomode = sysInt("ORTHOMODE");
  print("\n>> Module Draw..");
  if (dialog.doModal() == host::ui::IDOK) {
    // Has to come before the marks are inserted by name. Existing blocks are redefined, so marks
    // already in the drawing take the new size too.
    MakeModuleBlocks(settings);
    RxResbufList filter;
    filter.AddTail(rxNewResbuf(0, std::string("DIMENSION")));
    setSysInt("OSMODE", 0);
    RxSelectionSet set;
    if (!filter.Head()) {
      print(" Create to filter.\n");
    } else if (set.UserSelect(filter.Head()) == 0) {
      std::vector<ObjectId> ids;
      for (int i = 0; i < set.Length(); ++i) {
        ObjectId id;
        if (set.GetId(i, id) == 0) ids.push_back(id);
      }
      setSysInt("CMDECHO", 0);
      // A FixCheck of 0 means that the position is asked for; otherwise Pos is used for each
      // dimension.
      DrawModuleMarks(ids, settings.Diameter, settings.Length, settings.FixCheck == 0,
                      settings.Pos);
      setSysInt("CMDECHO", 1);
    }
  }
  SetCurrentLayerId(layer);
  setSysInt("OSMODE", osmode);
  setSysInt("ORTHOMODE", orthomode);
}

}  // namespace qv::dim
