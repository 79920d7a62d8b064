// Module state: made on first use with its defaults, remade fresh on demand, and dropped at the
// module's unload so that a module loaded again starts from the defaults.
#include <gtest/gtest.h>

#include <string>

#include "runtime/module_state.h"

namespace {

struct Settings {
  std::string layer = "0";
  int size = 3;
};

Settings madeSettings() {
  return {"C12", 5};
}

TEST(ModuleState, IsMadeOnFirstUseKeptBetweenUsesAndDroppedAtUnload) {
  qv::ModuleState<Settings> plain;
  qv::ModuleState<Settings> made(madeSettings);
  EXPECT_EQ(plain.current(), nullptr);
  EXPECT_EQ(plain.get().layer, "0");
  EXPECT_EQ(made.get().layer, "C12");
  made.get().size = 9;  // a command changes it
  EXPECT_EQ(made.current()->size, 9);
  EXPECT_EQ(made.remake().size, 5);

  qv::resetModuleStates();
  EXPECT_EQ(plain.current(), nullptr);
  EXPECT_EQ(made.current(), nullptr);
  EXPECT_EQ(made.get().size, 5);
}

}  // namespace
