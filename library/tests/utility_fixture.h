// The utility module loaded in a headless host whose support path holds the install folder,
// its Lisp folder and a font folder, working in a folder of its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/script_fixture.h"

namespace libtest {

class UtilityTest : public ScriptTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  void setAcadPrefix(const std::string& folders);
  // The working folder, where WBLOCK writes.
  std::filesystem::path work() const { return install.root() / "work"; }
  // Names of the entities of a block ("" kinds), and the block's xref path.
  std::vector<std::string> blockKinds(const std::string& block);
  std::string xrefPath(const std::string& block);
  // Model-space entity kinds in drawing order.
  std::vector<std::string> modelKinds();

 private:
  std::filesystem::path savedFolder_;
};

}  // namespace libtest
