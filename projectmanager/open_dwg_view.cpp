/*
 * Draws a drawing into a pixel buffer through free hook functions, which pass moves, lines,
 * polygons and colours to the one current view. Opening makes the view current, loads the file,
 * takes its extents and redraws. Sizing and zooming change the window or the view record and then
 * call Invalidate, which draws at once through OnDraw and FitAndDraw. Hook coordinates have y
 * growing upward, so each is turned over with H() before it reaches the device.
 */
#include "projectmanager/open_dwg_view.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "host/render/render.h"
#include "projectmanager/picture_png.h"
#include "projectmanager/project_message.h"

namespace qv::pm {
namespace {

// The hooks carry no view argument, so a view must make itself current before its drawing is
// walked. With none set, their calls are dropped.
COpenDwgView* currentView = nullptr;

// The table is built once, on first use. Negative colours are black, and those from 256 up are
// converted on each call.
host::render::Rgb palette(int color) {
  static const std::array<host::render::Rgb, 256> table = [] {
    std::array<host::render::Rgb, 256> t{};
    for (int i = 1; i < 256; ++i)
      t[std::size_t(i)] = host::render::colorIndexToRgb(i, false);
    return t;
  }();
  if (color >= 0 && color < 256) return table[std::size_t(color)];
  return color < 0 ? host::render::Rgb{0, 0, 0} : host::render::colorIndexToRgb(color, false);
}

int sign(int v) {
  return (v > 0) - (v < 0);
}

}  // namespace

COpenDwgView* currentPreviewView() {
  return currentView;
}

void setCurrentPreviewView(COpenDwgView* view) {
  currentView = view;
}

void HookMoveTo(int x, int y) {
  if (currentView) currentView->moveTo(x, y);
}
void HookLineTo(int x, int y) {
  if (currentView) currentView->lineTo(x, y);
}
void HookPolygon(int first, int last, const HookPoint* points) {
  if (currentView) currentView->Polygon(first, last, points);
}
void HookSetColor(int color) {
  if (currentView) currentView->SetColor(color);
}
void HookProgress(int percent) {
  if (currentView) currentView->setProgress(percent);
}
void HookCriticalError() {
  if (currentView) currentView->criticalError();
}

// rect_ holds the last pixels, not the size: 400 x 300 gives right 399 and bottom 299, and H() is
// that bottom.
COpenDwgView::COpenDwgView(int width, int height) : width_(width), height_(height) {
  device_.Resize(width, height);
  rect_ = {0, 0, width - 1, height - 1};
  CreatePreviewPens();
}

// Without this the hooks would keep a pointer to a destroyed view.
COpenDwgView::~COpenDwgView() {
  if (currentView == this) currentView = nullptr;
}

// Slots 0 to 7 stay bound to the colours of the same number; 8 to 15 start that way too but are
// given to other colours by SetColor.
void COpenDwgView::CreatePreviewPens() {
  for (int i = 0; i < kSlots; ++i)
    slotColor_[i] = i;
  nextSlot_ = 8;
  slot_ = 7;
  device_.selectPen(palette(7));
}

void COpenDwgView::InitPreviewToolkit() {
  setCurrentPreviewView(this);
  progressShown_ = true;
  CreatePreviewPens();
}

// An empty path leaves the old title, so path_ and title_ may differ and OnDraw then draws
// nothing.
int COpenDwgView::OnOpenMessage(const std::string& path) {
  path_ = path;
  if (path.empty()) return 1;
  title_ = path;
  OpenPreviewDrawing(path);
  return 1;
}

void COpenDwgView::clearToBlack() {
  device_.fillRect(0, 0, width_, height_, {0, 0, 0});
}

void COpenDwgView::OpenPreviewDrawing(const std::string& path) {
  InitPreviewToolkit();
  requested_ = true;
  drawing_.reset();
  clearToBlack();
  rect_ = {0, 0, width_ - 1, height_ - 1};
  // A file that cannot be read shows nothing, without a message.
  drawing_ = PreviewDrawing::Load(path);
  if (!drawing_) return;
  if (!drawing_->extentsView(view_)) {
    // The text is copied first because the reset destroys the object that holds it.
    const std::string why = drawing_->lastError();
    drawing_.reset();
    projectMessage("Error opening file " + path + " \n\n error is 1: " + why);
    return;
  }
  // The extents are kept unfitted, so that each redraw or resize fits from them and not from an
  // earlier fit.
  storedWidth_ = view_.width;
  storedHeight_ = view_.height;
  // The redraw that follows fits and draws the view.
  Invalidate();
  // Invalidate has already drawn by now, so progress stayed shown during the first drawing.
  progressShown_ = false;
}

void COpenDwgView::OnDraw() {
  if (title_ == path_) FitAndDraw();
}

// Widens the side that falls short, so nothing stored is cut off. In a 400 x 300 window r is
// 299/399, about 0.749: a stored 100 x 50 becomes 100 x 74.9, and 100 x 100 becomes 133.4 x 100.
void COpenDwgView::fitStored() {
  const double r = double(height_ - 1) / double(std::max(width_ - 1, 1));
  if (storedHeight_ / storedWidth_ >= r) {
    view_.width = storedHeight_ / r;
    view_.height = storedHeight_;
  } else {
    view_.width = storedWidth_;
    view_.height = storedWidth_ * r;
  }
}

void COpenDwgView::FitAndDraw() {
  if (!drawing_ || !requested_ || drawingNow_) return;
  setCurrentPreviewView(this);
  rect_ = {0, 0, width_ - 1, height_ - 1};
  fitStored();
  clearToBlack();
  drawing_->setUpView(view_, rect_);
  // Blocks a second drawing from inside this one, and tells criticalError that the drawing is
  // still in use.
  drawingNow_ = true;
  drawing_->Draw();
  drawingNow_ = false;
  // A fault of the reader closed the window: the drawing goes once its walk has ended.
  if (closed_) drawing_.reset();
}

void COpenDwgView::OnSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  device_.Resize(width_, height_);
  if (!drawing_) return;
  rect_ = {0, 0, width_ - 1, height_ - 1};
  Invalidate();
}

