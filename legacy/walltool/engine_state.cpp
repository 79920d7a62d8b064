/*
 * Holds the one engine state that the wall methods share and the small steps that change it. For a
 * segment the points are cleared, the angle is set and lines are drawn; after each LINE command
 * RecordLastLine reads the new entity back and files it in the segment's list. Joints and trims
 * later find it there by position, and the histories keep lists and points of earlier segments.
 */
#include "legacy/walltool/engine_state.h"

#include <cctype>
#include <cstdint>

#include "host/base/status.h"
#include "host/db/entity_data.h"
#include "host/editor/selection.h"
#include "host/geom/angle.h"
#include "legacy/walltool/wfd_settings.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/module_state.h"

namespace qv::legacy {

namespace {

// Faces, position 4, 5 and 6 and finish offset of the nine kinds.
struct WallKind {
  int face, p4, p5, p6, finish;
};
// In each row the finish offset is the face offset plus 25, so a finish line lies 25 outside its
// face.
constexpr WallKind kKinds[9] = {{175, 0, 25, 75, 200}, {125, 25, 25, 0, 150}, {125, 0, 0, 0, 150},
                                {100, 0, 0, 0, 125},   {90, 0, 0, 0, 115},    {75, 0, 0, 0, 100},
                                {60, 0, 0, 0, 85},     {50, 0, 0, 0, 75},     {40, 0, 0, 0, 65}};

// The entity is a LINE that the command made: the last one, new, of that kind.
bool isNewLine(host::db::ObjectId id, host::db::ObjectId before) {
  // If the drawing's last entity is still the one from before the command, nothing was made.
  if (id.isNull() || id == before) return false;
  host::db::TypedValues data;
  if (host::db::entget(id, data) != host::ErrorStatus::eOk) return false;
  const host::db::TypedValue* kind = host::db::findGroup(data, 0);
  return kind && kind->str() == "LINE";
}

void collectForHatch(int position, host::db::ObjectId id) {
  std::string& set = wfdSettings().workSets[position];
  std::int64_t length = 0;
  // A work set whose length cannot be read counts as empty, and an empty one is replaced by a
  // fresh set before the entity goes in.
  if (host::editor::ssLength(set, length) != host::RTNORM) length = 0;
  std::string made;
  if (length == 0 && host::editor::ssAdd(host::db::ObjectId(), "", made) == host::RTNORM)
    set = made;
  host::editor::ssAdd(id, set, made);
}

}  // namespace

WallEngineState::WallEngineState() : WallTypeTable(initialWallTypeTable()) {}

WallEngineState& wallEngine() {
  static qv::ModuleState<WallEngineState> state;
  return state.get();
}

std::array<WallTypeRow, kWallTypeRows> initialWallTypeTable() {
  std::array<WallTypeRow, kWallTypeRows> table;
  for (int finish = 0; finish < 4; ++finish) {
    for (int kind = 0; kind < 9; ++kind) {
      const WallKind& k = kKinds[kind];
      const int outer = finish == 1 || finish == 3 ? k.finish : 0;
      const int inner = finish == 2 || finish == 3 ? k.finish : 0;
      // Finish 2 with kind 1 fills row 19 with 0, 125, 0, 25, 25, 0, 125, 150: inner finish, no
      // outer one. Position 3 is 0 in all the predefined rows.
      table[9 * finish + kind] = {outer, k.face, 0, k.p4, k.p5, k.p6, k.face, inner};
    }
  }
  table[kUserWallType].fill(-1);
  return table;
}

const LineList& linesOf(const SegLines& list) {
  static const LineList none;
  return list ? *list : none;
}

LineNode* lastLineAt(const SegLines& list, int position) {
  if (!list) return nullptr;
  // Searches from the back, so the newest line wins. The pointer goes into the vector and may
  // dangle once another line is appended to that list.
  for (auto node = list->rbegin(); node != list->rend(); ++node)
    if (node->position == position) return &*node;
  return nullptr;
}

void InitWallLayers() {
  qv::setSysInt("BLIPMODE", 0);
  qv::setSysInt("PICKBOX", 4);
  WfdSettings& s = wfdSettings();
  if (s.finishLayer.empty()) setlayer("C12", &s.finishLayer);
  if (s.wallLineLayer.empty()) setlayer("C02", &s.wallLineLayer);
  if (s.freeWallLayer.empty()) setlayer("C05", &s.freeWallLayer);
}

int IsNumericText(std::string_view text) {
  if (!text.empty() && text.front() == ' ') return 0;
  // Bytes from 0x80 up are passed over, so Korean text does not count as letters: "12a" gives 0,
  // "12-3" gives 1.
  for (const char c : text)
    if (std::isalpha(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80)
      return 0;
  return 1;
}

void ClearSegmentPoints() {
  WallEngineState& e = wallEngine();
  for (PositionPoints* points : {&e.LineStartA, &e.LineEndA, &e.LineStartB, &e.LineEndB})
    points->fill(std::nullopt);
}

void SetSegAngle(const Point3d& p, const Point3d& q) {
  wallEngine().SegAngle = host::geom::angleFromTo(p, q);
}

void PushSegLines(const SegLines& list) {
  // Stores the shared list, not a copy, so later edits to its nodes show in the history too;
  // PushSegPoints copies its points.
  wallEngine().SegLinesHistory.push_back(list);
}

void PushSegPoints() {
  WallEngineState& e = wallEngine();
  e.SegPointsHistory.push_back({e.LineStartA, e.LineEndA});
}

host::db::ObjectId RecordLastLine(int position, int side, int lineStatus,
                                  host::db::ObjectId lastBefore) {
  const host::db::ObjectId id = qv::lastEntity();
  if (lineStatus != host::RTNORM || !isNewLine(id, lastBefore)) {
    qv::print("\n<*ERROR*> 벽체선을 그리지 못했습니다.");
    return {};
  }
  if (wfdSettings().whFlag == "1" && position >= 1 && position <= 8) collectForHatch(position, id);
  if (side == 1 || side == 2) {
    LineNode node{{}, id, position};
    host::db::entget(id, node.data);
    WallEngineState& e = wallEngine();
    SegLines& list = side == 1 ? e.FirstSegLines : e.LastSegLines;
    // A list is made just for a segment without one; otherwise the line joins the existing list,
    // and other holders of that list see it as well.
    if (!list) list = std::make_shared<LineList>();
    list->push_back(std::move(node));
  }
  return id;
}

void AppendCorner(const EnginePoint& p) {
  wallEngine().CornerList.push_back(p);
}

void AppendCentreLine(const Point3d& start, const Point3d& end, const Point3d& foot) {
  wallEngine().CentreLineList.push_back({start, end, foot});
}

}  // namespace qv::legacy
