#include "detail/draw2_settings.h"

#include "runtime/module_state.h"

namespace qv::detail {

namespace {

struct Draw2Settings {
  BalconySettings balcony;
  FootingSettings footing;
  HiddenLineSettings hiddenLine;
  InsulationSettings insulation;
  GlassWallSettings glassWall;
  ToiletSettings toilet;
};

ModuleState<Draw2Settings> settings;

}  // namespace

BalconySettings& balconySettings() {
  return settings.get().balcony;
}

FootingSettings& footingSettings() {
  return settings.get().footing;
}

HiddenLineSettings& hiddenLineSettings() {
  return settings.get().hiddenLine;
}

InsulationSettings& insulationSettings() {
  return settings.get().insulation;
}

GlassWallSettings& glassWallSettings() {
  return settings.get().glassWall;
}

ToiletSettings& toiletSettings() {
  return settings.get().toilet;
}

}  // namespace qv::detail
