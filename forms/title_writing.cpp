#include "forms/title_writing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "forms/borderix_dialog.h"
#include "forms/form_box_file.h"
#include "forms/title_text_style.h"
#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/spatial_index.h"
#include "host/db/text.h"
#include "host/db/text_style_table_record.h"
#include "host/db/true_type_font.h"
#include "host/editor/session.h"
#include "host/os/font_file.h"
#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/text_style_helpers.h"

namespace qv::forms {

using host::geom::Point3d;

namespace {

bool isShapeFont(const std::string& font) {
  return host::sameIgnoringAsciiCase(host::os::fileExtension(font), ".shx");
}

// A style made for a face records the face's file and the face beside it. One that names the
// face itself as its file (made before) gets the face's file, and the face where it has none.
void recordTrueTypeFace(const std::string& font) {
  if (font.empty() || isShapeFont(font)) return;
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  const host::db::ObjectId id = FindTextStyleId(qv::sysString("TEXTSTYLE"));
  host::db::TextStyleTableRecord* style = nullptr;
  if (!db || id.isNull() ||
      db->open(style, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk)
    return;
  host::db::TrueTypeFont face;
  if (host::sameIgnoringAsciiCase(style->fileName(), font)) {
    if (host::db::trueTypeFontOf(*style, face))
      style->setFileName(host::os::fontFileNameOfFace(face.face));
    else
      qv::setTrueTypeFace(*style, font);
  }
  style->close();
}

}  // namespace

TitlePlacement placeTitle(const Point3d& first, const Point3d& second, double tx, double ty) {
  const double w = std::abs(second.x - first.x);
  const Point3d middle{(first.x + second.x) / 2, (first.y + second.y) / 2,
                       (first.z + second.z) / 2};
  TitlePlacement p;
  p.fitted = tx >= w - ty;
  if (!p.fitted) {
    p.position = p.alignment = middle;
    return p;
  }
  p.horizontalMode = 5;
  p.verticalMode = 1;
  const double along = w / 2 - ty / 2;
  p.position = {middle.x - along, middle.y - ty / 2, middle.z};
  p.alignment = {middle.x + along, middle.y - ty / 2, middle.z};
  return p;
}

std::string titleText(const TitleField& field, const std::string& text, double scale) {
  if (field.code != kScaleField) return text;
  if (!(scale > 0)) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "1 / %g", scale);
  return buf;
}

void WriteAllTitles(CBorderixDlg& window, bool checkBoxes) {
  if (window.currentForm().empty()) return;
  reportFormBoxFile(window.currentForm());
  if (checkBoxes) {
    bool any = false;
    for (const TitleField& f : titleFields())
      any = any || window.fieldCheck(f.code);
    if (!any) {
      host::ui::messageBox("도면에 대한 글자들의 위치가 설정된게 하나도 없습니다.", {},
                           host::ui::MB_OK | host::ui::MB_ICONERROR);
      return;
    }
  }
  window.SaveDrawingInfo();
  static constexpr const char* kOrder[] = {"Project",  "Building",  "Title",   "Designer",
                                           "Approval", "Inspector", "Scale",   "Date",
                                           "DwgNo",    "SheetNo",   "ProjCode"};
  for (const char* key : kOrder)
    WriteFieldTitle(window, *titleFieldByKey(key));
}

void WriteFieldTitle(CBorderixDlg& window, const TitleField& field) {
  const std::string text = titleText(field, window.fieldText(field.code), window.Scale());
  if (text.empty()) return;
  Point3d first, second;
  if (!ReadFieldBox(window.currentForm(), window.Scale(), field.key, first, second)) return;
  const TitleTextStyle style = ReadTitleTextStyle(field.styleGroup);
  CreateFontTextStyle(style.font, style.bigFont, 0.0, 1.0, 0.0, 0, 0, 0);
  recordTrueTypeFace(style.font);
  SetCurrentLayer(style.layer.c_str(), static_cast<short>(style.color), "CONTINUOUS");
  WriteTitleText(text, first, second, style.height, style.width, window.Scale());
}

void WriteTitleText(const std::string& text, const Point3d& first, const Point3d& second,
                    double height, double widthFactor, double scale) {
  EraseTextsInBox(first, second);
  const double h = height * scale;
  Point3d lowerLeft, upperRight;
  if (!SetTextStyleSize(text, h, widthFactor, lowerLeft, upperRight)) {
    qv::print("글자 크기을 계산할 수 없어서 글자 쓰기가 취소 되었읍니다 !\n");
    return;
  }
  const TitlePlacement place = placeTitle(first, second, upperRight.x, upperRight.y);
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  auto entity = std::make_unique<host::db::Text>();
  entity->setDatabaseDefaults(*db);
  entity->setTextStyle(FindTextStyleId(qv::sysString("TEXTSTYLE")));
  entity->setTextString(text);
  entity->setHeight(h);
  entity->setHorizontalMode(host::db::TextHorzMode(place.horizontalMode));
  entity->setVerticalMode(host::db::TextVertMode(place.verticalMode));
  // Boxes are world points: the text stays in the world, whatever the current UCS.
  entity->setPosition(place.position);
  entity->setAlignmentPoint(place.alignment);
  entity->adjustAlignment();
  host::db::ObjectId id;
  if (AppendEntityToModelSpace(std::move(entity), id) != host::ErrorStatus::eOk)
    qv::print("Fail to create text entity.\n");
}

void EraseTextsInBox(const Point3d& first, const Point3d& second) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return;
  const host::geom::Point2d lo{std::min(first.x, second.x), std::min(first.y, second.y)};
  const host::geom::Point2d hi{std::max(first.x, second.x), std::max(first.y, second.y)};
  const auto inBox = [&](const Point3d& p) {
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
  };
  // A text's position and alignment point lie within its own extents: the texts in the box are
  // among those whose extents meet it.
  for (host::db::ObjectId id : db->spatialIndex().candidates(lo, hi)) {
    const auto* text = host::db::objectCast<host::db::Text>(db->peek(id));
    if (!text || text->isErased() || std::string_view(text->dxfName()) != "TEXT") continue;
    // A title centred in its box may start left of it (leading blanks, a text wider than its
    // measure): its alignment point is still the box's centre.
    if (!inBox(text->position()) && (text->isDefaultAlignment() || !inBox(text->alignmentPoint())))
      continue;
    host::db::Entity* open = nullptr;
    if (db->open(open, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) continue;
    open->erase();
    open->close();
  }
}

}  // namespace qv::forms
