/*
 * Runs the modeless calculator window and owns its lifetime. The handlers keep the members in step
 * with the controls; Evaluate reads the controls back, strips the expression, hands it to
 * CCalcParser and formats the value with DECIMAL and COMMA. Work on the drawing is left to
 * commands that the handlers queue, and closing is queued too, so a handler does not destroy the
 * window it runs in. Settings are read when the dialog initializes and written when it is
 * confirmed.
 */
#include "area/calc_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "area/calc_parser.h"
#include "area/calc_text.h"
#include "area/drawing_tables.h"
#include "host/base/ascii_case.h"
#include "host/editor/session.h"
#include "host/ui/host_dialogs.h"
#include "runtime/info_data_file.h"
#include "runtime/ini_table.h"
#include "runtime/quarvent_location.h"

namespace qv::calc {

CCalcDlg* g_pCalcDlg = nullptr;
host::db::ObjectId g_idCalcRefText;

namespace {

constexpr auto kCalcIni = iniTable("CALC DLG", [](auto& s, auto&& f) {
  f("COMMA", s.COMMA);
  f("DECIMAL", s.DECIMAL);
  f("STYLE", s.STYLE);
  f("TXTSTYLE", s.TXTSTYLE);
  f("TXTHEIGHT", s.TXTHEIGHT);
});

// Keys of the numeric pad.
enum : int {
  kPad0 = 0x60,
  kPad9 = 0x69,
  kPadTimes = 0x6A,
  kPadPlus = 0x6B,
  kPadMinus = 0x6D,
  kPadPoint = 0x6E,
  kPadDivide = 0x6F,
};

std::unique_ptr<CCalcDlg> window;

// The largest double has 309 digits before the point, so with sign, point and at most 9 decimals
// it fills about 320 of the 400 characters. -0.004 in two decimals prints as "-0.00", which holds
// only zeros after the sign and becomes "0.00".
std::string printedResult(double value, int decimals, bool comma) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  // A value that rounds to zero shows no sign.
  if (out[0] == '-' && out.find_first_not_of("0.", 1) == std::string::npos) out.erase(0, 1);
  return comma ? InsertThousandsSeparators(out) : out;
}

}  // namespace

