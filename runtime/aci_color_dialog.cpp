// The colour index dialog: picking by cell, by typing and by the ByLayer/ByBlock buttons.
#include "runtime/aci_color_dialog.h"

#include <strings.h>

#include <cctype>
#include <string>

#include "host/base/blanks.h"
#include "runtime/color_strip.h"
#include "runtime/color_tools.h"

using host::ui::Notify;

namespace {

// Lets a person choose a colour index from 0 to 256 by clicking a cell, typing a number or name,
// or pressing ByLayer or ByBlock. The constructor builds the controls and connects their
// notifications, and OnInit fills the strips and shows the starting index. Cell clicks go to
// OnCell, while the buttons and valid typed text go to Pick; both keep index_, the swatch, the
// edit text and the warning in step. The result colour is copied from the swatch only when the
// dialog is accepted, by a double click or by OK.
bool hasDigit(const std::string& text) {
  for (unsigned char c : text)
    if (std::isdigit(c)) return true;
  return false;
}

}  // namespace

CAciColorDialog::CAciColorDialog(int startIndex, bool byBlockByLayer, int byLayerDisplay,
                                 int byBlockDisplay)
    : Dialog(kIdd, "색상 선택"),
      byBlockByLayer_(byBlockByLayer),
      byLayerDisplay_(byLayerDisplay),
      byBlockDisplay_(byBlockDisplay),
      index_(startIndex) {
  // The strips stand where the template's frames 1000, 1001, 1002 and 1006 are.
  standard_ = &CColorStrip::Create(*this, kStandardStrip, 178, 18);
  greys_ = &CColorStrip::Create(*this, kGreyStrip, 118, 18);
  palette_ = &CColorPalette::Create(*this, kPalette, 290, 120, 10);
  swatch_ = &CColorStrip::Create(*this, kSwatch, 48, 24);
  swatch_->SetFramed(true);
  addEdit(kColorEdit, "색상");
  addButton(kByLayer, "ByLayer");
  addButton(kByBlock, "ByBlock");
  addStatic(kInvalidText, "* Invalid Color *");
  addButton(host::ui::IDOK, "확인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");

  onInit([this] { OnInit(); });
  // The first argument is the index of the strip's cell 0. It has to agree with SetFirstIndex and
  // the fill loops in OnInit, or a click would pick another colour than the one shown.
  on(kStandardStrip, Notify::SelChanged, [this](auto& n) { OnCell(1, n, false); });
  on(kStandardStrip, Notify::DoubleClick, [this](auto& n) { OnCell(1, n, true); });
  on(kGreyStrip, Notify::SelChanged, [this](auto& n) { OnCell(250, n, false); });
  on(kGreyStrip, Notify::DoubleClick, [this](auto& n) { OnCell(250, n, true); });
  on(kPalette, Notify::SelChanged, [this](auto& n) { OnCell(10, n, false); });
  on(kPalette, Notify::DoubleClick, [this](auto& n) { OnCell(10, n, true); });
  on(kByLayer, Notify::Clicked, [this] { Pick(256); });
  on(kByBlock, Notify::Clicked, [this] { Pick(0); });
  on(kColorEdit, Notify::KillFocus, [this] { CheckEdit(); });
  onOK([this] { return OnOK(); });
}

void CAciColorDialog::OnInit() {
  standard_->SetFirstIndex(1);
  greys_->SetFirstIndex(250);
  palette_->SetFirstIndex(10);
  // Cells are added only while the strips are empty, so a second initialisation does not double
  // them. The three are filled together, which is why one count is enough.
  if (standard_->GetCount() == 0) {
    for (int i = 1; i <= 9; ++i)
      standard_->AddColor(AciToColorref(i));
    for (int i = 250; i <= 255; ++i)
      greys_->AddColor(AciToColorref(i));
    for (int i = 10; i <= 249; ++i)
      palette_->AddColor(AciToColorref(i));
  }
  swatch_->SetColor(DisplayColor(index_));
  // The swatch says the colour it shows to a person who does not see it.
  swatch_->setColorNumber(index_);
  setItemText(kColorEdit, GetAciColorName(index_, byBlockByLayer_));
  show(kInvalidText, false);
  show(kByLayer, byBlockByLayer_);
  show(kByBlock, byBlockByLayer_);
}

// Indexes 256 and 0 have no fixed colour of their own here, so the caller's display indexes stand
// in for them. Without the ByBlock option, 0 is looked up like an ordinary index.
std::uint32_t CAciColorDialog::DisplayColor(int index) const {
  if (index == 256) return AciToColorref(byLayerDisplay_);
  if (index == 0 && byBlockByLayer_) return AciToColorref(byBlockDisplay_);
  return AciToColorref(index);
}

void CAciColorDialog::OnCell(int base, const host::ui::Notification& n, bool twice) {
  auto* strip = get<CColorStrip>(n.id);
  // Cells count from 0: item 4 of the palette is index 10 + 4 = 14.
  index_ = base + n.item;
  swatch_->SetColor(strip->GetCellColor(n.item));
  swatch_->setColorNumber(index_);
  setItemText(kColorEdit, GetAciColorName(index_, byBlockByLayer_));
  show(kInvalidText, false);
  if (twice) {
    // This path closes the dialog itself, so the colour must be stored before endDialog for GetRgb
    // to return it.
    rgb_ = swatch_->GetColor();
    endDialog(host::ui::IDOK);
  }
}

void CAciColorDialog::Pick(int index) {
  index_ = index;
  swatch_->SetColor(DisplayColor(index));
  swatch_->setColorNumber(index);
  setItemText(kColorEdit, GetAciColorName(index, byBlockByLayer_));
  show(kInvalidText, false);
}

void CAciColorDialog::CheckEdit() {
  const std::string text(host::trimmedOf(itemText(kColorEdit), " \t"));
  int index = -1;
  // One digit anywhere makes the text a number and rules out the names. "256" picks ByLayer, while
  // "300" and "abc12" leave index at -1.
  if (hasDigit(text)) {
    // A whole number only: "abc12" is no colour 0.
    int value = 0;
    if (host::ui::parseInt(text, value) && value >= 0 && value <= 256) index = value;
  } else if (strcasecmp(text.c_str(), "ByLayer") == 0) {
    // ByLayer and ByBlock match in any case, unlike the colour names below, which must match
    // exactly.
    index = 256;
  } else if (strcasecmp(text.c_str(), "ByBlock") == 0) {
    index = 0;
  } else {
    // The names the dialog itself writes for 0 to 7.
    for (int i = 0; i <= 7; ++i)
      if (text == GetAciColorName(i, false)) index = i;
  }
  // Returns before Pick, so index_, the swatch and the typed text stay as they were and the person
  // can correct the entry.
  if (index < 0) {
    show(kInvalidText, true);
    return;
  }
  Pick(index);
}

// Accepts only when the OK button itself has the focus. Enter pressed elsewhere checks the edit
// and returns false, which keeps the dialog open with the new pick on view; a further OK is then
// needed.
bool CAciColorDialog::OnOK() {
  if (focusId() == host::ui::IDOK) {
    rgb_ = swatch_->GetColor();
    return true;
  }
  CheckEdit();  // Enter in the edit
  return false;
}
