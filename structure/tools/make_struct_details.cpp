// Writes the detail drawings the structure schedules insert and preview into a folder
// (data/Libr/struct): the footing sections I_FOOT and L_FOOT, the pile caps PF<size>_<count>,
// the slab bar patterns SLAB_A to SLAB_L and the wall bar patterns WALL_A to WALL_D. Each is
// drawn around the origin to fit the slot its schedule inserts it into at the schedule's insert
// scale, and saved by the host's DXF writer, which adds the preview picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/text.h"
#include "host/dxf/dxf_writer.h"

namespace qv::structure {

namespace {

using host::db::Database;
using host::geom::Point3d;

class Drawing {
 public:
  // Every length drawn afterwards is multiplied by `factor`.
  void setFactor(double factor) { k_ = factor; }
  void line(double x1, double y1, double x2, double y2, int colour = 7) {
    auto e = std::make_unique<host::db::Line>(at(x1, y1), at(x2, y2));
    add(std::move(e), colour);
  }
  void rect(double x1, double y1, double x2, double y2, int colour = 7) {
    line(x1, y1, x2, y1, colour);
    line(x2, y1, x2, y2, colour);
    line(x2, y2, x1, y2, colour);
    line(x1, y2, x1, y1, colour);
  }
  void circle(double x, double y, double r, int colour = 7) {
    add(std::make_unique<host::db::Circle>(at(x, y), r * k_), colour);
  }
  void text(double x, double y, double height, const std::string& content) {
    auto e = std::make_unique<host::db::Text>(at(x, y), content, height * k_);
    add(std::move(e), 7);
  }
  bool save(const std::filesystem::path& file) {
    return host::dxf::writeDxfFile(db_, file) == host::ErrorStatus::eOk;
  }

