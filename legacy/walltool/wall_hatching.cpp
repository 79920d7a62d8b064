#include "legacy/walltool/wall_hatching.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "host/base/status.h"
#include "host/db/entity_data.h"
#include "host/editor/display.h"
#include "host/editor/selection.h"
#include "host/os/atomic_file.h"
#include "host/os/paths.h"
#include "legacy/walltool/engine_state.h"
#include "legacy/walltool/wfd_settings.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/write_failure.h"
#include "rxIntersections.h"
#include "rxScaleTolerance.h"

namespace qv::legacy {

namespace {

namespace editor = host::editor;
using host::geom::Point3d;

struct Segment {
  Point3d start, end;
};

// The lines of the work set of a line position (1 to 8), in set order.
std::vector<Segment> linesOfSet(int position) {
  std::vector<Segment> out;
  if (position < 1 || position > 8) return out;
  for (const host::db::ObjectId id : editor::selectionMembers(wfdSettings().workSets[position])) {
    host::db::TypedValues data;
    if (host::db::entget(id, data) != host::ErrorStatus::eOk) continue;
    const host::db::TypedValue* a = host::db::findGroup(data, 10);
    const host::db::TypedValue* b = host::db::findGroup(data, 11);
    if (a && b) out.push_back({a->point(), b->point()});
  }
  return out;
}

// The same point in plan, to the rounding of points typed or computed on slanted lines.
bool samePlanPoint(const Point3d& a, const Point3d& b) {
  return std::hypot(a.x - b.x, a.y - b.y) <= rxSearchToleranceAt({a, b});
}

// Where line a runs into line b, both unbounded; else where a ends on b's start. A line that
// ends on the next one's start meets it there, so that is taken first: lines running straight
// on have a crossing that rounding puts anywhere along them.
std::optional<Point3d> cornerOf(const Segment& a, const Segment& b) {
  if (samePlanPoint(a.end, b.start)) return Point3d(a.end.x, a.end.y, 0);
  Point3d hit;
  if (rxIntersectLinesInPlan(a.start, a.end, b.start, b.end, hit)) return Point3d(hit.x, hit.y, 0);
  return std::nullopt;
}

// Ends a ring's trace where it began: lines set back at the corners (a cavity's) start short
// of the ring corner, and a boundary left open there bounds nothing.
void closeRingTrace() {
  std::vector<Point3d>& points = boundaryPointList();
  if (points.size() > 1 && !samePlanPoint(points.front(), points.back()))
    points.push_back(points.front());
}

class BoundaryRun {
 public:
  // The boundary polyline of the trace, in colour 7 when asked; null when none was made.
  host::db::ObjectId draw(bool white) {
    if (white) qv::command({qv::word("color"), qv::word("7")});
    std::vector<qv::InputToken> answers{qv::word("pline")};
    for (const Point3d& p : boundaryPointList())
      answers.push_back(qv::at(p));
    answers.push_back(qv::enter());
    const host::db::ObjectId before = qv::lastEntity();
    qv::command(answers);
    if (white) qv::command({qv::word("color"), qv::word("bylayer")});
    const host::db::ObjectId made = qv::lastEntity();
    if (made == before) return {};
    drawn_.push_back(made);
    return made;
  }
  // Erases what was drawn and reports the failed trace.
  int fail() {
    erase(drawn_);
    qv::setSysInt("PICKBOX", 4);
    qv::print("\n<*ERROR*> 벽체 해치 경계를 만들지 못했습니다.");
    return 0;
  }
  static void erase(const std::vector<host::db::ObjectId>& ids) {
    for (const host::db::ObjectId id : ids)
      if (!id.isNull()) qv::command({qv::word("erase"), qv::entity(id), qv::enter()});
  }

