// The wall type picture, drawn with the image vectors of a DCL tile (pixels, origin top left,
// divisions truncated).
#include "legacy/walltool/wall_type_preview.h"

#include <cstdlib>

#include "host/os/text_columns.h"
#include "legacy/walltool/engine_state.h"
#include "legacy/walltool/line_layout.h"
#include "runtime/layer_variants.h"
#include "runtime/module_state.h"

namespace qv::legacy {

namespace {

namespace ui = host::ui;

constexpr int kPositions = 8;
constexpr int kPathColor = 1;
constexpr int kDefaultColor = 7;

// What one picture remembers from line to line.
struct PreviewDrawing {
  // Set once the pair has been swapped, so that the second line of the pair does not swap it back.
  bool pairOrdered = false;
  // Left by the first line of the free-wall pair and read by the second, which has to meet the
  // same cut.
  int cornerX = 0, cornerY = 0, cornerGap = 0;
  int color = kDefaultColor;
};
// One state serves every picture, so DrawWallTypePreview resets it before the first line.
PreviewDrawing& drawing() {
  static qv::ModuleState<PreviewDrawing> state;
  return state.get();
}

// An empty layer never matches, even when the free wall layer setting is empty as well.
bool isFreeWallLayer(const std::string& layer) {
  return !layer.empty() && host::os::compareCp949NoCase(layer, wfdSettings().freeWallLayer) == 0;
}

void addToPair(PreviewOffsets& offsets, int position) {
  if (!isFreeWallLayer(wallEngine().LineLayerSlots[std::size_t(position)])) return;
  if (offsets.pair[0] < 0)
    offsets.pair[0] = position;
  else if (offsets.pair[1] < 0)
    offsets.pair[1] = position;
}

// The corner lies at (x1, y1), one leg running down and one to the right. Each leg leaves 20
// pixels open around its middle with a 4 pixel dash inside, and ends in a cross. From x1 = 50 to
// x2 = 190 the middle is 120: strokes 50 to 110 and 130 to 190, dash 118 to 122.
void drawPathCorner(int x1, int y1, int x2, int y2) {
  const int xm = x1 + (x2 - x1) / 2;
  const int ym = y1 + (y2 - y1) / 2;
  ui::vectorImage(x1, y1, x1, ym - 10, kPathColor);
  ui::vectorImage(x1, y2, x1, ym + 10, kPathColor);
  ui::vectorImage(x1, y1, xm - 10, y1, kPathColor);
  ui::vectorImage(x2, y1, xm + 10, y1, kPathColor);
  ui::vectorImage(x1, ym + 2, x1, ym - 2, kPathColor);
  ui::vectorImage(xm - 2, y1, xm + 2, y1, kPathColor);
  ui::vectorImage(x1 - 3, y2 + 3, x1 + 3, y2 - 3, kPathColor);
  ui::vectorImage(x1 - 3, y2 - 3, x1 + 3, y2 + 3, kPathColor);
  ui::vectorImage(x2 - 3, y1 + 3, x2 + 3, y1 - 3, kPathColor);
  ui::vectorImage(x2 - 3, y1 - 3, x2 + 3, y1 + 3, kPathColor);
}

}  // namespace

PreviewOffsets& previewOffsets() {
  static qv::ModuleState<PreviewOffsets> offsets;
  return offsets.get();
}

// Example: gaps 100, 50, 100, 0, 0 with total 250 and path offset 125 put the path at 125. The
// distances run 0, 100, 150, 250, so k is 1 and the entries become "-125", "-25", "+25", "+125".
void ComputePreviewOffsets(const WallTypeRecord& record) {
  PreviewOffsets& offsets = previewOffsets();
  offsets = {};
  std::array<int, 6>& gaps = wallEngine().GapThicknessList;
  for (int k = 1; k <= 5; ++k)
    gaps[std::size_t(k - 1)] = leadingInteger(record.gapThickness[k]);
  // The record has five gaps, the engine list six entries. DrawPreviewLine reads this last one for
  // a line at position 5.
  gaps[5] = 0;
  const int path = leadingInteger(record.totalThickness) - leadingInteger(record.pathOffset);
  // distance[j]: position j from position 0.
  std::array<int, 7> distance{};
  for (int j = 1; j <= 6; ++j)
    distance[std::size_t(j)] = distance[std::size_t(j - 1)] + gaps[std::size_t(j - 1)];
  // The path lies in gap k + 1: position k before it, k + 1 on or after it.
  int k = 4;
  for (int gap = 1; gap <= 5; ++gap) {
    // With >= a line exactly on the path counts as after it and gets "+0".
    if (distance[std::size_t(gap)] >= path) {
      k = gap - 1;
      break;
    }
  }
  for (int j = k; j >= 0; --j) {
    offsets.entries[std::size_t(j)] = "-" + std::to_string(path - distance[std::size_t(j)]);
    addToPair(offsets, j);
  }
  for (int j = k + 1; j <= 5; ++j) {
    offsets.entries[std::size_t(j)] = "+" + std::to_string(distance[std::size_t(j)] - path);
    addToPair(offsets, j);
    // A zero gap behind line j means no line follows. The entries after it stay empty, which ends
    // the drawing loop.
    if (gaps[std::size_t(j)] == 0) break;
  }
}

void DrawPreviewLine(int sign, const std::string& distance, int x1, int y1, int y2, int x2,
                     const WallTypeRecord& record, int j) {
  PreviewOffsets& offsets = previewOffsets();
  PreviewDrawing& pic = drawing();
  const int e = leadingInteger(distance);
  const int cap = leadingInteger(wfdSettings().capDistance) / 10;
  const int gap = std::abs(wallEngine().GapThicknessList[std::size_t(j)]) / 10;
  int xs = x1 - e / 10, ys = y1 - e / 10;
  if (sign < 0) {
    xs = x1 + e / 10;
    ys = y1 + e / 10;
    auto& [first, second] = offsets.pair;
    const auto inside = [&offsets](int position) {
      return position >= 0 && offsets.entries[std::size_t(position)].starts_with('-');
    };
    // Lines are drawn by rising position, but two pair lines before the path were stored nearest
    // first. The swap makes the line drawn first the first of the pair, because the second needs
    // the corner it leaves behind. With {3, 1} it happens at position 1.
    if (!pic.pairOrdered && ((j == first && inside(second)) || (j == second && inside(first)))) {
      std::swap(first, second);
      pic.pairOrdered = true;
    }
  }
  const int color = pic.color;
  const auto plainL = [&] {
    ui::vectorImage(xs, y2, xs, ys, color);
    ui::vectorImage(xs, ys, x2, ys, color);
  };
  // Stores where the first line's legs are cut and the gap that follows its position, which is the
  // length of the ticks.
  const auto rememberCorner = [&] {
    pic.cornerX = xs + cap;
    pic.cornerY = ys + cap;
    pic.cornerGap = gap;
  };
  const auto openCorner = [&] {
    ui::vectorImage(xs, y2, xs, ys + cap, color);
    ui::vectorImage(xs + cap, ys, x2, ys, color);
    rememberCorner();
  };
  // Short strokes from the second line back towards the first, at the remembered cut, closing the
  // wall ends there.
  const auto closingTicks = [&] {
    ui::vectorImage(xs, pic.cornerY, xs + pic.cornerGap, pic.cornerY, color);
    ui::vectorImage(pic.cornerX, ys, pic.cornerX, ys + pic.cornerGap, color);
  };
  const auto cutAtCorner = [&] {
    ui::vectorImage(xs, y2, xs, pic.cornerY, color);
    ui::vectorImage(pic.cornerX, ys, x2, ys, color);
    closingTicks();
  };
  const bool isFirst = j == offsets.pair[0], isSecond = j == offsets.pair[1];
  const std::string& ctm = record.ctm;
  // Style "0" draws every line through the corner; the other styles treat only the pair specially.
  // "1" cuts both lines, "2" only the first and "3" only the second, with the ticks drawn along
  // with the second line.
  if (ctm == "0" || (!isFirst && !isSecond && (ctm == "1" || ctm == "2" || ctm == "3"))) {
    plainL();
  } else if (ctm == "1") {
    isFirst ? openCorner() : cutAtCorner();
  } else if (ctm == "2") {
    if (isFirst) {
      openCorner();
    } else {
      plainL();
      closingTicks();
    }
  } else if (ctm == "3") {
    if (isFirst) {
      plainL();
      rememberCorner();
    } else {
      cutAtCorner();
    }
  }
}

void DrawWallTypePreview(ui::DclHandle dialog, const WallTypeRecord* record, int slot) {
  // Slot 9 selects the single tile "w_image". Otherwise a record's own index decides the tile, and
  // the slot argument counts only without a record, when just the background and the path are
  // drawn.
  const int tileSlot = slot == 9 || !record ? slot : record->index % kWallTypesPerPage;
  const std::string tile = tileSlot == 9 ? "w_image" : "sw" + std::to_string(tileSlot + 1);
  int w = 0, h = 0;
  ui::dimensionsTile(dialog, tile, w, h);
  ui::startImage(dialog, tile);
  ui::fillImage(0, 0, w, h, 0);
  const int x1 = w / 4, y1 = h / 3, x2 = w - 10, y2 = h - 10;
  drawPathCorner(x1, y1, x2, y2);
  if (record) {
    // The layers are resolved first because ComputePreviewOffsets compares LineLayerSlots with the
    // free wall layer to find the pair.
    ResolveWallLineLayers(*record);
    ComputePreviewOffsets(*record);
    PreviewDrawing& pic = drawing();
    pic = {};
    // A layer missing from the table keeps the colour of the line before; the first line
    // starts from white, not from the fill colour that would hide it.
    qv::setLahPreviewColor(kDefaultColor);
    const PreviewOffsets& offsets = previewOffsets();
    for (int j = 0; j < kPositions && !offsets.entries[std::size_t(j)].empty(); ++j) {
      const std::string& entry = offsets.entries[std::size_t(j)];
      // Only positions 0 to 5 are looked up in the layer slots.
      const std::string layer = j < 6 ? wallEngine().LineLayerSlots[std::size_t(j)] : "";
      FindLahColorByLayer(layer.c_str());
      if (layer == "0") qv::setLahPreviewColor(kDefaultColor);
      pic.color = qv::lahPreviewColor();
      DrawPreviewLine(entry[0] == '-' ? -1 : 1, entry.substr(1), x1, y1, y2, x2, *record, j);
    }
  }
  ui::endImage();
}

}  // namespace qv::legacy
