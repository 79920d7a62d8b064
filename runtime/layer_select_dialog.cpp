// The layer pick dialog: filling, checking by a picked entity, and collecting the checks.
#include "runtime/layer_select_dialog.h"

#include "host/base/status.h"
#include "host/db/entity.h"
#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/ui/presenter.h"

// Only creates the controls and hooks up the handlers. Rows, pictures and mode are applied in
// OnInit, so SetLayerNames and SetInitialLayer must be called before it runs.
CLayerSelectDlg::CLayerSelectDlg(int id) : Dialog(id, "레이어 선택") {
  host::ui::ReportList& list = addReport(kList);
  list.setSize(120, 200);
  list.setSortAscending(true);  // the layers by name, however the table or the caller holds them
  addButton(kPickCheck, "개체 선택", host::ui::ButtonStyle::Bitmap);
  addButton(kPickUncheck, "", host::ui::ButtonStyle::Bitmap);
  addButton(kCheckAll, "", host::ui::ButtonStyle::Bitmap);
  addButton(kUncheckAll, "", host::ui::ButtonStyle::Bitmap);
  addButton(host::ui::IDOK, "&OK", host::ui::ButtonStyle::Default);
  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  on(kPickCheck, host::ui::Notify::Clicked, [this] { Pick(true); });
  on(kPickUncheck, host::ui::Notify::Clicked, [this] { Pick(false); });
  on(kCheckAll, host::ui::Notify::Clicked, [this] { list_.CheckAll(); });
  on(kUncheckAll, host::ui::Notify::Clicked, [this] { list_.UncheckAll(); });
}

void CLayerSelectDlg::SetInitialLayer(std::string caption, int mode) {
  caption_ = std::move(caption);
  mode_ = mode;
}

void CLayerSelectDlg::OnInit() {
  if (!caption_.empty()) setTitle(caption_);
  struct Picture {
    int id, bitmap;
    const char* tip;
  };
  const Picture pictures[] = {{kPickCheck, 162, "선택한 개체의 레이어를 선택"},
                              {kPickUncheck, 168, "선택한 개체의 레이어를 제외"},
                              {kCheckAll, 164, "모두 선택"},
                              {kUncheckAll, 165, "모두 해제"}};
  // The count here, the rows of pictures and the size of buttons_ must stay equal.
  for (int i = 0; i < 4; ++i) {
    buttons_[i].AttachWithBitmap(pictures[i].id, *this, pictures[i].bitmap, true);
    buttons_[i].SetToolTip(pictures[i].tip);
  }
  list_.SubclassItem(kList, *this);
  list_.SetFullRowSelect(true);
  list_.SetStateImageList(16);
  auto* report = get<host::ui::ReportList>(kList);
  report->insertColumn(0, "HiddenColumn", report->clientRect().width());
  report->setHeaderShown(false);
  if (mode_ == 10) {
    for (int id : {kPickCheck, kPickUncheck, kCheckAll, kUncheckAll})
      show(id, false);
    list_.SetMultiCheck(false);
  } else if (mode_ == 200 || mode_ == 300) {
    show(kPickCheck, false);
    show(kPickUncheck, false);
  }
  report->deleteAllItems();
  // Works on a copy: names read from the layer table never enter names_, which keeps the offered
  // layers until OnOK replaces them. GetPickedLayers therefore gives picks only after OK.
  std::vector<std::string> layers = names_;
  if (layers.empty())
    if (host::db::Database* db = host::editor::Session::current().workingDatabase())
      if (const auto* table = host::db::objectCast<host::db::SymbolTable>(
              db->peek(db->tableId(host::db::Database::kLayerTable))))
        for (host::db::ObjectId id : table->records())
          if (const auto* record = db->peek(id); record && !record->isErased())
            layers.push_back(db->recordName(id));
  for (const std::string& layer : layers) {
    // The list sorts itself, so a new layer can land above the end. The state must go to the row
    // insertItem returns, not to the count passed in.
    const int row = report->insertItem(report->count(), layer);
    list_.SetUnchecked(row);
  }
}

// Changes the check of one row, found by the text of the picked entity's layer name. A cancelled
// pick ends silently; a layer the list does not offer is reported and no row changes.
void CLayerSelectDlg::Pick(bool check) {
  auto& session = host::editor::Session::current();
  host::db::ObjectId id;
  host::geom::Point3d point;
  if (host::editor::entSel("\n개체 선택: ", id, point) != host::RTNORM) return;
  host::db::Database* db = session.workingDatabase();
  if (id.isNull() || !db) {
    session.print("\n<*ERROR*> 해당 개체에 대한 Object ID를 얻지 못했습니다.");
    return;
  }
  const auto* entity = host::db::objectCast<host::db::Entity>(db->peek(id));
  if (!entity) {
    session.print("\n<*ERROR*> 해당 개체 정보를 열지 못했습니다.");
    return;
  }
  const std::string layer = db->recordName(entity->layerId());
  const int row = get<host::ui::ReportList>(kList)->findItem(layer);
  if (row < 0) {
    host::ui::currentPresenter().messageBox(
        "선택한 개체들 중에는 [" + layer + "] 레이어가 없습니다.", "레이어 선택 에러",
        host::ui::MB_ICONERROR);
    return;
  }
  if (check)
    list_.SetChecked(row);
  else
    list_.SetUnchecked(row);
}

// Turns names_ from the offered layers into the checked ones. Showing the same object again
// therefore offers only those, or the whole drawing when nothing was checked, unless SetLayerNames
// is called first.
bool CLayerSelectDlg::OnOK() {
  names_.clear();
  // Starting at -1 makes row 0 the first candidate; each call then continues after the row just
  // found, and a negative result ends the loop.
  for (int row = list_.GetNextChecked(-1); row >= 0; row = list_.GetNextChecked(row))
    names_.push_back(get<host::ui::ReportList>(kList)->itemText(row, 0));
  return true;
}
