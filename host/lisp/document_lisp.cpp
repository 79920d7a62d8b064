#include "host/lisp/document_lisp.h"

#include "host/editor/session.h"

namespace host::lisp {

editor::Document* currentDocumentOrNull() {
  if (!editor::Session::exists()) return nullptr;
  return editor::Session::current().currentDocument();
}

DocumentLisp& lispStateOf(editor::Document* doc) {
  if (!doc) doc = currentDocumentOrNull();
  if (doc) return doc->extension<DocumentLisp>();
  static DocumentLisp detached;
  return detached;
}

}  // namespace host::lisp
