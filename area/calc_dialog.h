// CCalcDlg: the modeless calculator "계산기" (dialog 101). Numbers picked from texts are
// joined into an expression with '?' placeholders, the operator buttons fill them, "=" shows
// the result, and the window queues the commands that pick texts and write the result.
#pragma once

#include <string>

#include "host/db/object_id.h"
#include "host/ui/dialog.h"

namespace qv::calc {

class CCalcDlg : public host::ui::Dialog {
 public:
  static constexpr int kDialogId = 101;
  enum : int {
    kOk = 1,
    kCancel = 2,
    kExpr = 201,
    kDecimal = 202,
    kSpin = 203,
    kComma = 204,
    kStyle = 205,
    kTextStyle = 206,
    kTextHeight = 207,
    kResult = 208,
    kPlus = 209,
    kMinus = 301,
    kTimes = 302,
    kDivide = 303,
    kEquals = 304,
    kOpen = 305,
    kClose = 306,
    kClear = 307,
    kSelectText = 308,
    kOutputText = 309,
  };
  static constexpr const char* kEmptyMessage = "계산할 수식을 입력하세요!     ";

  CCalcDlg();

  std::string m_strExpr;
  std::string m_strResult;
  int DECIMAL = 0;
  int COMMA = 1;
  int STYLE = 0;
  std::string TXTSTYLE;
  double TXTHEIGHT = 3.0;

  // The controls into the members, the decimals through their rule.
  void TakeControls();
  // The members into the controls.
  void ShowMembers();
  // The decimals control read, kept between 0 and 9, and shown again.
  void ApplyDecimalsRule();
  // "=": the expression reduced to calculator characters and evaluated; the result shown in
  // DECIMAL decimals with separators when COMMA is on. False, with the result cleared, when
  // the expression is empty, holds '=' or does not evaluate.
  bool Evaluate();
  // The operator buttons: every '?' replaced by `op` with the caret after the last character,
  // or `op` typed at the caret.
  void PutOperator(char op);
  // Puts the caret of the expression at `position` (-1: its end), also while the expression
  // has no focus: it comes back there when the focus does.
  void SetExprCaret(int position);
  void ToggleComma();
  void ToggleStyle();
  // "확 인" and Space: the settings written, the window's close queued; "취 소" queues it only.
  void Confirm();
  void Dismiss();
  // The settings file "QVCALC.INI" of the Info folder, its stored name matched without regard
  // to case.
  static std::string SettingsFile();
  void ReadSettings();
  void WriteSettings();

 protected:
  void initDialog() override;

 private:
  void fillStyles();
  // Typed at the caret of the expression, the focus moved there.
  void typeIntoExpression(const std::string& text);
  bool onKeyDown(int focusId, const host::ui::KeyEvent& key);
  host::ui::Edit& expression() const { return *get<host::ui::Edit>(kExpr); }

  // The caret of the expression when it last lost the focus.
  int exprCaret_ = 0;
};

// The window while it is open; null otherwise.
extern CCalcDlg* g_pCalcDlg;
// The text whose look an output takes: the first text of the last selection, or the object
// picked for it; cleared by TextCalc.
extern host::db::ObjectId g_idCalcRefText;

// Opens the window; false when it cannot be made.
bool openCalculator();
// Closes the window when open.
void closeCalculator();
// Puts `text` on the command line's queue after giving the command line the focus.
void queueCommand(const char* text);

}  // namespace qv::calc
