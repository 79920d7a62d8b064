// A test or benchmark program run from the build tree reads the host's support files and fonts
// from the source tree's data/ (host::programDataFolder): CTest says so with QV_SOURCE_DIR, and
// a program started by hand says so here, as do the programs it starts. An installed program
// has its own beside it.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool kSourceTreeNamed = ::setenv("QV_SOURCE_DIR", QV_SOURCE_DIR, 0) == 0;

}  // namespace
