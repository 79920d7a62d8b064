#include "host/db/dimension.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <variant>

#include "host/db/angle_field.h"
#include "host/db/block_table_record.h"
#include "host/db/entity_copy.h"
#include "host/geom/ucs.h"

namespace host::db {

namespace {

template <int Code>
Field pointField(const char* name, bool optional = false) {
  Field f;
  f.code = Code;
  f.name = name;
  f.get = [](const DbObject& o, const Database*) {
    return TypedValue(0, static_cast<const Dimension&>(o).point(Code));
  };
  f.set = [](DbObject& o, const TypedValue& v, Database*) {
    static_cast<Dimension&>(o).setPoint(Code, v.point());
  };
  if (optional)
    f.isDefault = [](const DbObject& o) {
      return static_cast<const Dimension&>(o).point(Code) == geom::Point3d();
    };
  return f;
}

constexpr int kTypeCount = 7;
constexpr int kAllTypes = kTypeCount;  // the table readers use: every subclass at once

}  // namespace

const FieldTable& dimensionFields(int type) {
  using D = Dimension;
  static const std::vector<FieldTable> tables = [] {
    Field typeAndFlags{70, "dimensionType",
                       [](const DbObject& o, const Database*) {
                         const auto& d = static_cast<const D&>(o);
                         return TypedValue(0, int(d.type_) | d.flags_);
                       },
                       [](DbObject& o, const TypedValue& v, Database*) {
                         auto& d = static_cast<D&>(o);
                         int value = int(v.integer());
                         int t = value & 31;
                         d.type_ = t < kTypeCount ? D::Type(t) : D::Type::kRotated;
                         d.flags_ = value & ~31;
                       },
                       nullptr};
    Field measurement{42, "measurement",
                      [](const DbObject& o, const Database*) {
                        return TypedValue(0, static_cast<const D&>(o).measurement());
                      },
                      [](DbObject&, const TypedValue&, Database*) {}, nullptr};
    // A dimension whose picture is not made yet has no block to name.
    Field blockName = recordField<&D::block_, Database::kBlockTable>(2, "blockName");
    blockName.isDefault = [](const DbObject& o) {
      return static_cast<const D&>(o).dimBlockName().empty();
    };
    Subclass common{"AcDbDimension",
                    {blockName, pointField<10>("definitionPoint"), pointField<11>("textPosition"),
                     pointField<12>("insertionPoint", true), typeAndFlags,
                     field<&D::attachment_>(71, "attachment"),
                     optionalField<&D::spacingStyle_>(72, "lineSpacingStyle"),
                     optionalField<&D::spacingFactor_>(41, "lineSpacingFactor"), measurement,
                     optionalField<&D::text_>(1, "textOverride"),
                     degreesField<&D::textRotation_>(53, "textRotation", true),
                     degreesField<&D::horizontal_>(51, "horizontalDirection", true),
                     optionalField<&D::normal_>(210, "normal"),
                     recordField<&D::style_, Database::kDimStyleTable>(3, "dimensionStyle")}};
    Field oblique = degreesField<&D::oblique_>(52, "oblique", true);
    Subclass rotatedAligned{"AcDbAlignedDimension",
                            {pointField<13>("xLine1Point"), pointField<14>("xLine2Point"),
                             degreesField<&D::rotation_>(50, "rotation"), oblique}};
    Subclass aligned{"AcDbAlignedDimension",
                     {pointField<13>("xLine1Point"), pointField<14>("xLine2Point"), oblique}};
    Subclass rotated{"AcDbRotatedDimension", {}};
    Subclass angular2{"AcDb2LineAngularDimension",
                      {pointField<13>("xLine1Start"), pointField<14>("xLine1End"),
                       pointField<15>("xLine2Start"), pointField<16>("arcPoint")}};
    Subclass diameter{
        "AcDbDiametricDimension",
        {pointField<15>("farChordPoint"), field<&D::leaderLength_>(40, "leaderLength")}};
    Subclass radius{"AcDbRadialDimension",
                    {pointField<15>("chordPoint"), field<&D::leaderLength_>(40, "leaderLength")}};
    Subclass angular3{"AcDb3PointAngularDimension",
                      {pointField<13>("xLine1Point"), pointField<14>("xLine2Point"),
                       pointField<15>("centerPoint")}};
    Subclass ordinate{"AcDbOrdinateDimension",
                      {pointField<13>("featurePoint"), pointField<14>("leaderEndPoint")}};
    return std::vector<FieldTable>{
        {common, rotatedAligned, rotated},
        {common, aligned},
        {common, angular2},
        {common, diameter},
        {common, radius},
        {common, angular3},
        {common, ordinate},
        {common, rotatedAligned, rotated, angular2, diameter, radius, angular3, ordinate}};
  }();
  return tables[type];
}

const FieldTable& Dimension::kindFields() const {
  return dimensionFields(int(type_));
}

void Dimension::dxfInFields(DxfFiler& filer) {
  // The type arrives in group 70, before the groups of its subclass: read with every
  // subclass known. Extended data passed along in the groups is kept too.
  TypedValues unknown;
  readFields({&entityCommonFields(), &dimensionFields(kAllTypes)}, *this, filer, &unknown);
  TypedValues xdataGroups;
  for (const TypedValue& v : unknown)
    if (v.code >= 1000) xdataGroups.push_back(v);
  if (!xdataGroups.empty()) xdata().mergeList(xdataGroups);
}

const char* Dimension::className() const {
  switch (type_) {
    case Type::kRotated:
      return "AcDbRotatedDimension";
    case Type::kAligned:
      return "AcDbAlignedDimension";
    case Type::kAngular2Line:
      return "AcDb2LineAngularDimension";
    case Type::kDiameter:
      return "AcDbDiametricDimension";
    case Type::kRadius:
      return "AcDbRadialDimension";
    case Type::kAngular3Point:
      return "AcDb3PointAngularDimension";
    case Type::kOrdinate:
      return "AcDbOrdinateDimension";
  }
  return "AcDbDimension";
}

geom::Point3d Dimension::point(int code) const {
  return code >= 10 && code <= 16 ? points_[code - 10] : geom::Point3d();
}

void Dimension::setPoint(int code, const geom::Point3d& p) {
  if (code >= 10 && code <= 16) points_[code - 10] = p;
}

std::vector<int> Dimension::usedPointCodes() const {
  switch (type_) {
    case Type::kRotated:
    case Type::kAligned:
      return {10, 11, 13, 14};
    case Type::kAngular2Line:
      return {10, 11, 13, 14, 15, 16};
    case Type::kDiameter:
    case Type::kRadius:
      return {10, 11, 15};
    case Type::kAngular3Point:
      return {10, 11, 13, 14, 15};
    case Type::kOrdinate:
      return {10, 11, 13, 14};
  }
  return {10, 11};
}

double Dimension::measurement() const {
  auto p = [&](int code) { return point(code); };
  switch (type_) {
    case Type::kRotated: {
      geom::Vector3d dir(std::cos(rotation_), std::sin(rotation_), 0);
      return std::abs((p(14) - p(13)).dot(dir));
    }
    case Type::kAligned:
      return p(13).distanceTo(p(14));
    case Type::kAngular2Line:
      // Between the directions of the two lines (13 to 14, 15 to 10).
      return geom::angleBetween((p(14) - p(13)).to2d(), (p(10) - p(15)).to2d());
    case Type::kDiameter:
    case Type::kRadius:
      return p(10).distanceTo(p(15));
    case Type::kAngular3Point:
      return geom::angleBetween((p(13) - p(15)).to2d(), (p(14) - p(15)).to2d());
    case Type::kOrdinate: {
      // Along the axes of the UCS it was made in, group 51 being minus their angle in the OCS.
      const geom::Vector3d d = geom::wcsToOcs(p(13) - p(10), normal_);
      const double a = -horizontal_;
      const double along = d.x * std::cos(a) + d.y * std::sin(a);
      const double across = d.y * std::cos(a) - d.x * std::sin(a);
      return std::abs((flags_ & kOrdinateX) ? along : across);
    }
  }
  return 0;
}

namespace {

// FNV-1a over the values a filer is given, leaving out some group codes.
class DigestFiler : public DxfFiler {
 public:
  DigestFiler(Database* db, std::vector<int> skipped) : db_(db), skipped_(std::move(skipped)) {}
  Kind kind() const override { return Kind::kDataList; }
  Database* database() const override { return db_; }
  void write(const TypedValue& v) override {
    for (int code : skipped_)
      if (v.code == code) return;
    add(&v.code, sizeof v.code);
    std::size_t index = v.value.index();
    add(&index, sizeof index);
    std::visit(
        [this](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Binary>) {
            add(x.data(), x.size());
          } else if constexpr (std::is_same_v<T, geom::Point3d>) {
            const double xyz[3] = {x.x, x.y, x.z};
            add(xyz, sizeof xyz);
          } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, std::int64_t>) {
            add(&x, sizeof x);
          } else if constexpr (std::is_same_v<T, Handle>) {
            add(&x.value, sizeof x.value);
          } else if constexpr (std::is_same_v<T, ObjectId>) {
            std::uint32_t slot = x.slot();
            add(&slot, sizeof slot);
          }
        },
        v.value);
  }
  bool next(TypedValue&) override { return false; }
  void pushBack(const TypedValue&) override {}
  std::uint64_t digest() const { return hash_; }

