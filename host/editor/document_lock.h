// Document locks that a module takes while its dialogs are shown: counted per document, so
// that nested dialogs lock again, and checked for balance (an unlock without a lock is
// refused). The host is single-threaded; the count is what a test or a module asks about.
#pragma once

#include "host/base/status.h"

namespace host::editor {

class Document;

ErrorStatus lockDocument(Document& doc);
// eNotApplicable, the count unchanged, when the document holds no lock.
ErrorStatus unlockDocument(Document& doc);
int documentLockCount(Document& doc);

// Locks the current document for the scope's life; nothing when no document is open.
class DocumentLockScope {
 public:
  DocumentLockScope();
  ~DocumentLockScope();
  DocumentLockScope(const DocumentLockScope&) = delete;
  DocumentLockScope& operator=(const DocumentLockScope&) = delete;

 private:
  Document* doc_ = nullptr;
};

}  // namespace host::editor
