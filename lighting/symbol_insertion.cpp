// The placement modes of LUMARKMANAGER: prompts, the points of each pass, and the symbols.
#include "lighting/symbol_insertion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <type_traits>

#include "host/base/status.h"
#include "host/editor/prompts.h"
#include "lighting/lumark.h"
#include "runtime/host_calls.h"
#include "runtime/module_state.h"

namespace qv::lumark {

namespace {

using host::RTCAN;
using host::RTKWORD;
using host::RTNONE;
using host::RTNORM;
namespace ed = host::editor;

// More symbols than this in one pass are refused as bad input: they would only fill memory.
constexpr double kMaxSymbols = 1e6;

ModuleState<InsertionSettings> gSettings;

// The whole part of a count, kept inside the int range (a NaN gives 0).
int wholeCount(double value) {
  if (!(value == value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), -kMaxSymbols, kMaxSymbols));
}

// How many whole `spacing`s fit in `length`, measured between points with coordinates up to
// `reach`: a length short of a whole number only by the rounding of such points counts as it
// (a polar point or a snap far from the origin comes back a few digits short).
int wholeSpacings(double length, double spacing, double reach) {
  const double slack = 1e-12 * std::max(1.0, reach);
  return wholeCount((length + slack) / spacing);
}

// The largest coordinate of two points, in size.
double reachOf(const Point3d& a, const Point3d& b) {
  return std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z), std::fabs(b.x), std::fabs(b.y),
                   std::fabs(b.z)});
}

// The points `count` along `direction` from `start`, `spacing` apart.
void appendRow(std::vector<Point3d>& out, Point3d start, const host::geom::Vector3d& direction,
               double spacing, int count) {
  for (int i = 0; i < count; ++i) {
    out.push_back(start);
    start = start + direction * spacing;
  }
}

std::vector<Point3d> grid(const Point3d& rowStart0, const host::geom::Vector3d& u,
                          const host::geom::Vector3d& v, double hMargin, double hSpacing,
                          double vSpacing, int hCount, int vCount) {
  std::vector<Point3d> out;
  if (hCount <= 0 || vCount <= 0 || double(hCount) * double(vCount) > kMaxSymbols) return out;
  Point3d rowStart = rowStart0;
  for (int row = 0; row < vCount; ++row) {
    appendRow(out, rowStart + u * hMargin, u, hSpacing, hCount);
    rowStart = rowStart + v * vSpacing;
  }
  return out;
}

std::string format(const char* pattern, double value) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, value);
  return buf;
}

std::string formatInt(const char* pattern, int value) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, value);
  return buf;
}

// A real answered at `prompt`: replaced by a number, kept on Enter; RTCAN when cancelled; any
// other answer is asked again.
int askReal(const std::string& prompt, double& value) {
  for (;;) {
    double answer = 0;
    const int rc = ed::getReal(prompt, answer);
    if (rc == RTNORM) value = answer;
    if (rc == RTNORM || rc == RTNONE || rc == RTCAN) return rc;
    if (stopRequested()) return RTCAN;
  }
}

int askInt(const std::string& prompt, int& value) {
  for (;;) {
    int answer = 0;
    const int rc = ed::getInt(prompt, answer);
    if (rc == RTNORM) value = answer;
    if (rc == RTNORM || rc == RTNONE || rc == RTCAN) return rc;
    if (stopRequested()) return RTCAN;
  }
}

// The two-point spacing and count: only values above 0, with a warning for the others.
template <class T>
int askPositive(const std::string& prompt, T& value) {
  for (;;) {
    T answer{};
    int rc;
    if constexpr (std::is_same_v<T, int>)
      rc = ed::getInt(prompt, answer);
    else
      rc = ed::getReal(prompt, answer);
    if (rc == RTNORM && answer > 0) {
      value = answer;
      return RTNORM;
    }
    if (rc == RTNORM) print("\n<*WARNING*> Invalid input data.");
    if (rc == RTNONE || rc == RTCAN) return rc;
    if (stopRequested()) return RTCAN;
  }
}

std::string alignmentStatus(const InsertionSettings& s, bool lineMode, bool arrayMode) {
  if (s.alignment == 0 || (arrayMode && s.alignment == 1)) return "정렬없음";
  if (s.alignment == 1) return "중앙정렬";
  if (lineMode) return format("여백(%.2lf)", s.lineMargin);
  char buf[160];
  std::snprintf(buf, sizeof buf, "가로 여백(%.2lf)/세로 여백(%.2lf)", s.horizontalMargin,
                s.verticalMargin);
  return buf;
}

