#include "host/commands/insert_prompts.h"

#include <cmath>

#include "host/commands/attribute_dialog.h"
#include "host/commands/draw_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/db/attribute_definition.h"
#include "host/db/block_table_record.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

using editor::getInput;
using editor::initGet;
using geom::Point3d;

namespace {

// The scales from the insertion point to the opposite corner of a unit square.
int cornerScale(const Point3d& base, Placement& placement) {
  Point3d corner;
  int rc = editor::getCorner(base, "\nSpecify opposite corner: ", corner);
  if (rc != RTNORM) return rc;
  placement.scale.x = corner.x - base.x;
  placement.scale.y = corner.y - base.y;
  if (placement.scale.x == 0 || placement.scale.y == 0) return RTERROR;
  placement.scale.z = placement.scale.x;
  return RTNORM;
}

int askXyz(Placement& placement) {
  const char* prompts[] = {"\nSpecify X scale factor <1>: ", "\nSpecify Y scale factor <1>: ",
                           "\nSpecify Z scale factor <1>: "};
  double* values[] = {&placement.scale.x, &placement.scale.y, &placement.scale.z};
  for (int i = 0; i < 3; ++i) {
    initGet(editor::kNoZero);
    int rc = editor::getReal(prompts[i], *values[i]);
    if (rc == RTNONE)
      *values[i] = 1;
    else if (rc != RTNORM)
      return rc;
  }
  return RTNORM;
}

// X scale (a number, two points, Corner or XYZ) and Y scale, which defaults to X.
int askScale(const Point3d& base, Placement& placement) {
  double x = 1;
  initGet(editor::kNoZero, "Corner XYZ");
  int rc = editor::getDist(
      &base, "\nEnter X scale factor, specify opposite corner, or [Corner/XYZ] <1>: ", x);
  if (rc == RTKWORD) {
    std::string keyword;
    getInput(keyword);
    return keyword == "XYZ" ? askXyz(placement) : cornerScale(base, placement);
  }
  if (rc == RTNONE)
    x = 1;
  else if (rc != RTNORM)
    return rc;
  placement.scale = {x, x, x};
  double y = x;
  initGet(editor::kNoZero);
  rc = editor::getDist(&base, "\nEnter Y scale factor <use X scale factor>: ", y);
  if (rc == RTNORM)
    placement.scale.y = y;
  else if (rc != RTNONE)
    return rc;
  return RTNORM;
}

}  // namespace

int askPlacement(Placement& placement) {
  // Scale and rotation given ahead of the point are not asked again after it.
  bool scalePreset = false, rotationPreset = false;
  int rc;
  for (;;) {
    initGet(0, "Scale X Y Z Rotate PScale PX PY PZ PRotate");
    rc = editor::getPoint(
        nullptr, "\nSpecify insertion point or [Scale/X/Y/Z/Rotate/PScale/PX/PY/PZ/PRotate]: ",
        placement.position);
    if (rc != RTKWORD) break;
    std::string keyword;
    getInput(keyword);
    if (keyword.front() == 'P' && keyword.size() > 1) keyword.erase(0, 1);
    if (keyword == "Rotate") {
      rc = editor::getAngle(nullptr, "\nSpecify rotation angle <0>: ", placement.rotation);
      if (rc == RTNONE)
        placement.rotation = 0;
      else if (rc != RTNORM)
        return rc;
      rotationPreset = true;
      continue;
    }
    double factor = 1;
    std::string axis = keyword == "Scale" ? "scale factor for XYZ axes" : keyword + " scale factor";
    initGet(editor::kNoZero);
    rc = editor::getReal("\nSpecify " + axis + " <1>: ", factor);
    if (rc == RTNONE)
      factor = 1;
    else if (rc != RTNORM)
      return rc;
    if (keyword == "Scale")
      placement.scale = {factor, factor, factor};
    else if (keyword == "X")
      placement.scale.x = factor;
    else if (keyword == "Y")
      placement.scale.y = factor;
    else
      placement.scale.z = factor;
    scalePreset = true;
  }
  if (rc != RTNORM) return rc;
  const Point3d& base = placement.position;

  if (!scalePreset && (rc = askScale(base, placement)) != RTNORM) return rc;
  if (rotationPreset) return RTNORM;
  double angle = 0;
  rc = editor::getAngle(&base, "\nSpecify rotation angle <0>: ", angle);
  if (rc == RTNONE)
    angle = 0;
  else if (rc != RTNORM)
    return rc;
  placement.rotation = angle;
  return RTNORM;
}

