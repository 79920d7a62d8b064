// ResizableDialog: a modal dialog the user can size, whose controls follow the new size by
// anchor rules, that never gets smaller than its template, and that remembers its size in the
// registry ("CX" and "CY") between runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/os/registry.h"
#include "host/ui/dialog.h"

namespace qv::onekey {

// Anchor flags: 4 wins over 1, 8 over 2.
enum AnchorFlag : int {
  kMoveRight = 1,     // moves right by the width change
  kMoveDown = 2,      // moves down by the height change
  kStretchRight = 4,  // its right edge follows the width change
  kStretchDown = 8,   // its bottom follows the height change
};

// Answers of the window's hit test.
enum HitTestCode : int { HTCLIENT = 1, HTBOTTOMRIGHT = 17 };

class ResizableDialog : public host::ui::Dialog {
 public:
  // The size grip in the client area's bottom-right corner: a picture the dialog paints.
  static constexpr int kSizeGripId = 0x7FF0;
  static constexpr int kGripSize = 17;  // the scroll bars' width and height
  ResizableDialog(int templateId, std::string title);

  // The key under which "CX" and "CY" are kept (below HKEY_CURRENT_USER).
  void SetSizeKey(std::string keyPath) { keyPath_ = std::move(keyPath); }
  // Flags 0 adds nothing.
  void AddAnchor(int controlId, int flags);

  static bool RegQueryDwordValue(host::os::Hive root, const std::string& keyPath,
                                 const std::string& name, std::uint32_t& value);
  // False, said with the store's file and why, when the value could not be written.
  static bool RegSetDwordValue(host::os::Hive root, const std::string& keyPath,
                               const std::string& name, std::uint32_t value);

  bool resized() const { return resized_; }
  // Where a point of the window (its own pixels) lies: the grip's square answers bottom-right
  // (dragging it sizes the window), the rest of the window the client area; 0 outside it.
  int OnNcHitTest(int x, int y) const;
  // The grip's square as last placed (client pixels); empty while the grip is off.
  host::ui::Rect GripRect() const;

 protected:
  // Restores the stored size (the derived dialog's initialisation runs after it).
  void initDialog() override;
  // Stores the size when it was changed; the derived dialog calls it as its window goes.
  void storeSize();

 private:
  void onSizeMessage(int kind, int width, int height);
  void placeGrip();

  bool sizeGrip_ = true;
  bool rememberSize_ = true;
  int lastWidth_ = 0, lastHeight_ = 0;
  bool resized_ = false;
  std::vector<std::uint32_t> anchors_;  // control id low 16 bits, flags high 16 bits
  host::os::Hive root_ = host::os::Hive::kCurrentUser;
  std::string keyPath_;
};

}  // namespace qv::onekey
