// The window type dialog (205): ten picture buttons; a click takes that type.
#include "openings/window/window_dialogs.h"
#include "openings/window/window_settings.h"

using host::ui::Notify;

namespace {

// Entry type - 1 names that type, so the order has to follow the type numbers the drawing switches
// on.
const char* const kTypeNames[kWindowTypes] = {
    "알루미늄 2짝 미서기", "목재 2짝 미서기", "이중창 2짝",         "알루미늄 4짝 미서기",
    "목재 4짝 미서기",     "이중창 4짝",      "한쪽 미서기 + 고정", "양쪽 미서기 + 고정",
    "알루미늄 고정창",     "분할 고정창",
};

}  // namespace

CWindowTypeDlg::CWindowTypeDlg(WindowSettings& settings)
    : Dialog(kIdd, "창문 유형 선택"), s_(settings) {
  for (int type = 1; type <= kWindowTypes; ++type) {
    const int button = kButtons[type - 1];
    addButton(button, kTypeNames[type - 1]);
    // The type is captured by value because the handler runs after the loop has ended; the click
    // itself stores it and closes with IDOK.
    on(button, Notify::Clicked, [this, type] {
      s_.windowType = type;
      endDialog(host::ui::IDOK);
    });
  }
  addButton(host::ui::IDCANCEL, "취  소");
  onInit([this] {
    for (int type = 1; type <= kWindowTypes; ++type) {
      // The picture depends on the draw style too, read when the dialog opens.
      buttons_[type - 1].AttachWithBitmap(kButtons[type - 1], *this,
                                          WindowTypeBitmap(type, s_.drawStyle), true);
      buttons_[type - 1].SetToolTip(kTypeNames[type - 1]);
    }
  });
}
