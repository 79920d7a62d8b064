// The legend table of LUMARKLEGEND: the lighting symbols inserted in the drawing counted (legend
// samples left out), then drawn as a table of samples, names, counts and remarks that the user
// drags into place.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::lumark {

// What the legend dialog chose.
struct LegendSettings {
  int language = 0;  // non-zero: English
  bool remark = true;
  std::string contentStyle = "STANDARD", contentLayer = "0";
  double contentHeight = 3;
  int contentColor = 256;
  std::string titleStyle = "STANDARD", titleLayer = "0";
  double titleHeight = 4;
  int titleColor = 256;
};

// One row: a symbol and how often it is inserted.
struct SymbolCountRecord {
  std::string block;
  int count = 0;
  std::string korean, english, remark;
  double koreanWidth = 0, englishWidth = 0, remarkWidth = 0;
};

// The tag every sample of a legend carries in its extended data.
struct LegendSampleTag {
  static constexpr const char* kApplication = "XDATA";
  static constexpr const char* kText = "LIGHT";
};

// Counts the inserts of the drawing whose blocks are symbol files (`files`, exact names) of
// `folder`, skipping tagged samples; a name met again in any case adds to its record. Inserts
// that cannot be read are skipped and counted in `unreadable`.
std::vector<SymbolCountRecord> countSymbolInserts(const std::vector<host::db::ObjectId>& inserts,
                                                  const std::vector<std::string>& files,
                                                  const std::string& folder, int& unreadable);

void DrawLegendTable(const LegendSettings& settings, const std::string& workFolder);
// The names (without extension) of the symbol drawings of `folder`, appended in listed order.
void ListSymbolFiles(const std::string& folder, std::vector<std::string>& names);
// The three texts of a symbol's information file (empty when it is missing), each line break of
// the remark (CR LF, or LF alone) made two blanks.
void ReadLegendSymbolInfo(const std::string& folder, const std::string& block, std::string& korean,
                          std::string& english, std::string& remark);
// The width of `text` as a multiline text of that height and style; 0 for an empty text or a
// style the drawing lacks.
double MeasureTextWidth(const std::string& text, double height, const std::string& style);
// A text in a cell (lower-left corner, height, width): centred vertically, left (alignment 0,
// 0.4 of the text height in) or centred (1).
host::db::ObjectId DrawCellText(const host::geom::Point3d& corner, const std::string& text,
                                const std::string& style, int alignment, double height,
                                const std::string& layer, int color, double cellHeight,
                                double cellWidth);
// A line on layer "0" from `start`, to the right or downward.
host::db::ObjectId DrawTableLine(const host::geom::Point3d& start, double length, bool horizontal);
// The symbol's block scaled to 0.8 of the cell (the smaller ratio), centred in it and tagged;
// null when it cannot be inserted.
host::db::ObjectId InsertLegendSample(const std::string& block, const host::geom::Point3d& corner,
                                      double cellWidth, double cellHeight);
// Appends a string item to the entity's extended data of `app` (registered when missing).
void AppendXDataString(host::db::ObjectId id, const std::string& app, const std::string& text);
// True when the entity's extended data of `app` holds `text` (any case).
bool HasXDataString(host::db::ObjectId id, const std::string& app, const std::string& text);
// Drags the set from `base` with "\n위치: " and moves it by the picked offset.
void DragSelection(const std::string& set, const host::geom::Point3d& base);

}  // namespace qv::lumark
