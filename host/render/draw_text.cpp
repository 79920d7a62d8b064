// TEXT, ATTRIB, ATTDEF and MTEXT.
#include <cmath>

#include "host/db/text.h"
#include "host/db/text_style_table_record.h"
#include "host/geom/angle.h"
#include "host/render/draw_kinds.h"
#include "host/render/text_codes.h"

namespace host::render {

namespace {

using HAlign = TextItem::HAlign;
using VAlign = TextItem::VAlign;

// The text style an entity names (group 7); null when the drawing has none of that name.
const db::TextStyleTableRecord* styleOf(const Painter& p, const EntityGroups& g) {
  const db::Database& db = p.database();
  return db::objectCast<db::TextStyleTableRecord>(
      db.peek(db.findRecord(db::Database::kTextStyleTable, g.has(7) ? g.str(7) : "STANDARD")));
}

// A single-line text from its groups: `valignCode` is 73 for TEXT and 74 for attributes.
void drawSingleLine(Painter& p, const db::Entity& e, const EntityGroups& g, const DrawState& s,
                    std::string content, int valignCode) {
  TextItem t;
  t.text = plainTextOfText(content);
  t.height = g.real(40, 1);
  t.rotation = geom::toRadians(g.real(50));
  t.widthFactor = g.real(41, 1);
  t.oblique = geom::toRadians(g.real(51));
  t.width = db::styleTextWidth(content, t.height, t.widthFactor, styleOf(p, g));
  geom::Point3d first = g.point(10);
  geom::Point3d second = g.point(11, first);
  int h = int(g.integer(72));
  int v = int(g.integer(valignCode));
  t.position = first.to2d();
  if (h == 3 || h == 5) {
    // Aligned and fit: the text runs from the first point to the second.
    geom::Vector2d run = second.to2d() - first.to2d();
    if (run.length() > 0) {
      t.rotation = run.angle();
      t.fitLength = run.length();
    }
  } else if (h == 4) {
    t.position = second.to2d();
    t.hAlign = HAlign::kCenter;
    t.vAlign = VAlign::kMiddle;
  } else if (h != 0 || v != 0) {
    t.position = second.to2d();
    t.hAlign = h == 1 ? HAlign::kCenter : h == 2 ? HAlign::kRight : HAlign::kLeft;
    t.vAlign = v == 1   ? VAlign::kBottom
               : v == 2 ? VAlign::kMiddle
               : v == 3 ? VAlign::kTop
                        : VAlign::kBaseline;
  }
  p.text(t, ocsMatrix(g.normal(), first.z), e, s);
}

}  // namespace

void drawText(Painter& p, const db::Entity& e, const EntityGroups& g, const DrawState& s) {
  bool attribute = std::string_view(e.dxfName()) == "ATTRIB";
  if (attribute && (g.integer(70) & 1)) return;  // invisible attribute
  drawSingleLine(p, e, g, s, g.str(1), attribute ? 74 : 73);
}

void drawAttributeDefinition(Painter& p, const db::Entity& e, const EntityGroups& g,
                             const DrawState& s) {
  // Definitions show their tag in the drawing; inside inserted blocks their ATTRIBs show.
  if (s.depth > 0 || (g.integer(70) & 1)) return;
  drawSingleLine(p, e, g, s, g.str(2), 74);
}

void drawMText(Painter& p, const db::Entity& e, const EntityGroups& g, const DrawState& s) {
  std::string content;
  for (const db::TypedValue& v : g.values())
    if (v.code == 3 && v.isString()) content += v.str();
  content += g.str(1);
  std::vector<std::string> lines = plainLinesOfMText(content);

  double height = g.real(40, 1);
  const db::TextStyleTableRecord* style = styleOf(p, g);
  double step = height * 5.0 / 3.0 * g.real(44, 1);
  int attachment = int(g.integer(71, 1));
  if (attachment < 1 || attachment > 9) attachment = 1;
  int column = (attachment - 1) % 3, row = (attachment - 1) / 3;
  double block = height + step * double(lines.size() - 1);
  double top = row == 0 ? 0 : row == 1 ? block / 2 : block;  // the block's top above the point

  geom::Point3d at = g.point(10);
  geom::Vector3d dir = g.point(11, {0, 0, 0}).asVector();
  geom::Vector3d normal = g.normal();
  // The direction is a world vector; without it the rotation turns the OCS X axis.
  double rotation = geom::toRadians(g.real(50));
  geom::Matrix3d toWorld = ocsMatrix(normal);
  geom::Matrix3d fromWorld = toWorld.inverse();
  if (dir.length() > 0) rotation = fromWorld.applyVector(dir).to2d().angle();
  geom::Point2d origin = fromWorld.apply(at).to2d();
  double elevation = fromWorld.apply(at).z;
  geom::Vector2d along{std::cos(rotation), std::sin(rotation)};

  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    TextItem t;
    t.text = lines[i];
    t.height = height;
    t.width = db::styleTextWidth(lines[i], height, 1.0, style);
    t.rotation = rotation;
    t.hAlign = column == 0 ? HAlign::kLeft : column == 1 ? HAlign::kCenter : HAlign::kRight;
    t.position = origin + along.perp() * (top - height - step * double(i));
    p.text(t, ocsMatrix(normal, elevation), e, s);
  }
}

}  // namespace host::render
