// Dialog 129: erase or purge, the kind of name, "전체 선택" and the list of names; OK asks
// before it closes.
#include <algorithm>

#include "host/ui/host_dialogs.h"
#include "modify/erase_purge.h"
#include "rxStringList.h"

namespace qv::modify {

using host::ui::Notify;

namespace {

// The category radios in the order of their group: category 0 to 5.
const int kCategoryRadios[] = {ErasePurgeDialog::kLayer,    ErasePurgeDialog::kBlock,
                               ErasePurgeDialog::kLinetype, ErasePurgeDialog::kTextStyle,
                               ErasePurgeDialog::kDimStyle, ErasePurgeDialog::kColor};

}  // namespace

// Builds the controls, ties three of them to members and sets the handlers. The first radio of a
// group stands for the whole group.
ErasePurgeDialog::ErasePurgeDialog(ErasePurgeSettings& settings)
    : Dialog(kIdd, "삭제/소거 도구"), s_(settings) {
  addStatic(-1, "삭제/소거 선택");
  addRadio(kErase, "삭   제", true);
  addRadio(kPurge, "소   거");
  addStatic(-1, "항목 선택");
  const char* const labels[] = {"레이어 선택",   "블럭 선택",     "선유형 선택",
                                "문자유형 선택", "치수유형 선택", "색상 선택"};
  for (int i = 0; i < 6; ++i)
    addRadio(kCategoryRadios[i], labels[i], i == 0);
  addCheck(kSelectAll, "전체 선택");
  addStatic(-1, "리스트");
  addList(kNames).setMultipleSelection(true);
  addButton(host::ui::IDOK, "확 인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취 소");

  bindRadio(kErase, mode_);
  // `category_` receives the position within the group, so choosing dimension styles gives 4. The
  // order of `kCategoryRadios` must therefore stay that of `ErasePurgeCategory`.
  bindRadio(kLayer, category_);
  bindCheck(kSelectAll, selectAll_);

  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  on(kErase, Notify::Clicked, [this] {
    mode_ = 0;
    enable(kColor, true);
  });
  // Colours cannot be purged: the choice moves to dimension styles.
  on(kPurge, Notify::Clicked, [this] {
    mode_ = 1;
    enable(kColor, false);
    if (isChecked(kColor)) {
      // Member and radio are set together, so the next `updateData(true)` reads the same category
      // back; the list must be refilled because it still shows colour numbers.
      category_ = kByDimStyle;
      checkRadioInGroup(kDimStyle);
      FillNames();
    }
  });
  for (int id : kCategoryRadios)
    on(id, Notify::Clicked, [this] { OnCategory(); });
  on(kSelectAll, Notify::Clicked, [this] {
    // Brings the new check state into `selectAll_`, which `applySelectAll` reads.
    updateData(true);
    applySelectAll();
  });
}

host::ui::ListBox& ErasePurgeDialog::names() const {
  return *get<host::ui::ListBox>(kNames);
}

// The saved settings go to the members, then to the controls. The list is filled before the
// selection is applied, since filling drops the items and any selection on them.
void ErasePurgeDialog::OnInit() {
  mode_ = s_.mode;
  category_ = s_.category;
  selectAll_ = s_.selectAll != 0;
  updateData(false);
  enable(kColor, mode_ == 0);
  FillNames();
  updateData(true);
  applySelectAll();
}

void ErasePurgeDialog::FillNames() {
  host::ui::ListBox& list = names();
  list.setSel(-1, false);
  list.resetContent();
  for (const std::string& name : erasePurgeNames(category_))
    list.addString(name);
}

void ErasePurgeDialog::applySelectAll() {
  // Index -1 addresses all items at once.
  names().setSel(-1, selectAll_);
}

void ErasePurgeDialog::OnCategory() {
  // The clicked category must reach `category_` before `FillNames` uses it.
  updateData(true);
  selectAll_ = false;
  setChecked(kSelectAll, false);
  FillNames();
}

// Returning false keeps the dialog open. The settings are stored before the checks, so they are
// kept even when OK is refused and the dialog then cancelled.
bool ErasePurgeDialog::OnOK() {
  updateData(true);
  s_.mode = mode_;
  s_.category = category_;
  s_.selectAll = selectAll_ ? 1 : 0;
  const host::ui::ListBox& list = names();
  const std::vector<int> picked = list.selectedItems();
  if (picked.empty()) {
    host::ui::messageBox("선택된 항목이 하나도 없습니다.");
    return false;
  }
  RxSortedStringList sorted(0);
  for (int i : picked)
    sorted.Add(list.itemText(i));
  // No and Cancel both lead back to the dialog; `chosen_` is filled only after Yes.
  if (host::ui::messageBox("정말로 삭제하시겠습니까 ?", "경고",
                           host::ui::MB_YESNOCANCEL | host::ui::MB_ICONWARNING) != host::ui::IDYES)
    return false;
  chosen_ = sorted.ToVector();
  return true;
}

}  // namespace qv::modify
