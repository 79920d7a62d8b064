// Reading a text style record for a text-style object.
#include "rxTextStyleFonts.h"

#include "host/db/text_style_table_record.h"

host::ErrorStatus rxReadTextStyleFonts(host::db::ObjectId styleId, RxTextStyleFonts& out) {
  host::db::TextStyleTableRecord* rec = nullptr;
  host::ErrorStatus es = rxOpenDbObjectOf(rec, styleId, host::db::OpenMode::kForRead);
  if (es != host::ErrorStatus::eOk) return es;
  out.fontFile = rec->fileName();
  out.bigFontFile = rec->bigFontFileName();
  out.textSize = rec->textSize();
  out.widthFactor = rec->widthFactor();
  out.obliqueAngle = rec->obliqueAngle();
  return rxCloseObject(rec);
}
