// Check boxes, the cell tip and the check list's cell editor.
#include "runtime/check_list.h"

#include <algorithm>

#include "host/ui/dialog.h"
#include "runtime/text_metrics.h"

using host::ui::Rect;

void CCellTipWnd::Show(const Rect& cell, const Rect& textRect, const std::string& text,
                       int offset) {
  (void)offset;
  if (!list_ || cell == last_) return;
  Hide();
  if (textRect.width() <= 0 || textRect.height() <= 0) return;
  last_ = cell;
  const int width = qv::TextWidth(text);
  if (width <= textRect.width() - 2) return;
  window_ = {textRect.left - 2, textRect.top, textRect.left - 2 + width + 6,
             textRect.top + CEditReportList::kRowHeight};
  text_ = text;
  visible_ = true;
  ++shows_;
  if (list_->Window()) list_->Window()->setShownTip(text_);
}

void CCellTipWnd::Hide() {
  visible_ = false;
  last_ = {};
  if (list_ && list_->Window()) list_->Window()->setShownTip({});
}

bool CCheckListCtrl::SubclassItem(int id, host::ui::Dialog& parent) {
  if (!CEditReportList::SubclassItem(id, parent)) return false;
  parent.on(id, host::ui::Notify::SelChanged,
            [this](host::ui::Notification& n) { ClickRow(n.item); });
  // The pointer passing over a cut-off cell shows its whole text.
  list_->setMoveHandler([this](const host::ui::PointerEvent& at) {
    OnMouseMove(at.x, at.y);
    return true;
  });
  return true;
}

void CCheckListCtrl::SetStateImageList(int imageWidth) {
  SetStateImageWidth(imageWidth);
  checkBoxes_ = true;
}

void CCheckListCtrl::SetChecked(int row) {
  if (list_) list_->setItemState(row, kChecked, qv::LVIS_STATEIMAGEMASK);
}

void CCheckListCtrl::SetUnchecked(int row) {
  if (list_) list_->setItemState(row, kUnchecked, qv::LVIS_STATEIMAGEMASK);
}

bool CCheckListCtrl::IsChecked(int row) const {
  return list_ && list_->itemState(row, qv::LVIS_STATEIMAGEMASK) == kChecked;
}

void CCheckListCtrl::ToggleCheck(int row) {
  if (!checkBoxes_ || !list_) return;
  const unsigned state = list_->itemState(row, qv::LVIS_STATEIMAGEMASK);
  if (state == kChecked)
    SetUnchecked(row);
  else if (state == kUnchecked)
    SetChecked(row);
}

void CCheckListCtrl::CheckAll() {
  for (int row = 0; checkBoxes_ && list_ && row < list_->count(); ++row)
    SetChecked(row);
}

void CCheckListCtrl::UncheckAll() {
  for (int row = 0; checkBoxes_ && list_ && row < list_->count(); ++row)
    SetUnchecked(row);
}

int CCheckListCtrl::GetNextChecked(int after) const {
  if (!checkBoxes_ || !list_) return -1;
  for (int row = std::max(0, after + 1); row < list_->count(); ++row)
    if (IsChecked(row)) return row;
  return -1;
}

void CCheckListCtrl::ClickRow(int row) {
  if (!list_ || row < 0 || row >= list_->count()) return;
  list_->selectRow(row);
  if (!checkBoxes_) return;
  if (multiCheck_) {
    ToggleCheck(row);
  } else {
    UncheckAll();
    SetChecked(row);
  }
}

void CCheckListCtrl::OnLButtonDown(int x, int y) {
  int column = 0;
  const int row = HitTestCell(x, y, column);
  if (GetViewType() == qv::LVS_REPORT && row >= 0) ClickRow(row);
}

void CCheckListCtrl::OnMouseMove(int x, int y) {
  if (GetViewType() != qv::LVS_REPORT || !list_) return;
  if (!tip_.IsCreated()) tip_.Create(*this);
  int column = 0;
  const int row = HitTestCell(x, y, column);
  if (row < 0) {
    tip_.Hide();
    tipRow_ = tipColumn_ = -1;
    return;
  }
  if (row == tipRow_ && column == tipColumn_) return;
  if (column >= list_->columnCount() || list_->columnWidth(column) < 5) return;
  int offset = 0;
  for (int c = 0; c < column; ++c)
    offset += list_->columnWidth(c);
  const Rect bounds = ItemRect(row);
  Rect cell{bounds.left + offset + 4, bounds.top, 0, bounds.bottom};
  cell.right = std::min(cell.left + list_->columnWidth(column) - 3, list_->clientRect().right);
  const int h = (cell.right - cell.left) / 3;
  Rect text{cell.left + h, cell.bottom, cell.right + h, cell.bottom + kRowHeight};
  if (checkBoxes_) text.right -= stateImageWidth_ + 4;
  tip_.Show(cell, text, list_->itemText(row, column), 0);
  tipRow_ = row;
  tipColumn_ = column;
}

void CCheckListCtrl::OnScroll() {
  tip_.Hide();
  CEditReportList::OnScroll();
}

void CCheckListCtrl::OnSize(int width) {
  CEditReportList::OnSize(width);
  tip_.Hide();
}

std::unique_ptr<CReportCellEdit> CCheckListCtrl::MakeEditor(int row, int column, const Rect& rect,
                                                            int align) {
  // The box does not grow; Escape cancels here too (the original sent the text on Escape).
  return std::make_unique<CReportCellEdit>(*this, row, column, list_->itemText(row, column), rect,
                                           align, false, true);
}

Rect CCheckListCtrl::HighlightRect(int row) const {
  Rect r = CEditReportList::HighlightRect(row);
  if (clientWidthSelect_ && list_ && r.right < list_->clientRect().width())
    r.right = list_->clientRect().width();
  return r;
}
