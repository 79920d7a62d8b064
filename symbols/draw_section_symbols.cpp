// The section symbol loop: a chain cut line from a bubble (or between two end marks), the
// viewing side from a direction point, the hats and end marks, and the count, code and number
// texts, symbol after symbol until Enter.
#include <algorithm>
#include <climits>
#include <cmath>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "runtime/host_calls.h"
#include "runtime/quarvent_location.h"
#include "rxDatabase.h"
#include "rxGeometry.h"
#include "rxPlaneGeometry.h"
#include "symbols/symbol_dialog.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symbol_routines.h"

namespace qv::symbols {

using host::geom::Point3d;

namespace {

// What one command run draws with: the settings taken when the prompts start.
struct SectionRun {
  int type;
  double H;
  std::string style;
  int count;
  std::string code, number;
  LayerColorPair pen, textPen;
  std::string hatPath;
};

// A piece of cut line: long dash, gap H, dash H, gap H, long dash; one line up to 3H.
void cutLine(const SectionRun& r, const Point3d& A, const Point3d& B) {
  using namespace draw;
  const double d = A.distanceTo(B);
  if (d <= 3 * r.H) {
    Line(A, B, r.pen);
    return;
  }
  const double a = rxAngle(A, B);
  const Point3d R1 = qv::polar(A, a, d / 2 - 1.5 * r.H);
  const Point3d R2 = qv::polar(R1, a, r.H), R3 = qv::polar(R2, a, r.H), R4 = qv::polar(R3, a, r.H);
  Line(A, R1, r.pen);
  Line(R2, R3, r.pen);
  Line(R4, B, r.pen);
}

void Bubble(const SectionRun& r, const Point3d& C) {
  using namespace draw;
  Circle(C, 2 * r.H, r.pen);
  Line(qv::polar(C, Deg(180), 2 * r.H), qv::polar(C, 0, 2 * r.H), r.pen);
  if (r.type <= 2)
    Line(C, qv::polar(C, Deg(-90), 2 * r.H), r.pen);
  else
    Line(Offset(C, -r.H / 3, -2 * r.H / 3), Offset(C, r.H / 3, -2 * r.H / 3), r.pen);
}

// The rotation that turns the hat's +Y to the viewing side: the side of D, the right side
// when D lies on the line.
double viewRotation(const Point3d& from, const Point3d& to, const Point3d& D, double a) {
  using namespace draw;
  return rxPointSideOfLine(from, to, D) == 0 ? a : a - Deg(180);
}

void hat(const SectionRun& r, const Point3d& at, double rotation) {
  using namespace draw;
  qv::command({qv::word("_.insert"), qv::word(r.hatPath), qv::ucsAt(at), qv::real(4 * r.H),
               qv::word(""), qv::real(rxRadToDeg(rotation))},
              qv::Snaps::kOff);
  paintLastEntity(r.pen, true);
}

// A filled triangle (pointing back along -u from P) or bar at P, on the viewing side n.
void endMark(const SectionRun& r, const Point3d& P, double u, double n, bool bar) {
  using namespace draw;
  const Point3d side = qv::polar(P, n, 1.5 * r.H);
  if (bar) {
    const Point3d back = qv::polar(P, u, 0.5 * r.H);
    qv::command({qv::word("_.solid"), qv::ucsAt(P), qv::ucsAt(side), qv::ucsAt(back),
                 qv::ucsAt(qv::polar(back, n, 1.5 * r.H)), qv::word("")},
                qv::Snaps::kOff);
  } else {
    qv::command({qv::word("_.solid"), qv::ucsAt(P), qv::ucsAt(side),
                 qv::ucsAt(qv::polar(P, u, r.H)), qv::word(""), qv::word("")},
                qv::Snaps::kOff);
  }
  // The mark goes on the symbol layer with the symbol colour, as every other piece.
  paintLastEntity(r.pen, true);
}

// The count prompt; false after a cancel.
bool askCount(const SectionRun& r, int& count) {
  using namespace draw;
  count = r.count;
  return askInt("\n단면 갯수 <%d>: ", count) == host::RTNORM;
}

// Count, code and number at P0 (and at PL for the stepped types); false after a cancel.
bool sectionTexts(const SectionRun& r, const Point3d& P0, const Point3d* PL) {
  using namespace draw;
  int count = 0;
  if (!askCount(r, count)) return false;
  for (const Point3d* at : {&P0, PL})
    if (at) Text(r.style, Format("%d", count), Offset(*at, 0, r.H), r.H, 9, r.textPen);
  std::string code, number;
  if (askLine(Format("\n도면 코드 <%s>: ", r.code), code) != host::RTNORM) return false;
  if (code.empty()) code = r.code;
  for (const Point3d* at : {&P0, PL})
    if (at) Text(r.style, code, Offset(*at, -r.H / 2, -r.H), r.H / 2, 13, r.textPen);
  if (askLine(Format("\n도면 번호 <%s>: ", r.number), number) != host::RTNORM) return false;
  if (number.empty()) number = r.number;
  for (const Point3d* at : {&P0, PL})
    if (at) Text(r.style, number, Offset(*at, r.H / 2, -r.H), r.H / 2, 11, r.textPen);
  return true;
}

// Types 0, 1, 3 and 4: bubble, one cut segment, hat and the end mark at the far end.
void plainSection(const SectionRun& r, const Point3d& P0, const Point3d& P1, double a) {
  using namespace draw;
  Point3d D;
  if (askPoint(&P1, "\n방향: ", D) != host::RTNORM) return;
  qv::setSysReal("SNAPANG", 0.0);
  const double rotation = viewRotation(P0, P1, D, a);
  hat(r, P0, rotation);
  endMark(r, P1, a + Deg(180), rotation + Deg(90), r.type == 1 || r.type == 4);
  sectionTexts(r, P0, nullptr);
}

// Types 2 and 5: further segments in ortho, then the second bubble and the hats.
void steppedSection(const SectionRun& r, const Point3d& P0, const Point3d& P1, double a) {
  using namespace draw;
  qv::setSysInt("ORTHOMODE", 1);
  Point3d PL = P1, N;
  double t = a;
  while (askPoint(&PL, "\n다음점: ", N) == host::RTNORM) {
    cutLine(r, PL, N);
    t = rxAngle(PL, N);
    PL = N;
  }
  Point3d D;
  if (askPoint(&PL, "\n방향: ", D) == host::RTNORM) {
    host::db::Database* db = rxWorkingDatabase();
    const host::db::ObjectId last = db ? host::db::entlast(*db) : host::db::ObjectId();
    qv::command({qv::word("_.break"), host::editor::InputToken::pick(last, PL), qv::word("_f"),
                 qv::ucsAt(qv::polar(PL, t - Deg(180), 2 * r.H)), qv::ucsAt(PL)},
                qv::Snaps::kOff);
    Bubble(r, PL);
    const double rotation = viewRotation(P0, PL, D, t);
    hat(r, P0, rotation);
    hat(r, PL, rotation);
  }
  sectionTexts(r, P0, &PL);
}

// Types 6 and 7: a cut line from P0 itself with end marks at both ends.
void markedSection(const SectionRun& r, const Point3d& P0) {
  using namespace draw;
  Point3d P1, D;
  if (askPoint(&P0, "\n다음점: ", P1) != host::RTNORM) return;
  const double a = rxAngle(P0, P1);
  cutLine(r, P0, P1);
  if (askPoint(&P1, "\n방향: ", D) != host::RTNORM) return;
  const double n = viewRotation(P0, P1, D, a) + Deg(90);
  const bool bar = r.type == 7;
  endMark(r, P0, a, n, bar);
  endMark(r, P1, a + Deg(180), n, bar);
  int count = 0;
  if (!askCount(r, count)) return;
  const std::string text = Format("%d", count);
  Text(r.style, text, qv::polar(P0, n, -r.H), r.H, 9, r.textPen);
  Text(r.style, text, qv::polar(P1, n, -r.H), r.H, 10, r.textPen);
}

}  // namespace

void DrawSectionSymbols(const SectionSymbolSettings& s) {
  using namespace draw;
  const int scale = drawingScale();
  if (scale == 0) return;
  ensureLayers({{"C19", &s.symbol}, {"C17", &s.textLayer}});
  const SectionRun r{s.type,
                     static_cast<double>(scale * s.text.GetSize()),
                     s.text.GetStyle(),
                     std::clamp(symbolFieldInt(s.count), SHRT_MIN, SHRT_MAX),
                     s.code,
                     s.number,
                     s.symbol,
                     s.textLayer,
                     qv::GetQuarventLocation(qv::kRoleLibrary) + "/symb/ssd.dwg"};
  for (;;) {
    qv::setSysInt("OSMODE", 0);
    Point3d P0;
    const int rc = askPoint(nullptr, "\n기준점: ", P0);
    if (rc == host::RTNONE || rc == host::RTCAN || rc == host::RTERROR) return;
    if (rc != host::RTNORM) continue;
    if (r.type >= 6) {
      markedSection(r, P0);
      continue;
    }
    Bubble(r, P0);
    Point3d P1;
    if (askPoint(&P0, "\n다음점: ", P1) != host::RTNORM) continue;
    const double a = rxAngle(P0, P1);
    qv::setSysReal("SNAPANG", a);
    cutLine(r, qv::polar(P0, a, 2 * r.H), P1);
    if (r.type == 2 || r.type == 5)
      steppedSection(r, P0, P1, a);
    else
      plainSection(r, P0, P1, a);
  }
}

}  // namespace qv::symbols
