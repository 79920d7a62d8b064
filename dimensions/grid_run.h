// What the grid centre-line command keeps from one confirmed run to the next: the dialogs'
// settings, the side tables, the base point and angle, and the set of what the run made.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "dimensions/centre_line_settings.h"
#include "dimensions/grid_lines.h"
#include "host/db/entity.h"
#include "host/db/object_id.h"

namespace qv::dim {

struct GridRun {
  CenterLineSettings settings;
  std::array<double, kSideCount> totals{};
  CenterLineSetup setup;
  CenterLineLayers layers;  // names the layer table lacks replaced by their codes' layers
  std::string dimLayer;     // the layer of code C21
  Point3d base;             // current UCS
  double angle = 0;         // radians
  GridTables tables;
  std::string set;  // the run's entities, dragged at the end
};

// The drafter's layer, OSMODE and ORTHOMODE, put back when the command ends.
class KeptLayerAndSnaps {
 public:
  KeptLayerAndSnaps();
  ~KeptLayerAndSnaps();
  KeptLayerAndSnaps(const KeptLayerAndSnaps&) = delete;
  KeptLayerAndSnaps& operator=(const KeptLayerAndSnaps&) = delete;

 private:
  host::db::ObjectId layer_;
  int osmode_, orthomode_;
};

// A layer name the layer table does not list gives way to the layer of `code`.
std::string tableLayer(const std::string& name, const char* code);

// The module's one run, made on first use and dropped at unload.
GridRun& gridRun();

// Adds the entity to the run's set (nothing for the null id).
void keepInGridRun(host::db::ObjectId id);
// A LINE from `from` to `to` (current UCS) in model space, on the current layer with the
// current colour and linetype, kept in the run's set.
void AppendLine(const Point3d& from, const Point3d& to);

}  // namespace qv::dim
