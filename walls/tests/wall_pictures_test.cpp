// The wall dialogs showed other modules' pictures (the dimension module's arrow as the wall type,
// the area module's erase icon in the set-up dialog) and their method buttons none: each picture
// is now a drawing of the wall command itself, the case it stands for drawn by the command, and
// the kept bitmap must be that drawing fitted on the button face. QV_WRITE_PICTURES=1 draws the
// bitmaps again.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/line.h"
#include "host/ui/bitmap_names.h"
#include "rxEntityMakers.h"
#include "rxSymbolTables.h"
#include "testing/dialog_pictures.h"
#include "walls/tests/wall_fixture.h"

namespace walltest {
namespace {

enum class Kind {
  kType,        // a corner of the wall type picked point by point
  kPoints,      // method 0: a path picked point by point, the picks marked
  kCentreLine,  // method 1: walls along a line and an arc of the centre-line layer
  kTwoPoints,   // method 2: a room by two corners, the corners marked
  kColumns,     // method 3: a wall between two columns
  kLayers,      // dialog 131: wall, finish and space wall lines lettered A, B and C
};

struct Picture {
  int id;
  Kind kind;
  int type;  // row of the wall type file
  int width, height;
};

void PrintTo(const Picture& p, std::ostream* os) {
  *os << "bitmap " << p.id;
}

const Picture kPictures[] = {
    {140, Kind::kType, kSolid200, 100, 90},      {141, Kind::kType, kCavity125, 100, 90},
    {133, Kind::kType, kSolid200, 175, 140},     {134, Kind::kType, kCavity125, 175, 140},
    {135, Kind::kPoints, kSolid150, 100, 80},    {136, Kind::kCentreLine, kSolid150, 100, 80},
    {137, Kind::kTwoPoints, kSolid150, 100, 80}, {138, Kind::kColumns, kSolid200, 100, 80},
    {139, Kind::kLayers, kCavity125, 178, 129},
};

constexpr int kMarkColor = 1;  // red: what the person picks or the command follows

class WallPictures : public WallDrawTest, public ::testing::WithParamInterface<Picture> {
 protected:
  std::string draw(const std::string& dialog, const std::vector<std::pair<double, double>>& picks,
                   bool marked) {
    std::string script = dialog + "wallDraw\n";
    for (auto [x, y] : picks) {
      script += at(x, y) + "\n";
      if (marked) mark(x, y);
    }
    return run(script + "\n");
  }
  void add(double x1, double y1, double x2, double y2, int color) {
    auto line = std::make_unique<host::db::Line>(pt(x1, y1), pt(x2, y2));
    line->setColorIndex(color);
    host::db::ObjectId id;
    host.db().appendEntity(std::move(line), id);
  }
  // A cross where a point is picked.
  void mark(double x, double y) {
    add(x - 120, y - 120, x + 120, y + 120, kMarkColor);
    add(x - 120, y + 120, x + 120, y - 120, kMarkColor);
  }
  void column(double cx, double cy, double half) {
    const double xs[4] = {-1, 1, 1, -1}, ys[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) % 4;
      wall("WAL", cx + xs[i] * half, cy + ys[i] * half, cx + xs[j] * half, cy + ys[j] * half);
    }
  }
  // Lines by layer take the colours of the layer dialog's rows: wall lines black, finish lines
  // blue, space walls green; the centre-line layer is what the person picks.
  void tidy() {
    host::db::Database& db = host.db();
    for (host::db::ObjectId id : db.modelSpaceEntities()) {
      host::db::Entity* e = nullptr;
      if (id.isErased() || db.open(e, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk)
        continue;
      if (e->colorIndex() == host::db::kColorByLayer || e->colorIndex() == host::db::kColorByBlock)
        e->setColorIndex(e->layer() == "CEN"          ? kMarkColor
                         : e->layer() == "FINISH"     ? 5
                         : e->layer() == "WALL-SPACE" ? 3
                                                      : 7);
      e->close();
    }
  }
};

TEST_P(WallPictures, TheBitmapIsWhatTheWallCommandDraws) {
  const Picture& c = GetParam();
  switch (c.kind) {
    case Kind::kType:
      draw(WallDialog(c.type, kCentre), {{0, 0}, {1500, 0}, {1500, 1200}}, false);
      break;
    case Kind::kPoints:
      draw(WallDialog(c.type, kCentre), {{0, 0}, {1800, 0}, {1800, 1200}, {3600, 1200}}, true);
      break;
    case Kind::kCentreLine: {
      wall("CEN", 0, 0, 2400, 0);
      if (!rxHasLayer("CEN")) rxMakeLayer("CEN", 1, "CONTINUOUS");
      host::db::ObjectId arc;
      ASSERT_EQ(rxMakeArcId(arc, pt(2400, 1500), 1500, -std::numbers::pi / 2, 0, "CEN", 256),
                host::ErrorStatus::eOk);
      const double m = 1500 * std::sqrt(0.5);
      draw(WallDialog(c.type, kCentre, "#select 635 1\n"), {{1000, 0}, {2400 + m, 1500 - m}},
           false);
      break;
    }
    case Kind::kTwoPoints:
      draw(WallDialog(c.type, kCentre, "#select 635 2\n"), {{0, 0}, {3000, 2000}}, true);
      break;
    case Kind::kColumns:
      column(0, 0, 300);
      column(3000, 0, 300);
      draw(WallDialog(c.type, kCentre, "#select 635 3\n"), {{300, 0}, {2700, 0}}, false);
      break;
    case Kind::kLayers: {
      // A cavity wall with finishes on both faces; each letter's leader ends on its kind of line.
      draw(WallDialog(c.type, kCentre, "#set 648 100\n#set 621 100\n"), {{0, 0}, {4000, 0}}, false);
      const struct {
        char letter;
        double x, lineY;
      } letters[] = {{'A', 900, 150}, {'B', 1900, 250}, {'C', 2900, 25}};
      for (const auto& l : letters) {
        qvtest::addLetter(host.db(), l.letter, l.x - 150, 850, 420, 7);
        add(l.x, 800, l.x, l.lineY, 7);
      }
      break;
    }
  }
  tidy();
  const std::string id = std::to_string(c.id);
  EXPECT_EQ(qvtest::samePicture("walls/Qv90WallDraw/bitmaps/" + id + ".bmp",
                                qvtest::faceImage(host.db(), c.width, c.height)),
            "");
}

INSTANTIATE_TEST_SUITE_P(WallDraw, WallPictures, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<Picture>& info) {
                           return "Bitmap" + std::to_string(info.param.id);
                         });

}  // namespace
}  // namespace walltest
