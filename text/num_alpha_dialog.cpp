// Dialog 129: the run's settings read from and written to QV90DLG.CFG, the numbers / letters
// switch with the values kept for each, the placement method and the checks of OK.
#include "text/num_alpha_dialog.h"

#include "host/ui/host_dialogs.h"
#include "runtime/ini_table.h"
#include "runtime/lah_table.h"
#include "runtime/layer_variants.h"
#include "runtime/profile_settings.h"
#include "runtime/quarvent_location.h"

namespace qv::letterkit {

using host::ui::ButtonStyle;

namespace {

const char kTitle[] = "영문 & 숫자 그리기";

// Load and Save both go through this one table, so a key added here is read and written alike.
// START and END hold the pair in use, while the DIGIT and ALPHA keys keep a pair for each type.
constexpr auto kNumAlphaIni = iniTable("Number & Alphabet DIALOG", [](auto& s, auto&& f) {
  f("ANGLE", s.ANGLE);
  f("DRAWMETHOD", s.DRAWMETHOD);
  f("DRAWTYPE", s.DRAWTYPE);
  f("GAB", s.GAB);
  f("START", s.START);
  f("END", s.END);
  f("DIGITSTART", s.DIGITSTART);
  f("DIGITEND", s.DIGITEND);
  f("ALPHASTART", s.ALPHASTART);
  f("ALPHAEND", s.ALPHAEND);
  f("INC", s.INC);
  f("TEXTHEIGHT", s.TEXTHEIGHT);
  f("TEXTLAYER", s.TEXTLAYER);
});

// Tests the two ASCII ranges apart, because the codes between 'Z' and 'a' hold signs such as '_'.
bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// An empty string passes, since no other character is found in it; runNumber then reads it as 0.
bool allDigits(const std::string& s) {
  return s.find_first_not_of("0123456789") == std::string::npos;
}

// The layer of code C17 in the install folder's table.
std::string textLayerOfTable() {
  // The table's path has to be set before the layer is looked up. Without an install folder the
  // path is left as it was.
  const std::string install = GetQuarventLocation(kRoleInstall);
  if (!install.empty()) setLahTablePath(std::filesystem::path(install) / "Default.LAH");
  return GetLahLayerName("C17");
}

}  // namespace

// The order matters: defaults first, then the stored keys over them, then the table's layer only
// if the name is still empty, and last the range checks.
void NumAlphaSettings::Load() {
  *this = NumAlphaSettings{};  // a key missing or empty gives its default
  kNumAlphaIni.load(*this, GetDialogConfigPath());
  if (TEXTLAYER.empty()) TEXTLAYER = textLayerOfTable();
  // A type or method out of range reads as the first.
  if (DRAWTYPE != 1) DRAWTYPE = 0;
  if (DRAWMETHOD != 1) DRAWMETHOD = 0;
}

void NumAlphaSettings::Save() const {
  kNumAlphaIni.save(*this, GetDialogConfigPath());
}

CNumAlphaDlg::CNumAlphaDlg() : Dialog(kIdd, kTitle) {
  addButton(kType, "", ButtonStyle::Bitmap);
  addEdit(kIncrement, "증가치 ");
  addEdit(kHeight, "글자 높이 ");
  addEdit(kStart, "시작 ");
  addEdit(kEnd, "끝 ");
  addStatic(-1, "레이어 ");
  addCombo(kLayer, host::ui::ComboStyle::DropDownList);
  addStatic(-1, "그리기 방법");
  addRadio(kPick, "위치 지정 ", true);
  addRadio(kContinuous, "연속");
  addEdit(kGap, "간격");
  addEdit(kAngle, "각도 ");
  addButton(host::ui::IDOK, "확인", ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");

  // The layer combo and the type button have no binding here: OnOK takes the layer's name itself,
  // and OnType flips DRAWTYPE.
  bindInt(kIncrement, values.INC);
  bindDouble(kHeight, values.TEXTHEIGHT);
  bindString(kStart, values.START);
  bindString(kEnd, values.END);
  bindRadio(kPick, values.DRAWMETHOD);
  bindDouble(kGap, values.GAB);
  bindDouble(kAngle, values.ANGLE);

  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  on(kType, host::ui::Notify::Clicked, [this] { OnType(); });
  for (int id : {kPick, kContinuous})
    on(id, host::ui::Notify::Clicked, [this] { OnMethod(); });

  // Loaded before the dialog opens, because OnInit needs DRAWTYPE for the picture and TEXTLAYER
  // for the combo.
  values.Load();
}

void CNumAlphaDlg::OnInit() {
  // Load has held DRAWTYPE to 0 or 1, so the picture is 130 for numbers or 131 for letters.
  type_.AttachWithBitmap(kType, *this, kNumbersBitmap + values.DRAWTYPE, true);
  layers_.SubclassItem(kLayer, *this);
  layers_.FillLayers(values.TEXTLAYER);
  if (host::ui::ComboBox* combo = layers_.Window()) {
    // DEFPOINTS is taken off the list because what lies on that layer is not plotted.
    const int defpoints = combo->findStringExact(-1, "DEFPOINTS");
    if (defpoints >= 0) combo->deleteString(defpoints);
    // A stored layer this drawing lacks is offered as it is, since drawing makes it: choosing
    // another ("0", or a layer it only begins) would overwrite the stored name at OK.
    if (!values.TEXTLAYER.empty() && combo->findStringExact(-1, values.TEXTLAYER) < 0)
      combo->addString(values.TEXTLAYER);
    // The index is looked up afresh, since the removal and the insertion above can shift the
    // entries.
    if (!values.TEXTLAYER.empty()) combo->setCurSel(combo->findStringExact(-1, values.TEXTLAYER));
  }
  enable(kGap, values.DRAWMETHOD == 1);
  enable(kAngle, values.DRAWMETHOD == 1);
}

// Exchanges the shown pair with the one kept for the other type. With 5 and 20 typed as numbers, a
// click stores them in DIGITSTART and DIGITEND and shows the letters' pair; the next click brings
// 5 and 20 back.
void CNumAlphaDlg::OnType() {
  // What was typed must reach START and END before they are put aside, and a refused field leaves
  // the type unchanged.
  if (!updateData(true)) return;
  NumAlphaSettings& v = values;
  if (v.DRAWTYPE == 0) {
    v.DIGITSTART = v.START, v.DIGITEND = v.END;
    v.START = v.ALPHASTART, v.END = v.ALPHAEND;
  } else {
    v.ALPHASTART = v.START, v.ALPHAEND = v.END;
    v.START = v.DIGITSTART, v.END = v.DIGITEND;
  }
  // Flips 0 and 1, which relies on DRAWTYPE holding nothing else.
  v.DRAWTYPE = 1 - v.DRAWTYPE;
  updateData(false);
  type_.SetBitmap(kNumbersBitmap + v.DRAWTYPE, true);
}

void CNumAlphaDlg::OnMethod() {
  // The radio choice reaches DRAWMETHOD only through this transfer, so the enabling below has to
  // follow it.
  if (!updateData(true)) return;
  enable(kGap, values.DRAWMETHOD == 1);
  enable(kAngle, values.DRAWMETHOD == 1);
}

// Returning false lets OnOK report and refuse in a single statement; an id of 0 leaves the focus
// where it is.
bool CNumAlphaDlg::Refuse(const char* text, int id, int icon) {
  host::ui::messageBox(text, kTitle, host::ui::MB_OK | icon);
  if (id) setFocus(id);
  return false;
}

bool CNumAlphaDlg::OnOK() {
  NumAlphaSettings& v = values;
  if (v.INC <= 0) return Refuse("증가치가 1이상이어야 합니다.", 0, host::ui::MB_ICONWARNING);
  v.TEXTLAYER = itemText(kLayer);
  const int stop = host::ui::MB_ICONERROR;
  if (v.DRAWTYPE == 1) {
    // The length is tested before the letter, so "AB" is refused rather than cut to its first
    // character.
    if (v.START.size() > 1)
      return Refuse("영문 시작값은 'a'-'z' 혹은 'A'-'Z' 이어야 합니다.", kStart, stop);
    if (v.END.size() > 1)
      return Refuse("영문 끝값은 'a'-'z' 혹은 'A'-'Z' 이어야 합니다.", kEnd, stop);
    if (v.START.empty() || !isLetter(v.START[0]))
      return Refuse("영문을 기입해 주십시요.", kStart, stop);
    if (v.END.empty() || !isLetter(v.END[0])) return Refuse("영문을 기입해 주십시요.", kEnd, stop);
    // Compared by character code: 'A' to 'z' is accepted and runs through both cases, while 'a'
    // (97) to 'Z' (90) is refused. Equal letters pass and draw one text.
    if (v.START[0] > v.END[0]) return Refuse("시작값이 끝값보다 작아야 합니다.", kStart, stop);
  } else {
    if (!allDigits(v.START)) return Refuse("숫자를 입력해 주십시요.", kStart, stop);
    if (!allDigits(v.END)) return Refuse("숫자를 입력해 주십시요.", kEnd, stop);
    // Compared as numbers, because as strings "9" would come after "10".
    if (runNumber(v.END) < runNumber(v.START))
      return Refuse("시작값이 끝값보다 작아야 합니다.", 0, stop);
  }
  // Reached only when every check has passed, so refused values never get into the file.
  v.Save();
  return true;
}

}  // namespace qv::letterkit
