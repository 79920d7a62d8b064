// Tag symbols that name rooms: the name box with its number and ceiling band, the plain name
// box sized to the name, and the room tag block with a title and four lines.
#include <cmath>
#include <numbers>
#include <string>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/editor/prompts.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "rxCoordSystems.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/tag_symbols.h"

namespace qv::symbols {

namespace ed = host::editor;
using tags::Point3d;

namespace {

// Directions come from multiples of this added to the text's angle: one is up from the baseline,
// two is back along it, three is down.
constexpr double kQuarterTurn = std::numbers::pi / 2;
constexpr const char* kRoomStyleMissing = "\n<*ERROR*> 문자 유형이 존재하지 않습니다.";

// The box point and its angle: a cancel ends the routine; Enter takes 0.
bool askBoxPlace(const char* anglePrompt, Point3d& p, double& theta) {
  if (ed::getPoint(nullptr, "\n실명 박스 위치: ", p) != host::RTNORM) return false;
  theta = 0;
  // The angle stays in radians, as qv::polar needs it; the callers convert a copy with
  // tags::degrees for the host's commands.
  const int rc = ed::getAngle(&p, anglePrompt, theta);
  if (rc == host::RTCAN) return false;
  if (rc != host::RTNORM) theta = 0;
  return true;
}

// Half the width of the middle-justified text just made about `centre`: its start point's
// distance from the centre along the text's direction.
double halfTextWidth(const Point3d& centre, double theta) {
  host::db::TypedValues data;
  const host::db::ObjectId last = qv::lastEntity();
  // An entity that can't be read counts as width 0, so the callers still draw a box of their least
  // size.
  if (last.isNull() || host::db::entget(last, data) != host::ErrorStatus::eOk) return 0;
  for (const host::db::TypedValue& g : data)
    if (g.code == 10) {
      // The entity data is in world coordinates and the centre in the UCS, so the start is
      // converted first. Projecting on the text's direction drops the half height: with angle 0,
      // centre 0,0 and start -400,-150 the result is 400.
      const Point3d start = rxWcsToUcsPoint(g.point());
      return std::fabs((start.x - centre.x) * std::cos(theta) +
                       (start.y - centre.y) * std::sin(theta));
    }
  return 0;
}

}  // namespace

// The name is drawn before its box because the box takes its width from the finished text. A
// cancel at a later prompt ends the routine and leaves what is already drawn.
void DrawRoomNameBox() {
  Point3d p;
  double theta = 0;
  if (!askBoxPlace("\n각도 <0>: ", p, theta)) return;
  qv::setSysInt("OSMODE", 0);
  std::string style;
  if (!tags::PromptTagTextStyle("\n문자 <%s>: ", kRoomStyleMissing, style)) return;
  const double k = tags::K(), degrees = tags::degrees(theta);
  // The box reaches 450 below and above p and its band line lies 400 above the bottom, so 200
  // above p is the middle of the upper part (400 to 900).
  const Point3d nameAt = qv::polar(p, theta + kQuarterTurn, 200 * k);
  std::string name;
  if (tags::AskString(true, "\n실명: ", name) != host::RTNORM || name.empty()) return;
  setlayer("C17");
  const host::db::ObjectId before = qv::lastEntity();
  tags::Text(style, "m", nameAt, 300 * k, &degrees, name);
  // Without a new entity, halfTextWidth would measure whatever was drawn before, so the routine
  // stops here.
  if (qv::lastEntity() == before) return;
  const double d = halfTextWidth(nameAt, theta);
  // The half width is at least 900, with a margin of 150 beside longer names. For k = 1, d = 600
  // gives a width of 1800 and d = 800 gives 1900; both rules meet at d = 750.
  const double half = d > 750 * k ? d + 150 * k : 900 * k, width = 2 * half;
  const Point3d ll =
      qv::polar(qv::polar(p, theta + 3 * kQuarterTurn, 450 * k), theta + 2 * kQuarterTurn, half);
  const Point3d lr = qv::polar(ll, theta, width);
  const Point3d ur = qv::polar(lr, theta + kQuarterTurn, 900 * k);
  const Point3d ul = qv::polar(ll, theta + kQuarterTurn, 900 * k);
  setlayer("C22");
  tags::Polyline({ll, lr, ur, ul}, true);
  const Point3d band = qv::polar(ll, theta + kQuarterTurn, 400 * k);
  tags::Line(band, qv::polar(band, theta, width));
  // The number cell keeps its width of 900 however long the name is; the ceiling cell takes the
  // rest.
  const Point3d cell = qv::polar(ll, theta, 900 * k);
  tags::Line(cell, qv::polar(cell, theta + kQuarterTurn, 400 * k));
  setlayer("C17");
  std::string text;
  if (tags::AskString(true, "\n실 번호: ", text) != host::RTNORM) return;
  tags::Text("", "m", qv::polar(qv::polar(ll, theta, 450 * k), theta + kQuarterTurn, 200 * k),
             200 * k, &degrees, text);
  if (tags::AskString(true, "\nCeiling 높이: ", text) != host::RTNORM) return;
  // Centred in what the number cell leaves: for a width of 1900 the rest is 1000, so the text lies
  // 500 back from the right edge.
  tags::Text("", "m",
             qv::polar(qv::polar(lr, theta + kQuarterTurn, 200 * k), theta + 2 * kQuarterTurn,
                       (width - 900 * k) / 2),
             200 * k, &degrees, text);
  qv::setSysInt("OSMODE", 0);
}

// Here the name is centred on the picked point itself, and the box is 500 high with 300 free on
// either side of the text. As in DrawRoomNameBox, the text has to exist before the box can be
// sized.
void DrawPlainRoomNameBox() {
  Point3d p;
  double theta = 0;
  if (!askBoxPlace("\n각도 시작점 <0>: ", p, theta)) return;
  std::string style;
  if (!tags::PromptTagTextStyle("\n문자 유형 <%s>: ", kRoomStyleMissing, style)) return;
  std::string name;
  if (tags::AskString(false, "\n실명: ", name) != host::RTNORM || name.empty()) return;
  const double k = tags::K(), degrees = tags::degrees(theta);
  setlayer("C17");
  const host::db::ObjectId before = qv::lastEntity();
  tags::Text(style, "m", p, 350 * k, &degrees, name);
  if (qv::lastEntity() == before) return;
  setlayer("C22");
  const double d = halfTextWidth(p, theta);
  // For k = 1 and d = 500 the corner lies 250 below and 800 back from the point, and the box is
  // 1600 wide.
  const Point3d ll = qv::polar(qv::polar(p, theta + 3 * kQuarterTurn, 250 * k),
                               theta + 2 * kQuarterTurn, 300 * k + d);
  const double width = 2 * (300 * k + d);
  const Point3d lr = qv::polar(ll, theta, width);
  tags::Polyline({ll, lr, qv::polar(lr, theta + kQuarterTurn, 500 * k),
                  qv::polar(ll, theta + kQuarterTurn, 500 * k)},
                 true);
}

void DrawRoomTag() {
  qv::setSysInt("OSMODE", 0);
  Point3d p;
  double theta = 0;
  if (!askBoxPlace("\n각도 <0>: ", p, theta)) return;
  const double k = tags::K(), degrees = tags::degrees(theta);
  // A place in the block's own directions, in units of k from its insertion point, so the texts
  // turn with the block.
  const auto at = [&](double along, double up) {
    return qv::polar(qv::polar(p, theta, along * k), theta + kQuarterTurn, up * k);
  };
  setlayer("C22");
  tags::insertSymbol("mk-rb3", p, k, &degrees);
  setlayer("C17");
  std::string text;
  if (tags::AskString(false, "\n문자: ", text) != host::RTNORM) return;
  tags::Text("", "m", at(2600, 1850), 300 * k, &degrees, text);
  // Four rows, 400 apart from the top down. An empty answer leaves its row blank, since Text draws
  // nothing for it; a cancel keeps the rows already written.
  for (double up : {1270.0, 870.0, 470.0, 70.0}) {
    if (tags::AskString(false, "\n문자: ", text) != host::RTNORM) return;
    tags::Text("", "", at(1300, up), 280 * k, &degrees, text);
  }
}

}  // namespace qv::symbols
