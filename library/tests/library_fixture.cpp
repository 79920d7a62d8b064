/*
 * Drives the block library module through scripts and reads back what it drew. Setup loads the
 * module and fixes the drawing scale before a test's first library command; tests may then replace
 * the index with generated lines and collect the resulting inserts.
 */
#include "library/tests/library_fixture.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "host/db/block_reference.h"
#include "host/db/database.h"

namespace libtest {

void LibraryTest::SetUp() {
  ASSERT_EQ(host.load("Qv90Lib"), "");
  // The first library command takes the simple groups.
  run("dimscale\n100\n");
}

std::vector<Insert> LibraryTest::inserts() {
  std::vector<Insert> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    host::db::BlockReference* ref = nullptr;
    // Entities that are not block references fail to open as one and are skipped.
    if (host.db().open(ref, id, host::db::OpenMode::kForRead) != host::ErrorStatus::eOk) continue;
    out.push_back({ref->blockName(), host.db().recordName(ref->layerId()), ref->position(),
                   ref->scaleFactors().x, ref->rotation() * 180 / std::numbers::pi});
    ref->close();
  }
  return out;
}

void LibraryTest::writeIndex(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  install.writeFile("Libr/libr.dat", text);
}

std::vector<std::string> LibraryTest::doorItems(int count) {
  std::vector<std::string> lines = {"[DOOR]", "{WOOD}", "<SIMPLE>"};
  for (int i = 0; i < count; ++i)
    lines.push_back(itemLine(900, "Door " + std::to_string(i), "2P-D101"));
  lines.push_back("<DETAIL>");
  lines.push_back("<3D>");
  return lines;
}

std::string itemLine(int number, const std::string& title, const std::string& file) {
  char line[80];
  // The title is padded or cut to 14 bytes, so the file name starts at byte 20 for numbers up to
  // six digits.
  std::snprintf(line, sizeof line, "%-6d%-14.14s%s", number, title.c_str(), file.c_str());
  return line;
}

}  // namespace libtest
