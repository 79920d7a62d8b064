/*
 * Keeps pointers to the living state objects, which enter the list when constructed, leave it when
 * destroyed and are reset in construction order.
 */
#include "runtime/module_state.h"

#include <algorithm>
#include <vector>

namespace qv {

namespace {

// Made on first use, so it is ready for states constructed as globals in other sources.
std::vector<ModuleStateBase*>& states() {
  static std::vector<ModuleStateBase*> list;
  return list;
}

}  // namespace

ModuleStateBase::ModuleStateBase() {
  states().push_back(this);
}

ModuleStateBase::~ModuleStateBase() {
  std::erase(states(), this);
}

void resetModuleStates() {
  for (ModuleStateBase* s : states())
    s->reset();
}

}  // namespace qv
