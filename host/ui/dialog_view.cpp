// What a dialog without a queue of posted work does while a script waits on it.
#include "host/ui/dialog_view.h"

#include <chrono>
#include <thread>

namespace host::ui {

int DialogView::pumpPosted(int timeoutMs) {
  if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
  return 0;
}

}  // namespace host::ui
