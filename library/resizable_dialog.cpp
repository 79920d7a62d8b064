/*
 * Keeps a dialog's controls laid out while its window changes size. The constructor routes size
 * messages to a handler that shifts each anchored control by the difference from the last recorded
 * size, so that size is the state everything hangs on: zero means no baseline yet. Initialisation
 * records the template's size before restoring a stored one, and storing the size at the end
 * clears the baseline for the next opening.
 */
#include "library/resizable_dialog.h"

#include "runtime/system_colors.h"
#include "runtime/write_failure.h"

namespace qv::onekey {

ResizableDialog::ResizableDialog(int templateId, std::string title)
    : Dialog(templateId, std::move(title)) {
  onSize([this](int kind, int width, int height) { onSizeMessage(kind, width, height); });
}

void ResizableDialog::AddAnchor(int controlId, int flags) {
  if (flags == 0) return;
  // Masking the id keeps it out of the flag bits: id 1001 with flags 9 packs to 0x000903E9.
  anchors_.push_back(static_cast<std::uint32_t>(controlId & 0xFFFF) |
                     static_cast<std::uint32_t>(flags) << 16);
}

bool ResizableDialog::RegQueryDwordValue(host::os::Hive root, const std::string& keyPath,
                                         const std::string& name, std::uint32_t& value) {
  auto stored = host::os::Registry::open(root).query(keyPath, name);
  // On any failure the caller's value is left untouched.
  if (!stored || stored->type != host::os::RegType::kDword || stored->bytes.size() != 4)
    return false;
  value = 0;
  // The lowest byte is stored first, so the loop runs from the last: 2C 01 00 00 gives 300. The
  // unsigned cast stops bytes from 0x80 up from sign-extending.
  for (int i = 3; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(stored->bytes[i]);
  return true;
}

bool ResizableDialog::RegSetDwordValue(host::os::Hive root, const std::string& keyPath,
                                       const std::string& name, std::uint32_t value) {
  host::os::Registry registry = host::os::Registry::open(root);
  return qv::WriteResult::of(registry.file(), registry.setDword(keyPath, name, value)).report();
}

host::ui::Rect ResizableDialog::GripRect() const {
  if (!sizeGrip_) return {};
  return {windowWidth() - kGripSize, windowHeight() - kGripSize, windowWidth(), windowHeight()};
}

int ResizableDialog::OnNcHitTest(int x, int y) const {
  if (x < 0 || y < 0 || x >= windowWidth() || y >= windowHeight()) return 0;
  const host::ui::Rect grip = GripRect();
  // The flag is tested again because an empty grip rectangle would match every point. In a 400 by
  // 300 window the grip starts at 383, 283.
  if (sizeGrip_ && x >= grip.left && y >= grip.top) return HTBOTTOMRIGHT;
  return HTCLIENT;
}

void ResizableDialog::placeGrip() {
  if (!sizeGrip_) return;
  host::ui::Control* grip = control(kSizeGripId);
  if (!grip) {
    // The standard grip: three pairs of diagonal lines, light over shadow, toward the corner.
    grip = &addPicture(kSizeGripId);
    grip->setText("size grip");
    grip->setOwnerDraw([](host::ui::Canvas& canvas, const host::ui::DrawState&) {
      const host::ui::Rgb light = host::ui::fromColorRef(qv::GetSysColor(qv::COLOR_BTNHIGHLIGHT));
      const host::ui::Rgb shadow = host::ui::fromColorRef(qv::GetSysColor(qv::COLOR_BTNSHADOW));
      // Step 4 draws shadow from (13,16) to (16,13), with light one pixel nearer the corner.
      for (int step = 4; step <= 12; step += 4) {
        canvas.line(kGripSize - step, kGripSize - 1, kGripSize - 1, kGripSize - step, shadow);
        canvas.line(kGripSize - step + 1, kGripSize - 1, kGripSize - 1, kGripSize - step + 1,
                    light);
      }
    });
  }
  grip->moveWindow(GripRect());
}

void ResizableDialog::initDialog() {
  // The template's size is the smallest the window may take; the window's first size message,
  // as it is made, only records it.
  setMinTrackSize(windowWidth(), windowHeight());
  // Set before the restore, so that anchors shift by the difference between template and stored
  // size.
  lastWidth_ = windowWidth();
  lastHeight_ = windowHeight();
  std::uint32_t cx = 0, cy = 0;
  if (rememberSize_ && RegQueryDwordValue(root_, keyPath_, "CX", cx) &&
      RegQueryDwordValue(root_, keyPath_, "CY", cy))
    resizeWindow(static_cast<int>(cx), static_cast<int>(cy));
  placeGrip();
  Dialog::initDialog();
}

void ResizableDialog::onSizeMessage(int kind, int width, int height) {
  // Keeping the old baseline here means restoring the window does not shift controls by a bogus
  // difference.
  if (kind == host::ui::kSizeMinimized) return;
  if (lastWidth_ != 0) {
    resized_ = true;
    const int dx = width - lastWidth_, dy = height - lastHeight_;
    for (std::uint32_t entry : anchors_) {
      const int flags = static_cast<int>(entry >> 16);
      host::ui::Control* c = control(static_cast<int>(entry & 0xFFFF));
      if (!c || flags == 0) continue;
      host::ui::Rect r = c->windowRect();
      // Growing from 400 to 460 wide turns a control at 300..380 into 300..440 when stretched,
      // 360..440 when moved.
      if (flags & kStretchRight)
        r.right += dx;
      else if (flags & kMoveRight)
        r.left += dx, r.right += dx;
      if (flags & kStretchDown)
        r.bottom += dy;
      else if (flags & kMoveDown)
        r.top += dy, r.bottom += dy;
      c->moveWindow(r);
    }
  }
  lastWidth_ = width;
  lastHeight_ = height;
  placeGrip();
}

void ResizableDialog::storeSize() {
  if (rememberSize_ && resized_ && lastWidth_ != 0 && lastHeight_ != 0) {
    // The height is written only after the width succeeded, so one failure is not reported twice.
    if (RegSetDwordValue(root_, keyPath_, "CX", static_cast<std::uint32_t>(windowWidth())))
      RegSetDwordValue(root_, keyPath_, "CY", static_cast<std::uint32_t>(windowHeight()));
  }
  setMinTrackSize(0, 0);
  lastWidth_ = lastHeight_ = 0;
  resized_ = false;
}

}  // namespace qv::onekey
