// The layer pick dialog's four picture buttons showed whichever loaded module had bitmaps of
// their ids (the parking module's stall drawings): the runtime ships its own, laid beside the
// modules, and each kept bitmap must be the drawing below fitted on the button face.
// QV_WRITE_PICTURES=1 draws the bitmaps again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/db/database.h"
#include "host/db/line.h"
#include "testing/dialog_pictures.h"

namespace {

using Run = std::vector<std::pair<double, double>>;

void add(host::db::Database& db, const Run& run, int color) {
  for (std::size_t i = 0; i + 1 < run.size(); ++i) {
    auto line = std::make_unique<host::db::Line>(
        host::geom::Point3d(run[i].first, run[i].second, 0),
        host::geom::Point3d(run[i + 1].first, run[i + 1].second, 0));
    line->setColorIndex(color);
    host::db::ObjectId id;
    db.appendEntity(std::move(line), id);
  }
}

constexpr int kBlack = 7, kGreen = 3, kRed = 1;

// The pointer that picks an entity in the drawing, its tip at the top left.
void pointer(host::db::Database& db) {
  add(db, {{1, 15}, {1, 5}, {3.5, 7.5}, {5.5, 3}, {7, 3.7}, {5, 8}, {8.5, 8}, {1, 15}}, kBlack);
}

// Three rows of the list, each a check box and its layer name, checked or not.
void rows(host::db::Database& db, bool checked) {
  for (double y : {11.0, 6.0, 1.0}) {
    add(db, {{1, y}, {5, y}, {5, y + 4}, {1, y + 4}, {1, y}}, kBlack);
    add(db, {{7, y + 2}, {15, y + 2}}, kBlack);
    if (checked) add(db, {{1.8, y + 2.2}, {2.8, y + 0.8}, {4.4, y + 3.4}}, kGreen);
  }
}

struct Picture {
  int id;
  void (*draw)(host::db::Database&);
};

const Picture kPictures[] = {
    // 162: the picked entity's layer checked; 168: unchecked.
    {162,
     [](host::db::Database& db) {
       pointer(db);
       add(db, {{9, 5}, {11, 2}, {15, 8}}, kGreen);
     }},
    {168,
     [](host::db::Database& db) {
       pointer(db);
       add(db, {{9.5, 2}, {15, 7.5}}, kRed);
       add(db, {{9.5, 7.5}, {15, 2}}, kRed);
     }},
    // 164: every row checked; 165: none.
    {164, [](host::db::Database& db) { rows(db, true); }},
    {165, [](host::db::Database& db) { rows(db, false); }},
};

TEST(LayerPickPictures, EachBitmapIsItsDrawingOnTheButtonFace) {
  for (const Picture& p : kPictures) {
    SCOPED_TRACE(p.id);
    host::db::Database db;
    p.draw(db);
    EXPECT_EQ(qvtest::samePicture("runtime/bitmaps/" + std::to_string(p.id) + ".bmp",
                                  qvtest::faceImage(db, 16, 16)),
              "");
  }
}

}  // namespace