// The window and array margins: horizontal, then vertical unless the first was cancelled.
void askMargins(InsertionSettings& s) {
  if (askReal(format("\n가로 여백<%.2lf>: ", s.horizontalMargin), s.horizontalMargin) == RTCAN)
    return;
  askReal(format("\n세로 여백<%.2lf>: ", s.verticalMargin), s.verticalMargin);
}

// The alignment keywords after "A": "C N O" (or "N O" in the array mode).
void askAlignment(InsertionSettings& s, bool lineMode, bool arrayMode) {
  ed::initGet(0, arrayMode ? "N O" : "C N O");
  std::string word;
  const int rc = ed::getKword(
      arrayMode ? "정렬 없음(N)/거리 지정(O): " : "중앙 정렬(C)/정렬 없음(N)/거리 지정(O): ", word);
  if (rc != RTNORM || word.empty()) return;
  switch (std::toupper(static_cast<unsigned char>(word[0]))) {
    case 'C':
      s.alignment = 1;
      break;
    case 'N':
      s.alignment = 0;
      break;
    case 'O':
      s.alignment = 2;
      if (lineMode)
        askReal(format("\n여백<%.2lf>: ", s.lineMargin), s.lineMargin);
      else
        askMargins(s);
      break;
  }
}

// The first point of a pass with the "A" keyword: RTNORM with a point, RTKWORD after the
// alignment was asked, anything else ends the mode.
int askFirstPoint(const char* lead, bool lineMode, bool arrayMode, Point3d& out) {
  InsertionSettings& s = insertionSettings();
  ed::initGet(0, "A");
  const std::string prompt = std::string(lead) + alignmentStatus(s, lineMode, arrayMode) + ": ";
  const int rc = ed::getPoint(nullptr, prompt, out);
  if (rc == RTKWORD) askAlignment(s, lineMode, arrayMode);
  return rc;
}

// "D" or "N" after a second point; Enter means "D". 0 when cancelled.
char askSpacingOrCount() {
  ed::initGet(0, "D N");
  std::string word;
  const int rc = ed::getKword("\n<간격(D)>/갯수(N): ", word);
  if (rc == RTNONE) return 'D';
  if (rc != RTNORM || word.empty()) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
}

// Places the symbols of one pass (points in the current UCS). A symbol lies along the UCS x
// axis, turned by the dialog's angle when its rotation box is set; with the box clear, the
// first symbol asks its angle and the others take the same one; only a symbol that was placed
// is ever turned.
class Placer {
 public:
  explicit Placer(const SymbolChoice& choice) : choice_(choice) {}

  host::db::ObjectId place(const Point3d& ucs) {
    const Point3d world = toWorld(ucs);
    const double rotation =
        ucsAngle() + (choice_.rotationSet ? choice_.angle * std::numbers::pi / 180.0 : 0.0);
    return InsertSymbolReference(choice_.path, world, choice_.layer, choice_.color,
                                 {choice_.xScale, choice_.yScale, 1.0}, rotation);
  }

  // The rotation rule of the two-point, window and array modes.
  void placeInPass(const Point3d& ucs) {
    const host::db::ObjectId id = place(ucs);
    if (id.isNull() || choice_.rotationSet) return;
    if (!asked_) {
      asked_ = true;
      hasToward_ = askAndTurn(id, ucs, toward_);
    } else if (hasToward_) {
      // The same direction as the first symbol's answer, so that the host reads every symbol's
      // angle alike whatever its angle settings.
      turn(id, ucs, ucsAt(ucs + toward_));
    } else {
      turn(id, ucs, real(0.0));
    }
  }

  // ROTATE of a placed symbol about its insertion point: the points go in as they were given,
  // the running snaps kept off them.
  static void turn(host::db::ObjectId id, const Point3d& ucs, const InputToken& angle) {
    command({word("_rotate"), entity(id), enter(), ucsAt(ucs), angle}, Snaps::kOff);
  }

  // "\n각도: " with a rubber band: a point turns the symbol toward it and `way` is set from the
  // symbol to that point; false when no point was given (the symbol turned by 0).
  static bool askAndTurn(host::db::ObjectId id, const Point3d& ucs, host::geom::Vector3d& way) {
    Point3d toward;
    if (ed::getPoint(&ucs, "\n각도: ", toward) == RTNORM) {
      turn(id, ucs, ucsAt(toward));
      way = toward - ucs;
      return true;
    }
    turn(id, ucs, real(0.0));
    return false;
  }

  void placePass(const std::vector<Point3d>& points) {
    asked_ = false;
    for (const Point3d& p : points) {
      if (stopRequested()) return;
      placeInPass(p);
    }
  }