 private:
  Point3d at(double x, double y) const { return Point3d(x * k_, y * k_, 0); }
  void add(std::unique_ptr<host::db::Entity> e, int colour) {
    e->setDatabaseDefaults(db_);
    e->setColorIndex(colour);
    host::db::ObjectId id;
    db_.appendEntity(std::move(e), id);
  }
  Database db_;
  double k_ = 1;
};

// The slots at the schedules' insert scales. A footing detail (scale H / 10000) has half of a
// table 30 rows wide and 12 rows high: 4000 x 2400 fits up to 22 footings. A cap (scale
// H / 100000) fits the cell of a four-row table, below the name strip and above the texts, when
// its larger side is 12000. A slab legend entry (scale H / 200) has a quarter of the table's
// width and 5 rows of height: 440 x 160 fits a table of up to five rows ten times as wide as
// high. A wall (scale H / 10000) fits 9 of n + 12 rows up to n = 18.
constexpr double kFootingFactor = 2, kCapSide = 12000, kSlabFactor = 0.36;

// A footing section 2000 wide and 500 deep with its column, drawn at kFootingFactor; the L
// footing has the column at its edge. Bars 80 inside the faces.
void footing(Drawing& d, bool lShaped) {
  d.setFactor(kFootingFactor);
  const double half = 1000, depth = 500, column = 500, stub = 700;
  const double top = (depth + stub) / 2, base = top - stub, bottom = base - depth;
  d.rect(-half, base, half, bottom);
  const double cl = lShaped ? -half : -column / 2;
  d.rect(cl, top, cl + column, base);
  d.line(-half + 80, bottom + 80, half - 80, bottom + 80, 1);
  d.line(-half + 80, base - 80, half - 80, base - 80, 1);
  d.line(-half + 80, bottom + 80, -half + 80, base - 80, 1);
  d.line(half - 80, bottom + 80, half - 80, base - 80, 1);
  for (int i = 0; i <= 10; ++i) {
    const double x = -half + 100 + i * (2 * half - 200) / 10;
    d.circle(x, bottom + 100, 12, 1);
  }
  d.line(cl + 80, top, cl + 80, bottom + 100, 1);
  d.line(cl + column - 80, top, cl + column - 80, bottom + 100, 1);
}

// Pile centres of a cap of `n` piles, `s` apart: rows centred on each other, a triangle for 3,
// a square with a centre pile for 5, a hexagon with a centre pile for 7.
std::vector<std::pair<double, double>> pileLayout(int n, double s) {
  std::vector<std::pair<double, double>> at;
  auto ring = [&](int count, double radius, double turn) {
    for (int i = 0; i < count; ++i) {
      const double a = turn + i * 2 * std::numbers::pi / count;
      at.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
  };
  if (n == 3) {
    ring(3, s / std::sqrt(3.0), std::numbers::pi / 2);
    return at;
  }
  if (n == 5 || n == 7) {
    ring(n - 1, s, n == 5 ? std::numbers::pi / 4 : 0);
    at.emplace_back(0, 0);
    return at;
  }
  static const std::vector<std::vector<int>> kRows = {
      {}, {1},       {2},       {},        {2, 2},    {},       {3, 3},
      {}, {3, 2, 3}, {3, 3, 3}, {3, 4, 3}, {4, 3, 4}, {4, 4, 4}};
  const std::vector<int>& rows = kRows[static_cast<std::size_t>(n)];
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r]; ++c)
      at.emplace_back((c - (rows[r] - 1) / 2.0) * s, ((rows.size() - 1) / 2.0 - r) * s);
  return at;
}

// A cap of `n` piles of `size`, piles 2.5 sizes apart and a size from the edge, drawn to
// kCapSide on its larger side.
void pileCap(Drawing& d, int size, int n) {
  const double s = 2.5 * size;
  const auto piles = pileLayout(n, s);
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  for (const auto& [x, y] : piles) {
    xmin = std::min(xmin, x), xmax = std::max(xmax, x);
    ymin = std::min(ymin, y), ymax = std::max(ymax, y);
  }
  const double edge = size;
  const double cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
  d.setFactor(kCapSide / std::max(xmax - xmin + 2 * edge, ymax - ymin + 2 * edge));
  d.rect(xmin - edge - cx, ymax + edge - cy, xmax + edge - cx, ymin - edge - cy);
  for (const auto& [x, y] : piles) {
    d.circle(x - cx, y - cy, size / 2.0, 1);
    d.line(x - cx - size * 0.3, y - cy, x - cx + size * 0.3, y - cy, 2);
    d.line(x - cx, y - cy - size * 0.3, x - cx, y - cy + size * 0.3, 2);
  }
}

// A slab strip 1200 long and 150 deep, drawn at kSlabFactor: bottom bars always; top bars full, at
// the ends or none; bent-up bars for the second half of every six; more bar dots the later the
// letter.
void slab(Drawing& d, int index) {
  d.setFactor(kSlabFactor);
  const double half = 600, t = 75;
  d.rect(-half, t, half, -t);
  d.line(-half + 30, -t + 30, half - 30, -t + 30, 1);
  const int top = index % 3;
  if (top == 0) d.line(-half + 30, t - 30, half - 30, t - 30, 1);
  if (top == 1) {
    d.line(-half + 30, t - 30, -half / 3, t - 30, 1);
    d.line(half / 3, t - 30, half - 30, t - 30, 1);
  }
  if ((index / 3) % 2 == 1) {
    d.line(-half + 30, t - 30, -half / 2, t - 30, 3);
    d.line(-half / 2, t - 30, -half / 4, -t + 30, 3);
    d.line(-half / 4, -t + 30, half / 4, -t + 30, 3);
    d.line(half / 4, -t + 30, half / 2, t - 30, 3);
    d.line(half / 2, t - 30, half - 30, t - 30, 3);
  }
  const int dots = 4 + index / 3;
  for (int i = 0; i < dots; ++i)
    d.circle(-half + 60 + i * (2 * half - 120) / (dots - 1), -t + 45, 8, 1);
}

// A wall 200 thick and 3000 high: one layer of vertical bars (A), two (B), two with ties (C),
// two hooked into the slab at the top (D); horizontal bars as dots.
void wall(Drawing& d, int index) {
  const double half = 100, height = 1500;
  d.rect(-half, height, half, -height);
  const bool twoLayers = index > 0;
  const double xs[] = {twoLayers ? -half + 40 : 0, half - 40};
  for (int k = 0; k < (twoLayers ? 2 : 1); ++k) {
    d.line(xs[k], -height + 40, xs[k], height - 40, 1);
    for (int i = 0; i < 10; ++i)
      d.circle(xs[k] + (k == 0 ? 16 : -16), -height + 150 + i * 300, 8, 1);
  }
  if (index == 2)
    for (int i = 0; i < 5; ++i) {
      const double y = -height + 300 + i * 600;
      d.line(xs[0], y, xs[1], y, 3);
    }
  if (index == 3) {
    d.line(xs[0], height - 40, xs[0] - 300, height - 40, 1);
    d.line(xs[1], height - 40, xs[1] + 300, height - 40, 1);
  }
}

// The material table of a reinforced-concrete (or steel-reinforced) drawing, one unit for every
// 96 of the cell positions the module writes at: a frame, a line between every two rows of
// cells, and the captions of the rows.
void materialTable(Drawing& d, bool steelReinforced) {
  constexpr double kUnit = 96;
  const double left = 7680 / kUnit, right = 27840 / kUnit, split = 18500 / kUnit;
  const double top = 68200 / kUnit, bottom = 52000 / kUnit, captions = 9700 / kUnit;
  d.rect(left, top, right, bottom);
  const double rows[] = {66755.52, 63372.48, 62243.52, 61149.12, 60021.12, 57797.76,
                         56799.36, 55800,    54768.96, 53609.28, 52610.88};
  const char* titles[] = {"구    분", "콘크리트", "",         "",         "철    근", "철    골",
                          "",         "",         "볼    트", "파    일", "지 지 력"};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const double y = rows[i] / kUnit;
    const double above = i == 0 ? top : (rows[i - 1] + rows[i]) / 2 / kUnit;
    if (i > 0) d.line(left, above, right, above);
    if (*titles[i]) d.text(left + 2, y, 3.2, titles[i]);
  }
  d.line(captions, top, captions, bottom);
  d.line(split, rows[1] / kUnit + 6, split, bottom);
  d.text(left + 2, top + 3, 4.5,
         steelReinforced ? "철골철근콘크리트 구조 일반사항" : "철근콘크리트 구조 일반사항");
}

