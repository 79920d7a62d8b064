#include "lighting/tests/lumark_fixture.h"

#include <cmath>
#include <filesystem>
#include <numbers>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/os/module_library.h"

namespace lumarktest {

void LumarkTest::SetUp() {
  ASSERT_EQ(host.load("Z_Lumark"), "");
  const std::filesystem::path qlm = host::os::findModuleFile(QV_MODULE_BUILD_DIR, "Qlm");
  ASSERT_FALSE(qlm.empty());
  std::filesystem::copy_file(qlm, install.root() / qlm.filename());
}

std::vector<Insert> LumarkTest::inserts() {
  std::vector<Insert> out;
  host::db::Database& db = host.db();
  for (host::db::ObjectId id : db.modelSpaceEntities()) {
    const auto* ref = dynamic_cast<const host::db::BlockReference*>(db.peek(id));
    if (!ref || id.isErased()) continue;
    Insert in;
    in.block = db.recordName(ref->blockTableRecord());
    in.layer = ref->layer();
    in.color = ref->colorIndex();
    in.at = ref->position();
    in.rotationDegrees = ref->rotation() * 180 / std::numbers::pi;
    in.xScale = ref->scaleFactors().x;
    in.yScale = ref->scaleFactors().y;
    out.push_back(in);
  }
  return out;
}

std::string LumarkTest::lightFolder() const {
  return (install.root() / "Libr" / "Light").string();
}

std::string LumarkTest::light(const std::string& file) const {
  return (install.root() / "Libr" / "Light" / file).string();
}

std::string LumarkTest::manager(int index, const std::string& directives) {
  return "#dialog 102\n#select 1001 " + std::to_string(index) + "\n" + directives + "#click 1\n";
}

}  // namespace lumarktest
