// The cutting edges of TRIM and the boundary edges of EXTEND: the selected curves, or every
// curve of the current space (Enter at "Select objects:"); edges met near an object are found
// through the spatial index.
#pragma once

#include <string_view>
#include <unordered_set>
#include <vector>

#include "host/commands/curve_entity.h"
#include "host/commands/object_pick.h"
#include "host/db/object_id.h"

namespace host::db {
class Database;
}
namespace host::editor {
class Document;
}

namespace host::commands {

class CuttingEdges {
 public:
  // Asks "Select objects:" under `banner`; RTNORM, RTCAN, or RTERROR for a script's refused
  // answer.
  int select(editor::Document& doc, std::string_view banner);
  // An edge cut into pieces stays an edge in each of them.
  void pieceMade(db::ObjectId source, db::ObjectId piece);
  // The edges that may meet `object` (its box widened by `margin`); `implied`: edges stand for
  // their extension (lines unbounded), so every edge counts.
  std::vector<CurveEntity> near(const CurveEntity& object, double margin, bool implied) const;

 private:
  editor::Document* doc_ = nullptr;
  bool all_ = false;
  std::vector<db::ObjectId> ids_;
  std::unordered_set<db::ObjectId> members_;
};

// EDGEMODE 1: edges are extended to meet the objects.
bool edgesExtend();
// The Edge option: "Enter an implied edge extension mode [Extend/No extend] <...>: "; the
// Project option likewise. RTNORM, RTCAN or RTERROR.
int askEdgeMode();
int askProjectionMode();
// "Current settings: Projection=UCS, Edge=None".
void printTrimSettings();

// What TRIM and EXTEND do with one picked object: null when done, else the message why not.
using EdgeAction = const char* (*)(db::Database&, const PickedObject&, CuttingEdges&);
// The command both share: the edges asked under `edgesBanner`, then objects picked at
// `objectPrompt` (with the Project, Edge and Undo options) until Enter, each one part of the
// command's undo step.
void runEdgeCommand(const char* edgesBanner, const char* objectPrompt, EdgeAction act);

}  // namespace host::commands
