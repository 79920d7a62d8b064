/*
 * Sorts ACADVER into a small class number by its leading characters; a version set for tests takes
 * the host's place until it is set back to none.
 */
#include "dimensions/host_version.h"

#include "runtime/host_calls.h"

namespace qv::dim {

namespace {

std::optional<std::string>& testVersion() {
  static std::optional<std::string> version;
  return version;
}

}  // namespace

int classifyAcadVersion(std::string_view acadver) {
  if (acadver.starts_with("12")) return 0;
  if (acadver.starts_with("13")) return 1;
  if (acadver.starts_with("14")) return 2;
  // Tested before the plain "15", which would match too and give 3.
  if (acadver.starts_with("15.06")) return 4;
  if (acadver.starts_with("15")) return 3;
  return -1;
}

int ClassifyAcadVersion() {
  const std::optional<std::string>& forced = testVersion();
  return classifyAcadVersion(forced ? *forced : sysString("ACADVER"));
}

void setAcadVersionForTest(std::optional<std::string> acadver) {
  testVersion() = std::move(acadver);
}

}  // namespace qv::dim
