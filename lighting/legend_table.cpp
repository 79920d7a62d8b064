// The legend table: counting the symbol inserts, measuring the columns, drawing the heading,
// lines, texts and tagged samples as one undo step, and dragging the table into place.
#include "lighting/legend_table.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/mtext.h"
#include "host/db/text.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "host/geom/matrix.h"
#include "host/os/paths.h"
#include "lighting/lumark.h"
#include "lighting/qlm_settings.h"
#include "lighting/symbol_info_file.h"
#include "lighting/symbol_insertion.h"
#include "runtime/autoscale_mark.h"
#include "runtime/host_calls.h"
#include "runtime/selection_drag.h"
#include "runtime/text_style_helpers.h"
#include "runtime/undo_group.h"

namespace qv::lumark {

namespace {

using host::db::Database;
using host::db::ObjectId;
using host::geom::Point3d;

constexpr const char* kNoInserts = "\n<* !!! *> 삽입된 심볼이 하나도 없습니다.";
constexpr const char* kNoFont = "\n<*WARNING*> 해당 폰트가 없습니다. STANDARD로 작업합니다.";

Database* tableDatabase() {
  if (!host::editor::Session::exists()) return nullptr;
  return host::editor::Session::current().workingDatabase();
}

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// A text as the contents of a multiline text, its format characters escaped.
std::string mtextContents(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  return out;
}

struct Headings {
  const char *legend, *symbol, *name, *count, *remark;
};
constexpr Headings kKorean{"범례", "부호", "명칭", "수량", "비고"};
constexpr Headings kEnglish{"LEGEND", "SYMBOL", "NAME", "COUNT", "COMMENT"};

// Every entity drawn for the table goes into one selection set.
class TableSet {
 public:
  ~TableSet() {
    if (!name_.empty()) host::editor::ssFree(name_);
  }
  void add(ObjectId id) {
    if (id.isNull()) return;
    std::string made;
    host::editor::ssAdd(id, name_, made);
    if (name_.empty()) name_ = made;
  }
  const std::string& name() const { return name_; }
  // Turns everything drawn by `angle` about `base`.
  void turn(const Point3d& base, double angle) const {
    Database* db = tableDatabase();
    if (!db || angle == 0 || name_.empty()) return;
    const host::geom::Matrix3d m =
        host::geom::Matrix3d::rotation(angle, host::geom::Vector3d::zAxis(), base);
    for (ObjectId id : host::editor::selectionMembers(name_)) {
      host::db::Entity* entity = nullptr;
      if (db->open(entity, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) continue;
      entity->transformBy(m);
      entity->close();
    }
  }

 private:
  std::string name_;
};

// A width measured with `style`; a text that measures nothing in it is measured again in
// STANDARD, which the caller then uses, after the warning.
double measureOrStandard(const std::string& text, double height, std::string& style) {
  double width = MeasureTextWidth(text, height, style);
  if (width <= 0 && !text.empty() && upper(style) != "STANDARD") {
    print(kNoFont);
    style = "STANDARD";
    width = MeasureTextWidth(text, height, style);
  }
  return width;
}

}  // namespace

std::vector<SymbolCountRecord> countSymbolInserts(const std::vector<ObjectId>& inserts,
                                                  const std::vector<std::string>& files,
                                                  const std::string& folder, int& unreadable) {
  std::vector<SymbolCountRecord> records;
  unreadable = 0;
  Database* db = tableDatabase();
  if (!db) return records;
  const std::unordered_set<std::string> symbolFiles(files.begin(), files.end());
  std::unordered_map<std::string, std::size_t> byName;
  for (ObjectId id : inserts) {
    const auto* reference = dynamic_cast<const host::db::BlockReference*>(db->peek(id));
    if (!reference || reference->isErased()) {
      ++unreadable;
      continue;
    }
    if (const host::db::TypedValues* tag = reference->xdata().find(LegendSampleTag::kApplication))
      if (std::any_of(tag->begin(), tag->end(), [](const host::db::TypedValue& v) {
            return v.code == 1000 &&
                   upper(v.isString() ? v.str() : std::string()) == LegendSampleTag::kText;
          }))
        continue;
    const ObjectId block = reference->blockTableRecord();
    const std::string name = block.isNull() ? std::string() : db->recordName(block);
    if (name.empty()) {
      ++unreadable;
      continue;
    }
    if (auto it = byName.find(upper(name)); it != byName.end()) {
      ++records[it->second].count;
    } else if (symbolFiles.count(name)) {
      SymbolCountRecord record;
      record.block = name;
      record.count = 1;
      ReadLegendSymbolInfo(folder, name, record.korean, record.english, record.remark);
      byName.emplace(upper(name), records.size());
      records.push_back(std::move(record));
    }
  }
  return records;
}

void ListSymbolFiles(const std::string& folder, std::vector<std::string>& names) {
  for (const std::string& path : listSymbolDrawings(folder))
    names.push_back(host::os::fileTitle(path));
}

void ReadLegendSymbolInfo(const std::string& folder, const std::string& block, std::string& korean,
                          std::string& english, std::string& remark) {
  SymbolInfo info;
  ReadSymbolInfo(folder, block, info);
  korean = info.korean;
  english = info.english;
  // A bare LF (an earlier save's) breaks a line as CR LF does.
  const std::string lines = crLfLineBreaks(info.remark);
  remark.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines.compare(i, 2, "\r\n") == 0) {
      remark += "  ";
      ++i;
    } else {
      remark += lines[i];
    }
  }
}

