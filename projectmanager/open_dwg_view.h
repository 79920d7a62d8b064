// COpenDwgView: the preview window that shows a drawing without the host, on black in the
// host's colours, into a pixel buffer: fitted to the window, zoomed to a window picked by two
// clicks (left button) or to the drawing's extents (right button).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "projectmanager/preview_device.h"
#include "projectmanager/preview_drawing.h"
#include "projectmanager/preview_hooks.h"
#include "runtime/write_failure.h"

namespace qv::pm {

class COpenDwgView {
 public:
  static constexpr int kSlots = 16;

  // A window of 400 x 300 pixels, as the preview frame is made.
  explicit COpenDwgView(int width = 400, int height = 300);
  ~COpenDwgView();
  COpenDwgView(const COpenDwgView&) = delete;
  COpenDwgView& operator=(const COpenDwgView&) = delete;

  // Message 1225: opens and draws the drawing of `path`; answers 1.
  int OnOpenMessage(const std::string& path);
  // The framework's draw call: the drawing fitted to the window.
  void OnDraw();
  void OnSize(int width, int height);
  void OnLButtonDown(int x, int y);
  void OnMouseMove(int x, int y);
  void OnRButtonDown() { ZoomToExtents(); }
  void ZoomToExtents();
  void ZoomToWindow(int x1, int y1, int x2, int y2);
  void FitAndDraw();

  // The hooks' work on this view.
  void moveTo(int x, int y);
  void lineTo(int x, int y);
  void Polygon(int first, int last, const HookPoint* points);
  void SetColor(int color);
  void setProgress(int percent) { progress_ = percent; }
  void criticalError();

  const host::render::Image& Picture() const { return device_.Picture(); }
  // The picture as a PNG file (SVG for a name ending in ".svg"); failed, the file and why.
  qv::WriteResult savePng(const std::filesystem::path& file) const;
  bool Loaded() const { return drawing_ != nullptr; }
  // The window was closed after a fault of the reader.
  bool Closed() const { return closed_; }
  const std::string& Title() const { return title_; }
  const PreviewViewRecord& View() const { return view_; }
  double storedWidth() const { return storedWidth_; }
  double storedHeight() const { return storedHeight_; }
  int slotColor(int slot) const { return slotColor_[slot]; }
  int currentSlot() const { return slot_; }
  // Pens made beyond the sixteen of the start.
  int pensMade() const { return pensMade_; }
  bool Picking() const { return picking_; }
  int Progress() const { return progress_; }
  bool progressShown() const { return progressShown_; }

 private:
  void InitPreviewToolkit();
  void CreatePreviewPens();
  void OpenPreviewDrawing(const std::string& path);
  void clearToBlack();
  void Invalidate() { OnDraw(); }
  int H() const { return rect_.bottom; }
  // Width and height fitted to the window's proportion r = (height - 1) / (width - 1).
  void fitStored();

  PreviewDevice device_;
  int progress_ = 0;
  bool progressShown_ = false;
  DevicePoint current_;
  double storedWidth_ = 0, storedHeight_ = 0;
  bool requested_ = false;
  PreviewViewRecord view_;
  std::unique_ptr<PreviewDrawing> drawing_;
  PixelRect rect_;
  int width_ = 0, height_ = 0;
  int slotColor_[kSlots] = {};
  int nextSlot_ = 8;
  int slot_ = 7;
  int pensMade_ = 0;
  std::string path_, title_;
  bool picking_ = false;
  DevicePoint corner1_, corner2_;
  bool closed_ = false, drawingNow_ = false;
};

// The view the hooks draw into (set by activation, painting and the preview command).
COpenDwgView* currentPreviewView();
void setCurrentPreviewView(COpenDwgView* view);

}  // namespace qv::pm
