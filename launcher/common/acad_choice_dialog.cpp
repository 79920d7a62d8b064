/*
 * Shows the installed hosts as drawn rows and records which one the person picks. Opening the
 * dialog reads the last choice from the registry, fills the entries and sizes the window, unless
 * there is no host to offer or a single one, which is accepted at once. Pointer, keys and the
 * terminal's row number all work on the same selected index. Accepting goes through pressOK, and
 * OnOK then stores the index and folder that the next opening reads back.
 */
#include "launcher/common/acad_choice_dialog.h"

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "host/ui/key_event.h"
#include "launcher/common/acad_start.h"
#include "launcher/common/launcher_strings.h"
#include "runtime/registry_key.h"
#include "runtime/system_colors.h"

namespace qv::launch {

using host::ui::Canvas;
using host::ui::Rect;
using host::ui::Rgb;

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kShadow{128, 128, 128};

Rgb buttonFace() {
  return host::ui::fromColorRef(GetSysColor(COLOR_BTNFACE));
}

// The drawn list as a control: its rows are the installations' names, so a person at the
// terminal sees them numbered and picks one by its number, as the focus rectangle, for Enter.
class InstallList : public host::ui::Control {
 public:
  // Takes callbacks instead of copies because the dialog builds the list in its constructor,
  // before OnInitDialog has filled the entries; each view reads the rows and the selection as they
  // stand. The callbacks hold the dialog's pointer, so the list must not outlive it.
  InstallList(std::function<std::vector<std::string>()> names, std::function<int()> current,
              std::function<bool(int)> choose)
      : Control(CAcadChoiceDlg::kListId, "list"),
        names_(std::move(names)),
        current_(std::move(current)),
        choose_(std::move(choose)) {}

  host::ui::ControlView view() const override {
    host::ui::ControlView v = Control::view();
    v.items = names_();
    v.value = std::to_string(current_());
    return v;
  }
  bool userSelect(int index) override { return choose_(index); }

 private:
  std::function<std::vector<std::string>()> names_;
  std::function<int()> current_;
  std::function<bool(int)> choose_;
};

}  // namespace

CAcadChoiceDlg::CAcadChoiceDlg(CStartApp& app, const QVReg& record)
    : Dialog(kDialogId, kStartCaption), app_(app), record_(record) {
  auto& list = add(std::make_unique<InstallList>(
      [this] {
        std::vector<std::string> names;
        for (int i = 0; i < count_; ++i)
          names.push_back(entry(i).productName);
        return names;
      },
      [this] { return selected; },
      [this](int index) {
        // An index outside the filled rows is refused and leaves the selection alone. A valid one
        // moves the focus rectangle without ending the dialog; Enter does that.
        if (index < 0 || index >= count_) return false;
        selected = index;
        return true;
      }));
  list.setOwnerDraw([this](Canvas& canvas, const host::ui::DrawState&) { drawList(canvas); });
  list.setPointerHandler([this](const host::ui::PointerEvent& e) {
    if (e.right) return false;
    const int before = selected;
    OnLButtonDown(e.x, e.y);
    return isEnded() || selected != before;
  });
  list.setMoveHandler([this](const host::ui::PointerEvent& e) {
    OnMouseMove(e.x, e.y);
    return true;
  });
  const std::string aboutText = loadLauncherString(101);
  if (!aboutText.empty()) {
    addButton(kAboutItem, aboutText);
    on(kAboutItem, host::ui::Notify::Clicked, [] { showAboutBox(); });
  }
  onInit([this] { OnInitDialog(); });
  onOK([this] { return OnOK(); });
  // No control takes the keys: Enter chooses the entry with the focus rectangle.
  onKey([this](int, const host::ui::KeyEvent& key) {
    if (key.key == host::ui::VK_RETURN) {
      pressOK();
      return true;
    }
    if (key.key == host::ui::VK_ESCAPE) {
      pressCancel();
      return true;
    }
    return false;
  });
}

bool CAcadChoiceDlg::ClassifyAcadRelease(const std::string& release, const std::string& productName,
                                         int index) {
  const int kind = classifyRelease(release, productName, record_);
  if (index >= 0 && index < kMaxAcadInstalls)
    entries_[static_cast<std::size_t>(index)].releaseKind = kind;
  return kind >= 0;
}

int CAcadChoiceDlg::EnumAcadInstalls() {
  // A missing key gets its message here and returns -1, while an empty list returns 0 and leaves
  // the message to OnInitDialog, so the person sees one message either way.
  std::optional<std::vector<AcadInstall>> installs = readAcadInstalls(record_);
  if (!installs) {
    ShowStartMessage(app_, kMsgNoHost);
    return -1;
  }
  count_ = 0;
  // Needs no bound check: readAcadInstalls stops at kMaxAcadInstalls, the size of the array.
  for (AcadInstall& install : *installs)
    entries_[static_cast<std::size_t>(count_++)] = std::move(install);
  return count_;
}

