// The install's Lisp folder on the support path, where the detail dialogs and slides are found.
#pragma once

namespace qv::detail {

// Puts the install's Lisp folder at the end of the support path (ACADPREFIX) unless it is on
// it: the dialogs and slides loaded by bare name are found there.
void PutLispFolderOnSupportPath();

}  // namespace qv::detail
