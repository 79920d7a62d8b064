// Room area boxes: the room measured by picked corners or by the boundary around an inside
// point, then a box with the room's name above a band with its area in m2, in pyeong or both.
#include <numbers>
#include <string>
#include <vector>

#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/lisp/functions.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/room_boundary.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/tag_symbols.h"

namespace qv::symbols {

namespace ed = host::editor;
using tags::Point3d;

namespace {

constexpr double kAreaQuarter = std::numbers::pi / 2;
// An area of 100 m2 gives about 30.25 pyeong.
constexpr double kPyeongPerM2 = 0.3024986387561256;
constexpr const char* kNoBoundary = "\n<*ERROR*> 경계선을 찾을 수 없습니다.";

// One text of the area band. x runs from the band's left end and, like the height, is in units of
// the drawing scale s. The first four values of What index the array of number texts in
// drawAreaBox, so their order must match it; `fixed` is read for kFixed alone.
struct AreaText {
  double x;
  const char* justification;
  double height;
  enum What { kM2Whole, kM2Decimals, kPyWhole, kPyDecimals, kFixed } what;
  const char* fixed = nullptr;
};

// The layout and messages of one kind of box; its texts stand in the band along the bottom edge. A
// new width needs new x values too, since these are not derived from it.
struct AreaBoxKind {
  int kind;
  double width;  // in s
  bool divider;
  const char* styleMessage;
  const char* bpolyMessage;
  std::vector<AreaText> texts;
};

// The width of 38.4 is twice the 19.2 at which the divider stands: the m2 texts have x values
// below that, the pyeong texts above it.
const AreaBoxKind kBothAreas{17,
                             38.4,
                             true,
                             "\n<*ERROR*>  문자 유형을 찾을 수 없습니다.",
                             "\n<*ERROR*> BPOLY를 실행할 수 없습니다.",
                             {{8.96, "mr", 2.4, AreaText::kM2Whole},
                              {9.3, "", 1.44, AreaText::kM2Decimals},
                              {15.2, "m", 2.24, AreaText::kFixed, "M"},
                              {16.8, "", 1.44, AreaText::kFixed, "2"},
                              {28.16, "mr", 2.4, AreaText::kPyWhole},
                              {28.8, "", 1.44, AreaText::kPyDecimals},
                              {35.2, "m", 2.24, AreaText::kFixed, "Py"}}};
const AreaBoxKind kM2Area{18,
                          34.6,
                          false,
                          "\n<*ERROR*> 문자 유형을 찾을 수 없습니다.",
                          "\nBPOLY를 실행할 수 없습니다.",
                          {{16.76, "mr", 2.24, AreaText::kM2Whole},
                           {17.4, "", 1.44, AreaText::kM2Decimals},
                           {23.0, "m", 2.24, AreaText::kFixed, "M"},
                           {24.6, "", 2.24, AreaText::kFixed, "2"}}};
const AreaBoxKind kPyeongArea{19,
                              34.6,
                              false,
                              "\n<*ERROR*> 문자 유형을 찾을 수 없습니다.",
                              "\n<*ERROR*> BPOLY를 실핼할 수 없습니다.",
                              {{16.76, "mr", 2.4, AreaText::kPyWhole},
                               {17.4, "", 1.44, AreaText::kPyDecimals},
                               {23.8, "m", 2.24, AreaText::kFixed, "Py"}}};

// Any number other than 17 and 18 gets the pyeong box.
const AreaBoxKind& areaBoxKind(int kind) {
  return kind == 17 ? kBothAreas : kind == 18 ? kM2Area : kPyeongArea;
}

// Collects corners and hands them to AREA in one command. Only a missing first point gives up
// here; whether the corners enclose anything is left to AREA.
bool pointsMeasured() {
  qv::setSysInt("OSMODE", 32);
  qv::setSysInt("BLIPMODE", 1);
  std::vector<Point3d> corners(1);
  if (ed::getPoint(nullptr, "\n시작점: ", corners[0]) != host::RTNORM) return false;
  Point3d next;
  // Enter and cancel both end the loop, and the corners picked so far are measured.
  while (ed::getPoint(nullptr, "\n다음점: ", next) == host::RTNORM)
    corners.push_back(next);
  qv::setSysInt("OSMODE", 0);
  std::vector<symdraw1::InputToken> answers{qv::word("area")};
  for (const Point3d& p : corners)
    answers.push_back(qv::ucsAt(p));
  // This Enter ends AREA's list of corners, which makes it compute. The result stays in the AREA
  // system variable, where MeasureRoomArea reads it.
  answers.push_back(qv::enter());
  return qv::command(std::move(answers), qv::Snaps::kOff) == host::RTNORM;
}

// The boundary just made (the last entity) measured by AREA with the option that picks an
// object, then erased, measured or not; false when AREA found no area in it.
bool measureAndErase(const char* objectOption) {
  // "l" means the last entity, so nothing may be drawn between making the boundary and this call.
  // The outcome is kept in a variable because the erase must follow either way.
  const bool measured = qv::command({qv::word("area"), qv::word(objectOption), qv::word("l")},
                                    qv::Snaps::kOff) == host::RTNORM;
  qv::command({qv::word("erase"), qv::word("l"), qv::enter()}, qv::Snaps::kOff);
  return measured;
}

// The older host's boundary through the LISP command C:bpoly, which leaves the boundary as the
// last entity.
bool bpolyMeasured(const AreaBoxKind& kind, const Point3d& inside) {
  ed::Session& session = ed::Session::current();
  host::lisp::ResBufList value;
  // The command counts as present when the current document has the function or when its symbol
  // holds a value other than nil.
  const bool known = (session.currentDocument() &&
                      host::lisp::findFunction(*session.currentDocument(), "C:bpoly") != nullptr) ||
                     (host::lisp::getSym("C:bpoly", value) == host::RTNORM && !value.empty() &&
                      value.front().type != host::lisp::RTNIL);
  if (!known) {
    qv::print(kind.bpolyMessage);
    return false;
  }
  // A normal return is not enough: if no new entity appeared, "l" in measureAndErase would measure
  // and erase something the user drew.
  const host::db::ObjectId before = qv::lastEntity();
  host::lisp::ResBufList result;
  if (host::lisp::invoke("C:bpoly", {host::lisp::ResBuf::point(inside)}, result) != host::RTNORM ||
      qv::lastEntity() == before) {
    qv::print(kNoBoundary);
    return false;
  }
  // This host's AREA is given "e" to pick an object, where the other branch of boundaryMeasured
  // gives "o".
  return measureAndErase("e");
}

bool boundaryMeasured(const AreaBoxKind& kind) {
  Point3d inside;
  if (ed::getPoint(nullptr, "\n내부점 입력: ", inside) != host::RTNORM) return false;
  // rfind with position 0 tests the start of the version text, so "12" further along does not
  // match.
  if (qv::sysString("ACADVER").rfind("12", 0) == 0) return bpolyMeasured(kind, inside);
  // Without a boundary the last entity is the user's: nothing is measured or erased.
  const host::db::ObjectId before = qv::lastEntity();
  // The floor up to the wall faces, the openings closed along the walls' lines.
  qv::roomBoundaryCommand(inside);
  if (qv::lastEntity() == before) {
    qv::print(kNoBoundary);
    return false;
  }
  return measureAndErase("o");
}

// Measures the room, asks for place, angle, style and name, and then draws. Every answer comes
// before the first entity, so giving up at a prompt leaves no half-drawn box. All points are built
// from theta and `up`, which lets the whole box turn with the answered angle.
void drawAreaBox(int kindNumber) {
  const AreaBoxKind& kind = areaBoxKind(kindNumber);
  double area = 0;
  if (!MeasureRoomArea(kind.kind, area)) return;
  // The factor takes drawing units as millimetres: 12,000,000 square units become 12 m2, or about
  // 3.63 pyeong.
  const double m2 = area * 1e-06, pyeong = m2 * kPyeongPerM2;
  Point3d p0;
  if (ed::getPoint(nullptr, "\n실명 박스 기준점: ", p0) != host::RTNORM) return;
  double theta = 0;
  const int rc = ed::getAngle(&p0, "\n각도 <0>: ", theta);
  if (rc == host::RTCAN) return;
  // Enter accepts the 0 shown in the prompt; a cancel has already returned above.
  if (rc != host::RTNORM) theta = 0;
  qv::setSysInt("OSMODE", 0);
  std::string style;
  if (!tags::PromptTagTextStyle("\n문자 유형 <%s>: ", kind.styleMessage, style)) return;
  const double s = tags::Scale(), w = kind.width * s, degrees = tags::degrees(theta);
  const double up = theta + kAreaQuarter;
  // The lower left corner lies 10.8 s down and half the width back from p0. As the box is 21.6 s
  // high, p0 is its centre.
  const Point3d ll =
      qv::polar(qv::polar(p0, theta + 3 * kAreaQuarter, 10.8 * s), theta + std::numbers::pi, w / 2);
  setlayer("C17");
  std::string name;
  if (tags::AskString(true, "\n실명: ", name) != host::RTNORM) return;
  // The band takes the lower 7.2 s, leaving 14.4 s for the name. The middle of that part is 14.4 s
  // above the bottom edge, which is 3.6 s above p0.
  tags::Text(style, "m", qv::polar(p0, up, 3.6 * s), 3.6 * s, &degrees, name);
  setlayer("C22");
  const Point3d lr = qv::polar(ll, theta, w), ur = qv::polar(lr, up, 21.6 * s);
  qv::command({qv::word("line"), qv::ucsAt(ll), qv::ucsAt(lr), qv::ucsAt(ur),
               qv::ucsAt(qv::polar(ur, theta + std::numbers::pi, w)), qv::word("c")},
              qv::Snaps::kOff);
  const Point3d band = qv::polar(ll, up, 7.2 * s);
  tags::Line(band, qv::polar(band, theta, w));
  if (kind.divider) {
    // Starts at half of the 38.4 s width on the band's upper line and runs 7.2 s down to the
    // bottom edge.
    const Point3d top = qv::polar(band, theta, 19.2 * s);
    tags::Line(top, qv::polar(top, theta + 3 * kAreaQuarter, 7.2 * s));
  }
  setlayer("C17");
  std::string m2Whole, m2Decimals, pyWhole, pyDecimals;
  // The two parts are drawn as separate texts of different height. The whole part is
  // right-justified, so longer numbers grow to the left and the decimals keep their place.
  tags::splitDecimals(ed::rtos(m2, 2, 3), m2Whole, m2Decimals);
  tags::splitDecimals(ed::rtos(pyeong, 2, 3), pyWhole, pyDecimals);
  // Half of the band's 7.2 s height, the line along which the texts are placed.
  const Point3d middle = qv::polar(ll, up, 3.6 * s);
  for (const AreaText& t : kind.texts) {
    const std::string* values[] = {&m2Whole, &m2Decimals, &pyWhole, &pyDecimals};
    // kFixed must be tested first: its value 4 lies past the four entries of `values`.
    const std::string content = t.what == AreaText::kFixed ? t.fixed : *values[t.what];
    tags::Text("", t.justification, qv::polar(middle, theta, t.x * s), t.height * s, &degrees,
               content);
  }
}

}  // namespace

// Enter chooses the boundary, as the prompt's default shows. On false `area` is left as the caller
// set it.
bool MeasureRoomArea(int kindNumber, double& area) {
  const AreaBoxKind& kind = areaBoxKind(kindNumber);
  ed::initGet(0, "Point Boundary");
  std::string keyword;
  const int rc = ed::getKword("\n좌표 입력(P)/<경계선 추출(B)>: ", keyword);
  bool measured = false;
  if (rc == host::RTNONE || (rc == host::RTNORM && keyword == "Boundary"))
    measured = boundaryMeasured(kind);
  else if (rc == host::RTNORM && keyword == "Point")
    measured = pointsMeasured();
  if (!measured) return false;
  // The variable keeps the result of the latest AREA command, so it is read only after a
  // successful measurement; otherwise the size of an earlier room could come back.
  area = qv::sysReal("AREA");
  return true;
}

void DrawRoomAreaBox() {
  drawAreaBox(17);
}
void DrawRoomAreaBoxM2() {
  drawAreaBox(18);
}
void DrawRoomAreaBoxPyeong() {
  drawAreaBox(19);
}

}  // namespace qv::symbols