CCalcDlg::CCalcDlg() : Dialog(kDialogId, "계산기") {
  addEdit(kExpr);
  addButton(kPlus, "+");
  addButton(kMinus, "-");
  addButton(kTimes, "*");
  addButton(kDivide, "/");
  addButton(kOpen, "(");
  addButton(kClose, ")");
  addButton(kClear, "CE");
  addButton(kEquals, "=");
  addEdit(kResult).setReadOnly(true);
  addEdit(kDecimal, "소수점:");
  addSpin(kSpin, kDecimal, 0, 9);
  addCheck(kComma, "천 단위 표시  ( , )  사용");
  addCheck(kStyle, "문자 유형 및 크기  지정");
  addCombo(kTextStyle).setLabel("문자유형:");
  addEdit(kTextHeight, "문자크기:");
  addButton(kSelectText, "텍스트 선택");
  addButton(kOutputText, "텍스트 출력");
  addButton(kOk, "확 인", host::ui::ButtonStyle::Default);
  addButton(kCancel, "취 소");
  // Only the two flags are bound: the other fields follow their own rules as they are typed.
  bindCheck(kComma, COMMA);
  bindCheck(kStyle, STYLE);

  on(kPlus, host::ui::Notify::Clicked, [this] { PutOperator('+'); });
  on(kMinus, host::ui::Notify::Clicked, [this] { PutOperator('-'); });
  on(kTimes, host::ui::Notify::Clicked, [this] { PutOperator('x'); });
  on(kDivide, host::ui::Notify::Clicked, [this] { PutOperator('/'); });
  on(kOpen, host::ui::Notify::Clicked, [this] { typeIntoExpression("("); });
  on(kClose, host::ui::Notify::Clicked, [this] { typeIntoExpression(")"); });
  on(kClear, host::ui::Notify::Clicked, [this] {
    m_strExpr.clear();
    m_strResult.clear();
    ShowMembers();
  });
  on(kEquals, host::ui::Notify::Clicked, [this] {
    if (!Evaluate()) return;
    setFocus(kResult);
    get<host::ui::Edit>(kResult)->selectAll();
  });
  on(kExpr, host::ui::Notify::Changed, [this] { m_strExpr = itemText(kExpr); });
  // The caret is saved when the focus leaves and put back when it returns, so a click on an
  // operator button inserts where the user was typing.
  on(kExpr, host::ui::Notify::KillFocus, [this] { exprCaret_ = expression().caret(); });
  on(kExpr, host::ui::Notify::SetFocus, [this] { expression().setSel(exprCaret_, exprCaret_); });
  on(kTextHeight, host::ui::Notify::Changed,
     [this] { TXTHEIGHT = std::atof(itemText(kTextHeight).c_str()); });
  on(kSpin, host::ui::Notify::Changed, [this] {
    setItemText(kDecimal, itemText(kSpin));
    ApplyDecimalsRule();
  });
  on(kComma, host::ui::Notify::Clicked, [this] { ToggleComma(); });
  on(kStyle, host::ui::Notify::Clicked, [this] { ToggleStyle(); });
  on(kTextStyle, host::ui::Notify::SelChanged, [this] { TXTSTYLE = itemText(kTextStyle); });
  on(kSelectText, host::ui::Notify::Clicked, [this] {
    ApplyDecimalsRule();
    qv::calc::queueCommand("TextSel ");
  });
  on(kOutputText, host::ui::Notify::Clicked, [this] {
    ApplyDecimalsRule();
    if (Evaluate()) qv::calc::queueCommand("TextOut ");
  });
  onOK([this] {
    Confirm();
    return false;
  });
  onCancel([this] {
    Dismiss();
    return false;
  });
  onKey([this](int focusId, const host::ui::KeyEvent& key) { return onKeyDown(focusId, key); });
  // Answering 1 keeps the keyboard focus in this modeless window; otherwise AutoCAD takes it back
  // for the drawing while the user types.
  onMessage(host::ui::WM_ACAD_KEEPFOCUS, [](std::uintptr_t, std::intptr_t) { return 1; });
}

// The settings come first: fillStyles looks for the loaded TXTSTYLE and enables the fields by
// STYLE, and ShowMembers then displays the loaded values.
void CCalcDlg::initDialog() {
  Dialog::initDialog();
  ReadSettings();
  fillStyles();
  ShowMembers();
}

std::string CCalcDlg::SettingsFile() {
  const std::string info = qv::GetQuarventLocation(qv::kRoleInfo);
  return info.empty() ? std::string("QVCALC.INI") : qv::infoDataFilePath("QVCALC.INI").string();
}

void CCalcDlg::ReadSettings() {
  qv::calc::kCalcIni.load(*this, SettingsFile());
  DECIMAL = DECIMAL < 0 ? 0 : DECIMAL > 9 ? 9 : DECIMAL;
}

void CCalcDlg::WriteSettings() {
  qv::calc::kCalcIni.save(*this, SettingsFile());
}

// Selects TXTSTYLE without regard to ASCII case. When the drawing lacks that style, the first one
// is chosen and TXTSTYLE is overwritten with its name; when the list is empty, nothing is selected
// and TXTSTYLE stays as it was.
void CCalcDlg::fillStyles() {
  auto* combo = get<host::ui::ComboBox>(kTextStyle);
  combo->resetContent();
  for (const std::string& name : qv::calc::drawingTextStyles())
    combo->addString(name);
  int index = -1;
  for (int i = 0; i < combo->count() && index < 0; ++i)
    if (host::sameIgnoringAsciiCase(combo->itemText(i), TXTSTYLE)) index = i;
  if (index < 0 && combo->count() > 0) index = 0;
  combo->setCurSel(index);
  if (index >= 0) TXTSTYLE = combo->itemText(index);
  enable(kTextStyle, STYLE != 0);
  enable(kTextHeight, STYLE != 0);
}

