// The nine parking layouts: stall lines and number marks computed from the stretch and the
// settings, then drawn with the host's line, circle and text commands.
#include <cmath>
#include <numbers>

#include "legacy/parking/park_layout.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"

namespace qv::legacy {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

Point3d dir(double angle) {
  return Point3d(std::cos(angle), std::sin(angle), 0);
}
Point3d operator*(double k, const Point3d& v) {
  return Point3d(k * v.x, k * v.y, k * v.z);
}
Point3d plus(const Point3d& a, const Point3d& b) {
  return Point3d(a.x + b.x, a.y + b.y, a.z + b.z);
}
Point3d minus(const Point3d& a, const Point3d& b) {
  return Point3d(a.x - b.x, a.y - b.y, a.z - b.z);
}
Point3d unit(const Point3d& v) {
  const double n = std::hypot(v.x, v.y, v.z);
  return n > 0 ? (1 / n) * v : v;
}

// The parts of one layout as they are drawn: lines, and marks numbered as they come.
class Builder {
 public:
  Builder(const ParkDrawSettings& s, ParkLayout& out) : s_(s), out_(out), next_(s.startNumber) {}
  void line(const Point3d& a, const Point3d& b) { out_.items.push_back({Kind::kLine, {a, b}}); }
  void line(const Point3d& a, const Point3d& b, const Point3d& c) {
    out_.items.push_back({Kind::kLine, {a, b, c}});
  }
  // One stall placed: its mark when numbering is on; the number advances either way.
  void stall(const Point3d& mark) {
    if (s_.autoNumber != 0) out_.items.push_back({Kind::kMark, {mark}, next_});
    next_ += s_.increment;
    ++out_.stalls;
  }

 private:
  using Kind = ParkItem::Kind;
  const ParkDrawSettings& s_;
  ParkLayout& out_;
  int next_;
};

bool angled(int type) {
  return type >= 5 && type <= 8;
}

// Settings no layout can be made of: a stall without size, or stall lines that never meet
// the stretch (or, for the two-row types, meet it at the next stall line's foot).
bool invalid(int type, const ParkDrawSettings& s) {
  if (s.stallWidth <= 0 || s.stallLength <= 0) return true;
  if (!angled(type)) return false;
  if (s.angle <= 0 || s.angle >= 180) return true;
  return (type == 6 || type == 8) && s.angle == 90;
}

void rightAngleRows(int type, int n, const Point3d& S, const Point3d& u, const Point3d& v, double W,
                    double L, int W3, int L3, Builder& b) {
  auto Q = [&](int i) { return plus(S, (i * W) * u); };
  const bool twoRows = type == 2 || type == 4;
  for (int i = 0; i <= n; ++i)
    b.line(twoRows ? minus(Q(i), L * v) : Q(i), plus(Q(i), L * v));
  for (int i = 0; i < n; ++i) {
    b.line(Q(i), Q(i + 1));
    if (type == 3 || type == 4) {
      b.line(plus(Q(i), L * v), plus(Q(i + 1), L * v));
      b.line(plus(Q(i), L * v), Q(i + 1));
    }
    if (type == 4) {
      b.line(minus(Q(i), L * v), minus(Q(i + 1), L * v));
      b.line(Q(i), minus(Q(i + 1), L * v));
    }
    b.stall(plus(Q(i), plus(double(2 * W3) * u, double(2 * L3) * v)));
  }
  if (!twoRows) return;
  for (int i = 0; i < n; ++i)
    b.stall(plus(Q(i), minus(double(2 * W3) * u, double(L3) * v)));
}

void parallelRow(int n, const Point3d& S, const Point3d& u, const Point3d& v, double W, double L,
                 int W3, int L3, Builder& b) {
  auto Q = [&](int i) { return plus(S, (i * L) * u); };
  for (int i = 0; i <= n; ++i)
    b.line(Q(i), plus(Q(i), W * v));
  for (int i = 0; i < n; ++i) {
    b.line(Q(i), Q(i + 1));
    b.line(plus(Q(i), W * v), plus(Q(i + 1), W * v));
    b.line(plus(Q(i + 1), W * v), Q(i));
    b.stall(plus(Q(i), plus(double(2 * L3) * u, double(W3) * v)));
  }
}

void angledRows(int type, int n, const Point3d& S, const Point3d& u, double a, double pitch,
                const ParkDrawSettings& s, int W3, int L3, Builder& b) {
  const double W = s.stallWidth, L = s.stallLength, theta = s.angle * kDegree;
  const Point3d d = dir(a + theta);
  const Point3d t = dir(a - (std::numbers::pi / 2 - theta));
  auto Q = [&](int i) { return plus(S, (i * pitch) * u); };
  auto foot = [&](int i) { return plus(Q(i), W * t); };
  const bool farLines = type == 7 || type == 8;
  b.line(S, plus(S, L * d));
  for (int i = 0; i < n; ++i) {
    const Point3d end = i < n - 1 ? plus(Q(i + 1), L * d) : plus(foot(i), L * d);
    b.line(Q(i), foot(i), end);
    if (farLines) {
      b.line(plus(Q(i), L * d), plus(foot(i), L * d));
      b.line(plus(Q(i), L * d), foot(i));
    }
  }
  for (int i = 0; i < n; ++i)
    b.stall(minus(plus(foot(i), double(2 * L3) * d), double(W3) * t));
  if (type == 5 || type == 7) return;
  // The second row, on the other side of the near edges: r(k) runs from Q(k+1) to foot(k).
  auto r = [&](int k) { return unit(minus(foot(k), Q(k + 1))); };
  auto clockwise = [](const Point3d& v) { return Point3d(v.y, -v.x, 0); };
  auto B = [&](int k) { return plus(Q(k), L * r(k - 1)); };
  if (type == 6) {
    b.line(foot(0), plus(Q(1), L * r(0)));
  } else {
    b.line(foot(0), B(1));
    b.line(B(1), plus(B(1), W * t));
    b.line(plus(B(1), W * t), Q(1));
  }
  for (int k = 1; k <= n; ++k) {
    b.line(foot(k), plus(foot(k), L * r(k)));
    if (type == 8 && k < n) {
      b.line(B(k + 1), plus(B(k + 1), W * t));
      b.line(plus(B(k + 1), W * t), Q(k + 1));
    }
    b.stall(plus(foot(k), plus(double(L3) * r(k), double(W3) * clockwise(r(k)))));
  }
  b.line(Q(n), foot(n));
}

}  // namespace

