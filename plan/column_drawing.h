// Drawing columns: the values the column command takes from its settings when the dialog
// closes with OK, the placement loop, and the rectangular, steel and round geometry with the
// wall and finish cut, all drawn through host commands.
#pragma once

#include <string>
#include <vector>

#include "host/base/ascii_case.h"
#include "host/db/object_id.h"
#include "host/editor/input_token.h"
#include "host/geom/point.h"
#include "runtime/module_state.h"

namespace qv::plan {

// The drawing values: copies of the settings as reals (A and B 0 for steel only).
struct ColumnDrawValues {
  int type = 0;
  std::string columnLayer, finishLayer, hatchLayer, steelLayer;
  short columnColor = 256, finishColor = 256, hatchColor = 256, steelColor = 256;
  bool finishOn = true, hatchOn = true, wallCut = true;
  double a = 600, b = 600, x = 300, y = 300;
  double steelH = 0, steelB = 0, steelT1 = 0, steelT2 = 0;
  double finishThickness = 25, hatchSpacing = 15;
  double columnAngle = 0, steelAngle = 0;  // degrees
  int method = 0;
};

// The values of the last column drawn, kept until the module unloads.
extern ModuleState<ColumnDrawValues> columnValues;
// The values from the module's settings.
void PrepareColumnDrawing();
// The placement loop of the settings' method; RTNORM when ended by cancel or Enter, RTERROR
// when a selection failed.
int PlaceColumns();

// One column at the base point p (world coordinates); RTNORM.
int DrawRectColumn(const host::geom::Point3d& p);
int DrawRoundColumn(const host::geom::Point3d& p);
// The H-section centred on `center`, turned by the column and steel angles.
void drawSteelSectionAt(const host::geom::Point3d& center);
// The H-section of a column at base point p: its centre found from the sizes and the
// position in the unrotated axes; p becomes that centre.
void DrawSteelSection(host::geom::Point3d& p);

// Where the LINE segments of the lines meet, each point once (equal within the tolerance).
std::vector<host::geom::Point3d> centreLineCrossings(const std::vector<host::db::ObjectId>& ids);

// Shared steps of the drawing routines.
namespace columndraw {
// Makes the layer current and sets the current colour.
void useLayer(const std::string& layer, short color);
// Runs the answers as one host command; the entity it made, null when it made none.
host::db::ObjectId Drawn(std::vector<host::editor::InputToken> answers);
// "line" from a to b; the new line's id.
host::db::ObjectId Line(const host::geom::Point3d& a, const host::geom::Point3d& b);
// The auto-scale mark "ASC_FINISH" on the entity when the layer is the finish layer of the
// layer assignment table (any case).
void markIfFinish(host::db::ObjectId id, const std::string& layer);
// The layer of an entity ("" when it cannot be read), whether it is a LINE and its ends.
std::string layerOf(host::db::ObjectId id);
bool lineEnds(host::db::ObjectId id, host::geom::Point3d& start, host::geom::Point3d& end);
// Members of a crossing window (world corners) or crossing polygon; empty when none.
std::vector<host::db::ObjectId> Crossing(const host::geom::Point3d& a,
                                         const host::geom::Point3d& b);
std::vector<host::db::ObjectId> crossingPolygon(const std::vector<host::geom::Point3d>& points);
// "TRIM" with the edges, then every (object, pick point) pair, then Enter.
void Trim(const std::vector<host::db::ObjectId>& edges,
          const std::vector<std::pair<host::db::ObjectId, host::geom::Point3d>>& picks);
// The wall cut of a column met nothing but the column's own lines: the person is told so once
// a run of the command, in place of the host's refusal of each of those lines.
void sayNothingToCut();
// A new run of the command: its first column with nothing to cut says so again.
void startCutNotes();
// Where segments a1-a2 and b1-b2 meet within both.
bool segmentsMeet(const host::geom::Point3d& a1, const host::geom::Point3d& a2,
                  const host::geom::Point3d& b1, const host::geom::Point3d& b2,
                  host::geom::Point3d& at);
}  // namespace columndraw

}  // namespace qv::plan
