// Entity data lists between the database's TypedValues and result buffers whose types are
// the DXF group codes.
#pragma once

#include "host/db/typed_value.h"
#include "host/lisp/resbuf.h"

namespace host::lisp {

// Each group becomes one item of the same code; handles become their hexadecimal text.
ResBufList fromTypedValues(const db::TypedValues& values);
// The reverse: items are taken by the value their group code carries (an integer given for a
// real group becomes a real, a text for a handle group a handle). List markers are skipped.
db::TypedValues toTypedValues(const ResBufList& list);

}  // namespace host::lisp
