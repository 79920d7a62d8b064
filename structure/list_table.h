// StructureListTable: the base of every drawer that puts a schedule into a rectangle the user
// picks. It runs the two-corner prompt loop, splits the stored records into field texts and
// draws lines, bands, texts, circles, dimensions and detail drawings. Points are given in the
// current UCS; entities are made on the current layer and placed in the world by the UCS.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/base/status.h"
#include "host/db/entity.h"
#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "runtime/host_calls.h"

namespace host::db {
class Line;
}

namespace qv::structure {

using host::geom::Point3d;

inline constexpr int kFieldCount = 30;
// The colour the drawers give texts that keep the colour they are made with: outside 0 to 256,
// it is refused by the host.
inline constexpr int kKeepColour = 257;

class StructureListTable {
 public:
  StructureListTable() = default;
  virtual ~StructureListTable() = default;
  StructureListTable(const StructureListTable&) = delete;
  StructureListTable& operator=(const StructureListTable&) = delete;

  // True when the picked area cannot hold the table (the base never draws).
  virtual bool IsRatioTooSmall(double width, double height);
  // The table between its upper-left and lower-right corners.
  virtual void DrawTable(const Point3d& corner1, const Point3d& corner2);
  // Field 1 of every split record.
  virtual void OnRecordType(const std::string& type);
  // False, after saying why, when there is nothing the table could be drawn with.
  virtual bool ReadyToDraw() { return true; }

  // Asks the corners until the area holds the table, then draws; false when a pick ended it.
  bool PickAreaAndDraw();
  // The fields of a "_"-joined record; every field emptied first.
  void SplitRecord(const std::string& record);

  host::db::ObjectId dimStyleId;
  int itemCount = 0;
  int rows = 0;
  int columns = 0;
  std::string fontStyle;
  double fontSize = 0;
  std::array<std::string, kFieldCount> fields;
  std::vector<std::string> typeNames;

  // Drawing, in the current UCS.
  void DrawRectangle(const Point3d& corner1, const Point3d& corner2, int colour);
  // `count` lines of colour 5, `spacing` apart downward (horizontal) or rightward.
  void DrawParallelLines(const Point3d& start, bool horizontal, double length, int count,
                         double spacing);
  // A copy of the line moved by (i, j) steps along x or y; null when both are non-zero or the
  // entity is no line.
  static std::unique_ptr<host::db::Line> CopyLineMoved(const host::db::Entity& line, int i, int j,
                                                       double step);
  // A trace `width` wide centred on from-to; nothing for equal points.
  void DrawBar(const Point3d& from, const Point3d& to, double width);
  // The table's dimension style from the current DIM variables, made current.
  void SetUpListDimStyle(const Point3d& corner1, const Point3d& corner2);
  host::ErrorStatus GetFontStyleId(host::db::ObjectId& id) const;
  // Centred at the top on `at`, in the table's text style; nothing for an empty text.
  void DrawCentredText(const Point3d& at, const std::string& text, double height, int colour);
  void DrawLine(const Point3d& from, const Point3d& to, int colour);
  void DrawCircle(const Point3d& centre, double radius, int colour = kKeepColour);
  // A rotated dimension in the table's style with its text given.
  void DrawRotatedDimension(const Point3d& xLine1, const Point3d& xLine2, const Point3d& dimLine,
                            double rotation, const std::string& text, int colour);
  // The host's INSERT of a drawing of the library's struct folder ("L_FOOT.DWG").
  void InsertDetail(const std::string& drawing, const Point3d& at, double scale);
  // How far a detail inserted at a point may reach from it on each side.
  struct DetailRoom {
    double left, right, below, above;
  };
  // `scale`, or less where the drawing of the struct folder would reach past its room at it.
  static double ScaleWithinRoom(const std::string& drawing, double scale, const DetailRoom& room);

  // Layer, colour and linetype of the working drawing's current settings.
  static void SetDefaults(host::db::Entity& entity);
  // The entity, made in UCS coordinates, placed in the world and appended to model space.
  static host::ErrorStatus AppendToModelSpace(std::unique_ptr<host::db::Entity> entity,
                                              host::db::ObjectId* id = nullptr);
  // The same with the colour set first (an index the host refuses leaves it as it is).
  static host::ErrorStatus AppendWithColour(std::unique_ptr<host::db::Entity> entity, int colour,
                                            host::db::ObjectId* id = nullptr);

 protected:
  // Splits each non-empty record of the section and hands it to `draw` with its key number.
  template <class Draw>
  void ForEachRecord(const char* section, Draw draw);
  // The section's records, read from Structure.INI once per table; a COUNT that disagrees
  // with them is said once.
  const std::vector<std::string>& Records(const char* section) const;
  int RecordCount(const char* section) const;

 private:
  mutable std::map<std::string, std::vector<std::string>> records_;
};

template <class Draw>
void StructureListTable::ForEachRecord(const char* section, Draw draw) {
  const std::vector<std::string>& records = Records(section);
  for (std::size_t i = 0; i < records.size() && !stopRequested(); ++i) {
    if (records[i].empty()) continue;
    SplitRecord(records[i]);
    draw(static_cast<int>(i));
  }
}

}  // namespace qv::structure
