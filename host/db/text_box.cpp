// Text boxes from a text style or an entity data list.
#include "host/db/text_box.h"

#include <strings.h>
#include <algorithm>
#include <cmath>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/text.h"
#include "host/db/text_style_table_record.h"

namespace host::db {
namespace {

// The top edge is shifted sideways by the slant and the box widened to hold both edges. With width
// 24, height 10 and a tangent of 0.5 it spans 0 to 29; with -0.5 it spans -5 to 24.
TextBox slantedBox(std::string_view text, double height, double widthFactor,
                   const TextStyleTableRecord* style, double oblique) {
  const double width = styleTextWidth(text, height, widthFactor, style);
  const double slant = height * std::tan(oblique);
  TextBox box;
  box.lowerLeft = {std::min(0.0, slant), 0, 0};
  box.upperRight = {std::max(width, width + slant), height, 0};
  return box;
}

}  // namespace

TextBox textBox(std::string_view text, double height, double widthFactor,
                const TextStyleTableRecord* style) {
  return slantedBox(text, height, widthFactor, style, style ? style->obliqueAngle() : 0);
}

// Group 1 must be present and a string, while a list without group 0 passes as a TEXT. The result
// is written only on success.
ErrorStatus textBox(const Database& db, const TypedValues& entity, TextBox& out) {
  const TypedValue* string = findGroup(entity, 1);
  if (!string || !string->isString()) return ErrorStatus::eInvalidInput;
  if (const TypedValue* kind = findGroup(entity, 0);
      kind && strcasecmp(kind->str().c_str(), "TEXT") != 0)
    return ErrorStatus::eInvalidInput;

  const TypedValue* styleName = findGroup(entity, 7);
  ObjectId styleId = db.findRecord(Database::kTextStyleTable,
                                   styleName ? styleName->str() : db.header().string("TEXTSTYLE"));
  const auto* style = objectCast<TextStyleTableRecord>(db.peek(styleId));
  // Unlike the overload above, which accepts a null style, an unknown style name is an error here.
  if (!style) return ErrorStatus::eKeyNotFound;

  // Group 40 wins over the style's fixed size, which wins over TEXTSIZE.
  double height = style->textSize() > 0 ? style->textSize() : db.header().real("TEXTSIZE", 2.5);
  if (const TypedValue* v = findGroup(entity, 40)) height = v->real();
  double widthFactor = style->widthFactor();
  if (const TypedValue* v = findGroup(entity, 41)) widthFactor = v->real();
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(height > 0) || !(widthFactor > 0)) return ErrorStatus::eInvalidInput;

  // The angle reaches std::tan unconverted, so group 51 is read in radians here.
  const TypedValue* oblique = findGroup(entity, 51);
  out = slantedBox(string->str(), height, widthFactor, style,
                   oblique ? oblique->real() : style->obliqueAngle());
  return ErrorStatus::eOk;
}

}  // namespace host::db