double MeasureTextWidth(const std::string& text, double height, const std::string& style) {
  if (text.empty()) return 0;
  const ObjectId styleId = FindTextStyleId(style);
  if (styleId.isNull()) return 0;
  host::db::MText measure({0, 0, 0}, mtextContents(text), height);
  measure.setTextStyle(styleId);
  host::db::MTextLayout layout;
  if (!measure.layout(layout)) return 0;
  return layout.actualWidth;
}

ObjectId DrawCellText(const Point3d& corner, const std::string& text, const std::string& style,
                      int alignment, double height, const std::string& layer, int color,
                      double cellHeight, double cellWidth) {
  Database* db = tableDatabase();
  if (!db) return {};
  const Point3d at{corner.x + (alignment == 0 ? 0.4 * height : cellWidth / 2),
                   corner.y + cellHeight / 2, corner.z};
  auto entity = std::make_unique<host::db::Text>();
  entity->setDatabaseDefaults(*db);
  if (const ObjectId styleId = FindTextStyleId(style); !styleId.isNull())
    entity->setTextStyle(styleId);
  entity->setTextString(text);
  entity->setHeight(height);
  entity->setRotation(0);
  entity->setHorizontalMode(alignment == 0 ? host::db::TextHorzMode::kLeft
                                           : host::db::TextHorzMode::kCenter);
  entity->setVerticalMode(host::db::TextVertMode::kMiddle);
  entity->setPosition(at);
  entity->setAlignmentPoint(at);
  entity->adjustAlignment();
  if (!db->findRecord(Database::kLayerTable, layer).isNull()) entity->setLayer(layer);
  entity->setColorIndex(color);
  return AddToModelSpace(std::move(entity));
}

ObjectId DrawTableLine(const Point3d& start, double length, bool horizontal) {
  Database* db = tableDatabase();
  if (!db) return {};
  const Point3d end = horizontal ? Point3d{start.x + length, start.y, start.z}
                                 : Point3d{start.x, start.y - length, start.z};
  auto line = std::make_unique<host::db::Line>(start, end);
  line->setDatabaseDefaults(*db);
  line->setLayer("0");
  return AddToModelSpace(std::move(line));
}

namespace {

bool referenceExtents(ObjectId id, host::geom::Extents3d& out) {
  Database* db = tableDatabase();
  const auto* entity = db ? dynamic_cast<const host::db::Entity*>(db->peek(id)) : nullptr;
  return entity && entity->extents(out) && !out.isEmpty();
}

}  // namespace

