// The pictures of the window dialogs are what the window command draws: each picture's case is
// drawn by the command into a short wall and the kept bitmap is held to that drawing on the
// button face. Walls are black; the window's colours are picked in its layer dialog so that
// the part a picture is about stands out.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/editor/resource_store.h"
#include "host/ui/bitmap_names.h"
#include "openings/tests/window_fixture.h"
#include "rxSymbolTables.h"
#include "testing/dialog_pictures.h"

namespace openingtest {
namespace {

using host::geom::Point3d;

class WindowPictures : public WindowTest {
 protected:
  static constexpr int kBlack = 7, kRed = 1, kGreen = 3, kBlue = 5, kBrown = 32;
  // A window of 500 in a wall of 630 reads on the button face: sashes a few pixels deep and
  // short stubs of wall at both jambs.
  static inline const std::string kSize = "#set 246 500\n";
  static inline const std::string kNoSill = "#select 247 1\n";

  // A face of a picture's wall: its layer and its distance across.
  struct Face {
    const char* layer;
    double y;
  };
  static inline const std::vector<Face> kWall = {{"WAL", 0}, {"WAL", 200}};
  static inline const std::vector<Face> kCavity = {
      {"WAL", 0}, {"WALL-SPACE", 100}, {"WALL-SPACE", 200}, {"WAL", 300}};

  // A part of model space seen close.
  struct Box {
    double x0, y0, x1, y1;
  };

  // A fresh module and drawing, the faces made along X over `length` on black layers, and one
  // window placed by its middle with the dialog's directives `extra`.
  void draw(const std::vector<Face>& faces, double length, int type, bool simple,
            const std::string& extra) {
    host.modules().unload("QvWindow");
    ASSERT_EQ(host.load("QvWindow"), "");
    windowSimple = false;
    host.session().newDocument();
    for (const Face& f : faces) {
      if (!rxHasLayer(f.layer)) rxMakeLayer(f.layer, kBlack, "CONTINUOUS");
      wall(f.layer, 0, f.y, length, f.y);
    }
    run(WindowDialog(1, type, simple, extra) + "windowPlanDraw\n" + at(length / 2, 0) + "\n\n");
  }
  // Model space fitted on the button face, or only what lies in `box`; `look` gives each entity
  // the colour it shows in (256 its own, 0 leaves it out). The pieces are copied as lines into
  // a drawing of the picture's own with their ends to the micrometre, so that a line the
  // command drew along the wall stays on one row of pixels.
  host::render::Image shown(const std::function<int(const host::db::Entity&)>& look = {},
                            std::optional<Box> box = std::nullopt) {
    host::db::Database view;
    auto add = [&](Point3d a, Point3d b, int c) {
      double t0 = 0, t1 = 1;
      const double d[2] = {b.x - a.x, b.y - a.y};
      if (box) {  // the segment's part inside the box (Liang and Barsky)
        const double lo[2] = {box->x0 - a.x, box->y0 - a.y}, hi[2] = {box->x1 - a.x, box->y1 - a.y};
        for (int k = 0; k < 2; ++k) {
          if (d[k] == 0) {
            if (lo[k] > 0 || hi[k] < 0) return;
            continue;
          }
          const double ta = lo[k] / d[k], tb = hi[k] / d[k];
          t0 = std::max(t0, std::min(ta, tb));
          t1 = std::min(t1, std::max(ta, tb));
        }
        if (t0 >= t1) return;
      }
      auto micrometre = [](double v) { return std::round(v * 1000) / 1000; };
      auto line = std::make_unique<host::db::Line>(
          Point3d{micrometre(a.x + d[0] * t0), micrometre(a.y + d[1] * t0), 0},
          Point3d{micrometre(a.x + d[0] * t1), micrometre(a.y + d[1] * t1), 0});
      line->setColorIndex(c);
      host::db::ObjectId id;
      EXPECT_EQ(view.appendEntity(std::move(line), id), host::ErrorStatus::eOk);
    };
    for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
      const auto* e = dynamic_cast<const host::db::Entity*>(host.db().peek(id));
      if (!e || id.isErased()) continue;
      int c = look ? look(*e) : 256;
      if (c == 0) continue;
      if (c == 256) c = e->colorIndex();
      if (c == 256) c = rxGetLayerColor(e->layer());
      if (const auto* l = dynamic_cast<const host::db::Line*>(e))
        add(l->startPoint(), l->endPoint(), c);
      if (const auto* p = dynamic_cast<const host::db::LwPolyline*>(e)) {
        const auto& v = p->vertices();
        for (std::size_t i = 0; i + 1 < v.size() + (p->isClosed() ? 1 : 0); ++i) {
          const auto& q = v[(i + 1) % v.size()].pt;
          add({v[i].pt.x, v[i].pt.y, 0}, {q.x, q.y, 0}, c);
        }
      }
    }
    return qvtest::faceImage(view, 48, 36);
  }
  // "" when the module's bitmap `id` is `image`, else why not.
  static std::string held(int id, const host::render::Image& image) {
    return qvtest::samePicture("openings/window/QvWindow/bitmaps/" + std::to_string(id) + ".bmp",
                               image);
  }

