#include "core/product_version.h"

#include <optional>

namespace qv::core {

namespace {

std::optional<ProductVersion>& override() {
  static std::optional<ProductVersion> v;
  return v;
}

}  // namespace

ProductVersion moduleProductVersion() {
  return override().value_or(kShippedProductVersion);
}

}  // namespace qv::core

extern "C" void qvVersionSetProductVersion(int major, int minor, int type) {
  if (major == 0)
    qv::core::override().reset();
  else
    qv::core::override() = qv::ProductVersion{major, minor, type};
}
