// The structural member marks: a letter h high with a number 0.6 h high on one side, or two
// numbers on both sides, and the kind's outline; placed point after point on the text and the
// outline layers, turned about the point for the kinds that take an angle.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "host/editor/prompts.h"
#include "runtime/command_environment.h"
#include "runtime/cp949_cut.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/quarvent_location.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/symdraw1_steps.h"

namespace qv::symbols {

namespace ed = host::editor;
using host::db::ObjectId;
using symdraw1::Point3d;

namespace {

// Places one kind of member mark repeatedly, driven by a constant MarkKind table that holds the
// kind's prompts, offsets and outline. The draw...Marks routines pass their table to drawMarks,
// which asks height, first point, angle and form once and then loops over points. For each mark
// drawTexts asks and writes the texts, drawOutline adds the shape, and a fresh MarkPieces collects
// the entities made so that they can be turned together about the point. Texts go on layer C17 and
// outlines on C20, and drawOutline switches back to C17 for whatever follows. A prompt that is
// cancelled ends the loop.
enum class Outline { kBlock, kEllipse, kHexagon, kPentagon, kNone };

// Everything that differs between kinds. Offsets are multiples of the text height, so a mark keeps
// its proportions at any height.
struct MarkKind {
  const char* letter;  // null: typed by the user
  const char* heightPrompt;
  const char* firstPointPrompt;
  const char* nextPointPrompt;
  const char* numberPrompt;  // one-number form, "%s" the current number
  const char* firstNumberPrompt;
  const char* secondNumberPrompt;
  double letterOffset;  // one-number form, left of P, in text heights
  // Two-number form: the first number ends leftOffset left of P and the second begins rightOffset
  // right of it. Kinds with typed letters do not use them.
  double leftOffset, rightOffset;
  Outline outline;
  // True makes drawMarks ask an angle and rotate the finished mark; otherwise the mark stays
  // upright.
  bool turned;
};

constexpr const char* kHeightPrompt = "\n문자 높이 <%s|%s>: ";

const MarkKind kGirder{"G",
                       kHeightPrompt,
                       "\nGirder 삽입점: ",
                       "\nGirder 삽입점: ",
                       "\nGirder 번호 <%s>: ",
                       "\nGirder의 첫번째 번호: ",
                       "\nGirder의 두번째 번호: ",
                       0.4,
                       0.6,
                       0.6,
                       Outline::kBlock,
                       true};
const MarkKind kSlab{"S",
                     kHeightPrompt,
                     "\nSlap 삽입점: ",
                     "\nSlab 삽입점: ",
                     "\nSlab 번호 <%s>: ",
                     "\nSlab의 첫번째 번호: ",
                     "\nSlab의 두번째 번호: ",
                     0.4,
                     0.6,
                     0.6,
                     Outline::kEllipse,
                     true};
const MarkKind kWall{"W",
                     "\n문자 높이<%s|%s>: ",
                     "\nWall 삽입점: ",
                     "\nWall 삽입점: ",
                     "\nWall 번호 <%s>: ",
                     "\nWall의 첫번째 번호: ",
                     "\nWall의 두번째 번호: ",
                     0.4,
                     0.7,
                     0.6,
                     Outline::kBlock,
                     true};
const MarkKind kColumn{"C",
                       kHeightPrompt,
                       "\nColum 삽입점: ",
                       "\nColumn 삽입점: ",
                       "\nColumn 번호 <%s>: ",
                       "\nColumn의 첫번째 번호: ",
                       "\nColumn의 두번째 번호: ",
                       0.4,
                       0.6,
                       0.6,
                       Outline::kHexagon,
                       false};
// The numbers sit unevenly about P: at a height of 300 the first ends 210 to the left and the
// second begins 120 to the right.
const MarkKind kFooting{"F",
                        kHeightPrompt,
                        "\nFooting 삽입점: ",
                        "\nFooting 삽입점: ",
                        "\nFooting 번호 <%s>: ",
                        "\nFooting의 첫번째 번호: ",
                        "\nFooting의 두번째 번호: ",
                        0.3,
                        0.7,
                        0.4,
                        Outline::kPentagon,
                        false};
const MarkKind kBeam{"B",
                     kHeightPrompt,
                     "\nBeam 삽입점: ",
                     "\nBeam 삽입점: ",
                     "\nBeam 번호 <%s>: ",
                     "\nBeam의 첫번째 번호: ",
                     "\nBeam의 두번째 번호: ",
                     0.4,
                     0.6,
                     0.6,
                     Outline::kEllipse,
                     true};
// The null letter makes drawTexts ask for the letters at each mark. The side offsets are 0 because
// they are worked out from the typed text's length.
const MarkKind kTypedGirder{nullptr,
                            kHeightPrompt,
                            "\nGirder 삽입점: ",
                            "\nGirder 삽입점: ",
                            "\nGirder의 두번째 문자 <%s>: ",
                            "\nGirder의 첫번째 문자: ",
                            "\nGirder의 세번째 문자: ",
                            0.4,
                            0,
                            0,
                            Outline::kNone,
                            true};

// Height of a number as a share of the letter's; the width below is a text width factor, stored in
// group 41.
constexpr double kNumberHeight = 0.6;
constexpr double kNumberWidth = 0.8;

// Fills the "%s" places from left to right; a format with a single place takes only the first
// value. The height prompt with "300" and "3" shows <300|3>.
std::string withTexts(std::string format, const std::string& a, const std::string& b = "") {
  for (const std::string* value : {&a, &b}) {
    const std::size_t at = format.find("%s");
    if (at == std::string::npos) break;
    format.replace(at, 2, *value);
  }
  return format;
}

// Bytes of the text in code page 949, where a Korean character takes two.
double byteLength(const std::string& text) {
  return static_cast<double>(cp949Length(text));
}

// One mark's entities in drawing order.
class MarkPieces {
 public:
  // A text: "m" centred both ways, else "j" and the justification. An empty text makes none.
  int text(const char* justification, const Point3d& at, double height, double widthFactor,
           const std::string& content) {
    if (content.empty()) return host::RTNORM;
    std::vector<symdraw1::InputToken> answers{qv::word("text")};
    if (std::string(justification) == "m")
      answers.push_back(qv::word("m"));
    else
      answers.insert(answers.end(), {qv::word("j"), qv::word(justification)});
    answers.push_back(qv::ucsAt(at));
    // The text command asks for a height only when the current style has no fixed one. An extra
    // answer would be taken as the rotation and shift the rest.
    if (symdraw1::fixedTextHeight() <= 0) answers.push_back(qv::number(height, qv::Digits::kShort));
    // Texts are made at rotation 0; the mark's angle is applied later by turn().
    answers.insert(answers.end(), {qv::word("0"), qv::word(content)});
    return keep(std::move(answers), widthFactor);
  }
  // The factor 1 keeps group 41 untouched, which in a block insert is the X scale.
  int outline(std::vector<symdraw1::InputToken> answers) { return keep(std::move(answers), 1); }
  // Turns this mark's entities about `base` by `degrees`.
  int turn(const Point3d& base, double degrees) const {
    // Without entities the rotate command would have nothing to select, so there is nothing to do
    // and no failure.
    if (made_.empty()) return host::RTNORM;
    std::vector<symdraw1::InputToken> answers{qv::word("rotate")};
    for (ObjectId id : made_)
      answers.push_back(qv::entity(id));
    answers.insert(answers.end(),
                   {qv::enter(), qv::ucsAt(base), qv::number(degrees, qv::Digits::kShort)});
    return qv::command(std::move(answers), qv::Snaps::kOff);
  }

