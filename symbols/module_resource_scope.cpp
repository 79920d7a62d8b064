/*
 * Notes the current resource module, then pushes this module's; destruction pops one level, so
 * scopes must nest.
 */
#include "symbols/module_resource_scope.h"

#include "host/editor/resource_store.h"
#include "runtime/module_frame.h"

ModuleResourceScope::ModuleResourceScope() : saved_(host::editor::currentResourceModule()) {
  host::editor::pushResourceModule(qv::moduleName());
}

ModuleResourceScope::~ModuleResourceScope() {
  host::editor::popResourceModule();
}
