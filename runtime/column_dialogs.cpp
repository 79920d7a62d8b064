// Customize columns and Column format.
#include "runtime/column_dialogs.h"

#include <algorithm>

#include "host/ui/presenter.h"
#include "runtime/text_metrics.h"

using host::ui::ListBox;
using host::ui::Notify;

CColumnChooserDlg::CColumnChooserDlg(CListColumnSet& set, const ColumnChooserIds& ids)
    : Dialog(ids.dialog, "Customize columns"), set_(set), ids_(ids) {
  addStatic(-1, "보이지않는컬럼[&F]:");
  addList(ids_.hidden, true).setMultipleSelection(true);
  addStatic(-1, "보이는컬럼[&S]:");
  addList(ids_.shown).setMultipleSelection(true);
  addButton(ids_.add, "Add ->");
  addButton(ids_.remove, "<- Remove");
  addButton(ids_.up, "위로이동");
  addButton(ids_.down, "아래로이동");
  addButton(host::ui::IDOK, "OK", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "Cancel");
  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  on(ids_.add, Notify::Clicked, [this] { Move(ids_.hidden, ids_.shown); });
  on(ids_.remove, Notify::Clicked, [this] { Move(ids_.shown, ids_.hidden); });
  on(ids_.up, Notify::Clicked, [this] { Shift(-1); });
  on(ids_.down, Notify::Clicked, [this] { Shift(1); });
  for (int list : {ids_.hidden, ids_.shown}) {
    on(list, Notify::SelChanged, [this] { UpdateButtons(); });
    on(list, Notify::DoubleClick, [this, list](host::ui::Notification& n) {
      auto* box = get<ListBox>(list);
      box->setSel(-1, false);
      box->setSel(n.item, true);
      Move(list, list == ids_.hidden ? ids_.shown : ids_.hidden);
    });
  }
}

void CColumnChooserDlg::OnInit() {
  auto* hidden = get<ListBox>(ids_.hidden);
  auto* shown = get<ListBox>(ids_.shown);
  const auto& columns = set_.Columns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::string label = set_.Label(int(i));
    if (label.empty() || set_.IsShown(columns[i].id)) continue;
    hidden->setItemData(hidden->addString(label), columns[i].id);
  }
  for (int id : set_.Shown()) {
    const int index = set_.FindColumn(id);
    const std::string label = set_.Label(index);
    if (index < 0 || label.empty()) continue;
    shown->setItemData(shown->addString(label), id);
  }
  for (int id :
       {int(ids_.add), int(ids_.remove), int(ids_.up), int(ids_.down), int(host::ui::IDOK)})
    enable(id, false);
}

void CColumnChooserDlg::Move(int from, int to) {
  auto* source = get<ListBox>(from);
  auto* target = get<ListBox>(to);
  std::vector<int> picked = source->selectedItems();
  std::sort(picked.rbegin(), picked.rend());  // removed from the highest index down
  for (int index : picked) {
    const std::string text = source->itemText(index);
    const std::intptr_t id = source->itemData(index);
    source->deleteString(index);
    target->setItemData(target->addString(text), id);
  }
  if (!picked.empty()) enable(host::ui::IDOK, true);
  UpdateButtons();
}

void CColumnChooserDlg::Shift(int by) {
  auto* shown = get<ListBox>(ids_.shown);
  const std::vector<int> picked = shown->selectedItems();
  if (picked.size() != 1) return;
  enable(host::ui::IDOK, true);
  const int from = picked.front(), to = from + by;
  if (to < 0 || to >= shown->count()) return;
  const std::string text = shown->itemText(from);
  const std::intptr_t id = shown->itemData(from);
  shown->deleteString(from);
  shown->insertString(to, text);
  shown->setItemData(to, id);
  shown->setSel(-1, false);
  shown->setSel(to, true);
  shown->setCurSel(to);
  UpdateButtons();
}

void CColumnChooserDlg::UpdateButtons() {
  auto* shown = get<ListBox>(ids_.shown);
  const std::vector<int> picked = shown->selectedItems();
  enable(ids_.add, !get<ListBox>(ids_.hidden)->selectedItems().empty());
  enable(ids_.remove, !picked.empty());
  enable(ids_.down, picked.size() == 1 && picked.front() < shown->count() - 1);
  enable(ids_.up, picked.size() == 1 && picked.front() > 0);
}

bool CColumnChooserDlg::OnOK() {
  auto* shown = get<ListBox>(ids_.shown);
  if (shown->count() == 0) {
    host::ui::currentPresenter().messageBox("설정된 컬럼이 없습니다.", title(), host::ui::MB_OK);
    return false;
  }
  std::vector<int> ids{0};  // the first, unlabelled column always leads
  for (int i = 0; i < shown->count(); ++i)
    ids.push_back(int(shown->itemData(i)));
  set_.SetDefaultColumns(int(ids.size()), ids.data());
  return true;
}

