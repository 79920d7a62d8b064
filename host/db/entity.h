// The base of drawable objects: layer, colour, linetype, linetype scale, visibility,
// transforms, extents and explode.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/db/object.h"
#include "host/geom/extents.h"
#include "host/geom/matrix.h"

namespace host::db {

// Colour indexes: 0 BYBLOCK, 1-255 the palette, 256 BYLAYER.
inline constexpr int kColorByBlock = 0;
inline constexpr int kColorByLayer = 256;

class Entity : public DbObject {
 public:
  Entity* asEntity() override { return this; }
  ObjectId layerId() const { return layer_; }
  std::string layer() const;  // the layer's name; "0" when unset
  ErrorStatus setLayer(ObjectId layer);
  ErrorStatus setLayer(std::string_view name);  // the layer must exist in the entity's database
  int colorIndex() const { return color_; }
  ErrorStatus setColorIndex(int color);  // 0..256; anything else eInvalidColor
  ObjectId linetypeId() const { return linetype_; }
  std::string linetype() const;  // "BYLAYER" when unset
  ErrorStatus setLinetype(ObjectId linetype);
  ErrorStatus setLinetype(std::string_view name);
  double linetypeScale() const { return sparse_.get().ltscale; }
  ErrorStatus setLinetypeScale(double scale);
  bool isVisible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  int lineWeight() const { return lineweight_; }  // -1 BYLAYER (the default)
  // Any number is taken as the nearest lineweight the host knows (line_weight.h).
  void setLineWeight(int lw);
  // A true colour (0xRRGGBB, group 420) files of R2004 and later give beside the index; -1 none.
  int trueColor() const { return sparse_.get().trueColor; }
  void setTrueColor(int rgb) {
    sparse_.change([rgb](Sparse& s) { s.trueColor = rgb < 0 ? -1 : (rgb & 0xFFFFFF); });
  }
  // Transparency as files write it (group 440); -1 BYLAYER (the default).
  int transparency() const { return sparse_.get().transparency; }
  void setTransparency(int value) {
    sparse_.change([value](Sparse& s) { s.transparency = value; });
  }

  // Layer, colour and linetype from the database's current settings (CLAYER, CECOLOR,
  // CELTYPE, CELTSCALE).
  void setDatabaseDefaults(Database& db);

  // Paper-space entities carry group 67 = 1.
  bool inPaperSpace() const { return paperSpace_; }
  void setPaperSpace(bool ps) { paperSpace_ = ps; }

  virtual ErrorStatus transformBy(const geom::Matrix3d& m) = 0;
  // World extents; eInvalidInput/false when the entity has none (an empty text).
  virtual bool extents(geom::Extents3d& out) const = 0;
  // The pieces the host explodes this kind into (new objects, not in a database); eNotApplicable
  // for kinds the host does not explode.
  virtual ErrorStatus explode(std::vector<std::unique_ptr<Entity>>& pieces) const;
  // True when the entity's geometry meets the rectangle (crossing selection); the default
  // tests the extents.
  virtual bool crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const;

  const FieldTable& fieldTable() const override;
  void dxfOutFields(DxfFiler& filer) const override;
  void dxfInFields(DxfFiler& filer) override;

  // The subclass table of this kind (without the common entity groups).
  virtual const FieldTable& kindFields() const = 0;

  // Copies the common properties to a piece made by explode or offset.
  void copyPropertiesTo(Entity& other) const;

 protected:
  Entity() = default;
  Entity(const Entity&) = default;
  bool keepsOpenedState() const override { return true; }

  // Thickness and extrusion direction for the kinds that have them (lines, arcs, circles,
  // texts, inserts, polylines): kept with the other properties most entities leave alone.
  double sparseThickness() const { return sparse_.get().thickness; }
  void setSparseThickness(double t) {
    sparse_.change([t](Sparse& s) { s.thickness = t; });
  }
  geom::Vector3d sparseNormal() const { return sparse_.get().normal; }
  void setSparseNormal(const geom::Vector3d& n) {
    sparse_.change([&n](Sparse& s) { s.normal = n; });
  }

 private:
  friend const FieldTable& entityCommonFields();

  // What few entities set lives apart while it holds its defaults, so that the millions of
  // plain lines and arcs of a plan stay small.
  struct Sparse {
    double ltscale = 1.0;
    std::int32_t trueColor = -1;
    std::int32_t transparency = -1;
    double thickness = 0;
    geom::Vector3d normal{0, 0, 1};
    bool operator==(const Sparse&) const = default;
  };
  class SparseBox {
   public:
    SparseBox() = default;
    SparseBox(const SparseBox& other)
        : box_(other.box_ ? std::make_unique<Sparse>(*other.box_) : nullptr) {}
    SparseBox& operator=(const SparseBox& other) {
      box_ = other.box_ ? std::make_unique<Sparse>(*other.box_) : nullptr;
      return *this;
    }
    const Sparse& get() const {
      static const Sparse kDefaults;
      return box_ ? *box_ : kDefaults;
    }
    // Applies `edit` to the values; back to the defaults frees the box.
    template <class Edit>
    void change(Edit edit) {
      Sparse values = get();
      edit(values);
      if (values == Sparse{})
        box_.reset();
      else if (box_)
        *box_ = values;
      else
        box_ = std::make_unique<Sparse>(values);
    }

   private:
    std::unique_ptr<Sparse> box_;
  };

  ObjectId layer_;
  ObjectId linetype_;
  SparseBox sparse_;
  std::int16_t color_ = kColorByLayer;
  std::int16_t lineweight_ = -1;
  bool visible_ = true;
  bool paperSpace_ = false;
};

// The AcDbEntity groups shared by every entity (8 layer, 6 linetype, 62 colour, 48 scale,
// 60 visibility, 67 paper space, 370 line weight).
const FieldTable& entityCommonFields();

}  // namespace host::db