ObjectId InsertLegendSample(const std::string& block, const Point3d& corner, double cellWidth,
                            double cellHeight) {
  Database* db = tableDatabase();
  if (!db) return {};
  const ObjectId probe = InsertSymbolReference(block, {0, 0, 0}, "0", 256, {1, 1, 1});
  host::geom::Extents3d full;
  const bool measured = !probe.isNull() && referenceExtents(probe, full);
  if (!probe.isNull()) {
    host::db::Entity* entity = nullptr;
    if (db->open(entity, probe, host::db::OpenMode::kForWrite) == host::ErrorStatus::eOk) {
      entity->erase();
      entity->close();
    }
  }
  if (!measured) return {};
  const double width = full.max().x - full.min().x, height = full.max().y - full.min().y;
  double ratio = 0;
  if (width > 0) ratio = cellWidth / width;
  if (height > 0) ratio = ratio > 0 ? std::min(ratio, cellHeight / height) : cellHeight / height;
  const double s = ratio > 0 ? 0.8 * ratio : 1.0;
  const ObjectId sample = InsertSymbolReference(block, {0, 0, 0}, "0", 256, {s, s, 1});
  host::geom::Extents3d scaled;
  if (sample.isNull() || !referenceExtents(sample, scaled)) return sample;
  AppendXDataString(sample, LegendSampleTag::kApplication, LegendSampleTag::kText);
  const double sw = scaled.max().x - scaled.min().x, sh = scaled.max().y - scaled.min().y;
  const Point3d target{corner.x + (cellWidth - sw) / 2, corner.y + (cellHeight - sh) / 2, corner.z};
  host::db::BlockReference* reference = nullptr;
  if (db->open(reference, sample, host::db::OpenMode::kForWrite) == host::ErrorStatus::eOk) {
    reference->setPosition(reference->position() + (target - scaled.min()));
    reference->close();
  }
  return sample;
}

