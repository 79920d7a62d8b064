// Colour indexes to RGB, their names and the nearest index of an RGB colour.
#include <gtest/gtest.h>

#include "runtime/color_tools.h"

namespace {

TEST(AciToRgb, FixedPaletteAndGreys) {
  struct Case {
    int index;
    double r, g, b;
  } cases[] = {
      {1, 1, 0, 0},      {4, 0, 1, 1},     {9, 0.75, 0.75, 0.75},   {10, 1, 0, 0},
      {11, 1, 0.5, 0.5}, {18, 0.15, 0, 0}, {250, 0.33, 0.33, 0.33}, {255, 1.0, 1.0, 1.0},
      {50, 1, 1, 0},     {130, 0, 1, 1},   {170, 0, 0, 1},
  };
  for (const Case& c : cases) {
    double r, g, b;
    AciToRgb(c.index, r, g, b);
    EXPECT_NEAR(r, c.r, 1e-9) << c.index;
    EXPECT_NEAR(g, c.g, 1e-9) << c.index;
    EXPECT_NEAR(b, c.b, 1e-9) << c.index;
  }
  EXPECT_EQ(AciToColorref(1), 0x0000ffu);
  EXPECT_EQ(AciToColorref(5), 0xff0000u);
}

TEST(AciColorName, NamesAndNumbers) {
  EXPECT_EQ(GetAciColorName(0, true), "ByBlock");
  EXPECT_EQ(GetAciColorName(0, false), "검정색");
  EXPECT_EQ(GetAciColorName(1, false), "빨간색");
  EXPECT_EQ(GetAciColorName(7, true), "흰색");
  EXPECT_EQ(GetAciColorName(256, false), "ByLayer");
  EXPECT_EQ(GetAciColorName(42, false), "42");
}

TEST(NearestColorIndex, ExactAndNearestMatches) {
  EXPECT_EQ(NearestColorIndex(0x0000ff), 1);
  EXPECT_EQ(NearestColorIndex(0xffffff), 7);  // 255 is answered as 7
  EXPECT_EQ(NearestColorIndex(0x000000), 250);
  EXPECT_EQ(NearestColorIndexRgb(0.5, 0.5, 0.5), 251);  // greys search only 250..255
  EXPECT_EQ(NearestColorIndexRgb(0.95, 0.02, 0.0), 1);
  for (int i : {1, 2, 3, 5, 30, 141, 200}) {
    double r, g, b;
    AciToRgb(i, r, g, b);
    int back = NearestColorIndexRgb(r, g, b);
    double r2, g2, b2;
    AciToRgb(back, r2, g2, b2);
    EXPECT_NEAR(r, r2, 1e-9) << i;
    EXPECT_NEAR(g, g2, 1e-9) << i;
    EXPECT_NEAR(b, b2, 1e-9) << i;
  }
}

}  // namespace
