#include "runtime/text_style_helpers.h"

#include <memory>

#include "host/base/abort.h"
#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/text_box.h"
#include "host/db/text_style_table_record.h"
#include "host/db/true_type_font.h"
#include "host/db/typed_value.h"
#include "host/editor/session.h"
#include "host/os/font_file.h"
#include "host/os/paths.h"
#include "host/ui/list_controls.h"
#include "runtime/entity_helpers.h"
#include "runtime/font_combos.h"
#include "rxStringList.h"
#include "rxSymbolTables.h"

namespace {

using host::ErrorStatus;
using host::db::Database;

struct StyleValues {
  std::string font, bigFont;
  std::string face;  // a TrueType face, in place of the font
  double height = 0, widthFactor = 1, oblique = 0;
  int generation = 0;
  bool vertical = false;
};

ErrorStatus makeCurrent(const std::string& name) {
  auto& session = host::editor::Session::current();
  return session.sysvars().set(session.currentDocument(), "TEXTSTYLE",
                               host::db::TypedValue(host::editor::RTSTR, name));
}

// Selects the style, making it first from `values` when the drawing has none of that name.
ErrorStatus createOrSelect(const std::string& name, const StyleValues& values) {
  Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return ErrorStatus::eNoDatabase;
  if (!db->findRecord(Database::kTextStyleTable, name).isNull()) {
    makeCurrent(name);
    return ErrorStatus::eOk;
  }
  auto record = std::make_unique<host::db::TextStyleTableRecord>();
  if (ErrorStatus es = record->setName(name); es != ErrorStatus::eOk) return es;
  record->setFileName(values.font);
  if (!values.face.empty()) qv::setTrueTypeFace(*record, values.face);
  record->setBigFontFileName(values.bigFont);
  if (ErrorStatus es = record->setTextSize(values.height); es != ErrorStatus::eOk) return es;
  if (ErrorStatus es = record->setWidthFactor(values.widthFactor); es != ErrorStatus::eOk)
    return es;
  record->setObliqueAngle(values.oblique);
  record->setGeneration(values.generation);
  record->setIsVertical(values.vertical);
  if (host::db::addRecordTo(*db, db->textStyleTableId(), std::move(record)).isNull())
    return ErrorStatus::eInvalidInput;
  makeCurrent(name);
  return ErrorStatus::eOk;
}

// A failed close leaves the drawing in a state no command may go on from.
void closeOrAbort(host::db::DbObject& object) {
  if (ErrorStatus es = object.close(); es != ErrorStatus::eOk)
    host::hostAbort("더 이상 작업을 진행할 수 없습니다. 에러: " + std::to_string(int(es)));
}

// Sets the style's fixed height and width factor where they differ; false when one is refused.
bool setStyleSize(Database& db, host::db::ObjectId id, double height, double widthFactor) {
  host::db::TextStyleTableRecord* style = nullptr;
  if (db.open(style, id, host::db::OpenMode::kForWrite) != ErrorStatus::eOk) return false;
  bool ok = true;
  if (style->textSize() != height) ok = style->setTextSize(height) == ErrorStatus::eOk;
  if (ok && style->widthFactor() != widthFactor)
    ok = style->setWidthFactor(widthFactor) == ErrorStatus::eOk;
  closeOrAbort(*style);
  return ok;
}

}  // namespace

namespace qv {

int textGenerationFlags(int flagA, int flagB) {
  int flags = 0;
  if (flagA == 1) flags |= host::db::TextStyleTableRecord::kUpsideDown;
  if (flagB == 1) flags |= host::db::TextStyleTableRecord::kBackward;
  return flags;
}

void setTrueTypeFace(host::db::TextStyleTableRecord& style, const std::string& face) {
  const FaceStyle regular = RegularFaceStyle(face);
  style.setFileName(host::os::fontFileNameOfFace(face));
  host::db::setTrueTypeFont(style, {face, false, false, regular.charset, regular.pitchAndFamily});
}

}  // namespace qv

ErrorStatus CreateFontTextStyle(const std::string& font, const std::string& bigFont, double height,
                                double widthFactor, double obliqueDegrees, int flagA, int flagB,
                                int vertical) {
  const std::string name = host::os::fileTitle(bigFont.empty() ? font : bigFont);
  StyleValues values;
  if (host::sameIgnoringAsciiCase(host::os::fileExtension(font), ".shx"))
    values.font = font;
  else
    values.face = font;
  values.bigFont = bigFont;
  values.height = height;
  values.widthFactor = widthFactor;
  values.oblique = DegreesToRadians(obliqueDegrees);
  values.generation = qv::textGenerationFlags(flagA, flagB);
  values.vertical = vertical != 0;
  return createOrSelect(name, values);
}

ErrorStatus CreateTextStyle(const std::string& name, const std::string& font,
                            const std::string& bigFont) {
  StyleValues values;
  values.font = font;
  values.bigFont = bigFont;
  return createOrSelect(name, values);
}

host::db::ObjectId FindTextStyleId(const std::string& name) {
  Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return {};
  return db->findRecord(Database::kTextStyleTable, name);
}

double TextStyleFixedHeight(const std::string& name) {
  auto& session = host::editor::Session::current();
  const Database* db = session.workingDatabase();
  if (!db) return 0;
  const std::string style =
      name.empty() ? session.sysvars().getString(session.currentDocument(), "TEXTSTYLE", "") : name;
  const auto* record = host::db::objectCast<host::db::TextStyleTableRecord>(
      db->peek(db->findRecord(Database::kTextStyleTable, style)));
  return record && record->textSize() > 0 ? record->textSize() : 0;
}

void AddTextStyleNames(host::ui::ComboBox& combo) {
  RxSortedStringList styles(0);
  rxListTextStyleNames(styles);
  for (const std::string& name : styles.ToVector())
    combo.addString(name);
}

int SetTextStyleSize(const std::string& text, double height, double widthFactor,
                     host::geom::Point3d& lowerLeft, host::geom::Point3d& upperRight) {
  auto& session = host::editor::Session::current();
  Database* db = session.workingDatabase();
  if (!db) return 0;
  const host::db::ObjectId id = db->findRecord(
      Database::kTextStyleTable,
      session.sysvars().getString(session.currentDocument(), "TEXTSTYLE", "Standard"));
  const auto* current = dynamic_cast<const host::db::TextStyleTableRecord*>(db->peek(id));
  if (!current) return 0;
  const double oldHeight = current->textSize(), oldWidth = current->widthFactor();

  host::db::TextBox box;
  const bool measured = setStyleSize(*db, id, height, widthFactor) &&
                        host::db::textBox(*db, {{0, "TEXT"}, {1, text}}, box) == ErrorStatus::eOk;
  // The style gets its own size back whatever the measure gave.
  if (oldHeight != height || oldWidth != widthFactor) setStyleSize(*db, id, oldHeight, oldWidth);
  if (!measured) return 0;
  lowerLeft = box.lowerLeft;
  upperRight = box.upperRight;
  return 1;
}
