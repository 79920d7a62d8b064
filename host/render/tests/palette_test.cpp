#include <gtest/gtest.h>

#include "host/db/block_reference.h"
#include "host/render/canvas.h"
#include "host/render/painter.h"
#include "render_fixture.h"

namespace host::render {
namespace {

using testing::RenderTest;

TEST(Palette, IndexesToRgb) {
  struct Case {
    int index;
    Rgb rgb;
  };
  const Case cases[] = {
      {1, {255, 0, 0}},
      {2, {255, 255, 0}},
      {3, {0, 255, 0}},
      {4, {0, 255, 255}},
      {5, {0, 0, 255}},
      {6, {255, 0, 255}},
      {8, {128, 128, 128}},
      {9, {192, 192, 192}},
      // The hue wheel: 24 hues, five brightness levels, full and half saturation.
      {10, {255, 0, 0}},
      {11, {255, 127, 127}},
      {12, {165, 0, 0}},
      {13, {165, 82, 82}},
      {16, {76, 0, 0}},
      {19, {38, 19, 19}},
      {20, {255, 63, 0}},
      {21, {255, 159, 127}},
      {30, {255, 127, 0}},
      {40, {255, 191, 0}},
      {50, {255, 255, 0}},
      {90, {0, 255, 0}},
      {130, {0, 255, 255}},
      {140, {0, 191, 255}},
      {170, {0, 0, 255}},
      {210, {255, 0, 255}},
      {240, {255, 0, 63}},
      {249, {38, 19, 23}},
      // Greys.
      {250, {51, 51, 51}},
      {251, {91, 91, 91}},
      {252, {132, 132, 132}},
      {253, {173, 173, 173}},
      {254, {214, 214, 214}},
      {255, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colorIndexToRgb(c.index), c.rgb) << "index " << c.index;
    EXPECT_EQ(colorIndexToRgb(c.index, false), c.rgb) << "index " << c.index << " on black";
  }
}

TEST(Palette, SevenIsTheForeground) {
  EXPECT_EQ(colorIndexToRgb(7, true), (Rgb{0, 0, 0}));
  EXPECT_EQ(colorIndexToRgb(7, false), (Rgb{255, 255, 255}));
}

using ColorResolution = RenderTest;

TEST_F(ColorResolution, ByLayerAndByBlockFollowLayerAndInsert) {
  db::ObjectId green = addLayer("GREEN", 3);
  addLayer("CYAN", 4);
  db::ObjectId block = addBlock("B");
  db::ObjectId byBlock = addLine({0, 0}, {1, 0}, {{62, 0}}, block);
  db::ObjectId byLayerOnZero = addLine({0, 0}, {1, 0}, {}, block);
  db::ObjectId byLayerOnCyan = addLine({0, 0}, {1, 0}, {{8, "CYAN"}}, block);
  db::ObjectId topByLayer = addLine({0, 0}, {1, 0}, {{8, "GREEN"}});
  db::ObjectId topByBlock = addLine({0, 0}, {1, 0}, {{62, 0}});
  db::ObjectId blueInsert = add("INSERT", {{62, 5}, {2, "B"}, {10, geom::Point3d()}});
  db::ObjectId byLayerInsert = add("INSERT", {{8, "GREEN"}, {2, "B"}, {10, geom::Point3d()}});
  (void)green;

  Canvas canvas;
  Painter painter(db_, canvas, true);
  auto entity = [&](db::ObjectId id) { return db::objectCast<db::Entity>(db_.peek(id)); };
  DrawState top;
  EXPECT_EQ(painter.resolvedColorIndex(*entity(topByLayer), top), 3);
  EXPECT_EQ(painter.resolvedColorIndex(*entity(topByBlock), top), 7);

  struct Case {
    db::ObjectId insert;
    db::ObjectId part;
    int color;
  };
  const Case cases[] = {
      {blueInsert, byBlock, 5},           // BYBLOCK takes the insert's colour
      {byLayerInsert, byBlock, 3},        // ... after the insert's own BYLAYER
      {blueInsert, byLayerOnZero, 7},     // layer-0 parts take the insert's layer ("0": 7)
      {byLayerInsert, byLayerOnZero, 3},  // ... here GREEN
      {byLayerInsert, byLayerOnCyan, 4},  // parts on their own layers keep it
  };
  for (const Case& c : cases) {
    DrawState inside = painter.stateInside(*entity(c.insert), top, geom::Matrix3d());
    EXPECT_EQ(painter.resolvedColorIndex(*entity(c.part), inside), c.color);
  }
}

}  // namespace
}  // namespace host::render
