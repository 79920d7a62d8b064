#include "host/editor/document_lock.h"

#include "host/editor/document.h"
#include "host/editor/session.h"

namespace host::editor {

namespace {

struct DocumentLockCount {
  int count = 0;
};

}  // namespace

ErrorStatus lockDocument(Document& doc) {
  ++doc.extension<DocumentLockCount>().count;
  return ErrorStatus::eOk;
}

ErrorStatus unlockDocument(Document& doc) {
  int& count = doc.extension<DocumentLockCount>().count;
  if (count <= 0) return ErrorStatus::eNotApplicable;
  --count;
  return ErrorStatus::eOk;
}

int documentLockCount(Document& doc) {
  return doc.extension<DocumentLockCount>().count;
}

DocumentLockScope::DocumentLockScope() {
  if (!Session::exists()) return;
  doc_ = Session::current().currentDocument();
  if (doc_) lockDocument(*doc_);
}

DocumentLockScope::~DocumentLockScope() {
  if (doc_) unlockDocument(*doc_);
}

}  // namespace host::editor
