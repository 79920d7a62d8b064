// The parking layout tool's settings and their defaults.
#include <climits>
#include <cstdlib>

#include "legacy/parking/park_layout.h"
#include "runtime/layer_variants.h"
#include "runtime/module_state.h"

namespace qv::legacy {

ParkDrawSettings& parkDrawSettings() {
  // Every caller shares this one object, which is how the start number advanced by
  // DrawParkingLayout carries over to the next pair.
  static qv::ModuleState<ParkDrawSettings> settings;
  return settings.get();
}

void SetParkDefaults(ParkDrawSettings& s) {
  s.layoutType = 1;
  s.layerName = LookupLahLayer("C26");
  s.color = 256;
  s.angle = 90;
  s.autoNumber = 1;
  s.startNumber = 1;
  s.increment = 1;
  s.stallWidth = 2300;
  s.stallLength = 5000;
  s.location = 1;
}

int dialogNumber(const std::string& value) {
  const long n = std::strtol(value.c_str(), nullptr, 10);
  // Where long is wider than int, 3000000000 becomes INT_MAX here instead of being changed by the
  // cast.
  return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : int(n);
}

}  // namespace qv::legacy
