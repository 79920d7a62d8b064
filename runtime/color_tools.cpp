#include "runtime/color_tools.h"

#include <cmath>

void AciToRgb(int index, double& r, double& g, double& b) {
  static const double kFixed[10][3] = {{0, 0, 0},       {1, 0, 0},         {1, 1, 0}, {0, 1, 0},
                                       {0, 1, 1},       {0, 0, 1},         {1, 0, 1}, {1, 1, 1},
                                       {0.5, 0.5, 0.5}, {0.75, 0.75, 0.75}};
  if (index >= 0 && index <= 9) {
    r = kFixed[index][0], g = kFixed[index][1], b = kFixed[index][2];
    return;
  }
  if (index >= 250 && index <= 255) {
    r = g = b = 0.33 + 0.134 * (index - 250);
    return;
  }
  if (index < 10 || index > 249) {
    r = g = b = 0;
    return;
  }
  static const double kBrightness[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
  const int k = (index - 10) / 10;
  const int sector = static_cast<int>(k * 0.25);
  const double f = k * 0.25 - sector;
  const int digit = index % 10;
  const double h = digit % 2 ? 0.5 : 1.0;
  const double v = kBrightness[digit / 2];
  const double l = 1 - h, m = 1 - h * f, n = 1 - h * (1 - f);
  const double base[6][3] = {{1, n, l}, {m, 1, l}, {l, 1, n}, {l, m, 1}, {n, l, 1}, {1, l, m}};
  r = base[sector][0] * v, g = base[sector][1] * v, b = base[sector][2] * v;
}

std::uint32_t AciToColorref(int index) {
  double r, g, b;
  AciToRgb(index, r, g, b);
  auto channel = [](double c) { return static_cast<std::uint32_t>(c * 255); };
  return channel(r) | channel(g) << 8 | channel(b) << 16;
}

std::string GetAciColorName(int index, bool byBlock) {
  static const char* kNames[8] = {"검정색", "빨간색", "노란색", "초록색",
                                  "하늘색", "파란색", "선홍색", "흰색"};
  if (index == 0 && byBlock) return "ByBlock";
  if (index >= 0 && index <= 7) return kNames[index];
  if (index == 256) return "ByLayer";
  return std::to_string(index);
}

int NearestColorIndexRgb(double r, double g, double b) {
  int best = 0;
  double bestDistance = 1000;
  for (int i = (r == g && g == b) ? 250 : 1; i <= 255; ++i) {
    double cr, cg, cb;
    AciToRgb(i, cr, cg, cb);
    const double d = (cr - r) * (cr - r) + (cg - g) * (cg - g) + (cb - b) * (cb - b);
    if (d == 0) {
      best = i;
      break;
    }
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best == 255 ? 7 : best;
}

int NearestColorIndex(std::uint32_t colorref) {
  return NearestColorIndexRgb((colorref & 0xff) / 255.0, (colorref >> 8 & 0xff) / 255.0,
                              (colorref >> 16 & 0xff) / 255.0);
}