 private:
  std::vector<host::db::ObjectId> drawn_;
};

const std::string* gapPattern(int gap, std::string* scale) {
  const WallTypeRecord* type = wfdSettings().currentWallType.get();
  if (!type || gap < 1 || gap > 5 || type->hatchPattern[gap].empty()) return nullptr;
  if (scale) *scale = type->hatchScale[gap];
  return &type->hatchPattern[gap];
}

// The pattern and scale of the gap between two neighbouring placed positions; "" for none.
std::string fillBetween(int a, int b) {
  const auto& table = wallEngine().HatchPairTable;
  for (int k = 1; k <= 5; ++k) {
    if (table[std::size_t(k - 1)] != std::array<int, 2>{a, b}) continue;
    std::string scale;
    const std::string* pattern = gapPattern(k, &scale);
    return pattern ? *pattern + " " + scale : std::string();
  }
  return {};
}

// Nested outlines fill the ring between outlines r and r + 1 (the innermost outline alone last)
// with the pattern of gap r + 1. That is right where the two gaps of each ring, one on either
// side of the wall, both have that gap's fill: a wall alike on both sides.
bool ringsHoldTheirGaps(const std::vector<int>& positions) {
  const std::size_t n = positions.size();
  for (std::size_t r = 0; r < n / 2; ++r) {
    std::string scale;
    const std::string* pattern = gapPattern(int(r) + 1, &scale);
    const std::string own = pattern ? *pattern + " " + scale : std::string();
    if (fillBetween(positions[r], positions[r + 1]) != own ||
        fillBetween(positions[n - 2 - r], positions[n - 1 - r]) != own)
      return false;
  }
  return true;
}

void hatchGap(int gap, std::initializer_list<host::db::ObjectId> boundaries) {
  std::string scale;
  const std::string* pattern = gapPattern(gap, &scale);
  if (!pattern) return;
  std::vector<qv::InputToken> answers{qv::word("hatch"), qv::word(*pattern), qv::word(scale),
                                      qv::enter()};
  bool any = false;
  for (const host::db::ObjectId id : boundaries)
    if (!id.isNull()) {
      answers.push_back(qv::entity(id));
      any = true;
    }
  if (!any) return;
  answers.push_back(qv::enter());
  qv::command(answers);
}

}  // namespace

std::vector<Point3d>& boundaryPointList() {
  static std::vector<Point3d> list;
  return list;
}

bool TraceLineForward(int position) {
  const std::vector<Segment> lines = linesOfSet(position);
  std::vector<Point3d>& out = boundaryPointList();
  out.clear();
  if (lines.empty()) return false;
  out.push_back(lines.front().start);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::optional<Point3d> c = cornerOf(lines[i], lines[i + 1]);
    if (!c) return false;
    out.push_back(*c);
  }
  out.push_back(lines.back().end);
  return true;
}

bool TraceLineBackward(int position) {
  const std::vector<Segment> lines = linesOfSet(position);
  std::vector<Point3d>& out = boundaryPointList();
  if (lines.empty()) return false;
  out.push_back(lines.back().end);
  for (std::size_t i = lines.size() - 1; i > 0; --i) {
    const std::optional<Point3d> c = cornerOf(lines[i - 1], lines[i]);
    if (!c) return false;
    out.push_back(*c);
  }
  out.push_back(lines.front().start);
  return true;
}

bool AppendRingCorner(int position) {
  const std::vector<Segment> lines = linesOfSet(position);
  if (lines.empty()) return false;
  const std::optional<Point3d> c = cornerOf(lines.front(), lines.back());
  if (!c) return false;
  boundaryPointList().push_back(*c);
  return true;
}

void HatchBoundaries(int mode, int gapIndex, const std::vector<host::db::ObjectId>& boundaries) {
  setlayer("C13");
  auto at = [&](std::size_t i) {
    return i < boundaries.size() ? boundaries[i] : host::db::ObjectId();
  };
  if (mode == 2) {
    // Gap g between outlines g - 1 and g, the innermost outline alone.
    const std::size_t n = boundaries.size();
    for (std::size_t g = 1; g <= n && g <= 5; ++g) {
      if (g < n)
        hatchGap(static_cast<int>(g), {at(g - 1), at(g)});
      else
        hatchGap(static_cast<int>(g), {at(g - 1)});
    }
  } else if (gapIndex >= 0 && gapIndex <= 4) {
    if (mode == 0) hatchGap(gapIndex + 1, {at(0)});
    if (mode == 1) hatchGap(gapIndex + 1, {at(0), at(1)});
  }
  BoundaryRun::erase(boundaries);
}

