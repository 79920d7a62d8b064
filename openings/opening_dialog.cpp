// The opening dialog over the kind's table: the controls and handlers the door and the window
// share; the kind adds its own controls and hooks.
#include "openings/opening_dialog.h"

#include <string>

#include "host/editor/resource_store.h"
#include "openings/opening_helpers.h"
#include "openings/opening_number_combos.h"
#include "runtime/module_frame.h"

namespace qv::openings {

using host::ui::ComboBox;
using host::ui::ComboStyle;
using host::ui::Notify;

namespace {

// The list index is what the position setting holds: 0 centres the frame and 1 places it at an
// offset. The frame rows below also compare the combo's text with the first entry, so these
// entries must keep their order.
const char* const kPositions[] = {"벽체중심", "위치지정"};
// The method setting holds the list index plus the kind's first number. With a first number of 1,
// the second entry is stored as 2, the value enableWallEnd() tests for.
const char* const kMethods[] = {"1점 지정", "2점 지정", "벽체선택"};

void addItems(ComboBox& combo, std::span<const char* const> items) {
  for (const char* item : items)
    combo.addString(item);
}

}  // namespace

// The kind is held by reference and the handlers keep references to its frame rows, so the table
// must outlive the dialog. The fields are copied, but they are pointers, so the handlers write
// straight into the kind's settings. Controls are only created here; OnInit() fills and selects
// them.
OpeningDialog::OpeningDialog(const OpeningKind& kind, const OpeningFields& fields)
    : Dialog(kind.idd, kind.title), k_(kind), f_(fields) {
  addButton(k_.ids.picture, "").setSize(kPictureButtonWidth, kPictureButtonHeight);
  addButton(k_.ids.setup, "S");
  addButton(k_.ids.layers, "L");
  addButton(k_.ids.style, "Detail").setSize(kPictureButtonWidth, kPictureButtonHeight);
  // The letters and the picture say nothing at the terminal: each says what it opens.
  setItemText(k_.ids.picture, k_.typePicker.title);
  setToolTip(k_.ids.setup, k_.setup.title);
  setToolTip(k_.ids.layers, "레이어 및 색상 설정");
  addStatic(-1, "크기:");
  addCombo(k_.ids.size, ComboStyle::DropDown, true);
  addStatic(-1, "문턱:");
  addCombo(k_.ids.sill, ComboStyle::DropDownList);
  addStatic(-1, k_.captions[0]);
  addCombo(k_.ids.position, ComboStyle::DropDownList);
  addStatic(-1, k_.captions[1]);
  addCombo(k_.ids.offset, ComboStyle::DropDown, true);
  addStatic(-1, "방법:");
  addCombo(k_.ids.method, ComboStyle::DropDownList);
  for (const OpeningFrameRow& row : k_.frames) {
    addCheck(row.check, row.caption);
    addCombo(row.combo, ComboStyle::DropDown, row.sorted);
  }
  addCheck(k_.ids.wallEndCheck, k_.captions[2]);
  addEdit(k_.ids.wallEnd);

  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  // Only an accepted picker refreshes the dialog. The chosen type's size is stored by
  // showType(true) before typeChosen() runs, so the hook sees the new size.
  on(k_.ids.picture, Notify::Clicked, [this] {
    if (OpeningTypeDialog(k_, f_).DoModal() != host::ui::IDOK) return;
    showType(true);
    typeChosen();
  });
  // The setting flips between the first number and the one after it: counting from 1, 1 becomes 2,
  // and any other value becomes 1. The size is proposed again because the type's row is shown
  // anew.
  on(k_.ids.style, Notify::Clicked, [this] {
    *f_.style = *f_.style == k_.first ? k_.first + 1 : k_.first;
    showType(true);
  });
  on(k_.ids.setup, Notify::Clicked, [this] {
    if (OpeningSetupDialog(k_, f_).DoModal() != host::ui::IDOK) return;
    // The set-up dialog shares the sill setting, so the combo is selected again from it before the
    // kind's hook runs.
    get<ComboBox>(k_.ids.sill)->setCurSel(*f_.sill - k_.first);
    setupClosed();
  });
  on(k_.ids.layers, Notify::Clicked, [this] { OpeningLayerDialog(k_, f_).DoModal(); });
  on(k_.ids.sill, Notify::SelChanged,
     [this] { *f_.sill = get<ComboBox>(k_.ids.sill)->curSel() + k_.first; });
  on(k_.ids.position, Notify::SelChanged, [this] {
    *f_.position = get<ComboBox>(k_.ids.position)->curSel();
    // An offset counts only when the frame is not centred, so index 0 greys its combo.
    enable(k_.ids.offset, *f_.position != 0);
    positionChosen();
  });
  on(k_.ids.method, Notify::SelChanged, [this] {
    *f_.method = get<ComboBox>(k_.ids.method)->curSel() + k_.first;
    enableWallEnd();
  });
  for (std::size_t i = 0; i < k_.frames.size(); ++i) {
    const OpeningFrameRow& row = k_.frames[i];
    // A row's setting may count the other way round: with a tickedValue of 0, ticking stores 0 and
    // unticking stores 1. The width combo can be used only while the box is ticked.
    on(row.check, Notify::Clicked, [this, &row, i] {
      const bool ticked = isChecked(row.check);
      *f_.frames[i].ticked = ticked ? row.tickedValue : 1 - row.tickedValue;
      enable(row.combo, ticked);
      auto* position = get<ComboBox>(k_.ids.position);
      if (row.untickCentres && !ticked && position->text() != kPositions[0]) {
        *f_.offset = 0;
        position->setCurSel(0);
      }
    });
    on(row.combo, Notify::SelChanged,
       [this, &row, i] { *f_.frames[i].width = leadingInt(get<ComboBox>(row.combo)->text()); });
    // A number picked from the list is stored by the handler above; a typed one is taken here,
    // when the combo loses the focus, with the row's history at hand.
    on(row.combo, Notify::KillFocus, [this, &row, i] {
      takeTypedNumber(*this, row.combo, row.history(), false, *f_.frames[i].width);
    });
  }
  on(k_.ids.offset, Notify::SelChanged,
     [this] { *f_.offset = leadingInt(get<ComboBox>(k_.ids.offset)->text()); });
  on(k_.ids.offset, Notify::KillFocus,
     [this] { takeTypedNumber(*this, k_.ids.offset, k_.histories[1](), true, *f_.offset); });
  // Without sizeAtOnce a list pick has no handler of its own, and OnOK() reads the size from the
  // combo's selection instead.
  if (k_.behaviour.sizeAtOnce)
    on(k_.ids.size, Notify::SelChanged,
       [this] { *f_.size = leadingInt(get<ComboBox>(k_.ids.size)->text()); });
  on(k_.ids.size, Notify::KillFocus,
     [this] { takeTypedNumber(*this, k_.ids.size, k_.histories[0](), false, *f_.size); });
  on(k_.ids.wallEndCheck, Notify::Clicked, [this] {
    if (k_.behaviour.wallEndAtOnce) *f_.fromWallEnd = isChecked(k_.ids.wallEndCheck) ? 1 : 0;
    enableWallEnd();
  });
  on(k_.ids.wallEnd, Notify::Changed,
     [this] { *f_.wallEndDistance = leadingInt(itemText(k_.ids.wallEnd)); });
  // Enter closes the dialog only on OK and Cancel; anywhere else it moves on as Tab does, so
  // that a number typed into a combo is taken as the combo loses the focus.
  onKey([this](int focusId, const host::ui::KeyEvent& key) {
    // Returning false leaves the key to the dialog's normal handling, so Enter still presses OK or
    // Cancel when one of them has the focus.
    if (key.key != host::ui::VK_RETURN || focusId == host::ui::IDOK ||
        focusId == host::ui::IDCANCEL)
      return false;
    // The substitute key is not Enter, so it fails the test above and cannot be turned into
    // another Tab.
    host::ui::KeyEvent tab;
    tab.key = host::ui::VK_TAB;
    return pressKey(tab);
  });
}

bool OpeningDialog::showModal() {
  // The scope lasts until DoModal() returns, so it also covers the pictures loaded in OnInit() and
  // the dialogs opened from the buttons.
  host::editor::ResourceModuleScope resources(qv::moduleName());
  return DoModal() == host::ui::IDOK;
}

void OpeningDialog::addCloseButtons() {
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취  소");
}

// The order matters: lists are filled before anything is selected in them, and showType() runs
// before the saved values are selected. If the type proposes 900 and the saved size is 1000, the
// combo is first set to 900 and then to 1000.
void OpeningDialog::OnInit() {
  style_.AttachWithBitmap(k_.ids.style, *this,
                          *f_.style == k_.first ? k_.stylePictures[0] : k_.stylePictures[1], true);
  style_.SetToolTip("Detail/Simple 변환");
  picture_.SubclassItem(k_.ids.picture, *this);
  setChecked(k_.ids.wallEndCheck, *f_.fromWallEnd != 0);
  setItemText(k_.ids.wallEnd, std::to_string(*f_.wallEndDistance));
  auto* position = get<ComboBox>(k_.ids.position);
  addItems(*position, kPositions);
  auto* sill = get<ComboBox>(k_.ids.sill);
  addItems(*sill, k_.sills);
  addNumberHistory(*this, k_.ids.offset, k_.histories[1]());
  addNumberHistory(*this, k_.ids.size, k_.histories[0]());
  showType(false);
  // This reads the setting after showType(), which may have forced it to 1 for a type that locks
  // the position.
  position->setCurSel(*f_.position);
  enable(k_.ids.offset, position->enabled() && *f_.position != 0);
  selectNumber(*this, k_.ids.size, *f_.size);
  sill->setCurSel(*f_.sill - k_.first);
  selectNumber(*this, k_.ids.offset, *f_.offset);
  auto* method = get<ComboBox>(k_.ids.method);
  addItems(*method, kMethods);
  method->setCurSel(*f_.method - k_.first);
  enableWallEnd();
  loadFrames();
  auto* size = get<ComboBox>(k_.ids.size);
  // When the saved size leaves nothing selected, the first entry is selected, so OnOK() has a
  // selection to read.
  if (size->curSel() < 0 && size->count() > 0) size->setCurSel(0);
  // The kind's hook runs once the shared controls hold their values, so it can read or adjust
  // them.
  initExtras();
  size_.SubclassItem(k_.ids.size, *this);
  offset_.SubclassItem(k_.ids.offset, *this);
  for (std::size_t i = 0; i < k_.frames.size(); ++i)
    frames_[i].SubclassItem(k_.frames[i].combo, *this);
}

const OpeningTypeRow& OpeningDialog::typeRow() const {
  // Counting from 1, type 3 is row 2. A number outside the table falls back to row 0, so the table
  // needs at least one row.
  const int i = *f_.type - k_.first;
  return k_.typePicker.types[i >= 0 && i < static_cast<int>(k_.typePicker.types.size()) ? i : 0];
}

void OpeningDialog::showType(bool proposeSize) {
  const OpeningTypeRow& type = typeRow();
  const bool detail = *f_.style == k_.first;
  picture_.SubclassItem(k_.ids.picture, *this);
  picture_.SetBitmap(detail ? type.detailBitmap : type.simpleBitmap, true);
  if (k_.behaviour.typeTips) picture_.SetToolTip(type.name);
  style_.SubclassItem(k_.ids.style, *this);
  style_.SetBitmap(detail ? k_.stylePictures[0] : k_.stylePictures[1], true);
  // A type without a size leaves the size, position and offset controls as they stand, and its
  // locksPosition is not looked at.
  if (type.width == 0) return;
  // Enabling comes first to undo the lock of a type chosen earlier; a locking type then disables
  // the combo again.
  enable(k_.ids.position, true);
  if (type.locksPosition) {
    get<ComboBox>(k_.ids.position)->setCurSel(1);
    enable(k_.ids.position, false);
    *f_.position = 1;
    selectNumber(*this, k_.ids.offset, 0);
    enable(k_.ids.offset, false);
    *f_.offset = 0;
  }
  selectNumber(*this, k_.ids.size, type.width);
  // Opening the dialog passes false, so showing the type does not replace the saved size; only a
  // user's choice does.
  if (proposeSize) *f_.size = type.width;
  auto* position = get<ComboBox>(k_.ids.position);
  // A locked position is a disabled combo at index 1, so both conditions are needed to keep the
  // offset greyed.
  enable(k_.ids.offset, position->enabled() && position->curSel() == 1);
}

void OpeningDialog::loadFrames() {
  for (std::size_t i = 0; i < k_.frames.size(); ++i) {
    const OpeningFrameRow& row = k_.frames[i];
    const bool ticked = *f_.frames[i].ticked == row.tickedValue;
    setChecked(row.check, ticked);
    fillNumberCombo(*this, row.combo, row.history(), *f_.frames[i].width);
    enable(row.combo, ticked);
  }
}

// The distance from the wall end means nothing to the second method (a point and a direction).
void OpeningDialog::enableWallEnd() {
  const bool used = *f_.method != k_.first + 1;
  enable(k_.ids.wallEndCheck, used);
  // The second method greys both controls but keeps the tick, so going back to another method
  // makes the distance available again.
  enable(k_.ids.wallEnd, isChecked(k_.ids.wallEndCheck) && used);
}

bool OpeningDialog::OnOK() {
  // Pressing OK takes the focus from a combo being typed into.
  takeTypedNumber(*this, k_.ids.size, k_.histories[0](), false, *f_.size);
  // Greyed combos are skipped, so the 0 offset of a locked type and the width of an unticked row
  // are not replaced by leftover text.
  if (control(k_.ids.offset)->enabled())
    takeTypedNumber(*this, k_.ids.offset, k_.histories[1](), true, *f_.offset);
  for (std::size_t i = 0; i < k_.frames.size(); ++i)
    if (control(k_.frames[i].combo)->enabled())
      takeTypedNumber(*this, k_.frames[i].combo, k_.frames[i].history(), false,
                      *f_.frames[i].width);
  auto* size = get<ComboBox>(k_.ids.size);
  // The selected entry wins over the number taken above. With no selection the index is negative
  // and the typed size stays.
  if (!k_.behaviour.sizeAtOnce && size->curSel() >= 0)
    *f_.size = leadingInt(size->itemText(size->curSel()));
  for (std::size_t i = 0; i < k_.frames.size(); ++i) {
    const int ticked = k_.frames[i].tickedValue;
    *f_.frames[i].ticked = isChecked(k_.frames[i].check) ? ticked : 1 - ticked;
  }
  *f_.fromWallEnd = isChecked(k_.ids.wallEndCheck) ? 1 : 0;
  // The hook runs last and can read the stored settings. If it returns false, the values already
  // written stay written.
  return acceptExtras();
}

}  // namespace qv::openings