void COpenDwgView::ZoomToExtents() {
  if (!drawing_) return;
  rect_ = {0, 0, width_ - 1, height_ - 1};
  if (!drawing_->extentsView(view_)) return;
  storedWidth_ = view_.width;
  storedHeight_ = view_.height;
  fitStored();
  storedWidth_ = view_.width;
  storedHeight_ = view_.height;
  Invalidate();
}

// The first click starts the pick and the second ends it. The rectangle is drawn by XOR, so
// drawing it again with the same corners erases it; corner2_ must therefore match what was last
// drawn.
void COpenDwgView::OnLButtonDown(int x, int y) {
  const host::render::Rgb red{255, 0, 0};
  if (!picking_) {
    corner1_ = corner2_ = {x, y};
    picking_ = true;
    device_.xorDottedRect(corner1_, corner2_, red);
    return;
  }
  device_.xorDottedRect(corner1_, corner2_, red);
  picking_ = false;
  ZoomToWindow(corner1_.x, corner1_.y, x, y);
}

void COpenDwgView::OnMouseMove(int x, int y) {
  if (!picking_) return;
  const host::render::Rgb red{255, 0, 0};
  device_.xorDottedRect(corner1_, corner2_, red);
  corner2_ = {x, y};
  device_.xorDottedRect(corner1_, corner2_, red);
}

