#include "detail/draw2_settings.h"

#include "detail/draw2_commands.h"

namespace draw2 {

BalconySettings& balconySettings() {
  static BalconySettings s;
  return s;
}

FootingSettings& footingSettings() {
  static FootingSettings s;
  return s;
}

HiddenLineSettings& hiddenLineSettings() {
  static HiddenLineSettings s;
  return s;
}

InsulationSettings& insulationSettings() {
  static InsulationSettings s;
  return s;
}

GlassWallSettings& glassWallSettings() {
  static GlassWallSettings s;
  return s;
}

ToiletSettings& toiletSettings() {
  static ToiletSettings s;
  return s;
}

}  // namespace draw2

void ResetDraw2Settings() {
  draw2::balconySettings() = {};
  draw2::footingSettings() = {};
  draw2::hiddenLineSettings() = {};
  draw2::insulationSettings() = {};
  draw2::glassWallSettings() = {};
  draw2::toiletSettings() = {};
}
