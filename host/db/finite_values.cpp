/*
 * Checks an object's numbers by letting it write its fields to a filer that stores nothing and
 * only remembers whether a non-finite value passed.
 */
#include "host/db/finite_values.h"

#include "host/db/filer.h"
#include "host/geom/finite.h"

namespace host::db {

namespace {

// Files the object's fields nowhere, looking only at the numbers.
class FiniteCheck : public DxfFiler {
 public:
  explicit FiniteCheck(Database* db) : db_(db) {}
  Kind kind() const override { return Kind::kDataList; }
  Database* database() const override { return db_; }
  // The base class's typed calls all end here, so this override sees points and doubles alike. The
  // flag only goes from true to false.
  void write(const TypedValue& value) override {
    if ((value.isDouble() && !geom::isFinite(value.real())) ||
        (value.isPoint() && !geom::isFinite(value.point())))
      finite_ = false;
  }
  bool next(TypedValue&) override { return false; }
  void pushBack(const TypedValue&) override {}
  bool finite() const { return finite_; }

 private:
  Database* db_;
  bool finite_ = true;
};

}  // namespace

bool hasOnlyFiniteValues(const DbObject& object) {
  FiniteCheck check(object.database());
  object.dxfOutFields(check);
  return check.finite();
}

}  // namespace host::db
