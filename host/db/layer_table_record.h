// A layer: colour (negative = off), linetype, frozen and locked flags, plot flag, line weight.
#pragma once

#include <cstdlib>

#include "host/db/symbol_table.h"

namespace host::db {

class LayerTableRecord : public SymbolTableRecord {
 public:
  const char* dxfName() const override { return "LAYER"; }
  const char* className() const override { return "AcDbLayerTableRecord"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new LayerTableRecord(*this));
  }

  enum Flag { kFrozen = 1, kFrozenInNewViewports = 2, kLocked = 4, kDependent = 16 };
  bool isFrozen() const { return flags() & kFrozen; }
  // Freezing the drawing's current layer is refused (eInvalidLayer).
  ErrorStatus setFrozen(bool on);
  bool isFrozenInNewViewports() const { return flags() & kFrozenInNewViewports; }
  void setFrozenInNewViewports(bool on) {
    setFlags(on ? flags() | kFrozenInNewViewports : flags() & ~kFrozenInNewViewports);
  }
  bool isLocked() const { return flags() & kLocked; }
  void setLocked(bool on) { setFlags(on ? flags() | kLocked : flags() & ~kLocked); }
  // A layer that is off keeps its colour stored negative.
  bool isOff() const { return color_ < 0; }
  void setOff(bool off) { color_ = off ? -std::abs(color_) : std::abs(color_); }
  int colorIndex() const { return std::abs(color_); }  // 1..255
  ErrorStatus setColorIndex(int color);                // keeps the on/off state
  ObjectId linetypeId() const { return linetype_; }
  void setLinetypeId(ObjectId lt) { linetype_ = lt; }
  bool isPlottable() const { return plot_; }
  void setPlottable(bool p) { plot_ = p; }
  int lineWeight() const { return lineweight_; }
  // Any number is taken as the nearest lineweight the host knows (line_weight.h).
  void setLineWeight(int lw);

  const FieldTable& recordFields() const override;
  // Erasing "0", "DEFPOINTS", the current layer or a layer in use is refused
  // (eCannotBeErasedByCaller, layer_rules.h); bringing a layer back is not.
  ErrorStatus erase(bool erasing = true) override;

 private:
  int color_ = 7;
  ObjectId linetype_;
  bool plot_ = true;
  int lineweight_ = -3;  // default
  friend const FieldTable& layerFields();
};

}  // namespace host::db
