/*
 * Applies a stored layer list to the current drawing. Choosing a list, or activating the page,
 * reads its rows into the report; the radios then say which rows count and whether layers are
 * added, changed or both. OnApply works from the report's cells: it looks up each layer, decides
 * what to do, settles the linetype and only then writes. A row whose linetype cannot be settled is
 * skipped and named in one message at the end.
 */
#include "layers/layer_setup_change_page.h"

#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/dxf/linetype_file.h"
#include "host/ui/host_dialogs.h"
#include "layers/layer_drawing.h"
#include "layers/layer_list_combo.h"
#include "runtime/layer_setup.h"

namespace qv::layerconv {

using host::ErrorStatus;
using host::db::Database;
using host::db::ObjectId;

namespace {

constexpr const char* kCaption = "도면층 설정 변경";

void applyError(const std::string& text) {
  host::ui::messageBox(text, kCaption, host::ui::MB_ICONERROR);
}

// The drawing's linetype of that name, loaded from the product's ACAD.LIN when missing; every
// load says how it went, and a name the file lacks gives CONTINUOUS after saying so. Null when
// neither is possible.
ObjectId resolveLinetype(Database& db, const std::string& name) {
  if (ObjectId found = db.findRecord(Database::kLinetypeTable, name); !found.isNull()) return found;
  const ErrorStatus es = host::dxf::loadLinetypeFromFile(db, name, qv::productLinetypeFile());
  host::ui::messageBox(host::statusText(es), kCaption, host::ui::MB_OK);
  if (es != ErrorStatus::eOk) {
    std::string text = "[%s] Linetype not exist in ACAD.LIN\nChanged \"CONTINUOUS\" Linetype!";
    // Replaces the two characters of the placeholder with the name, so the message shows the
    // linetype that was asked for.
    text.replace(text.find("%s"), 2, name);
    applyError(text);
    return db.continuousLinetype();
  }
  // The load returns only a status, so the id of the new linetype has to be looked up by name.
  return db.findRecord(Database::kLinetypeTable, name);
}

void createListLayer(Database& db, const LayerListRow& row, ObjectId linetype) {
  auto layer = std::make_unique<host::db::LayerTableRecord>();
  // A name the record refuses ends the work here, before anything reaches the layer table.
  if (layer->setName(row.layer) != ErrorStatus::eOk) return;
  layer->setColorIndex(row.color);
  layer->setLinetypeId(linetype);
  host::db::addRecordTo(db, db.layerTableId(), std::move(layer));
}

// Sets only colour and linetype; the layer's on, frozen and locked states stay as they are.
void changeListLayer(ObjectId id, const LayerListRow& row, ObjectId linetype) {
  layers::writeLayer(id, [&](host::db::LayerTableRecord& layer) {
    layer.setColorIndex(row.color);
    layer.setLinetypeId(linetype);
    return ErrorStatus::eOk;
  });
}

}  // namespace

CLayerSetupChangeDlg::CLayerSetupChangeDlg() : Dialog(kIdd, kCaption) {
  addStatic(-1, "도면층 목록");
  addCombo(kListCombo, host::ui::ComboStyle::DropDownList, true);
  addReport(kRowList).setSize(460, 220);
  addButton(kCheckAll, "모두 선택", host::ui::ButtonStyle::Bitmap).setSize(24, 24);
  addButton(kUncheckAll, "모두 해제", host::ui::ButtonStyle::Bitmap).setSize(24, 24);
  addRadio(kTargetAll, "모두", true);
  addRadio(kTargetChecked, "선택");
  addRadio(kAdd, "추가", true);
  addRadio(kChange, "변경");
  addRadio(kAddAndChange, "추가 및 변경");
  addButton(kApply, "적용(&A)");
  // Each binding names the first radio of its group and stores the position in it: target_ is 0
  // for all rows and 1 for the checked ones; operation_ is 0 for add, 1 for change and 2 for both.
  // Reordering the radios would change what OnApply does.
  bindRadio(kTargetAll, target_);
  bindRadio(kAdd, operation_);
  const struct {
    int id;
    const char* tip;
  } tips[] = {
      {kTargetAll, "현 도면층 목록을 기준으로.."},
      {kTargetChecked, "선택된 도면층을 기준으로.."},
      {kAdd, "현재 작업 도면에 해당 레이어가 없으면 추가.."},
      {kChange, "현재 작업 도면에 해당 레이어가 있으면 설정 내용 변경.."},
      {kAddAndChange, "현재 작업 도면에 해당 레이어가 없으면 추가, 있으면 설정 내용 변경.."},
      {kApply, "현재 작업 도면에 설정 내용 적용"},
  };
  for (const auto& t : tips)
    setToolTip(t.id, t.tip);
  on(kListCombo, host::ui::Notify::SelChanged, [this] { OnListChange(); });
  on(kCheckAll, host::ui::Notify::Clicked, [this] { rowList_.CheckAll(); });
  on(kUncheckAll, host::ui::Notify::Clicked, [this] { rowList_.UncheckAll(); });
  on(kApply, host::ui::Notify::Clicked, [this] { OnApply(); });
}

void CLayerSetupChangeDlg::initDialog() {
  Dialog::initDialog();
  pictures_[0].AttachWithBitmap(kCheckAll, *this, 164, false);
  pictures_[0].SetToolTip("모두 선택");
  pictures_[1].AttachWithBitmap(kUncheckAll, *this, 165, false);
  pictures_[1].SetToolTip("모두 해제");
  // The list must be attached before its window is used for the columns below.
  rowList_.SubclassItem(kRowList, *this);
  // State images of bitmap 163, 16 pixels wide, red transparent.
  rowList_.SetStateImageList(16);
  host::ui::ReportList* list = rowList_.Window();
  // ReadRows fills these columns by number and OnApply reads 0, 2 and 3 back, so the three places
  // must change together.
  list->insertColumn(0, "도면층", 70);
  list->insertColumn(1, "설명", 210);
  list->insertColumn(2, "색상", 50);
  list->insertColumn(3, "선종류", 110);
}

// Reading the rows again also clears the checks, so a selection does not survive leaving the page
// and coming back.
void CLayerSetupChangeDlg::OnSetActive() {
  fillListCombo(*get<host::ui::ComboBox>(kListCombo), listName_);
  ReadRows();
}

void CLayerSetupChangeDlg::OnListChange() {
  const std::string chosen = get<host::ui::ComboBox>(kListCombo)->text();
  // With no text in the combo, the list shown before stays.
  if (chosen.empty()) return;
  listName_ = chosen;
  ReadRows();
}

void CLayerSetupChangeDlg::ReadRows() {
  host::ui::ReportList* list = rowList_.Window();
  list->deleteAllItems();
  rows_ = ReadLayerList(listName_, false);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const LayerListRow& row = rows_[i];
    const int at = list->insertItem(list->count(), row.layer);
    list->setItemText(at, 1, row.description);
    list->setItemText(at, 2, std::to_string(row.color));
    list->setItemText(at, 3, row.linetype);
    list->setItemData(at, static_cast<std::intptr_t>(i));
  }
  rowList_.UncheckAll();
}