// Every drawing written into `folder` and the material tables beside it: 0, or 1 when one
// could not be written.
int writeDetailDrawings(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  int failed = 0;
  auto write = [&](const std::string& name, auto draw) {
    Drawing d;
    draw(d);
    if (!d.save(folder / (name + ".dxf"))) {
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
      ++failed;
    }
  };
  write("I_FOOT", [](Drawing& d) { footing(d, false); });
  write("L_FOOT", [](Drawing& d) { footing(d, true); });
  for (int size : {300, 350, 400})
    for (int n = 1; n <= 12; ++n)
      write("PF" + std::to_string(size) + "_" + std::to_string(n),
            [&](Drawing& d) { pileCap(d, size, n); });
  for (int i = 0; i < 12; ++i)
    write(std::string("SLAB_") + char('A' + i), [&](Drawing& d) { slab(d, i); });
  for (int i = 0; i < 4; ++i)
    write(std::string("WALL_") + char('A' + i), [&](Drawing& d) { wall(d, i); });
  // The material tables go to the install's Struct folder, beside this one's Libr folder.
  const std::filesystem::path tables = folder / ".." / ".." / "Struct";
  std::filesystem::create_directories(tables);
  for (bool steel : {false, true}) {
    Drawing d;
    materialTable(d, steel);
    if (!d.save(tables / (steel ? "GNR_SRC.dxf" : "GNR_RC.dxf"))) ++failed;
  }
  return failed == 0 ? 0 : 1;
}

}  // namespace

}  // namespace qv::structure

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_struct_details FOLDER\n");
    return 2;
  }
  return qv::structure::writeDetailDrawings(argv[1]);
}
