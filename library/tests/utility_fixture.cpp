/*
 * Prepares a utility-module test and reads back the drawing it leaves. Setup loads the module,
 * points the support path at the install and makes the work folder current; teardown goes back to
 * the earlier folder. The entity readers skip erased objects, and blocks are looked up by name in
 * the block table.
 */
#include "library/tests/utility_fixture.h"

#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/typed_value.h"
#include "host/editor/session.h"

namespace libtest {

void UtilityTest::SetUp() {
  ASSERT_EQ(host.load("Qv90Util"), "");
  const std::string root = install.root().string();
  setAcadPrefix(root + ";" + root + "/Lisp;" + root + "/Fonts/");
  std::filesystem::create_directories(work());
  // Saved before the switch: the current folder belongs to the whole process, and TearDown needs
  // the old one to go back.
  savedFolder_ = std::filesystem::current_path();
  std::filesystem::current_path(work());
}

void UtilityTest::TearDown() {
  std::filesystem::current_path(savedFolder_);
}

void UtilityTest::setAcadPrefix(const std::string& folders) {
  host.session().sysvars().set(nullptr, "ACADPREFIX",
                               host::db::TypedValue(host::editor::RTSTR, folders), true);
}

std::vector<std::string> UtilityTest::blockKinds(const std::string& block) {
  std::vector<std::string> out;
  host::db::Database& db = host.db();
  auto* rec = host::db::objectCast<host::db::BlockTableRecord>(
      db.peek(db.findRecord(host::db::Database::kBlockTable, block)));
  // A one-entry list, so a missing block differs from an empty one, which gives no entries.
  if (!rec) return {"no block"};
  for (host::db::ObjectId id : rec->entities())
    if (!db.peek(id)->isErased()) out.push_back(db.peek(id)->dxfName());
  return out;
}

std::string UtilityTest::xrefPath(const std::string& block) {
  host::db::Database& db = host.db();
  auto* rec = host::db::objectCast<host::db::BlockTableRecord>(
      db.peek(db.findRecord(host::db::Database::kBlockTable, block)));
  return rec ? rec->pathName() : "";
}

std::vector<std::string> UtilityTest::modelKinds() {
  std::vector<std::string> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    if (!host.db().peek(id)->isErased()) out.push_back(host.db().peek(id)->dxfName());
  return out;
}

}  // namespace libtest
