// A dimension style: every DIM variable kept by name and DIMSTYLE group code, with the
// defaults of a metric drawing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/db/symbol_table.h"

namespace host::db {

// One dimension variable: its name, its DIMSTYLE group code and its default. References
// (DIMTXSTY, DIMBLK...) default to the null id, which means the host's standard choice.
struct DimVarSpec {
  const char* name;
  int code;
  TypedValue defaultValue;
};

class DimStyleTableRecord : public SymbolTableRecord {
 public:
  DimStyleTableRecord();
  const char* dxfName() const override { return "DIMSTYLE"; }
  const char* className() const override { return "AcDbDimStyleTableRecord"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new DimStyleTableRecord(*this));
  }

  // Every variable in DIMSTYLE group order.
  static const std::vector<DimVarSpec>& variables();
  // The variable's entry by name (without regard to case) or group code; null when unknown.
  static const DimVarSpec* findVariable(std::string_view name);
  static const DimVarSpec* findVariable(int code);

  // The value by name or code; null for an unknown variable.
  const TypedValue* get(std::string_view name) const;
  const TypedValue* get(int code) const;
  double real(std::string_view name) const;
  int integer(std::string_view name) const;
  std::string string(std::string_view name) const;
  ObjectId id(std::string_view name) const;

  // Sets a variable (open for write). Reals and integers stand for each other; a value of
  // another kind is refused with eInvalidInput, an unknown variable with eKeyNotFound.
  ErrorStatus set(std::string_view name, const TypedValue& value);
  ErrorStatus set(int code, const TypedValue& value);

  double dimscale() const { return real("DIMSCALE"); }
  double dimasz() const { return real("DIMASZ"); }
  double dimtxt() const { return real("DIMTXT"); }
  double dimgap() const { return real("DIMGAP"); }
  double dimexo() const { return real("DIMEXO"); }
  double dimexe() const { return real("DIMEXE"); }
  int dimdec() const { return integer("DIMDEC"); }
  int dimtad() const { return integer("DIMTAD"); }
  ObjectId dimtxsty() const { return id("DIMTXSTY"); }
  ObjectId dimblk() const { return id("DIMBLK"); }

  const FieldTable& recordFields() const override;
  void remapReferences(const std::function<ObjectId(ObjectId)>& map) override;

 protected:
  // A style whose variables changed has the pictures of its dimensions made again.
  bool keepsOpenedState() const override { return true; }
  void writeEnding(const DbObject* before) override;

 private:
  friend struct DimStyleFields;
  DimStyleTableRecord(const DimStyleTableRecord&) = default;
  ErrorStatus assign(std::size_t index, const TypedValue& value);
  std::vector<TypedValue> values_;  // in variables() order
};

}  // namespace host::db
