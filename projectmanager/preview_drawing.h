// PreviewDrawing: the preview window's drawing reader. It reads the drawing file as the host
// does, computes its extents, maps a view of it onto a pixel rectangle, and draws it entity by
// entity (through blocks, in colour index) into the preview hooks.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/db/database.h"
#include "host/geom/extents.h"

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
  // The drawing of a file (".dwg" names the ".dxf" beside it); null when it cannot be read.
  static std::unique_ptr<PreviewDrawing> Load(const std::string& path);

  // The view of the whole drawing; false when nothing in it is drawn.
  bool ExtentsView(PreviewViewRecord& view);
  // The next Draw maps `view` onto `rect`.
  void SetUpView(const PreviewViewRecord& view, const PixelRect& rect);
  static void PanView(PreviewViewRecord& view, double dx, double dy);
  // Calls the hooks for the whole drawing, with progress from 0 to 100.
  void Draw();
  // Why the last step failed.
  const std::string& LastError() const { return lastError_; }

 private:
  explicit PreviewDrawing(std::unique_ptr<host::db::Database> db) : db_(std::move(db)) {}

  std::unique_ptr<host::db::Database> db_;
  std::optional<host::geom::Extents2d> extents_;
  PreviewViewRecord view_;
  PixelRect rect_;
  std::string lastError_;
};

}  // namespace qv::pm