void CCalcDlg::ShowMembers() {
  setItemText(kExpr, m_strExpr);
  setItemText(kResult, m_strResult);
  setItemInt(kDecimal, DECIMAL);
  get<host::ui::Spin>(kSpin)->setPos(DECIMAL);
  updateData(false);
  char height[64];
  std::snprintf(height, sizeof height, "%g", TXTHEIGHT);
  setItemText(kTextHeight, height);
}

// atoi gives 0 for an empty or non-numeric field, so that counts as no decimals; 12 becomes 9 and
// -3 becomes 0.
void CCalcDlg::ApplyDecimalsRule() {
  const int typed = std::atoi(itemText(kDecimal).c_str());
  DECIMAL = typed >= 10 ? 9 : typed < 0 ? 0 : typed;
  setItemInt(kDecimal, DECIMAL);
  get<host::ui::Spin>(kSpin)->setPos(DECIMAL);
}

void CCalcDlg::TakeControls() {
  m_strExpr = itemText(kExpr);
  ApplyDecimalsRule();
  updateData(true);
  if (get<host::ui::ComboBox>(kTextStyle)->curSel() >= 0) TXTSTYLE = itemText(kTextStyle);
  TXTHEIGHT = std::atof(itemText(kTextHeight).c_str());
}

bool CCalcDlg::Evaluate() {
  TakeControls();
  setFocus(kExpr);
  if (m_strExpr.empty() || m_strExpr.find('=') != std::string::npos) {
    host::ui::messageBox(m_strExpr.empty() ? kEmptyMessage : CCalcParser::kInvalidMessage);
    m_strResult.clear();
    setItemText(kResult, m_strResult);
    setFocus(kEquals);
    return false;
  }
  // Units and blanks drop out here: "12 m x 3" becomes "12x3". A '?' survives and makes the parser
  // fail, so open placeholders have to be filled first.
  m_strExpr = StripToCalcChars(m_strExpr);
  setItemText(kExpr, m_strExpr);
  CCalcParser parser;
  const double value = parser.Evaluate(m_strExpr);
  // A failed expression leaves no result behind for an output to write.
  m_strResult =
      parser.Failed() ? std::string() : qv::calc::printedResult(value, DECIMAL, COMMA != 0);
  setItemText(kResult, m_strResult);
  return !parser.Failed();
}

// With "3?4?5" the '+' button gives "3+4+5" in one press. Without a placeholder the operator goes
// in at the caret, which the focus handler has restored.
void CCalcDlg::PutOperator(char op) {
  TakeControls();
  setFocus(kExpr);
  if (m_strExpr.find('?') == std::string::npos) {
    typeIntoExpression(std::string(1, op));
    return;
  }
  for (char& c : m_strExpr)
    if (c == '?') c = op;
  setItemText(kExpr, m_strExpr);
}

void CCalcDlg::typeIntoExpression(const std::string& text) {
  setFocus(kExpr);
  expression().replaceSel(text, true);
}

// A position outside 0 to the text length, -1 included, means the end. exprCaret_ is set as well,
// since the SetFocus handler would otherwise move the caret back to the older place.
void CCalcDlg::SetExprCaret(int position) {
  const int length = expression().textLength();
  exprCaret_ = position < 0 || position > length ? length : position;
  expression().setSel(exprCaret_, exprCaret_);
}