 private:
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
      hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
  }
  Database* db_;
  std::vector<int> skipped_;
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t Dimension::pictureInputs() const {
  DigestFiler digest(database(), {2, 42});
  writeFields(kindFields(), *this, digest);
  if (const TypedValues* acad = xdata().find("ACAD"))
    for (const TypedValue& v : *acad)
      digest.write(v);
  return digest.digest();
}

void Dimension::writeEnding(const DbObject* before) {
  auto* was = dynamic_cast<const Dimension*>(before);
  if (!was) return;
  std::uint64_t now = pictureInputs();
  if (now != drawnFrom_ && now != was->pictureInputs()) recomputeDimensionBlock();
}

void redrawDimensionsOfStyle(Database& db, ObjectId style) {
  for (std::uint32_t slot = 1; slot < db.slotCount(); ++slot) {
    auto* seen = dynamic_cast<const Dimension*>(db.peek(ObjectId(&db, slot)));
    if (!seen || seen->isErased() || seen->dimensionStyle() != style) continue;
    Dimension* d = nullptr;
    if (db.open(d, ObjectId(&db, slot), OpenMode::kForWrite) != ErrorStatus::eOk) continue;
    d->recomputeDimensionBlock();
    d->close();
  }
}

ErrorStatus Dimension::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  geom::Vector3d n = m.applyVector(normal_).normal();
  if (n.length() == 0) return ErrorStatus::eDegenerateGeometry;
  // 11 and 16 are in the OCS, the other points in world coordinates.
  for (int code = 10; code <= 16; ++code) {
    geom::Point3d& q = points_[code - 10];
    if (code == 11 || code == 16)
      q = geom::wcsToOcs(m.apply(geom::ocsToWcs(q, normal_)), n);
    else if (code != 12 || q != geom::Point3d())
      q = m.apply(q);
  }
  geom::Vector3d x = m.applyVector(
      geom::ocsToWcs(geom::Vector3d(std::cos(rotation_), std::sin(rotation_), 0), normal_));
  rotation_ = geom::normalizeAngle(geom::wcsToOcs(x, n).to2d().angle());
  // The UCS axes the dimension was made in turn with it: an ordinate measures along them, and
  // every dimension's text is level and readable in them.
  const geom::Vector3d h = m.applyVector(
      geom::ocsToWcs(geom::Vector3d(std::cos(-horizontal_), std::sin(-horizontal_), 0), normal_));
  horizontal_ = -std::remainder(geom::wcsToOcs(h, n).to2d().angle(), 2 * std::numbers::pi);
  if (std::abs(horizontal_) < 1e-12) horizontal_ = 0;
  leaderLength_ *= m.scale();
  normal_ = n;
  Database* db = database();
  if (!db || !(flags_ & kBlockOnlyThisDimension)) return ErrorStatus::eOk;
  auto* btr = dynamic_cast<const BlockTableRecord*>(db->peek(dimBlock()));
  if (!btr || !ownsPictureBlock(*btr)) return ErrorStatus::eOk;
  if (btr->pictureOf != objectId()) {
    BlockTableRecord* claimed = nullptr;
    if (db->open(claimed, dimBlock(), OpenMode::kForWrite) != ErrorStatus::eOk)
      return ErrorStatus::eOk;
    claimed->pictureOf = objectId();
    claimed->close();
  }
  for (ObjectId id : btr->entities()) {
    Entity* e = nullptr;
    if (db->open(e, id, OpenMode::kForWrite) != ErrorStatus::eOk) continue;
    e->transformBy(m);
    e->close();
  }
  // The picture moved with the points.
  drawnFrom_ = pictureInputs();
  return ErrorStatus::eOk;
}

