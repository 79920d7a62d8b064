/*
 * Files a viewport's values, keeps its list of frozen layers, and moves or measures its frame on
 * paper. The list does not fit a table of single values, so it takes a path of its own:
 * dxfOutFields writes one group for each layer, while reading adds layers one at a time through
 * the field setter. restartFrozen_ links dxfInFields to that setter, telling it when a new list
 * begins.
 */
#include "host/db/viewport.h"

#include <algorithm>

#include "host/db/angle_field.h"
#include "host/db/field_splice.h"

namespace host::db {

const FieldTable& viewportFields() {
  auto frozenLayer = [](int code) {
    return Field{code, "frozenLayer",
                 [](const DbObject& o, const Database*) {
                   const auto& vp = static_cast<const Viewport&>(o);
                   // Gives the first layer alone, or a null id for an empty list, and uses code
                   // 341 for the 331 field too.
                   return TypedValue(341, vp.frozen_.empty() ? ObjectId() : vp.frozen_.front());
                 },
                 [](DbObject& o, const TypedValue& v, Database*) {
                   auto& vp = static_cast<Viewport&>(o);
                   // With A and B in the list, reading 341 C and then 331 D clears it at C and
                   // ends with C, D, because both fields share the one flag.
                   if (vp.restartFrozen_) {
                     vp.frozen_.clear();
                     vp.restartFrozen_ = false;
                   }
                   vp.freezeLayer(v.id());
                 },
                 [](const DbObject&) { return true; }};
  };
  static const FieldTable table{{"AcDbViewport",
                                 {field<&Viewport::center_>(10, "center"),
                                  field<&Viewport::width_>(40, "width"),
                                  field<&Viewport::height_>(41, "height"),
                                  field<&Viewport::status_>(68, "status"),
                                  field<&Viewport::number_>(69, "id"),
                                  field<&Viewport::viewCenter_>(12, "viewCenter"),
                                  field<&Viewport::snapBase_>(13, "snapBase"),
                                  field<&Viewport::snapSpacing_>(14, "snapSpacing"),
                                  field<&Viewport::gridSpacing_>(15, "gridSpacing"),
                                  field<&Viewport::viewDirection_>(16, "viewDirection"),
                                  field<&Viewport::viewTarget_>(17, "viewTarget"),
                                  field<&Viewport::lensLength_>(42, "lensLength"),
                                  field<&Viewport::frontClip_>(43, "frontClip"),
                                  field<&Viewport::backClip_>(44, "backClip"),
                                  field<&Viewport::viewHeight_>(45, "viewHeight"),
                                  degreesField<&Viewport::snapAngle_>(50, "snapAngle"),
                                  degreesField<&Viewport::twist_>(51, "twistAngle"),
                                  field<&Viewport::circleSides_>(72, "circleSides"),
                                  frozenLayer(341),
                                  frozenLayer(331),
                                  field<&Viewport::statusFlags_>(90, "statusFlags"),
                                  optionalField<&Viewport::renderMode_>(281, "renderMode")}}};
  return table;
}

const FieldTable& Viewport::kindFields() const {
  return viewportFields();
}

void Viewport::dxfOutFields(DxfFiler& filer) const {
  writeFields(entityCommonFields(), *this, filer);
  // Layers read from group 331 go out as 341 with the rest, in list order.
  writeFieldsSplicing(kindFields(), *this, filer, 341, [&] {
    for (ObjectId layer : frozen_)
      filer.write(341, layer);
  });
}

void Viewport::dxfInFields(DxfFiler& filer) {
  // The first frozen-layer group replaces the list; a list without one keeps it.
  restartFrozen_ = true;
  Entity::dxfInFields(filer);
  // Lowered even when no layer group came, so that a later set through the field adds to the list
  // and does not clear it.
  restartFrozen_ = false;
}

void Viewport::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  Entity::remapReferences(map);
  for (ObjectId& layer : frozen_)
    layer = map(layer);
}

bool Viewport::isLayerFrozen(ObjectId layer) const {
  return std::find(frozen_.begin(), frozen_.end(), layer) != frozen_.end();
}

void Viewport::freezeLayer(ObjectId layer) {
  // Null ids and repeats are ignored, so adding a layer twice leaves one entry for thawLayer to
  // take out.
  if (!layer.isNull() && !isLayerFrozen(layer)) frozen_.push_back(layer);
}

void Viewport::thawLayer(ObjectId layer) {
  std::erase(frozen_, layer);
}

ErrorStatus Viewport::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  // One factor scales both width and height, so uneven scaling is refused, before anything has
  // changed.
  if (!m.isUniformScaled()) return ErrorStatus::eNotApplicable;
  center_ = m.apply(center_);
  // The view height stays, so the scale shown follows the frame: a factor of 2 turns a 4 by 3
  // frame into 8 by 6 and doubles customScale().
  width_ *= m.scale();
  height_ *= m.scale();
  return ErrorStatus::eOk;
}

bool Viewport::extents(geom::Extents3d& out) const {
  // The box is flat, at the centre's z: a 4 by 2 frame centred on 5,5 spans 3,4 to 7,6.
  geom::Vector3d half{width_ / 2, height_ / 2, 0};
  out = geom::Extents3d(center_ - half, center_ + half);
  return true;
}

}  // namespace host::db
