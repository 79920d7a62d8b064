// A library for the loader tests: two exports and a dependency on the host's base library.
#include "host/base/status.h"

extern "C" int qvTestAnswer() {
  return 42;
}

extern "C" const char* qvTestStatusName() {
  return host::statusText(host::ErrorStatus::eKeyNotFound);
}
