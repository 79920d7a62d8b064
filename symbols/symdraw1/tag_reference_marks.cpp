// Tag symbols that refer to other drawings or mark views and levels: the drawing reference,
// the section mark, the view mark, the window mark, the elevation mark and floor level marks.
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>

#include "host/editor/prompts.h"
#include "host/os/codepage.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "rxSysVarStack.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/tag_symbols.h"

namespace qv::symbols {

namespace ed = host::editor;
using tags::AngleOf;
using tags::Point3d;

namespace {

constexpr double kRefQuarter = std::numbers::pi / 2;
constexpr double kRefHalf = std::numbers::pi;

// A string answer; false after a cancel.
bool askRefText(bool spaces, const char* prompt, std::string& out) {
  // Enter counts as an answer, so callers must expect empty text and put in their own default
  // where they have one.
  const int rc = tags::AskString(spaces, prompt, out);
  return rc == host::RTNORM || rc == host::RTNONE;
}

// The byte where character n of UTF-8 text starts; the text's size when it is shorter.
std::size_t characterStart(std::string_view text, std::size_t n) {
  std::size_t at = 0;
  // Moves on by the byte length of each character: in "가-12" character 1 starts at byte 3 and
  // character 2 at byte 4. Stopping at the end of the text keeps the result a valid position for
  // substr.
  for (; n > 0 && at < text.size(); --n) {
    char32_t c = 0;
    at += host::os::decodeUtf8(text.substr(at), c);
  }
  return at;
}

}  // namespace

void DrawDrawingReference() {
  Point3d p1, p2, p3;
  if (!tags::askPoint(nullptr, "\n첫번째 점: ", p1) || !tags::askPoint(&p1, "\n두번째 점: ", p2) ||
      !tags::askPoint(&p2, "\n세번째 점: ", p3))
    return;
  // The mark's sizes are written in units of k2: 600 k2 is 12 s and 250 k2 is 5 s.
  const double s = tags::Scale(), k2 = s * 0.02;
  const double a12 = AngleOf(p1, p2), a23 = AngleOf(p2, p3);
  // The texts run from p3 back towards p2, against the direction in which the line was picked.
  const double r = tags::degrees(AngleOf(p3, p2));
  const Point3d nameAt =
      qv::polar(qv::polar(p1, a12, p1.distanceTo(p3) / 2), a12 - kRefQuarter, 3 * s);
  const Point3d scaleAt = qv::polar(nameAt, a12 + kRefQuarter, 6 * s);
  // Beyond p3 on the extension of the last segment, which keeps the symbol's centre clear of the
  // line's end.
  const Point3d centre = qv::polar(p3, a23, 600 * k2);
  setlayer("C22");
  tags::Polyline({p1, p2, p3}, false);
  tags::insertSymbol("mk-ref", centre, k2, &r);
  const double t = 250 * k2;
  const Point3d q2 = qv::polar(centre, a23 - kRefQuarter, t);
  // Read in the text direction r, which is a23 plus a half turn, the places are below the centre,
  // then upper left, then upper right. The prompts follow this order.
  const Point3d places[] = {qv::polar(centre, a23 + kRefQuarter, t), qv::polar(q2, a23, t),
                            qv::polar(q2, a23 + kRefHalf, t)};
  setlayer("C17");
  qv::print("\n도면 번호: ");
  std::string text;
  for (const Point3d& at : places) {
    // Each text is drawn as soon as it is answered, so a cancel ends the mark with the earlier
    // texts in place.
    if (!askRefText(true, "\n문자: ", text)) return;
    tags::Text("", "m", at, t, &r, text);
  }
  if (!askRefText(true, "\n도면명: ", text)) return;
  tags::Text("", "BC", nameAt, 2.5 * t, &r, text);
  if (!askRefText(true, "\n도면 축척: ", text)) return;
  tags::Text("", "TL", scaleAt, 1.3 * t, &r, text);
}

void DrawSectionMark() {
  Point3d head, cut1, cut2, foot;
  if (!tags::askPoint(nullptr, "\nHead-Mark 위치: ", head) ||
      !tags::askPoint(&head, "\n절단 첫번째 점: ", cut1))
    return;
  const double a = AngleOf(head, cut1), degrees = tags::degrees(a);
  // Turning the snap grid also turns the ortho axes, so the next picks run along or square to the
  // first cut direction instead of the drawing's axes.
  qv::command(
      {qv::word("snap"), qv::word("r"), qv::enter(), qv::number(degrees, qv::Digits::kShort)},
      qv::Snaps::kOff);
  qv::command({qv::word("ortho"), qv::word("on")}, qv::Snaps::kOff);
  if (!tags::askPoint(&cut1, "\n절단 두번째 점: ", cut2) ||
      !tags::askPoint(&cut2, "\nFoot-Mark 위치: ", foot))
    return;
  double view = 0;
  // There is no default direction: Enter ends the command just as a cancel does, before anything
  // is drawn.
  if (ed::getAngle(&foot, "\nView 방향: ", view) != host::RTNORM) return;
  const double s = tags::Scale(), k = tags::K();
  const Point3d nameAt =
      qv::polar(tags::Midpoint(cut2, foot), AngleOf(cut2, foot) + kRefQuarter, 3 * s);
  setlayer("C22");
  // A stub of 100 k at the second cut point, then a gap of 150 k, then the rest of the line to the
  // foot mark.
  tags::Line(cut2, qv::polar(cut2, a, 100 * k));
  tags::Line(qv::polar(cut2, a, 250 * k), foot);
  const double across = degrees + 90;
  tags::insertSymbol("mk-sech1", head, k, &across);
  tags::insertSymbol("mk-sech2", head, k, &degrees);
  // The foot mark faces the side of the cut that the answered view direction points to.
  const double footTurn = std::cos(view - (a + kRefQuarter)) >= 0 ? across : degrees + 270;
  // With the cut along 0 degrees, a view of 90 gives a cosine of 1 and a turn of 90, while a view
  // of 270 gives -1 and a turn of 270.
  tags::insertSymbol("mk-secf", foot, k, &footTurn);
  const double t = 250 * k;
  const Point3d below = qv::polar(head, a - kRefQuarter, t);
  std::string number, index;
  if (!askRefText(false, "\n도면 번호 <1>: ", number)) return;
  if (number.empty()) number = "1";
  if (!askRefText(false, "\n도면 인덱스 <A-00>: ", index)) return;
  std::string letter = "A", sheet = "00";
  if (!index.empty()) {
    // Counted in characters, so that a Korean letter or number stays whole.
    letter = index.substr(0, characterStart(index, 1));
    // The second character is taken as a separator and skipped: "B-12" gives the letter B and the
    // sheet 12. An index of one character gives an empty sheet, since both positions are then the
    // text's size.
    const std::size_t third = characterStart(index, 2);
    sheet = index.substr(third, characterStart(index, 4) - third);
  }
  setlayer("C17");
  tags::Text("", "m", qv::polar(head, a + kRefQuarter, t), 200 * k, &degrees, number);
  tags::Text("", "m", qv::polar(below, a + kRefHalf, t), -1, &degrees, letter);
  tags::Text("", "m", qv::polar(below, a, t), -1, &degrees, sheet);
  qv::command({qv::word("ortho"), qv::word("off")}, qv::Snaps::kOff);
  std::string name;
  // The marks are complete by now; a cancel here leaves out the drawing name alone.
  if (tags::AskString(true, "\n도면명: ", name) != host::RTNORM) return;
  tags::Text("", "m", nameAt, 250 * k, &degrees, name);
}

void DrawViewMark() {
  Point3d p;
  if (!tags::askPoint(nullptr, "\nView-Mark 위치: ", p)) return;
  double v = 0;
  if (ed::getAngle(&p, "\nView 방향: ", v) != host::RTNORM) return;
  const double k = tags::K(), degrees = v * 57.29577951308232;
  setlayer("C22");
  tags::insertSymbol("mk-view", p, k, &degrees);
  setlayer("C17");
  // Starts in the view direction and goes clockwise: ahead, right, behind, left. The offsets turn
  // with v, while all four texts share the same rotation.
  for (double turn : {0.0, 3 * kRefQuarter, kRefHalf, kRefQuarter}) {
    std::string text;
    if (!askRefText(true, "\n문자: ", text)) return;
    tags::Text("", "m", qv::polar(p, v + turn, 350 * k), 250 * k, &degrees, text);
  }
}

void DrawWindowMark() {
  Point3d p;
  if (!tags::askPoint(nullptr, "\nMark  기준점: ", p)) return;
  double direction = 0;
  const int rc = ed::getAngle(&p, "\nMark 방향 <0>: ", direction);
  if (rc == host::RTCAN) return;
  // Enter accepts the 0 in the prompt; only a cancel gives up.
  if (rc != host::RTNORM) direction = 0;
  std::string number, type;
  if (!askRefText(true, "\n창호 번호 <1>: ", number)) return;
  if (number.empty()) number = "1";
  if (!askRefText(true, "\n창호 유형 <AW>: ", type)) return;
  if (type.empty()) type = "AW";
  setlayer("C22");
  // The attributes are answered on the command line, asked in their definition order.
  int attreq = 1, attdia = 0;
  // The user's settings are read first and put back right after the insertion. All prompts come
  // earlier, so no cancelled answer can return between the change and the restoring.
  rxGetVarInt("ATTREQ", attreq);
  rxGetVarInt("ATTDIA", attdia);
  qv::setSysInt("ATTREQ", 1);
  qv::setSysInt("ATTDIA", 0);
  const double degrees = tags::degrees(direction);
  tags::insertSymbol("windex", p, tags::K(), &degrees, {number, type});
  qv::setSysInt("ATTREQ", static_cast<short>(attreq));
  qv::setSysInt("ATTDIA", static_cast<short>(attdia));
}

void DrawElevationMark() {
  Point3d p;
  if (!tags::askPoint(nullptr, "\nElevation-Mark 위치: ", p)) return;
  std::string style;
  if (!tags::PromptTagTextStyle("\n문자 유형 <%s>: ", "\n문자 유형이 존재하지 않습니다.", style))
    return;
  const double s = tags::Scale();
  const std::string shown = symdraw1::DecimalText(3 * s, 0);
  // The default is read back from the text in the prompt, so Enter gives the very number shown: a
  // scale of 50 shows and uses 150.
  int height = std::atoi(shown.c_str());
  int answer = height;
  const int rc = ed::getInt("\n문자 높이 <" + shown + ">: ", answer);
  if (rc == host::RTCAN) return;
  if (rc == host::RTNORM) height = answer;
  // A height below 1, zero and negative answers included, falls back to the scaled default.
  if (height < 1) height = static_cast<int>(3 * s);
  const double flat = 0;
  setlayer("C22");
  tags::insertSymbol("el-mark", p, s, &flat);
  setlayer("C17");
  std::string text;
  if (tags::AskString(true, "\n문자: ", text) != host::RTNORM) return;
  tags::Text(style, "", Point3d(p.x, p.y + 3.5 * s, p.z), height, &flat, text);
}

void DrawLevelMarks() {
  Point3d p;
  if (!tags::askPoint(nullptr, "\nElevation-Mark 삽입점: ", p)) return;
  std::string style;
  if (!tags::PromptTagTextStyle("\n문자 유형 <%s>: ", "\n<*ERROR*> 문자 유형이 존재하지 않습니다.",
                                style))
    return;
  const double s = tags::Scale();
  // Kept as a real number: the prompt shows it without decimals, but Enter uses 2 s unrounded.
  double height = 2 * s, answer = height;
  const int rc = ed::getReal("\n문자 높이 <" + symdraw1::DecimalText(2 * s, 0) + ">: ", answer);
  if (rc == host::RTCAN) return;
  if (rc == host::RTNORM) height = answer;
  if (height < 1) height = 2 * s;
  const double flat = 0;
  // The first point is known before the loop, so each turn draws a mark and then asks for the next
  // place. Style and height are asked once and serve every mark of the run.
  do {
    std::string level;
    // Asked before the symbol is inserted, so a cancel ends the run without a mark that lacks its
    // level. Enter draws the bare "FL :".
    if (!askRefText(true, "\n문자 <FL :>: ", level)) return;
    setlayer("C22");
    tags::insertSymbol("le-mark", p, s, nullptr);
    setlayer("C17");
    tags::Text(style, "", Point3d(p.x + 4 * s, p.y + s, p.z), height, &flat, "FL :" + level);
  } while (tags::askPoint(nullptr, "\nElevation-Mark 삽입점: ", p));
}

}  // namespace qv::symbols
