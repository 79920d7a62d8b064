// Writing the editor's lines: new texts from a start point, the picked texts rewritten line by
// line, or the one picked text rewritten with further lines made below it.
#include <cmath>
#include <numbers>

#include "host/db/entity_data.h"
#include "host/db/mtext.h"
#include "host/db/ocs_transform.h"
#include "host/db/text.h"
#include "host/editor/coord_trans.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/text_style_helpers.h"
#include "rxDatabase.h"
#include "text/scribepad.h"

namespace qv::scribepad {

using host::db::TypedValue;
using host::db::TypedValues;

namespace {

bool blanksOnly(const std::string& line) {
  return line.find_first_not_of(' ') == std::string::npos;
}

// The lines from `first` on, placed from `base` `spacing` apart down from it (k from `k`);
// a line of blanks leaves its row empty. `base`, the down direction and the angle are taken in
// `frame`, and the texts lie in its plane.
void placeLines(const TextEditSettings& s, std::size_t first, const Point3d& base, double height,
                int k, const host::geom::CoordSystem& frame) {
  const double n = static_cast<double>(s.lines.size());
  double spacing = s.areaMode == 1 ? s.areaHeight / (n + 1) : s.lineSpacing;
  if (spacing == 0) spacing = 1.5 * height;
  double down = s.angle - 90;
  if (down < 0) down += 360;
  const host::geom::Vector3d normal = frame.zAxis();
  double rotation = DegreesToRadians(s.angle);
  if (!frame.isWorld()) {
    rotation += host::db::ocsAngleOf(frame.xAxis, normal);
    rotation = std::fmod(rotation, 2 * std::numbers::pi);
  }
  for (std::size_t i = first; i < s.lines.size(); ++i, ++k) {
    if (stopRequested()) return;
    if (blanksOnly(s.lines[i])) continue;
    const Point3d at = polar(base, DegreesToRadians(down), k * spacing);
    MakeText(s.lines[i], host::geom::wcsToOcs(frame.toWorld(at), normal), s.align, height,
             s.widthFactor, rotation, s.styleName, s.layerName, s.color, normal);
  }
}

void createTexts(TextEditSettings& s) {
  if (s.lines.empty()) return;
  Point3d p;
  if (host::editor::getPoint(nullptr, "\n시작점 : ", p) != host::RTNORM) {
    print("\nCancel..");
    return;
  }
  if (s.height == 0) s.height = 0.2;
  const double h = sysReal("DIMSCALE") * s.height;
  if (s.areaMode == 1) {
    if (s.align == 1) p.x += s.areaWidth / 2;
    if (s.align == 2) p.x += s.areaWidth;
    p.y -= h / 2;
  }
  placeLines(s, 0, p, h, s.areaMode == 1 ? 1 : 0, host::editor::currentUcs());
}

void rewriteTexts(TextEditSettings& s) {
  if (s.lines.empty()) {
    command({word("_ERASE"), selectionSet(s.selection), enter()});
    s.selection.clear();
    return;
  }
  std::int64_t count = 0;
  if (host::editor::ssLength(s.selection, count) != host::RTNORM) {
    print(" 선택 오류.\n");
    return;
  }
  std::size_t line = 0;
  for (const TextEditRecord& r : s.records) {
    const bool taken = line < s.lines.size();
    const std::string text = taken ? s.lines[line++] : std::string();
    if (taken && !blanksOnly(text))
      ChangeText(s, r.entity, text, r.text);
    else
      host::db::entdel(r.entity);
  }
}

void rewriteOneText(TextEditSettings& s) {
  std::int64_t count = 0;
  if (host::editor::ssLength(s.selection, count) != host::RTNORM || s.records.empty()) {
    print(" 선택 오류.\n");
    return;
  }
  const double scale = sysReal("LTSCALE");
  const TextEditRecord& r = s.records.front();
  const Point3d base = r.insertion;
  if (!s.lines.empty() && !blanksOnly(s.lines.front()))
    ChangeText(s, r.entity, s.lines.front(), r.text);
  else
    host::db::entdel(r.entity);
  if (s.lines.size() < 2) return;
  if (s.height == 0) s.height = 0.2;
  placeLines(s, 1, base, scale * s.height, 1, host::geom::CoordSystem::world());
}

}  // namespace

void WriteEditedTexts(TextEditSettings& s, TextEditMode mode) {
  if (mode == kCreate) createTexts(s);
  if (mode == kModifyMany) rewriteTexts(s);
  if (mode == kModifyOne) rewriteOneText(s);
  if (!s.selection.empty()) host::editor::ssFree(s.selection);
  s.selection.clear();
}

bool MakeText(const std::string& text, const Point3d& point, int align, double height,
              double widthFactor, double rotation, const std::string& styleName,
              const std::string& layerName, int color, const host::geom::Vector3d& normal) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  if (!db) {
    print("Unable to create text buffer.\n");
    return false;
  }
  // Aligned and fit texts need a second point the editor does not have: they are written
  // left-aligned; middle needs one point and is kept.
  if (align != 0 && align != 1 && align != 2 && align != 4) align = 0;
  TypedValues list{{0, "TEXT"},
                   {1, text},
                   {7, styleName},
                   {10, point},
                   {11, align != 0 ? point : Point3d()},
                   {40, height},
                   {41, widthFactor},
                   {50, rotation},
                   {71, 0},
                   {72, align},
                   {210, Point3d() + normal}};
  if (!layerName.empty()) list.push_back({8, layerName});
  if (color >= 0 && color <= 256) list.push_back({62, color});
  ObjectId id;
  if (host::db::entmake(*db, list, id) != host::ErrorStatus::eOk) {
    print("Unable to create text entity.\n");
    return false;
  }
  return true;
}

void ChangeText(const TextEditSettings& s, ObjectId entity, const std::string& text,
                const std::string& lineAsRead) {
  host::db::Entity* e = rxOpenEntity(entity, host::db::OpenMode::kForWrite);
  if (!e) return;
  const double scale = sysReal("LTSCALE");
  if (auto* t = host::db::objectCast<host::db::Text>(e)) {
    t->setTextString(text);
    if (s.apply.style) t->setTextStyle(FindTextStyleId(s.styleName));
    if (s.apply.angle) t->setRotation(DegreesToRadians(s.angle));
    if (s.apply.height) t->setHeight(scale * s.height);
    if (s.apply.width) t->setWidthFactor(s.widthFactor);
    if (s.apply.align) {
      // The point that anchored the text anchors it under the new alignment.
      if (t->horizontalMode() != host::db::TextHorzMode::kLeft) t->setPosition(t->alignmentPoint());
      if (s.align >= 0 && s.align <= 2)
        t->setHorizontalMode(static_cast<host::db::TextHorzMode>(s.align));
      t->setAlignmentPoint(t->position());
    }
    t->adjustAlignment();
  } else if (auto* m = host::db::objectCast<host::db::MText>(e)) {
    // An MTEXT whose line was not edited keeps its contents with their paragraphs.
    if (text != lineAsRead) m->setContents(text);
    if (s.apply.style) m->setTextStyle(FindTextStyleId(s.styleName));
    if (s.apply.angle) m->setRotation(DegreesToRadians(s.angle));
    if (s.apply.height) m->setTextHeight(scale * s.height);
  }
  if (s.apply.layer) e->setLayer(s.layerName);
  if (s.apply.color) e->setColorIndex(s.color);
  rxCloseObject(e);
}

}  // namespace qv::scribepad