bool Dimension::ownsPictureBlock(const BlockTableRecord& btr) const {
  const std::string& name = btr.name();
  if (name.size() < 2 || name[0] != '*' || (name[1] != 'D' && name[1] != 'd') ||
      !std::all_of(name.begin() + 2, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  if (btr.pictureOf.isNull() || btr.pictureOf == objectId()) return true;
  const Database* db = database();
  auto* other = db ? dynamic_cast<const Dimension*>(db->peek(btr.pictureOf)) : nullptr;
  return !other || other->isErased() || other->dimBlock() != btr.objectId();
}

bool Dimension::extents(geom::Extents3d& out) const {
  out = geom::Extents3d();
  if (const Database* db = database()) {
    if (auto* btr = dynamic_cast<const BlockTableRecord*>(db->peek(dimBlock()))) {
      for (ObjectId id : btr->entities()) {
        auto* e = dynamic_cast<const Entity*>(db->peek(id));
        geom::Extents3d box;
        if (e && !e->isErased() && e->extents(box)) out.addExtents(box);
      }
      if (!out.isEmpty()) return true;
    }
  }
  for (int code : usedPointCodes()) {
    geom::Point3d q = point(code);
    out.addPoint(code == 11 || code == 16 ? geom::ocsToWcs(q, normal_) : q);
  }
  return true;
}

bool Dimension::crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const {
  const Database* db = database();
  auto* btr = db ? dynamic_cast<const BlockTableRecord*>(db->peek(dimBlock())) : nullptr;
  bool pictured = false;
  if (btr) {
    for (ObjectId id : btr->entities()) {
      auto* e = dynamic_cast<const Entity*>(db->peek(id));
      if (!e || e->isErased()) continue;
      pictured = true;
      if (e->crossesRect(lo, hi)) return true;
    }
  }
  return !pictured && Entity::crossesRect(lo, hi);
}

ErrorStatus Dimension::explode(std::vector<std::unique_ptr<Entity>>& pieces) const {
  const Database* db = database();
  auto* btr = db ? dynamic_cast<const BlockTableRecord*>(db->peek(dimBlock())) : nullptr;
  if (!btr) return ErrorStatus::eNotApplicable;
  for (ObjectId id : btr->entities()) {
    auto* e = dynamic_cast<const Entity*>(db->peek(id));
    if (!e || e->isErased()) continue;
    appendTransformedCopies(*e, geom::Matrix3d::identity(), pieces);
  }
  return ErrorStatus::eOk;
}

void Dimension::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  Entity::remapReferences(map);
  if (!block_.id.isNull()) block_.id = map(block_.id);
  if (!style_.id.isNull()) style_.id = map(style_.id);
}

}  // namespace host::db
