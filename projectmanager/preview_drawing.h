// PreviewDrawing: the preview window's drawing reader. It reads the drawing file as the host
// does, walks it once (through blocks, in colour index) into a display list with its extents,
// maps a view of it onto a pixel rectangle, and draws it entity by entity into the preview hooks.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/geom/extents.h"
#include "projectmanager/preview_display_list.h"

namespace qv::pm {

// The part of the drawing shown: its centre and size in drawing units.
struct PreviewViewRecord {
  double centerX = 0, centerY = 0, width = 0, height = 0;
};

// Pixels of the view: right and bottom are the last column and row.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class PreviewDrawing {
 public:
  // Bytes of display list kept; a larger drawing is walked again at every draw.
  static constexpr std::size_t kKeptBytes = std::size_t(512) << 20;

  // The drawing of a file (".dwg" names the ".dxf" beside it); null when it cannot be read.
  static std::unique_ptr<PreviewDrawing> Load(const std::string& path,
                                              std::size_t keptBytes = kKeptBytes);

  // The view of the whole drawing; false when nothing in it is drawn.
  bool extentsView(PreviewViewRecord& view);
  // The next Draw maps `view` onto `rect`.
  void setUpView(const PreviewViewRecord& view, const PixelRect& rect);
  static void panView(PreviewViewRecord& view, double dx, double dy);
  // Calls the hooks for the whole drawing, with progress from 0 to 100.
  void Draw();
  // Why the last step failed.
  const std::string& lastError() const { return lastError_; }

 private:
  // Where the progress moves on: after `items` of the list, to `percent`.
  struct ProgressMark {
    std::size_t items;
    int percent;
  };

  explicit PreviewDrawing(std::unique_ptr<host::db::Database> db) : db_(std::move(db)) {}
  // Walks the drawing into the list; the drawing itself is let go when the list is kept.
  void compile(std::size_t keptBytes);
  void drawKept();
  void drawWalking();

  std::unique_ptr<host::db::Database> db_;  // held only while the list is not kept
  PreviewDisplayList list_;
  std::vector<ProgressMark> marks_;
  std::optional<std::string> fault_;  // what stopped the walk into the kept list
  host::geom::Extents2d extents_;
  PreviewViewRecord view_;
  PixelRect rect_;
  std::string lastError_;
};

}  // namespace qv::pm
