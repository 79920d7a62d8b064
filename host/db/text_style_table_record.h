// A text style: font and big-font files, fixed height, width factor, oblique angle and the
// generation flags.
#pragma once

#include <string>

#include "host/db/symbol_table.h"

namespace host::db {

class TextStyleTableRecord : public SymbolTableRecord {
 public:
  TextStyleTableRecord() = default;
  const char* dxfName() const override { return "STYLE"; }
  const char* className() const override { return "AcDbTextStyleTableRecord"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new TextStyleTableRecord(*this));
  }

  // Style flags (group 70): 1 the record names a shape file, 4 vertical text.
  enum Flag { kShapeFile = 1, kVertical = 4 };
  bool isShapeFile() const { return (flags() & kShapeFile) != 0; }
  void setIsShapeFile(bool on) { setFlags(on ? flags() | kShapeFile : flags() & ~kShapeFile); }
  bool isVertical() const { return (flags() & kVertical) != 0; }
  void setIsVertical(bool on) { setFlags(on ? flags() | kVertical : flags() & ~kVertical); }

  // Generation flags (group 71): 2 backward, 4 upside down.
  enum Generation { kBackward = 2, kUpsideDown = 4 };
  int generation() const { return generation_; }
  void setGeneration(int g) { generation_ = g; }

  // Fixed text height; 0 lets each text choose its own.
  double textSize() const { return textSize_; }
  ErrorStatus setTextSize(double h);
  double widthFactor() const { return widthFactor_; }
  ErrorStatus setWidthFactor(double w);
  double obliqueAngle() const { return oblique_; }  // radians
  void setObliqueAngle(double radians) { oblique_ = radians; }
  double priorSize() const { return priorSize_; }  // the last height used
  void setPriorSize(double h) { priorSize_ = h; }
  const std::string& fileName() const { return font_; }
  void setFileName(std::string f) { font_ = std::move(f); }
  const std::string& bigFontFileName() const { return bigFont_; }
  void setBigFontFileName(std::string f) { bigFont_ = std::move(f); }

  const FieldTable& recordFields() const override;

 private:
  TextStyleTableRecord(const TextStyleTableRecord&) = default;
  friend const FieldTable& textStyleRecordFields();
  double textSize_ = 0;
  double widthFactor_ = 1;
  double oblique_ = 0;
  int generation_ = 0;
  double priorSize_ = 2.5;
  std::string font_ = "txt";
  std::string bigFont_;
};

}  // namespace host::db
