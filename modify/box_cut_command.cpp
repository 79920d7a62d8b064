// The box cut command and the reference rotate: guard, banner, variables kept, the work, the
// variables back.
#include <string>

#include "host/editor/prompts.h"
#include "modify/box_cut.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "rxGeometry.h"
#include "rxSelectionSet.h"

namespace qv::modify {

using host::RTNORM;
using host::editor::InputToken;
using host::geom::Point3d;

namespace {

constexpr int kEndpointSnap = 1;

// The four points in turn (each second one from its first); false when one is not given.
bool askReferencePoints(Point3d& b1, Point3d& b2, Point3d& r1, Point3d& r2) {
  using host::editor::getPoint;
  return getPoint(nullptr, "\n기준 각도의 첫번째 점: ", b1) == RTNORM &&
         getPoint(&b1, "\n기준 각도의 두번째 점: ", b2) == RTNORM &&
         getPoint(nullptr, "\n참조 각도의 첫번째 점: ", r1) == RTNORM &&
         getPoint(&r1, "\n참조 각도의 두번째 점: ", r2) == RTNORM;
}

// Scaling is offered by the hosts of version 15.
bool hostOffersScaling() {
  return qv::sysString("ACADVER").rfind("15", 0) == 0;
}

void referenceRotate() {
  RxSelectionSet set;
  if (set.UserSelect() != 0 || set.Length() == 0) return;
  qv::setSysInt("OSMODE", kEndpointSnap);
  Point3d b1, b2, r1, r2;
  if (!askReferencePoints(b1, b2, r1, r2)) return;
  const double d1 = b1.distanceTo(b2), d2 = r1.distanceTo(r2);
  const double turn = rxRadToDeg(rxAngle(r1, r2) - rxAngle(b1, b2));
  bool scale = false;
  if (hostOffersScaling()) {
    host::editor::initGet(0, "Y N");
    std::string answer;
    scale =
        host::editor::getKword("\n축척을 적용할까요 ? <Y/N>: ", answer) == RTNORM && answer == "Y";
  }
  const InputToken objects = InputToken::selection(set.Name());
  qv::command({InputToken::typed("move"), objects, InputToken::enter(), InputToken::of(b1),
               InputToken::of(r1)});
  qv::command({InputToken::typed("rotate"), objects, InputToken::enter(), InputToken::of(r1),
               InputToken::of(turn)});
  if (scale)
    qv::command({InputToken::typed("scale"), objects, InputToken::enter(), InputToken::of(r1),
                 InputToken::typed("r"), InputToken::of(d1), InputToken::of(d2)});
}

}  // namespace

void RunBoxCutCommand() {
  qv::runCommand({.banner = "\n>> Box Cutting Erase & Move", .bannerAt = qv::BannerAt::kAfterSave},
                 [] {
                   if (showBoxCutDialog() == 1) {
                     const int kept = qv::sysInt("OSMODE");
                     qv::setSysInt("OSMODE", 0);
                     RunBoxCutLoop();
                     qv::setSysInt("OSMODE", kept);
                   }
                 });
}

void RunReferenceRotate() {
  qv::runCommand({.banner = "\n>> Reference Rotate"}, referenceRotate);
}

}  // namespace qv::modify
