#include "dimensions/point_chains.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <vector>

#include "dimensions/dimension_helpers.h"
#include "dimensions/dimension_makers.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "runtime/host_calls.h"
#include "runtime/module_state.h"

namespace qv::dim {

namespace {

constexpr double kExact = 1e-12;  // an angle "exactly" vertical or level, to rounding

// The answer of mode 0's kind prompt, kept until unload.
ModuleState<std::string> rememberedKind;

// A dimension of a base-line chain: its id and its extension-line points (the first point
// only for the first record).
struct ChainRecord {
  ObjectId id;
  Point3d first, second;
};

bool near(double angle, double degrees) {
  return std::abs(angle - degrees * std::numbers::pi / 180) < kExact;
}

// The warning that refuses a second point for the kind, "" when the point is taken. A level
// pair at 360 degrees is refused for the first pair only.
const char* refusal(const Point3d& from, const Point3d& to, char kind, bool firstPair) {
  if (from.x == to.x && from.y == to.y && from.z == to.z)
    return "\n<*WARNING*> 찍은점이 일치합니다.";
  const double a = lineAngle(from, to);
  if (kind == 'H' && (near(a, 90) || near(a, 270)))
    return "\n<*WARNING*> 두점의 각도가 수직입니다.현재 모드는 [수평 치수선]입니다.";
  if (kind == 'V' && (near(a, 0) || near(a, 180) || (firstPair && near(a, 360))))
    return "\n<*WARNING*> 두점의 각도가 수평입니다.현재 모드는 [수직 치수선]입니다.";
  return "";
}

int kindCode(char kind) {
  return kind == 'H' ? 0 : kind == 'V' ? 1 : 2;
}

Point3d onAxis(const Point3d& base, Point3d point, double angle, int mode = 2) {
  ProjectPointToAxis(base, point, angle, mode);
  return point;
}

void erase(ObjectId id) {
  host::db::Database* db = id.database();
  host::db::Entity* e = nullptr;
  if (!db || db->open(e, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) return;
  e->erase();
  e->close();
}

// The recorded dimensions drawn again from the base line through `n`.
void RebaseDimChain(int code, double rotation, const Point3d& n, const Point3d& line,
                    std::vector<ChainRecord>& records) {
  setSysInt("OSMODE", 0);
  for (std::size_t k = 0; k < records.size(); ++k) {
    ChainRecord& r = records[k];
    erase(r.id);
    r.second = onAxis(n, r.second, rotation, code);
    if (k == 0) r.first = onAxis(n, r.first, rotation, code);
    const Point3d start = k == 0 ? r.first : records[k - 1].second;
    r.id = makeRotatedInUcs(start, r.second, line, rotation);
  }
}

}  // namespace

int askDimKind(std::string& remembered, bool anyText) {
  const char* prompt = "\n수평(H)/수직(V)/<경사(A)>: ";
  if (remembered == "H")
    prompt = "\n<수평(H)>/수직(V)/경사(A): ";
  else if (remembered == "V")
    prompt = "\n수평(H)/<수직(V)>/경사(A): ";
  else
    remembered = "A";
  host::editor::initGet(anyText ? host::editor::kArbitraryText : 0, "H V A");
  std::string answer;
  const int rc = host::editor::getKword(prompt, answer);
  if (rc == host::RTNORM) remembered = answer;
  return rc;
}

void DrawPointDimension(const ChainOptions& options) {
  print("\n>> Point Dimension Draw...");
  std::string& kind = rememberedKind.get();
  const int rc = askDimKind(kind, false);
  if (rc == host::RTCAN || rc == host::RTERROR) return;
  DrawPointDimChain(kind, options);
}

void DrawPointDimChain(std::string kindText, const ChainOptions& options) {
  setSysInt("ORTHOMODE", 0);
  const int snaps = sysInt("OSMODE");
  Point3d p1, p2, line;
  if (host::editor::getPoint(nullptr, "\n시작점: ", p1) != host::RTNORM) return;
  const char kind =
      char(std::toupper(static_cast<unsigned char>(kindText.empty() ? 'A' : kindText[0])));
  const int code = kindCode(kind);
  for (;;) {
    if (host::editor::getPoint(&p1, "\n다음점: ", p2) != host::RTNORM) return;
    const char* warning = refusal(p1, p2, kind, true);
    if (!*warning) break;
    print(warning);
  }
  setSysInt("OSMODE", 0);
  if (host::editor::getPoint(&p1, "\n위치: ", line) != host::RTNORM) return;

  const double v = ChooseDimAngle(p1, p2, line, code);
  double rotation = v - std::numbers::pi / 2;
  if (rotation < 0) rotation += 2 * std::numbers::pi;
  line = onAxis(p1, line, v);
  double offset = p1.distanceTo(line);
  if (options.baseLine) {
    const Point3d c = onAxis(p2, line, v);
    if (p2.distanceTo(c) < offset) {
      offset = p2.distanceTo(c);
      p1 = onAxis(p2, p1, rotation);
    } else {
      p2 = onAxis(p1, p2, rotation);
    }
  }
  if (options.fixedDistance) {
    line = polar(p1, v, options.distance);
    offset = options.distance;
  }
  std::vector<ChainRecord> records;
  const ObjectId first = makeRotatedInUcs(p1, p2, line, rotation);
  if (options.baseLine) records.push_back({first, p1, p2});

  Point3d last = p2, base = p1, next;
  int count = 0;
  for (;;) {
    setSysInt("OSMODE", snaps);
    const int rc = host::editor::getPoint(&last, "\n다음점: ", next);
    if (rc == host::RTCAN) return;
    if (rc != host::RTNORM) break;
    if (const char* warning = refusal(last, next, kind, false); *warning) {
      print(warning);
      continue;
    }
    ++count;
    if (options.baseLine) {
      const Point3d foot = onAxis(line, next, rotation);
      const double depth = next.distanceTo(foot);
      if (depth < offset) {
        offset = depth;
        if (options.fixedDistance) {
          line = polar(next, v, options.distance);
          offset = options.distance;
        }
        RebaseDimChain(code, rotation, next, line, records);
        base = next;
      } else {
        next = onAxis(base, next, rotation);
      }
      last = onAxis(base, last, rotation);
    }
    const ObjectId id = makeRotatedInUcs(last, next, line, rotation);
    if (options.baseLine) records.push_back({id, {}, next});
    last = next;
  }

  if (options.baseLine && !records.empty()) p1 = records.front().first;
  setSysInt("OSMODE", 0);
  if (count < 1) return;
  host::editor::initGet(0, "Yes No");
  std::string answer;
  const int rc = host::editor::getKword("\n합산을 하시겠습니까 ? <예(Y)>/아니오(N): ", answer);
  if (rc == host::RTCAN) return;
  if (rc == host::RTNORM &&
      (answer.empty() || std::toupper(static_cast<unsigned char>(answer[0])) != 'Y'))
    return;
  const Point3d outer = polar(line, v, sysReal("DIMDLI") * sysReal("DIMSCALE"));
  makeRotatedInUcs(p1, last, outer, rotation);
}

void drawPointChain(int mode, const DimSettings& s) {
  const ChainOptions options{s.mensor.IsBaseDraw(), s.mensor.IsFixLengthMode(),
                             s.mensor.GetFixLength()};
  if (mode == 0) {
    DrawPointDimension(options);
    return;
  }
  print("\n>> Point Dimension Draw...");
  DrawPointDimChain(mode == 1 ? "A" : mode == 2 ? "H" : "V", options);
}

}  // namespace qv::dim