void RedrawSelectionSet(const std::string& set) {
  for (const host::db::ObjectId id : editor::selectionMembers(set))
    editor::highlight(id, false);
}

int HatchWallGaps(int mode) {
  const WallEngineState& e = wallEngine();
  qv::setSysInt("PICKBOX", 0);
  qv::setSysInt("OSMODE", 0);
  const std::vector<int>& positions = e.HatchLinePositions;

  // A capped run of a wall not alike on both sides has each gap filled as an open run's is.
  if (mode == 2 && !ringsHoldTheirGaps(positions)) mode = 0;
  BoundaryRun run;
  if (mode == 0 || mode == 1) {
    for (int r = 1; r <= 5; ++r) {
      if (!gapPattern(r, nullptr)) continue;
      const int a = e.HatchPairTable[r - 1][0], b = e.HatchPairTable[r - 1][1];
      // A pattern on a gap the layout placed no two lines for has nothing to fill.
      if (a == 0 || b == 0) continue;
      std::vector<host::db::ObjectId> boundaries;
      if (mode == 0) {
        if (!TraceLineForward(a) || !TraceLineBackward(b)) return run.fail();
        boundaryPointList().push_back(linesOfSet(a).front().start);
        boundaries.push_back(run.draw(false));
      } else {
        for (const int v : {a, b}) {
          if (!TraceLineForward(v) || !AppendRingCorner(v)) return run.fail();
          closeRingTrace();
          boundaries.push_back(run.draw(true));
        }
      }
      HatchBoundaries(mode, r - 1, boundaries);
    }
  } else if (mode == 2) {
    std::vector<host::db::ObjectId> boundaries;
    const std::size_t n = positions.size();
    for (std::size_t i = 0; i < n / 2; ++i) {
      if (!TraceLineForward(positions[i]) || !TraceLineBackward(positions[n - 1 - i]))
        return run.fail();
      boundaryPointList().push_back(linesOfSet(positions[i]).front().start);
      const host::db::ObjectId id = run.draw(true);
      if (!id.isNull()) boundaries.push_back(id);
    }
    HatchBoundaries(2, 0, boundaries);
  }

  qv::setSysInt("PICKBOX", 4);
  for (std::size_t i = 0; i < positions.size() && i < 7; ++i)
    if (positions[i] >= 1 && positions[i] <= 8)
      RedrawSelectionSet(wfdSettings().workSets[positions[i]]);
  return qv::command({qv::word("regen")});
}

std::string hatchScript(double value, int scale, const Point3d& point) {
  auto gcvt = [](double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", v);
    std::string s = text;
    if (s.find_first_of(".e") == std::string::npos) s += '.';
    return s;
  };
  return "bhatch\nA\nR\nN\nI\nY\n\nP\n" + std::to_string(scale * 10) + "\n" + gcvt(value) + "\n" +
         gcvt(point.x) + "," + gcvt(point.y) + "\n\n";
}

bool HatchByScript(double value, int scale, const Point3d& point) {
  qv::setSysInt("CMDECHO", 0);
  qv::setSysInt("PICKBOX", 0);
  qv::setSysInt("OSMODE", 0);
  const std::string script = hatchScript(value, scale, point);
  // A name of this hatch's own in the temporary folder ("test_XXXXXX" kept while its ".SCR"
  // runs), so that two sessions never run or replace each other's script.
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  std::filesystem::path reserved;
  if (ec || host::os::createTemporaryFile(folder, "test_", reserved) != host::ErrorStatus::eOk) {
    qv::WriteResult::failed(folder / "test_XXXXXX.SCR", host::ErrorStatus::eFileNotFound).report();
    qv::setSysInt("PICKBOX", 4);
    return false;
  }
  std::filesystem::path path = reserved;
  path += ".SCR";
  const bool written =
      qv::WriteResult::of(path, host::os::writeFileAtomically(path, script)).report();
  // The script command reads the whole file as it starts: both files can go once it has.
  if (written) qv::command({qv::word("script"), qv::word(path.string())});
  std::filesystem::remove(path, ec);
  std::filesystem::remove(reserved, ec);
  qv::setSysInt("PICKBOX", 4);
  return written;
}

}  // namespace qv::legacy
