// The module's settings: zero when first used, shared by every drawing, gone when it unloads.
#include "symbols/symdraw1/symdraw1_commands.h"

namespace qv::symbols {

ModuleState<SymDraw1Settings> symDraw1Settings;

}  // namespace qv::symbols
