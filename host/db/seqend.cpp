#include "host/db/seqend.h"

namespace host::db {

const FieldTable& SequenceEnd::kindFields() const {
  static const FieldTable table;
  return table;
}

}  // namespace host::db
