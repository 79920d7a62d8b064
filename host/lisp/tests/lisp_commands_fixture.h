// The LISP fixture with the host's commands registered, and the LINEs they leave in model space.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "host/commands/host_commands.h"
#include "host/db/line.h"
#include "lisp_fixture.h"

namespace host::lisp {

class LispCommandsTest : public ::testing::Test, public LispFixture {
 protected:
  LispCommandsTest() { commands::registerHostCommands(session); }

  std::vector<const db::Line*> lines() {
    std::vector<const db::Line*> out;
    db::Database& db = doc->database();
    for (db::ObjectId id : db.modelSpaceEntities())
      if (auto* l = dynamic_cast<const db::Line*>(db.peek(id))) out.push_back(l);
    return out;
  }
};

}  // namespace host::lisp