void CLayerSetupChangeDlg::OnApply() {
  // Brings the radios' state into target_ and operation_, which are read below.
  updateData(true);
  host::ui::ReportList* list = rowList_.Window();
  if (list->count() == 0) return;
  std::vector<int> work;
  // With target_ 0 the checks are ignored and every row is taken.
  for (int r = 0; r < list->count(); ++r)
    if (target_ == 0 || rowList_.IsChecked(r)) work.push_back(r);
  if (work.empty()) return applyError("선택된 도면층이 없습니다.");
  Database* db = layers::drawing();
  if (!db) return applyError("Can not open LAYER TABLE");
  std::vector<std::string> unresolved;
  for (int r : work) {
    LayerListRow row;
    row.layer = list->itemText(r, 0);
    // The cell holds the number ReadRows wrote as text, so "7" becomes 7 again.
    row.color = std::atoi(list->itemText(r, 2).c_str());
    row.linetype = list->itemText(r, 3);
    const ObjectId existing = layers::findLayer(row.layer);
    // At most one of the two is true. With operation_ 0, a layer already in the drawing gives
    // neither and is left alone; with 2, a missing layer is created and a present one changed.
    const bool create = existing.isNull() && operation_ != 1;
    const bool change = !existing.isNull() && operation_ != 0;
    // Skipped before the linetype is resolved, so a row that changes nothing loads no linetype and
    // shows no message.
    if (!create && !change) continue;
    const ObjectId linetype = resolveLinetype(*db, row.linetype);
    if (linetype.isNull()) {
      // The other rows are still applied; this one is kept for the closing message as, for
      // example, "WALL (HIDDEN)".
      unresolved.push_back(row.layer + " (" + row.linetype + ")");
      continue;
    }
    if (create)
      createListLayer(*db, row, linetype);
    else
      changeListLayer(existing, row, linetype);
  }
  if (unresolved.empty()) return;
  std::string text = "선종류를 정하지 못해 적용하지 않은 도면층:";
  for (const std::string& name : unresolved)
    text += "\n" + name;
  applyError(text);
}

}  // namespace qv::layerconv
