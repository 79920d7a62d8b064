// CHANGE: a change point moves the nearer end of each line to it, makes each circle pass
// through it and places texts and inserts there (their style, height, rotation and text are
// asked); Properties changes colour, elevation, layer, linetype, linetype scale, lineweight
// and thickness. Every answer is taken before anything changes, so a cancelled or refused
// command leaves the drawing as it was.
#include <functional>
#include <optional>
#include <string>

#include "host/base/ascii_case.h"
#include "host/commands/edit_helpers.h"
#include "host/commands/settings_helpers.h"
#include "host/commands/transform_commands.h"
#include "host/commands/ucs_placement.h"
#include "host/db/arc.h"
#include "host/db/block_reference.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/filled_quad.h"
#include "host/db/hatch.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/point_entity.h"
#include "host/db/polyline.h"
#include "host/db/symbol_table.h"
#include "host/db/text.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/editor/sysvar_header_value.h"
#include "host/geom/angle.h"
#include "host/geom/ucs.h"

namespace host::commands {

namespace {

using db::ObjectId;
using geom::Point3d;
using Edit = std::function<void(db::Entity&)>;

db::Database& database() {
  return *editor::Session::current().workingDatabase();
}

// Applies the edits to every entity that opens for write.
void applyEdits(const std::vector<ObjectId>& ids, const std::vector<Edit>& edits) {
  for (ObjectId id : ids) {
    db::Entity* e = nullptr;
    if (database().open(e, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) continue;
    for (const Edit& edit : edits)
      edit(*e);
    e->close();
  }
}

const db::Entity* peekEntity(ObjectId id) {
  return db::objectCast<db::Entity>(database().peek(id));
}

// ---- properties ----

std::optional<double> thicknessOf(const db::Entity& e) {
  if (auto* l = dynamic_cast<const db::Line*>(&e)) return l->thickness();
  if (auto* c = dynamic_cast<const db::Circle*>(&e)) return c->thickness();
  if (auto* a = dynamic_cast<const db::Arc*>(&e)) return a->thickness();
  if (auto* p = dynamic_cast<const db::LwPolyline*>(&e)) return p->thickness();
  if (auto* p = dynamic_cast<const db::Polyline*>(&e)) return p->thickness();
  if (auto* q = dynamic_cast<const db::FilledQuad*>(&e)) return q->thickness();
  if (auto* t = dynamic_cast<const db::Text*>(&e)) return t->thickness();
  return std::nullopt;
}

void setThickness(db::Entity& e, double t) {
  if (auto* l = dynamic_cast<db::Line*>(&e)) l->setThickness(t);
  if (auto* c = dynamic_cast<db::Circle*>(&e)) c->setThickness(t);
  if (auto* a = dynamic_cast<db::Arc*>(&e)) a->setThickness(t);
  if (auto* p = dynamic_cast<db::LwPolyline*>(&e)) p->setThickness(t);
  if (auto* p = dynamic_cast<db::Polyline*>(&e)) p->setThickness(t);
  if (auto* q = dynamic_cast<db::FilledQuad*>(&e)) q->setThickness(t);
  if (auto* x = dynamic_cast<db::Text*>(&e)) x->setThickness(t);
}

// The elevation of flat entities; lines whose ends lie at other heights keep theirs.
void setElevation(db::Entity& e, double z) {
  auto at = [z](Point3d p) { return Point3d(p.x, p.y, z); };
  if (auto* l = dynamic_cast<db::Line*>(&e)) {
    if (l->startPoint().z != l->endPoint().z) return;
    l->setStartPoint(at(l->startPoint()));
    l->setEndPoint(at(l->endPoint()));
  } else if (auto* c = dynamic_cast<db::Circle*>(&e)) {
    c->setCenter(at(c->center()));
  } else if (auto* a = dynamic_cast<db::Arc*>(&e)) {
    a->setCenter(at(a->center()));
  } else if (auto* p = dynamic_cast<db::LwPolyline*>(&e)) {
    p->setElevation(z);
  } else if (auto* p = dynamic_cast<db::Polyline*>(&e)) {
    p->setElevation(z);
  } else if (auto* t = dynamic_cast<db::Text*>(&e)) {
    t->setPosition(at(t->position()));
    t->setAlignmentPoint(at(t->alignmentPoint()));
  } else if (auto* i = dynamic_cast<db::BlockReference*>(&e)) {
    i->setPosition(at(i->position()));
  } else if (auto* pt = dynamic_cast<db::PointEntity*>(&e)) {
    pt->setPosition(at(pt->position()));
  } else if (auto* h = dynamic_cast<db::Hatch*>(&e)) {
    h->setElevation(z);
  }
}

// A layer by name, made with the defaults when the drawing lacks it.
ObjectId layerNamed(const std::string& name) {
  db::Database& db = database();
  ObjectId id = db.findRecord(db::Database::kLayerTable, name);
  if (!id.isNull()) return id;
  auto layer = std::make_unique<db::LayerTableRecord>();
  if (layer->setName(name) != ErrorStatus::eOk) return {};
  layer->setLinetypeId(db.continuousLinetype());
  return db::addRecordTo(db, db.layerTableId(), std::move(layer));
}

// "0.25" (millimetres) or ByLayer, ByBlock, Default.
std::optional<int> parseLineweight(const std::string& text) {
  if (sameIgnoringAsciiCase(text, "bylayer")) return -1;
  if (sameIgnoringAsciiCase(text, "byblock")) return -2;
  if (sameIgnoringAsciiCase(text, "default")) return -3;
  double mm = 0;
  if (!editor::distof(text, 2, mm) || mm < 0 || mm > 2.11) return std::nullopt;
  return int(mm * 100 + 0.5);
}

// Asks `prompt` until `makeEdit` turns the answer into an edit; one it refuses (an empty edit)
// gets the message it sets. RTNONE for Enter.
template <class MakeEdit>
int askEdit(const std::string& prompt, MakeEdit makeEdit, std::vector<Edit>& edits) {
  for (;;) {
    std::string text;
    int rc = editor::getString(false, prompt, text);
    if (rc != RTNORM || text.empty()) return rc == RTNORM ? RTNONE : rc;
    std::string refusal;
    if (Edit edit = makeEdit(text, refusal)) {
      edits.push_back(std::move(edit));
      return RTNORM;
    }
    if (settings::refuseAnswer(refusal)) return RTERROR;
  }
}

// One property's prompt, answered into an edit; RTNONE leaves it unchanged.
int askProperty(const std::string& which, const db::Entity& first, std::vector<Edit>& edits) {
  using editor::getReal;
  if (which == "Color") {
    auto edit = [](const std::string& text, std::string& refusal) -> Edit {
      if (std::optional<int> color = editor::parseColorText(text))
        return [c = *color](db::Entity& e) { e.setColorIndex(c); };
      refusal = "\nInvalid color.";
      return nullptr;
    };
    return askEdit("\nEnter new color <" + editor::colorText(first.colorIndex()) + ">: ", edit,
                   edits);
  }
  if (which == "LAyer") {
    auto edit = [](const std::string& name, std::string& refusal) -> Edit {
      if (db::SymbolTableRecord::isValidName(name))
        return [name](db::Entity& e) {
          if (ObjectId layer = layerNamed(name)) e.setLayer(layer);
        };
      refusal = "\nInvalid layer name.";
      return nullptr;
    };
    return askEdit("\nEnter new layer name <" + first.layer() + ">: ", edit, edits);
  }
  if (which == "LType") {
    auto edit = [](const std::string& name, std::string& refusal) -> Edit {
      ObjectId lt = database().findRecord(db::Database::kLinetypeTable, name);
      if (!lt.isNull()) return [lt](db::Entity& e) { e.setLinetype(lt); };
      refusal = "\nLinetype " + name + " not found.  Use the LINETYPE command to load it.";
      return nullptr;
    };
    return askEdit("\nEnter new linetype name <" + first.linetype() + ">: ", edit, edits);
  }
  double value = 0;
  if (which == "ltScale") {
    editor::initGet(editor::kNoZero | editor::kNoNegative);
    int rc = getReal("\nSpecify new linetype scale <" + editor::rtos(first.linetypeScale()) + ">: ",
                     value);
    if (rc == RTNORM) edits.push_back([value](db::Entity& e) { e.setLinetypeScale(value); });
    return rc;
  }
  if (which == "Thickness") {
    int rc = getReal(
        "\nSpecify new thickness <" + editor::rtos(thicknessOf(first).value_or(0)) + ">: ", value);
    if (rc == RTNORM) edits.push_back([value](db::Entity& e) { setThickness(e, value); });
    return rc;
  }
  if (which == "Elev") {
    int rc = getReal(
        "\nSpecify new elevation <" + editor::rtos(referencePoint(first.objectId()).z) + ">: ",
        value);
    if (rc == RTNORM) edits.push_back([value](db::Entity& e) { setElevation(e, value); });
    return rc;
  }
  if (which == "LWeight") {
    auto edit = [](const std::string& text, std::string& refusal) -> Edit {
      if (std::optional<int> lw = parseLineweight(text))
        return [w = *lw](db::Entity& e) { e.setLineWeight(w); };
      refusal = "\nInvalid lineweight.";
      return nullptr;
    };
    return askEdit("\nEnter new lineweight <ByLayer>: ", edit, edits);
  }
  return RTNONE;
}

void changeProperties(const std::vector<ObjectId>& ids) {
  const db::Entity* first = peekEntity(ids.front());
  std::vector<Edit> edits;
  for (;;) {
    editor::initGet(0, "Color Elev LAyer LType ltScale LWeight Thickness");
    std::string which;
    int rc = editor::getKword(
        "\nEnter property to change [Color/Elev/LAyer/LType/ltScale/LWeight/Thickness]: ", which);
    if (rc == RTNONE || (rc == RTNORM && which.empty())) break;
    if (rc != RTNORM) return;
    rc = askProperty(which, *first, edits);
    if (rc != RTNORM && rc != RTNONE) return;
  }
  applyEdits(ids, edits);
}

// ---- change point ----

// A text's new place, style, height, rotation and text; Enter keeps each.
int askTextChange(ObjectId id, const Point3d* point, std::vector<std::pair<ObjectId, Edit>>& out) {
  const auto* t = db::objectCast<db::Text>(database().peek(id));
  Point3d at;
  bool move = point != nullptr;
  if (point) at = *point;
  if (!point) {
    int rc = editor::getPoint(nullptr, "\nSpecify new text insertion point <no change>: ", at);
    if (rc != RTNORM && rc != RTNONE) return rc;
    move = rc == RTNORM;
  }
  std::string style;
  ObjectId styleId;
  for (;;) {
    int rc = editor::getString(
        false, "\nEnter new text style <" + t->styleRef().name(&database()) + ">: ", style);
    if (rc != RTNORM) return rc;
    if (style.empty()) break;
    styleId = database().findRecord(db::Database::kTextStyleTable, style);
    if (!styleId.isNull()) break;
    if (settings::refuseAnswer("\nCannot find text style \"" + style + "\".")) return RTERROR;
  }
  double height = t->height(), rotation = worldAngleToUcs(t->rotation());
  editor::initGet(editor::kNoZero | editor::kNoNegative);
  int rc = editor::getDist(&at, "\nSpecify new height <" + editor::rtos(height) + ">: ", height);
  if (rc != RTNORM && rc != RTNONE) return rc;
  double newRotation = rotation;
  rc = editor::getAngle(
      &at, "\nSpecify new rotation angle <" + editor::angtos(rotation) + ">: ", newRotation);
  if (rc != RTNORM && rc != RTNONE) return rc;
  if (rc == RTNONE) newRotation = rotation;
  std::string text;
  rc = editor::getString(true, "\nEnter new text <" + t->textString() + ">: ", text);
  if (rc != RTNORM) return rc;
  const Point3d atWorld = ucsToWorld(at);
  const double worldRotation = ucsAngleToWorld(newRotation);
  out.push_back({id, [=](db::Entity& e) {
                   auto& x = static_cast<db::Text&>(e);
                   if (move) {
                     Point3d local = geom::wcsToOcs(atWorld, x.normal());
                     if (x.isDefaultAlignment())
                       x.setPosition(local);
                     else
                       x.setAlignmentPoint(local);
                   }
                   if (!styleId.isNull()) {
                     db::TextStyleRef ref;
                     ref.setId(styleId);
                     x.setStyleRef(ref);
                   }
                   x.setHeight(height);
                   x.setRotation(worldRotation);
                   if (!text.empty()) x.setTextString(text);
                 }});
  return RTNORM;
}

int askInsertChange(ObjectId id, const Point3d* point,
                    std::vector<std::pair<ObjectId, Edit>>& out) {
  const auto* insert = db::objectCast<db::BlockReference>(database().peek(id));
  Point3d at;
  bool move = point != nullptr;
  if (point) at = *point;
  if (!point) {
    int rc = editor::getPoint(nullptr, "\nSpecify new block insertion point <no change>: ", at);
    if (rc != RTNORM && rc != RTNONE) return rc;
    move = rc == RTNORM;
  }
  const double shown = worldAngleToUcs(insert->rotation());
  double rotation = shown;
  int rc = editor::getAngle(
      &at, "\nSpecify new block rotation angle <" + editor::angtos(rotation) + ">: ", rotation);
  if (rc != RTNORM && rc != RTNONE) return rc;
  if (rc == RTNONE) rotation = shown;
  Point3d from = geom::ocsToWcs(insert->position(), insert->normal());
  const Point3d atWorld = ucsToWorld(at);
  double turn = rotation - shown;
  out.push_back({id, [=](db::Entity& e) {
                   // The attributes move and turn with it.
                   Point3d to = move ? atWorld : from;
                   e.transformBy(geom::Matrix3d::translation(to - from) *
                                 geom::Matrix3d::rotation(turn, geom::Vector3d::zAxis(), from));
                 }});
  return RTNORM;
}

void changePoint(const std::vector<ObjectId>& ids, const Point3d* point) {
  std::vector<std::pair<ObjectId, Edit>> edits;
  for (ObjectId id : ids) {
    const db::Entity* e = peekEntity(id);
    if (dynamic_cast<const db::Text*>(e)) {
      if (askTextChange(id, point, edits) != RTNORM) return;
    } else if (dynamic_cast<const db::BlockReference*>(e)) {
      if (askInsertChange(id, point, edits) != RTNORM) return;
    } else if (point && dynamic_cast<const db::Line*>(e)) {
      Point3d p = ucsToWorld(*point);
      edits.push_back({id, [p](db::Entity& x) {
                         auto& l = static_cast<db::Line&>(x);
                         if (l.startPoint().distanceTo(p) < l.endPoint().distanceTo(p))
                           l.setStartPoint(p);
                         else
                           l.setEndPoint(p);
                       }});
    } else if (point && dynamic_cast<const db::Circle*>(e)) {
      Point3d p = ucsToWorld(*point);
      edits.push_back({id, [p](db::Entity& x) {
                         auto& c = static_cast<db::Circle&>(x);
                         Point3d center = geom::ocsToWcs(c.center(), c.normal());
                         double r = center.to2d().distanceTo(p.to2d());
                         if (r > 0) c.setRadius(r);
                       }});
    }
  }
  for (auto& [id, edit] : edits)
    applyEdits({id}, {edit});
}

}  // namespace

void changeCommand() {
  if (!editor::Session::current().workingDatabase()) return;
  std::vector<ObjectId> ids;
  if (!selectEditable(ids)) return;
  editor::initGet(0, "Properties");
  Point3d point;
  int rc = editor::getPoint(nullptr, "\nSpecify change point or [Properties]: ", point);
  if (rc == RTKWORD)
    changeProperties(ids);
  else if (rc == RTNORM)
    changePoint(ids, &point);
  else if (rc == RTNONE)
    changePoint(ids, nullptr);
}

}  // namespace host::commands