void CAcadChoiceDlg::OnInitDialog() {
  // The choice made last: its index, and its folder, which still finds it when the set of
  // installations changed.
  RegKey key;
  // Created first so that a first run has a key to open, here and again in OnOK.
  key.Create(host::os::Hive::kCurrentUser, record_.GetKeyPath());
  key.Open(host::os::Hive::kCurrentUser, record_.GetKeyPath());
  std::string last;
  selected = key.QueryString(last, "LastSelection") && !last.empty() ? std::atoi(last.c_str()) : -1;
  if (selected < -1) selected = -1;
  key.QueryString(lastFolder_, "LastSelectionFolder");

  const int found = EnumAcadInstalls();
  if (found == 0) ShowStartMessage(app_, kMsgNoHost);
  if (found <= 0) {
    endDialog(host::ui::IDCANCEL);
    return;
  }
  if (found == 1) {
    selected = 0;
    pressOK();
    return;
  }
  // The folder outranks the stored index: with index 0 stored and its folder now in row 2, row 2
  // is selected. When no row has the folder the index stands, and one past the end falls back to
  // row 0.
  for (int i = 0; !lastFolder_.empty() && i < count_; ++i)
    if (entry(i).folder == lastFolder_) {
      selected = i;
      break;
    }
  if (selected >= count_) selected = 0;

  listWidth_ = 0;
  // A widest name of 80 pixels gives 32 + 5 + 80 = 117, so the window is 30 + 5 + 117 = 152 wide.
  // Two rows make it 15 + 10 + 20 + 84 = 129 high, and the list, without the caption, 109.
  for (int i = 0; i < count_; ++i)
    listWidth_ = std::max(listWidth_, kIconSize + kIconGap + nameExtent(i).width);
  const int width = 2 * kMargin + kIconGap + listWidth_;
  const int height = kMargin + 10 + kCaptionHeight + kRowPitch * count_;
  if (auto* list = control(kListId)) list->moveWindow({0, 0, width, height - kCaptionHeight});
  host::ui::WindowPlacement where;
  where.normal = {0, 0, width, height};
  setPlacement(where);
}

bool CAcadChoiceDlg::OnOK() {
  RegKey key;
  // When the key cannot be opened the choice is not remembered, but it is still accepted. An index
  // without a row is stored with an empty folder, which makes the next opening skip its folder
  // search.
  if (key.Open(host::os::Hive::kCurrentUser, record_.GetKeyPath())) {
    key.SetString(std::to_string(selected), "LastSelection");
    key.SetString(selected >= 0 && selected < count_ ? entry(selected).folder : std::string(),
                  "LastSelectionFolder");
  }
  return true;
}

host::ui::TextExtent CAcadChoiceDlg::nameExtent(int i) const {
  return host::ui::textExtent(entry(i).productName, kNameHeight);
}

void CAcadChoiceDlg::OnLButtonDown(int x, int y) {
  for (int i = 0; i < count_; ++i) {
    const int top = rowTop(i);
    // Row 1 has its top at 15 + 42 = 57, so its box covers y 55 to 90. Row 0's ends at 48, and a
    // click at 49 to 54 chooses nothing.
    const Rect box{13, top - 2, 17 + listWidth_, top + 34};
    if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) {
      selected = i;
      pressOK();
      return;
    }
  }
}

void CAcadChoiceDlg::OnMouseMove(int x, int y) {
  hover_ = -1;
  for (int i = 0; i < count_ && hover_ < 0; ++i) {
    const int top = rowTop(i);
    // Larger than the click box: each band is 42 pixels high, the row pitch, so row 0 takes y 10
    // to 51 and row 1 takes 52 to 93, with no gap between.
    if (x >= 10 && x < 20 + listWidth_ && y >= top - 5 && y < top + 37) hover_ = i;
  }
}

void CAcadChoiceDlg::drawList(Canvas& canvas) const {
  canvas.fill({0, 0, canvas.width(), canvas.height()}, buttonFace());
  for (int i = 0; i < count_; ++i) {
    const int top = rowTop(i);
    canvas.bitmap({kMargin, top, kMargin + kIconSize, top + kIconSize}, entry(i).icon);
    const host::ui::TextExtent size = nameExtent(i);
    const int left = kMargin + kIconSize + kIconGap;
    // The names are drawn 12 pixels high in a Korean-capable face standing for "굴림".
    canvas.text({left, top + 13, left + size.width, top + 13 + size.height}, entry(i).productName,
                kBlack, host::ui::kAlignCenter | host::ui::kAlignVCenter, kNameHeight);
    // The hover frame: raised under the pointer, the dialog's face elsewhere.
    const Rect frame{10, top - 5, 20 + listWidth_, top + 37};
    if (i == hover_) {
      canvas.line(frame.left, frame.top, frame.right, frame.top, kWhite);
      canvas.line(frame.left, frame.top, frame.left, frame.bottom, kWhite);
      canvas.line(frame.left, frame.bottom, frame.right, frame.bottom, kShadow);
      canvas.line(frame.right, frame.top, frame.right, frame.bottom, kShadow);
    } else {
      canvas.frame({frame.left, frame.top, frame.right + 1, frame.bottom + 1}, buttonFace());
    }
  }
  if (selected >= 0 && selected < count_) {
    const int top = rowTop(selected);
    const host::ui::TextExtent size = nameExtent(selected);
    // Three pixels clear of the name on each side: the name starts at x = 15 + 32 + 5 = 52, the
    // rectangle at 49.
    canvas.frame({49, top + 10, 55 + size.width, top + 16 + size.height}, kBlack);
  }
}

void showAboutBox() {
  host::ui::Dialog about(100, "Quarvent 정보");
  about.addPicture(-1, kIconQuarvent).setSize(32, 32);
  about.addStatic(-1, "Quarvent 버전 1.0");
  about.addStatic(-1, "건축 평면 작도 시스템의 시작 프로그램");
  about.addButton(host::ui::IDOK, "확인", host::ui::ButtonStyle::Default);
  about.doModal();
}

}  // namespace qv::launch