 private:
  // Runs one command and records what it made. The width factor is set on the finished entity, as
  // the text command does not ask for it. A command that makes nothing adds no id, and its status
  // goes back to the caller.
  int keep(std::vector<symdraw1::InputToken> answers, double widthFactor) {
    ObjectId made;
    const int rc = symdraw1::commandMaking(std::move(answers), made);
    if (made.isNull()) return rc;
    if (widthFactor != 1) symdraw1::setEntityGroup(made, 41, host::db::TypedValue(41, widthFactor));
    made_.push_back(made);
    return rc;
  }
  // Ids of this mark alone: drawMarks builds a new object for each point, so turn() cannot move
  // earlier marks.
  std::vector<ObjectId> made_;
};

using symdraw1::InputToken;

InputToken At(double x, double y, double z) {
  return qv::ucsAt(Point3d(x, y, z));
}

int drawOutline(const MarkKind& kind, MarkPieces& mark, const Point3d& p, double h) {
  setlayer("C20");
  int rc = host::RTNORM;
  switch (kind.outline) {
    case Outline::kBlock:
      // The scale answer is X; Enter takes the same for Y, and "0" is the rotation.
      rc = mark.outline(
          {qv::word("insert"), qv::word(qv::GetQuarventLocation(qv::kRoleLibrary) + "\\symb\\rw"),
           qv::ucsAt(p), qv::number(0.5 * h, qv::Digits::kShort), qv::enter(), qv::word("0")});
      break;
    case Outline::kEllipse:
      // Centre, end of the long axis, then half the short axis: at h = 300 the ellipse reaches 510
      // to each side and 255 up and down.
      rc = mark.outline({qv::word("ellipse"), qv::word("c"), qv::ucsAt(p),
                         At(p.x + 1.7 * h, p.y, p.z), qv::number(0.85 * h, qv::Digits::kShort)});
      break;
    case Outline::kHexagon:
    case Outline::kPentagon:
      // "I" inscribes the polygon in a circle of 1.6 h, so at h = 300 its corners lie 480 from P.
      rc = mark.outline({qv::word("polygon"),
                         qv::word(kind.outline == Outline::kHexagon ? "6" : "5"), qv::ucsAt(p),
                         qv::word("I"), qv::number(1.6 * h, qv::Digits::kShort)});
      break;
    case Outline::kNone:
      break;
  }
  // Needed by the kinds whose outline comes first: their texts are written next and rely on this
  // layer.
  setlayer("C17");
  return rc;
}

// Asks a text: one word (with a default shown) or a whole line. False after a cancel.
bool askText(bool wholeLine, const std::string& prompt, std::string& out) {
  // Cleared first so that an old text cannot pass for an answer; an empty result lets the caller
  // keep its default.
  out.clear();
  const int rc = ed::getString(wholeLine, prompt, out);
  return rc == host::RTNORM || rc == host::RTNONE;
}

// The texts of one mark; false when a prompt ended the marks.
bool drawTexts(const MarkKind& kind, MarkPieces& mark, const Point3d& p, double h, int groups,
               std::string& number) {
  // Base line of the numbers, half a letter height below P because the letter is centred on P's
  // height.
  const double y = p.y - 0.5 * h;
  const double small = kNumberHeight * h;
  std::string answer;
  if (groups == 2) {
    std::string large = kind.letter ? kind.letter : "";
    if (!kind.letter) {
      if (!askText(false, "\nGirder의 첫번째 문자 <1>: ", large)) return false;
      if (large.empty()) large = "1";
    }
    if (!askText(false, withTexts(kind.numberPrompt, number), answer)) return false;
    // Written back to the caller's variable, so the next mark offers this number as its default.
    // It is not counted up.
    if (!answer.empty()) number = answer;
    // A typed text pushes the number right by half a height for each byte beyond the first: "SG"
    // gives 0.5 h. For "G" at h = 300 and P at x = 0, the letter is centred at -120 and the number
    // starts at 60.
    const double numberX = kind.letter ? p.x + 0.2 * h : p.x + (byteLength(large) - 1) / 2 * h;
    mark.text("m", Point3d(p.x - kind.letterOffset * h, p.y, p.z), h, 1, large);
    mark.text("bl", Point3d(numberX, y, p.z), small, kNumberWidth, number);
    return true;
  }
  std::string first, second, middle = kind.letter ? kind.letter : "";
  // The questions come before the first text is drawn, so a cancel leaves none of this mark's
  // texts behind. An empty number is accepted and simply not drawn.
  if (!askText(true, kind.firstNumberPrompt, first)) return false;
  if (!kind.letter && !askText(true, "\nGirder의 두번째 문자: ", middle)) return false;
  if (!askText(true, kind.secondNumberPrompt, second)) return false;
  double left = kind.leftOffset, right = kind.rightOffset;
  // Half the typed text's width, counting one height a byte: "AB" puts the numbers 1 h from P on
  // both sides.
  if (!kind.letter) left = right = byteLength(middle) / 2;
  mark.text("br", Point3d(p.x - left * h, y, p.z), small, kNumberWidth, first);
  mark.text("m", p, h, 1, middle);
  mark.text("bl", Point3d(p.x + right * h, y, p.z), small, kNumberWidth, second);
  return true;
}

// The text height: Enter keeps `h`; 0 or below is refused and asked again.
bool askHeight(const MarkKind& kind, double scale, double& h) {
  for (;;) {
    double answer = h;
    // Shows the height in drawing units and then divided by the scale: at scale 100 the starting
    // value reads <300|3>.
    const int rc = ed::getReal(withTexts(kind.heightPrompt, symdraw1::DecimalText(h, 0),
                                         symdraw1::DecimalText(h / scale, 0)),
                               answer);
    if (rc == host::RTNONE) return true;
    if (rc != host::RTNORM) return false;
    if (answer > 0) {
      h = answer;
      return true;
    }
    qv::print("\n<*ERROR*> 문자 높이는 0보다 커야 합니다.");
  }
}

void drawMarks(const MarkKind& kind) {
  double scale = qv::savedLtScale();
  // Written as a negation so that zero, negative and NaN scales all become 1; askHeight divides by
  // this value.
  if (!(scale > 0)) scale = 1;
  double h = 3 * scale;
  if (!askHeight(kind, scale, h)) return;
  Point3d p;
  if (ed::getPoint(nullptr, kind.firstPointPrompt, p) != host::RTNORM) return;
  double degrees = 0;
  if (kind.turned) {
    double radians = 0;
    const int rc = ed::getAngle(&p, "\n각도 <0>: ", radians);
    if (rc != host::RTNORM && rc != host::RTNONE) return;
    // The prompt answers in radians, the rotate command takes degrees.
    if (rc == host::RTNORM) degrees = radians * 180 / std::numbers::pi;
  }
  int groups = 2;
  // 2 selects the letter with one number; drawTexts treats any other count as number, letter,
  // number.
  const int rc = ed::getInt("\n그룹 갯수 <2/3>: ", groups);
  if (rc == host::RTNONE)
    groups = 2;
  else if (rc != host::RTNORM)
    return;

  // Lives outside the loop to carry the last number from mark to mark; each run starts at "1"
  // again.
  std::string number = "1";
  for (;;) {
    MarkPieces mark;
    // The polygons are drawn before their texts, the other outlines after them. Where no outline
    // precedes the texts, the text layer has to be set here.
    const bool outlineFirst =
        kind.outline == Outline::kHexagon || kind.outline == Outline::kPentagon;
    if (outlineFirst)
      drawOutline(kind, mark, p, h);
    else
      setlayer("C17");
    if (!drawTexts(kind, mark, p, h, groups, number)) return;
    if (!outlineFirst && kind.outline != Outline::kNone) drawOutline(kind, mark, p, h);
    // Comes after texts and outline, since only entities already recorded are turned, and before
    // the next prompt overwrites p, the centre of rotation.
    if (kind.turned && degrees > 0) mark.turn(p, degrees);
    if (ed::getPoint(nullptr, kind.nextPointPrompt, p) != host::RTNORM) return;
  }
}

}  // namespace

// This and the routines below share one signature because kMarkRoutines calls them by picture
// number; each only chooses the table.
void drawGirderMarks() {
  drawMarks(kGirder);
}
void drawSlabMarks() {
  drawMarks(kSlab);
}
void drawWallMarks() {
  drawMarks(kWall);
}
void drawColumnMarks() {
  drawMarks(kColumn);
}
void drawFootingMarks() {
  drawMarks(kFooting);
}
void drawBeamMarks() {
  drawMarks(kBeam);
}
void drawTypedGirderMarks() {
  drawMarks(kTypedGirder);
}

}  // namespace qv::symbols