  // Colours A (sash and glass), B (frame) and C (rails and sills) picked in dialog 207.
  static std::string windowColours(int a, int b, int c) {
    return "#click 241\n#dialog 207\n#click 255\n#color " + std::to_string(a) +
           "\n#click 236\n#color " + std::to_string(b) + "\n#click 237\n#color " +
           std::to_string(c) + "\n#close 1\n";
  }
};

// The ten types in the Detail style (208 + type - 1) and the Simple style (222 + type - 1):
// the window as the command draws it into a wall, its sashes and glass in blue, or brown for
// the wood windows, frames and rails black. The slide sizes of types 7, 8 and 10 fit the
// window of 500: one sliding sash of 200, two of 150 about a fixed middle, three panes.
TEST_F(WindowPictures, EachTypePictureIsTheTypeAsDrawn) {
  struct Type {
    int type;
    std::string extra;
  } types[] = {{1, ""},
               {2, ""},
               {3, ""},
               {4, ""},
               {5, ""},
               {6, ""},
               {7, "#set 277 200\n"},
               {8, "#set 277 150\n#set 278 150\n"},
               {9, ""},
               {10, "#set 277 160\n"}};
  for (const bool simple : {false, true})
    for (const Type& t : types) {
      const int id = (simple ? 222 : 208) + t.type - 1;
      SCOPED_TRACE(id);
      const int a = t.type == 2 || t.type == 5 ? kBrown : kBlue;
      draw(kWall, 630, t.type, simple,
           kSize + kNoSill + t.extra + windowColours(a, kBlack, kBlack));
      EXPECT_EQ(held(id, shown()), "");
    }
}

// The jamb end caps of dialog 206 (types 1 to 4 on the pictures 201, 203, 202 and 200): the
// opening cut into a cavity wall, its inner pair in red; the window itself is left out.
TEST_F(WindowPictures, EachEndCapPictureIsTheCavityWallAsCut) {
  const struct { int id, radio; } caps[] = {{201, 270}, {203, 271}, {202, 272}, {200, 273}};
  for (const auto& c : caps) {
    SCOPED_TRACE(c.id);
    draw(kCavity, 800, 9, true,
         "#set 246 400\n#click 242\n#dialog 206\n#click 269\n#click " + std::to_string(c.radio) +
             "\n#close 1\n");
    EXPECT_EQ(held(c.id, shown([](const host::db::Entity& e) {
                     return e.layer() == "DOOR" ? 0 : e.layer() == "WALL-SPACE" ? kRed : 256;
                   })),
              "");
  }
}

// The sill choice of dialog 206: the window with its sill lines in red across the opening
// (220) and without them (221).
TEST_F(WindowPictures, TheSillPicturesShowTheOpeningWithAndWithoutItsSills) {
  const struct { int id, radio; } sills[] = {{220, 268}, {221, 269}};
  for (const auto& s : sills) {
    SCOPED_TRACE(s.id);
    draw(kWall, 630, 9, true,
         kSize + "#click 242\n#dialog 206\n#click " + std::to_string(s.radio) + "\n#close 1\n" +
             windowColours(kBlue, kBlue, kRed));
    EXPECT_EQ(held(s.id, shown()), "");
  }
}

// The picture of dialog 207 had no letters and the door's colours the other way round: the
// window with its sashes and glass (A) in green, its frame (B) in blue and its rails and sills
// (C) in red, as the door's picture colours its leaves, frame and threshold, each piece marked
// by its letter in its colour.
TEST_F(WindowPictures, TheLayerPictureShowsTheWindowsThreeColoursLettered) {
  draw(kWall, 630, 1, false, kSize + windowColours(kGreen, kBlue, kRed));
  // The window of 500 lies from 65 to 565 across the wall's faces at 0 and 200, its middle
  // mark at 315: the letters stand beside the mark, B over the start jamb.
  qvtest::addLetter(host.db(), 'A', 400, 250, 130, kGreen);
  qvtest::addLetter(host.db(), 'B', 20, 250, 130, kBlue);
  qvtest::addLetter(host.db(), 'C', 400, -180, 130, kRed);
  EXPECT_EQ(held(218, shown()), "");
  host::editor::ResourceModuleScope window("QvWindow");
  EXPECT_EQ(host::ui::bitmapWords(218).find("창문(A) 초록"), 0u) << host::ui::bitmapWords(218);
}

// The style button of dialog 204: the start jamb of the two-sash window seen close, with its
// frame section, sashes and rails in Detail (232) and its single lines in Simple (233).
TEST_F(WindowPictures, TheStylePicturesShowAJambInEachStyle) {
  for (const bool simple : {false, true}) {
    SCOPED_TRACE(simple ? "Simple" : "Detail");
    draw(kWall, 900, 1, simple, kSize + kNoSill + windowColours(kBlue, kBlack, kBlack));
    EXPECT_EQ(held(simple ? 233 : 232, shown({}, Box{130, -20, 425, 205})), "");
  }
}

// Ids in the module's range that no dialog shows are plain faces that say so in words, not
// boxes holding their number.
TEST_F(WindowPictures, TheIdsNoDialogShowsArePlainFacesNamedUnused) {
  host::editor::ResourceModuleScope window("QvWindow");
  for (const int id : {204, 205, 206, 207, 219}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(held(id, qvtest::faceImage(host::db::Database(), 48, 36)), "");
    EXPECT_EQ(host::ui::bitmapWords(id), "쓰이지 않는 그림 (빈 면)");
  }
}

}  // namespace
}  // namespace openingtest
