// The structure mark loop: the member letter in its outline at each picked centre, with the
// group number on its left and a running count on its right when numbering is on.
#include "host/base/status.h"
#include "runtime/host_calls.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symbol_routines.h"

namespace qv::symbols {

using host::geom::Point3d;

namespace {

// The letter goes inside the outline; the %d in each prompt takes the number offered as the
// default.
struct MemberKind {
  const char* letter;
  const char* groupPrompt;
  const char* countPrompt;
};

// The row order is the stored kind index that the dialog's radio row sets, so moving a row changes
// which member an existing setting draws.
const MemberKind kKinds[6] = {
    {"B", "\nBeam group number <%d>: ", "\nBeam count number <%d>: "},
    {"C", "\nColumn group number <%d>: ", "\nColumn count number <%d>: "},
    {"F", "\nFooting group number <%d>: ", "\nFooting count number <%d>: "},
    {"G", "\nGirder group number <%d>: ", "\nGirder count number <%d>: "},
    {"S", "\nSlab group number <%d>: ", "\nSlab count number <%d>: "},
    {"W", "\nWall group number <%d>: ", "\nWall count number <%d>: "},
};

// The outline centred on P, never rotated: rounded box, ellipse, pentagon, hexagon, diamond,
// rectangle.
void Outline(int shape, const Point3d& P, double H) {
  using namespace draw;
  auto at = [&](double dx, double dy) { return qv::ucsAt(Offset(P, dx, dy)); };
  switch (shape) {
    case 0:
      // The arcs run on from the straight sides as half circles of radius H, so the box is 4H wide
      // and 2H high. The empty word after 0.0 accepts the ending width.
      qv::command({qv::word("_.pline"), at(-H, -H), qv::word("_w"), qv::real(0.0), qv::word(""),
                   at(H, -H), qv::word("_a"), at(H, H), qv::word("_l"), at(-H, H), qv::word("_a"),
                   at(-H, -H), qv::word("")},
                  qv::Snaps::kOff);
      break;
    case 1:
      qv::command({qv::word("_.ellipse"), qv::word("_c"), qv::ucsAt(P), at(2 * H, 0), at(0, H)},
                  qv::Snaps::kOff);
      break;
    case 2:
      // The i option inscribes the polygon in a circle, and the point given fixes both the radius,
      // 1.5H, and one corner, here straight up.
      qv::command({qv::word("_.polygon"), host::editor::InputToken::of(5), qv::ucsAt(P),
                   qv::word("i"), at(0, 1.5 * H)},
                  qv::Snaps::kOff);
      break;
    case 3:
      qv::command({qv::word("_.polygon"), host::editor::InputToken::of(6), qv::ucsAt(P),
                   qv::word("i"), at(1.5 * H, 0)},
                  qv::Snaps::kOff);
      break;
    case 4:
      qv::command({qv::word("_.pline"), at(-2 * H, 0), qv::word("_w"), qv::real(0.0), qv::word(""),
                   at(0, -H), at(2 * H, 0), at(0, H), qv::word("_c")},
                  qv::Snaps::kOff);
      break;
    // Shape 5 lands here, and so does a value outside the dialog's six.
    default:
      qv::command({qv::word("_.pline"), at(-2 * H, -H), qv::word("_w"), qv::real(0.0), qv::word(""),
                   at(2 * H, -H), at(2 * H, H), at(-2 * H, H), qv::word("_c")},
                  qv::Snaps::kOff);
      break;
  }
}

}  // namespace

// A cancel at a number prompt ends the whole run, not just the current mark, and leaves the pieces
// already drawn.
void DrawStructureMarks(const StructureMarkSettings& s) {
  using namespace draw;
  const int scale = drawingScale();
  if (scale == 0) return;
  ensureLayers({{"C19", &s.symbol}, {"C19", &s.textLayer}});
  const MemberKind& kind = kKinds[s.kind >= 0 && s.kind < 6 ? s.kind : 0];
  // Size 3 at scale 100 gives H = 300, so the ellipse comes out 1200 by 600.
  const double H = static_cast<double>(scale * s.text.GetSize());
  const std::string style = s.text.GetStyle();
  int group = 1, count = 1;
  for (;;) {
    qv::setSysInt("OSMODE", 0);
    Point3d P;
    const int rc = askPoint(nullptr, "\n시작점: ", P);
    if (rc == host::RTNONE || rc == host::RTCAN || rc == host::RTERROR) return;
    if (rc != host::RTNORM) continue;
    Outline(s.shape, P, H);
    // Works on the newest entity, so it has to come before the letter is added.
    paintLastEntity(s.symbol, true);
    Text(style, kind.letter, P, H, 9, s.textLayer);
    if (!s.numbering) continue;
    // The number entered stays in group and is offered again at the next mark.
    if (askInt(kind.groupPrompt, group) != host::RTNORM) return;
    Text(style, Format("%d", group), Offset(P, -2 * H / 3, -H / 2), H / 2, 9, s.textLayer);
    if (askInt(kind.countPrompt, count) != host::RTNORM) return;
    Text(style, Format("%d", count), Offset(P, 2 * H / 3, -H / 2), H / 2, 9, s.textLayer);
    // Entering 5 at the count prompt makes the next mark offer 6.
    ++count;
  }
}

}  // namespace qv::symbols