void COpenDwgView::ZoomToWindow(int x1, int y1, int x2, int y2) {
  y1 = H() - y1;
  y2 = H() - y2;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int right = rect_.right;
  // A pick with no width or height would divide by zero below, so the view is left as it is.
  if (x1 == x2 || y1 == y2 || right <= 0 || H() <= 0) return;
  const double dx = double((x1 + x2) / 2 - right / 2) * view_.width / right;
  const double dy = double((y1 + y2) / 2 - H() / 2) * view_.height / H();
  // The pan is worked out at the old scale, so it comes before the new size is stored.
  PreviewDrawing::panView(view_, dx, dy);
  double w = (x2 - x1) * view_.width / right, h = (y2 - y1) * view_.height / H();
  const double ratio = view_.height / view_.width;
  if (h / w < ratio)
    h = w * ratio;
  else
    w = h / ratio;
  view_.width = storedWidth_ = w;
  view_.height = storedHeight_ = h;
  Invalidate();
}

void COpenDwgView::moveTo(int x, int y) {
  device_.moveTo(x, H() - y);
  current_ = {x, y};
}

void COpenDwgView::lineTo(int x, int y) {
  const int dx = x - current_.x, dy = y - current_.y;
  current_ = {x, y};
  if (dx == 0 && dy == 0) {
    device_.setPixel(x, H() - y, palette(slotColor_[slot_]));
    return;
  }
  // The end pixel is drawn too: the line runs one pixel further along its way.
  int ex = x, ey = y;
  if (dx == 0) {
    ey += sign(dy);
  } else if (dy == 0) {
    ex += sign(dx);
  } else {
    // Slope in whole eighths decides where the extra pixel goes. For dx 10, dy 4 it is 3, so both
    // x and y step; for dx 10, dy 3 it is 2, so only x; for dx 4, dy 10 it is 20, so only y.
    const int s = std::abs((8 * dy) / dx);
    if (s >= 3 && s <= 19) {
      ex += sign(dx);
      ey += sign(dy);
    } else if (std::abs(dy) > std::abs(dx)) {
      ey += sign(dy);
    } else {
      ex += sign(dx);
    }
  }
  device_.lineTo(ex, H() - ey);
  // Puts the pen back on the true end, so that the next line does not start one pixel too far.
  device_.moveTo(x, H() - y);
}

// `last` is included: 0 to 3 is four points. The fill uses the current slot's colour.
void COpenDwgView::Polygon(int first, int last, const HookPoint* points) {
  if (!points || last < first) return;
  std::vector<DevicePoint> shown;
  shown.reserve(std::size_t(last - first + 1));
  for (int i = first; i <= last; ++i)
    shown.push_back({points[i].x, H() - points[i].y});
  device_.selectBrush(palette(slotColor_[slot_]));
  device_.Polygon(shown);
}

// Colours outside 0 to 7 share slots 8 to 15, replaced in turn. From the start, 30 takes slot 8
// and 31 slot 9; colour 8 is then no longer found and takes slot 10. After slot 15 the turn
// returns to 8.
void COpenDwgView::SetColor(int color) {
  int slot = -1;
  if (color >= 0 && color < 8) {
    slot = color;
  } else {
    for (int i = 8; i < kSlots && slot < 0; ++i)
      if (slotColor_[i] == color) slot = i;
    if (slot < 0) {
      slot = nextSlot_;
      slotColor_[slot] = color;
      ++pensMade_;
      nextSlot_ = nextSlot_ == kSlots - 1 ? 8 : nextSlot_ + 1;
    }
  }
  slot_ = slot;
  device_.selectPen(palette(slotColor_[slot]));
}

void COpenDwgView::criticalError() {
  const std::string why = drawing_ ? drawing_->lastError() : std::string();
  projectMessage("Critical error: " + why + "\nAborting . . .");
  closed_ = true;
  progressShown_ = false;
  // During a walk the reader is still running inside drawing_, so FitAndDraw frees it afterwards.
  if (!drawingNow_) drawing_.reset();
}

qv::WriteResult COpenDwgView::savePng(const std::filesystem::path& file) const {
  return savePicturePng(&device_.Picture(), file);
}

}  // namespace qv::pm