CColumnFormatDlg::CColumnFormatDlg(CListColumnSet& set, const ColumnFormatIds& ids)
    : Dialog(ids.dialog, "Column format"), set_(set), ids_(ids), copy_(set) {
  addStatic(-1, "Free &fields:");
  addList(ids_.columns);
  addStatic(-1, "&Format:");
  addCombo(ids_.format);
  addStatic(ids_.editorKind, "");
  addEdit(ids_.label, "&Label:");
  addEdit(ids_.label2, "Label &2:");
  addEdit(ids_.width, "Width:");
  addRadio(ids_.left, "&left", true);
  addRadio(ids_.center, "&center");
  addRadio(ids_.right, "&right");
  addButton(host::ui::IDOK, "OK", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "Cancel");
  bindInt(ids_.width, widthChars_, 0, 1024);
  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  on(ids_.columns, Notify::SelChanged, [this](host::ui::Notification& n) {
    Store();
    Show(n.item);
  });
  for (int id : {int(ids_.label), int(ids_.label2), int(ids_.width)})
    on(id, Notify::KillFocus, [this] { Store(); });
  for (int id : {ids_.left, ids_.center, ids_.right})
    on(id, Notify::Clicked, [this] { Store(); });
  on(ids_.format, Notify::SelChanged, [this] { Store(); });
}

int CColumnFormatDlg::CharWidth() {
  return std::max(1, qv::TextWidth("AbCdEfGhIj MnOpQrStUvWxYz") / 26);
}

CListColumnSet::Column* CColumnFormatDlg::Current() {
  auto* list = get<ListBox>(ids_.columns);
  if (current_ < 0 || current_ >= list->count()) return nullptr;
  const std::size_t index = std::size_t(list->itemData(current_));
  return index < copy_.Columns().size() ? &copy_.Columns()[index] : nullptr;
}

void CColumnFormatDlg::OnInit() {
  auto* list = get<ListBox>(ids_.columns);
  for (int id : copy_.Shown()) {
    const int index = copy_.FindColumn(id);
    const std::string label = copy_.Label(index);
    if (index < 0 || label.empty()) continue;
    list->setItemData(list->addString(label), index);
  }
  if (list->count() > 0) {
    list->setCurSel(0);
    Show(0);
  }
}

void CColumnFormatDlg::Show(int index) {
  current_ = index;
  CListColumnSet::Column* c = Current();
  if (!c) return;
  const bool image = c->kind & qv::kColumnImage;
  auto* format = get<host::ui::ComboBox>(ids_.format);
  format->resetContent();
  if (image) {
    format->setItemData(format->addString("Image"), 0);
    format->setCurSel(0);
    setItemText(ids_.label, c->description && !c->description->empty() ? *c->description
                                                                       : c->text.value_or(""));
    setItemText(ids_.label2, "");
    setItemText(ids_.editorKind, "");
    checkRadio(ids_.right, ids_.left, ids_.center);
  } else {
    for (auto [text, value] : {std::pair{"Text", 0}, {"Numeric", 8}, {"Valute", 16}})
      format->setItemData(format->addString(text), value);
    format->setCurSel((c->kind & qv::kColumnNumeric) ? 1 : (c->kind & qv::kColumnCurrency) ? 2 : 0);
    setItemText(ids_.label, c->text.value_or(""));
    setItemText(ids_.label2, c->text2.value_or(""));
    setItemText(ids_.editorKind, (c->kind & qv::kColumnDropList)   ? "Drop list"
                                 : (c->kind & qv::kColumnDropDown) ? "Drop down list"
                                 : (c->kind & qv::kColumnEdit)     ? "Edit"
                                                                   : "");
    checkRadio(ids_.right, ids_.left,
               c->align == 1   ? ids_.right
               : c->align == 2 ? ids_.center
                               : ids_.left);
  }
  widthChars_ = c->width / CharWidth();
  setItemInt(ids_.width, widthChars_);
  for (int id : {ids_.label2, ids_.width, ids_.left, ids_.center, ids_.right})
    enable(id, !image);
}

void CColumnFormatDlg::Store() {
  CListColumnSet::Column* c = Current();
  if (!c) return;
  const bool image = c->kind & qv::kColumnImage;
  const std::string label = itemText(ids_.label);
  if (!label.empty()) {
    (image ? c->description : c->text) = label;
    auto* list = get<ListBox>(ids_.columns);
    const std::intptr_t data = list->itemData(current_);
    if (list->itemText(current_) != label) {
      list->deleteString(current_);
      list->insertString(current_, label);
      list->setItemData(current_, data);
    }
  }
  if (image) return;
  if (const std::string label2 = itemText(ids_.label2); !label2.empty()) c->text2 = label2;
  bool ok = false;
  const int chars = itemInt(ids_.width, &ok);
  if (ok && chars >= 0 && chars <= 1024) c->width = chars * CharWidth();
  const int radio = checkedRadio(ids_.right, ids_.left);
  c->align = radio == ids_.right ? 1 : radio == ids_.center ? 2 : 0;
  auto* format = get<host::ui::ComboBox>(ids_.format);
  if (format->curSel() >= 0) {
    c->kind &= ~(qv::kColumnNumeric | qv::kColumnCurrency);
    c->kind |= int(format->itemData(format->curSel()));
  }
}

bool CColumnFormatDlg::OnOK() {
  Store();
  set_.Columns() = copy_.Columns();
  return true;
}