void CCalcDlg::ToggleComma() {
  ApplyDecimalsRule();
  m_strExpr = itemText(kExpr);
  COMMA = COMMA ? 0 : 1;
  setChecked(kComma, COMMA != 0);
  // Commas are taken out before new ones go in, because InsertThousandsSeparators treats a comma
  // as the end of a number: "1234,5" would turn into "1,234,5" instead of "12,345".
  m_strExpr = RemoveCommas(m_strExpr);
  m_strResult = RemoveCommas(m_strResult);
  if (COMMA) {
    m_strExpr = InsertThousandsSeparators(m_strExpr);
    m_strResult = InsertThousandsSeparators(m_strResult);
  }
  setItemText(kExpr, m_strExpr);
  setItemText(kResult, m_strResult);
}

void CCalcDlg::ToggleStyle() {
  ApplyDecimalsRule();
  STYLE = STYLE ? 0 : 1;
  setChecked(kStyle, STYLE != 0);
  fillStyles();
}

void CCalcDlg::Confirm() {
  TakeControls();
  WriteSettings();
  qv::calc::queueCommand("TextCalc ");
}

void CCalcDlg::Dismiss() {
  ApplyDecimalsRule();
  qv::calc::queueCommand("TextCalc ");
}

// Shift combinations are tried first, so Shift+8 means '*'. Then come keys that act even inside an
// edit field, such as Enter for "=" and Space for Confirm. The rest edits the expression only when
// none of the three typing fields has the focus.
bool CCalcDlg::onKeyDown(int focusId, const host::ui::KeyEvent& key) {
  const auto press = [this](int id) {
    click(std::to_string(id));
    return true;
  };
  if (key.shift) {
    switch (key.key) {
      case host::ui::VK_DELETE:
        return press(kClear);
      case '0':
        return press(kClose);
      case '8':
        return press(kTimes);
      case '9':
        return press(kOpen);
      default:
        break;
    }
  }
  switch (key.key) {
    case host::ui::VK_RETURN:
      return press(kEquals);
    case host::ui::VK_SPACE:
      Confirm();
      return true;
    case 'A':
    case qv::calc::kPadTimes:
      return press(kTimes);
    case qv::calc::kPadPlus:
      return press(kPlus);
    case qv::calc::kPadMinus:
      return press(kMinus);
    case qv::calc::kPadDivide:
      return press(kDivide);
    default:
      break;
  }
  // These fields take digits, the point and Backspace themselves; false leaves the key to them.
  if (focusId == kExpr || focusId == kDecimal || focusId == kTextHeight) return false;
  if (key.key == host::ui::VK_BACK) {
    setFocus(kExpr);
    m_strExpr = itemText(kExpr);
    if (!m_strExpr.empty()) m_strExpr.pop_back();
    setItemText(kExpr, m_strExpr);
    return true;
  }
  if (!key.shift && key.key >= '0' && key.key <= '9') {
    typeIntoExpression(std::string(1, static_cast<char>(key.key)));
    return true;
  }
  if (key.key >= qv::calc::kPad0 && key.key <= qv::calc::kPad9) {
    typeIntoExpression(std::string(1, static_cast<char>('0' + key.key - qv::calc::kPad0)));
    return true;
  }
  if (key.key == qv::calc::kPadPoint) {
    typeIntoExpression(".");
    return true;
  }
  return false;
}

void queueCommand(const char* text) {
  if (!host::editor::Session::exists()) return;
  host::editor::Session::current().focusCommandLine();
  host::editor::Session::current().postCommand(text);
}

// Expects no open window, because the assignment replaces the held object without calling its
// destroy(). g_pCalcDlg is set before create() so that code run during creation can already use
// it; on failure both pointers are cleared.
bool openCalculator() {
  window = std::make_unique<CCalcDlg>();
  g_pCalcDlg = window.get();
  if (!window->create()) {
    g_pCalcDlg = nullptr;
    window.reset();
    return false;
  }
  return true;
}

// Does nothing when no window is held. The global pointer is cleared before destroy(), so code run
// while the window goes down finds none.
void closeCalculator() {
  if (!window) return;
  g_pCalcDlg = nullptr;
  window->destroy();
  window.reset();
}

}  // namespace qv::calc