int askAttributeValues(db::ObjectId block, std::vector<AttributeValue>& values) {
  editor::Session& session = editor::Session::current();
  const db::Database* db = block.database();
  auto* rec = db ? db::objectCast<db::BlockTableRecord>(db->peek(block)) : nullptr;
  if (!rec) return RTERROR;
  editor::Document* doc = session.currentDocument();
  bool ask = session.sysvars().getShort(doc, "ATTREQ", 1) != 0;
  bool dialog = session.sysvars().getShort(doc, "ATTDIA", 0) != 0;
  // The values still to ask: indexes into `values` with their prompts.
  std::vector<std::size_t> asked;
  std::vector<AttributeField> fields;
  for (db::ObjectId id : rec->entities()) {
    auto* def = db::objectCast<db::AttributeDefinition>(db->peek(id));
    if (!def || def->isErased() || def->isConstant()) continue;
    if (ask && !def->isPreset()) {
      asked.push_back(values.size());
      fields.push_back({def->prompt().empty() ? def->tag() : def->prompt(), def->defaultValue()});
    }
    values.push_back({id, def->defaultValue()});
  }
  if (fields.empty()) return RTNORM;
  if (dialog) {
    if (!editAttributesInDialog(db->recordName(block), fields)) return RTCAN;
  } else {
    session.print("\nEnter attribute values");
    for (AttributeField& f : fields) {
      std::string prompt = f.prompt;
      if (!f.value.empty()) prompt += " <" + f.value + ">";
      std::string typed;
      int rc = editor::getString(true, "\n" + prompt + ": ", typed);
      if (rc != RTNORM) return rc;
      if (!typed.empty()) f.value = typed;
    }
  }
  for (std::size_t i = 0; i < asked.size(); ++i)
    values[asked[i]].value = fields[i].value;
  return RTNORM;
}

db::ObjectId addBlockReference(std::unique_ptr<db::BlockReference> insert,
                               const std::vector<AttributeValue>& values) {
  db::ObjectId id = addFromUcs(std::move(insert));
  if (id.isNull() || values.empty()) return id;
  db::Database* db = id.database();
  db::BlockReference* ref = nullptr;
  if (db->open(ref, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) return id;
  const geom::Matrix3d placement = ref->blockTransform();
  for (const AttributeValue& v : values) {
    auto* def = db::objectCast<db::AttributeDefinition>(db->peek(v.definition));
    auto attribute = std::make_unique<db::AttributeReference>();
    attribute->setDatabaseDefaults(*db);
    if (def->layer() != "0") attribute->setLayer(def->layerId());
    attribute->setColorIndex(def->colorIndex() == 0 ? ref->colorIndex() : def->colorIndex());
    attribute->setPosition(def->position());
    attribute->setAlignmentPoint(def->alignmentPoint());
    attribute->setHeight(def->height());
    attribute->setRotation(def->rotation());
    attribute->setWidthFactor(def->widthFactor());
    attribute->setOblique(def->oblique());
    attribute->setTextStyle(def->textStyleId());
    attribute->setHorizontalMode(def->horizontalMode());
    attribute->setVerticalMode(def->verticalMode());
    attribute->setGenerationFlags(def->generationFlags());
    attribute->setNormal(def->normal());
    attribute->setTag(def->tag());
    attribute->setAttributeFlags(def->attributeFlags() & ~db::AttributeText::kPreset);
    attribute->setFieldLength(def->fieldLength());
    attribute->setValue(v.value);
    attribute->transformBy(placement);
    db::ObjectId attributeId;
    ref->appendAttribute(std::move(attribute), attributeId);
  }
  ref->close();
  return id;
}

}  // namespace host::commands
