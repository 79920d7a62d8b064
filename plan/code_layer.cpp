/*
 * Looks a layer code up through setlayer and pairs the name with colour 256.
 */
#include "plan/code_layer.h"

#include <string>

#include "runtime/layer_setup.h"

namespace qv::plan {

LayerColorPair codeLayer(const char* code) {
  std::string name;
  setlayer(code, &name);
  return LayerColorPair(name, 256);
}

}  // namespace qv::plan