int CountStalls(const Point3d& p1, const Point3d& p2, double pitch) {
  if (pitch <= 0) return 0;
  return int(std::trunc(p1.distanceTo(p2) / pitch));
}

ParkLayout layoutParking(int type, const Point3d& p1, const Point3d& p2,
                         const ParkDrawSettings& s) {
  ParkLayout out;
  if (invalid(type, s)) {
    out.fit = ParkLayout::Fit::kInvalid;
    return out;
  }
  const double W = s.stallWidth, L = s.stallLength;
  const double pitch = angled(type) ? W / std::sin(s.angle * kDegree) : type == 9 ? L : W;
  const double D = p1.distanceTo(p2);
  if (D < pitch) {
    out.fit = ParkLayout::Fit::kInsufficient;
    return out;
  }
  // The angled types count with the same pitch they place with: no stall runs past the end.
  const int n = CountStalls(p1, p2, pitch);
  const double a = std::atan2(p2.y - p1.y, p2.x - p1.x);
  const Point3d u = dir(a), v = dir(a + std::numbers::pi / 2);
  const double rest = D - n * pitch;
  const Point3d S = s.location == 2   ? plus(p1, (rest / 2) * u)
                    : s.location == 3 ? plus(p1, rest * u)
                                      : p1;
  // Two thirds and one third of a setting, each by whole division.
  const int W3 = s.stallWidth / 3, L3 = s.stallLength / 3;
  Builder b(s, out);
  if (type >= 1 && type <= 4)
    rightAngleRows(type, n, S, u, v, W, L, W3, L3, b);
  else if (type == 9)
    parallelRow(n, S, u, v, W, L, W3, L3, b);
  else
    angledRows(type, n, S, u, a, pitch, s, W3, L3, b);
  return out;
}

void DrawParkingLayout(const Point3d& p1, const Point3d& p2) {
  ParkDrawSettings& s = parkDrawSettings();
  const ParkLayout layout = layoutParking(s.layoutType, p1, p2, s);
  if (layout.fit == ParkLayout::Fit::kInvalid) {
    qv::print("\n<*ERROR*> 주차 폭, 길이 또는 각도가 올바르지 않습니다.");
    return;
  }
  if (layout.fit == ParkLayout::Fit::kInsufficient) {
    qv::print("\n>> Insufficient parking area ...");
    return;
  }
  const double scale = qv::savedLtScale();
  const std::string radius = qv::numberText(13 * scale), height = qv::numberText(6 * scale);
  // Each number text leaves the text layer current: the stall layer and colour come back
  // before the next line or circle.
  bool onStallLayer = false;
  auto stallLayer = [&] {
    MakeLayerCurrent(s.layerName.c_str());
    SetCurrentColor(s.color);
    onStallLayer = true;
  };
  for (const ParkItem& item : layout.items) {
    if (item.kind == ParkItem::Kind::kLine) {
      if (!onStallLayer) stallLayer();
      std::vector<qv::InputToken> answers = {qv::word("_.line")};
      for (const Point3d& p : item.points)
        answers.push_back(qv::at(p));
      answers.push_back(qv::enter());
      qv::command(std::move(answers));
      continue;
    }
    stallLayer();
    const Point3d& c = item.points.front();
    qv::command({qv::word("_.circle"), qv::at(c), qv::word(radius)});
    setlayer("C17");
    onStallLayer = false;
    qv::command({qv::word("_.text"), qv::word("m"), qv::at(c), qv::word(height), qv::word("0"),
                 qv::word(std::to_string(item.number))});
  }
  s.startNumber += layout.stalls * s.increment;
  qv::print("\n>> Number of parking : " + std::to_string(layout.stalls));
}

}  // namespace qv::legacy
