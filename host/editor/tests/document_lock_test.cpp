// Document locks: counted per drawing for nested dialogs, an unlock without a lock refused,
// the scope giving back exactly what it took.
#include <gtest/gtest.h>

#include "host/editor/document_lock.h"
#include "host/editor/session.h"

namespace host::editor {
namespace {

TEST(DocumentLock, CountsNestedLocksPerDrawingAndRefusesAnUnbalancedUnlock) {
  Session s;
  Document& a = s.newDocument();
  Document& b = s.newDocument();
  EXPECT_EQ(unlockDocument(a), ErrorStatus::eNotApplicable);
  EXPECT_EQ(documentLockCount(a), 0);
  EXPECT_EQ(lockDocument(a), ErrorStatus::eOk);
  EXPECT_EQ(lockDocument(a), ErrorStatus::eOk);
  EXPECT_EQ(documentLockCount(a), 2);
  EXPECT_EQ(documentLockCount(b), 0);
  EXPECT_EQ(unlockDocument(a), ErrorStatus::eOk);
  EXPECT_EQ(unlockDocument(a), ErrorStatus::eOk);
  EXPECT_EQ(unlockDocument(a), ErrorStatus::eNotApplicable);
  EXPECT_EQ(documentLockCount(a), 0);
}

TEST(DocumentLock, ScopeLocksTheCurrentDrawingAndUnlocksItAtTheEnd) {
  Session s;
  Document& a = s.newDocument();
  {
    DocumentLockScope outer;
    EXPECT_EQ(documentLockCount(a), 1);
    {
      DocumentLockScope nested;
      EXPECT_EQ(documentLockCount(a), 2);
    }
    // A drawing made current meanwhile does not take the unlock meant for the first.
    Document& b = s.newDocument();
    EXPECT_EQ(documentLockCount(b), 0);
    EXPECT_EQ(documentLockCount(a), 1);
  }
  EXPECT_EQ(documentLockCount(a), 0);
}

}  // namespace
}  // namespace host::editor
