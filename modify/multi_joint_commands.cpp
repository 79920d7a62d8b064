// The handlers of the line clean-up commands, and the arc-to-circle routine.
#include <string>

#include "host/db/arc.h"
#include "host/db/entity_data.h"
#include "modify/multi_joint.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/undo_group.h"
#include "rxDatabase.h"
#include "rxSelectionSet.h"

namespace qv::modify {

namespace {

// Holds copies of an arc's data, so the arc can be closed before it is deleted and the circle
// built without it.
struct ArcRecord {
  host::db::ObjectId id;
  std::string layer;
  host::geom::Point3d center;
  host::geom::Vector3d normal;
  double radius = 0;
};

}  // namespace

// Each arc is deleted and a circle of its centre and radius made on its layer, which is made
// current for it; the circle takes the current colour and linetype.
void RunArcToJoint() {
  RxSelectionSet set;
  if (set.UserSelect() != 0) return;
  std::vector<ArcRecord> arcs;
  for (RxSelectionSetIterator it(set); !it.Done(); it.Next()) {
    ArcRecord a;
    if (it.GetId(a.id) != 0) continue;
    host::db::Arc* arc = nullptr;
    // The selection has no filter; entities that do not open as an arc are passed over here.
    if (rxOpenDbObjectOf(arc, a.id, host::db::OpenMode::kForRead) != host::ErrorStatus::eOk)
      continue;
    a.layer = arc->layer();
    a.center = arc->center();
    a.normal = arc->normal();
    a.radius = arc->radius();
    rxCloseObject(arc);
    arcs.push_back(std::move(a));
  }
  // Opened after all reading is done and held to the end of the routine, so one undo brings back
  // every arc.
  qv::UndoGroup undo;
  host::db::Database* db = rxWorkingDatabase();
  for (const ArcRecord& a : arcs) {
    if (host::db::entdel(a.id) != host::ErrorStatus::eOk) continue;
    // The circle's list names no layer, so entmake uses the current one; this must therefore come
    // first.
    qv::setSysString("CLAYER", a.layer);
    const host::db::TypedValues circle = {
        host::db::TypedValue(0, std::string("CIRCLE")), host::db::TypedValue(10, a.center),
        host::db::TypedValue(40, a.radius),
        host::db::TypedValue(210, host::geom::Point3d(a.normal.x, a.normal.y, a.normal.z))};
    host::db::ObjectId made;
    // entdel switches between erased and present, so this second call on the same id brings the
    // arc back when its circle cannot be made.
    if (host::db::entmake(*db, circle, made) != host::ErrorStatus::eOk) host::db::entdel(a.id);
  }
}

}  // namespace qv::modify

// The three joining handlers reach the same selection and joining code; they differ in the layer
// filter and the same-layer flag.
extern "C" void MultiJoint() {
  qv::runCommand({.banner = "\n>> Multi Joint", .bannerAt = qv::BannerAt::kFirst, .guard = false},
                 qv::modify::RunMultiJoint);
}

extern "C" void MultiJointCenter() {
  qv::runCommand(
      {.banner = "\n>> Multi Joint Center", .bannerAt = qv::BannerAt::kFirst, .guard = false},
      qv::modify::RunMultiJointCenter);
}

// Collinear lines on two layers stay apart here, while MultiJoint joins them and the earlier line
// keeps its own layer.
extern "C" void MultiJointLayer() {
  qv::runCommand(
      {.banner = "\n>> Multi Joint Layer", .bannerAt = qv::BannerAt::kFirst, .guard = false},
      qv::modify::RunMultiJointLayer);
}

extern "C" void ArcToJoint() {
  qv::runCommand({.banner = "\n>> Arc To Joint", .bannerAt = qv::BannerAt::kFirst, .guard = false},
                 qv::modify::RunArcToJoint);
}
