#include "core/product_version.h"

#include <optional>

namespace {

std::optional<qv::ProductVersion>& override() {
  static std::optional<qv::ProductVersion> v;
  return v;
}

}  // namespace

namespace qv {

ProductVersion moduleProductVersion() {
  return override().value_or(kShippedProductVersion);
}

}  // namespace qv

extern "C" void QvVersionSetProductVersion(int major, int minor, int type) {
  if (major == 0)
    override().reset();
  else
    override() = qv::ProductVersion{major, minor, type};
}
