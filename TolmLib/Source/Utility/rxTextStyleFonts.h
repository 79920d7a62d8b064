// Fills a text-style object (anything with the five setters and update()) from a text style
// record of the drawing.
#pragma once

#include <string>

#include "rxDatabase.h"

struct RxTextStyleFonts {
  std::string fontFile;
  std::string bigFontFile;
  double textSize = 0;
  double widthFactor = 1;
  double obliqueAngle = 0;
};

// Reads the record of the id; the open status.
host::ErrorStatus rxReadTextStyleFonts(host::db::ObjectId styleId, RxTextStyleFonts& out);

// Hands the record's fonts, size, width factor and obliquing angle to the object's setters,
// then calls its update(); a record that cannot be read returns its status and updates nothing.
template <class TextStyle>
host::ErrorStatus rxTextStyleFontNames(TextStyle& style, host::db::ObjectId styleId) {
  RxTextStyleFonts fonts;
  host::ErrorStatus es = rxReadTextStyleFonts(styleId, fonts);
  if (es != host::ErrorStatus::eOk) return es;
  style.setFontFile(fonts.fontFile);
  style.setBigFontFile(fonts.bigFontFile);
  style.setTextSize(fonts.textSize);
  style.setWidthFactor(fonts.widthFactor);
  style.setObliqueAngle(fonts.obliqueAngle);
  style.update();
  return es;
}
