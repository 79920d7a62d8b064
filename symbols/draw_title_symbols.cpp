// The title symbol loop: a circle with the drawing code and number, the title on a line to
// its right and the drawing scale under that line, symbol after symbol until Enter.
#include <algorithm>
#include <climits>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/text.h"
#include "runtime/cp949_cut.h"
#include "runtime/host_calls.h"
#include "rxCoordSystems.h"
#include "rxDatabase.h"
#include "symbols/symbol_dialog.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symbol_routines.h"

namespace qv::symbols {

using host::geom::Point3d;

namespace {

// How reading back the title went; the caller goes on to the scale text only for kMade.
enum class TitleText { kMade, kNoId, kNotOpened, kNotText };

// The alignment point (UCS) of the last entity, which must be the title text.
TitleText lastTitleAlignment(Point3d& at) {
  host::db::Database* db = rxWorkingDatabase();
  const host::db::ObjectId last = db ? host::db::entlast(*db) : host::db::ObjectId();
  if (last.isNull()) return TitleText::kNoId;
  host::db::Entity* e = rxOpenEntity(last, host::db::OpenMode::kForRead);
  if (!e) return TitleText::kNotOpened;
  const auto* text = dynamic_cast<const host::db::Text*>(e);
  // Read before the close below and turned into user coordinates, since the scale text is placed
  // from UCS points. After the close, text serves only for a null test.
  if (text) at = rxWcsToUcsPoint(text->alignmentPoint());
  rxCloseObject(e);
  return text ? TitleText::kMade : TitleText::kNotText;
}

}  // namespace

// A cancel at any prompt after the start point drops the rest of that symbol, keeps what is drawn
// and asks for the next start point.
void DrawTitleSymbols(const TitleSymbolSettings& s) {
  using namespace draw;
  const int scale = drawingScale();
  if (scale == 0) return;
  ensureLayers({{"C19", &s.symbol}, {"C19", &s.textLayer}});
  const int type = s.type;
  const std::string style = s.text.GetStyle();
  // Widened before multiplying, so that a large scale times the diameter stays in range. Scale 100
  // with diameter 12 gives R = 600.
  const double R = static_cast<double>(static_cast<long long>(scale) * s.diameter / 2);
  const double H = static_cast<double>(scale * s.text.GetSize());
  const int number = std::clamp(symbolFieldInt(s.number), SHRT_MIN, SHRT_MAX);
  for (;;) {
    qv::setSysInt("OSMODE", 0);
    Point3d P;
    const int rc = askPoint(nullptr, "\n시작점: ", P);
    if (rc == host::RTNONE || rc == host::RTCAN || rc == host::RTERROR) return;
    if (rc != host::RTNORM) continue;
    // With R = 600 the stem end D lies 900 below the centre. E lies 200 below it, midway between F
    // and G, which are 120 to either side.
    const Point3d A = Offset(P, -R, 0), B = Offset(P, R, 0), D = Offset(P, 0, -1.5 * R);
    const Point3d E = Offset(P, 0, -R / 3);
    Point3d F = Offset(E, -0.2 * R, 0), G = Offset(E, 0.2 * R, 0);
    Circle(P, R, s.symbol);
    if (type == 0) {
      Line(A, B, s.symbol);
      Line(P, D, s.symbol);
    } else if (type == 1) {
      Line(A, B, s.symbol);
      Line(F, G, s.symbol);
    }
    if (type == 0 || type == 1) {
      std::string code;
      if (askLine(Format("\n도면 코드 <%s>: ", s.code), code) != host::RTNORM) continue;
      if (code.empty()) code = s.code;
      Text(style, code, Offset(F, -R / 8, 0), 0.43 * H, 9, s.textLayer);
      // A fresh copy, so each symbol offers the dialog's number again and not the last one typed.
      int n = number;
      if (askInt("\n도면 번호 <%d>: ", n) != host::RTNORM) continue;
      Text(style, Format("%d", n), Offset(G, R / 8, 0), 0.43 * H, 9, s.textLayer);
    }
    std::string title;
    if (askLine(Format("\n도면 타이틀 <%s>: ", s.title), title) != host::RTNORM) continue;
    if (title.empty()) title = s.title;
    // The line is one text height longer than the title's length: length 6 with H = 300 gives
    // 2100.
    const Point3d end = Offset(B, static_cast<double>(cp949Length(title) + 1) * H, 0);
    Line(B, end, s.symbol);
    Text(style, title, Offset(B, (end.x - B.x) / 2, H / 3), H, 2, s.textLayer);
    Point3d at;
    // Must follow the title's Text call directly, as it reads the last entity. A continue in these
    // cases leaves the switch and goes on to the next start point.
    switch (lastTitleAlignment(at)) {
      case TitleText::kNoId:
        qv::print("\n<*ERROR*> get object ID");
        continue;
      case TitleText::kNotOpened:
        qv::print("\n<*ERROR*> open object");
        continue;
      case TitleText::kNotText:
        qv::print("\n<*ERROR*> Text not created");
        continue;
      case TitleText::kMade:
        break;
    }
    std::string answer;
    if (askLine(Format("\n도면 축척 1/<%d>: ", scale), answer) != host::RTNORM) continue;
    // The answer is kept as text and changes only this label, not the scale the symbol is drawn
    // at.
    if (answer.empty()) answer = Format("%d", scale);
    // The title's alignment x lines this text up with the title; E's height puts it R/3 below the
    // title line.
    Text(style, "SCALE : 1 / " + answer, Point3d(at.x, E.y, E.z), 0.43 * H, 8, s.textLayer);
  }
}

}  // namespace qv::symbols
