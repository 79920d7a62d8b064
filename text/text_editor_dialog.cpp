// Dialog 108: the template, initialisation, the enabling rules, the editor's keys and status
// line, the pick buttons, the colour swatch and OK.
#include "text/text_editor_dialog.h"

#include <cmath>
#include <cstdio>

#include "host/db/layer_table_record.h"
#include "host/editor/prompts.h"
#include "host/ui/host_dialogs.h"
#include "runtime/color_tools.h"
#include "runtime/host_calls.h"
#include "runtime/system_colors.h"
#include "rxSymbolTables.h"

namespace qv::scribepad {

using host::ui::ButtonStyle;
using host::ui::KeyEvent;
using host::ui::Notify;

namespace {

// Collects text lines and text properties through a dialog whose controls are made once in the
// constructor and prepared for each run by OnInit. Bound controls and the members behind them
// exchange data through updateData: handlers read the controls before changing a member and write
// them back afterwards, so typed entries survive. The run mode and the apply flags together decide
// which controls EnableControls leaves usable. OnOK then hands the cleaned lines to the settings
// and the chosen names to the property values.
struct PictureButton {
  int id, bitmap;
  const char* tip;
};
// Bitmap 0: subclassed for the tooltip only.
const PictureButton kPictures[] = {
    {CTextEditorDlg::kLeft, 131, "좌측 정렬"},
    {CTextEditorDlg::kCentre, 132, "중앙 정렬"},
    {CTextEditorDlg::kRight, 135, "우측 정렬"},
    {CTextEditorDlg::kVBottom, 137, "아래 정렬"},
    {CTextEditorDlg::kVMiddle, 136, "중간 정렬"},
    {CTextEditorDlg::kVTop, 138, "위 정렬"},
    {CTextEditorDlg::kPickSpacing, 0, "줄간격을 CAD상에서 지정"},
    {CTextEditorDlg::kPickArea, 0, "CAD상에서 영역 지정후 자동 줄간격"},
    {CTextEditorDlg::kAllOn, 139, "모두 적용"},
    {CTextEditorDlg::kAllOff, 140, "기본값 유지"},
    {CTextEditorDlg::kLoad, 142, "읽어들이기"},
    {CTextEditorDlg::kSave, 141, "저장하기"},
    {CTextEditorDlg::kClear, 143, "글 모두 삭제"},
};

// A click on one of these boxes reads the flags again and reapplies the enabling rules.
// EnableControls keeps the boxes themselves usable in every mode.
const int kApplyBoxes[] = {CTextEditorDlg::kApplyStyle, CTextEditorDlg::kApplyLayer,
                           CTextEditorDlg::kApplyColor, CTextEditorDlg::kApplyHeight,
                           CTextEditorDlg::kApplyWidth, CTextEditorDlg::kApplyAngle,
                           CTextEditorDlg::kApplyAlign};

// A tab becomes four spaces whatever its column, so "a", tab, "b" gives six characters.
std::string expandTabs(const std::string& line) {
  std::string out;
  for (char c : line)
    out += c == '\t' ? std::string("    ") : std::string(1, c);
  return out;
}

}  // namespace

// Must run before the other methods, which use edit_ without a null test.
void CTextEditCtrl::Attach(host::ui::Dialog& parent, int id) {
  edit_ = parent.get<host::ui::RichEdit>(id);
}

bool CTextEditCtrl::OnKey(const KeyEvent& key) {
  if (key.key == host::ui::VK_TAB && !key.ctrl) {
    edit_->replaceSel("\t", true);
    return true;
  }
  // With three picked texts, Enter still works on two lines and is swallowed at three. Ctrl+Tab
  // also reaches this test and is left to the dialog.
  return key.key == host::ui::VK_RETURN && limitLines && edit_->lineCount() >= maxLines;
}

void CTextEditCtrl::AppendLine(const std::string& text) {
  // The caret goes to the end first, because replaceSel would otherwise overwrite whatever is
  // selected.
  edit_->setSel(edit_->textLength(), -1);
  edit_->replaceSel(edit_->textLength() > 0 ? "\n" + text : text);
}

// The order is controls, then bindings, then handlers. A control that is neither bound here nor
// read with itemText, such as the hidden vertical buttons, has no effect on the result.
CTextEditorDlg::CTextEditorDlg(TextEditSettings& settings) : Dialog(kIdd, "편집기"), s_(settings) {
  host::ui::RichEdit& text = addRichEdit(kText);
  text.setWantReturn(true);
  addStatic(kStatus, "편집");
  addCheck(kApplyStyle, "Style");
  addCombo(kStyle, host::ui::ComboStyle::DropDownList, true);
  addCheck(kApplyLayer, "Layer");
  addCombo(kLayer, host::ui::ComboStyle::DropDownList, true);
  addCheck(kApplyColor, "");
  addButton(kColor, "");
  addCheck(kApplyHeight, "높이");
  addEdit(kHeight);
  addCheck(kApplyWidth, "폭 ");
  addEdit(kWidth);
  addCheck(kApplyAngle, "각도 ");
  addEdit(kAngle);
  addRadio(kSpacingMode, "줄간격", true);
  addRadio(kAreaMode, "영역지정");
  addEdit(kSpacing);
  addButton(kPickSpacing, "<<");
  addEdit(kAreaWidth, "X");
  addEdit(kAreaHeight);
  addButton(kPickArea, "<<");
  addCheck(kApplyAlign, "");
  addRadio(kLeft, "", true);
  addRadio(kCentre, "");
  addRadio(kRight, "");
  addCheck(kVertical, "");
  addRadio(kVBottom, "", true);
  addRadio(kVMiddle, "");
  addRadio(kVTop, "");
  addButton(kAllOn, "모두 켜기", ButtonStyle::Bitmap);
  addButton(kAllOff, "모두 끄기", ButtonStyle::Bitmap);
  addButton(kLoad, "화일 열기", ButtonStyle::Bitmap);
  addButton(kSave, "화일 저장", ButtonStyle::Bitmap);
  addButton(kClear, "", ButtonStyle::Bitmap);
  addButton(host::ui::IDOK, "확인", ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");

  bindDouble(kSpacing, values.lineSpacing);
  bindDouble(kAngle, values.angle);
  bindDouble(kHeight, values.height);
  bindDouble(kWidth, values.widthFactor);
  bindDouble(kAreaHeight, values.areaHeight);
  bindDouble(kAreaWidth, values.areaWidth);
  // A radio group is bound as an index by its first button: 0 for line spacing and 1 for area, the
  // same values the click handlers set.
  bindRadio(kSpacingMode, values.areaMode);
  // Bound to alignShown_ and not to values.align, since the group can show only 0 to 2, or -1 for
  // no button.
  bindRadio(kLeft, alignShown_);
  bindCheck(kApplyAngle, apply.angle);
  bindCheck(kApplyColor, apply.color);
  bindCheck(kApplyHeight, apply.height);
  bindCheck(kApplyLayer, apply.layer);
  bindCheck(kApplyStyle, apply.style);
  bindCheck(kApplyWidth, apply.width);
  bindCheck(kApplyAlign, apply.align);

  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  // Only keys typed in the text reach the editor, so Tab keeps its usual meaning in the other
  // controls.
  onKey([this](int focus, const KeyEvent& key) { return focus == kText && editor_.OnKey(key); });
  for (Notify code : {Notify::Changed, Notify::SelChanged})
    on(kText, code, [this] { UpdateStatus(); });
  on(kSpacingMode, Notify::Clicked, [this] {
    values.areaMode = 0;
    enable(kPickSpacing, true);
    enable(kPickArea, false);
  });
  on(kAreaMode, Notify::Clicked, [this] {
    values.areaMode = 1;
    enable(kPickSpacing, false);
    enable(kPickArea, true);
  });
  for (int box : kApplyBoxes)
    on(box, Notify::Clicked, [this] {
      // The click changed only the control; the flag must be read before EnableControls tests it.
      updateData(true);
      EnableControls();
    });
  on(kAllOn, Notify::Clicked, [this] { SetAllApply(true); });
  on(kAllOff, Notify::Clicked, [this] { SetAllApply(false); });
  on(kPickSpacing, Notify::Clicked, [this] { OnPickSpacing(); });
  on(kPickArea, Notify::Clicked, [this] { OnPickArea(); });
  on(kColor, Notify::Clicked, [this] { OnColor(); });
  on(kLayer, Notify::SelChanged, [this] { OnLayerChanged(); });
  on(kLoad, Notify::Clicked, [this] { OnLoad(); });
  on(kSave, Notify::Clicked, [this] { OnSave(); });
  on(kClear, Notify::Clicked, [this] { OnClear(); });
}

// The steps depend on each other: the editor is attached before it is used, the layer list is
// filled before a colour is taken from it, and the bound controls are written last.
void CTextEditorDlg::OnInit() {
  // pictures_ has 13 elements, one for each row of kPictures; a new row needs a larger array in
  // the class.
  for (std::size_t i = 0; i < std::size(kPictures); ++i) {
    const PictureButton& p = kPictures[i];
    if (p.bitmap)
      pictures_[i].AttachWithBitmap(p.id, *this, p.bitmap, false);
    else
      pictures_[i].SubclassItem(p.id, *this);
    pictures_[i].SetToolTip(p.tip);
  }
  editor_.Attach(*this, kText);
  editor_.limitLines = mode_ == kModifyMany;
  editor_.maxLines = 0;
  host::ui::RichEdit& text = editor_.Edit();
  text.setLimit(64 * 1024);
  text.setText("");

  FillNames(kStyle, "AcDbTextStyleTableRecord", values.styleName);
  FillNames(kLayer, "AcDbLayerTableRecord", values.layerName);
  // -1 means no colour has been set yet. SelectedLayerColor reads the layer combo, so this has to
  // follow FillNames for the layers.
  if (values.color == -1) values.color = SelectedLayerColor();
  colorButton_.Attach(kColor, *this, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWTEXT), 0,
                      2);
  ShowColor();
  if (mode_ != kCreate) {
    for (const TextEditRecord& r : s_.records)
      editor_.AppendLine(r.text);
    // The limit is one line for each picked text. It also bounds what OnLoad keeps in kModifyMany.
    editor_.maxLines = static_cast<int>(s_.records.size());
  }
  UpdateStatus();
  EnableControls();
  for (int id : {kVertical, kVBottom, kVMiddle, kVTop})
    show(id, false);
  setFocus(kText);
  // An alignment such as 4 has no button here, so the group is shown with none pressed while
  // values.align still holds the 4 for OnOK.
  alignShown_ = values.align >= 0 && values.align <= 2 ? values.align : -1;
  updateData(false);
}

void CTextEditorDlg::FillNames(int comboId, const char* recordClass, const std::string& name) {
  host::ui::ComboBox& combo = *get<host::ui::ComboBox>(comboId);
  combo.resetContent();
  RxIdArray ids;
  rxListSymbolIds(recordClass, ids);
  for (host::db::ObjectId id : ids) {
    std::string n;
    // A record whose name cannot be read is left out of the list.
    if (rxSymbolRecordName(id, n) == host::ErrorStatus::eOk) combo.addString(n);
  }
  if (combo.count() == 0) return;
  const int found = combo.findString(-1, name);
  // A name that is not in the drawing falls back to the first entry, so a filled list has a
  // selection from the start.
  combo.setCurSel(found >= 0 ? found : 0);
}

// The selected layer's colour index; 1 when no layer is selected or it cannot be read.
int CTextEditorDlg::SelectedLayerColor() const {
  const std::string layer = itemText(kLayer);
  if (layer.empty()) return 1;
  const int color = rxGetLayerColor(layer);
  return color < 0 ? 1 : color;
}

// Indexes 0 (by block) and 256 (by layer) have no colour of their own and are painted in the
// layer's colour. With 256 on a layer of colour 3, the swatch paints 3 but is still given 256 as
// its value.
void CTextEditorDlg::ShowColor() {
  const int shown = values.color == 0 || values.color == 256 ? SelectedLayerColor() : values.color;
  colorButton_.SetColor(AciToColorref(shown), values.color);
}

void CTextEditorDlg::EnableControls() {
  // The controls outlive a run: each rule sets every control it names.
  const bool many = mode_ == kModifyMany;
  // Only kModifyMany makes a property wait for its apply flag; in the other modes the property
  // controls are all usable.
  enable(kStyle, !many || apply.style);
  enable(kLayer, !many || apply.layer);
  enable(kColor, !many || apply.color);
  enable(kHeight, !many || apply.height);
  enable(kWidth, !many || apply.width);
  enable(kAngle, !many || apply.angle);
  for (int id : {kLeft, kCentre, kRight})
    enable(id, !many || apply.align);
  for (int id : {kAllOn, kAllOff})
    enable(id, many);
  for (int box : kApplyBoxes)
    enable(box, true);
  enable(kVertical, true);
  if (many) {
    for (int id : {kPickSpacing, kPickArea, kSpacingMode, kAreaMode})
      enable(id, false);
    // Rewriting several texts places no new lines, so spacing and area stay disabled.
    return;
  }
  enable(kSpacingMode, true);
  // In kModifyOne both pick buttons are usable whichever spacing mode is set; in kCreate only the
  // one that belongs to the mode.
  enable(kPickSpacing, values.areaMode == 0 || mode_ == kModifyOne);
  enable(kPickArea, values.areaMode == 1 || mode_ == kModifyOne);
  enable(kAreaMode, true);
}

void CTextEditorDlg::UpdateStatus() {
  const host::ui::RichEdit& text = editor_.Edit();
  // Two numbers of up to 20 characters and the fixed parts fit in 64 bytes.
  char status[64];
  std::snprintf(status, sizeof status, " Ln %5ld/%-5ld", long(text.lineFromChar() + 1),
                long(text.lineCount()));
  setItemText(kStatus, status);
}

void CTextEditorDlg::OnPickSpacing() {
  // Typed values are read first, or the updateData(false) below would replace them with older
  // ones. An entry that cannot be read ends the pick before any prompt.
  if (!updateData(true)) return;
  print("\n>> 줄간격 설정..");
  Point3d start, end;
  const int rc = host::editor::getPoint(nullptr, "\n시작점: ", start);
  // Enter without a point takes the origin as the start.
  if (rc == host::RTNONE) start = Point3d();
  if (rc != host::RTNORM && rc != host::RTNONE) {
    print("\n입력 취소.");
  } else if (host::editor::getPoint(&start, "\n끝점: ", end) == host::RTNORM) {
    // The spacing is the straight distance in any direction: (0,0) to (3,4) gives 5.
    values.lineSpacing = (end - start).length();
    updateData(false);
  } else {
    print("입력 취소.");
  }
  setFocus(kText);
}

void CTextEditorDlg::OnPickArea() {
  if (!updateData(true)) return;
  Point3d start, corner;
  const int rc = host::editor::getPoint(nullptr, "\n>> 영역 설정..\n영역 대각선 시작점: ", start);
  if (rc == host::RTNONE) start = Point3d();
  if (rc != host::RTNORM && rc != host::RTNONE) {
    print("\n입력 취소.");
  } else if (host::editor::getCorner(start, "\n영역 대각선 끝점: ", corner) == host::RTNORM) {
    // The corner may lie on any side of the start: (10,2) to (4,7) gives a width of 6 and a height
    // of 5.
    values.areaWidth = std::fabs(corner.x - start.x);
    values.areaHeight = std::fabs(corner.y - start.y);
    updateData(false);
  } else {
    print("입력 취소.");
  }
  setFocus(kText);
}

void CTextEditorDlg::OnColor() {
  const bool layerChosen = !itemText(kLayer).empty();
  // Starts as the present colour; values.color changes only when the colour dialog is accepted.
  int chosen = values.color;
  if (host::ui::colorDialog(values.color, layerChosen, chosen)) {
    values.color = chosen;
    ShowColor();
  }
  setFocus(kText);
}

// A colour of 0 or 256 is repainted in the new layer's colour, while a fixed index keeps its own.
void CTextEditorDlg::OnLayerChanged() {
  if (values.color == -1) values.color = SelectedLayerColor();
  ShowColor();
}

void CTextEditorDlg::SetAllApply(bool on) {
  // Reads the other controls before the flags are overwritten, so that the write below returns
  // their typed values unchanged.
  updateData(true);
  apply = {on, on, on, on, on, on, on};
  EnableControls();
  updateData(false);
  setFocus(kText);
}

void CTextEditorDlg::OnClear() {
  editor_.Edit().selectAll();
  editor_.Edit().replaceSel("", true);
  setFocus(kText);
}

bool CTextEditorDlg::OnOK() {
  // A picked text's alignment no button shows (aligned, middle, fit) is kept.
  values.align = alignShown_ >= 0 || values.align < 3 ? alignShown_ : values.align;
  // The settings outlive a run, so lines from an earlier one must go first.
  s_.lines.clear();
  for (const std::string& line : editor_.Edit().lines()) {
    std::string expanded = expandTabs(line);
    // Empty lines are dropped but lines of blanks stay: "A", "", "  ", "B" gives "A", "  ", "B".
    // When lines are placed, the blank one keeps its row free.
    if (!expanded.empty()) s_.lines.push_back(std::move(expanded));
  }
  // The two combos are not bound, so their names are fetched here.
  values.styleName = itemText(kStyle);
  values.layerName = itemText(kLayer);
  return true;
}

}  // namespace qv::scribepad
