#include "host/base/abort.h"

#include <cstdio>
#include <cstdlib>

namespace host {

namespace {
AbortHandler& handlerSlot() {
  static AbortHandler handler;
  return handler;
}
}  // namespace

void hostAbort(const std::string& message) {
  if (auto& h = handlerSlot()) h(message);
  std::fprintf(stderr, "\nINTERNAL ERROR: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

AbortHandler setAbortHandler(AbortHandler handler) {
  AbortHandler old = std::move(handlerSlot());
  handlerSlot() = std::move(handler);
  return old;
}

}  // namespace host
