#include "structure/list_table.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "host/commands/module_services.h"
#include "host/db/block_table_record.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/dim_style_table_record.h"
#include "host/db/dimension.h"
#include "host/db/line.h"
#include "host/db/text.h"
#include "host/db/trace.h"
#include "host/editor/prompts.h"
#include "host/geom/matrix.h"
#include "host/ui/host_dialogs.h"
#include "runtime/drawing_block.h"
#include "runtime/host_calls.h"
#include "rxCoordSystems.h"
#include "rxDatabase.h"
#include "structure/structure_list_ini.h"

namespace qv::structure {

namespace {

using host::ErrorStatus;
using host::db::Database;
using host::db::DimStyleTableRecord;
using host::db::TypedValue;

constexpr const char* kListDimStyle = "STRUCTURE_LIST";

// A style's value as the matching DIM variable takes it (records by name).
TypedValue asVariable(const Database& db, const TypedValue& v) {
  using host::editor::RTREAL;
  using host::editor::RTSHORT;
  using host::editor::RTSTR;
  if (v.isId()) return TypedValue(RTSTR, v.id().isNull() ? std::string() : db.recordName(v.id()));
  if (v.isDouble()) return TypedValue(RTREAL, v.real());
  if (v.isInt()) return TypedValue(RTSHORT, v.integer());
  return TypedValue(RTSTR, v.str());
}

// The current DIM variables into the record (references by name).
void takeCurrentDimVars(const Database& db, DimStyleTableRecord& style) {
  for (const host::db::DimVarSpec& spec : DimStyleTableRecord::variables()) {
    const TypedValue* v = db.header().find(spec.name);
    if (!v) continue;
    if (spec.defaultValue.isId()) {
      const bool textStyle = std::string_view(spec.name) == "DIMTXSTY";
      const host::db::ObjectId ref =
          v->str().empty()
              ? host::db::ObjectId()
              : db.findRecord(textStyle ? Database::kTextStyleTable : Database::kBlockTable,
                              v->str());
      style.set(spec.code, TypedValue(spec.code, ref));
    } else {
      style.set(spec.code, *v);
    }
  }
}

}  // namespace

bool StructureListTable::IsRatioTooSmall(double, double) {
  return true;
}

void StructureListTable::DrawTable(const Point3d&, const Point3d&) {}

void StructureListTable::OnRecordType(const std::string&) {}

bool StructureListTable::PickAreaAndDraw() {
  if (!ReadyToDraw()) return false;
  for (;;) {
    print("\nSelect the area to draw List.");
    Point3d first, second;
    if (host::editor::getPoint(nullptr, "\nFirst Corner : ", first) != host::RTNORM) return false;
    if (host::editor::getCorner(first, "\nSecond Corner : ", second) != host::RTNORM) return false;
    if (first.x > second.x) std::swap(first.x, second.x);
    if (first.y < second.y) std::swap(first.y, second.y);
    if (IsRatioTooSmall(second.x - first.x, first.y - second.y)) {
      host::ui::messageBox("The ratio of Width to Height is too small !!", {},
                           host::ui::MB_ICONERROR);
      continue;
    }
    DrawTable(first, second);
    return true;
  }
}

void StructureListTable::SplitRecord(const std::string& record) {
  for (std::string& field : fields)
    field.clear();
  const std::vector<std::string> pieces = splitRecordFields(record);
  for (std::size_t i = 0; i < pieces.size() && i < fields.size(); ++i) {
    fields[i] = pieces[i];
    if (i == 1) OnRecordType(fields[1]);
  }
}

const std::vector<std::string>& StructureListTable::Records(const char* section) const {
  auto it = records_.find(section);
  if (it != records_.end()) return it->second;
  std::string note;
  std::vector<std::string> records = readRecords(section, structureIniPath(), &note);
  if (!note.empty()) print("\n" + note);
  return records_.emplace(section, std::move(records)).first->second;
}

int StructureListTable::RecordCount(const char* section) const {
  return static_cast<int>(Records(section).size());
}

ErrorStatus StructureListTable::AppendToModelSpace(std::unique_ptr<host::db::Entity> entity,
                                                   host::db::ObjectId* id) {
  Database* db = rxWorkingDatabase();
  if (!db || !entity) return ErrorStatus::eNoDatabase;
  host::geom::Matrix3d toWorld;
  rxUcsToWcsMatrix(toWorld, db);
  if (!toWorld.isIdentity()) entity->transformBy(toWorld);
  host::db::ObjectId made;
  const ErrorStatus es = db->appendEntity(std::move(entity), made);
  if (id) *id = made;
  return es;
}

ErrorStatus StructureListTable::AppendWithColour(std::unique_ptr<host::db::Entity> entity,
                                                 int colour, host::db::ObjectId* id) {
  if (entity) entity->setColorIndex(colour);
  return AppendToModelSpace(std::move(entity), id);
}

namespace {

template <class T, class... Args>
std::unique_ptr<T> made(Args&&... args) {
  auto entity = std::make_unique<T>(std::forward<Args>(args)...);
  if (Database* db = rxWorkingDatabase()) entity->setDatabaseDefaults(*db);
  return entity;
}

}  // namespace

void StructureListTable::SetDefaults(host::db::Entity& entity) {
  if (Database* db = rxWorkingDatabase()) entity.setDatabaseDefaults(*db);
}

void StructureListTable::DrawLine(const Point3d& from, const Point3d& to, int colour) {
  AppendWithColour(made<host::db::Line>(from, to), colour);
}

void StructureListTable::DrawCircle(const Point3d& centre, double radius, int colour) {
  AppendWithColour(made<host::db::Circle>(centre, radius), colour);
}

void StructureListTable::DrawRectangle(const Point3d& c1, const Point3d& c2, int colour) {
  const Point3d a = c1, b(c1.x, c2.y, c1.z), c = c2, d(c2.x, c1.y, c2.z);
  DrawLine(a, b, colour);
  DrawLine(b, c, colour);
  DrawLine(c, d, colour);
  DrawLine(d, a, colour);
}

void StructureListTable::DrawParallelLines(const Point3d& start, bool horizontal, double length,
                                           int count, double spacing) {
  for (int i = 0; i < count; ++i) {
    if (horizontal) {
      const double y = start.y - i * spacing;
      DrawLine(Point3d(start.x, y, 0), Point3d(start.x + length, y, 0), 5);
    } else {
      const double x = start.x + i * spacing;
      DrawLine(Point3d(x, start.y, 0), Point3d(x, start.y - length, 0), 5);
    }
  }
}

std::unique_ptr<host::db::Line> StructureListTable::CopyLineMoved(const host::db::Entity& line,
                                                                  int i, int j, double step) {
  if (i != 0 && j != 0) return nullptr;
  const auto* source = dynamic_cast<const host::db::Line*>(&line);
  if (!source) return nullptr;
  std::unique_ptr<host::db::Line> copy(static_cast<host::db::Line*>(source->clone().release()));
  const host::geom::Vector3d by(i * step, j * step, 0);
  copy->setStartPoint(copy->startPoint() + by);
  copy->setEndPoint(copy->endPoint() + by);
  return copy;
}

void StructureListTable::DrawBar(const Point3d& from, const Point3d& to, double width) {
  Point3d corners[4];
  const double half = width / 2;
  if (from.x != to.x) {
    const double a = std::atan((to.y - from.y) / (to.x - from.x));
    const double dx = half * std::cos(a + std::numbers::pi / 2);
    const double dy = half * std::sin(a + std::numbers::pi / 2);
    corners[0] = Point3d(from.x + dx, from.y + dy, from.z);
    corners[1] = Point3d(from.x - dx, from.y - dy, from.z);
    corners[2] = Point3d(to.x + dx, to.y + dy, to.z);
    corners[3] = Point3d(to.x - dx, to.y - dy, to.z);
  } else if (from.y != to.y) {
    corners[0] = Point3d(from.x - half, from.y, from.z);
    corners[1] = Point3d(from.x + half, from.y, from.z);
    corners[2] = Point3d(to.x - half, to.y, to.z);
    corners[3] = Point3d(to.x + half, to.y, to.z);
  } else {
    return;
  }
  AppendToModelSpace(made<host::db::Trace>(corners[0], corners[1], corners[2], corners[3]));
}

void StructureListTable::SetUpListDimStyle(const Point3d& c1, const Point3d& c2) {
  Database* db = rxWorkingDatabase();
  if (!db) return;
  auto record = std::make_unique<DimStyleTableRecord>();
  takeCurrentDimVars(*db, *record);
  const double scale = rows > 0 ? (c1.y - c2.y) / rows * 0.1 : 1;
  const std::pair<const char*, double> values[] = {
      {"DIMSCALE", scale},
      {"DIMSD1", 0},
      {"DIMSD2", 0},
      {"DIMSE1", 0},
      {"DIMSE2", 0},
      {"DIMUPT", 0},
      {"DIMTAD", 1},
      {"DIMTIH", 0},
      {"DIMEXO", 0.12},
      {"DIMASZ", 0.1},
      {"DIMTXT", 0.3},
      // The gap and the extension beyond the line in proportion to the text, so that a width
      // dimension above a section stays clear of the member name over it.
      {"DIMGAP", 0.09},
      {"DIMEXE", 0.18},
  };
  for (const auto& [name, value] : values) {
    const host::db::DimVarSpec* spec = DimStyleTableRecord::findVariable(name);
    if (!spec) continue;
    if (spec->defaultValue.isDouble())
      record->set(spec->code, TypedValue(spec->code, value));
    else
      record->set(spec->code, TypedValue(spec->code, static_cast<int>(value)));
  }
  // A table drawn again takes the style's new values.
  host::db::ObjectId id = db->findRecord(Database::kDimStyleTable, kListDimStyle);
  if (id.isNull()) {
    record->setName(kListDimStyle);
    id = host::db::addRecordTo(*db, db->dimStyleTableId(), std::move(record));
    if (id.isNull()) return;
  } else {
    DimStyleTableRecord* style = nullptr;
    if (db->open(style, id, host::db::OpenMode::kForWrite) != ErrorStatus::eOk) return;
    for (const host::db::DimVarSpec& spec : DimStyleTableRecord::variables())
      if (const TypedValue* v = record->get(spec.code)) style->set(spec.code, *v);
    style->close();
  }
  dimStyleId = id;
  const auto* style = dynamic_cast<const DimStyleTableRecord*>(db->peek(id));
  if (!style) return;
  for (const host::db::DimVarSpec& spec : DimStyleTableRecord::variables()) {
    const TypedValue* v = style->get(spec.code);
    if (!v || !db->header().find(spec.name)) continue;
    host::commands::settings::setVar(spec.name, asVariable(*db, *v), true);
  }
  host::commands::settings::setVar(
      "DIMSTYLE", TypedValue(host::editor::RTSTR, std::string(kListDimStyle)), true);
}

ErrorStatus StructureListTable::GetFontStyleId(host::db::ObjectId& id) const {
  Database* db = rxWorkingDatabase();
  if (!db) return ErrorStatus::eNoDatabase;
  const host::db::ObjectId found = db->findRecord(Database::kTextStyleTable, fontStyle);
  if (found.isNull()) return ErrorStatus::eKeyNotFound;
  id = found;
  return ErrorStatus::eOk;
}

void StructureListTable::DrawCentredText(const Point3d& at, const std::string& text, double height,
                                         int colour) {
  // An empty field makes no text: an entity of no length that shows nothing.
  if (text.empty()) return;
  auto entity = made<host::db::Text>();
  host::db::ObjectId style;
  if (GetFontStyleId(style) == ErrorStatus::eOk) entity->setTextStyle(style);
  entity->setTextString(text);
  entity->setHeight(height);
  entity->setRotation(0);
  entity->setHorizontalMode(host::db::TextHorzMode::kMiddle);
  entity->setVerticalMode(host::db::TextVertMode::kTop);
  entity->setPosition(at);
  entity->setAlignmentPoint(at);
  AppendWithColour(std::move(entity), colour);
}

void StructureListTable::DrawRotatedDimension(const Point3d& xLine1, const Point3d& xLine2,
                                              const Point3d& dimLine, double rotation,
                                              const std::string& text, int colour) {
  Database* db = rxWorkingDatabase();
  if (!db) return;
  auto d = made<host::db::Dimension>(host::db::Dimension::Type::kRotated);
  d->setPoint(13, xLine1);
  d->setPoint(14, xLine2);
  d->setPoint(10, dimLine);
  d->setRotation(rotation);
  d->setTextOverride(text);
  if (!dimStyleId.isNull()) d->setDimensionStyle(dimStyleId);
  host::db::ObjectId id;
  if (AppendWithColour(std::move(d), colour, &id) != ErrorStatus::eOk) return;
  host::db::Dimension* open = nullptr;
  if (db->open(open, id, host::db::OpenMode::kForWrite) != ErrorStatus::eOk) return;
  host::commands::applyCurrentStyle(*open);
  open->recomputeDimensionBlock();
  open->close();
}

void StructureListTable::InsertDetail(const std::string& drawing, const Point3d& at, double scale) {
  const std::filesystem::path folder = structureLibraryFolder();
  if (folder.empty()) return;
  command({word("INSERT"), word((folder / drawing).string()), ucsAt(at), number(scale), word(""),
           word("")},
          Snaps::kOff);
}

double StructureListTable::ScaleWithinRoom(const std::string& drawing, double scale,
                                           const DetailRoom& room) {
  const std::filesystem::path folder = structureLibraryFolder();
  Database* db = rxWorkingDatabase();
  if (folder.empty() || !db) return scale;
  // The block INSERT will take: defined from the file now, or the drawing's own of that name.
  const host::db::ObjectId block = blockFromDrawingFile((folder / drawing).string());
  const auto* record =
      block.isNull() ? nullptr : host::db::objectCast<host::db::BlockTableRecord>(db->peek(block));
  const std::optional<host::geom::Extents3d> box =
      record ? host::db::entityExtents(*db, block) : std::nullopt;
  if (!box) return scale;
  const Point3d base = record->origin();
  // Each side the drawing reaches from its base point bounds the scale.
  auto bound = [&scale](double reach, double space) {
    if (reach > 0) scale = std::min(scale, std::max(0.0, space) / reach);
  };
  bound(base.x - box->min().x, room.left);
  bound(box->max().x - base.x, room.right);
  bound(base.y - box->min().y, room.below);
  bound(box->max().y - base.y, room.above);
  return scale;
}

}  // namespace qv::structure
