// Drawings, blocks and lists of entities to SVG pictures, and SVG to PNG.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/base/status.h"
#include "host/db/object_id.h"
#include "host/geom/extents.h"

namespace host::db {
class Database;
}

namespace host::render {

struct RenderOptions {
  bool blackBackground = false;  // white by default: colour 7 draws black on white
  // Strokes as wide as their lineweights (line_widths.h); all one pixel otherwise.
  bool lineweights = false;
  int pixelWidth = 1600;                // width of the picture; the height follows the view
  double marginFraction = 0.03;         // blank border around the drawn extents
  std::optional<geom::Extents2d> view;  // drawing area to show; the extents when empty
  // Entities drawn at most (block contents count each time they are drawn): the picture is cut
  // short past it.
  std::size_t workLimit = 5'000'000;
  // When set, receives what the picture left out and why (a cut, a block inserting itself).
  std::vector<std::string>* messages = nullptr;
};

std::string renderModelSpaceSvg(const db::Database& db, const RenderOptions& options = {});
std::string renderBlockSvg(const db::Database& db, db::ObjectId block,
                           const RenderOptions& options = {});
std::string renderEntitiesSvg(const db::Database& db, const std::vector<db::ObjectId>& ids,
                              const RenderOptions& options = {});

// Converts an SVG text to a PNG file of the given width (rsvg-convert, started without a
// shell), replacing the file only once the new one is whole; eFileAccessErr when the converter
// is missing or fails.
ErrorStatus svgToPng(const std::string& svg, const std::filesystem::path& png, int pixelWidth);

struct Rgb {
  unsigned char r, g, b;
  bool operator==(const Rgb&) const = default;
};
// The host's palette: index 1..255 (7 is white on black and black on white: `onWhite` picks).
Rgb colorIndexToRgb(int index, bool onWhite = true);

}  // namespace host::render