 private:
  const SymbolChoice& choice_;
  bool asked_ = false;
  bool hasToward_ = false;
  host::geom::Vector3d toward_{0, 0, 0};
};

}  // namespace

InsertionSettings& insertionSettings() {
  return gSettings.get();
}

double ucsAngle() {
  // The axis itself: two far points taken apart would lose digits of the angle.
  const Point3d xAxis = sysPoint("UCSXDIR");
  return std::atan2(xAxis.y, xAxis.x);
}

std::vector<Point3d> lineBySpacing(InsertionSettings& s, const Point3d& first,
                                   const Point3d& second) {
  const double distance = first.distanceTo(second);
  int count = wholeSpacings(distance, s.lineSpacing, reachOf(first, second));
  if (s.alignment == 1) s.lineMargin = (distance - count * s.lineSpacing) / 2;
  s.lineCount = count + 1;
  const host::geom::Vector3d direction = (second - first).normal();
  const Point3d start = s.alignment == 0 ? first : first + direction * s.lineMargin;
  std::vector<Point3d> out;
  appendRow(out, start, direction, s.lineSpacing, s.lineCount);
  return out;
}

std::vector<Point3d> lineByCount(InsertionSettings& s, const Point3d& first,
                                 const Point3d& second) {
  const double distance = first.distanceTo(second);
  s.lineSpacing = distance / (s.lineCount + 1);
  if (s.alignment == 1)
    s.lineMargin = s.lineSpacing + (distance - (s.lineCount + 1) * s.lineSpacing) / 2;
  const host::geom::Vector3d direction = (second - first).normal();
  const Point3d start = s.alignment == 0 ? first : first + direction * s.lineMargin;
  std::vector<Point3d> out;
  if (s.lineCount > kMaxSymbols) return out;
  appendRow(out, start, direction, s.lineSpacing, s.lineCount);
  return out;
}

namespace {

// Row direction toward (x2, y1), column direction toward (x1, y2), both from the first corner.
void windowAxes(const Point3d& first, const Point3d& second, host::geom::Vector3d& u,
                host::geom::Vector3d& v) {
  u = (Point3d{second.x, first.y, first.z} - first).normal();
  v = (Point3d{first.x, second.y, first.z} - first).normal();
}

std::vector<Point3d> windowGrid(const InsertionSettings& s, const Point3d& first,
                                const Point3d& second) {
  host::geom::Vector3d u, v;
  windowAxes(first, second, u, v);
  const Point3d rowStart = s.alignment == 0 ? first : first + v * s.verticalMargin;
  return grid(rowStart, u, v, s.alignment == 0 ? 0.0 : s.horizontalMargin, s.horizontalSpacing,
              s.verticalSpacing, s.horizontalCount, s.verticalCount);
}

}  // namespace

std::vector<Point3d> windowBySpacing(InsertionSettings& s, const Point3d& first,
                                     const Point3d& second) {
  // A spacing of 0 leaves no count: nothing is placed and the settings stay.
  if (s.horizontalSpacing == 0 || s.verticalSpacing == 0) return {};
  const double width = std::fabs(first.x - second.x), height = std::fabs(first.y - second.y);
  const double reach = reachOf(first, second);
  int h = wholeSpacings(width, s.horizontalSpacing, reach),
      v = wholeSpacings(height, s.verticalSpacing, reach);
  if (s.alignment == 1) {
    s.horizontalMargin = (width - h * s.horizontalSpacing) / 2;
    s.verticalMargin = (height - v * s.verticalSpacing) / 2;
  }
  s.horizontalCount = h + 1;
  s.verticalCount = v + 1;
  return windowGrid(s, first, second);
}

std::vector<Point3d> windowByCount(InsertionSettings& s, const Point3d& first,
                                   const Point3d& second) {
  const double width = std::fabs(first.x - second.x), height = std::fabs(first.y - second.y);
  s.horizontalSpacing = width / (s.horizontalCount + 1);
  s.verticalSpacing = height / (s.verticalCount + 1);
  if (s.alignment == 1) {
    s.horizontalMargin =
        s.horizontalSpacing + (width - (s.horizontalCount + 1) * s.horizontalSpacing) / 2;
    s.verticalMargin = s.verticalSpacing + (height - (s.verticalCount + 1) * s.verticalSpacing) / 2;
  }
  return windowGrid(s, first, second);
}

