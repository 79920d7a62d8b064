// A headless host with the main module loaded in a throw-away install, and small helpers to
// read the drawing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/editor/session.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace qvtest {

class MainModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(host.load("Qv90Main"), ""); }

  std::string run(const std::string& script) {
    std::string error;
    EXPECT_TRUE(host.runScript(script, &error)) << error;
    return host.takeOutput();
  }
  host::editor::Document& doc() { return *host.session().currentDocument(); }
  std::string sysString(const char* name) {
    return host.session().sysvars().getString(&doc(), name);
  }
  double sysReal(const char* name) { return host.session().sysvars().getReal(&doc(), name); }

  // Model-space INSERTs: block name, position, X scale, rotation.
  struct Insert {
    std::string block, layer;
    host::geom::Point3d at;
    double scale = 0, rotation = 0;
  };
  std::vector<Insert> inserts() {
    std::vector<Insert> out;
    for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
      host::db::BlockReference* ref = nullptr;
      if (host.db().open(ref, id, host::db::OpenMode::kForRead) != host::ErrorStatus::eOk) continue;
      out.push_back({ref->blockName(), host.db().recordName(ref->layerId()), ref->position(),
                     ref->scaleFactors().x, ref->rotation()});
      ref->close();
    }
    return out;
  }

  TempInstall install;
  HeadlessHost host;
};

// Writes a drawing file holding one line from (0,0) to (size,0).
void writeBlockDrawing(const std::filesystem::path& file, double size = 10);

}  // namespace qvtest