void AppendXDataString(ObjectId id, const std::string& app, const std::string& text) {
  Database* db = tableDatabase();
  host::db::Entity* entity = nullptr;
  if (!db || db->open(entity, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) {
    qv::print("<*ERROR*> fail to open the entity for write.\n");
    return;
  }
  if (qv::registerApplication(*db, app)) {
    host::db::TypedValues values;
    if (const host::db::TypedValues* old = entity->xdata().find(app)) values = *old;
    values.emplace_back(1000, text);
    entity->xdata().set(app, std::move(values));
  }
  entity->close();
}

bool HasXDataString(ObjectId id, const std::string& app, const std::string& text) {
  Database* db = tableDatabase();
  const host::db::DbObject* object = db ? db->peek(id) : nullptr;
  if (!object || object->isErased()) {
    qv::print("\n<*ERROR*> fail to open the entity for read.");
    return false;
  }
  const host::db::TypedValues* values = object->xdata().find(app);
  if (!values) return false;
  const std::string wanted = upper(text);
  return std::any_of(values->begin(), values->end(), [&](const host::db::TypedValue& v) {
    return v.code == 1000 && upper(v.isString() ? v.str() : std::string()) == wanted;
  });
}

void DragSelection(const std::string& set, const Point3d& base) {
  if (host::editor::selectionMembers(set).empty()) {
    qv::print("\n>> ssname empty");
    return;
  }
  qv::dragBasePoint() = base;
  DragSelectionSet(set, 0, 1, "\n위치: ");
}

void DrawLegendTable(const LegendSettings& settings, const std::string& workFolder) {
  std::vector<std::string> files;
  ListSymbolFiles(workFolder, files);
  if (files.empty()) {
    qv::print("\n<*WARNING*> Not exist Symbol files..");
    return;
  }
  const host::db::TypedValues filter = {{0, "INSERT"}};
  std::string all;
  if (host::editor::ssGet("X", nullptr, nullptr, &filter, all) != host::RTNORM) {
    qv::print(kNoInserts);
    return;
  }
  const std::vector<ObjectId> inserts = host::editor::selectionMembers(all);
  host::editor::ssFree(all);
  int unreadable = 0;
  std::vector<SymbolCountRecord> records =
      countSymbolInserts(inserts, files, workFolder, unreadable);
  if (unreadable > 0) qv::print("\n<*WARNING*> 읽을 수 없는 블럭 삽입은 세지 않았습니다.");
  if (records.empty()) {
    qv::print(kNoInserts);
    return;
  }

  const Headings& head = settings.language ? kEnglish : kKorean;
  const double ltscale = qv::sysReal("LTSCALE");
  const double H = settings.titleHeight * ltscale, h = settings.contentHeight * ltscale;
  Point3d P;
  if (qv::getWorldPoint(nullptr, "\n삽입점: ", P) != host::RTNORM) return;

  std::string titleStyle = settings.titleStyle, contentStyle = settings.contentStyle;
  double symbolWidth = MeasureTextWidth(head.symbol, H, titleStyle);
  if (symbolWidth <= 0) {
    qv::print(kNoFont);
    titleStyle = "STANDARD";
    symbolWidth = MeasureTextWidth(head.symbol, H, titleStyle);
  }
  double nameWidth = MeasureTextWidth(head.name, H, titleStyle);
  double countWidth = MeasureTextWidth(head.count, H, titleStyle);
  double remarkWidth = MeasureTextWidth(head.remark, H, titleStyle);
  for (SymbolCountRecord& r : records) {
    r.koreanWidth = measureOrStandard(r.korean, h, contentStyle);
    r.englishWidth = MeasureTextWidth(r.english, h, contentStyle);
    r.remarkWidth = MeasureTextWidth(r.remark, h, contentStyle);
    nameWidth = std::max(nameWidth, settings.language ? r.englishWidth : r.koreanWidth);
    countWidth = std::max(countWidth, MeasureTextWidth(std::to_string(r.count), h, contentStyle));
    remarkWidth = std::max(remarkWidth, r.remarkWidth);
  }
  symbolWidth += H;
  nameWidth += H;
  countWidth += H;
  remarkWidth += H;

  qv::UndoGroup undo;
  TableSet table;
  if (Database* db = tableDatabase()) {
    auto heading = std::make_unique<host::db::Text>(Point3d{P.x, P.y - H, P.z}, head.legend, H);
    heading->setDatabaseDefaults(*db);
    if (const ObjectId styleId = FindTextStyleId(titleStyle); !styleId.isNull())
      heading->setTextStyle(styleId);
    heading->setLayer("0");
    table.add(AddToModelSpace(std::move(heading)));
  }

  const int n = static_cast<int>(records.size());
  const double x0 = P.x, y0 = P.y - 1.5 * H, y1 = y0 - 2 * H, y2 = y1 - H / 10;
  const double totalWidth =
      symbolWidth + nameWidth + countWidth + (settings.remark ? remarkWidth : 0);
  const double totalHeight = 2 * H + H / 10 + n * 2 * h;
  for (double y : {y0, y1, y2})
    table.add(DrawTableLine({x0, y, P.z}, totalWidth, true));
  for (int k = 1; k <= n; ++k)
    table.add(DrawTableLine({x0, y2 - k * 2 * h, P.z}, totalWidth, true));

  struct Column {
    double width;
    const char* heading;
  };
  std::vector<Column> columns = {
      {symbolWidth, head.symbol}, {nameWidth, head.name}, {countWidth, head.count}};
  if (settings.remark) columns.push_back({remarkWidth, head.remark});
  double x = x0;
  table.add(DrawTableLine({x, y0, P.z}, totalHeight, false));
  for (const Column& c : columns) {
    table.add(DrawCellText({x, y1, P.z}, c.heading, titleStyle, 1, H, settings.titleLayer,
                           settings.titleColor, 2 * H, c.width));
    x += c.width;
    table.add(DrawTableLine({x, y0, P.z}, totalHeight, false));
  }

  for (int k = 0; k < n; ++k) {
    const SymbolCountRecord& r = records[std::size_t(k)];
    const double bottom = y2 - (k + 1) * 2 * h;
    double cx = x0;
    table.add(InsertLegendSample(r.block, {cx, bottom, P.z}, symbolWidth, 2 * h));
    cx += symbolWidth;
    table.add(DrawCellText({cx, bottom, P.z}, settings.language ? r.english : r.korean,
                           contentStyle, 0, h, settings.contentLayer, settings.contentColor, 2 * h,
                           nameWidth));
    cx += nameWidth;
    table.add(DrawCellText({cx, bottom, P.z}, std::to_string(r.count), contentStyle, 1, h,
                           settings.contentLayer, settings.contentColor, 2 * h, countWidth));
    cx += countWidth;
    if (settings.remark)
      table.add(DrawCellText({cx, bottom, P.z}, r.remark, contentStyle, 0, h, settings.contentLayer,
                             settings.contentColor, 2 * h, remarkWidth));
  }
  // Drawn along the world axes, the table is turned to lie along the UCS the point was picked in.
  table.turn(P, ucsAngle());
  DragSelection(table.name(), P);
}

}  // namespace qv::lumark