std::vector<Point3d> arrayPoints(const InsertionSettings& s, const Point3d& base) {
  const bool margins = s.alignment == 2;
  const Point3d rowStart = margins ? base + host::geom::Vector3d{0, s.verticalMargin, 0} : base;
  return grid(rowStart, {1, 0, 0}, {0, 1, 0}, margins ? s.horizontalMargin : 0.0,
              s.horizontalSpacing, s.verticalSpacing, s.horizontalCount, s.verticalCount);
}

void InsertSymbolsAtPoints(const SymbolChoice& choice) {
  Placer placer(choice);
  for (;;) {
    Point3d at;
    if (host::editor::getPoint(nullptr, "\n삽입점: ", at) != host::RTNORM) return;
    const host::db::ObjectId id = placer.place(at);
    if (id.isNull() || choice.rotationSet) continue;
    Point3d toward;
    if (host::editor::getPoint(&at, "\n각도: ", toward) == host::RTNORM)
      Placer::turn(id, at, qv::ucsAt(toward));
  }
}

void InsertSymbolsAlongLine(const SymbolChoice& choice) {
  Placer placer(choice);
  InsertionSettings& s = insertionSettings();
  for (;;) {
    Point3d first, second;
    const int rc = askFirstPoint("\n<첫번째 점>/정렬(A)-", true, false, first);
    if (rc == host::RTKWORD) continue;
    if (rc != host::RTNORM) return;
    if (host::editor::getPoint(&first, "\n두번째 점: ", second) != host::RTNORM) continue;
    qv::print(format("\n----->> 선택 거리:%.4lf", first.distanceTo(second)));
    const char how = askSpacingOrCount();
    std::vector<Point3d> points;
    if (how == 'D') {
      if (askPositive(format("\n간격<%.0f>: ", s.lineSpacing), s.lineSpacing) == host::RTCAN)
        continue;
      points = lineBySpacing(s, first, second);
    } else if (how == 'N') {
      if (askPositive(formatInt("\n갯수<%d>: ", s.lineCount), s.lineCount) == host::RTCAN) continue;
      points = lineByCount(s, first, second);
    } else {
      continue;
    }
    placer.placePass(points);
  }
}

void InsertSymbolsInWindow(const SymbolChoice& choice) {
  Placer placer(choice);
  InsertionSettings& s = insertionSettings();
  for (;;) {
    Point3d first, second;
    const int rc = askFirstPoint("\n<첫번째 코너>/정렬(A)-", false, false, first);
    if (rc == host::RTKWORD) continue;
    if (rc != host::RTNORM) return;
    if (host::editor::getCorner(first, "\n두번째 코너: ", second) != host::RTNORM) continue;
    char buf[160];
    std::snprintf(buf, sizeof buf, "\n----->> 선택 영역 가로:%.4lf  세로:%.4lf",
                  std::fabs(first.x - second.x), std::fabs(first.y - second.y));
    qv::print(buf);
    const char how = askSpacingOrCount();
    std::vector<Point3d> points;
    if (how == 'D') {
      if (askReal(format("\n가로 간격<%.0f>: ", s.horizontalSpacing), s.horizontalSpacing) ==
              host::RTCAN ||
          askReal(format("\n세로 간격<%.0f>: ", s.verticalSpacing), s.verticalSpacing) ==
              host::RTCAN)
        continue;
      points = windowBySpacing(s, first, second);
    } else if (how == 'N') {
      if (askInt(formatInt("\n행(---) <%d>: ", s.horizontalCount), s.horizontalCount) ==
              host::RTCAN ||
          askInt(formatInt("\n열(|||) <%d>: ", s.verticalCount), s.verticalCount) == host::RTCAN)
        continue;
      points = windowByCount(s, first, second);
    } else {
      continue;
    }
    placer.placePass(points);
  }
}

void InsertSymbolsInArray(const SymbolChoice& choice) {
  Placer placer(choice);
  InsertionSettings& s = insertionSettings();
  for (;;) {
    Point3d base;
    const int rc = askFirstPoint("\n<기준점>/정렬(A)-", false, true, base);
    if (rc == host::RTKWORD) continue;
    if (rc != host::RTNORM) return;
    if (askInt(formatInt("\n행(---) <%d>: ", s.horizontalCount), s.horizontalCount) ==
            host::RTCAN ||
        askInt(formatInt("\n열(|||) <%d>: ", s.verticalCount), s.verticalCount) == host::RTCAN ||
        askReal(format("\n가로 간격<%.0f>: ", s.horizontalSpacing), s.horizontalSpacing) ==
            host::RTCAN ||
        askReal(format("\n세로 간격<%.0f>: ", s.verticalSpacing), s.verticalSpacing) == host::RTCAN)
      continue;
    placer.placePass(arrayPoints(s, base));
  }
}

}  // namespace qv::lumark
